/*
 * Describes an effect pack's group to the host: its manufacturer and product names and ids, the
 * identity of each effect type it holds, and the category path under which its processes are
 * listed. Settings chunks are stamped with the group's ids on the way out and refused on the way
 * in when another manufacturer made them. Plug-in spec records are read and rewritten in place
 * through raw byte offsets. ResolvePlugInSpec settles the kind and channel counts, and
 * MatchPlugInSpec then searches the group's types for one with the same class, kind and formats.
 */
#include "EffectGroup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "DAEError.h"
#include "FourCharCode.h"
#include "PString.h"

namespace {

// Offsets of the ids in the host's plug-in spec record (52 bytes).
constexpr size_t kSpecManufacturer = 32;
constexpr size_t kSpecPlugIn = 36;
constexpr size_t kSpecType = 40;

// Copies the field out byte by byte, so the spec record needs no alignment and no field layout
// known to this code.
uint32_t ReadSpec(const SFicPlugInSpec* spec, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(spec) + offset, sizeof value);
    return value;
}

void WriteSpec(SFicPlugInSpec* spec, size_t offset, uint32_t value) {
    std::memcpy(reinterpret_cast<unsigned char*>(spec) + offset, &value, sizeof value);
}

// The variant of name that fits maximum characters, as a length-prefixed string in text.
void CopyNameVariant(const std::string& name, int32_t maximum, char* text) {
    // Clamps the limit to 0..255, because the length must fit in the single prefix byte.
    maximum = std::max<int32_t>(0, std::min<int32_t>(maximum, 255));
    CopyFittingName(text, name.c_str(), maximum);
    const size_t length = std::strlen(text);
    // Shifts the C string one byte right so its length can go in front; text must have room for
    // that extra byte.
    std::memmove(text + 1, text, length);
    text[0] = char(length);
}

// The first variant of name that fits maximum characters, as a C string.
std::string NameVariant(const std::string& name, int32_t maximum) {
    // Gives the buffer one extra byte for the terminator, so a variant of exactly maximum
    // characters still fits.
    std::vector<char> text(size_t(maximum) + 1);
    CopyFittingName(text.data(), name.c_str(), maximum);
    return text.data();
}

}  // namespace

CEffectGroup::CEffectGroup() = default;

void CEffectGroup::SetManufacturer(const char* name, uint32_t id) {
    m_manufacturerName = name ? name : "";
    m_manufacturerID = id;
}

void CEffectGroup::SetProduct(const char* name, uint32_t id) {
    m_productName = name ? name : "";
    m_productID = id;
}

void CEffectGroup::AddEffectType(CEffectType* type) {
    AddProcessType(type);
}

void CEffectGroup::GetCategoryPath(char* text) {
    // The path is built on the first call from the names set by then, and the cached copy is used
    // on every later call.
    if (m_categoryPath.empty()) {
        char number[8];
        // Only the product id's low byte is used: for an id of 0x1234 the last part of the path is
        // "52".
        std::snprintf(number, sizeof number, "%d", int(m_productID & 0xFF));
        m_categoryPath = "Plug-Ins/" + NameVariant(m_manufacturerName, 127) + "/" +
                         NameVariant(m_productName, 127) + "/" + number;
    }
    // Copies at most 255 characters and then the terminator, which is why the caller needs 256
    // bytes.
    const size_t length = std::min<size_t>(m_categoryPath.size(), 255);
    std::memcpy(text, m_categoryPath.data(), length);
    text[length] = 0;
}

void CEffectGroup::CreateProcessTypes() {
    BuildEffectTypes();
}

int32_t CEffectGroup::GetProductID() {
    return int32_t(m_productID);
}

int32_t CEffectGroup::GetManufacturerName(int32_t maximum, char* text) {
    CopyNameVariant(m_manufacturerName, maximum, text);
    return kDAENoErr;
}

int32_t CEffectGroup::GetGroupName(char* text, int32_t maximum) {
    CopyNameVariant(m_productName, maximum, text);
    return kDAENoErr;
}

int32_t CEffectGroup::GetGroupKind() {
    return 3;
}

int32_t CEffectGroup::GetTypeIdentity(int32_t number, uint32_t* manufacturer, uint32_t* plugIn,
                                      uint32_t* typeID) {
    // Type numbers are narrowed to int16_t for the lookup, and any entry that is not a CEffectType
    // gets -77.
    auto* type = dynamic_cast<CEffectType*>(GetProcessTypeByNumber(int16_t(number)));
    if (!type) return -77;
    int32_t status = type->GetTypeID(typeID);
    uint32_t groupCode = 0;
    const int32_t plugInStatus = type->GetPlugInIDs(plugIn, &groupCode);
    // The first failing status wins, and the manufacturer is written only when both lookups
    // succeed.
    if (status == kDAENoErr) status = plugInStatus;
    if (status == kDAENoErr) *manufacturer = m_manufacturerID;
    return status;
}

