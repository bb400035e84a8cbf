/*
 * Implements the plug-in object model that the host drives through numbered table slots. Each
 * plug-in, port, control and worker registers with the host when it is made and unregisters when
 * it goes, and joins or leaves its owner's list by itself. A plug-in falls back to its type's
 * default port, control and user interface when asked for a part it lacks. Describe sends the
 * plug-in and its parts to the host as word blocks. Each CallSlot maps a slot number to a method,
 * and each default object answers its own refusal code for its listed slots before deferring to
 * its base.
 */
#include "PlugInModel.h"

#include <initializer_list>
#include <new>

#include "HostServices.h"
#include "PlugInGroupModel.h"
#include "WordBlock.h"

namespace {

// Finishes the block and hands its words to the host for the object, narrowing the host's answer
// to a 16-bit code.
int16_t DescribeWords(void* object, CWordBlockBuilder& builder) {
    return int16_t(DescribeObject(object, builder.Finish().words));
}

// Writes a list as its count followed by one pointer per entry, in 1-based order; an empty list
// writes just the word 0.
template <typename T>
void AppendList(CWordBlockBuilder& builder, const CSet<T>& list) {
    builder.AppendWord(list.Count());
    for (int32_t i = 1; i <= list.Count(); ++i) builder.AppendPointer(list.GetAt(i));
}

}  // namespace

// Compares only the first four longs, so two records that differ in the fifth long alone still
// match.
bool SPlugInID::Identifies(const SPlugInID& other) const {
    for (int i = 0; i < 4; ++i)
        if (value[i] != other.value[i]) return false;
    return true;
}

// The id record stays all zeros until SetIDRecord is called.
CPlugIn::CPlugIn(CPlugInType* type) : m_type(type) {
    RegisterObject(this, kObjectKindPlugIn);
}

// Deletes from the last entry down; each port's destructor removes it from its list, which shrinks
// the count and ends the loop. Controls and workers are not deleted here. The user interface is
// deleted, and the object unregisters last.
CPlugIn::~CPlugIn() {
    while (m_inputs.Count() > 0) delete m_inputs.GetAt(m_inputs.Count());
    while (m_outputs.Count() > 0) delete m_outputs.GetAt(m_outputs.Count());
    delete m_userInterface;
    UnregisterObject(this);
}

void CPlugIn::GetIDRecord(SPlugInID* id) {
    *id = m_id;
}

int32_t CPlugIn::GetInputCount() {
    return m_inputs.Count();
}
int32_t CPlugIn::GetOutputCount() {
    return m_outputs.Count();
}
int32_t CPlugIn::GetControlCount() {
    return m_controls.Count();
}

// When the list yields no port at the index, the type's default port answers, which throws -9060
// if the plug-in has no type.
CPlugInPort* CPlugIn::GetInput(int32_t index) {
    CPlugInPort* port = m_inputs.GetAt(index);
    return port ? port : GetDefaultPort();
}

CPlugInPort* CPlugIn::GetOutput(int32_t index) {
    CPlugInPort* port = m_outputs.GetAt(index);
    return port ? port : GetDefaultPort();
}

CSNPlugInControl* CPlugIn::GetControl(int32_t index) {
    CSNPlugInControl* control = m_controls.GetAt(index);
    return control ? control : GetDefaultControl();
}

CPlugInUserInterface* CPlugIn::GetUserInterface() {
    return m_userInterface ? m_userInterface : GetDefaultUserInterface();
}

// The plug-in owns the interface: the old one is deleted, and the new one is deleted with the
// plug-in or on the next call.
void CPlugIn::SetUserInterface(CPlugInUserInterface* userInterface) {
    delete m_userInterface;
    m_userInterface = userInterface;
}

int16_t CPlugIn::ReceiveGroupValue(int32_t) {
    return 0;
}

CPlugInPort* CPlugIn::GetDefaultPort() {
    if (!m_type) throw int16_t(kPlugInNoType);
    return m_type->GetDefaultPort();
}

