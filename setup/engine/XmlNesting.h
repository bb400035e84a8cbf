#pragma once

#include <cstddef>
#include <string>

// The deepest element nesting of an XML text, counted the way TinyXML reads it: comments,
// character data, declarations and quoted attribute values hold no tags, and "<x/>" opens
// nothing. Unbalanced or cut-short text is counted as far as it goes.
size_t DeepestNesting(const std::string& text);
