// A check of what every filter tells about itself: its name, four-character id, parameter
// count, and each parameter's name, unit label and default value.
#pragma once

#include <vector>

#include "Filter.h"

struct ParameterRow {
    const char* name;
    const char* label;  // null: the filter writes no label for this parameter
    float defaultValue;
};

// Also checks the first index past the count: no name and no display text are written; the
// label is not written either, or, when labelPastEnd is given, equals it.
void ExpectFilterIdentity(CFilter& filter, const char* name, const char (&id)[5],
                          const std::vector<ParameterRow>& rows,
                          const char* labelPastEnd = nullptr);
