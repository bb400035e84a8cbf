/*
 * Models a group of plug-in types, each of which owns plug-ins keyed by id, and answers numbered
 * slot calls from the host. A five-word record identifies a type; the group finds the first type
 * whose record Identifies it, and falls back to a default type. Creating a plug-in can temporarily
 * change the group's current value, which also appears in each type's record. Group-wide sends
 * visit every plug-in of every type and report the first nonzero status.
 */
#include "PlugInGroupModel.h"

#include "FourCharCode.h"
#include "HostServices.h"

namespace {

SPlugInID RecordAt(const int32_t* structure) {
    SPlugInID id{};
    // A null structure leaves the record value-initialized; WriteRecord likewise skips a null
    // destination.
    if (structure)
        for (int i = 0; i < 5; ++i) id.value[i] = structure[i];
    return id;
}

void WriteRecord(const SPlugInID& id, int32_t* structure) {
    if (structure)
        for (int i = 0; i < 5; ++i) structure[i] = id.value[i];
}

}  // namespace

CPlugInType::CPlugInType(CPlugInGroup* group) : m_group(group) {
    RegisterObject(this, kObjectKindType);
}

CPlugInType::~CPlugInType() {
    // The type owns its plug-ins and names, so they are deleted here before the type is
    // unregistered.
    m_plugIns.DeleteAll();
    m_names.DeleteAll();
    UnregisterObject(this);
}

CPlugIn* CPlugInType::FindPlugIn(int32_t id) {
    auto* plugIn = static_cast<CPlugIn*>(m_map.Find(id));
    // An unknown id falls back to the default plug-in, so the caller does not receive null from
    // this path.
    return plugIn ? plugIn : GetDefaultPlugIn();
}

void CPlugInType::GetIDRecord(SPlugInID* id) {
    // Both code words are four spaces, and the fourth word is the group's current value at the
    // moment of the call.
    const int32_t blank = int32_t(FourCharCode("    "));
    *id =
        SPlugInID{{kPlugInNotAvailable, blank, blank, m_group ? m_group->GetCurrentValue() : 0, 0}};
}

void CPlugInType::GetName(SNameEntry* name) {
    ReadName(m_names, name);
}

int16_t CPlugInType::CreatePlugIn(int32_t* id) {
    // A duplicate id is refused before any object is made. A failed factory call sets the id to 0.
    if (m_map.Find(*id)) return kPlugInAlreadyExists;
    CPlugIn* plugIn = NewPlugIn(*id);
    if (!plugIn) {
        *id = 0;
        return kPlugInMissingObject;
    }
    m_plugIns.Add(plugIn);
    m_map.Set(*id, plugIn);
    // The result of Describe becomes the creation status, even though the plug-in is already
    // stored.
    return plugIn->Describe();
}

int16_t CPlugInType::CreatePlugInWithValue(int32_t* id, int32_t value) {
    if (!m_group) return CreatePlugIn(id);
    // The value is set only while the plug-in is created, and the previous value is restored
    // whether creation returns or throws.
    const int32_t saved = m_group->GetCurrentValue();
    m_group->SetCurrentValue(value);
    int16_t result;
    try {
        result = CreatePlugIn(id);
    } catch (...) {
        m_group->SetCurrentValue(saved);
        throw;
    }
    m_group->SetCurrentValue(saved);
    return result;
}

int32_t CPlugInType::CallSlot(int32_t slot, SSlotCall& call) {
    switch (slot) {
        case 1:
            // Lookups for slots 1 and 2 return through call.object, and they also fall back to the
            // default plug-in.
            call.object = FindPlugIn(call.arguments[0]);
            return 0;
        case 2:
            call.object = GetDefaultPlugIn();
            return 0;
        case 3: {
            SPlugInID id{};
            GetIDRecord(&id);
            WriteRecord(id, call.structure);
            return 0;
        }
        case 4:
            return 0;
        case 5:
            return GetKind();
        case 6:
            return false;
        case 7:
            if (call.name) GetName(call.name);
            return 0;
        case 8:
            call.outs[0] = 0;
            return 0;
        case 9:
        case 10: {
            // The id is copied out, and the possibly zeroed result is written to outs[0], so the
            // caller learns the id that was actually used.
            int32_t id = call.arguments[0];
            const int16_t result =
                slot == 9 ? CreatePlugIn(&id) : CreatePlugInWithValue(&id, call.arguments[1]);
            call.outs[0] = id;
            return result;
        }
        case 11:
            return DeletePlugIn(call.arguments[0]);
        case 12:
            // Slot 12 makes a plug-in that the type neither stores nor owns.
            call.object = NewPlugIn(call.arguments[0]);
            return 0;
        default:
            return kPlugInNotSupported;
    }
}

int16_t CPlugInType::DeletePlugIn(int32_t id) {
    auto* plugIn = static_cast<CPlugIn*>(m_map.Find(id));
    // The plug-in must be both mapped and owned, and only then is it removed from both and
    // deleted.
    if (!plugIn || !m_plugIns.Contains(plugIn)) return kPlugInNotFound;
    m_plugIns.Remove(plugIn);
    m_map.Erase(id);
    delete plugIn;
    return 0;
}

CPlugInGroup::CPlugInGroup(int32_t currentValue)
    : m_manufacturer(FourCharCode("Digi")), m_currentValue(currentValue) {
    RegisterObject(this, kObjectKindGroup);
    m_manufacturerNames.Add(NewNameEntry("Digidesign Inc."));
}

