#include "XmlText.h"

#include <tinyxml.h>

#include "XmlNesting.h"

namespace {

// The library takes a multi-byte UTF-8 character as a whole even where the text ends inside it,
// and so reads up to three bytes past the text's terminator. Zero bytes after the text keep such
// a read inside the buffer.
const size_t kTrailingZeros = 8;

}  // namespace

std::string ParserText(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size() && bytes[i] != 0; ++i) {
        if (bytes[i] != '\r') {
            text += bytes[i];
            continue;
        }
        text += '\n';
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    return text;
}

bool ParseXmlText(TiXmlDocument& document, const std::string& bytes) {
    std::string text = ParserText(bytes);
    if (DeepestNesting(text) > kMaximumXmlNesting) return false;
    text.append(kTrailingZeros, '\0');
    document.Clear();
    document.Parse(text.c_str());
    return !document.Error();
}
