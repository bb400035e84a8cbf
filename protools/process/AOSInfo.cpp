/*
 * `CAOSInfoList` owns heap-allocated `CAOSInfo` stems and deletes them when it is destroyed. Every
 * channel query goes through `FindChannel`, which turns an absolute channel into a stem index and
 * an offset from that stem's first channel. The per-channel flag bytes live in each stem.
 */
#include "AOSInfo.h"

#include <cstring>

#include "DAEError.h"
#include "StemFormat.h"

CAOSInfo::CAOSInfo() : m_record{-1, -1, -100, {0}} {}

// The flag vector is sized by the format's channel count. `strncpy` copies at most size−1 bytes,
// so the last byte stays zero from the `{0}` initializer.
CAOSInfo::CAOSInfo(int32_t stemFormat, int32_t firstChannel, const char* name, int32_t active)
    : m_record{active, firstChannel, stemFormat, {0}},
      m_channelFlags(size_t(StemFormatChannels(stemFormat)), 0) {
    if (name != nullptr) std::strncpy(m_record.fName, name, sizeof m_record.fName - 1);
}

CAOSInfoList::~CAOSInfoList() {
    for (CAOSInfo* stem : m_stems) delete stem;
}

// If the push fails, the stem is deleted before the exception goes on, so a stem handed over is
// never leaked. The channel total grows only after a successful push.
int32_t CAOSInfoList::Add(CAOSInfo* stem) {
    ThrowIfNil(stem);
    try {
        m_stems.push_back(stem);
    } catch (...) {
        delete stem;
        throw;
    }
    m_totalChannels += stem->GetChannelCount();
    return m_totalChannels;
}

CAOSInfo* CAOSInfoList::GetAt(int32_t index) const {
    if (index < 0 || index >= GetCount()) throw CDAEError(kDAEErrBadStemIndex);
    return m_stems[size_t(index)];
}

void CAOSInfoList::GetInfo(int32_t index, SFicPlugInStemInfo* record) const {
    // `fActive` is always normalised to 0 or 1. The name copy stops one byte short and forces a
    // terminator even if the source lacks one.
    if (index < 0 || index >= GetCount()) return;
    const SFicPlugInStemInfo& source = m_stems[size_t(index)]->GetRecord();
    record->fActive = source.fActive != 0 ? 1 : 0;
    if (record->fActive != 1) return;
    record->fFirstChannel = source.fFirstChannel;
    record->fStemFormat = source.fStemFormat;
    std::memcpy(record->fName, source.fName, sizeof record->fName - 1);
    record->fName[sizeof record->fName - 1] = 0;
}

bool CAOSInfoList::FindChannel(int32_t channel, int32_t* stem, int32_t* position) const {
    for (size_t i = 0; i < m_stems.size(); ++i) {
        // The first channel is widened to 64 bits so first + count cannot overflow. Example: stems
        // at 1 (2 channels) and 5 (6 channels) put channel 7 in stem 1 at position 2. Where stems
        // overlap, the earlier one wins.
        const int64_t first = m_stems[i]->GetRecord().fFirstChannel;
        if (channel >= first && channel < first + m_stems[i]->GetChannelCount()) {
            *stem = int32_t(i);
            *position = int32_t(channel - first);
            return true;
        }
    }
    *stem = -1;
    *position = -1;
    return false;
}

bool CAOSInfoList::HasChannel(int32_t channel) const {
    int32_t stem, position;
    return FindChannel(channel, &stem, &position);
}

uint8_t CAOSInfoList::GetChannelFlag(int32_t channel) const {
    int32_t stem, position;
    if (!FindChannel(channel, &stem, &position)) return 1;
    return m_stems[size_t(stem)]->GetChannelFlag(position);
}

// Answers 0 even when no stem covers the channel, in which case nothing changes.
int32_t CAOSInfoList::SetChannelFlag(int32_t channel, uint8_t value) {
    int32_t stem, position;
    if (FindChannel(channel, &stem, &position))
        m_stems[size_t(stem)]->SetChannelFlag(position, value);
    return kDAENoErr;
}
