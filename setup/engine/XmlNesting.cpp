#include "XmlNesting.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The XML library reads a text by recursive descent: every element it enters is one more level
// of recursion. This follows the library's reading step by step, without recursion, and counts
// the levels it enters. Where the library stops at an error, the count stops too; it never stops
// where the library goes on.
//
// Two things of the library's reading depend on its encoding: in UTF-8 a multi-byte character is
// taken as a whole, so a lead byte swallows the bytes after it, whatever they are, and wherever
// the library skips white space it also skips the byte sequences EF BB BF, EF BF BE and EF BF BF
// (U+FEFF, U+FFFE and U+FFFF). A text in which a lead byte is followed by fewer continuation bytes
// than it announces could be read in two ways: it is not counted, and is reported as nested beyond
// any limit. Where white space is skipped, the sequences are followed as the library takes them:
// as white space in UTF-8, as any other bytes otherwise. Everywhere else (inside quoted values and
// comments, and in character data past its start) both encodings read them as they stand.
//
// The encoding is UTF-8 from the start when the text starts with a byte-order mark. Otherwise it
// is undecided, which skips only ASCII white space, until the first declaration at the top level
// settles it: UTF-8 when its encoding is missing, empty or starts with "UTF-8" or "UTF8" in any
// case, the other (legacy) reading for anything else. An encoding written with a reference is not
// decoded here: the reading that follows is then unknown, and a text that holds one of the
// sequences where white space is skipped is reported as nested beyond any limit.

namespace {

// The length of the UTF-8 character that a byte starts, as the library takes it.
int CharacterLength(unsigned char byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF4) return 4;
    return 1;
}

bool ReadsOneWay(const std::string& text) {
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const size_t length = static_cast<size_t>(CharacterLength(byte));
        if (length == 1) continue;
        if (i + length > size) return false;
        for (size_t k = 1; k < length; ++k) {
            if (static_cast<unsigned char>(text[i + k]) < 0x80) return false;
        }
    }
    return true;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Every byte from 127 up counts as a letter for the library.
bool IsNameStart(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return IsAsciiLetter(byte) || byte == '_' || byte >= 127;
}