CPlugInGroup::~CPlugInGroup() {
    // The selection holds types without owning them, so it is cleared before the types are
    // deleted.
    m_selected.Clear();
    m_types.DeleteAll();
    m_names.DeleteAll();
    m_manufacturerNames.DeleteAll();
    UnregisterObject(this);
}

CPlugInType* CPlugInGroup::FindType(const SPlugInID& id) {
    // Types are numbered from 1, and the first type whose record matches is returned.
    for (int32_t i = 1; i <= m_types.Count(); ++i) {
        CPlugInType* type = m_types.GetAt(i);
        SPlugInID typeID{};
        type->GetIDRecord(&typeID);
        if (typeID.Identifies(id)) return type;
    }
    return GetDefaultType();
}

CPlugInType* CPlugInGroup::FindTypeIn(const int32_t* structure) {
    SPlugInID id{};
    // Slot 1's record starts at word 8 of the structure, while slot 2's starts at word 0.
    for (int i = 0; i < 5; ++i) id.value[i] = structure[8 + i];
    return FindType(id);
}

CPlugIn* CPlugInGroup::FindPlugIn(const SPlugInID& type, int32_t id) {
    return FindType(type)->FindPlugIn(id);
}

void CPlugInGroup::GetSelectedType(SPlugInID* id, int32_t index) {
    // A null entry from the selection falls back to the default type's record.
    CPlugInType* type = m_selected.GetAt(index);
    (type ? type : GetDefaultType())->GetIDRecord(id);
}

void CPlugInGroup::SelectTypesOfKind(int32_t kind) {
    // Matching types are appended; earlier selections stay until the selection is cleared.
    for (int32_t i = 1; i <= m_types.Count(); ++i)
        if (m_types.GetAt(i)->GetKind() == kind) m_selected.Add(m_types.GetAt(i));
}

void CPlugInGroup::GetName(SNameEntry* name) {
    ReadName(m_names, name);
}

void CPlugInGroup::GetManufacturerName(SNameEntry* name) {
    ReadName(m_manufacturerNames, name);
}

int16_t CPlugInGroup::SendGroupValue(int32_t value) {
    // Stores the value, then calls every plug-in. A failure does not stop the loop, and the first
    // nonzero result is the one returned.
    m_groupValue = value;
    int16_t status = 0;
    for (int32_t i = 1; i <= m_types.Count(); ++i) {
        CSet<CPlugIn>& plugIns = m_types.GetAt(i)->PlugIns();
        for (int32_t j = 1; j <= plugIns.Count(); ++j) {
            const int16_t result = plugIns.GetAt(j)->ReceiveGroupValue(value);
            if (status == 0) status = result;
        }
    }
    return status;
}

int16_t CPlugInGroup::SendToPlugIns(int32_t plugInSlot, int32_t first, int32_t second) {
    int16_t status = 0;
    for (int32_t i = 1; i <= m_types.Count(); ++i) {
        CSet<CPlugIn>& plugIns = m_types.GetAt(i)->PlugIns();
        for (int32_t j = 1; j <= plugIns.Count(); ++j) {
            SSlotCall call;
            call.arguments[0] = first;
            call.arguments[1] = second;
            // Each plug-in receives a fresh call whose two arguments are passed through, and the
            // int32 result is narrowed to int16_t.
            const int16_t result = int16_t(plugIns.GetAt(j)->CallSlot(plugInSlot, call));
            if (status == 0) status = result;
        }
    }
    return status;
}

int32_t CPlugInGroup::CallSlot(int32_t slot, SSlotCall& call) {
    const int32_t value = call.arguments[0];
    switch (slot) {
        case 1:
            call.object = call.structure ? FindTypeIn(call.structure) : GetDefaultType();
            return 0;
        case 2:
            call.object = FindType(RecordAt(call.structure));
            return 0;
        case 3:
            call.object = GetDefaultType();
            return 0;
        case 4:
        case 5:
            call.object = FindPlugIn(RecordAt(call.structure), value);
            return 0;
        case 6:
            return GetSelectedTypeCount();
        case 7: {
            SPlugInID id{};
            GetSelectedType(&id, value);
            WriteRecord(id, call.structure);
            return 0;
        }
        case 8:
            return kPlugInNotAvailable;
        case 9:
            SelectTypesOfKind(value);
            return 0;
        case 10:
            return false;
        case 11:
            return 0;
        case 12:
            SetCurrentValue(value);
            return 0;
        case 13:
            if (call.name) GetName(call.name);
            return 0;
        case 14:
            if (call.name) GetManufacturerName(call.name);
            return 0;
        case 15:
            call.outs[0] = call.outs[1] = 0;
            return 0;
        case 16:
            call.outs[0] = 0;
            return 0;
        case 17:
            return 0;
        case 18:
            return SendGroupValue(value);
        case 19:
            return SendToPlugIns(49, value, 0);
        case 20:
            return SendToPlugIns(50, value, 0);
        case 21:
            return SendToPlugIns(51, value, call.arguments[1]);
        case 22:
            // Only the low byte is sent: a value of 0x1FF arrives as 0xFF.
            return SendToPlugIns(53, uint8_t(value), 0);
        default:
            return kPlugInNotSupported;
    }
}