CSNPlugInControl* CPlugIn::GetDefaultControl() {
    if (!m_type) throw int16_t(kPlugInNoType);
    return m_type->GetDefaultControl();
}

CPlugInUserInterface* CPlugIn::GetDefaultUserInterface() {
    if (!m_type) throw int16_t(kPlugInNoType);
    return m_type->GetDefaultUserInterface();
}

bool CPlugIn::CanChangeInputCount() {
    return false;
}
bool CPlugIn::CanChangeOutputCount() {
    return false;
}

CPlugInPort* CPlugIn::NewInput(int32_t index) {
    return new CPlugInInput(this, index);
}
CPlugInPort* CPlugIn::NewOutput(int32_t index) {
    return new CPlugInOutput(this, index);
}

// Inputs pass true, so new ports come from NewInput.
int16_t CPlugIn::SetInputCount(int32_t count) {
    return SetPortCount(m_inputs, count, CanChangeInputCount(), kPlugInInputCountFixed, true);
}

int16_t CPlugIn::SetOutputCount(int32_t count) {
    return SetPortCount(m_outputs, count, CanChangeOutputCount(), kPlugInOutputCountFixed, false);
}

// A negative count changes nothing and answers 0. With CanChange false, any different count
// answers the fixed code. Growing from 2 to 4 makes ports 3 and 4; shrinking from 4 to 2 deletes
// ports 4 and 3. On success the plug-in describes itself again, and that answer is the result.
int16_t CPlugIn::SetPortCount(CSet<CPlugInPort>& ports, int32_t count, bool canChange,
                              int16_t fixedCode, bool inputs) {
    if (count < 0) return 0;
    const int32_t current = ports.Count();
    if (count != current && !canChange) return fixedCode;
    // Ports made with a nonzero index do not list themselves, so AddPort lists each one.
    for (int32_t index = current + 1; index <= count; ++index) {
        if (!AddPort(ports, index, inputs)) {
            // The ports made so far go again: the count stays as it was.
            while (ports.Count() > current) {
                CPlugInPort* made = ports.GetAt(ports.Count());
                ports.Remove(made);
                delete made;
            }
            return kPlugInMissingObject;
        }
    }
    // Deleting a port removes it from the list through its destructor, so the index counts down
    // with the list. A missing port stops the loop with -9013, and ports deleted before it stay
    // deleted.
    for (int32_t index = current; index > count; --index) {
        CPlugInPort* port = ports.GetAt(index);
        if (!port) return kPlugInMissingObject;
        delete port;
    }
    return Describe();
}

// A std::bad_alloc, or a thrown kSetAllocationError code, counts as failure. Any other thrown code
// or exception goes on to the caller.
bool CPlugIn::AddPort(CSet<CPlugInPort>& ports, int32_t index, bool inputs) {
    CPlugInPort* port = nullptr;
    try {
        port = inputs ? NewInput(index) : NewOutput(index);
        if (!port) return false;
        ports.Add(port);
        return true;
    } catch (const std::bad_alloc&) {
    } catch (int16_t code) {
        if (code != kSetAllocationError) throw;
    }
    // When NewInput or NewOutput itself threw, port is still null and this delete does nothing.
    delete port;  // made but not listed
    return false;
}

// The block is the single word 2 for the start or 3 for the end.
int16_t CPlugIn::Announce(bool start) {
    CWordBlockBuilder builder;
    builder.AppendWord(start ? 2 : 3);
    return DescribeWords(this, builder);
}

