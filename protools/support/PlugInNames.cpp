/*
 * Fills fixed-capacity name entries and chooses, from a set ordered longest first, the first
 * variant that fits a destination entry.
 */
#include "PlugInNames.h"

#include <cstring>

SNameEntry* NewNameEntry(const char* text) {
    SNameEntry* entry = new SNameEntry{63, nullptr, {0}};
    // The text points into the entry's own 64-byte storage, so capacity 63 leaves room for the
    // terminator.
    entry->text = entry->storage;
    CopyNameToEntry(entry, text);
    return entry;
}

void CopyNameToEntry(SNameEntry* entry, const char* text) {
    size_t length = std::strlen(text);
    const size_t capacity = entry->capacity > 0 ? size_t(entry->capacity) : 0;
    if (length > capacity) length = capacity;
    std::memmove(entry->text, text, length);
    entry->text[length] = 0;
}

void ReadName(const CSet<SNameEntry>& names, SNameEntry* into) {
    const SNameEntry* chosen = nullptr;
    for (int32_t i = 1; i <= names.Count(); ++i) {
        chosen = names.GetAt(i);
        // Strictly shorter; when none fits, chosen stays the last entry and CopyNameToEntry cuts
        // it.
        if (int32_t(std::strlen(chosen->text)) < into->capacity) break;
    }
    CopyNameToEntry(into, chosen != nullptr ? chosen->text : "");
}