bool IsNameCharacter(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return IsNameStart(c) || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
           byte == ':';
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// EF BB BF, EF BF BE or EF BF BF: white space to the library in UTF-8.
bool IsUtf8Space(const char* p) {
    return std::strncmp(p, "\xEF\xBB\xBF", 3) == 0 || std::strncmp(p, "\xEF\xBF\xBE", 3) == 0 ||
           std::strncmp(p, "\xEF\xBF\xBF", 3) == 0;
}

// Whether the text at p starts with prefix, ignoring the case of ASCII letters when asked (the
// prefix is written in lower case then). The text ends at its NUL, or at end when end is given.
bool HasPrefix(const char* p, const char* end, const char* prefix, bool ignoreCase) {
    for (; *prefix; ++p, ++prefix) {
        if (p == end || !*p) return false;
        const char c =
            (ignoreCase && *p >= 'A' && *p <= 'Z') ? static_cast<char>(*p - 'A' + 'a') : *p;
        if (c != *prefix) return false;
    }
    return true;
}

// How the library reads white space (see the top of this file).
enum class Encoding {
    kUndecided,  // no byte-order mark, no declaration yet: ASCII white space only
    kUtf8,       // the three sequences are white space too
    kLegacy,     // ASCII white space only
    kUnknown,    // one of the two, depending on how the library decodes the declaration
};

class Reader {
public:
    explicit Reader(const char* text) : text_(text), p_(text) {}

    // The deepest level, or kUnreadableNesting when the reading depends on what the library
    // makes of a declaration's encoding.
    size_t Deepest() {
        if (std::strncmp(p_, "\xEF\xBB\xBF", 3) == 0) {
            p_ += 3;
            encoding_ = Encoding::kUtf8;
        }
        SkipSpace();
        while (*p_ == '<') {
            declared_ = false;
            if (!Node()) break;
            // Only the first declaration at the top level settles the encoding.
            if (declared_ && encoding_ == Encoding::kUndecided) encoding_ = declaredEncoding_;
            if (!names_.empty() && !Content()) break;
            SkipSpace();
        }
        return twoWays_ ? kUnreadableNesting : deepest_;
    }

private:
    // The content of the open elements, up to the end tag that closes the last of them (true),
    // or to an error (false).
    bool Content() {
        while (!names_.empty()) {
            SkipSpace();
            if (!*p_) return false;
            if (*p_ != '<') {
                if (!Text()) return false;
            } else if (p_[1] == '/') {
                if (!EndTag()) return false;
            } else if (!Node()) {
                return false;
            }
        }
        return true;
    }

    // One node from its '<': false at an error. An element's start tag leaves it open.
    bool Node() {
        if (StartsWith("<?xml", true)) return Declaration();
        if (StartsWith("<!--", false)) return SkipTo(p_ + 4, "-->");
        if (StartsWith("<![CDATA[", false)) {
            const char* end = std::strstr(p_ + 9, "]]>");
            if (!end || !end[3]) return false;
            p_ = end + 3;
            return true;
        }
        if (IsNameStart(p_[1])) return StartTag();
        // Anything else up to the next '>'.
        const char* end = std::strchr(p_ + 1, '>');
        p_ = end ? end + 1 : p_ + std::strlen(p_);
        return true;
    }

    bool StartTag() {
        ++p_;
        if (names_.size() + 1 > deepest_) deepest_ = names_.size() + 1;
        // The library skips white space before the name: in UTF-8 the three sequences after the
        // '<' go, and so does any white space after them.
        SkipSpace();
        if (!IsNameStart(*p_)) return false;
        const char* name = p_;
        while (IsNameCharacter(*p_)) ++p_;
        names_.push_back({static_cast<size_t>(name - text_), static_cast<size_t>(p_ - name)});
        for (;;) {
            SkipSpace();
            if (!*p_) return false;
            if (*p_ == '/') {
                if (p_[1] != '>') return false;
                p_ += 2;
                names_.pop_back();
                return true;
            }
            if (*p_ == '>') {
                ++p_;
                return true;
            }
            if (!Attribute() || !*p_) return false;
        }
    }

    bool EndTag() {
        const Name& open = names_.back();
        if (std::strncmp(p_ + 2, text_ + open.at, open.length) != 0) return false;
        p_ += 2 + open.length;
        SkipSpace();
        if (*p_ != '>') return false;
        ++p_;
        names_.pop_back();
        return true;
    }

    // An attribute's value as it stands in the text.
    struct Value {
        const char* begin = nullptr;
        const char* end = nullptr;
        bool quoted = false;
    };

    // name = value, the value quoted or not; false at an error.
    bool Attribute(Value* value = nullptr) {
        SkipSpace();
        if (!IsNameStart(*p_)) return false;
        while (IsNameCharacter(*p_)) ++p_;
        SkipSpace();
        if (*p_ != '=') return false;
        ++p_;
        SkipSpace();
        if (!*p_) return false;
        if (*p_ == '"' || *p_ == '\'') {
            const char quote[2] = {*p_, 0};
            const char* begin = ++p_;
            if (!ReadText(quote, false)) return false;
            if (value) *value = {begin, p_ - 1, true};
            return true;
        }
        const char* begin = p_;
        while (*p_ && !IsSpace(*p_) && *p_ != '/' && *p_ != '>') {
            if (*p_ == '"' || *p_ == '\'') return false;
            ++p_;
        }
        if (value) *value = {begin, p_, false};
        return true;
    }

    // The encoding a declaration's encoding value selects. A quoted value is read with its
    // references decoded, which this does not follow.
    static Encoding Selected(const Value& value) {
        if (value.quoted && std::find(value.begin, value.end, '&') != value.end)
            return Encoding::kUnknown;
        if (value.begin == value.end || HasPrefix(value.begin, value.end, "utf-8", true) ||
            HasPrefix(value.begin, value.end, "utf8", true))
            return Encoding::kUtf8;
        return Encoding::kLegacy;
    }

    // A declaration: its last encoding value, or none, is what it selects.
    bool Declaration() {
        p_ += 5;
        Encoding selected = Encoding::kUtf8;
        while (*p_) {
            if (*p_ == '>') {
                ++p_;
                declared_ = true;
                declaredEncoding_ = selected;
                return true;
            }
            SkipSpace();
            if (!*p_) break;
            if (StartsWith("encoding", true)) {
                Value value;
                if (!Attribute(&value)) return false;
                selected = Selected(value);
            } else if (StartsWith("version", true) || StartsWith("standalone", true)) {
                if (!Attribute()) return false;
            } else {
                while (*p_ && *p_ != '>' && !IsSpace(*p_)) ++p_;
            }
        }
        return false;
    }

    // Character data up to the '<' after it, which must not end the text.
    bool Text() {
        if (!ReadText("<", true)) return false;
        --p_;
        return true;
    }

    // Up to and past end, stepping over white space and character references as the library
    // does; false at a bad reference or when end is missing or ends the text.
    bool ReadText(const char* end, bool trim) {
        if (trim) SkipSpace();
        const size_t endLength = std::strlen(end);
        while (*p_ && std::strncmp(p_, end, endLength) != 0) {
            if (*p_ != '&')
                ++p_;
            else if (!Reference())
                return false;
        }
        if (!*p_) return false;
        p_ += endLength;
        return *p_ != 0;
    }

    // A reference at '&': a numeric one ("&#...;" or "&#x...;") reaches to the first ';' after
    // it, with digits only back to its '#' or 'x'; anything else is one character.
    bool Reference() {
        if (p_[1] != '#' || !p_[2]) {
            ++p_;
            return true;
        }
        const bool hex = p_[2] == 'x';
        if (hex && !p_[3]) return false;
        const char* semicolon = std::strchr(p_ + (hex ? 3 : 2), ';');
        if (!semicolon) return false;
        for (const char* q = semicolon - 1; *q != (hex ? 'x' : '#'); --q) {
            if (hex ? !IsHexDigit(*q) : !(*q >= '0' && *q <= '9')) return false;
        }
        p_ = semicolon + 1;
        return true;
    }

    // Past end, or to the end of the text.
    bool SkipTo(const char* from, const char* end) {
        const char* found = std::strstr(from, end);
        p_ = found ? found + std::strlen(end) : from + std::strlen(from);
        return true;
    }

    bool StartsWith(const char* tag, bool ignoreCase) const {
        return HasPrefix(p_, nullptr, tag, ignoreCase);
    }

    // Past white space as the library skips it in its encoding. Where that depends on what the
    // library makes of the declaration, the reading stops: the text is marked as read two ways
    // and nothing of it is left.
    void SkipSpace() {
        for (;;) {
            while (IsSpace(*p_)) ++p_;
            if (!IsUtf8Space(p_) || encoding_ == Encoding::kUndecided ||
                encoding_ == Encoding::kLegacy)
                return;
            if (encoding_ == Encoding::kUnknown) {
                twoWays_ = true;
                p_ += std::strlen(p_);
                return;
            }
            p_ += 3;
        }
    }

    struct Name {
        size_t at;
        size_t length;
    };

    const char* text_;
    const char* p_;
    std::vector<Name> names_;
    size_t deepest_ = 0;
    Encoding encoding_ = Encoding::kUndecided;
    bool declared_ = false;  // the last node was a declaration
    Encoding declaredEncoding_ = Encoding::kUndecided;
    bool twoWays_ = false;
};

}  // namespace

size_t DeepestNesting(const std::string& text) {
    if (!ReadsOneWay(text)) return kUnreadableNesting;
    return Reader(text.c_str()).Deepest();
}