// Parts are described in this order: inputs, outputs, workers, then every worker's data objects,
// and the plug-in's own block comes last, between the start and end announcements. Only that
// block's answer is returned; the parts' answers and the announcements' are dropped.
int16_t CPlugIn::Describe() {
    Announce(true);
    for (int32_t i = 1; i <= m_inputs.Count(); ++i) m_inputs.GetAt(i)->Describe();
    for (int32_t i = 1; i <= m_outputs.Count(); ++i) m_outputs.GetAt(i)->Describe();
    for (int32_t i = 1; i <= m_workers.Count(); ++i) m_workers.GetAt(i)->Describe();
    for (int32_t i = 1; i <= m_workers.Count(); ++i) {
        CSet<CPlugInData>& data = m_workers.GetAt(i)->DataObjects();
        for (int32_t j = 1; j <= data.Count(); ++j) data.GetAt(j)->Describe();
    }
    CWordBlockBuilder builder;
    builder.AppendWord(1);
    // The first three id longs go as words, the last two as pointer-sized values, then the three
    // part lists.
    for (int i = 0; i < 3; ++i) builder.AppendWord(m_id.value[i]);
    builder.AppendPointer(reinterpret_cast<const void*>(intptr_t(m_id.value[3])));
    builder.AppendPointer(reinterpret_cast<const void*>(intptr_t(m_id.value[4])));
    AppendList(builder, m_inputs);
    AppendList(builder, m_outputs);
    AppendList(builder, m_workers);
    const int16_t result = DescribeWords(this, builder);
    Announce(false);
    return result;
}

// The default port passes a null plug-in and index -1, so it joins no list. A port made with index
// 0 on a plug-in with two inputs becomes input 3.
CPlugInPort::CPlugInPort(CPlugIn* plugIn, int32_t index, bool input, int32_t kind)
    : m_plugIn(plugIn), m_index(index), m_input(input) {
    RegisterObject(this, kind);
    if (m_plugIn && m_index == 0) {
        CSet<CPlugInPort>& ports = input ? m_plugIn->Inputs() : m_plugIn->Outputs();
        m_index = ports.Count() + 1;
        ports.Add(this);
    }
}

CPlugInPort::~CPlugInPort() {
    // Leaves the list it joined, chosen by m_input; a port without a plug-in leaves none.
    if (m_plugIn) (m_input ? m_plugIn->Inputs() : m_plugIn->Outputs()).Remove(this);
    UnregisterObject(this);
}

int16_t CPlugInPort::Connect(intptr_t connection) {
    m_connection = connection;
    return 0;
}

int16_t CPlugInPort::Disconnect() {
    m_connection = 0;
    return 0;
}

int16_t CPlugInPort::Describe() {
    CWordBlockBuilder builder;
    builder.AppendWord(1);
    builder.AppendPointer(m_plugIn);
    builder.AppendWord(m_index);
    return DescribeWords(this, builder);
}

// Registers as kind 6 and, with a plug-in, joins its control list.
CSNPlugInControl::CSNPlugInControl(CPlugIn* plugIn) : m_plugIn(plugIn) {
    RegisterObject(this, kObjectKindControl);
    if (m_plugIn) m_plugIn->Controls().Add(this);
}

// The control owns its name entries and deletes them here.
CSNPlugInControl::~CSNPlugInControl() {
    if (m_plugIn) m_plugIn->Controls().Remove(this);
    m_names.DeleteAll();
    UnregisterObject(this);
}

void CSNPlugInControl::GetName(SNameEntry* name) {
    ReadName(m_names, name);
}

CPlugInWorker::CPlugInWorker(CPlugIn* plugIn, Callback first, Callback second)
    : m_plugIn(plugIn), m_first(first), m_second(second) {
    RegisterObject(this, kObjectKindWorker);
    if (m_plugIn) m_plugIn->Workers().Add(this);
}

CPlugInWorker::~CPlugInWorker() {
    if (m_plugIn) m_plugIn->Workers().Remove(this);
    UnregisterObject(this);
}

