#include "PlugInGroupModel.h"

#include "FourCharCode.h"
#include "HostServices.h"

CPlugInType::CPlugInType(CPlugInGroup* group) : m_group(group) {
    RegisterObject(this, kObjectKindType);
}

CPlugInType::~CPlugInType() {
    m_plugIns.DeleteAll();
    m_names.DeleteAll();
    UnregisterObject(this);
}

CPlugIn* CPlugInType::FindPlugIn(int32_t id) {
    auto* plugIn = static_cast<CPlugIn*>(m_map.Find(id));
    return plugIn ? plugIn : GetDefaultPlugIn();
}

void CPlugInType::GetIDRecord(SPlugInID* id) {
    const int32_t blank = int32_t(FourCharCode("    "));
    *id =
        SPlugInID{{kPlugInNotAvailable, blank, blank, m_group ? m_group->GetCurrentValue() : 0, 0}};
}

void CPlugInType::GetName(SNameEntry* name) {
    ReadName(m_names, name);
}

int16_t CPlugInType::CreatePlugIn(int32_t* id) {
    if (m_map.Find(*id)) return kPlugInAlreadyExists;
    CPlugIn* plugIn = NewPlugIn(*id);
    if (!plugIn) {
        *id = 0;
        return kPlugInMissingObject;
    }
    m_plugIns.Add(plugIn);
    m_map.Set(*id, plugIn);
    return plugIn->Describe();
}

int16_t CPlugInType::CreatePlugInWithValue(int32_t* id, int32_t value) {
    if (!m_group) return CreatePlugIn(id);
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

int16_t CPlugInType::DeletePlugIn(int32_t id) {
    auto* plugIn = static_cast<CPlugIn*>(m_map.Find(id));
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
    m_selected.Clear();
    m_types.DeleteAll();
    m_names.DeleteAll();
    m_manufacturerNames.DeleteAll();
    UnregisterObject(this);
}

CPlugInType* CPlugInGroup::FindType(const SPlugInID& id) {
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
    for (int i = 0; i < 5; ++i) id.value[i] = structure[8 + i];
    return FindType(id);
}

CPlugIn* CPlugInGroup::FindPlugIn(const SPlugInID& type, int32_t id) {
    return FindType(type)->FindPlugIn(id);
}

void CPlugInGroup::GetSelectedType(SPlugInID* id, int32_t index) {
    CPlugInType* type = m_selected.GetAt(index);
    (type ? type : GetDefaultType())->GetIDRecord(id);
}

void CPlugInGroup::SelectTypesOfKind(int32_t kind) {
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
