// The text from which the build writes a Pro Tools library's resource file. One description per
// pack; shared parts live in files that the descriptions include.
//
//   # a comment runs to the end of the line
//   include "common.rdesc"            the resources of another file (relative to this one)
//   resource 'cfrg' 0 "Mirelle"       a resource: type, id, optional name, optional attributes
//     u16 0 1                         values, appended in order:
//     ...                               u8 u16 u32 (or i8 i16 i32): numbers, decimal or 0x hex,
//   end                                 signed or unsigned as long as they fit the width,
//                                       big-endian as the file's format and the host want;
//                                       u16le u32le (i16le i32le): the same, little-endian, for
//                                       what the library itself reads in the machine's order;
//                                       ostype 'abcd': four characters;
//                                       pstr "text": a length-prefixed string (at most 255);
//                                       cstr "text": a zero-terminated string;
//                                       bytes 00 1f ...: bytes in hex;
//                                       zeros n: n zero bytes; align n: zeros to a multiple of n
//
// A resource line may end with "attributes <n>". Strings take \" and \\ escapes only. A value
// line may hold several values of its kind.
#pragma once

#include <string>
#include <vector>

#include "ResourceFork.h"

// Reads the description at path (and what it includes) into resources, in file order. On a
// fault answers false with a message "<file>:<line>: <what>" in error.
bool ReadResourceDescription(const std::string& path, std::vector<SResourceEntry>& resources,
                             std::string& error);

// The same from text already in memory; includes are taken relative to folder.
bool ParseResourceDescription(const std::string& text, const std::string& fileName,
                              const std::string& folder, std::vector<SResourceEntry>& resources,
                              std::string& error);