// The three lists are written in index order, each as count then entries, between the data list
// and the second callback.
int16_t CPlugInWorker::Describe() {
    CWordBlockBuilder builder;
    builder.AppendWord(1);
    builder.AppendPointer(reinterpret_cast<const void*>(m_first));
    builder.AppendWord(4);
    AppendList(builder, m_data);
    for (CSet<void>& list : m_lists) AppendList(builder, list);
    builder.AppendPointer(reinterpret_cast<const void*>(m_second));
    builder.AppendWord(m_value);
    return DescribeWords(this, builder);
}

// --- The tables' slots ---------------------------------------------------------------------------

namespace {

// True when the slot is one of the listed numbers.
bool SlotIn(int32_t slot, std::initializer_list<int32_t> slots) {
    for (int32_t one : slots)
        if (one == slot) return true;
    return false;
}

// Both ends are included: SlotFrom(11, 11, 60) is true.
bool SlotFrom(int32_t slot, int32_t first, int32_t last) {
    return slot >= first && slot <= last;
}

// A neutral answer: 0, out-values 0, an empty name.
int32_t Neutral(SSlotCall& call) {
    // Out-values and the out-flag start at -1 and 0xFF in SSlotCall, so this overwrites them with
    // 0.
    call.outs[0] = call.outs[1] = 0;
    call.outByte = 0;
    if (call.name) CopyNameToEntry(call.name, "");
    return 0;
}

constexpr int32_t kFourBlanks = 0x20202020;

}  // namespace

// The first argument serves as the index, count or value for every slot that takes one.
int32_t CPlugIn::CallSlot(int32_t slot, SSlotCall& call) {
    const int32_t index = call.arguments[0];
    switch (slot) {
        case 1:
            // Copies all five id longs into the host structure; with no structure the slot writes
            // nothing but still answers 0.
            for (int i = 0; i < 5 && call.structure; ++i) call.structure[i] = m_id.value[i];
            return 0;
        case 2:
            return GetInputCount();
        case 3:
            return SetInputCount(index);
        case 4:
            call.object = GetInput(index);
            return 0;
        case 5:
            return GetOutputCount();
        case 6:
            return SetOutputCount(index);
        case 7:
            call.object = GetOutput(index);
            return 0;
        case 8:
            return GetControlCount();
        case 9:
            call.object = GetControl(index);
            return 0;
        case 10:
            call.object = GetUserInterface();
            return 0;
        case 31:
            // Echoes the second argument as the result.
            return call.arguments[1];
        case 42:
            Neutral(call);
            return kFourBlanks;
        case 45:
        case 46:
            return kPlugInRefused;
        case 48:
        case 49:
        case 50:
        case 51:
        case 53:
            Neutral(call);
            // The group's broadcasts carry their value in the first argument.
            return ReceiveGroupValue(index);
        case 55:
            return Describe();
        case 56:
            // Any nonzero first argument announces a start, and 0 announces an end.
            return Announce(index != 0);
        case 60:
            // Clears longs 8 to 12 of the host structure, which are the five longs the group reads
            // a type's id record from.
            for (int i = 8; i < 13 && call.structure; ++i) call.structure[i] = 0;
            return 0;
        case 61:
            call.outs[0] = 0;
            return kPlugInNotInDefault;
        case 62:
            call.object = GetDefaultPort();
            return 0;
        case 63:
            call.object = GetDefaultControl();
            return 0;
        case 64:
            call.object = GetDefaultUserInterface();
            return 0;
        case 65:
            return CanChangeInputCount();
        case 66:
            // The new port is handed back as made; with a nonzero index it is not added to the
            // input list.
            call.object = NewInput(index);
            return 0;
        case 67:
            return CanChangeOutputCount();
        case 68:
            call.object = NewOutput(index);
            return 0;
        default:
            break;
    }
    // Unlisted slots resolve in this order: the listed set answers -9007, any other slot from 11
    // to 60 answers neutrally with 0, and the rest (0, negatives, above 60) answer -9007.
    if (SlotIn(slot, {25, 27, 29, 30, 32, 33, 34})) return kPlugInNotSupported;
    if (SlotFrom(slot, 11, 60)) return Neutral(call);
    return kPlugInNotSupported;
}

