// Views made from description texts: CreateViewFromDescription and CNoResourceView's
// AddViewFromText.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "CNoResourceView.h"
#include "CStaticTextView.h"
#include "DAEError.h"
#include "DialogItemRecord.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "RecordingView.h"
#include "ViewDescription.h"

namespace {

// Builds a std::string from a length-prefixed text: the first byte holds the count and that many
// bytes follow it, so a text of 4 'G','a','i','n' gives "Gain".
std::string Text(const uint8_t* text) {
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Counts SetUp calls on CTestNoUIView. It is reset just before the registered-kind check, so that
// check can prove the view was set up exactly once.
int gSetUps = 0;

// The view kind a bridge registers for its processes.
class CTestNoUIView : public CCustomView {
public:
    // Counts the call first, then forwards to the base so that the base set-up still runs.
    void SetUp() override {
        ++gSetUps;
        CCustomView::SetUp();
    }
};

// The factory registered for "NoUIView". Each call returns a new view that the caller owns.
CCustomView* MakeTestNoUIView() {
    return new CTestNoUIView;
}
// A factory that yields no view. It drives the path where a kind is known but produces nothing.
CCustomView* MakeNothing() {
    return nullptr;
}

class NoResourceViewTest : public ::testing::Test {
protected:
    // Registers the description keywords once for the whole suite, before any test parses a text.
    static void SetUpTestSuite() { RegisterViewKeywords(); }

    // Builds a dialog item record with the fixed frame (5, 6, 25, 46), the given item type and the
    // text. The record is kept in record_ so its buffer outlives the parse. parsed is the out
    // flag. Type 0x88 is used below to get a disabled view.
    CCustomView* Create(const std::string& text, bool& parsed, uint8_t type = 8) {
        record_ = DialogItem::Build(Rect{5, 6, 25, 46}, type, text.data(), text.size());
        return CreateViewFromDescription(record_.data(), parsed);
    }

    // Declared before scope_, which takes its address. The scope is therefore destroyed first and
    // never outlives the fake host.
    FakeViewHost host_;
    ScopedViewHost scope_{&host_};
    std::vector<uint8_t> record_;
};

// The cases show the rules. The ID must come first as four quoted characters ('ab' and '' fail).
// Only integers are accepted. An unknown word fails. Extra lists after the view's own list are
// accepted. Empty brackets fail, and so does any text after the closing bracket, ';' included.
TEST_F(NoResourceViewTest, BackgroundDescriptions) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"!Background[('abcd' plate 3)]", true},
        {"!Background[('ab')]", false},
        {"!Background[('')]", false},           // a character where the view ID is required
        {"!Background[('abcd' 3.5)]", false},   // a real where only an integer is accepted
        {"!Background[('abcd' left)]", false},  // a word the list does not accept
        {"!Background[(3 'abcd')]", false},
        {"!Background[('abcd')(zz)]", true},
        {"!Background[]", false},
        {"!Background[('abcd')] left", false},
        {"!Background[('abcd')];", false},
    };
    for (const auto& c : cases) {
        // Starts the flag at the opposite of the expected result, so a parse that never sets it
        // fails the check.
        bool parsed = !c.valid;
        std::unique_ptr<CCustomView> view(Create(c.text, parsed));
        EXPECT_EQ(parsed, c.valid) << c.text;
        EXPECT_EQ(view != nullptr, c.valid) << c.text;
    }
}

TEST_F(NoResourceViewTest, AValidDescriptionSetsUpTheView) {
    bool parsed = false;
    std::unique_ptr<CCustomView> view(Create("!Background[('abcd' plate 3)]", parsed));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetID(), FourCharCode("abcd"));
    EXPECT_TRUE(view->HasPlate());
    EXPECT_FALSE(view->IsInversePlate());
    EXPECT_EQ(view->GetPlateColourNumber(), 3);
    EXPECT_EQ(view->GetFrame(), (Rect{5, 6, 25, 46}));
    EXPECT_TRUE(view->IsEnabled());
    // The same text with item type 0x88 gives a disabled view, so the record's type decides the
    // enabled state.
    view.reset(Create("!Background[('abcd')]", parsed, 0x88));
    EXPECT_FALSE(view->IsEnabled());
}

