/*
 * Lays out records at run time: each Declare call hands out the current length as a field's offset
 * and then grows it, and each new structure becomes the one GetCurrentStructure answers.
 * CPlugInData registers with the host when built, creates its zero-filled local copy on first
 * access, and mirrors values into the host's copy once Describe has let the host store that
 * pointer.
 */
#include "PlugInData.h"

#include <cstring>
#include <new>

#include "DAEError.h"
#include "HostServices.h"
#include "WordBlock.h"

namespace {

CSmartStructure* g_currentStructure = nullptr;

// Thrown by LocalCopy when no field has been declared.
constexpr int16_t kNoDataLength = -9060;

}  // namespace

CSmartStructure::CSmartStructure() {
    g_currentStructure = this;
}

CSmartStructure::~CSmartStructure() {
    // Only the structure still current clears the pointer, so destroying an older one leaves a
    // newer one current.
    if (g_currentStructure == this) g_currentStructure = nullptr;
}

void CSmartStructure::DeclareByte(int32_t* offset) {
    *offset = m_length;
    m_length += 1;
}

void CSmartStructure::DeclareDouble(int32_t* offset) {
    *offset = m_length;
    m_length += 8;
}

void CSmartStructure::DeclareFloat(int32_t* offset) {
    *offset = m_length;
    m_length += 4;
}

void CSmartStructure::DeclareLong(int32_t* offset) {
    *offset = m_length;
    m_length += 4;
}

void CSmartStructure::DeclarePointer(int32_t* offset) {
    *offset = m_length;
    // Example: a byte then a pointer give offsets 0 and 1, with no padding between them.
    m_length += int32_t(sizeof(void*));
}

CSmartStructure* GetCurrentStructure() {
    return g_currentStructure;
}

CPlugInData::CPlugInData() {
    RegisterObject(this, kObjectKindData);
}

CPlugInData::~CPlugInData() {
    UnregisterObject(this);
}

unsigned char* CPlugInData::LocalCopy() {
    if (!m_localCopy) {
        if (m_length == 0) throw kNoDataLength;
        m_localCopy.reset(new (std::nothrow) unsigned char[size_t(m_length)]());
        if (!m_localCopy) throw int16_t(kDAEErrOutOfMemory);
    }
    return m_localCopy.get();
}

template <typename T>
T CPlugInData::Read(int32_t offset) {
    unsigned char* local = LocalCopy();
    T value{};
    // Comparing in size_t keeps offset plus size from wrapping; example: length 8 and a double at
    // offset 4 needs 12 bytes, so 0 is returned.
    if (offset < 0 || size_t(offset) + sizeof(T) > size_t(m_length)) return value;
    if (m_hostCopy != nullptr) {
        std::memcpy(&value, static_cast<unsigned char*>(m_hostCopy) + offset, sizeof(T));
        // The host's value also refreshes the local copy, so a later CopyToHost writes the same
        // value back.
        std::memcpy(local + offset, &value, sizeof(T));
    } else {
        std::memcpy(&value, local + offset, sizeof(T));
    }
    return value;
}

template <typename T>
void CPlugInData::Write(int32_t offset, T value) {
    unsigned char* local = LocalCopy();
    if (offset < 0 || size_t(offset) + sizeof(T) > size_t(m_length)) return;
    if (m_hostCopy != nullptr)
        std::memcpy(static_cast<unsigned char*>(m_hostCopy) + offset, &value, sizeof(T));
    std::memcpy(local + offset, &value, sizeof(T));
}

double CPlugInData::GetDouble(int32_t offset) {
    return Read<double>(offset);
}
float CPlugInData::GetFloat(int32_t offset) {
    return Read<float>(offset);
}
int32_t CPlugInData::GetLong(int32_t offset) {
    return Read<int32_t>(offset);
}
void* CPlugInData::GetPointer(int32_t offset) {
    return Read<void*>(offset);
}
void CPlugInData::SetDouble(int32_t offset, double value) {
    Write(offset, value);
}
void CPlugInData::SetFloat(int32_t offset, float value) {
    Write(offset, value);
}
void CPlugInData::SetLong(int32_t offset, int32_t value) {
    Write(offset, value);
}
void CPlugInData::SetPointer(int32_t offset, void* value) {
    Write(offset, value);
}

int32_t CPlugInData::Describe() {
    CWordBlockBuilder builder;
    builder.AppendWord(1);
    builder.AppendWord(GetDataKind());
    builder.AppendWord(m_length);
    // The host gets the address of m_hostCopy, which lets it store its own buffer there during
    // DescribeObject.
    builder.AppendPointer(&m_hostCopy);
    void* const before = m_hostCopy;
    const int32_t status = DescribeObject(this, builder.Finish().words);
    // Local values are copied only when the host supplied a different buffer, so that buffer
    // starts with what was written before it existed.
    if (m_hostCopy != nullptr && m_hostCopy != before) CopyToHost();
    return status;
}

void CPlugInData::CopyToHost() {
    if (m_hostCopy != nullptr && m_localCopy)
        std::memcpy(m_hostCopy, m_localCopy.get(), size_t(m_length));
}
