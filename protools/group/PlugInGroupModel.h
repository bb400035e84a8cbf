// The group and the types of the object-based presentation of plug-ins: the group holds the types
// and the types selected by kind, finds a type by its id record, and sends group-wide values to
// every plug-in; a type holds its plug-ins by id and creates and deletes them for the host. Each
// has stand-in ("default") parts that answer when a request names nothing that exists.
#pragma once

#include <cstdint>

#include "PlugInModel.h"
#include "VoidPtrMap.h"

class CPlugInGroup;

class CPlugInType {
public:
    // Registers as a type (kind 2).
    explicit CPlugInType(CPlugInGroup* group);
    virtual ~CPlugInType();
    CPlugInType(const CPlugInType&) = delete;
    CPlugInType& operator=(const CPlugInType&) = delete;

    // The plug-in with the id, else the default plug-in.
    virtual CPlugIn* FindPlugIn(int32_t id);
    virtual CPlugIn* GetDefaultPlugIn() { return &m_defaultPlugIn; }
    // {-7055, '    ', '    ', the group's current value, 0}.
    virtual void GetIDRecord(SPlugInID* id);
    virtual int32_t GetKind() { return 3; }
    virtual void GetName(SNameEntry* name);
    // -7126 when the id is taken; -9013 (and *id 0) when NewPlugIn makes none; else the plug-in
    // joins the list and the map and describes itself.
    virtual int16_t CreatePlugIn(int32_t* id);
    // CreatePlugIn with the group's current value replaced by value for the call.
    virtual int16_t CreatePlugInWithValue(int32_t* id, int32_t value);
    // -7001 unless the map's plug-in for the id is in the list; else removed and deleted.
    virtual int16_t DeletePlugIn(int32_t id);
    virtual CPlugIn* NewPlugIn(int32_t id) { return nullptr; }
    // The host's call of a slot of the table (1 to 12): the id in and out in the first argument
    // (written back to the first out-value), the value of slot 10 in the second, the id record in
    // the structure.
    virtual int32_t CallSlot(int32_t slot, SSlotCall& call);

    CPlugInPort* GetDefaultPort() { return &m_defaultPort; }
    CSNPlugInControl* GetDefaultControl() { return &m_defaultControl; }
    CPlugInUserInterface* GetDefaultUserInterface() { return &m_defaultUserInterface; }
    CSet<CPlugIn>& PlugIns() { return m_plugIns; }
    CPlugInGroup* GetGroup() const { return m_group; }
    void AddName(const char* name) { m_names.Add(NewNameEntry(name)); }

private:
    CSet<SNameEntry> m_names;
    CSet<CPlugIn> m_plugIns;
    CPlugInGroup* m_group;
    CVoidPtrMap m_map;
    CDefaultPlugInPort m_defaultPort;
    CDefaultPlugInControl m_defaultControl;
    CDefaultPlugInUserInterface m_defaultUserInterface;
    CDefaultPlugIn m_defaultPlugIn{this};
};

class CDefaultPlugInType : public CPlugInType {
public:
    explicit CDefaultPlugInType(CPlugInGroup* group) : CPlugInType(group) {}
    int16_t CreatePlugIn(int32_t*) override { return kPlugInNotAvailable; }
    int16_t DeletePlugIn(int32_t) override { return kPlugInNotAvailable; }
};

class CPlugInGroup {
public:
    // Registers as a group (kind 1); manufacturer 'Digi' named "Digidesign Inc.", version 1.
    explicit CPlugInGroup(int32_t currentValue);
    virtual ~CPlugInGroup();
    CPlugInGroup(const CPlugInGroup&) = delete;
    CPlugInGroup& operator=(const CPlugInGroup&) = delete;

    // The type whose id record matches in its first four longs, else the default type.
    virtual CPlugInType* FindType(const SPlugInID& id);
    // FindType with the five longs from the ninth long of a host structure on.
    virtual CPlugInType* FindTypeIn(const int32_t* structure);
    virtual CPlugInType* GetDefaultType() { return &m_defaultType; }
    virtual CPlugIn* FindPlugIn(const SPlugInID& type, int32_t id);
    virtual int32_t GetSelectedTypeCount() { return m_selected.Count(); }
    // The id record of the selected type at the 1-based index (else of the default type).
    virtual void GetSelectedType(SPlugInID* id, int32_t index);
    // Appends every type of the kind to the selected types.
    virtual void SelectTypesOfKind(int32_t kind);
    virtual void SetCurrentValue(int32_t value) { m_currentValue = value; }
    virtual void GetName(SNameEntry* name);
    virtual void GetManufacturerName(SNameEntry* name);
    // Stores the value, then hands it to every plug-in of every type; the first failure.
    virtual int16_t SendGroupValue(int32_t value);
    // Calls the plug-in slot with the two arguments on every plug-in of every type; the first
    // failure.
    virtual int16_t SendToPlugIns(int32_t plugInSlot, int32_t first, int32_t second);
    // The host's call of a slot of the table (1 to 22): the record of slots 1, 2, 4, 5 and 7 in
    // the structure, the id, kind or value in the first argument.
    virtual int32_t CallSlot(int32_t slot, SSlotCall& call);

    void AddType(CPlugInType* type) { m_types.Add(type); }
    void AddName(const char* name) { m_names.Add(NewNameEntry(name)); }
    int32_t GetCurrentValue() const { return m_currentValue; }
    uint32_t GetManufacturer() const { return m_manufacturer; }
    int32_t GetVersion() const { return m_version; }
    int32_t GetGroupValue() const { return m_groupValue; }

private:
    CSet<SNameEntry> m_names;
    uint32_t m_manufacturer;
    CSet<SNameEntry> m_manufacturerNames;
    int32_t m_version = 1;
    int32_t m_currentValue;
    CSet<CPlugInType> m_types;
    CSet<CPlugInType> m_selected;
    int32_t m_groupValue = 0;
    CDefaultPlugInType m_defaultType{this};
};
