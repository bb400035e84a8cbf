// The view description language: numbers, quotes, strings, lists, words, functions, the arena
// and the shape of a description.
#include "ViewDescription.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DAEError.h"
#include "DialogItemRecord.h"
#include "FakeViewHost.h"

namespace {

// Each test parses one description held in a static-text dialog item record; the parse state reads
// from that record, so the record must stay alive as long as the state does.
class ViewDescriptionTest : public ::testing::Test {
protected:
    // The words and kind names are registered once, before any test parses. The cases then depend
    // on which words are registered: "plate", "center" and "left" are, and "zz" or "g" are not.
    static void SetUpTestSuite() { RegisterViewKeywords(); }

    // Parses the text; the record stays alive with the state.
    bool Parse(const std::string& text) {
        // The record is rebuilt first and the state is then replaced. The new state therefore
        // points into the current record_, and the earlier state is destroyed along with the bytes
        // it read.
        record_ = DialogItem::Build(Rect{0, 0, 10, 10}, DialogItem::kStaticTextItem, text.data(),
                                    text.size());
        state_.reset(new ViewParseState(record_.data()));
        // The result is true only if the whole text forms a valid description of a registered
        // kind.
        return ParseViewDescription(*state_);
    }

    // The elements of argument list n (0-based) of the last parse.
    const ViewNode* ArgumentList(int n) {
        // The parse's third node holds the outer list, and its list is the first argument list.
        // For "!Background[('abcd')(5)]", n = 1 steps past "('abcd')" and returns the element 5.
        const ViewNode* list = state_->GetNodes()->next->next->list;
        // Nothing here checks for null, so n must be less than the number of argument lists the
        // last parse produced.
        for (int i = 0; i < n; ++i) list = list->next;
        return list->list;
    }

    std::vector<uint8_t> record_;
    std::unique_ptr<ViewParseState> state_;
    FakeViewHost host_;
    ScopedViewHost scope_{&host_};
};

// Node texts are length-prefixed: the first byte is the count and the characters follow it.
std::string PString(const uint8_t* text) {
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

TEST_F(ViewDescriptionTest, DescriptionsOfTheBackgroundKind) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"!Background[('abcd' plate 3)]", true},
        {"!Background[('ab')]", false},         // a quote of two characters
        {"!Background[('abcd')(zz)]", true},    // unregistered word dropped before ")"
        {"!Background[('abcd')(zz )]", false},  // ... but only directly before it
        {"!Background[]", false},               // no argument list
        {"!Background[('abcd')] left", false},  // a node after the lists
        {"!Background[('abcd')];", false},      // ";" stops the sequence before the end
        {"!Background[('abcd') 5]", false},     // an element that is not a list
        {"!Background('abcd')", false},         // the lists are not a list of lists
        {"Background[('abcd')]", false},        // no marker
        {"!Background[('abcd')", false},        // unclosed outer list
        {"!Background[('abcd'])", false},       // crossed brackets
        {"!Background[('abcd')]  \r\n\t,", true},
        {"", false},
        {"!NoSuchKind[('abcd')]", false},
    };
    // A failing case prints its text, so the table row that broke can be identified.
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.valid) << c.text;
}

// Each number is parsed as the only element of the second argument list. A leading zero does not
// make a number octal ("0755" is 755), a bare "0x" is 0, and a space may follow the minus sign.
TEST_F(ViewDescriptionTest, Numbers) {
    const struct {
        const char* number;
        int16_t kind;
        int32_t integer;
        float real;
    } cases[] = {
        {"-0x10", kViewNodeInteger, -16, 0}, {".5", kViewNodeReal, 0, 0.5f},
        {"0.5", kViewNodeReal, 0, 0.5f},     {"- 7", kViewNodeInteger, -7, 0},
        {"0x", kViewNodeInteger, 0, 0},      {"0x1fA", kViewNodeInteger, 0x1FA, 0},
        {"0755", kViewNodeInteger, 755, 0},  {"-2147483648", kViewNodeInteger, INT32_MIN, 0},
        {"12.25", kViewNodeReal, 0, 12.25f}, {"-.25", kViewNodeReal, 0, -0.25f},
        {"3.", kViewNodeReal, 0, 3.0f},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Parse(std::string("!Background[('abcd')(") + c.number + ")]")) << c.number;
        const ViewNode* node = ArgumentList(1);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->kind, c.kind) << c.number;
        // A null next shows that the whole number became a single node and was not split in two.
        EXPECT_EQ(node->next, nullptr) << c.number;
        if (c.kind == kViewNodeInteger)
            EXPECT_EQ(node->value, c.integer) << c.number;
        else
            EXPECT_FLOAT_EQ(node->real, c.real) << c.number;
    }
    // A minus sign must be followed by a number; a word or the end of the list after it fails the
    // parse.
    EXPECT_FALSE(Parse("!Background[('abcd')(- x)]"));
    EXPECT_FALSE(Parse("!Background[('abcd')(-)]"));
}