int32_t CEffectGroup::IsSelectorSupported(uint32_t key, int32_t selector, int32_t* answer) {
    // For selector 28 the incoming answer holds a four-character code: "midi" turns it into 2, and
    // any other code turns it into 0.
    if (selector == 28) {
        *answer = uint32_t(*answer) == FourCharCode("midi") ? 2 : 0;
        return kDAENoErr;
    }
    if (m_selectors.count(selector)) {
        *answer = 1;
        return kDAENoErr;
    }
    *answer = 0;
    // The answer is zeroed first, so the base class receives 0 for any selector this group does
    // not list.
    return CDSPProcessGroup::IsSelectorSupported(key, selector, answer);
}

int32_t CEffectGroup::GetChunk(uint32_t key, int32_t inst, uint32_t id, SFicPlugInChunk* chunk) {
    // Stamps the group's ids before the base class fills the rest, so every saved chunk names this
    // product and manufacturer.
    chunk->fProductID = int32_t(m_productID);
    chunk->fManufacturerID = m_manufacturerID;
    return CDSPProcessGroup::GetChunk(key, inst, id, chunk);
}

int32_t CEffectGroup::SetChunk(uint32_t key, int32_t inst, uint32_t id, SFicPlugInChunk* chunk) {
    if (chunk->fManufacturerID != m_manufacturerID) return kDAEErrWrongChunk;
    return CDSPProcessGroup::SetChunk(key, inst, id, chunk);
}

int32_t CEffectGroup::CompareActiveChunk(uint32_t key, int32_t inst, SFicPlugInChunk* chunk,
                                         unsigned char* equal) {
    if (chunk->fManufacturerID != m_manufacturerID) return kDAEErrWrongChunk;
    return CDSPProcessGroup::CompareActiveChunk(key, inst, chunk, equal);
}

int32_t CEffectGroup::ResolvePlugInSpec(SFicPlugInSpec* spec, int32_t inputs, int32_t outputs) {
    // The type id in the spec chooses the type whose kind or channel counts are used.
    auto* type = dynamic_cast<CEffectType*>(GetProcessType(ReadSpec(spec, kSpecType)));
    if (!type) return kDAEErrUnknownPlugIn;
    int32_t kind;
    // With inputs of -3, outputs carries the kind, and the channel counts come from the type
    // itself.
    if (inputs == -3) {
        kind = outputs;
        inputs = type->GetInputChannels();
        outputs = type->GetOutputChannels();
    } else {
        kind = type->GetKind();
    }
    // Only mono or stereo on each side is matched. Any other count returns no error and leaves the
    // spec unchanged.
    if ((inputs != 1 && inputs != 2) || (outputs != 1 && outputs != 2)) return kDAENoErr;
    // The formats are the channel counts minus one: 2 in and 1 out gives input format 1 and output
    // format 0.
    return MatchPlugInSpec(spec, kind, inputs, outputs, inputs - 1, outputs - 1);
}

int32_t CEffectGroup::MatchPlugInSpec(SFicPlugInSpec* spec, int32_t kind, int32_t inputs,
                                      int32_t outputs, int32_t inputFormat, int32_t outputFormat) {
    if (ReadSpec(spec, kSpecManufacturer) != m_manufacturerID) return kDAEErrUnknownPlugIn;
    auto* named = dynamic_cast<CEffectType*>(GetProcessType(ReadSpec(spec, kSpecType)));
    if (!named) return kDAEErrUnknownPlugIn;
    uint32_t plugInID = 0;
    uint32_t classCode = 0;
    // The type named by the spec supplies the class code that each candidate must share.
    named->GetPlugInIDs(&plugInID, &classCode);
    int16_t count = 0;
    GetNumProcessTypes(&count);
    // Type numbers start at 1. Each candidate's ids are written into the spec before it is tested,
    // so on a match the spec holds that type's ids, and on failure it holds the last candidate's
    // ids.
    for (int16_t number = 1; number <= count; ++number) {
        auto* type = dynamic_cast<CEffectType*>(GetProcessTypeByNumber(number));
        if (!type) continue;
        uint32_t typeID = 0;
        uint32_t typePlugIn = 0;
        uint32_t typeClass = 0;
        type->GetTypeID(&typeID);
        type->GetPlugInIDs(&typePlugIn, &typeClass);
        WriteSpec(spec, kSpecType, typeID);
        WriteSpec(spec, kSpecPlugIn, typePlugIn);
        bool matches = typeClass == classCode && type->GetKind() == kind &&
                       type->GetInputFormat() == inputFormat &&
                       type->GetOutputFormat() == outputFormat;
        // An undefined format (-1) cannot tell channel layouts apart, so in that case the channel
        // counts must also be equal.
        if (matches && (inputFormat == -1 || outputFormat == -1))
            matches = type->GetInputChannels() == inputs && type->GetOutputChannels() == outputs;
        if (matches) return kDAENoErr;
    }
    return kDAEErrUnknownPlugIn;
}
