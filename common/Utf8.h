#pragma once

#include <cstddef>

// UTF-8 to UTF-16 and back, answering as the Windows converters do for code page UTF-8 without
// flags: an ill-formed sequence decodes to one U+FFFD (Utf8.cpp says which bytes it takes), and an
// unpaired surrogate encodes as U+FFFD. The portable build of the strings converts with these; the
// Windows build calls the system and its tests check that both agree.
namespace Utf8 {

// Decodes count bytes into out (when out is not null) and returns the number of UTF-16 units.
size_t ToUtf16(const char* text, size_t count, char16_t* out);

// Encodes count units into out (when out is not null) and returns the number of bytes.
size_t FromUtf16(const char16_t* text, size_t count, char* out);

}  // namespace Utf8