int32_t CDefaultPlugIn::CallSlot(int32_t slot, SSlotCall& call) {
    // Checked before the base, so slots 52 and 54, which the base would answer neutrally, and 45
    // and 46, which it would refuse with -7157, answer -7026 here.
    if (SlotIn(slot, {3, 6, 25, 27, 29, 30, 32, 33, 34, 45, 46}) || SlotFrom(slot, 48, 54))
        return kPlugInNotInDefault;
    return CPlugIn::CallSlot(slot, call);
}

// Slot 3 stores the first argument as the connection; IsConnected then reports whether it is
// nonzero.
int32_t CPlugInPort::CallSlot(int32_t slot, SSlotCall& call) {
    switch (slot) {
        case 1:
            return IsConnected();
        case 2:
            return IsAvailable();
        case 3:
            return Connect(call.arguments[0]);
        case 4:
            return Disconnect();
        case 5:
            Neutral(call);
            return kPlugInNotSupported;
        case 6:
        case 14:
            return 0;
        case 15:
            return 0;
        case 16:
            return Describe();
        default:
            return kPlugInNotSupported;  // 7 to 13
    }
}

int32_t CDefaultPlugInPort::CallSlot(int32_t slot, SSlotCall& call) {
    // Slots 7 and 8, which the base would answer with -9007, answer -7106 here.
    if (SlotIn(slot, {3, 4, 5, 7, 8})) return kPlugInDefaultPort;
    return CPlugInPort::CallSlot(slot, call);
}

int32_t CSNPlugInControl::CallSlot(int32_t slot, SSlotCall& call) {
    switch (slot) {
        case 1:
            return GetKind();
        case 4:
            return SetValue(call.arguments[0]);
        case 8:
            // Answers 0 (false) for slot 8.
            return false;
        case 14:
            if (call.name) GetName(call.name);
            return 0;
        case 15:
            if (call.name) GetName(call.name);
            call.outByte = 0;
            return 0;
        case 16:
            // Fills the text "0".
            if (call.name) CopyNameToEntry(call.name, "0");
            return 0;
        case 17:
            if (call.name) CopyNameToEntry(call.name, "");
            return 0;
        case 18:
            return 1;
        case 20:
            return Neutral(call);
        default:
            break;
    }
    // Slots 2, 3, 10 to 13 and 19 fall through to 0, as do numbers outside 1 to 23.
    if (SlotIn(slot, {5, 6, 7, 9, 21, 22, 23})) return kPlugInNotSupported;
    return 0;  // 2, 3, 10 to 13, 19
}

int32_t CDefaultPlugInControl::CallSlot(int32_t slot, SSlotCall& call) {
    // SetValue is also overridden, but slot 4 is refused here before the base would call it.
    if (SlotIn(slot, {4, 5, 6, 7, 9, 21})) return kPlugInDefaultControl;
    return CSNPlugInControl::CallSlot(slot, call);
}

int32_t CPlugInUserInterface::CallSlot(int32_t slot, SSlotCall& call) {
    switch (slot) {
        case 1:
            return Open();
        case 2:
        case 15:
            // Slots 2 and 15 clear the out-values and name, yet still answer -9007.
            Neutral(call);
            return kPlugInNotSupported;
        case 4:
            return 0;
        case 13:
            return false;
        case 14:
            return 0;
        default:
            return kPlugInNotSupported;  // 3, 5 to 12, 16
    }
}

int32_t CDefaultPlugInUserInterface::CallSlot(int32_t slot, SSlotCall& call) {
    // Slot 4 and slots 11 to 16 reach the base, so slot 4 still answers 0 on the default
    // interface.
    if (SlotIn(slot, {1, 2, 3}) || SlotFrom(slot, 5, 10)) return kPlugInNotInDefault;
    return CPlugInUserInterface::CallSlot(slot, call);
}
