// The object-based presentation of a plug-in to the host: a plug-in with its inputs, outputs,
// controls, user interface and workers. Every object registers itself with the host's plug-in
// service object when it is made and unregisters when it goes; a plug-in describes itself and its
// parts to the host as blocks of 32-bit words. Results are 16-bit codes.
#pragma once

#include <cstdint>

#include "PlugInData.h"
#include "PlugInNames.h"
#include "PlugInSet.h"

class CPlugInType;
class CPlugInPort;
class CSNPlugInControl;
class CPlugInUserInterface;
class CPlugInWorker;

// Codes of the object model.
enum : int16_t {
    kPlugInNotFound = -7001,
    kPlugInNotInDefault = -7026,
    kPlugInNotAvailable = -7055,
    kPlugInDefaultPort = -7106,
    kPlugInAlreadyExists = -7126,
    kPlugInInputCountFixed = -7152,
    kPlugInOutputCountFixed = -7153,
    kPlugInRefused = -7157,
    kPlugInDefaultControl = -7300,
    kPlugInNotSupported = -9007,
    kPlugInMissingObject = -9013,
    kPlugInNoType = -9060,
};

// A call the host makes into one slot of an object's table (slot 0, the deleting destructor, is
// the object's delete): the slot's arguments, and what it writes back. A slot that answers a
// status answers it as its result; one that answers a count, a flag or a value answers that.
struct SSlotCall {
    int32_t arguments[2] = {0, 0};
    int32_t outs[2] = {-1, -1};    // out-values
    uint8_t outByte = 0xFF;        // an out-flag
    SNameEntry* name = nullptr;    // a name or text the slot fills
    int32_t* structure = nullptr;  // a host structure the slot reads or writes
    const void* object = nullptr;  // an object the slot hands back
};

// Five longs: the first four identify a plug-in or type, the last two are described as
// pointer-sized words.
struct SPlugInID {
    int32_t value[5];
    bool Identifies(const SPlugInID& other) const;
};

class CPlugIn {
public:
    // Registers as a plug-in (kind 3); the id record starts as zeros.
    explicit CPlugIn(CPlugInType* type);
    virtual ~CPlugIn();
    CPlugIn(const CPlugIn&) = delete;
    CPlugIn& operator=(const CPlugIn&) = delete;

    virtual void GetIDRecord(SPlugInID* id);
    void SetIDRecord(const SPlugInID& id) { m_id = id; }
    virtual int32_t GetInputCount();
    virtual int16_t SetInputCount(int32_t count);
    // The input at the 1-based index, else the type's default port.
    virtual CPlugInPort* GetInput(int32_t index);
    virtual int32_t GetOutputCount();
    virtual int16_t SetOutputCount(int32_t count);
    virtual CPlugInPort* GetOutput(int32_t index);
    virtual int32_t GetControlCount();
    virtual CSNPlugInControl* GetControl(int32_t index);
    virtual CPlugInUserInterface* GetUserInterface();
    // The group's broadcasts (plug-in slots 48 to 51 and 53): 0 here.
    virtual int16_t ReceiveGroupValue(int32_t value);
    // Describes the plug-in and its parts to the host.
    virtual int16_t Describe();
    // Announces the start (true) or end (false) of a description.
    virtual int16_t Announce(bool start);
    // The type's default parts; a plug-in without a type throws -9060.
    virtual CPlugInPort* GetDefaultPort();
    virtual CSNPlugInControl* GetDefaultControl();
    virtual CPlugInUserInterface* GetDefaultUserInterface();
    // Whether the counts may change (false), and the parts made when they grow.
    virtual bool CanChangeInputCount();
    virtual CPlugInPort* NewInput(int32_t index);
    virtual bool CanChangeOutputCount();
    virtual CPlugInPort* NewOutput(int32_t index);

    // The host's call of a slot of the table (1 to 68).
    virtual int32_t CallSlot(int32_t slot, SSlotCall& call);

    void SetUserInterface(CPlugInUserInterface* userInterface);
    CPlugInType* GetType() const { return m_type; }
    CSet<CPlugInPort>& Inputs() { return m_inputs; }
    CSet<CPlugInPort>& Outputs() { return m_outputs; }
    CSet<CSNPlugInControl>& Controls() { return m_controls; }
    CSet<CPlugInWorker>& Workers() { return m_workers; }

private:
    int16_t SetPortCount(CSet<CPlugInPort>& ports, int32_t count, bool canChange, int16_t fixedCode,
                         bool inputs);
    // Makes the port for the index and lists it; false when it cannot be made or listed (out of
    // memory, or no port made), and then no port is left behind.
    bool AddPort(CSet<CPlugInPort>& ports, int32_t index, bool inputs);

    SPlugInID m_id{};
    CPlugInType* m_type;
    CSet<CPlugInPort> m_inputs;
    CSet<CPlugInPort> m_outputs;
    CSet<CSNPlugInControl> m_controls;
    CSet<CPlugInWorker> m_workers;
    CPlugInUserInterface* m_userInterface = nullptr;
};

// The type's stand-in plug-in: its own input and output counts (0); changes answer -7026.
class CDefaultPlugIn : public CPlugIn {
public:
    explicit CDefaultPlugIn(CPlugInType* type) : CPlugIn(type) {}
    int32_t GetInputCount() override { return m_inputs; }
    int32_t GetOutputCount() override { return m_outputs; }
    int16_t SetInputCount(int32_t) override { return kPlugInNotInDefault; }
    int16_t SetOutputCount(int32_t) override { return kPlugInNotInDefault; }
    int16_t ReceiveGroupValue(int32_t) override { return kPlugInNotInDefault; }
    // Slots 3, 6, 25, 27, 29, 30, 32 to 34, 45, 46 and 48 to 54 answer -7026.
    int32_t CallSlot(int32_t slot, SSlotCall& call) override;

private:
    int32_t m_inputs = 0;
    int32_t m_outputs = 0;
};

