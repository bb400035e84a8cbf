// The text editors: typing, committing and cancelling, arrow keys, and the value's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CControlView.h"
#include "CNoResourceView.h"
#include "CStaticTextView.h"
#include "CTextEditEditor.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "ViewDescription.h"

namespace {

HostPort const kPort = reinterpret_cast<HostPort>(0x100);

// A control of 11 steps whose text is the step number, that accepts digits.
class StepControl : public CControlView {
public:
    // Eleven steps, so the valid steps are 0 to 10.
    int32_t GetNumSteps() override { return 11; }
    void GetValueText(int32_t value, uint8_t* text, int16_t) override {
        std::string digits = std::to_string(ValueToStep(value));
        text[0] = uint8_t(digits.size());
        std::memcpy(text + 1, digits.data(), digits.size());
    }
    // Answers -1 for empty text or any non-digit character. Otherwise it sets the value of that
    // step number and answers 0.
    int16_t GetValueFromText(int32_t& value, const uint8_t* text) override {
        std::string digits(reinterpret_cast<const char*>(text + 1), text[0]);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        value = StepToValue(std::atoi(digits.c_str()));
        return 0;
    }
    void AcceptsKey(int16_t key, bool& accepted) override { accepted = key >= '0' && key <= '9'; }
};

class TextEditorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterViewKeywords(); }
    // The control gets the ID 'gain' before the editor's description names it. Every test starts
    // from step 4.
    void SetUp() override {
        top_.SetSize(300, 100);
        control_ = new StepControl;
        control_->SetID(FourCharCode("gain"));
        top_.AddSubView(control_, false);
        editor_ = dynamic_cast<CTextControlEditor*>(
            top_.AddViewFromText("!TextEditor[('edit')('gain')]", 10, 10, 60, 20, true));
        ASSERT_NE(editor_, nullptr);
        // The text view lands inside the editor, whose frame encloses it; disabled, it leaves the
        // clicks to the editor.
        CCustomView* text = top_.AddViewFromText("!StaticText[('text')()]", 12, 12, 40, 10, false);
        ASSERT_EQ(text->GetSuperView(), editor_);
        control_->SetStep(4);
        top_.Connect();
        top_.SetPort(kPort);
        top_.Activate();
    }
    std::string Shown() const {
        const uint8_t* text = editor_->GetTextView()->GetText();
        return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
    }
    // Event kind 3 carries the key code as its message; the answer says whether any view handled
    // the key.
    bool Key(int16_t key) {
        bool handled = false;
        top_.HandleKey(EventRecord{3, uint32_t(key), 0, Point{0, 0}, 0}, handled);
        return handled;
    }
    // Point{15,15} is v 15, h 15, which lies inside the editor's frame.
    void ClickEditor() { top_.HandleClick(EventRecord{1, 0, 0, Point{15, 15}, 0}); }

    FakeViewHost host_;
    ScopedViewHost scope_{&host_};
    CNoResourceView top_;
    StepControl* control_ = nullptr;
    CTextControlEditor* editor_ = nullptr;
};

TEST_F(TextEditorTest, ShowsTheValueText) {
    ASSERT_NE(editor_->GetTextView(), nullptr);
    EXPECT_EQ(editor_->GetControlView(), control_);
    EXPECT_EQ(Shown(), "4");
    EXPECT_EQ(editor_->GetTextView()->GetFrame(), editor_->GetFrame());
    EXPECT_TRUE(editor_->WantsKeyFocus());
    EXPECT_FALSE(editor_->GetHighlightState());
}

TEST_F(TextEditorTest, TypingAndReturnCommitsTheValue) {
    ClickEditor();
    ASSERT_TRUE(editor_->IsEditing());
    EXPECT_EQ(top_.GetKeyFocusView(), editor_);
    EXPECT_TRUE(host_.textEditAllSelected);
    EXPECT_TRUE(editor_->GetTextView()->IsHilited());
    EXPECT_TRUE(Key('7'));
    EXPECT_TRUE(editor_->IsEdited());
    EXPECT_FALSE(Key('x'));  // not accepted, not an arrow
    // Key 13 commits the typed text to the control and ends editing.
    EXPECT_TRUE(Key(13));
    EXPECT_FALSE(editor_->IsEditing());
    EXPECT_EQ(control_->GetStep(), 7);
    EXPECT_EQ(host_.liveTextEdits, 0);
    EXPECT_FALSE(editor_->GetTextView()->IsHilited());
    EXPECT_EQ(host_.liveRegions, 0);
}

