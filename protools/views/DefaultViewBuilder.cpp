/*
 * Builds a default view for a process by composing description texts and adding each one at its
 * own rectangle. Rows are 20 pixels apart, starting at y 10. Each meter gets a row with a gain
 * meter and a clipping light. Each control except the master bypass then gets a row with a label,
 * a slider or a pop-up editor, and a value field. The unique_ptr deletes the view if any add
 * throws.
 */
#include "DefaultViewBuilder.h"

#include <memory>
#include <string>

#include "CNoResourceView.h"
#include "FourCharCode.h"
#include "ViewProcess.h"

namespace {

// Gives the code's four characters for quoting inside a description; the length of 4 leaves out
// the buffer's fifth byte.
std::string CodeText(uint32_t code) {
    char text[5];
    FourCharCodeToText(code, text);
    return std::string(text, 4);
}

}  // namespace

CNoResourceView* BuildDefaultView(IViewProcess& process, const uint32_t* meterIDs,
                                  const uint32_t* clippingIDs) {
    const int32_t controls = process.GetNumControls();
    const int32_t meters = process.GetNumMeters();
    const int32_t bypass = process.GetMasterBypassControl();
    // rows is always one more than the rows filled. Example: 2 meters, 5 controls and bypass 3
    // give 7 rows and height 135, while only 6 rows are filled. With bypass 0 the extra row comes
    // from the added 1.
    const int32_t rows = meters + controls + (bypass == 0 ? 1 : 0);

    std::unique_ptr<CNoResourceView> view(new CNoResourceView);
    view->SetSize(400, int16_t(rows * 20 - 5));
    int16_t y = 10;
    for (int32_t i = 0; i < meters; ++i, y = int16_t(y + 20)) {
        std::string meter = "!GainMeterView[('" + CodeText(meterIDs[i]) + "') (labels)]";
        view->AddViewFromTextInset(meter.c_str(), 10, y, 355, 15, true);
        std::string clipping = "!ClippingView[('" + CodeText(clippingIDs[i]) + "')()]";
        view->AddViewFromTextInset(clipping.c_str(), 375, y, 15, 15, true);
    }
    // Control indexes start at 1, so a bypass of 0 skips no control.
    for (int32_t index = 1; index <= controls; ++index) {
        if (index == bypass) continue;
        // The name gets at most 17 characters, and the zeroed 18th byte keeps it terminated.
        char name[18] = {0};
        process.GetControlNameOfLength(index, name, 17, FourCharCode("PgTL"));
        const std::string id = CodeText(process.GetControlID(index));
        std::string label = "!StaticCustomText[('NoID')(center `" + std::string(name) +
                            "`)(FontType 21 FontSize 12 FontFace 1 kEngraved FontColor 0 0 0)]";
        view->AddViewFromTextInset(label.c_str(), 10, y, 100, 15, false);
        // Continuous controls get a slider; the others get a text pop-up editor 3 pixels taller.
        if (process.IsControlContinuous(index)) {
            std::string slider = "!Slider[('NoID') ('" + id + "') ()]";
            view->AddViewFromTextInset(slider.c_str(), 120, y, 200, 15, true);
        } else {
            std::string popup = "!TextCustomPopupEditor[('NoID')('" + id +
                                "')(FontType 3 FontSize 9 FontFace 0 Shadow 0)]";
            view->AddViewFromTextInset(popup.c_str(), 120, y, 200, 18, true);
        }
        std::string value = "!PictBackgroundTextEditor[('NoID')('" + id +
                            "')(TextColor 0 0 0 TextSize 11 TextFont `Helvetica` TextFace `bold`)]";
        view->AddViewFromTextInset(value.c_str(), 330, y, 60, 18, true);
        y = int16_t(y + 20);
    }
    return view.release();
}
