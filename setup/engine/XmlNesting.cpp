#include "XmlNesting.h"

#include <cstring>
#include <vector>

// The XML library reads a text by recursive descent: every element it enters is one more level
// of recursion. This follows the library's reading step by step, without recursion, and counts
// the levels it enters. Where the library stops at an error, the count stops too; it never stops
// where the library goes on.
//
// Two things of the library's reading depend on the encoding it has settled on, which can change
// after a declaration: a multi-byte UTF-8 character is taken as a whole, so a lead byte swallows
// the bytes after it, whatever they are, and the byte sequences EF BB BF, EF BF BE and EF BF BF
// count as white space. A text in which a lead byte is followed by fewer continuation bytes than
// it announces, or which holds one of those sequences past a leading byte-order mark, could be
// read in two ways: it is not counted, and is reported as nested beyond any limit.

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
    const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (size_t i = start; i < size; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const size_t length = static_cast<size_t>(CharacterLength(byte));
        if (length == 1) continue;
        if (i + length > size) return false;
        for (size_t k = 1; k < length; ++k) {
            if (static_cast<unsigned char>(text[i + k]) < 0x80) return false;
        }
        if (byte == 0xEF &&
            (text.compare(i, 3, "\xEF\xBB\xBF") == 0 || text.compare(i, 3, "\xEF\xBF\xBE") == 0 ||
             text.compare(i, 3, "\xEF\xBF\xBF") == 0))
            return false;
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

class Reader {
public:
    explicit Reader(const char* text) : text_(text), p_(text) {}

    size_t Deepest() {
        if (std::strncmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        SkipSpace();
        while (*p_ == '<') {
            if (!Node() || (!names_.empty() && !Content())) break;
            SkipSpace();
        }
        return deepest_;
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
        const char* name = p_;
        while (IsNameCharacter(*p_)) ++p_;
        names_.push_back({static_cast<size_t>(name - text_), static_cast<size_t>(p_ - name)});
        if (names_.size() > deepest_) deepest_ = names_.size();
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

    // name = value, the value quoted or not; false at an error.
    bool Attribute() {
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
            ++p_;
            return ReadText(quote, false);
        }
        while (*p_ && !IsSpace(*p_) && *p_ != '/' && *p_ != '>') {
            if (*p_ == '"' || *p_ == '\'') return false;
            ++p_;
        }
        return true;
    }

    bool Declaration() {
        p_ += 5;
        while (*p_) {
            if (*p_ == '>') {
                ++p_;
                return true;
            }
            SkipSpace();
            if (!*p_) break;
            if (StartsWith("version", true) || StartsWith("encoding", true) ||
                StartsWith("standalone", true)) {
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
        for (size_t i = 0; tag[i]; ++i) {
            const char c = p_[i];
            if (!c) return false;
            const char lower =
                (ignoreCase && c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (lower != tag[i]) return false;
        }
        return true;
    }

    void SkipSpace() {
        while (IsSpace(*p_)) ++p_;
    }

    struct Name {
        size_t at;
        size_t length;
    };

    const char* text_;
    const char* p_;
    std::vector<Name> names_;
    size_t deepest_ = 0;
};

}  // namespace

size_t DeepestNesting(const std::string& text) {
    if (!ReadsOneWay(text)) return kUnreadableNesting;
    return Reader(text.c_str()).Deepest();
}
