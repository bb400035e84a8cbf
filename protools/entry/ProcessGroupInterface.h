// The root of the library's process group: the object every host routine operates on. It
// declares one virtual operation per host request with a harmless default, so that a group answers
// every selector; holds the values the host sets for the whole group; keeps the library-wide host
// callback and interface version; provides the base lock operations with the lock yield built on
// them; and sends messages to the host through the component callback.
//
// Arguments follow the host's routine table: key is a process type's id, inst a process's
// instance id; host "long" values are 32-bit and "short" values 16-bit in every build. Operations
// answer a 32-bit status (0 success) unless declared otherwise.
#pragma once

#include <cstdint>

#include "HostRecords.h"
#include "PlugInChunk.h"
#include "PlugInService.h"
#include "WindowsNames.h"

// Abstract, because GetTypeIdentity has no default. A concrete group derives from this class and
// overrides the operations its process types handle; every other selector still gets an inherited
// status. The object itself holds only the five group-wide values at the end, so anything kept per
// process or per type has to live in the subclass.
class CProcessGroupInterface {
public:
    // Argument records the routines build on their stack for the unpacking calls below.
    struct SProcessSpecifier {
        uint32_t key;
        int32_t inst;
    };
    // Starts with the same two fields as SProcessSpecifier, so a routine fills key and inst the
    // same way in both records. index then picks the control within that process, and the
    // unpacking calls pass it as the index argument.
    struct SControlSpecifier {
        uint32_t key;
        int32_t inst;
        int32_t index;
    };
    struct SParamSpecifier {
        uint32_t key;
        int32_t inst;
        // CallRoutine96 and CallRoutine97 pass value1, value2 and value3 on as a, b and c, in that
        // order. Routine97's d is not in the record; it is the separate value that CallRoutine97
        // receives.
        int16_t value1;
        int16_t value2;
        int16_t value3;
    };
    // Two of these records carry MatchPlugInSpec's last four arguments. With a first record {1, 2}
    // and a second record {3, 4}, CallMatchPlugInSpec(spec, a, &first, &second) becomes
    // MatchPlugInSpec(spec, a, 1, 2, 3, 4).
    struct SStemSpecifier {
        int32_t first;
        int32_t second;
    };

    // Sample rate 44100, time code 5 and 0, no host data; sets the interface version to 99.
    CProcessGroupInterface();
    // Copy and assignment are deleted, so a group is reached only through pointers such as
    // gProcessGroup. No second object can start out holding a copy of its host data, host value,
    // sample rate or time code values.
    CProcessGroupInterface(const CProcessGroupInterface&) = delete;
    CProcessGroupInterface& operator=(const CProcessGroupInterface&) = delete;

