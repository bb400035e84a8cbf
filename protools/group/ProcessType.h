// A process type: one kind of process the group offers the host (in this product, one effect).
// It owns its live processes, gives them instance ids, creates and deletes them for the host,
// hands them the values the host sets for the whole group, and passes every per-instance host
// operation on to the process named by its instance id. It also keeps the cache of resources read
// from the plug-in's resource file under the type's resource name.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "HostRecords.h"
#include "PlugInChunk.h"
#include "ProcessInstance.h"
#include "ProcessOperations.h"
#include "ResourceCache.h"
#include "ToolboxTypes.h"
#include "WindowsNames.h"

class CProcessGroup;

class CProcessType {
public:
    // The type's kind: 0 counts as available from the start; other kinds wait for the host's
    // MarkProcessTypesAvailable. The sample rate and time code come from gProcessGroup, if any.
    explicit CProcessType(int32_t kind = 0);
    CProcessType(const CProcessType&) = delete;
    CProcessType& operator=(const CProcessType&) = delete;
    // Frees the cached resources; the processes must have been deleted (DeleteAllProcesses).
    virtual ~CProcessType();

    virtual int32_t Initialize();
    // Removes every process (as RemoveProcess does) and frees the process list.
    virtual void DeleteAllProcesses();
    virtual void SetGroup(CProcessGroup* group);
    virtual int32_t GetProcessCount();
    // Stores the number and hands it to every process.
    virtual void SetTypeNumber(int16_t number);

    virtual int32_t Routine15(int32_t inst, EventRecord* event);
    virtual int32_t Routine25(int32_t* out);
    // The type's display name as a length-prefixed string of at most maximum characters.
    virtual int32_t GetTypeName(int32_t maximum, char* name);
    // Group-wide values: stored, then handed to every process; the first failure is answered.
    virtual int32_t SetSampleRate(int32_t rate);
    virtual int32_t SetHostFlag(int32_t value);
    virtual int32_t SetTimeCodeInfo(SFicTimeCodeInfo* info);
    virtual int32_t SetHostValue(int32_t first, int32_t value);
    virtual int32_t Routine69(unsigned char flag);
    virtual int32_t Routine72(unsigned char flag);
    virtual int32_t Routine16();
    virtual int32_t Routine18();
    // The id by which the group finds the type for the host: 'swCl' here.
    virtual int32_t GetTypeID(uint32_t* id);
    // Three formats of -100; -7110 when the type claims stem formats (selector 29).
    virtual int32_t GetTypeStemFormats(SFicPlugInStemFormats* formats);
    virtual int32_t GetTypeNumInputs(int32_t unused, int16_t* count) = 0;
    virtual int32_t GetTypeNumOutputs(int32_t unused, int16_t* count) = 0;
    // PreloadResources when the library was not opened through WinPlugInOpen, then
    // CreateProcessInstance.
    virtual int32_t CreateProcess(int32_t* inst);
    // -7126 when no process has the id; else RemoveProcess.
    virtual int32_t DeleteProcess(int32_t inst);
    virtual int32_t Routine79(int16_t* out);
    virtual int32_t Routine166(char* text, int32_t* out);
    virtual int32_t Routine167(int32_t* out);
    virtual int32_t Routine134(int32_t unused, uint32_t* out);
    virtual int32_t Routine133(int32_t inst, uint32_t a, uint32_t b, int32_t* out);
    virtual int32_t Routine59(int32_t inst, int32_t a, int32_t b, int16_t* out);
    virtual int32_t GetTypeNumber(int16_t* out);
    virtual int32_t GetTypeKind(int32_t* kind);
    // Whether the type claims a host selector: 0 here.
    virtual int32_t AnswerSelector(int32_t selector, int32_t* answer);
    virtual void PreloadResources();
    virtual const ResourceBytes* GetCachedResource(uint32_t type);
    // The type id's four characters as a length-prefixed string (empty when there is no id).
    virtual void GetResourceName(unsigned char* name);
    // Makes a process and gives it its instance id: nothing here.
    virtual int32_t CreateProcessInstance(int32_t* inst);

    // Per-instance operations passed on to the process with the instance id.
    virtual SFicTDMAutoElem** Routine73(int32_t inst, int32_t value);
    virtual void* Routine74(int32_t inst, int32_t value);
    virtual int32_t GetStringForKey(int32_t inst, int32_t stringKey, unsigned char* text);
    virtual int32_t GetProcessHostLong1(int32_t inst, int32_t* value);
    virtual int32_t GetProcessHostLong2(int32_t inst, int32_t* value);
#define PT_TYPE_OPERATION(name, parameters, arguments, missing) \
    virtual int32_t name(int32_t inst, PT_UNPAREN parameters);
#define PT_TYPE_OPERATION0(name, missing) virtual int32_t name(int32_t inst);
#define PT_UNPAREN(...) __VA_ARGS__
    PT_PROCESS_OPERATIONS(PT_TYPE_OPERATION, PT_TYPE_OPERATION0)
#undef PT_TYPE_OPERATION
#undef PT_TYPE_OPERATION0

    // The process with the instance id; null for ids below 1 and ids no process has.
    IProcessInstance* FindProcess(int32_t inst);
    // Takes the process out of the list, uninitialises it and deletes it (or releases it twice
    // when it answers a reference-counted interface).
    void RemoveProcess(IProcessInstance* process);
    // The live processes in creation order.
    std::vector<IProcessInstance*> GetProcessList() const;
    // The channel counts; a failure is thrown as CDAEError.
    int16_t NumInputs();
    int16_t NumOutputs();

    int32_t GetKind() const {
        return m_kind;
    }
    bool IsAvailable() const {
        return m_available != 0 || m_kind == 0;
    }
    void SetAvailable(bool available) {
        m_available = available ? 1 : 0;
    }
    int16_t GetNumber() const {
        return m_typeNumber;
    }
    CProcessGroup* GetGroup() const {
        return m_group;
    }
    int32_t GetSampleRate() const {
        return m_sampleRate;
    }
    int32_t GetHostFlag() const {
        return m_hostFlag;
    }

protected:
    std::vector<IProcessInstance*>& Processes() {
        return *m_processes;
    }
    void RequireProcessList();

private:
    template <typename Operation>
    int32_t SendToProcesses(Operation operation);

    int32_t m_kind;
    int16_t m_available = 0;
    int16_t m_typeNumber = -1;
    int32_t m_sampleRate;
    int32_t m_hostFlag = 0;
    int32_t m_hostValue = 0;
    SFicTimeCodeInfo m_timeCode;
    CProcessGroup* m_group = nullptr;
    std::unique_ptr<std::vector<IProcessInstance*>> m_processes;
    CResourceCache m_resources;
};