TEST_F(TextEditorTest, EscapeCancelsAndTheTextReturnsAtOnce) {
    ClickEditor();
    Key('9');
    // Key 27 cancels: the step stays at 4 and the text goes back to "4".
    EXPECT_TRUE(Key(27));
    EXPECT_EQ(control_->GetStep(), 4);
    EXPECT_EQ(Shown(), "4");
    EXPECT_EQ(host_.liveTextEdits, 0);
}

TEST_F(TextEditorTest, TextThatDoesNotParseRestoresTheValueText) {
    ClickEditor();
    host_.textEditText = "12x";
    host_.textEditAllSelected = false;
    // With nothing selected, the key is appended, giving "12x5", which `GetValueFromText` rejects.
    Key('5');  // marks the record edited: "12x5"
    Key(13);
    EXPECT_EQ(control_->GetStep(), 4);
    EXPECT_EQ(Shown(), "4");
}

TEST_F(TextEditorTest, ArrowsStepWithinTheRange) {
    ClickEditor();
    // Key 30 steps up and key 31 steps down. Stepping changes the value at once and does not mark
    // the text edited.
    EXPECT_TRUE(Key(30));
    EXPECT_EQ(control_->GetStep(), 5);
    EXPECT_FALSE(editor_->IsEdited());
    EXPECT_TRUE(Key(31));
    EXPECT_TRUE(Key(31));
    EXPECT_EQ(control_->GetStep(), 3);
    control_->SetStep(10);
    EXPECT_TRUE(Key(30));  // up on the last step keeps it
    EXPECT_EQ(control_->GetStep(), 10);
}

TEST_F(TextEditorTest, AClickWhileEditingGoesToTheRecord) {
    ClickEditor();
    host_.log.clear();
    // The click at v 15, h 20 is logged with h first, as "teclick(20,15,extend)". The shift
    // modifier is what makes it extend the selection.
    top_.HandleClick(EventRecord{1, 0, 0, Point{15, 20}, kShiftKeyModifier});
    EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "teclick(20,15,extend)"),
              host_.log.end());
}

// A click goes to the text-edit record in text mode 2; the port's text mode is put back, also for
// the click that starts editing.
TEST_F(TextEditorTest, ClicksRestoreThePortsTextMode) {
    // Text mode 5 stands apart from the mode 2 that clicks use, so the test can see whether the
    // port's mode comes back.
    const EventRecord click{1, 0, 0, Point{15, 15}, 0};
    host_.textMode = 5;
    editor_->TrackClick(click, false);
    ASSERT_TRUE(editor_->IsEditing());
    EXPECT_EQ(host_.textMode, 5);
    host_.textModeOfLastText = -1;
    editor_->TrackClick(click, false);
    EXPECT_EQ(host_.textModeOfLastText, 2);
    EXPECT_EQ(host_.textMode, 5);
}

TEST_F(TextEditorTest, DetachingEndsEditing) {
    ClickEditor();
    top_.SetPort(nullptr);
    EXPECT_FALSE(editor_->IsEditing());
    EXPECT_EQ(host_.liveTextEdits, 0);
}

TEST_F(TextEditorTest, Descriptions) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"!TextEditor[('edit')('gain' reverse)]", true},
        {"!TextEditor[('edit')(reverse 'gain')]", true},
        {"!TextEditor[('edit')(3)]", false},
        {"!TextEditor[('edit')('gain' left)]", false},
        {"!TextEditor[('edit')]", false},
    };
    // An invalid description gives null or some other kind of view. Each valid one, whichever
    // order its keywords appear in, must have reversed arrows and the control ID 'gain'.
    for (const auto& c : cases) {
        CCustomView* view = top_.AddViewFromText(c.text, 0, 50, 10, 10, true);
        auto* editor = dynamic_cast<CTextControlEditor*>(view);
        EXPECT_EQ(editor != nullptr, c.valid) << c.text;
        if (editor) {
            EXPECT_TRUE(editor->HasReversedArrows());
            EXPECT_EQ(editor->GetControlID(), FourCharCode("gain"));
        }
    }
}

}  // namespace