    virtual int32_t Initialize();
    // True for -6 to 173.
    virtual bool SupportsSelector(int16_t selector);
    virtual int32_t GetProductID();
    virtual int32_t GroupHook3(int32_t value);
    virtual int32_t UpdateView(uint32_t key, int32_t inst, Rect* rect);
    virtual int32_t HandleClick(uint32_t key, int32_t inst, EventRecord* event);
    virtual int32_t DoKeyEvent(uint32_t key, int32_t inst, EventRecord* event,
                               unsigned char* handled);
    virtual int32_t Idle(uint32_t key, int32_t inst, EventRecord* event);
    virtual int32_t GetViewRect(uint32_t key, int32_t inst, Rect* rect);
    virtual int32_t SetViewPort(uint32_t key, int32_t inst, OpaqueGrafPtr* port);
    virtual int32_t SetViewOrigin(uint32_t key, int32_t inst, Point origin);
    // Length-prefixed "Other", cut to maximum characters.
    virtual int32_t GetManufacturerName(int32_t maximum, char* text);
    virtual int32_t Routine25(uint32_t key, int32_t* out);
    // An empty text.
    virtual int32_t GetTypeName(uint32_t key, int32_t maximum, char* text);
    // The only pure operation. For each type number it writes the manufacturer, plug-in and type
    // ids through the three pointers. It has no default, so a class that leaves it out cannot be
    // instantiated.
    virtual int32_t GetTypeIdentity(int32_t number, uint32_t* manufacturer, uint32_t* plugIn,
                                    uint32_t* typeID) = 0;
    virtual int32_t SetSampleRate(int32_t rate);
    virtual int32_t SetHostFlag(int32_t value);
    virtual int32_t SetTimeCodeInfo(SFicTimeCodeInfo* info);
    virtual int32_t GroupHook18(int32_t value);
    virtual int32_t ActivateView(uint32_t key, int32_t inst);
    virtual int32_t DeactivateView(uint32_t key, int32_t inst);
    // Asked per process type rather than per instance: only key says what is counted. The answer
    // is a 16-bit host short, so a type can report at most 32767 inputs; GetTypeNumOutputs works
    // the same way.
    virtual int32_t GetTypeNumInputs(uint32_t key, int32_t unused, int16_t* count);
    // Three formats of -100; -7110.
    virtual int32_t GetTypeStemFormats(uint32_t key, int32_t unused,
                                       SFicPlugInStemFormats* formats);
    // Keeps the host's component callback for the whole library.
    virtual int32_t SetHostCallback(HostCallbackProc callback);
    virtual int32_t Routine15(uint32_t key, int32_t inst, EventRecord* event);
    virtual int32_t Routine16();
    virtual int32_t GetTypeNumOutputs(uint32_t key, int32_t unused, int16_t* count);
    virtual int32_t Routine18();
    // The new process's instance id comes back through inst. Later calls that take an inst for the
    // same key, DeleteProcess among them, use that value.
    virtual int32_t CreateProcess(uint32_t key, int32_t* inst);
    virtual int32_t DeleteProcess(uint32_t key, int32_t inst);
    virtual int32_t Routine144(uint32_t key, int32_t inst);
    virtual int32_t GroupHook31();
    virtual int32_t GetNumProcessTypes(int16_t* count);
    virtual int32_t SetNumInputs(uint32_t key, int32_t inst, int16_t count);
    virtual int32_t SetNumOutputs(uint32_t key, int32_t inst, int16_t count);
    virtual int32_t Routine79(uint32_t key, int16_t* out);
    virtual int32_t GroupHook36(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
                                char* text);
    virtual int32_t GroupHook37(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f);
    virtual int32_t IsInputConnected(uint32_t key, int32_t inst, int32_t port, unsigned char* out);
    // Out 1.
    virtual int32_t IsOutputAvailable(uint32_t key, int32_t inst, int32_t port, unsigned char* out);
    virtual int32_t IsOutputConnected(uint32_t key, int32_t inst, int32_t port, unsigned char* out);
    // connection is pointer-sized (intptr_t) rather than a 32-bit host long, so in a 64-bit build
    // it can carry a full address. key, inst and port stay 32-bit; ConnectOutput takes the same
    // kind of value.
    virtual int32_t ConnectInput(uint32_t key, int32_t inst, int32_t port, intptr_t connection);
    virtual int32_t ConnectOutput(uint32_t key, int32_t inst, int32_t port, intptr_t connection);
    virtual int32_t DisconnectInput(uint32_t key, int32_t inst, int32_t port);
    virtual int32_t DisconnectOutput(uint32_t key, int32_t inst, int32_t port);
    virtual int32_t GroupHook45(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f);
    virtual int32_t Routine35(int32_t* out, char** text);
    // Out 0; out 1 and second 27 when selector is 21 and value positive.
    virtual int32_t Routine136(int16_t selector, int32_t* answer, int32_t value, uint32_t* second);
    virtual int32_t GetProcessHostLongs(int32_t* first, int32_t* second, uint32_t key, int32_t inst,
                                        int32_t value);
    virtual int32_t GetProcessHostLongs2(int32_t* first, int32_t* second, uint32_t key,
                                         int32_t inst, int32_t value);

    // Messages to the host through the component callback: -7175 without a callback, -7176 when
    // no block can be had, else the callback's status.
    virtual int32_t HostCallback17(int32_t* first, int32_t* second, int32_t a, int32_t b, int32_t c,
                                   int32_t d);
    // These messages share HostCallback17's statuses. Each one needs the callback from
    // SetHostCallback or CallSetHostCallback to be set first; until then it answers -7175 without
    // reaching the host.
    virtual int32_t HostCallback11(int32_t a, int32_t b);
    // pointer is passed on to the host alongside a, b and c; this declaration says nothing about
    // who owns it afterwards.
    virtual int32_t HostCallback12(int32_t a, int32_t b, int32_t c, void* pointer);
    virtual int32_t HostCallback14(int32_t a, int32_t b);
    virtual int32_t HostCallback19(int32_t a, int32_t b, int32_t c);
    virtual int32_t HostCallback20(int32_t a, int32_t b);

