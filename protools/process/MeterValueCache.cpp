/*
 * Caches meter readings between two readers so that a reading taken from the process is not lost
 * to the other reader. It works in one of two modes. In array mode the entries are plain structs
 * read from a process set at construction. In object mode the cache owns CPlugInMeter objects
 * appended by AddMeter. The Stored and Store helpers hide which mode is active, so GetMeterValues
 * works the same over either. The process is read only after more than one host tick has passed
 * since the last refresh; calls within that window are answered from the stored values.
 */
#include "MeterValueCache.h"

#include <algorithm>

#include "DAEError.h"
#include "HostToolbox.h"

// A negative count becomes 0, which leaves every vector empty. The scratch arrays get one element
// per entry for callers that pass no buffers.
CMeterValueCache::CMeterValueCache(IMeterSource* process, int16_t count)
    : m_count(count < 0 ? 0 : count),
      m_process(process),
      m_entries(size_t(m_count)),
      m_scratchValues(size_t(m_count)),
      m_scratchClips(size_t(m_count)) {}

// In object mode m_count stays 0; Count() takes the number of meters from m_meters instead.
CMeterValueCache::CMeterValueCache() : m_objectMode(true) {}

// The cache owns every meter added to it.
CMeterValueCache::~CMeterValueCache() {
    for (CPlugInMeter* meter : m_meters) delete meter;
}

// The scratch arrays grow before the push_back, so a throwing resize leaves the meter list
// unchanged. The meter is deleted on any failure, so the cache takes ownership even when the call
// throws.
void CMeterValueCache::AddMeter(CPlugInMeter* meter) {
    ThrowIfNil(meter);
    try {
        m_scratchValues.resize(m_meters.size() + 1);
        m_scratchClips.resize(m_meters.size() + 1);
        m_meters.push_back(meter);
    } catch (...) {
        delete meter;
        throw;
    }
}

CPlugInMeter* CMeterValueCache::GetMeter(int32_t index) const {
    if (index < 1 || index > GetNumMeters()) return nullptr;
    return m_meters[size_t(index) - 1];
}

int32_t CMeterValueCache::CountMetersOfType(int32_t typeCode) const {
    int32_t count = 0;
    // Each match adds 1 through the bool-to-int conversion.
    for (const CPlugInMeter* meter : m_meters) count += meter->GetTypeCode() == typeCode;
    return count;
}

// n counts matches from 1, so n = 2 gives the second meter of the type. An n of 0 or below never
// matches and gives 0.
int32_t CMeterValueCache::GetMeterIndexOfType(int32_t typeCode, int32_t n) const {
    int32_t seen = 0;
    for (size_t i = 0; i < m_meters.size(); ++i)
        if (m_meters[i]->GetTypeCode() == typeCode && ++seen == n) return int32_t(i) + 1;
    return 0;
}

bool CMeterValueCache::AnyClip() const {
    return std::any_of(m_scratchClips.begin(), m_scratchClips.end(),
                       [](uint8_t clip) { return clip != 0; });
}

int32_t CMeterValueCache::Count() const {
    return m_objectMode ? GetNumMeters() : m_count;
}

int32_t CMeterValueCache::StoredValue(int32_t i) const {
    // i is 0-based and not checked; callers keep it below Count().
    return m_objectMode ? m_meters[size_t(i)]->GetValue() : m_entries[size_t(i)].value;
}

uint8_t CMeterValueCache::StoredClip(int32_t i) const {
    return m_objectMode ? m_meters[size_t(i)]->GetClip() : m_entries[size_t(i)].clip;
}

char CMeterValueCache::StoredReader(int32_t i) const {
    return m_objectMode ? m_meters[size_t(i)]->GetReader() : m_entries[size_t(i)].reader;
}

void CMeterValueCache::Store(int32_t i, int32_t value, char reader, uint8_t clip) {
    if (m_objectMode) {
        m_meters[size_t(i)]->SetValue(value);
        m_meters[size_t(i)]->SetReader(reader);
        m_meters[size_t(i)]->SetClip(clip);
    } else {
        m_entries[size_t(i)] = SEntry{value, reader, clip};
    }
}

// The process is expected to fill Count() elements. Without a process, zeros are written instead.
void CMeterValueCache::ReadProcess(int32_t* values, uint8_t* clips) {
    if (m_process != nullptr) {
        m_process->ReadMeterValues(values, clips);
        return;
    }
    for (int32_t i = 0; i < Count(); ++i) {
        values[i] = 0;
        clips[i] = 0;
    }
}

void CMeterValueCache::GetMeterValues(char reader, int32_t* values, uint8_t* clips, int32_t index,
                                      int32_t* single, bool reset) {
    const int32_t count = Count();
    const bool all = index == -1;
    // A single index must fall within 1..count; any other value only zeroes single, when one is
    // given.
    if (!all && (index < 1 || index > count)) {
        if (single != nullptr) *single = 0;
        return;
    }
    // With no meters, even index -1 returns without writing anything.
    if (count == 0) return;
    if (values == nullptr) values = m_scratchValues.data();
    if (clips == nullptr) clips = m_scratchClips.data();
    // The process is still read so that the peak it has gathered is dropped. The caller's buffers
    // and the stored state are then zeroed as each mode allows.
    if (reset) {
        ReadProcess(values, clips);
        for (int32_t i = 0; i < count; ++i) {
            if (m_objectMode) {
                m_meters[size_t(i)]->SetValue(0);
                m_meters[size_t(i)]->SetClip(0);
            } else {
                values[i] = 0;
                clips[i] = 0;
            }
        }
        return;
    }
    // For a single index, single must not be null from here on.
    if (!all) *single = 0;
    const int32_t chosen = index - 1;

    IHostToolbox* toolbox = GetHostToolbox();
    ThrowIfNil(toolbox);
    const uint32_t now = toolbox->TickCount();
    // Unsigned subtraction keeps this right across a tick-counter wrap. With a last refresh at
    // tick 100, a call at tick 101 uses the stored values and a call at tick 102 reads the
    // process.
    if (now - m_lastRefresh > 1) {
        m_lastRefresh = now;
        ReadProcess(values, clips);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t fresh = values[i];
            const int32_t stored = StoredValue(i);
            // The fresh reading wins if the same reader took the last refresh or the reading is
            // not lower. For example, 'e' refreshes and stores 80; two ticks later 'i' reads 30,
            // and since 30 < 80 and the reader differs, 'i' is given 80.
            const bool keepsFresh = StoredReader(i) == reader || fresh >= stored;
            if (all && !keepsFresh) values[i] = stored;
            if (i == chosen) *single = keepsFresh ? fresh : stored;
            // The fresh reading is stored under this reader whichever value the caller got, so a
            // remembered peak is handed on only once.
            Store(i, fresh, reader, clips[i]);
        }
        return;
    }
    // Within the refresh window the process is not read; clips come from the stored state rather
    // than from the process.
    if (all) {
        for (int32_t i = 0; i < count; ++i) {
            values[i] = StoredValue(i);
            clips[i] = StoredClip(i);
        }
    } else {
        *single = StoredValue(chosen);
    }
}
