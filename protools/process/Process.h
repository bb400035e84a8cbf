// CProcess: one running instance of a plug-in effect. Every host routine that names an instance
// ends in one of its virtual operations (the routine selector that reaches an operation is noted
// beside it; "-" means it is called inside the library). The process owns its controls
// (1-based), its view and, while the host's control data service is present, one service name
// and three listeners per control, through which the host watches, reads and writes control
// values.
//
// Every operation answers a 32-bit status (0 success) unless declared otherwise; "long" values of
// the host are 32-bit and "short" values 16-bit in every build.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "HostControlData.h"
#include "HostRecords.h"
#include "PlugInChunk.h"
#include "ProcessInstance.h"
#include "ResourceCache.h"
#include "ToolboxTypes.h"

// Declares the abstract instance class that every host routine naming a plug-in instance reaches
// through one virtual member, along with the state those members share. Controls are appended to
// m_controls, and each takes the new count as its 1-based index, so the control with index n is
// element n-1 there. The per-control vectors used with the control data service leave slot 0 empty
// and keep control n at slot n. Subclasses must supply GetNumInputs and GetNumOutputs, and
// NumInputs and NumOutputs build on them for callers inside the library. The forward declarations
// let the header hold pointers to controls, the type and the view without their definitions.
class CPluginControl;
class CProcessType;
class IProcessType2;
class CPlugInView;
class IViewProcess;