// Parsing "0x1g" gives 1 and then the unknown word "g". An unknown word is accepted only directly
// before ")", so the order of the elements decides the result.
TEST_F(ViewDescriptionTest, NumbersEndAtTheirFirstOtherCharacter) {
    // "0x1" then the unregistered word "g", dropped directly before ")".
    ASSERT_TRUE(Parse("!Background[('abcd')(12 0x1g)]"));
    const ViewNode* node = ArgumentList(1);
    EXPECT_EQ(node->value, 12);
    EXPECT_EQ(node->next->value, 1);
    EXPECT_EQ(node->next->next, nullptr);
    // The word stops the list before " 12": not accepted.
    EXPECT_FALSE(Parse("!Background[('abcd')(0x1g 12)]"));
}

// An empty quote gives character 0. One character gives a character node, and four give a
// four-character code. An escape counts as one character, so 'a\tb\\' holds four.
TEST_F(ViewDescriptionTest, Quotes) {
    const struct {
        const char* quote;
        int16_t kind;
        uint32_t value;
    } cases[] = {
        {"''", kViewNodeCharacter, 0},
        {"'a'", kViewNodeCharacter, 'a'},
        {"'\\n'", kViewNodeCharacter, 10},
        {"'\\''", kViewNodeCharacter, '\''},
        {"'\"'", kViewNodeCharacter, '"'},
        {"'NoID'", kViewNodeFourCharCode, 0x4E6F4944},
        {"'a\\tb\\\\'", kViewNodeFourCharCode, 0x6109625C},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Parse(std::string("!Background[('abcd')(") + c.quote + ")]")) << c.quote;
        const ViewNode* node = ArgumentList(1);
        EXPECT_EQ(node->kind, c.kind) << c.quote;
        EXPECT_EQ(uint32_t(node->value), c.value) << c.quote;
    }
    // Two, three or five characters, an unknown escape, or a quote left open all fail the parse.
    for (const char* bad : {"'ab'", "'abc'", "'abcde'", "'\\q'", "'abc", "'\\"})
        EXPECT_FALSE(Parse(std::string("!Background[('abcd')(") + bad + ")]")) << bad;
    EXPECT_FALSE(Parse("!Background[('abcd')('ab"));
}

// Inside a string, \t and \' are escapes, and brackets are ordinary characters. An escaped double
// quote, an unknown escape, a missing closing quote and a trailing backslash are each rejected.
TEST_F(ViewDescriptionTest, Strings) {
    ASSERT_TRUE(Parse("!Background[('abcd')(\"a\\tb\\'c\" \"\" \"x(y]z\")]"));
    const ViewNode* node = ArgumentList(1);
    ASSERT_EQ(node->kind, kViewNodeString);
    EXPECT_EQ(PString(node->text), "a\tb'c");
    EXPECT_EQ(PString(node->next->text), "");
    EXPECT_EQ(PString(node->next->next->text), "x(y]z");
    for (const char* bad : {"\"a\\\"b\"", "\"open", "\"bad \\x escape\"", "\"ends in \\"})
        EXPECT_FALSE(Parse(std::string("!Background[('abcd')(") + bad + ")]")) << bad;
}

// Both [ ] and ( ) make list nodes. An empty list has a null list, and a lone "!" inside a list
// becomes a marker node.
TEST_F(ViewDescriptionTest, NestedListsAndWords) {
    ASSERT_TRUE(Parse("!Background[('abcd' plate)((1 [2]) () center !)]"));
    const ViewNode* first = ArgumentList(0);
    EXPECT_EQ(first->next->kind, kViewNodeEnumeration);
    EXPECT_EQ(first->next->value, kWordPlate);
    const ViewNode* second = ArgumentList(1);
    ASSERT_EQ(second->kind, kViewNodeList);
    EXPECT_EQ(second->list->value, 1);
    EXPECT_EQ(second->list->next->kind, kViewNodeList);
    EXPECT_EQ(second->list->next->list->value, 2);
    EXPECT_EQ(second->next->kind, kViewNodeList);
    EXPECT_EQ(second->next->list, nullptr);
    EXPECT_EQ(second->next->next->value, kWordCenter);
    EXPECT_EQ(second->next->next->next->kind, kViewNodeMarker);
    // Words are looked up whole and case-sensitively.
    EXPECT_FALSE(Parse("!Background[('abcd')(Plate 1)]"));
    EXPECT_FALSE(Parse("!background[('abcd')]"));
}

