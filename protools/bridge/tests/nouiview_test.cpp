/*
 * Checks the no-UI view in two ways. Drawing does nothing until a custom UI is set, then reaches
 * that UI with the rectangle unchanged. Parsing the bridge's view description, once the keywords
 * and view kind are registered, yields such a view with its id, frame and parent set and no custom
 * UI.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CNoResourceView.h"
#include "CNoUIView.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "ICustomUI.h"
#include "ViewSymbols.h"

namespace {

// Records each Draw as a Rect, while the other overrides do nothing. GetControlIndexFromPoint
// always answers 2.
class RecordingUI : public ICustomUI {
public:
    RecordingUI() : ICustomUI(nullptr) {}
    bool Open(BridgeWindow, int16_t, int16_t) override { return false; }
    bool Close() override { return false; }
    int32_t SetControlValue(int32_t, int32_t) override { return 0; }
    void Idle() override {}
    void Draw(int16_t left, int16_t top, int16_t right, int16_t bottom) override {
        // Stored as top, left, bottom, right, matching the Rect field order that the checks read
        // back.
        draws.push_back({top, left, bottom, right});
    }
    void GetRect(int16_t*, int16_t*, int16_t*, int16_t*) override {}
    void SetRect(int16_t, int16_t, int16_t, int16_t) override {}
    void GetControlIndexFromPoint(int16_t, int16_t, int32_t* index) override { *index = 2; }
    std::vector<Rect> draws;
};

TEST(NoUIView, DrawingGoesToTheCustomUI) {
    std::unique_ptr<CCustomView> view(CreateNoUIView());
    auto* noUI = dynamic_cast<CNoUIView*>(view.get());
    ASSERT_NE(noUI, nullptr);
    noUI->DrawContents(Rect{5, 6, 134, 272});  // nothing set: nothing drawn, no fault
    RecordingUI ui;
    noUI->SetCustomUI(&ui);
    EXPECT_EQ(noUI->GetCustomUI(), &ui);
    noUI->DrawContents(Rect{5, 6, 134, 272});
    ASSERT_EQ(ui.draws.size(), 1u);
    EXPECT_EQ(ui.draws[0].top, 5);
    EXPECT_EQ(ui.draws[0].left, 6);
    EXPECT_EQ(ui.draws[0].bottom, 134);
    EXPECT_EQ(ui.draws[0].right, 272);
}

TEST(NoUIView, TheBridgeDescriptionMakesANoUIView) {
    FakeViewHost host;
    ScopedViewHost scope(&host);
    // Both registrations come before AddViewFromText so that the description's words and the view
    // kind can be resolved while it is parsed.
    RegisterViewKeywords();
    RegisterViewKind(kNoUIViewKind, &CreateNoUIView);
    CNoResourceView top;
    top.SetSize(272, 134);
    CCustomView* view = top.AddViewFromText(kNoUIViewDescription, 0, 0, 272, 134, true);
    auto* noUI = dynamic_cast<CNoUIView*>(view);
    ASSERT_NE(noUI, nullptr);
    EXPECT_EQ(noUI->GetID(), FourCharCode("NoID"));
    // The frame is in top, left, bottom, right order, which is the 272 by 134 area given to
    // AddViewFromText.
    EXPECT_EQ(noUI->GetFrame(), (Rect{0, 0, 134, 272}));
    EXPECT_EQ(noUI->GetSuperView(), &top);
    EXPECT_EQ(noUI->GetCustomUI(), nullptr);
}

}  // namespace