class CProcess : public IProcessInstance {
public:
    CProcess();
    // Copying is deleted because an instance holds plain pointers to the controls it has taken
    // over, to its view and to host listener objects. A copy would leave two instances claiming
    // the same objects.
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    virtual int32_t Initialize();                     // -
    virtual int32_t Uninitialize();                   // -
    virtual void SetProcessType(CProcessType* type);  // -
    // The owning type's DSP-side interface: kept by the DSP process.
    virtual void SetTypeLink(IProcessType2* type);                              // -
    virtual int32_t Idle(EventRecord* event);                                   // 3
    virtual int32_t DoTokenIdle();                                              // -
    virtual int32_t UpdateView(Rect* rect);                                     // 0
    virtual int32_t HandleClick(EventRecord* event);                            // 1
    virtual int32_t DoKeyEvent(EventRecord* event, unsigned char* handled);     // 2
    virtual int32_t GetViewRect(Rect* rect);                                    // 4
    virtual int32_t SetViewPort(OpaqueGrafPtr* port);                           // 47
    virtual int32_t SetViewOrigin(Point origin);                                // 48
    virtual int32_t SetSampleRate(int32_t rate);                                // 7
    virtual int32_t SetHostFlag(int32_t value);                                 // 125
    virtual int32_t SetBypass(int32_t value, unsigned char on);                 // 39
    virtual int32_t SetTimeCodeInfo(SFicTimeCodeInfo* info);                    // 111
    virtual int32_t GetTimeCodeValue1();                                        // -
    virtual int32_t GetTimeCodeValue2();                                        // -
    virtual void SetTypeIndex(int16_t index);                                   // -
    virtual int16_t GetTypeIndex();                                             // -
    virtual void SetInstanceID(int16_t id);                                     // -
    virtual int16_t GetInstanceID();                                            // -
    virtual void SetHostLong1(int32_t value);                                   // (36, 37)
    virtual int32_t GetHostLong1(int32_t* value);                               // (36, 37)
    virtual void SetHostLong2(int32_t value);                                   // (36, 37)
    virtual int32_t GetHostLong2(int32_t* value);                               // (36, 37)
    // These two are pure virtual, so CProcess cannot be created on its own. Each concrete process
    // reports its own channel counts, and NumInputs and NumOutputs turn any non-zero status from
    // them into an exception.
    virtual int32_t GetNumInputs(int16_t* count) = 0;                           // -
    virtual int32_t GetNumOutputs(int16_t* count) = 0;                          // -
    virtual int32_t SetNumInputs(int16_t count);                                // 23
    virtual int32_t SetNumOutputs(int16_t count);                               // 24
    virtual int32_t IsInputConnected(int32_t port, unsigned char* connected);   // 27
    virtual int32_t IsOutputAvailable(int32_t port, unsigned char* available);  // 28
    virtual int32_t IsOutputConnected(int32_t port, unsigned char* connected);  // 29
    virtual int32_t ConnectInput(int32_t port, intptr_t connection);            // 30
    virtual int32_t ConnectOutput(int32_t port, intptr_t connection);           // 31
    virtual int32_t DisconnectInput(int32_t port);                              // 32
    virtual int32_t DisconnectOutput(int32_t port);                             // 33
    virtual int32_t GetNumControls(int16_t* count);                             // 40
    virtual int32_t GetMasterBypassControl(int32_t* index);                     // 132
    virtual int32_t IsControlAutomatable(int32_t index, int16_t* automatable);  // 41
    virtual int32_t GetControlNumSteps(int32_t index, int32_t* steps);          // 42
    virtual int32_t GetControlValueFromText(int32_t index, int32_t* value, const char* text);
    virtual int32_t IsControlKeyAccepted(int32_t index, char character, bool* accepted);
    // text: length-prefixed, room for length characters.
    virtual int32_t GetControlValueText(int32_t index, int32_t value, unsigned char* text,
                                        int32_t length);
    // text: 32 bytes, zero-terminated.
    virtual int32_t GetControlName(int32_t index, char* text);  // 44
    virtual int32_t GetControlNameOfLength(int32_t index, char* text, int32_t length, uint32_t key,
                                           int16_t* out);                                // 131
    virtual int32_t GetControlNameFromSlot(int32_t index, char* text);                   // -
    virtual int32_t GetControlValue(int32_t index, int32_t* value);                      // 45
    virtual int32_t SetControlValue(int32_t index, int32_t value);                       // 46
    virtual int32_t AddToControlValue(int32_t index, int32_t delta);                     // 81
    virtual int32_t GetControlDefaultValue(int32_t index, int32_t* value);               // 109
    virtual int32_t SetControlDefaultValue(int32_t index, int32_t value);                // -
    virtual int32_t GetControlValueInfo(int32_t a, int32_t b, int32_t c, int32_t* out);  // 156
    virtual int32_t Routine49(int32_t index, SFicAutoTimeRampData* ramp);                // 49
    virtual SFicTDMAutoElem** Routine73(int32_t value);                                  // 73
    virtual void* Routine74(int32_t value);                                              // 74
    virtual int32_t GetResourceUnitCount(uint32_t type, int16_t key);                    // 120
    virtual int32_t GetResourceUnitValue(uint32_t type, int16_t key, int16_t row,
                                         int16_t column);                                // 121
    virtual int32_t HasResourceEntry(uint32_t type, int16_t key);                        // 129
    virtual int32_t IsBypassed(int32_t value, unsigned char* bypassed);                  // 51
    virtual int32_t Routine50(int32_t value, unsigned char flag);                        // 50
    virtual int32_t Routine52(int32_t value, unsigned char* out);                        // 52
    virtual int32_t GetMasterBypassForTypeFlags(uint32_t mask, uint32_t* index);         // 135
    virtual int32_t GetNumMeters(int32_t* count);                                        // 53
    virtual int32_t GetMeterValue(int32_t meter, int32_t* value);                        // 54
    virtual int32_t Routine55(int32_t value, char* text);                                // 55
    virtual int32_t GetMeterOrientation(int32_t meter, EMeterOrientation* orientation);  // 146
    virtual int32_t CountMetersOfType(EMeterType type, int32_t* count);                  // 147
    virtual int32_t GetMeterIndexOfType(EMeterType type, int32_t n, int32_t* index);     // 148
    virtual int32_t GetClipState(unsigned char* clipped);                                // 149
    virtual int32_t ClearClips();                                                        // 150
    virtual void Hook70(int32_t a, int32_t b);                                           // -
    virtual int32_t Routine160(int32_t a, int32_t b, unsigned char c);                   // 160
    virtual int32_t Routine161(unsigned char* out);                                      // 161
    virtual int32_t Routine162(int32_t a, void* b, unsigned char* out);                  // 162
    virtual int32_t Routine163();                                                        // 163
    virtual int32_t Routine164(int32_t a, int32_t b);                                    // 164
    virtual int32_t GetNumChunks(int32_t* count);                                        // 62
    virtual int32_t GetChunkIDByIndex(int32_t index, uint32_t* id);                      // 63
    virtual int32_t GetChunkName(uint32_t id, unsigned char* name);                      // 64
    virtual int32_t GetChunkSize(uint32_t id, int32_t* size);                            // 65
    virtual int32_t GetChunk(uint32_t id, SFicPlugInChunk* chunk);                       // 66
    virtual int32_t SetChunk(uint32_t id, SFicPlugInChunk* chunk);                       // 67
    virtual int32_t CompareActiveChunk(SFicPlugInChunk* chunk, unsigned char* equal);    // 128
    virtual int32_t GetChangeCount(int32_t* count);                                      // 110
    virtual int32_t Routine165(char* text);                                              // 165
    virtual int32_t Routine171(void* pointer);                                           // 171
    virtual int32_t Routine69(unsigned char flag);                                       // 69
    virtual int32_t Routine71(int32_t value, unsigned char flag);                        // 71
    virtual int32_t Routine72(unsigned char flag);                                       // 72
    virtual int32_t GetAuxShort(int16_t* out);                                           // 80
    virtual int32_t GetAuxLong(int32_t* out);                                            // 145
    virtual int32_t ActivateView();                                                      // 8
    virtual int32_t DeactivateView();                                                    // 9
    virtual int32_t GetDefaultFormat(int16_t a, int16_t b, char* format);                // 94
    virtual int32_t CheckFormat(int16_t a, int16_t b, char* format);                     // 95
    virtual int32_t Routine96(int16_t a, int16_t b, int16_t c, int16_t* out);            // 96
    virtual int32_t Routine97(int16_t a, int16_t b, int16_t c, int16_t d, char* text);   // 97
    virtual int32_t CopyInputInfoToOutputs();                                            // 101
    virtual int32_t Routine102(int32_t a, int32_t b);                                    // 102
    virtual int32_t Routine103(int16_t a, int32_t b, int32_t* out);                      // 103
    virtual int32_t RenderAudioAux(int32_t* samples);                                    // 104
    virtual int32_t RenderAudio(int32_t* samples);                                       // 105
    // These pair with the Free and Delete operations further down. None of the six has a host
    // selector, so only the library itself decides when the host-side names and listeners are
    // reserved and released.
    virtual int32_t ReserveBaseName(uint32_t parent);                                    // -
    virtual int32_t ReserveControlNames();                                               // -
    virtual int32_t CreateControlListeners();                                            // -
    virtual int32_t FreeBaseName();                                                      // -
    virtual int32_t FreeControlNames();                                                  // -
    virtual int32_t DeleteControlListeners();                                            // -
    virtual int32_t HighlightControl(int32_t index, int16_t on, int16_t value1, int16_t value2,
                                     const char* text);                       // -
    virtual int32_t UpdateControlView(int32_t index, int32_t value);          // -
    virtual int32_t UpdateControlValue(int32_t index, int32_t value);         // 99
    virtual void UpdateControlValueInAlgorithm(int32_t index);                // -
    virtual int32_t AddToControlValueDirect(int32_t index, int32_t delta);    // 100
    virtual int32_t GetControlFlags(int32_t index, int32_t* flags);           // 82
    virtual int32_t IsControlContinuous(int32_t index, int32_t* continuous);  // 88
    virtual int32_t GetControlTypeCode(int32_t index, int32_t* code);         // 89
    virtual int32_t GetBaseNameID(void** id);                                 // 85
    virtual int32_t GetControlNameID(int32_t index, void** id);               // 86
    // 90
    virtual int32_t GetControlValueString(int32_t index, int32_t value, char* text, int32_t length);
    virtual int32_t GetControlHighlightInfo(int32_t index, int16_t* on, int16_t* colour);  // 126
    virtual int32_t SetControlHighlightInfo(int32_t index, int16_t on, int16_t colour);    // 127
    virtual int32_t TouchControl(int32_t index);                                           // -
    virtual int32_t ReleaseControl(int32_t index);                                         // -
    virtual int32_t GetControlIndexFromPoint(Point point, int32_t* index);                 // 87
    // text: zero-terminated, room for 256 bytes.
    virtual int32_t GetBaseName(char* text);                                     // -
    virtual int32_t GetStringForKey(int32_t key, unsigned char* text);           // 108
    virtual int32_t SetHostValue(int32_t ignored, int32_t value);                // 122
    virtual int32_t GetControlID(int32_t index, uint32_t* id);                   // -
    virtual int32_t SetPassValue(int32_t value);                                 // 130
    virtual int32_t HandleToken(const void* token);                              // -
    virtual int32_t GetPlugInSpec(SFicPlugInSpec* spec);                         // 140
    virtual int32_t SetPlugInSpec(SFicPlugInSpec* spec);                         // 139
    virtual int32_t Routine141(SFicPlugInSpec* spec, int32_t a, int32_t* out);   // 141
    virtual int32_t Routine142(SFicPlugInSpec* spec, int32_t a, int32_t* out);   // 142
    virtual int32_t Routine143(int32_t a, unsigned char flag);                   // 143
    virtual int32_t GetNumStems(int32_t* count);                                 // 158
    virtual int32_t GetStemInfo(int32_t index, SFicPlugInStemInfo* info);        // 159
    virtual int32_t Routine172(IACFUnknown** out);                               // 172
    virtual int32_t Routine151(int32_t a, int32_t b);                            // 151
    virtual int32_t Routine152(int32_t a, int32_t* out);                         // 152
    virtual int32_t Routine153(int32_t* out);                                    // 153
    virtual int32_t Routine154(int32_t a, int32_t b);                            // 154
    virtual int32_t Routine155(int32_t a, int32_t* out);                         // 155
    virtual int32_t Routine157(int32_t a, unsigned char flag);                   // 157
    virtual int32_t Routine168(void* pointer);                                   // 168
    virtual int32_t Routine169(SFileList* a, SFileList* b);                      // 169
    virtual int32_t Routine170(SFileList* a, SFileList* b, unsigned char flag);  // 170
    virtual int32_t Routine173();                                                // 173
    virtual int32_t Routine144();                                                // 144
    virtual void SetBusyFlag(uint8_t busy);                                      // -
    // The destructor is declared here and defined elsewhere. That lets m_viewProcess, a unique_ptr
    // to the nested CViewProcess that is only declared in this header, be destroyed where that
    // class is complete.
    virtual ~CProcess();
    virtual CPlugInView* CreateView();                             // -
    virtual bool CanSetNumInputs();                                // -
    virtual bool CanSetNumOutputs();                               // -
    virtual const ResourceBytes* GetResourceTable(uint32_t type);  // -

