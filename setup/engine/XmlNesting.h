#pragma once

#include <cstddef>
#include <string>

// What DeepestNesting reports for a text that the XML library could read in more than one way
// (a UTF-8 lead byte without its continuation bytes, or one of the byte sequences that it takes as
// white space in UTF-8 and as text otherwise, where white space is skipped and a declaration's
// encoding leaves it open which): deeper than any limit.
constexpr size_t kUnreadableNesting = static_cast<size_t>(-1);

// The deepest element level that the XML library (TinyXML) enters while it reads the text, the
// levels of its recursion: "<a/>" is one level, "<a><b/></a>" two. Read as the library reads:
// comments, character data, references, declarations and quoted attribute values hold no tags,
// and the count stops where the library stops at an error. Never fewer levels than the library
// builds; text after the first zero byte is not read.
size_t DeepestNesting(const std::string& text);