class CPlugInPort {
public:
    // An index of 0 takes the next free index (the count + 1) and joins the plug-in's list;
    // registered as the kind given (4 input, 5 output).
    CPlugInPort(CPlugIn* plugIn, int32_t index, bool input, int32_t kind);
    virtual ~CPlugInPort();
    CPlugInPort(const CPlugInPort&) = delete;
    CPlugInPort& operator=(const CPlugInPort&) = delete;

    virtual bool IsConnected() { return m_connection != 0; }
    virtual bool IsAvailable() { return true; }
    virtual int16_t Connect(intptr_t connection);
    virtual int16_t Disconnect();
    // The block 1, the plug-in, the index.
    virtual int16_t Describe();
    // The host's call of a slot of the table (1 to 16).
    virtual int32_t CallSlot(int32_t slot, SSlotCall& call);

    int32_t GetIndex() const { return m_index; }
    intptr_t GetConnection() const { return m_connection; }

private:
    intptr_t m_connection = 0;
    CPlugIn* m_plugIn;
    int32_t m_index;
    bool m_input;
};

class CPlugInInput : public CPlugInPort {
public:
    CPlugInInput(CPlugIn* plugIn, int32_t index) : CPlugInPort(plugIn, index, true, 4) {}
};

class CPlugInOutput : public CPlugInPort {
public:
    CPlugInOutput(CPlugIn* plugIn, int32_t index) : CPlugInPort(plugIn, index, false, 5) {}
};

// The stand-in port: connected, not available; connecting answers -7106.
class CDefaultPlugInPort : public CPlugInPort {
public:
    CDefaultPlugInPort() : CPlugInPort(nullptr, -1, true, 4) {}
    bool IsConnected() override { return true; }
    bool IsAvailable() override { return false; }
    int16_t Connect(intptr_t) override { return kPlugInDefaultPort; }
    int16_t Disconnect() override { return kPlugInDefaultPort; }
    // Slots 3, 4, 5, 7 and 8 answer -7106.
    int32_t CallSlot(int32_t slot, SSlotCall& call) override;
};

class CSNPlugInControl {
public:
    // Joins the plug-in's control list (a null plug-in: none); registered as kind 6.
    explicit CSNPlugInControl(CPlugIn* plugIn);
    virtual ~CSNPlugInControl();
    CSNPlugInControl(const CSNPlugInControl&) = delete;
    CSNPlugInControl& operator=(const CSNPlugInControl&) = delete;

    virtual int32_t GetKind() { return 3; }
    virtual int16_t SetValue(int32_t value) { return kPlugInNotSupported; }
    virtual void GetName(SNameEntry* name);
    // The host's call of a slot of the table (1 to 23).
    virtual int32_t CallSlot(int32_t slot, SSlotCall& call);
    void AddName(const char* name) { m_names.Add(NewNameEntry(name)); }

private:
    CSet<SNameEntry> m_names;
    CPlugIn* m_plugIn;
};

class CDefaultPlugInControl : public CSNPlugInControl {
public:
    CDefaultPlugInControl() : CSNPlugInControl(nullptr) {}
    int16_t SetValue(int32_t) override { return kPlugInDefaultControl; }
    // Slots 4 to 7, 9 and 21 answer -7300.
    int32_t CallSlot(int32_t slot, SSlotCall& call) override;
};

class CPlugInUserInterface {
public:
    explicit CPlugInUserInterface(CPlugIn* plugIn) : m_plugIn(plugIn) {}
    virtual ~CPlugInUserInterface() = default;
    virtual int16_t Open() { return kPlugInNotSupported; }
    // The host's call of a slot of the table (1 to 16).
    virtual int32_t CallSlot(int32_t slot, SSlotCall& call);
    CPlugIn* GetPlugIn() const { return m_plugIn; }

private:
    CPlugIn* m_plugIn;
};

class CDefaultPlugInUserInterface : public CPlugInUserInterface {
public:
    CDefaultPlugInUserInterface() : CPlugInUserInterface(nullptr) {}
    int16_t Open() override { return kPlugInNotInDefault; }
    // Slots 1, 2, 3 and 5 to 10 answer -7026.
    int32_t CallSlot(int32_t slot, SSlotCall& call) override;
};

class CPlugInWorker {
public:
    using Callback = void (*)();
    // Joins the plug-in's worker list; registered as kind 7.
    CPlugInWorker(CPlugIn* plugIn, Callback first, Callback second);
    virtual ~CPlugInWorker();
    CPlugInWorker(const CPlugInWorker&) = delete;
    CPlugInWorker& operator=(const CPlugInWorker&) = delete;

    // 1, the first callback, 4, the four lists (count and entries), the second callback, the long.
    virtual int16_t Describe();

    CSet<CPlugInData>& DataObjects() { return m_data; }
    CSet<void>& List(int index) { return m_lists[index]; }

private:
    CSet<CPlugInData> m_data;
    CSet<void> m_lists[3];
    CPlugIn* m_plugIn;
    Callback m_first;
    Callback m_second;
    int32_t m_value = 0;
};