    // Appends a control and takes it over; its index is the new count. Null throws -7053.
    void AddControl(CPluginControl* control);
    // The control at a valid index; any other index throws -7300.
    CPluginControl* GetControl(int32_t index) const;
    // Lets a caller test an index before calling GetControl, instead of catching the -7300 that
    // GetControl throws for an index outside the valid range.
    bool IsValidControlIndex(int32_t index) const;
    // Counts the controls held. AddControl gives each new control the new count as its index, so
    // after three additions this returns 3 and the last control added has index 3. The indices
    // handed out therefore run from 1 up to this value.
    int32_t CountControls() const { return int32_t(m_controls.size()); }
    // GetNumInputs and GetNumOutputs; a non-zero status is thrown.
    int16_t NumInputs();
    int16_t NumOutputs();

    // These accessors return the stored fields as they stand. m_type and m_view are null and
    // m_hostValue, m_passValue and m_busy are 0 from construction, so callers must allow for those
    // values before anything has stored into the fields.
    CProcessType* GetProcessType() const { return m_type; }
    CPlugInView* GetView() const { return m_view; }
    int32_t GetSampleRate() const { return m_sampleRate; }
    int32_t GetHostValue() const { return m_hostValue; }
    int32_t GetPassValue() const { return m_passValue; }
    uint8_t GetBusyFlag() const { return m_busy; }
    // The views' handle on this process (for binding control views).
    IViewProcess* GetViewProcess();

protected:
    // Starts false. It is protected rather than private so that a derived DSP process can read and
    // set it directly.
    bool m_instantiated = false;  // kept by the DSP process

private:
    // Pairs one instance with one control index, so a single pointer to an entry is enough to
    // recover both the process and the control. m_taskValues holds entries of this kind, indexed
    // like the other per-control vectors.
    struct STaskValue {
        CProcess* process;
        int32_t index;
    };
    // Nested and private, so only CProcess can create one. The instance keeps its own in
    // m_viewProcess.
    class CViewProcess;

