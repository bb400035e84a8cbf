/*
 * Maps each host selector to a routine that turns its 32-bit stack arguments into a call on
 * gProcessGroup. Most routines are generated. SRoutine reads the parameter types off the group
 * member, takes one wide slot per parameter and narrows each one. RunMember then packs them into
 * an SGroupFunc and runs it through the routine runner with a CGroupLock. A few hand-written
 * routines first gather several slots into specifier structs on the stack, or turn a returned
 * pointer into the result. Several selectors get stubs that only take their words and answer 0.
 * _PI_GetRoutineDescriptor checks the selector and hands out the routine as an untyped pointer.
 */
#include "RoutineTable.h"

#include <tuple>
#include <utility>

#include "DAEError.h"
#include "ProcessGroupInterface.h"
#include "RoutineRunner.h"
#include "ToolboxTypes.h"

namespace {

using Group = CProcessGroupInterface;

// The group lock as the runner takes it.
class CGroupLock : public IRoutineLock {
public:
    // Only forwards to the group, so the runner needs nothing from the group type beyond
    // IRoutineLock.
    explicit CGroupLock(Group& group) : m_group(group) {}
    int32_t Lock() override { return m_group.Lock(); }
    int32_t Unlock() override { return m_group.Unlock(); }

private:
    Group& m_group;
};

// One group operation with its arguments, called on gProcessGroup.
template <typename... Args>
struct SGroupFunc : SGenFuncRetLong {
    using Member = int32_t (Group::*)(Args...);
    // The argument values are copied into the tuple, but not what pointers among them point to.
    // Those must stay valid until Call, which RunMember makes within the same routine.
    SGroupFunc(Member member, Args... args) : member(member), args(args...) {}
    int32_t Call() override {
        // std::apply unpacks the tuple into the member call on gProcessGroup, which is read when
        // Call runs, not when the functor was built.
        return std::apply([this](Args... a) { return (gProcessGroup->*member)(a...); }, args);
    }
    Member member;
    std::tuple<Args...> args;
};

// Args is deduced from both the member and the arguments, so they must agree exactly; SRoutine
// names Args explicitly and casts each argument to it.
template <typename... Args>
int32_t RunMember(uint32_t selector, int32_t (Group::*member)(Args...), Args... args) {
    // Without a group nothing is packed or locked, and the host gets kDAEErrNoGroup.
    if (gProcessGroup == nullptr) return kDAEErrNoGroup;
    SGroupFunc<Args...> func(member, args...);
    CGroupLock lock(*gProcessGroup);
    // The choice is made on each call, so a change of interface version takes effect on the next
    // routine.
    return IsRoutineLocked(selector, GetInterfaceVersion()) ? RunGroupFuncLocked(func, lock)
                                                            : RunGroupFuncUnlocked(func, lock);
}

// Every argument arrives in a 32-bit slot; narrower values are cut on the way to the operation.
template <typename T>
struct SWire {
    using type = T;
};
// Narrow parameters widen to a full slot, signed for int16_t and unsigned for unsigned char, so
// each routine's parameter list matches the words the host pushes.
template <>
struct SWire<int16_t> {
    using type = int32_t;
};
template <>
struct SWire<unsigned char> {
    using type = uint32_t;
};
template <typename T>
using Wire = typename SWire<T>::type;

// The routine of a selector whose arguments go to the operation unchanged.
template <uint32_t Selector, auto Member, typename = decltype(Member)>
struct SRoutine;

// The member's pointer type supplies Args. Run takes Wire<Args>, and static_cast narrows each one
// to the member's type, so a slot holding 0x00010005 reaches an int16_t parameter as 5.
template <uint32_t Selector, auto Member, typename... Args>
struct SRoutine<Selector, Member, int32_t (Group::*)(Args...)> {
    static int32_t PT_STDCALL Run(Wire<Args>... args) {
        return RunMember<Args...>(Selector, Member, static_cast<Args>(args)...);
    }
};

// Routines that do nothing: 0 at once.
template <typename... Words>
int32_t PT_STDCALL Stub(Words...) {
    // Each stub's word count matches its selector's arguments, since under standard call the
    // routine itself removes them from the stack.
    return kDAENoErr;
}

int32_t PT_STDCALL Routine73(uint32_t key, int32_t inst, int32_t value) {
    // The group writes its answer through &result. The routine answers that pointer as a 32-bit
    // value, or 0 on any failure status, so to the host a failure and a null answer look the same.
    SFicTDMAutoElem** result = nullptr;
    int32_t status = RunMember(73, &Group::CallRoutine73, key, inst, value, &result);
    return status == kDAENoErr ? int32_t(uintptr_t(result)) : 0;
}

int32_t PT_STDCALL Routine74(uint32_t key, int32_t inst, int32_t value) {
    // Same shape as Routine73, with an untyped answer.
    void* result = nullptr;
    int32_t status = RunMember(74, &Group::CallRoutine74, key, inst, value, &result);
    return status == kDAENoErr ? int32_t(uintptr_t(result)) : 0;
}

int32_t PT_STDCALL Routine90(uint32_t key, int32_t inst, int32_t index, int32_t value, char* text,
                             int32_t length) {
    // The specifier lives on this stack frame and is passed by address; that holds because
    // RunMember finishes the call before it returns.
    Group::SControlSpecifier control{key, inst, index};
    return RunMember(90, &Group::CallGetControlValueString, &control, value, text, length);
}

int32_t PT_STDCALL Routine96(uint32_t key, int32_t inst, int32_t a, int32_t b, int32_t c,
                             int16_t* out) {
    // The three index slots are cut to int16_t for the specifier, just as a wire int16_t is.
    Group::SParamSpecifier param{key, inst, int16_t(a), int16_t(b), int16_t(c)};
    return RunMember(96, &Group::CallRoutine96, &param, out);
}

int32_t PT_STDCALL Routine97(uint32_t key, int32_t inst, int32_t a, int32_t b, int32_t c,
                             int32_t value, char* text) {
    Group::SParamSpecifier param{key, inst, int16_t(a), int16_t(b), int16_t(c)};
    // value is cut to 16 bits here too, so 0x00010002 arrives as 2.
    return RunMember(97, &Group::CallRoutine97, &param, int16_t(value), text);
}

int32_t PT_STDCALL Routine121(uint32_t key, int32_t inst, uint32_t type, int32_t a, int32_t b,
                              int32_t c) {
    // type passes through whole, while a, b and c are narrowed to int16_t.
    Group::SProcessSpecifier process{key, inst};
    return RunMember(121, &Group::CallGetResourceUnitValue, &process, type, int16_t(a), int16_t(b),
                     int16_t(c));
}

int32_t PT_STDCALL Routine131(uint32_t key, int32_t inst, int32_t index, char* text, int32_t length,
                              uint32_t nameKey, int16_t* out) {
    Group::SControlSpecifier control{key, inst, index};
    // Only the control's three slots are packed; text, length, nameKey and out go on to the group
    // unchanged.
    return RunMember(131, &Group::CallGetControlNameOfLength, &control, text, length, nameKey, out);
}

int32_t PT_STDCALL Routine138(SFicPlugInSpec* spec, int32_t a, int32_t b, int32_t c, int32_t d,
                              int32_t e) {
    // Slots b and c form the first stem specifier and d and e the second; a goes through as it is.
    Group::SStemSpecifier first{b, c};
    Group::SStemSpecifier second{d, e};
    return RunMember(138, &Group::CallMatchPlugInSpec, spec, a, &first, &second);
}

template <typename Function>
RoutineProc Proc(Function* function) {
    // The host casts this back to the selector's signature, so each routine's parameter list must
    // match what the host calls it with.
    return reinterpret_cast<RoutineProc>(function);
}

// Each use expands to a case that returns the generated routine for that selector and member.
#define PT_ROUTINE(selector, member) \
    case selector:                   \
        return Proc(&SRoutine<selector, &Group::member>::Run)

using W = uint32_t;

// Every selector that IsRoutineSelectorAccepted passes has a case here, whether generated,
// hand-written or a stub; default is reached only by the excluded ones.
RoutineProc RoutineFor(uint32_t selector) {
    switch (selector) {
        PT_ROUTINE(0, UpdateView);
        PT_ROUTINE(1, HandleClick);
        PT_ROUTINE(2, DoKeyEvent);
        PT_ROUTINE(3, Idle);
        PT_ROUTINE(4, GetViewRect);
        PT_ROUTINE(5, GetTypeName);
        PT_ROUTINE(6, GetTypeIdentity);
        PT_ROUTINE(7, SetSampleRate);
        PT_ROUTINE(8, ActivateView);
        PT_ROUTINE(9, DeactivateView);
        PT_ROUTINE(10, GetTypeNumInputs);
        PT_ROUTINE(12, GetManufacturerName);
        PT_ROUTINE(14, CallSetHostCallback);
        PT_ROUTINE(15, Routine15);
        PT_ROUTINE(16, Routine16);
        PT_ROUTINE(17, GetTypeNumOutputs);
        PT_ROUTINE(18, Routine18);
        PT_ROUTINE(19, CreateProcess);
        PT_ROUTINE(20, DeleteProcess);
        PT_ROUTINE(22, GetNumProcessTypes);
        PT_ROUTINE(23, SetNumInputs);
        PT_ROUTINE(24, SetNumOutputs);
        PT_ROUTINE(25, Routine25);
        PT_ROUTINE(27, IsInputConnected);
        PT_ROUTINE(28, IsOutputAvailable);
        PT_ROUTINE(29, IsOutputConnected);
        PT_ROUTINE(30, ConnectInput);
        PT_ROUTINE(31, ConnectOutput);
        PT_ROUTINE(32, DisconnectInput);
        PT_ROUTINE(33, DisconnectOutput);
        PT_ROUTINE(35, Routine35);
        PT_ROUTINE(36, GetProcessHostLongs);
        PT_ROUTINE(37, GetProcessHostLongs2);
        PT_ROUTINE(38, SetHostData);
        PT_ROUTINE(39, SetBypass);
        PT_ROUTINE(40, GetNumControls);
        PT_ROUTINE(41, IsControlAutomatable);
        PT_ROUTINE(42, GetControlNumSteps);
        PT_ROUTINE(44, GetControlName);
        PT_ROUTINE(45, GetControlValue);
        PT_ROUTINE(46, SetControlValue);
        PT_ROUTINE(47, SetViewPort);
        PT_ROUTINE(48, SetViewOrigin);
        PT_ROUTINE(49, Routine49);
        PT_ROUTINE(50, Routine50);
        PT_ROUTINE(51, IsBypassed);
        PT_ROUTINE(52, Routine52);
        PT_ROUTINE(53, GetNumMeters);
        PT_ROUTINE(54, GetMeterValue);
        PT_ROUTINE(55, Routine55);
        PT_ROUTINE(59, Routine59);
        PT_ROUTINE(62, GetNumChunks);
        PT_ROUTINE(63, GetChunkIDByIndex);
        PT_ROUTINE(64, GetChunkName);
        PT_ROUTINE(65, GetChunkSize);
        PT_ROUTINE(66, GetChunk);
        PT_ROUTINE(67, SetChunk);
        PT_ROUTINE(68, ResolvePlugInSpec);
        PT_ROUTINE(69, Routine69);
        PT_ROUTINE(70, Routine70);
        PT_ROUTINE(71, Routine71);
        PT_ROUTINE(72, Routine72);
        PT_ROUTINE(75, GetGroupKind);
        PT_ROUTINE(79, Routine79);
        PT_ROUTINE(80, GetAuxShort);
        PT_ROUTINE(81, AddToControlValue);
        PT_ROUTINE(82, GetControlFlags);
        PT_ROUTINE(85, GetBaseNameID);
        PT_ROUTINE(86, GetControlNameID);
        PT_ROUTINE(87, GetControlIndexFromPoint);
        PT_ROUTINE(88, IsControlContinuous);
        PT_ROUTINE(89, GetControlTypeCode);
        PT_ROUTINE(91, MarkProcessTypesAvailable);
        PT_ROUTINE(92, GetTypeKind);
        PT_ROUTINE(93, IsSelectorSupported);
        PT_ROUTINE(94, GetDefaultFormat);
        PT_ROUTINE(95, CheckFormat);
        PT_ROUTINE(99, UpdateControlValue);
        PT_ROUTINE(100, AddToControlValueDirect);
        PT_ROUTINE(101, CopyInputInfoToOutputs);
        PT_ROUTINE(102, Routine102);
        PT_ROUTINE(103, Routine103);
        PT_ROUTINE(104, RenderAudioAux);
        PT_ROUTINE(105, RenderAudio);
        PT_ROUTINE(108, GetStringForKey);
        PT_ROUTINE(109, GetControlDefaultValue);
        PT_ROUTINE(110, GetChangeCount);
        PT_ROUTINE(111, SetTimeCodeInfo);
        PT_ROUTINE(120, GetResourceUnitCount);
        PT_ROUTINE(122, SetHostValue);
        PT_ROUTINE(123, Routine123);
        PT_ROUTINE(124, Routine124);
        PT_ROUTINE(125, SetHostFlag);
        PT_ROUTINE(126, GetControlHighlightInfo);
        PT_ROUTINE(127, SetControlHighlightInfo);
        PT_ROUTINE(128, CompareActiveChunk);
        PT_ROUTINE(129, HasResourceEntry);
        PT_ROUTINE(130, SetPassValue);
        PT_ROUTINE(132, GetMasterBypassControl);
        PT_ROUTINE(133, Routine133);
        PT_ROUTINE(134, Routine134);
        PT_ROUTINE(135, GetMasterBypassForTypeFlags);
        PT_ROUTINE(136, Routine136);
        PT_ROUTINE(137, GetTypeStemFormats);
        PT_ROUTINE(139, SetPlugInSpec);
        PT_ROUTINE(140, GetPlugInSpec);
        PT_ROUTINE(141, Routine141);
        PT_ROUTINE(142, Routine142);
        PT_ROUTINE(143, Routine143);
        PT_ROUTINE(144, Routine144);
        PT_ROUTINE(145, GetAuxLong);
        PT_ROUTINE(146, GetMeterOrientation);
        PT_ROUTINE(147, CountMetersOfType);
        PT_ROUTINE(148, GetMeterIndexOfType);
        PT_ROUTINE(149, GetClipState);
        PT_ROUTINE(150, ClearClips);
        PT_ROUTINE(151, Routine151);
        PT_ROUTINE(152, Routine152);
        PT_ROUTINE(153, Routine153);
        PT_ROUTINE(154, Routine154);
        PT_ROUTINE(155, Routine155);
        PT_ROUTINE(156, GetControlValueInfo);
        PT_ROUTINE(157, Routine157);
        PT_ROUTINE(158, GetNumStems);
        PT_ROUTINE(159, GetStemInfo);
        PT_ROUTINE(160, Routine160);
        PT_ROUTINE(161, Routine161);
        PT_ROUTINE(162, Routine162);
        PT_ROUTINE(163, Routine163);
        PT_ROUTINE(164, Routine164);
        PT_ROUTINE(165, Routine165);
        PT_ROUTINE(166, Routine166);
        PT_ROUTINE(167, Routine167);
        PT_ROUTINE(168, Routine168);
        PT_ROUTINE(169, Routine169);
        PT_ROUTINE(170, Routine170);
        PT_ROUTINE(171, Routine171);
        PT_ROUTINE(172, Routine172);
        PT_ROUTINE(173, Routine173);
        // These selectors use the hand-written routines above, which reshape their arguments
        // before the group call.
        case 73:
            return Proc(&Routine73);
        case 74:
            return Proc(&Routine74);
        case 90:
            return Proc(&Routine90);
        case 96:
            return Proc(&Routine96);
        case 97:
            return Proc(&Routine97);
        case 121:
            return Proc(&Routine121);
        case 131:
            return Proc(&Routine131);
        case 138:
            return Proc(&Routine138);
        // Stubs are grouped by word count: W is one 32-bit slot, so Stub<W, W> takes two.
        case 56:
        case 57:
        case 58:
        case 77:
        case 83:
            return Proc(&Stub<W>);
        case 76:
        case 78:
        case 84:
            return Proc(&Stub<W, W>);
        case 112:
        case 115:
        case 118:
        case 119:
            return Proc(&Stub<W, W, W>);
        case 43:
        case 113:
        case 114:
        case 116:
        case 117:
            return Proc(&Stub<W, W, W, W>);
        case 98:
            return Proc(&Stub<W, W, W, W, W>);
        default:
            return nullptr;
    }
}

#undef PT_ROUTINE

}  // namespace

extern "C" int32_t PT_STDCALL _PI_GetRoutineDescriptor(uint32_t selector, RoutineProc* routine) {
    // routine is cleared before the selector is checked, so a rejected selector leaves null
    // behind; an accepted one stores whatever RoutineFor gives.
    if (routine == nullptr) return kDAEErrNullArgument;
    *routine = nullptr;
    if (!IsRoutineSelectorAccepted(selector)) return kDAEErrUnsupportedSelector;
    *routine = RoutineFor(selector);
    return kDAENoErr;
}
