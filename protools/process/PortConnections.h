// The port rules of an AudioSuite process: one slot per port (ports numbered from 1), each holding
// the host's connection record or null, and the offline format the process accepts.
#pragma once

#include <cstdint>

#include "AudioSuiteRecords.h"

// Port outside 1..count: -7106; else whether its slot is set, 0.
int32_t IsPortConnected(int32_t port, bool* connected, void* const* slots, int32_t count);
// Whether the port is within 1..count with an empty slot; always 0.
int32_t IsPortFree(int32_t port, bool* isFree, void* const* slots, int32_t count);
// Port outside 1..count: -7106; occupied slot and a record: -7100; else stores the record (null
// clears the slot), 0.
int32_t ConnectInputPort(int32_t port, void* record, void** slots, int32_t count);
// As ConnectInputPort with -7101 for an occupied slot.
int32_t ConnectOutputPort(int32_t port, void* record, void** slots, int32_t count);
// Port outside 1..count: -7106; empty slot: -7107; else clears it, 0.
int32_t DisconnectPort(int32_t port, void** slots, int32_t count);
// Copies the input record's two fields at offsets 24 and 28 into every connected output; 0.
int32_t CopyInputInfo(const void* input, void** outputSlots, int32_t count);
// Writes 1, 2, 1 and 44100; 0 (-7053 for a null record).
int32_t GetDefaultASFormat(int16_t, int16_t, SFicASFormat* format);
// 0 for 1, 2, 1 and a rate other than 0; else -7104 (also for a null record).
int32_t CheckASFormat(int16_t, int16_t, const SFicASFormat* format);
