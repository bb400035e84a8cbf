/*
 * Turns a line-based text description into a list of SResourceEntry records, each holding a
 * four-character type, a 16-bit id, an optional name and attributes byte, and a byte payload.
 * Tokenize splits each line into words, quoted strings and quoted codes. CParser::Parse walks the
 * lines as a small state machine: outside a resource only include and resource lines are accepted,
 * and inside one, value lines append bytes until end. Include recurses into Parse on the same
 * parser, so the output vector and the duplicate check span every included file. Failures travel
 * as a thrown Fault and are turned into a false return plus a message only at the two public
 * functions.
 */
#include "ResourceDescription.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace {

// The top file parses at depth 0 and a file at depth 8 may not include further, so at most eight
// levels of include sit below the top file.
constexpr int kMaxIncludeDepth = 8;

enum class TokenKind { Word, String, Code };

struct Token {
    TokenKind kind;
    std::string text;
};

// Internal error carrying a message; it is always caught inside this file and never reaches
// callers.
struct Fault {
    std::string what;
};

// Splits one line into words, "strings" and 'codes'; a # outside quotes ends the line.
std::vector<Token> Tokenize(const std::string& line) {
    // Spaces, tabs and carriage returns separate tokens. The carriage return is skipped so that
    // lines ending in CRLF tokenize like lines ending in LF.
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string text;
            ++i;
            for (;;) {
                // A string must close on the same line, because descriptions are read one line at
                // a time.
                if (i >= line.size()) throw Fault{"string without its closing quote"};
                char d = line[i++];
                if (d == '"') break;
                if (d == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
                        throw Fault{"only \\\" and \\\\ are escapes"};
                    d = line[i++];
                }
                text += d;
            }
            tokens.push_back({TokenKind::String, text});
        } else if (c == '\'') {
            // Codes have no escapes: the bytes between the quotes are taken as they are, spaces
            // included, and there must be exactly four of them.
            const size_t close = line.find('\'', i + 1);
            if (close == std::string::npos)
                throw Fault{"four-character code without its closing quote"};
            const std::string text = line.substr(i + 1, close - i - 1);
            if (text.size() != 4)
                throw Fault{"a four-character code has four characters: '" + text + "'"};
            tokens.push_back({TokenKind::Code, text});
            i = close + 1;
        } else {
            // A word also ends at a quote or #, so abc"x" yields the word abc followed by the
            // string x.
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' &&
                   line[end] != '\r' && line[end] != '#' && line[end] != '"' && line[end] != '\'')
                ++end;
            tokens.push_back({TokenKind::Word, line.substr(i, end - i)});
            i = end;
        }
    }
    return tokens;
}

// Packs the four bytes most significant first, so 'abcd' becomes 0x61626364.
uint32_t CodeValue(const std::string& text) {
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
           uint32_t(uint8_t(text[2])) << 8 | uint8_t(text[3]);
}

// A decimal or 0x hexadecimal number between minimum and maximum.
long long Number(const Token& token, long long minimum, long long maximum) {
    if (token.kind != TokenKind::Word || token.text.empty()) throw Fault{"a number was expected"};
    const std::string& t = token.text;
    // A single leading minus is allowed, so -0x10 gives -16. A plus sign is rejected by the digit
    // check.
    const bool negative = t[0] == '-';
    const std::string digits = negative ? t.substr(1) : t;
    const bool hex =
        digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    const std::string body = hex ? digits.substr(2) : digits;
    // Accepting at most 16 digits keeps the text short for strtoull. Capping the magnitude at 2^40
    // afterwards keeps the negation and the cast to long long from overflowing before the range
    // check.
    if (body.empty() || body.size() > 16) throw Fault{"not a number: " + t};
    for (char d : body)
        if (!(hex ? std::isxdigit(uint8_t(d)) : std::isdigit(uint8_t(d))))
            throw Fault{"not a number: " + t};
    errno = 0;
    const unsigned long long magnitude = std::strtoull(body.c_str(), nullptr, hex ? 16 : 10);
    if (errno != 0 || magnitude > (1ull << 40)) throw Fault{"number out of range: " + t};
    const long long value = negative ? -(long long)magnitude : (long long)magnitude;
    if (value < minimum || value > maximum) throw Fault{"number out of range: " + t};
    return value;
}

// Writes the low bytes of value most significant first, so 0x1234 with bytes 2 gives 12 34.
void AppendBigEndian(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int b = bytes - 1; b >= 0; --b) out.push_back(uint8_t(value >> (8 * b)));
}