    virtual int32_t GetNumControls(uint32_t key, int32_t inst, int16_t* count);
    virtual int32_t GetMasterBypassControl(uint32_t key, int32_t inst, int32_t* index);
    virtual int32_t IsControlAutomatable(uint32_t key, int32_t inst, int32_t index, int16_t* out);
    virtual int32_t GetControlNumSteps(uint32_t key, int32_t inst, int32_t index, int32_t* steps);
    virtual int32_t GetControlName(uint32_t key, int32_t inst, int32_t index, char* text);
    // CallGetControlNameOfLength fills key, inst and index from a SControlSpecifier. It then
    // passes text, length, nameKey and out unchanged, in that order.
    virtual int32_t GetControlNameOfLength(uint32_t key, int32_t inst, int32_t index, char* text,
                                           int32_t length, uint32_t nameKey, int16_t* out);
    virtual int32_t GetControlValue(uint32_t key, int32_t inst, int32_t index, int32_t* value);
    virtual int32_t SetControlValue(uint32_t key, int32_t inst, int32_t index, int32_t value);
    virtual int32_t Routine49(uint32_t key, int32_t inst, int32_t index,
                              SFicAutoTimeRampData* ramp);
    // Null by default; the routine answers the pointer as its result.
    virtual SFicTDMAutoElem** Routine73(uint32_t key, int32_t inst, int32_t value);
    // Works like Routine73: the pointer is the return value, not a status. CallRoutine74 stores it
    // through result and answers 0, so a caller going through the unpacking call never sees a
    // failure status from this operation.
    virtual void* Routine74(uint32_t key, int32_t inst, int32_t value);
    virtual int32_t GetResourceUnitCount(uint32_t key, int32_t inst, uint32_t type, int16_t id);
    // The three 16-bit values follow the resource type. CallGetResourceUnitValue supplies them
    // after the process's key and inst, keeping their order.
    virtual int32_t GetResourceUnitValue(uint32_t key, int32_t inst, uint32_t type, int16_t a,
                                         int16_t b, int16_t c);
    virtual int32_t HasResourceEntry(uint32_t key, int32_t inst, uint32_t type, int16_t id);
    // -7000.
    virtual int32_t Routine166(uint32_t key, int32_t unused, char* text, int32_t* out);
    // -7000.
    virtual int32_t Routine167(uint32_t key, int32_t unused, int32_t* out);
    virtual int32_t GetGroupKind();
    virtual int32_t SetBypass(uint32_t key, int32_t inst, int32_t value, unsigned char on);
    virtual int32_t IsBypassed(uint32_t key, int32_t inst, int32_t value, unsigned char* out);
    virtual int32_t Routine50(uint32_t key, int32_t inst, int32_t value, unsigned char flag);
    virtual int32_t Routine52(uint32_t key, int32_t inst, int32_t value, unsigned char* out);
    virtual int32_t Routine133(uint32_t key, int32_t inst, uint32_t a, uint32_t b, int32_t* out);
    virtual int32_t Routine134(uint32_t key, int32_t unused, uint32_t* out);
    virtual int32_t GetMasterBypassForTypeFlags(uint32_t key, int32_t inst, uint32_t mask,
                                                uint32_t* out);
    virtual int32_t GetNumMeters(uint32_t key, int32_t inst, int32_t* count);
    virtual int32_t GetMeterValue(uint32_t key, int32_t inst, int32_t meter, int32_t* value);
    virtual int32_t Routine55(uint32_t key, int32_t inst, int32_t value, char* text);
    virtual int32_t GetMeterOrientation(uint32_t key, int32_t inst, int32_t meter,
                                        EMeterOrientation* out);
    virtual int32_t CountMetersOfType(uint32_t key, int32_t inst, EMeterType type, int32_t* count);
    virtual int32_t GetMeterIndexOfType(uint32_t key, int32_t inst, EMeterType type, int32_t n,
                                        int32_t* index);
    virtual int32_t GetClipState(uint32_t key, int32_t inst, unsigned char* out);
    virtual int32_t ClearClips(uint32_t key, int32_t inst);
    virtual int32_t Routine160(uint32_t key, int32_t inst, int32_t a, int32_t b, unsigned char c);
    virtual int32_t Routine161(uint32_t key, int32_t inst, unsigned char* out);
    virtual int32_t Routine162(uint32_t key, int32_t inst, int32_t a, void* b, unsigned char* out);
    virtual int32_t Routine163(uint32_t key, int32_t inst);
    virtual int32_t Routine164(uint32_t key, int32_t inst, int32_t a, int32_t b);
    virtual int32_t GetNumChunks(uint32_t key, int32_t inst, int32_t* count);
    // GetChunkName, GetChunkSize, GetChunk and SetChunk all take a 32-bit chunk id rather than a
    // position. A caller that only has a position converts it here first, with GetNumChunks giving
    // the number of positions.
    virtual int32_t GetChunkIDByIndex(uint32_t key, int32_t inst, int32_t index, uint32_t* id);
    virtual int32_t GetChunkName(uint32_t key, int32_t inst, uint32_t id, unsigned char* name);
    virtual int32_t GetChunkSize(uint32_t key, int32_t inst, uint32_t id, int32_t* size);
    virtual int32_t GetChunk(uint32_t key, int32_t inst, uint32_t id, SFicPlugInChunk* chunk);
    virtual int32_t SetChunk(uint32_t key, int32_t inst, uint32_t id, SFicPlugInChunk* chunk);
    // Out 0; -9007.
    virtual int32_t CompareActiveChunk(uint32_t key, int32_t inst, SFicPlugInChunk* chunk,
                                       unsigned char* equal);
    virtual int32_t Routine165(uint32_t key, int32_t inst, char* text);
    virtual int32_t Routine171(uint32_t key, int32_t inst, void* pointer);
    virtual int32_t GetChangeCount(uint32_t key, int32_t inst, int32_t* count);
    // -7055.
    virtual int32_t ResolvePlugInSpec(SFicPlugInSpec* spec, int32_t inputs, int32_t outputs);
    // -7055.
    virtual int32_t MatchPlugInSpec(SFicPlugInSpec* spec, int32_t a, int32_t b, int32_t c,
                                    int32_t d, int32_t e);
    virtual int32_t Routine69(unsigned char flag);
    virtual int32_t Routine71(uint32_t key, int32_t inst, int32_t value, unsigned char flag);
    virtual int32_t Routine70(unsigned char flag);
    virtual int32_t Routine72(unsigned char flag);
    virtual int32_t HostCallback15(int32_t a, void* pointer);
    // -7000.
    virtual int32_t GetDSPCodeInfo(void* dspRecord, int16_t kind, void* out);
    virtual int32_t GetAuxShort(uint32_t key, int32_t inst, int16_t* out);
    virtual int32_t GetAuxLong(uint32_t key, int32_t inst, int32_t* out);
    // -7000 for the following eleven.
    virtual int32_t MarkProcessTypesAvailable(int32_t kind);
    virtual int32_t GetTypeKind(uint32_t key, int32_t* kind);
    // Separate from SupportsSelector. This one asks per process type and takes a 32-bit selector.
    // By default it fails with -7000 rather than answering from the -6 to 173 range that
    // SupportsSelector uses for the whole group.
    virtual int32_t IsSelectorSupported(uint32_t key, int32_t selector, int32_t* answer);
    virtual int32_t GetStringForKey(uint32_t key, int32_t inst, int32_t stringKey,
                                    unsigned char* text);
    virtual int32_t GetDefaultFormat(uint32_t key, int32_t inst, int16_t a, int16_t b,
                                     char* format);
    virtual int32_t CheckFormat(uint32_t key, int32_t inst, int16_t a, int16_t b, char* format);
    // Gets a, b and c from a SParamSpecifier's value1, value2 and value3 when called through
    // CallRoutine96, which also passes out unchanged.
    virtual int32_t Routine96(uint32_t key, int32_t inst, int16_t a, int16_t b, int16_t c,
                              int16_t* out);
    // When called through CallRoutine97, a, b and c come from the record, d from CallRoutine97's
    // own value, and text last.
    virtual int32_t Routine97(uint32_t key, int32_t inst, int16_t a, int16_t b, int16_t c,
                              int16_t d, char* text);
    virtual int32_t CopyInputInfoToOutputs(uint32_t key, int32_t inst);
    virtual int32_t Routine102(uint32_t key, int32_t inst, int32_t a, int32_t b);
    virtual int32_t Routine103(uint32_t key, int32_t inst, int16_t a, int32_t b, int32_t* out);
    // RenderAudioAux and RenderAudio come after the eleven operations covered by the -7000 note
    // above, so that note does not describe their defaults.
    virtual int32_t RenderAudioAux(uint32_t key, int32_t inst, int32_t* samples);
    virtual int32_t RenderAudio(uint32_t key, int32_t inst, int32_t* samples);
    virtual int32_t AddToControlValue(uint32_t key, int32_t inst, int32_t index, int32_t delta);
    virtual int32_t GetControlFlags(uint32_t key, int32_t inst, int32_t index, int32_t* flags);
    virtual int32_t GetBaseNameID(uint32_t key, int32_t inst, void** id);
    virtual int32_t GetControlNameID(uint32_t key, int32_t inst, int32_t index, void** id);
    // Out 1.
    virtual int32_t IsControlContinuous(uint32_t key, int32_t inst, int32_t index, int32_t* out);
    virtual int32_t GetControlTypeCode(uint32_t key, int32_t inst, int32_t index, int32_t* code);
    // CallGetControlValueString supplies key, inst and index from its SControlSpecifier. It then
    // passes value, text and length in that order.
    virtual int32_t GetControlValueString(uint32_t key, int32_t inst, int32_t index, int32_t value,
                                          char* text, int32_t length);
    virtual int32_t GetControlHighlightInfo(uint32_t key, int32_t inst, int32_t index, int16_t* on,
                                            int16_t* colour);
    virtual int32_t SetControlHighlightInfo(uint32_t key, int32_t inst, int32_t index, int16_t on,
                                            int16_t colour);
    virtual int32_t UpdateControlValue(uint32_t key, int32_t inst, int32_t index, int32_t value);
    virtual int32_t AddToControlValueDirect(uint32_t key, int32_t inst, int32_t index,
                                            int32_t delta);
    virtual int32_t GetControlIndexFromPoint(uint32_t key, int32_t inst, Point point,
                                             int32_t* index);
    virtual int32_t GetControlDefaultValue(uint32_t key, int32_t inst, int32_t index,
                                           int32_t* value);
    // -7304.
    virtual int32_t GetControlValueInfo(uint32_t key, int32_t inst, int32_t a, int32_t b, int32_t c,
                                        int32_t* out);
    virtual int32_t Routine59(uint32_t key, int32_t inst, int32_t a, int32_t b, int16_t* out);
    // Stores the second value.
    virtual int32_t SetHostValue(int32_t first, int32_t value);
    virtual int32_t Routine123(uint32_t key, int32_t inst, int32_t value, SASPRegion* region);
    virtual int32_t Routine124(uint32_t key, int32_t inst, int32_t value, SASPRegion* region);
    virtual int32_t SetPassValue(uint32_t key, int32_t inst, int32_t value);
    // The base lock: nothing to take, depth 0.
    virtual int32_t Lock();
    // Answers a bool, not a status, unlike Lock and Unlock. A subclass that takes a real lock
    // overrides all three together, since YieldLock builds on Lock and Unlock.
    virtual bool TryLock();
    // A real lock needs a depth count kept by Lock and Unlock. YieldLock releases down to zero and
    // then retakes up to the caller's depth. With two nested Locks, YieldLock unlocks twice and
    // locks twice, so the caller still holds depth 2 afterwards.
    virtual int32_t Unlock();
    // Releases the lock completely, lets the host run, then takes it again to the caller's depth;
    // answers the last Lock's status.
    virtual int32_t YieldLock();
    // The version is library-wide and no member stores it. Setting it from one group changes the
    // value that replaces the constructor's 99 for the whole library, not just for this object.
    virtual void SetInterfaceVersion(int32_t version);
    virtual int32_t SetPlugInSpec(uint32_t key, int32_t inst, SFicPlugInSpec* spec);
    virtual int32_t GetPlugInSpec(uint32_t key, int32_t inst, SFicPlugInSpec* spec);
    virtual int32_t Routine141(uint32_t key, int32_t inst, SFicPlugInSpec* spec, int32_t a,
                               int32_t* out);
    virtual int32_t Routine142(uint32_t key, int32_t inst, SFicPlugInSpec* spec, int32_t a,
                               int32_t* out);
    virtual int32_t Routine143(uint32_t key, int32_t inst, int32_t a, unsigned char flag);
    virtual int32_t Routine151(uint32_t key, int32_t inst, int32_t a, int32_t b);
    virtual int32_t Routine152(uint32_t key, int32_t inst, int32_t a, int32_t* out);
    virtual int32_t Routine153(uint32_t key, int32_t inst, int32_t* out);
    virtual int32_t Routine154(uint32_t key, int32_t inst, int32_t a, int32_t b);
    virtual int32_t Routine155(uint32_t key, int32_t inst, int32_t a, int32_t* out);
    virtual int32_t Routine157(uint32_t key, int32_t inst, int32_t a, unsigned char flag);
    // -7000 for the following six.
    virtual int32_t GetNumStems(uint32_t key, int32_t inst, int32_t* count);
    virtual int32_t GetStemInfo(uint32_t key, int32_t inst, int32_t index,
                                SFicPlugInStemInfo* info);
    virtual int32_t Routine168(uint32_t key, int32_t inst, void* pointer);
    virtual int32_t Routine169(uint32_t key, int32_t inst, SFileList* a, SFileList* b);
    virtual int32_t Routine170(uint32_t key, int32_t inst, SFileList* a, SFileList* b,
                               unsigned char flag);
    virtual int32_t Routine173(uint32_t key, int32_t inst);
    // Follows the six -7000 operations above, so that note does not give this one's default. The
    // interface pointer comes back through out.
    virtual int32_t Routine172(uint32_t key, int32_t inst, IACFUnknown** out);
    virtual int32_t GetTimeCodeValue1();
    virtual int32_t GetTimeCodeValue2();
    virtual int32_t GetSampleRate();
    // Virtual, so a derived group deleted through a base pointer such as gProcessGroup runs its
    // own destructor first.
    virtual ~CProcessGroupInterface();

