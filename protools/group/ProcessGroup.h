// The working base of the library's process group: it owns the process types, passes every
// per-type and per-instance host request to the type found by its type id, sends group-wide
// settings to every type, counts the live processes, sets up the host's control data objects and
// keeps the plug-in's resource fork open while processes live, and locks through the host's
// plug-in service ("CProcessGroup<name>").
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ProcessGroupInterface.h"
#include "ProcessOperations.h"
#include "ProcessType.h"
#include "ToolboxTypes.h"
#include "WindowsNames.h"

class CProcessGroup : public CProcessGroupInterface {
public:
    // Thrown by AddProcessType for a null type or before Initialize.
    class AddProcessTypeEx {};

    CProcessGroup();
    // Deletes the types, tears the control data objects down, disposes of the lock and unbinds
    // the DSP interface library.
    ~CProcessGroup() override;

    // Binds the DSP interface library, creates the type list, then CreateProcessTypes,
    // ReorderProcessTypes and RegisterGroup (whose status is ignored).
    int32_t Initialize() override;

    virtual int32_t RegisterGroup();
    virtual int32_t UnregisterGroup();
    virtual void ReleaseGroupObjects();
    virtual int32_t SetUpSDS();
    virtual int32_t TearDownSDS();
    virtual void CreateProcessTypes();
    // Moves unavailable types behind the available ones (each group keeping its order) and numbers
    // them.
    virtual void ReorderProcessTypes();
    virtual void NumberProcessTypes();
    virtual void DeleteProcessTypes();
    // The type whose type id is key; GetProcessType throws -7125 when none.
    virtual CProcessType* GetProcessType(uint32_t key);
    virtual CProcessType* FindProcessType(uint32_t key);
    // The group's name as a length-prefixed string of at most maximum characters.
    virtual int32_t GetGroupName(char* text, int32_t maximum) = 0;

    // Initialises the type and appends it; throws AddProcessTypeEx for null or before Initialize.
    void AddProcessType(CProcessType* type);
    // The type with the number; throws -7125 when none.
    CProcessType* GetProcessTypeByNumber(int16_t number);
    // The types in list order (empty before Initialize).
    std::vector<CProcessType*> GetProcessTypes() const;
    int32_t GetLiveProcessCount() const { return m_liveProcesses; }
    int32_t GetLockDepth() const { return m_lockDepth; }

    // Forwarded to the type of the key (and from there to the process).
    int32_t Routine25(uint32_t key, int32_t* out) override;
    int32_t GetTypeName(uint32_t key, int32_t maximum, char* text) override;
    int32_t GetTypeNumInputs(uint32_t key, int32_t unused, int16_t* count) override;
    int32_t GetTypeNumOutputs(uint32_t key, int32_t unused, int16_t* count) override;
    int32_t GetTypeStemFormats(uint32_t key, int32_t unused,
                               SFicPlugInStemFormats* formats) override;
    int32_t Routine15(uint32_t key, int32_t inst, EventRecord* event) override;
    int32_t Routine79(uint32_t key, int16_t* out) override;
    int32_t Routine166(uint32_t key, int32_t unused, char* text, int32_t* out) override;
    int32_t Routine167(uint32_t key, int32_t unused, int32_t* out) override;
    int32_t Routine134(uint32_t key, int32_t unused, uint32_t* out) override;
    int32_t Routine133(uint32_t key, int32_t inst, uint32_t a, uint32_t b, int32_t* out) override;
    int32_t Routine59(uint32_t key, int32_t inst, int32_t a, int32_t b, int16_t* out) override;
    int32_t GetTypeKind(uint32_t key, int32_t* kind) override;
    SFicTDMAutoElem** Routine73(uint32_t key, int32_t inst, int32_t value) override;
    void* Routine74(uint32_t key, int32_t inst, int32_t value) override;
#define PT_GROUP_OPERATION(name, parameters, arguments, missing) \
    int32_t name(uint32_t key, int32_t inst, PT_UNPAREN parameters) override;
#define PT_GROUP_OPERATION0(name, missing) int32_t name(uint32_t key, int32_t inst) override;
    PT_PROCESS_OPERATIONS(PT_GROUP_OPERATION, PT_GROUP_OPERATION0)
#undef PT_GROUP_OPERATION
#undef PT_GROUP_OPERATION0

    // Sent to every type in list order; the first failure is answered.
    int32_t SetSampleRate(int32_t rate) override;
    int32_t SetHostFlag(int32_t value) override;
    int32_t SetTimeCodeInfo(SFicTimeCodeInfo* info) override;
    int32_t Routine16() override;
    int32_t Routine18() override;
    int32_t Routine69(unsigned char flag) override;
    int32_t Routine72(unsigned char flag) override;
    int32_t SetHostValue(int32_t first, int32_t value) override;

    int32_t CreateProcess(uint32_t key, int32_t* inst) override;
    int32_t DeleteProcess(uint32_t key, int32_t inst) override;
    int32_t GetNumProcessTypes(int16_t* count) override;
    int32_t MarkProcessTypesAvailable(int32_t kind) override;
    int32_t GetProcessHostLongs(int32_t* first, int32_t* second, uint32_t key, int32_t inst,
                                int32_t value) override;
    int32_t GetProcessHostLongs2(int32_t* first, int32_t* second, uint32_t key, int32_t inst,
                                 int32_t value) override;
    int32_t IsSelectorSupported(uint32_t key, int32_t selector, int32_t* answer) override;
    // "stereo mode" for string key 2 of a stereo type whose process has no answer.
    int32_t GetStringForKey(uint32_t key, int32_t inst, int32_t stringKey,
                            unsigned char* text) override;

    int32_t Lock() override;
    bool TryLock() override;
    int32_t Unlock() override;

    // Library-wide: processes ever created, and the control data objects (null when absent).
    static int16_t GetCreatedProcessCount();
    static void* GetSDSServer();
    static void* GetSDSObject();

private:
    template <typename Operation>
    int32_t SendToTypes(Operation operation);
    void ReleaseResourceFork();

    std::unique_ptr<std::vector<CProcessType*>> m_types;
    int32_t m_liveProcesses = 0;
    void* m_lock = nullptr;
    int32_t m_lockDepth = 0;
};