// Covers a kind registered with a null factory and a factory that returns null. Both must throw
// CDAEError -7053 (kDAEErrNilPointer) and leave parsed false. Reaching ADD_FAILURE means nothing
// was thrown.
TEST_F(NoResourceViewTest, MissingFactoryOrViewRaises7053) {
    RegisterViewKind("NullFactory", nullptr);
    RegisterViewKind("NullView", &MakeNothing);
    for (const char* text : {"!NullFactory[('abcd')]", "!NullView[('abcd')]"}) {
        bool parsed = true;
        try {
            Create(text, parsed);
            ADD_FAILURE() << text;
        } catch (const CDAEError& error) {
            EXPECT_EQ(error.GetCode(), -7053) << text;
        }
        EXPECT_FALSE(parsed);
    }
}

// Whatever stops the parse, the host's string read included (out of memory, or the plug-in's
// resource file that cannot be made current), makes the text no description: nothing escapes, and
// AddViewFromText shows the text instead.
TEST_F(NoResourceViewTest, NothingThrownWhileParsingEscapes) {
    // Each fault runs as the host's string-read hook while getString is parsed. Library errors,
    // standard exceptions and a thrown int must all be swallowed alike.
    const struct {
        const char* kind;
        std::function<void()> fault;
    } cases[] = {
        {"library error -7400", [] { throw CDAEError(kDAEErrPrecondition); }},
        {"library error -7053", [] { throw CDAEError(kDAEErrNilPointer); }},
        {"out of memory", [] { throw std::bad_alloc(); }},
        {"length error", [] { throw std::length_error("string"); }},
        {"a plain number", [] { throw 42; }},
    };
    // getString(1000 1) reads the host string table at {1000, 1}, which is seeded just below with
    // "Gain".
    const std::string text = "!StaticText[('t001')(getString(1000 1))]";
    host_.strings[{1000, 1}] = "Gain";
    for (const auto& c : cases) {
        host_.onGetIndString = c.fault;
        bool parsed = true;
        CCustomView* view = nullptr;
        EXPECT_NO_THROW(view = Create(text, parsed)) << c.kind;
        EXPECT_EQ(view, nullptr) << c.kind;
        EXPECT_FALSE(parsed) << c.kind;

        // A fresh top view is used for each case. The fallback must be a static text that holds
        // the raw description and is attached to that top view.
        CNoResourceView top;
        top.SetSize(400, 200);
        EXPECT_NO_THROW(view = top.AddViewFromText(text.c_str(), 0, 0, 100, 20, true)) << c.kind;
        auto* shown = dynamic_cast<CStaticTextView*>(view);
        ASSERT_NE(shown, nullptr) << c.kind;
        EXPECT_EQ(Text(shown->GetText()), text) << c.kind;
        EXPECT_EQ(shown->GetSuperView(), &top) << c.kind;
    }
    // With the hook cleared, the same text parses and the static text shows the looked-up string
    // instead of the description.
    host_.onGetIndString = nullptr;
    bool parsed = false;
    std::unique_ptr<CCustomView> view(Create(text, parsed));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(Text(static_cast<CStaticTextView*>(view.get())->GetText()), "Gain");
}

TEST_F(NoResourceViewTest, StaticTextDescriptions) {
    bool parsed = false;
    std::unique_ptr<CCustomView> view(
        Create("!StaticText[('t001')(\"Gain\" center \"Level\" right)]", parsed));
    ASSERT_TRUE(parsed);
    auto* text = dynamic_cast<CStaticTextView*>(view.get());
    ASSERT_NE(text, nullptr);
    // With two text/justification pairs, the later pair is kept: "Level" with right, which reads
    // back as justification -1.
    EXPECT_EQ(Text(text->GetText()), "Level");
    EXPECT_EQ(text->GetJustification(), -1);
    EXPECT_FALSE(text->WantsKeyFocus());
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"!StaticText[('t001')]", false},  // its own list is required
        {"!StaticText[('t001')(3)]", false},
        {"!StaticText[('t001')(left default)]", true},
        {"!StaticText[('t001')()()]", true},  // lists beyond its own are left unread
    };
    for (const auto& c : cases) {
        view.reset(Create(c.text, parsed));
        EXPECT_EQ(parsed, c.valid) << c.text;
    }
}

// Each case first insets by 3 at the top, 1 at the left, 3 at the bottom and 3 at the right. For
// example, (0, 0, 40, 100) becomes (3, 1, 37, 97). Moved down 12 that is (15, 1, 49, 97), and top
// - 2 gives 13.
TEST_F(NoResourceViewTest, TextRectOfTheTextEditors) {
    CStaticTextView view;
    const struct {
        Rect in, out;
    } cases[] = {
        // (3, 1, 17, 97), height 14: down by (14 - 11) / 2 + 1 = 2, then top - 2
        {{0, 0, 20, 100}, {3, 1, 19, 97}},
        {{0, 0, 16, 100}, {1, 1, 13, 97}},   // height 10: only top - 2
        {{0, 0, 40, 100}, {13, 1, 49, 97}},  // height 34: down by 12
    };
    for (const auto& c : cases) {
        Rect rect = c.in;
        view.GetTextRect(rect);
        EXPECT_EQ(rect, c.out) << c.in.bottom;
    }
}