    // The control data server and object of the group; null without the service.
    static FicObject ControlDataServer();
    static FicObject ControlDataObject();
    int32_t Dispatch(const void* message, int16_t length);
    uint32_t ControlNameID(int32_t index) const;
    int32_t AddSaturated(int32_t index, int32_t delta, bool direct);
    void FreeControlDataArrays();

    CProcessType* m_type = nullptr;
    // Type index and instance ID both start at -1 before SetTypeIndex and SetInstanceID store a
    // value.
    int16_t m_typeIndex = -1;
    int16_t m_instanceID = -1;
    int32_t m_hostLong1 = 0;
    int32_t m_hostLong2 = 0;
    CPlugInView* m_view = nullptr;
    int16_t m_numInputs = 0;
    int16_t m_numOutputs = 0;
    int32_t m_sampleRate;
    int32_t m_hostValue = 0;
    int32_t m_changeCount = 0;
    uint8_t m_busy = 0;
    int32_t m_timeCode1;
    int32_t m_timeCode2;
    uint32_t m_baseNameID = 0;
    uint32_t m_rootNameID = 0;
    // Per-control arrays (index 0 unused), present only while the control data service is.
    std::vector<uint32_t> m_controlNameIDs;
    std::vector<FicObject> m_valueListeners;
    std::vector<FicObject> m_readListeners;
    std::vector<FicObject> m_highlightListeners;
    std::vector<int32_t> m_touchCounts;
    std::vector<STaskValue> m_taskValues;
    int32_t m_passValue = 0;
    // Value-initialized, so every field of the spec is zero or null from construction until a spec
    // is stored.
    SFicPlugInSpec m_spec{};
    // These are plain pointers, yet AddControl takes each one over, so the process is responsible
    // for them. AddControl refuses null with -7053. Adding the same control twice would append it
    // again under a second index.
    std::vector<CPluginControl*> m_controls;
    // Held through unique_ptr, so the view-side helper is destroyed together with the instance.
    std::unique_ptr<CViewProcess> m_viewProcess;
};
