// The one place that names the filter classes: a new filter of the class of a filter kind.
#pragma once

#include "EffectTable.h"

class CFilter;

// A new default-constructed filter of the kind's class, owned by the caller (free it with its
// Delete). Allocation failure propagates as std::bad_alloc.
CFilter* CreateCatalogueFilter(FilterKind kind);