class CParser {
public:
    static constexpr size_t kNone = size_t(-1);

    CParser(std::vector<SResourceEntry>& resources) : resources_(resources) {}

    void Parse(const std::string& text, const std::string& fileName, const std::string& folder,
               int depth) {
        std::istringstream lines(text);
        std::string line;
        int number = 0;
        // An index is kept rather than a reference because resources_ grows as resources begin.
        size_t open = kNone;  // index of the resource being described
        int openedAt = 0;
        while (std::getline(lines, line)) {
            ++number;
            try {
                const std::vector<Token> tokens = Tokenize(line);
                if (tokens.empty()) continue;
                // Every line, including value lines, must start with a bare word.
                if (tokens[0].kind != TokenKind::Word) throw Fault{"a line starts with a keyword"};
                const std::string& keyword = tokens[0].text;
                if (open == kNone) {
                    if (keyword == "include")
                        Include(tokens, folder, depth);
                    else if (keyword == "resource")
                        open = Begin(tokens), openedAt = number;
                    else
                        throw Fault{"'include' or 'resource' expected, not '" + keyword + "'"};
                } else if (keyword == "end") {
                    if (tokens.size() != 1) throw Fault{"'end' stands alone"};
                    open = kNone;
                } else {
                    Value(resources_[open], tokens);
                }
            } catch (const Fault& fault) {
                // Prefixes the error with this file and line. When an included file fails, its own
                // prefix is already present, so the message reads outer:line: inner:line: what.
                throw Fault{fileName + ":" + std::to_string(number) + ": " + fault.what};
            }
        }
        // Since open is local to each Parse call, every file must close its own resources. An
        // unclosed resource is reported at the line where it began.
        if (open != kNone)
            throw Fault{fileName + ":" + std::to_string(openedAt) + ": resource without 'end'"};
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw Fault{path + ": cannot be read"};
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Keeps the trailing separator so that folder plus file name forms a path, for example a/b.r
    // gives a/. A path without any separator gives an empty folder, which resolves relative to the
    // working directory.
    static std::string FolderOf(const std::string& path) {
        const size_t slash = path.find_last_of("/\\");
        return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    }

private:
    void Include(const std::vector<Token>& tokens, const std::string& folder, int depth) {
        if (tokens.size() != 2 || tokens[1].kind != TokenKind::String)
            throw Fault{"include \"file\" expected"};
        if (depth >= kMaxIncludeDepth) throw Fault{"includes nested too deeply"};
        // Include paths are resolved relative to the folder of the file that contains the include
        // line.
        const std::string path = folder + tokens[1].text;
        Parse(ReadFile(path), path, FolderOf(path), depth + 1);
    }

    // Expects resource 'type' id, then an optional non-empty name, then an optional attributes n
    // that must be the final two tokens. It returns the index of the new entry.
    size_t Begin(const std::vector<Token>& tokens) {
        if (tokens.size() < 3 || tokens[1].kind != TokenKind::Code)
            throw Fault{"resource 'type' id [\"name\"] [attributes n] expected"};
        SResourceEntry entry;
        entry.type = CodeValue(tokens[1].text);
        entry.id = int16_t(Number(tokens[2], INT16_MIN, INT16_MAX));
        size_t next = 3;
        if (next < tokens.size() && tokens[next].kind == TokenKind::String) {
            entry.name = tokens[next++].text;
            if (entry.name.empty() || entry.name.size() > 255)
                throw Fault{"a resource name has 1 to 255 characters"};
        }
        if (next < tokens.size()) {
            if (tokens[next].kind != TokenKind::Word || tokens[next].text != "attributes" ||
                next + 2 != tokens.size())
                throw Fault{"only 'attributes n' may follow the name"};
            entry.attributes = uint8_t(Number(tokens[next + 1], 0, 255));
        }
        // The set is shared across included files, so the same type and id pair described in two
        // different files is also rejected.
        if (!seen_.insert({entry.type, entry.id}).second)
            throw Fault{"'" + tokens[1].text + "' " + tokens[2].text + " is described twice"};
        resources_.push_back(std::move(entry));
        return resources_.size() - 1;
    }

    // Appends the bytes of one value line to the entry's payload. Several values may share a line,
    // except for zeros and align.
    static void Value(SResourceEntry& entry, const std::vector<Token>& tokens) {
        const std::string& kind = tokens[0].text;
        std::vector<uint8_t>& data = entry.data;
        if (tokens.size() < 2) throw Fault{"'" + kind + "' needs a value"};
        int width = 0;
        bool little = false;
        if (kind == "u8" || kind == "i8") width = 1;
        if (kind == "u16" || kind == "i16") width = 2;
        if (kind == "u32" || kind == "i32") width = 4;
        if (kind == "u16le" || kind == "i16le") width = 2, little = true;
        if (kind == "u32le" || kind == "i32le") width = 4, little = true;
        if (width != 0) {
            // The accepted range covers both the signed and unsigned forms whatever the u or i
            // prefix. For 16 bits it runs from -32768 to 65535, and -1 is stored as its
            // two's-complement low bytes, FF FF.
            const long long bits = 8 * width;
            for (size_t i = 1; i < tokens.size(); ++i) {
                const uint64_t value =
                    uint64_t(Number(tokens[i], -(1ll << (bits - 1)), (1ll << bits) - 1));
                if (little)
                    for (int b = 0; b < width; ++b) data.push_back(uint8_t(value >> (8 * b)));
                else
                    AppendBigEndian(data, value, width);
            }
        } else if (kind == "ostype") {
            for (size_t i = 1; i < tokens.size(); ++i) {
                if (tokens[i].kind != TokenKind::Code) throw Fault{"ostype takes 'abcd' codes"};
                AppendBigEndian(data, CodeValue(tokens[i].text), 4);
            }
        } else if (kind == "pstr" || kind == "cstr") {
            for (size_t i = 1; i < tokens.size(); ++i) {
                if (tokens[i].kind != TokenKind::String) throw Fault{kind + " takes \"strings\""};
                const std::string& text = tokens[i].text;
                if (kind == "pstr") {
                    if (text.size() > 255)
                        throw Fault{"a length-prefixed string holds at most 255 characters"};
                    // Length byte first, then the text without any terminator.
                    data.push_back(uint8_t(text.size()));
                    data.insert(data.end(), text.begin(), text.end());
                } else {
                    if (text.find('\0') != std::string::npos)
                        throw Fault{"a zero-terminated string holds no zero"};
                    data.insert(data.end(), text.begin(), text.end());
                    data.push_back(0);
                }
            }
        } else if (kind == "bytes") {
            for (size_t i = 1; i < tokens.size(); ++i) {
                const std::string& t = tokens[i].text;
                if (tokens[i].kind != TokenKind::Word || t.size() != 2 ||
                    !std::isxdigit(uint8_t(t[0])) || !std::isxdigit(uint8_t(t[1])))
                    throw Fault{"bytes are two hex digits each: " + t};
                // Both characters were checked as hex digits, so the conversion always yields 0 to
                // 255.
                data.push_back(uint8_t(std::strtoul(t.c_str(), nullptr, 16)));
            }
        } else if (kind == "zeros" || kind == "align") {
            if (tokens.size() != 2) throw Fault{"'" + kind + "' takes one number"};
            const size_t n = size_t(Number(tokens[1], kind == "align" ? 1 : 0, 65536));
            // zeros appends n zero bytes. align pads with zeros up to the next multiple of n, so a
            // size of 5 with align 4 becomes 8, while 8 stays 8; a minimum of 1 keeps the division
            // valid.
            data.resize(kind == "zeros" ? data.size() + n : (data.size() + n - 1) / n * n, 0);
        } else {
            throw Fault{"unknown value kind '" + kind + "' (or a missing 'end')"};
        }
        // The cap is checked after the whole line has been appended, and the failure aborts the
        // entire parse.
        if (data.size() > (16u << 20)) throw Fault{"resource above 16 MiB"};
    }

    std::vector<SResourceEntry>& resources_;
    std::set<std::pair<uint32_t, int16_t>> seen_;
};

}  // namespace

// Parses into a local vector so the caller's resources stay untouched on failure. On success the
// error string is cleared.
bool ParseResourceDescription(const std::string& text, const std::string& fileName,
                              const std::string& folder, std::vector<SResourceEntry>& resources,
                              std::string& error) {
    std::vector<SResourceEntry> parsed;
    try {
        CParser(parsed).Parse(text, fileName, folder, 0);
    } catch (const Fault& fault) {
        error = fault.what;
        return false;
    }
    resources = std::move(parsed);
    error.clear();
    return true;
}

// Reads the whole file, then resolves its includes relative to the file's own folder.
bool ReadResourceDescription(const std::string& path, std::vector<SResourceEntry>& resources,
                             std::string& error) {
    std::string text;
    try {
        text = CParser::ReadFile(path);
    } catch (const Fault& fault) {
        error = fault.what;
        return false;
    }
    return ParseResourceDescription(text, path, CParser::FolderOf(path), resources, error);
}