TEST_F(NoResourceViewTest, AddViewFromTextBeforeAndAfterTheKindIsRegistered) {
    CNoResourceView top;
    top.SetSize(400, 200);
    // The arguments are left, top, width and height. (10, 20, 300, 100) gives the frame (20, 10,
    // 120, 310): bottom is 20 + 100 and right is 10 + 300. Before the kind is registered, the text
    // falls back to a static text.
    CCustomView* fallback = top.AddViewFromText("!NoUIView[('NoID')]", 10, 20, 300, 100, true);
    auto* text = dynamic_cast<CStaticTextView*>(fallback);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Text(text->GetText()), "!NoUIView[('NoID')]");
    EXPECT_EQ(text->GetFrame(), (Rect{20, 10, 120, 310}));
    EXPECT_TRUE(text->IsEnabled());
    // The fallback is a subview of top; deleting it here keeps it from being replayed when the
    // next view is added.
    delete fallback;

    // Once the kind is registered, the same text yields a CTestNoUIView that is set up once and
    // placed under top.
    RegisterViewKind("NoUIView", &MakeTestNoUIView);
    gSetUps = 0;
    CCustomView* view = top.AddViewFromText("!NoUIView[('NoID')]", 10, 20, 300, 100, true);
    ASSERT_NE(dynamic_cast<CTestNoUIView*>(view), nullptr);
    EXPECT_EQ(view->GetID(), 0x4E6F4944u);
    EXPECT_EQ(view->GetFrame(), (Rect{20, 10, 120, 310}));
    EXPECT_TRUE(view->IsEnabled());
    EXPECT_EQ(view->GetSuperView(), &top);
    EXPECT_EQ(gSetUps, 1);
}

TEST_F(NoResourceViewTest, BackquotesStandForDoubleQuotes) {
    CNoResourceView top;
    // Backquotes are replaced by double quotes before the parse. The last argument false gives a
    // disabled view.
    CCustomView* view =
        top.AddViewFromText("!StaticText[('t001')(`Hi` left)]", 0, 0, 50, 10, false);
    auto* text = dynamic_cast<CStaticTextView*>(view);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Text(text->GetText()), "Hi");
    EXPECT_EQ(text->GetID(), FourCharCode("t001"));
    EXPECT_FALSE(text->IsEnabled());
    // An invalid text is shown after the replacement.
    view = top.AddViewFromText("!StaticText[(`x`)]", 0, 0, 50, 10, true);
    EXPECT_EQ(Text(static_cast<CStaticTextView*>(view)->GetText()), "!StaticText[(\"x\")]");
}

TEST_F(NoResourceViewTest, InsetVariantAndDeepestPlacement) {
    CNoResourceView top;
    top.SetSize(400, 200);
    CCustomView* panel = top.AddViewFromText("!Background[('pane')]", 0, 0, 200, 100, true);
    // With the inset variant, (10, 10, 51, 21) gives the frame (10, 10, 30, 60): right is 10 + 51
    // - 1 and bottom is 10 + 21 - 1. The frame lies inside the panel, so it becomes the panel's
    // subview, yet it is still found from the top view.
    CCustomView* inner = top.AddViewFromTextInset("!Background[('innr')]", 10, 10, 51, 21, true);
    EXPECT_EQ(inner->GetFrame(), (Rect{10, 10, 30, 60}));
    EXPECT_EQ(inner->GetSuperView(), panel);
    EXPECT_EQ(top.FindSubViewByID(FourCharCode("innr")), inner);
}

TEST_F(NoResourceViewTest, LongTextsAreCutToTheRecord) {
    CNoResourceView top;
    // The record holds at most 255 text bytes. The cut keeps the whole description plus some of
    // the trailing spaces.
    std::string text = "!Background[('abcd')]" + std::string(400, ' ');
    CCustomView* view = top.AddViewFromText(text.c_str(), 0, 0, 10, 10, true);
    EXPECT_EQ(view->GetID(), FourCharCode("abcd"));  // the cut text still parses
    text = std::string(400, 'x');
    view = top.AddViewFromText(text.c_str(), 0, 0, 10, 10, true);
    // An unparsable 400-byte text is shown cut, with a length byte of 255.
    EXPECT_EQ(static_cast<CStaticTextView*>(view)->GetText()[0], 255);
}

}  // namespace
