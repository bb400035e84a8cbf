// Auxiliary output stems of an effect process: extra groups of output channels with a stem format
// and a name, which the host lists. CAOSInfo describes one stem with a flag byte per channel;
// CAOSInfoList holds the process's stems in the order added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "HostRecords.h"

class CAOSInfo {
public:
    // {-1, -1, -100, empty name}, no channels.
    CAOSInfo();
    // Up to 255 name characters; one flag byte (0) per channel of the format, which must be one
    // of 0 to 10 (else CDAEError -7401).
    CAOSInfo(int32_t stemFormat, int32_t firstChannel, const char* name, int32_t active);
    virtual ~CAOSInfo() = default;

    const SFicPlugInStemInfo& GetRecord() const { return m_record; }
    int32_t GetChannelCount() const { return int32_t(m_channelFlags.size()); }
    uint8_t GetChannelFlag(int32_t position) const { return m_channelFlags[size_t(position)]; }
    void SetChannelFlag(int32_t position, uint8_t value) {
        m_channelFlags[size_t(position)] = value;
    }

private:
    SFicPlugInStemInfo m_record;
    std::vector<uint8_t> m_channelFlags;
};

class CAOSInfoList {
public:
    CAOSInfoList() = default;
    ~CAOSInfoList();
    CAOSInfoList(const CAOSInfoList&) = delete;
    CAOSInfoList& operator=(const CAOSInfoList&) = delete;

    // Appends the stem and takes it over; answers the new channel total. Null throws -7053.
    int32_t Add(CAOSInfo* stem);
    // The stem at a 0-based index; outside the list throws -7103.
    CAOSInfo* GetAt(int32_t index) const;
    int32_t GetCount() const { return int32_t(m_stems.size()); }
    int32_t GetTotalChannels() const { return m_totalChannels; }
    // Copies the stem's record (active as 0 or 1; the rest only for an active stem); an index
    // outside the list leaves the record as it is.
    void GetInfo(int32_t index, SFicPlugInStemInfo* record) const;
    // The first stem, in list order, that covers the channel and the channel's position in it;
    // false and both -1 when none does.
    bool FindChannel(int32_t channel, int32_t* stem, int32_t* position) const;
    bool HasChannel(int32_t channel) const;
    // The channel's flag; 1 for a channel no stem covers.
    uint8_t GetChannelFlag(int32_t channel) const;
    // Sets the flag of a covered channel; 0.
    int32_t SetChannelFlag(int32_t channel, uint8_t value);

private:
    std::vector<CAOSInfo*> m_stems;
    int32_t m_totalChannels = 0;
};
