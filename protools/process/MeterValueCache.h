// Sits between the two readers of a process's meters (the host's meter selectors, reader 'e', and
// the process's own view, reader 'i'). Reading the process consumes the peak gathered since the
// last read, so the cache reads it at most once per host tick and hands a reader that did not take
// the last refresh the remembered value instead of a lower new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The process side: fills one value and one clip flag per meter with the current readings.
class IMeterSource {
public:
    virtual ~IMeterSource() = default;
    virtual void ReadMeterValues(int32_t* values, uint8_t* clips) = 0;
};

// One meter of a cache in object mode.
class CPlugInMeter {
public:
    explicit CPlugInMeter(int32_t typeCode) : m_typeCode(typeCode) {}
    virtual ~CPlugInMeter() = default;

    int32_t GetTypeCode() const { return m_typeCode; }
    int32_t GetValue() const { return m_value; }
    void SetValue(int32_t value) { m_value = value; }
    char GetReader() const { return m_reader; }
    void SetReader(char reader) { m_reader = reader; }
    uint8_t GetClip() const { return m_clip; }
    void SetClip(uint8_t clip) { m_clip = clip; }

private:
    int32_t m_typeCode;
    int32_t m_value = 0;
    char m_reader = 'a';
    uint8_t m_clip = 0;
};

class CMeterValueCache {
public:
    // Array mode: count entries (value 0, reader 'a', clip 0) read from the process.
    CMeterValueCache(IMeterSource* process, int16_t count);
    // Object mode: no process and no meters yet.
    CMeterValueCache();
    ~CMeterValueCache();
    CMeterValueCache(const CMeterValueCache&) = delete;
    CMeterValueCache& operator=(const CMeterValueCache&) = delete;

    void SetProcess(IMeterSource* process) { m_process = process; }

    // Object mode: appends the meter and takes it over; null throws -7053.
    void AddMeter(CPlugInMeter* meter);
    int32_t GetNumMeters() const { return int32_t(m_meters.size()); }
    // The meter at a 1-based index, null outside 1..count.
    CPlugInMeter* GetMeter(int32_t index) const;
    int32_t CountMetersOfType(int32_t typeCode) const;
    // The 1-based index of the n-th meter of the type, 0 when there is none.
    int32_t GetMeterIndexOfType(int32_t typeCode, int32_t n) const;

    // The values for reader: index -1 fills values and clips (one element per meter), a 1-based
    // index writes that meter's value to single. With reset, the process is read and the readings
    // discarded (array mode: the caller gets zeros; object mode: the meters are zeroed). An index
    // outside the meters writes 0 to single and reads nothing; so does a cache without meters.
    // Null values or clips: the cache's own arrays (one element per meter) take them. Nothing is
    // allocated here.
    void GetMeterValues(char reader, int32_t* values, uint8_t* clips, int32_t index,
                        int32_t* single, bool reset);
    // Whether any clip flag is set in the cache's own clips: what the last call that passed no
    // clips received.
    bool AnyClip() const;

private:
    struct SEntry {
        int32_t value = 0;
        char reader = 'a';
        uint8_t clip = 0;
    };

    int32_t Count() const;
    int32_t StoredValue(int32_t i) const;
    uint8_t StoredClip(int32_t i) const;
    char StoredReader(int32_t i) const;
    void Store(int32_t i, int32_t value, char reader, uint8_t clip);
    void ReadProcess(int32_t* values, uint8_t* clips);

    uint32_t m_lastRefresh = 0;
    int16_t m_count = 0;
    IMeterSource* m_process = nullptr;
    std::vector<SEntry> m_entries;
    bool m_objectMode = false;
    std::vector<CPlugInMeter*> m_meters;
    // One value and clip flag per meter for a caller that passes none.
    std::vector<int32_t> m_scratchValues;
    std::vector<uint8_t> m_scratchClips;
};