// The function reads the host's string entry by id and index, applies the escapes it contains, and
// becomes one string node. The 9 that follows shows that the call's own argument list is consumed.
TEST_F(ViewDescriptionTest, GetStringReadsTheResourceAndItsEscapes) {
    host_.strings[{1000, 2}] = "Hello\\tWorld";
    ASSERT_TRUE(Parse("!Background[('abcd')(getString(1000 2) 9)]"));
    const ViewNode* node = ArgumentList(1);
    ASSERT_EQ(node->kind, kViewNodeString);
    EXPECT_EQ(PString(node->text), "Hello\tWorld");
    ASSERT_NE(node->next, nullptr);
    EXPECT_EQ(node->next->value, 9);
    EXPECT_EQ(node->next->next, nullptr);
    // A missing entry gives an empty string.
    ASSERT_TRUE(Parse("!Background[('abcd')(getString(1 1))]"));
    EXPECT_EQ(PString(ArgumentList(1)->text), "");
}

// A call fails if its arguments are missing, are not in a list, number one, or include a string.
// It also fails for an unknown function name, an entry of 254 characters, or an entry with a bad
// escape.
TEST_F(ViewDescriptionTest, FunctionMisuseFailsTheParse) {
    host_.strings[{1, 1}] = std::string(254, 'x');
    host_.strings[{1, 2}] = "bad \\q escape";
    for (const char* text :
         {"!Background[('abcd')(getString)]", "!Background[('abcd')(getString 1 2)]",
          "!Background[('abcd')(getString(1))]", "!Background[('abcd')(getString(1 \"2\"))]",
          "!Background[('abcd')(getList(1 2))]", "!Background[('abcd')(getString(1 1))]",
          "!Background[('abcd')(getString(1 2))]"})
        EXPECT_FALSE(Parse(text)) << text;
    // At 253 characters the entry fits, and its length byte shows the full count.
    host_.strings[{1, 1}] = std::string(253, 'x');
    ASSERT_TRUE(Parse("!Background[('abcd')(getString(1 1))]"));
    EXPECT_EQ(ArgumentList(1)->text[0], 253);
}

// Only the text before the first double quote of the entry is kept.
TEST_F(ViewDescriptionTest, AStringResourceStopsAtItsFirstDoubleQuote) {
    host_.strings[{5, 1}] = "before\"after";
    ASSERT_TRUE(Parse("!Background[('abcd')(getString(5 1))]"));
    EXPECT_EQ(PString(ArgumentList(1)->text), "before");
}

// Both functions take no arguments, so the "(7)" after them remains a separate list element.
TEST_F(ViewDescriptionTest, VersionFunctionsGiveTheModuleVersion) {
    char expected[24];
    GetModuleVersionText(expected);
    ASSERT_TRUE(Parse("!Background[('abcd')(shortVersion longVersion (7))]"));
    const ViewNode* node = ArgumentList(1);
    EXPECT_EQ(PString(node->text), expected);
    EXPECT_EQ(PString(node->next->text), expected);
    EXPECT_EQ(node->next->next->kind, kViewNodeList);
}

// Three 253-character strings fit in one parse's arena. Fifteen do not, and the whole parse fails
// instead of being shortened.
TEST_F(ViewDescriptionTest, TheArenaLimitsWhatOneParseHolds) {
    host_.strings[{1, 1}] = std::string(253, 'x');
    std::string three = "!Background[('abcd')(";
    for (int i = 0; i < 3; ++i) three += "getString(1 1)";
    EXPECT_TRUE(Parse(three + ")]"));
    std::string fifteen = "!Background[('abcd')(";
    for (int i = 0; i < 15; ++i) fifteen += "getString(1 1)";
    EXPECT_FALSE(Parse(fifteen + ")]"));
    // The most nodes one record can hold fit: 240 markers.
    EXPECT_TRUE(Parse("!Background[('abcd')(" + std::string(230, '!') + ")]"));
}

// Argument lists can be taken only after BeginArguments, and each reader then takes its list's
// elements in order.
TEST_F(ViewDescriptionTest, ReadingArgumentLists) {
    ASSERT_TRUE(Parse("!Background[('abcd' 2)(\"s\" 1.5 left)]"));
    state_->BeginArguments();
    CViewArgumentReader first(state_->TakeArgumentList());
    EXPECT_EQ(first.TakeFourCharCode(), 0x61626364u);
    // A read of the wrong kind throws without consuming the element, so the following TakeInteger
    // still gets 2.
    EXPECT_THROW(first.TakeReal(), CDAEError);
    EXPECT_EQ(first.TakeInteger(), 2);
    EXPECT_TRUE(first.AtEnd());
    CViewArgumentReader second(state_->TakeArgumentList());
    EXPECT_EQ(PString(second.TakeString()), "s");
    EXPECT_FLOAT_EQ(second.TakeReal(), 1.5f);
    EXPECT_EQ(second.TakeEnumeration(), kWordLeft);
    EXPECT_FALSE(state_->HasArgumentList());
    // Asking for a list after the last one throws rather than returning null.
    try {
        state_->TakeArgumentList();
        FAIL();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -7400);
    }
}

}  // namespace
