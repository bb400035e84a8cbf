/*
 * Parses the text of a dialog item record into linked ViewNodes held in a ViewParseState, then
 * replaces the built-in function words with string nodes and checks the description shape.
 * CViewDescriptionParser reads by recursive descent: ParseSequence gathers items into a head/tail
 * list and ParseList recurses for bracketed lists. Every node and string is charged against the
 * state's fixed arena, so running out aborts the parse with ViewParseFailure. After a successful
 * parse, BeginArguments and TakeArgumentList hand out the argument lists one at a time, and
 * CViewArgumentReader walks one list's elements with kind checks.
 */
#include "ViewDescription.h"

#include <cstring>
#include <string>

#include "DAEError.h"
#include "DialogItemRecord.h"
#include "ViewHost.h"

namespace {

// Any error in the text; caught by ParseViewDescription, which answers false.
struct ViewParseFailure {};

// Longest text that a function may give: it is read again as a string literal between two quotes
// and must fit, with them, in 255 characters.
constexpr size_t kMaxFunctionText = 253;

bool IsSeparator(uint8_t c) {
    return c == 9 || c == 10 || c == 13 || c == ' ' || c == ',';
}
bool IsDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int HexDigit(uint8_t c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Reads one text into the state's nodes: items, lists, and the expansion of the functions.
class CViewDescriptionParser {
public:
    CViewDescriptionParser(ViewParseState& state, const uint8_t* text, size_t length)
        : state_(state), cursor_(text), end_(text + length) {}

    // The nodes of a sequence that ends at the closing character (0: the end of the text); null
    // when the sequence is not accepted.
    bool ParseSequence(uint8_t closing, ViewNode*& head) {
        // A nested call from ParseList would otherwise overwrite the enclosing sequence's head and
        // tail. They are therefore saved and restored, and the nested nodes go out through head.
        ViewNode* savedHead = head_;
        ViewNode* savedTail = tail_;
        head_ = tail_ = nullptr;
        for (;;) {
            SkipSeparators();
            uint8_t c = Peek();
            // The loop ends at the closing character, at the end of the text (Peek gives 0), or at
            // an unrecognised item. The sequence is accepted only when it stopped on the closing
            // character, and for the top level that character is 0, the end of the text.
            if (c == closing || c == 0 || !ParseItem(c)) break;
        }
        bool accepted = Peek() == closing;
        head = head_;
        head_ = savedHead;
        tail_ = savedTail;
        return accepted;
    }

    // Replaces every function node of the list, and of the lists inside it, by its string.
    void ExpandFunctions(ViewNode*& head) {
        // The walk goes through link pointers so that a function node can be replaced in place.
        // The link then advances past the new string node, whose next already skips the function's
        // arguments.
        for (ViewNode** link = &head; *link != nullptr;) {
            ViewNode* node = *link;
            if (node->kind == kViewNodeList) {
                ExpandFunctions(node->list);
            } else if (node->kind == kViewNodeFunction) {
                *link = ExpandFunction(node);
                node = *link;
            }
            link = &node->next;
        }
    }

private:
    uint8_t Peek() const { return cursor_ < end_ ? *cursor_ : 0; }
    bool AtEnd() const { return cursor_ >= end_; }

    void SkipSeparators() {
        while (cursor_ < end_ && IsSeparator(*cursor_)) ++cursor_;
    }

    ViewNode* NewNode(int16_t kind) {
        size_t& used = state_.arenaUsed_;
        // Nodes start at an even offset. Since 4096 is even, an odd remainder means an odd used
        // count, which is bumped by one. Example: a 4-character string makes used 5, which becomes
        // 6, and the node then brings it to 18.
        if ((ViewParseState::kArenaSize - used) & 1) ++used;
        if (ViewParseState::kArenaSize - used < ViewParseState::kNodeSize) throw ViewParseFailure{};
        used += ViewParseState::kNodeSize;
        // The nodes themselves live in a deque, whose elements keep their addresses as more are
        // appended, so the next and list pointers between nodes stay valid. The arena only counts
        // their bytes.
        state_.nodes_.emplace_back();
        ViewNode* node = &state_.nodes_.back();
        node->kind = kind;
        return node;
    }

    void Append(ViewNode* node) {
        if (tail_)
            tail_->next = node;
        else
            head_ = node;
        tail_ = node;
    }

    // A length-prefixed copy of the characters in the arena, as much as the room left allows.
    const uint8_t* NewString(const std::string& characters) {
        size_t& used = state_.arenaUsed_;
        size_t room = ViewParseState::kArenaSize - used;
        // Only a full arena throws; otherwise the string is cut to 255 characters and to the room
        // minus its length byte. Example: with room 10, a 20-character string keeps 9 characters
        // and uses 10 bytes.
        if (room < 1) throw ViewParseFailure{};
        size_t length = characters.size();
        if (length > 255) length = 255;
        if (length > room - 1) length = room - 1;
        uint8_t* text = state_.arena_ + used;
        text[0] = uint8_t(length);
        std::memcpy(text + 1, characters.data(), length);
        used += length + 1;
        return text;
    }

    bool ParseItem(uint8_t c) {
        if (c == '!') {
            ++cursor_;
            Append(NewNode(kViewNodeMarker));
            return true;
        }
        if (c == '"') {
            ParseString();
            return true;
        }
        if (c == '\'') {
            ParseQuote();
            return true;
        }
        if (c == '(' || c == '[') {
            ParseList(c);
            return true;
        }
        if (c == '-' || c == '.' || IsDigit(c)) {
            ParseNumber();
            return true;
        }
        // An unknown word returns false, which ends the sequence without accepting it.
        if (IsLetter(c)) return ParseWord();
        return false;
    }

    bool ParseWord() {
        const uint8_t* start = cursor_;
        while (cursor_ < end_ && (IsLetter(*cursor_) || IsDigit(*cursor_))) ++cursor_;
        ViewSymbol symbol;
        // The symbol's class becomes the node's kind, so a word can yield a view kind, an
        // enumeration or a function node.
        if (!FindViewSymbol(reinterpret_cast<const char*>(start), size_t(cursor_ - start), symbol))
            return false;
        ViewNode* node = NewNode(symbol.symbolClass);
        node->value = symbol.number;
        node->factory = symbol.factory;
        Append(node);
        return true;
    }

    void ParseNumber() {
        bool negative = false;
        if (Peek() == '-') {
            negative = true;
            ++cursor_;
            SkipSeparators();
            // Separators may stand between the minus and its digits, so "- 5" reads as -5. The
            // minus must still be followed by a digit or a point.
            if (!IsDigit(Peek()) && Peek() != '.') throw ViewParseFailure{};
        }
        uint32_t integer = 0;
        // Hex needs a lowercase x. Its digits accumulate in 32 unsigned bits and wrap on overflow,
        // and "0x" with no digits gives 0.
        if (Peek() == '0' && cursor_ + 1 < end_ && cursor_[1] == 'x') {
            cursor_ += 2;
            for (int digit; (digit = HexDigit(Peek())) >= 0; ++cursor_)
                integer = integer * 16u + uint32_t(digit);
            AppendInteger(integer, negative);
            return;
        }
        bool real = false;
        float value = 0.0f;
        float scale = 1.0f;
        // Example: "12.5" builds the integer 12, turns it into 12.0 at the point, and the 5 adds
        // 0.5. A leading point gives ".5" = 0.5.
        for (uint8_t c; (c = Peek()), IsDigit(c) || c == '.'; ++cursor_) {
            if (real) {
                // Every character after the point adds its place value, a second point included.
                scale /= 10.0f;
                value += float(int(c) - '0') * scale;
            } else if (c == '.') {
                real = true;
                value = float(int32_t(integer));
            } else {
                integer = integer * 10u + uint32_t(c - '0');
            }
        }
        if (!real) {
            AppendInteger(integer, negative);
            return;
        }
        ViewNode* node = NewNode(kViewNodeReal);
        node->real = negative ? -value : value;
        Append(node);
    }

    void AppendInteger(uint32_t integer, bool negative) {
        ViewNode* node = NewNode(kViewNodeInteger);
        // The negation is done in unsigned arithmetic. Example: 5 with a minus becomes 0u - 5,
        // which converts to -5.
        node->value = int32_t(negative ? 0u - integer : integer);
        Append(node);
    }

    // The character after a backslash, or the character itself; the cursor moves past it.
    uint8_t ReadCharacter() {
        // Callers check AtEnd first, so at least one character is available here.
        uint8_t c = *cursor_++;
        if (c != '\\') return c;
        if (AtEnd()) throw ViewParseFailure{};
        switch (*cursor_++) {
            case '\'':
                return '\'';
            case '\\':
                return '\\';
            case 'a':
                return 7;
            case 'b':
                return 8;
            case 'f':
                return 12;
            case 'n':
                return 10;
            case 'r':
                return 13;
            case 't':
                return 9;
            case 'v':
                return 11;
            // Any other escape throws, including a backslash before a double quote. Since
            // ReadQuoted stops at a bare double quote, a string can never contain one.
            default:
                throw ViewParseFailure{};
        }
    }

    // The characters up to the closing quote, which is consumed.
    std::string ReadQuoted(uint8_t quote) {
        ++cursor_;
        std::string characters;
        for (;;) {
            if (AtEnd()) throw ViewParseFailure{};
            if (*cursor_ == quote) {
                ++cursor_;
                return characters;
            }
            characters.push_back(char(ReadCharacter()));
        }
    }

    void ParseQuote() {
        std::string characters = ReadQuoted('\'');
        ViewNode* node;
        // Zero or one character makes a character node, and an empty quote gives 0. Exactly four
        // characters make a code with the first character shifted into the high byte. Two, three,
        // or five or more characters throw.
        if (characters.size() <= 1) {
            node = NewNode(kViewNodeCharacter);
            node->value = characters.empty() ? 0 : uint8_t(characters[0]);
        } else if (characters.size() == 4) {
            node = NewNode(kViewNodeFourCharCode);
            uint32_t code = 0;
            for (char c : characters) code = (code << 8) | uint8_t(c);
            node->value = int32_t(code);
        } else {
            throw ViewParseFailure{};
        }
        Append(node);
    }

    void ParseString() {
        std::string characters = ReadQuoted('"');
        ViewNode* node = NewNode(kViewNodeString);
        node->text = NewString(characters);
        Append(node);
    }

    void ParseList(uint8_t open) {
        ++cursor_;
        uint8_t closing = open == '(' ? ')' : ']';
        ViewNode* elements = nullptr;
        // Acceptance leaves the cursor on the matching closing character, which the next line
        // skips. A list opened with one kind of bracket must close with the same kind.
        if (!ParseSequence(closing, elements)) throw ViewParseFailure{};
        ++cursor_;
        ViewNode* node = NewNode(kViewNodeList);
        node->list = elements;
        Append(node);
    }

    // The string node that takes the place of a function node (and of its arguments).
    ViewNode* ExpandFunction(ViewNode* function) {
        std::string text;
        ViewNode* following = function->next;
        // The value is the number that FindViewSymbol gave the function word.
        switch (function->value) {
            case kFunctionGetString: {
                const ViewNode* arguments =
                    following && following->kind == kViewNodeList ? following->list : nullptr;
                if (!arguments || arguments->kind != kViewNodeInteger || !arguments->next ||
                    arguments->next->kind != kViewNodeInteger)
                    throw ViewParseFailure{};
                uint8_t found[256] = {0};
                ViewHost().GetIndString(found, int16_t(arguments->value),
                                        int16_t(arguments->next->value));
                text.assign(reinterpret_cast<const char*>(found + 1), found[0]);
                following = following->next;
                break;
            }
            case kFunctionShortVersion:
            case kFunctionLongVersion: {
                char version[24];
                // The buffer holds 24 bytes, the minimum that GetModuleVersionText requires.
                GetModuleVersionText(version);
                text = version;
                break;
            }
            default:
                throw ViewParseFailure{};
        }
        // The text is lexed again as a quoted literal, so backslash escapes in it are interpreted,
        // and a double quote or an unknown escape in it makes the whole parse fail.
        ViewNode* node = ReadAsStringLiteral(text);
        node->next = following;
        return node;
    }

    // Lexes the text as the string literal "text", escapes included, into a new string node.
    ViewNode* ReadAsStringLiteral(const std::string& text) {
        // 253 characters plus the two quotes make 255.
        if (text.size() > kMaxFunctionText) throw ViewParseFailure{};
        std::string literal = "\"" + text + "\"";
        CViewDescriptionParser inner(state_, reinterpret_cast<const uint8_t*>(literal.data()),
                                     literal.size());
        inner.ParseString();
        // The inner parser shares state_, so its single string node and text go into the same
        // deque and arena; head_ is that node.
        return inner.head_;
    }

    ViewParseState& state_;
    const uint8_t* cursor_;
    const uint8_t* end_;
    ViewNode* head_ = nullptr;
    ViewNode* tail_ = nullptr;
};

ViewParseState::ViewParseState(const uint8_t* record) : record_(record) {}

bool ViewParseState::HasDescriptionShape() const {
    const ViewNode* marker = head_;
    if (!marker || marker->kind != kViewNodeMarker) return false;
    const ViewNode* kind = marker->next;
    if (!kind || kind->kind != kViewNodeViewKind) return false;
    const ViewNode* lists = kind->next;
    if (!lists || lists->kind != kViewNodeList || lists->next != nullptr || lists->list == nullptr)
        return false;
    for (const ViewNode* element = lists->list; element; element = element->next)
        if (element->kind != kViewNodeList) return false;
    return true;
}

void ViewParseState::BeginArguments() {
    if (!HasDescriptionShape()) throw CDAEError(kDAEErrPrecondition);
    // The third top-level node is the list of argument lists, and its first element is designated
    // first.
    pendingLists_ = head_->next->next->list;
}

const ViewNode* ViewParseState::TakeArgumentList() {
    if (!pendingLists_) throw CDAEError(kDAEErrPrecondition);
    const ViewNode* list = pendingLists_;
    // Each call moves the designation to the next list; after the last one, HasArgumentList is
    // false and another call raises -7400.
    pendingLists_ = list->next;
    return list->list;
}

bool ParseViewDescription(ViewParseState& state) {
    state.head_ = nullptr;
    state.pendingLists_ = nullptr;
    const uint8_t* record = state.GetRecord();
    if (!record) return false;
    try {
        CViewDescriptionParser parser(state, DialogItem::Data(record),
                                      DialogItem::DataLength(record));
        ViewNode* nodes = nullptr;
        // A top-level sequence ends only at the end of the text or at an unrecognised item, and
        // the latter is rejected here.
        if (!parser.ParseSequence(0, nodes)) return false;
        parser.ExpandFunctions(nodes);
        state.head_ = nodes;
    } catch (...) {
        // Whatever stops the parse (a fault in the text, memory, the host's string read) makes
        // the text no description.
        state.head_ = nullptr;
        return false;
    }
    // A text that parses can still fail the shape check; its nodes then stay in head_ while the
    // answer is false.
    return state.HasDescriptionShape();
}

// Reject is reached both on a wrong kind and at the end of the list, since NextIs is false for a
// null node.
const ViewNode& CViewArgumentReader::Take(int16_t kind) {
    if (!NextIs(kind)) Reject();
    const ViewNode& node = *node_;
    node_ = node_->next;
    return node;
}

uint32_t CViewArgumentReader::TakeFourCharCode() {
    // The code was packed as unsigned bits and stored as int32_t; converting back to uint32_t
    // recovers the same bit pattern.
    return uint32_t(Take(kViewNodeFourCharCode).value);
}
int32_t CViewArgumentReader::TakeInteger() {
    return Take(kViewNodeInteger).value;
}
float CViewArgumentReader::TakeReal() {
    return Take(kViewNodeReal).real;
}
int32_t CViewArgumentReader::TakeEnumeration() {
    return Take(kViewNodeEnumeration).value;
}
const uint8_t* CViewArgumentReader::TakeString() {
    return Take(kViewNodeString).text;
}

void CViewArgumentReader::Reject() {
    throw CDAEError(kDAEErrPrecondition);
}
