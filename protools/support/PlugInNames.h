// Names of the plug-in object model's objects: name entries (a capacity, a pointer to the text and
// the entry's own 64-byte text) held in sets, longest variant first.
#pragma once

#include <cstdint>

#include "PlugInSet.h"

struct SNameEntry {
    int32_t capacity;  // characters the text may hold
    char* text;
    char storage[64];
};

// A new entry of capacity 63 holding at most 63 characters of text.
SNameEntry* NewNameEntry(const char* text);
// Copies at most the entry's capacity of characters into it, always terminated.
void CopyNameToEntry(SNameEntry* entry, const char* text);

// Reads a name into into: the first entry whose text is shorter than into's capacity, else the
// last one cut to the capacity; an empty set gives an empty name.
void ReadName(const CSet<SNameEntry>& names, SNameEntry* into);
