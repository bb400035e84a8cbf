// The default view builder: one row per meter and per control but the master bypass.
#include "DefaultViewBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CNoResourceView.h"
#include "CSliderControlEditor.h"
#include "CStaticTextView.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "ViewDescription.h"
#include "ViewProcess.h"

namespace {

// Control 1 is the master bypass, 2 a continuous "Gain", 3 a stepped "Mode".
class ThreeControls : public IViewProcess {
public:
    int32_t GetNumControls() override { return 3; }
    int32_t GetNumMeters() override { return meters; }
    int32_t GetMasterBypassControl() override { return bypass; }
    uint32_t GetControlID(int32_t index) override {
        return index == 1   ? FourCharCode("bypa")
               : index == 2 ? FourCharCode("0djp")
                            : FourCharCode("1djp");
    }
    bool IsControlContinuous(int32_t index) override { return index != 3; }
    // The builder must ask for names of length 17 under the 'PgTL' key, or these checks fail. Each
    // name copied is far shorter than that.
    void GetControlNameOfLength(int32_t index, char* name, int32_t length, uint32_t key) override {
        EXPECT_EQ(length, 17);
        EXPECT_EQ(key, FourCharCode("PgTL"));
        std::strcpy(name, index == 1 ? "Bypass" : index == 2 ? "Gain" : "Mode");
    }
    int32_t GetControlNumSteps(int32_t) override { return 1; }
    int32_t GetControlDefaultValue(int32_t) override { return 0; }
    int32_t GetControlValue(int32_t) override { return 0; }
    void SetControlValue(int32_t, int32_t) override {}
    void GetControlValueText(int32_t, int32_t, uint8_t* text, int16_t) override { text[0] = 0; }
    int16_t GetControlValueFromText(int32_t, int32_t&, const uint8_t*) override { return -1; }
    bool IsControlKeyAccepted(int32_t, int16_t) override { return false; }
    void TouchControl(int32_t) override {}
    void ReleaseControl(int32_t) override {}
    void DoTokenIdle() override {}
    void NotifyComponentCallback() override {}

    // These fields are public so each test can change them. A bypass of 0 names no control, so
    // every control then gets its own row.
    int32_t meters = 1;
    int32_t bypass = 1;
};

// GetText returns a length-prefixed string: byte 0 holds the length and the characters follow it.
// A view that is not static text yields an empty string.
std::string Shown(CPlugInView* view) {
    auto* text = dynamic_cast<CStaticTextView*>(view);
    return text
               ? std::string(reinterpret_cast<const char*>(text->GetText() + 1), text->GetText()[0])
               : "";
}

class DefaultViewBuilderTest : public ::testing::Test {
protected:
    // The keywords are registered once for the whole suite, before any of its tests run.
    static void SetUpTestSuite() { RegisterViewKeywords(); }
    FakeViewHost host_;
    ScopedViewHost scope_{&host_};
};

TEST_F(DefaultViewBuilderTest, RowsForMetersAndControls) {
    ThreeControls process;
    const uint32_t meterIDs[] = {FourCharCode("mtr1")};
    const uint32_t clipIDs[] = {FourCharCode("clp1")};
    std::unique_ptr<CNoResourceView> view(BuildDefaultView(process, meterIDs, clipIDs));
    // The frame is 400 wide. Rows start 20 pixels apart from a top of 10: the meter row at 10,
    // Gain at 30 and Mode at 50.
    EXPECT_EQ(view->GetFrame(), (Rect{0, 0, 75, 400}));  // (1 + 3 + 0) * 20 - 5
    std::vector<CPlugInView*> views;
    for (CPlugInView* sub = view->GetFirstSubView(); sub; sub = sub->GetNextSibling())
        views.push_back(sub);
    // Eight views: the meter and the clip indicator, then three views each for the two controls
    // other than the bypass.
    ASSERT_EQ(views.size(), 8u);
    EXPECT_EQ(Shown(views[0]), "!GainMeterView[('mtr1') (labels)]");
    EXPECT_EQ(views[0]->GetFrame(), (Rect{10, 10, 24, 364}));
    EXPECT_EQ(Shown(views[1]), "!ClippingView[('clp1')()]");
    EXPECT_EQ(views[1]->GetFrame(), (Rect{10, 375, 24, 389}));
    // Control 2: label, slider, value field in the second row.
    EXPECT_EQ(Shown(views[2]),
              "!StaticCustomText[('NoID')(center \"Gain\")"
              "(FontType 21 FontSize 12 FontFace 1 kEngraved FontColor 0 0 0)]");
    // The control's label view is built disabled.
    EXPECT_FALSE(views[2]->IsEnabled());
    auto* slider = dynamic_cast<CSliderControlEditor*>(views[3]);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetControlID(), FourCharCode("0djp"));
    EXPECT_EQ(slider->GetFrame(), (Rect{30, 120, 44, 319}));
    // The value field is three pixels taller than the slider beside it: 17 against 14.
    EXPECT_EQ(views[4]->GetFrame(), (Rect{30, 330, 47, 389}));
    // Control 3 is stepped: a pop-up, shown as text since its kind is not registered.
    EXPECT_EQ(
        Shown(views[6]),
        "!TextCustomPopupEditor[('NoID')('1djp')(FontType 3 FontSize 9 FontFace 0 Shadow 0)]");
    EXPECT_EQ(views[6]->GetFrame(), (Rect{50, 120, 67, 319}));
}

TEST_F(DefaultViewBuilderTest, WithoutMasterBypassEveryControlHasARow) {
    ThreeControls process;
    process.meters = 0;
    process.bypass = 0;
    std::unique_ptr<CNoResourceView> view(BuildDefaultView(process, nullptr, nullptr));
    EXPECT_EQ(view->GetFrame(), (Rect{0, 0, 75, 400}));  // (0 + 3 + 1) * 20 - 5
    int count = 0;
    for (CPlugInView* sub = view->GetFirstSubView(); sub; sub = sub->GetNextSibling()) ++count;
    // All three controls get a label, an editor and a value field, giving 3 × 3 = 9 subviews with
    // no meter views.
    EXPECT_EQ(count, 9);
}

}  // namespace
