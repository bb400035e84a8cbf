/*
 * Case-insensitive equality for the 8-bit string; lengths must match first.
 */
#include "TDString.h"

bool TDString::EqualsNoCase(const TDString& other) const {
    return length_ == other.length_ && TextUnits::EqualNoCase(buffer_, other.buffer_, length_);
}
