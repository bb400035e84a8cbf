#pragma once

#include <cstddef>
#include <string>

class TiXmlDocument;

// The library parses nested elements recursively, so a deep enough nesting would overflow the
// stack. Real descriptions and logs nest a few levels; anything deeper than this is refused.
constexpr size_t kMaximumXmlNesting = 256;

// The text as the library's own file reading hands it to its parser: up to the first zero byte,
// every CR LF and every lone CR turned into LF.
std::string ParserText(const std::string& bytes);

// The document from the bytes of a file, read as the library reads a file, but from a buffer of
// the setup's own with zero bytes after the text. False, with the document untouched, when the
// text nests deeper than kMaximumXmlNesting or could be read in more than one way
// (DeepestNesting, XmlNesting.h); false when the library reports an error, the document then
// holding whatever the library built before it.
bool ParseXmlText(TiXmlDocument& document, const std::string& bytes);
