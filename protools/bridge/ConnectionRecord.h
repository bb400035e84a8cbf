// The host's AudioSuite connection record that the bridge's render reads and writes: its one
// definition, with both layouts, is in AudioSuiteRecords.h.
#pragma once

#include "AudioSuiteRecords.h"