    // Selector 38: keeps the host's pointer, sent in the host callback messages; 0.
    int32_t SetHostData(void* data);

    // Unpacking calls of the routines that pack their arguments: each calls the operation of its
    // selector with the arguments in the routine's order.
    int32_t CallGetControlValueString(SControlSpecifier* control, int32_t value, char* text,
                                      int32_t length);
    // Reads key and inst from process and passes type, a, b and c on unchanged. Only the process
    // identity is packed into a record.
    int32_t CallGetResourceUnitValue(SProcessSpecifier* process, uint32_t type, int16_t a,
                                     int16_t b, int16_t c);
    int32_t CallGetControlNameOfLength(SControlSpecifier* control, char* text, int32_t length,
                                       uint32_t nameKey, int16_t* out);
    // Calls Routine96 with the record's key, inst, value1, value2 and value3, then out. For {key
    // 7, inst 2, values 1, 2, 3}, that is Routine96(7, 2, 1, 2, 3, out).
    int32_t CallRoutine96(SParamSpecifier* param, int16_t* out);
    // Same record unpacking as CallRoutine96. value becomes Routine97's fourth 16-bit argument d,
    // and text comes last.
    int32_t CallRoutine97(SParamSpecifier* param, int16_t value, char* text);
    // Unpacks both stem records in order, first then second, each as its first and second field.
    // It answers MatchPlugInSpec's status, which is -7055 unless a subclass overrides it.
    int32_t CallMatchPlugInSpec(SFicPlugInSpec* spec, int32_t a, SStemSpecifier* first,
                                SStemSpecifier* second);
    // SetHostCallback; 0.
    int32_t CallSetHostCallback(HostCallbackProc callback);
    // Routine73 and Routine74, their pointer stored through result; 0.
    int32_t CallRoutine73(uint32_t key, int32_t inst, int32_t value, SFicTDMAutoElem*** result);
    // Writes the pointer from Routine74 through result, which is null unless a subclass overrides
    // Routine74, and answers 0 either way.
    int32_t CallRoutine74(uint32_t key, int32_t inst, int32_t value, void** result);
    // Null until selector 38 reaches SetHostData. Host callback messages sent before that carry a
    // null pointer.
    void* GetHostData() const { return m_hostData; }
    // 0 until SetHostValue is called; afterwards it holds the second argument of the most recent
    // call.
    int32_t GetHostValue() const { return m_hostValue; }

private:
    // Holds SetHostValue's second argument and is read through GetHostValue. Like every field
    // here, one value is shared by the whole group.
    int32_t m_hostValue = 0;
    // Group-wide, not per process: every instance of every type the group serves sees the same
    // rate.
    int32_t m_sampleRate = 44100;
    // One of two group-wide time code values with independent defaults. Each is read on its own by
    // GetTimeCodeValue1 or GetTimeCodeValue2.
    int32_t m_timeCode1 = 5;
    int32_t m_timeCode2 = 0;
    // Only kept and handed back: nothing declared here reads through it. It is set by SetHostData
    // and returned by GetHostData.
    void* m_hostData = nullptr;
};

// The library's single process group; null until the first open and after the last close.
extern CProcessGroupInterface* gProcessGroup;

// For the DSP layer: the group's GetDSPCodeInfo; -7026 without a group.
int32_t GroupGetDSPCodeInfo(void* dspRecord, int16_t kind, void* out);
