// The per-instance host operations that pass from the group through a process type to one
// process: each names the operation (the same name on the group, the type and the process), the
// process operation's own arguments, the arguments as passed on, and what the type answers when it
// has no process of the instance id (GetStringForKey, which the group completes, is declared
// on its own). OP0 lists the operations without arguments of their own.
//
// Use: define OP(name, parameters, arguments, missing) and OP0(name, missing), then expand
// PT_PROCESS_OPERATIONS(OP, OP0).
#pragma once

// Keeps the per-instance host operations in one list, so the group and the process declare
// matching members from one expansion. Each parameters list is wrapped in parentheses so that its
// commas pass as a single macro argument: the process interface expands it directly after the
// name, while the group strips it with PT_UNPAREN to put the key and instance id in front. Entries
// expand in list order, which sets the declaration order of these virtual members in each class.
// The missing answer is kDAEErrNoProcess for every entry except GetResourceUnitCount,
// GetResourceUnitValue and HasResourceEntry, which answer kDAENoErr.
#define PT_PROCESS_OPERATIONS(OP, OP0)                                                             \
    OP(UpdateView, (Rect * rect), (rect), kDAEErrNoProcess)                                        \
    OP(HandleClick, (EventRecord * event), (event), kDAEErrNoProcess)                              \
    OP(DoKeyEvent, (EventRecord * event, unsigned char* handled), (event, handled),                \
       kDAEErrNoProcess)                                                                           \
    OP(Idle, (EventRecord * event), (event), kDAEErrNoProcess)                                     \
    OP(GetViewRect, (Rect * rect), (rect), kDAEErrNoProcess)                                       \
    OP(SetViewPort, (OpaqueGrafPtr * port), (port), kDAEErrNoProcess)                              \
    OP(SetViewOrigin, (Point origin), (origin), kDAEErrNoProcess)                                  \
    OP0(ActivateView, kDAEErrNoProcess)                                                            \
    OP0(DeactivateView, kDAEErrNoProcess)                                                          \
    OP0(Routine144, kDAEErrNoProcess)                                                              \
    OP(SetNumInputs, (int16_t count), (count), kDAEErrNoProcess)                                   \
    OP(SetNumOutputs, (int16_t count), (count), kDAEErrNoProcess)                                  \
    OP(IsInputConnected, (int32_t port, unsigned char* out), (port, out), kDAEErrNoProcess)        \
    OP(IsOutputAvailable, (int32_t port, unsigned char* out), (port, out), kDAEErrNoProcess)       \
    OP(IsOutputConnected, (int32_t port, unsigned char* out), (port, out), kDAEErrNoProcess)       \
    OP(ConnectInput, (int32_t port, intptr_t connection), (port, connection), kDAEErrNoProcess)    \
    OP(ConnectOutput, (int32_t port, intptr_t connection), (port, connection), kDAEErrNoProcess)   \
    OP(DisconnectInput, (int32_t port), (port), kDAEErrNoProcess)                                  \
    OP(DisconnectOutput, (int32_t port), (port), kDAEErrNoProcess)                                 \
    OP(GetNumControls, (int16_t * count), (count), kDAEErrNoProcess)                               \
    OP(GetMasterBypassControl, (int32_t * index), (index), kDAEErrNoProcess)                       \
    OP(IsControlAutomatable, (int32_t index, int16_t * out), (index, out), kDAEErrNoProcess)       \
    OP(GetControlNumSteps, (int32_t index, int32_t * steps), (index, steps), kDAEErrNoProcess)     \
    OP(GetControlName, (int32_t index, char* text), (index, text), kDAEErrNoProcess)               \
    OP(GetControlNameOfLength,                                                                     \
       (int32_t index, char* text, int32_t length, uint32_t nameKey, int16_t* out),                \
       (index, text, length, nameKey, out), kDAEErrNoProcess)                                      \
    OP(GetControlValue, (int32_t index, int32_t * value), (index, value), kDAEErrNoProcess)        \
    OP(SetControlValue, (int32_t index, int32_t value), (index, value), kDAEErrNoProcess)          \
    OP(Routine49, (int32_t index, SFicAutoTimeRampData * ramp), (index, ramp), kDAEErrNoProcess)   \
    OP(GetResourceUnitCount, (uint32_t type, int16_t id), (type, id), kDAENoErr)                   \
    OP(GetResourceUnitValue, (uint32_t type, int16_t a, int16_t b, int16_t c), (type, a, b, c),    \
       kDAENoErr)                                                                                  \
    OP(HasResourceEntry, (uint32_t type, int16_t id), (type, id), kDAENoErr)                       \
    OP(SetBypass, (int32_t value, unsigned char on), (value, on), kDAEErrNoProcess)                \
    OP(IsBypassed, (int32_t value, unsigned char* out), (value, out), kDAEErrNoProcess)            \
    OP(Routine50, (int32_t value, unsigned char flag), (value, flag), kDAEErrNoProcess)            \
    OP(Routine52, (int32_t value, unsigned char* out), (value, out), kDAEErrNoProcess)             \
    OP(GetMasterBypassForTypeFlags, (uint32_t mask, uint32_t * out), (mask, out),                  \
       kDAEErrNoProcess)                                                                           \
    OP(GetNumMeters, (int32_t * count), (count), kDAEErrNoProcess)                                 \
    OP(GetMeterValue, (int32_t meter, int32_t * value), (meter, value), kDAEErrNoProcess)          \
    OP(Routine55, (int32_t value, char* text), (value, text), kDAEErrNoProcess)                    \
    OP(GetMeterOrientation, (int32_t meter, EMeterOrientation * out), (meter, out),                \
       kDAEErrNoProcess)                                                                           \
    OP(CountMetersOfType, (EMeterType type, int32_t * count), (type, count), kDAEErrNoProcess)     \
    OP(GetMeterIndexOfType, (EMeterType type, int32_t n, int32_t * index), (type, n, index),       \
       kDAEErrNoProcess)                                                                           \
    OP(GetClipState, (unsigned char* out), (out), kDAEErrNoProcess)                                \
    OP0(ClearClips, kDAEErrNoProcess)                                                              \
    OP(Routine160, (int32_t a, int32_t b, unsigned char c), (a, b, c), kDAEErrNoProcess)           \
    OP(Routine161, (unsigned char* out), (out), kDAEErrNoProcess)                                  \
    OP(Routine162, (int32_t a, void* b, unsigned char* out), (a, b, out), kDAEErrNoProcess)        \
    OP0(Routine163, kDAEErrNoProcess)                                                              \
    OP(Routine164, (int32_t a, int32_t b), (a, b), kDAEErrNoProcess)                               \
    OP(GetNumChunks, (int32_t * count), (count), kDAEErrNoProcess)                                 \
    OP(GetChunkIDByIndex, (int32_t index, uint32_t * id), (index, id), kDAEErrNoProcess)           \
    OP(GetChunkName, (uint32_t id, unsigned char* name), (id, name), kDAEErrNoProcess)             \
    OP(GetChunkSize, (uint32_t id, int32_t * size), (id, size), kDAEErrNoProcess)                  \
    OP(GetChunk, (uint32_t id, SFicPlugInChunk * chunk), (id, chunk), kDAEErrNoProcess)            \
    OP(SetChunk, (uint32_t id, SFicPlugInChunk * chunk), (id, chunk), kDAEErrNoProcess)            \
    OP(CompareActiveChunk, (SFicPlugInChunk * chunk, unsigned char* equal), (chunk, equal),        \
       kDAEErrNoProcess)                                                                           \
    OP(Routine165, (char* text), (text), kDAEErrNoProcess)                                         \
    OP(Routine171, (void* pointer), (pointer), kDAEErrNoProcess)                                   \
    OP(GetChangeCount, (int32_t * count), (count), kDAEErrNoProcess)                               \
    OP(Routine71, (int32_t value, unsigned char flag), (value, flag), kDAEErrNoProcess)            \
    OP(GetAuxShort, (int16_t * out), (out), kDAEErrNoProcess)                                      \
    OP(GetAuxLong, (int32_t * out), (out), kDAEErrNoProcess)                                       \
    OP(GetDefaultFormat, (int16_t a, int16_t b, char* format), (a, b, format), kDAEErrNoProcess)   \
    OP(CheckFormat, (int16_t a, int16_t b, char* format), (a, b, format), kDAEErrNoProcess)        \
    OP(Routine96, (int16_t a, int16_t b, int16_t c, int16_t * out), (a, b, c, out),                \
       kDAEErrNoProcess)                                                                           \
    OP(Routine97, (int16_t a, int16_t b, int16_t c, int16_t d, char* text), (a, b, c, d, text),    \
       kDAEErrNoProcess)                                                                           \
    OP0(CopyInputInfoToOutputs, kDAEErrNoProcess)                                                  \
    OP(Routine102, (int32_t a, int32_t b), (a, b), kDAEErrNoProcess)                               \
    OP(Routine103, (int16_t a, int32_t b, int32_t * out), (a, b, out), kDAEErrNoProcess)           \
    OP(RenderAudioAux, (int32_t * samples), (samples), kDAEErrNoProcess)                           \
    OP(RenderAudio, (int32_t * samples), (samples), kDAEErrNoProcess)                              \
    OP(AddToControlValue, (int32_t index, int32_t delta), (index, delta), kDAEErrNoProcess)        \
    OP(GetControlFlags, (int32_t index, int32_t * flags), (index, flags), kDAEErrNoProcess)        \
    OP(GetBaseNameID, (void** id), (id), kDAEErrNoProcess)                                         \
    OP(GetControlNameID, (int32_t index, void** id), (index, id), kDAEErrNoProcess)                \
    OP(IsControlContinuous, (int32_t index, int32_t * out), (index, out), kDAEErrNoProcess)        \
    OP(GetControlTypeCode, (int32_t index, int32_t * code), (index, code), kDAEErrNoProcess)       \
    OP(GetControlValueString, (int32_t index, int32_t value, char* text, int32_t length),          \
       (index, value, text, length), kDAEErrNoProcess)                                             \
    OP(GetControlHighlightInfo, (int32_t index, int16_t * on, int16_t * colour),                   \
       (index, on, colour), kDAEErrNoProcess)                                                      \
    OP(SetControlHighlightInfo, (int32_t index, int16_t on, int16_t colour), (index, on, colour),  \
       kDAEErrNoProcess)                                                                           \
    OP(UpdateControlValue, (int32_t index, int32_t value), (index, value), kDAEErrNoProcess)       \
    OP(AddToControlValueDirect, (int32_t index, int32_t delta), (index, delta), kDAEErrNoProcess)  \
    OP(GetControlIndexFromPoint, (Point point, int32_t * index), (point, index), kDAEErrNoProcess) \
    OP(GetControlDefaultValue, (int32_t index, int32_t * value), (index, value), kDAEErrNoProcess) \
    OP(GetControlValueInfo, (int32_t a, int32_t b, int32_t c, int32_t * out), (a, b, c, out),      \
       kDAEErrNoProcess)                                                                           \
    OP(SetPassValue, (int32_t value), (value), kDAEErrNoProcess)                                   \
    OP(SetPlugInSpec, (SFicPlugInSpec * spec), (spec), kDAEErrNoProcess)                           \
    OP(GetPlugInSpec, (SFicPlugInSpec * spec), (spec), kDAEErrNoProcess)                           \
    OP(Routine141, (SFicPlugInSpec * spec, int32_t a, int32_t * out), (spec, a, out),              \
       kDAEErrNoProcess)                                                                           \
    OP(Routine142, (SFicPlugInSpec * spec, int32_t a, int32_t * out), (spec, a, out),              \
       kDAEErrNoProcess)                                                                           \
    OP(Routine143, (int32_t a, unsigned char flag), (a, flag), kDAEErrNoProcess)                   \
    OP(Routine151, (int32_t a, int32_t b), (a, b), kDAEErrNoProcess)                               \
    OP(Routine152, (int32_t a, int32_t * out), (a, out), kDAEErrNoProcess)                         \
    OP(Routine153, (int32_t * out), (out), kDAEErrNoProcess)                                       \
    OP(Routine154, (int32_t a, int32_t b), (a, b), kDAEErrNoProcess)                               \
    OP(Routine155, (int32_t a, int32_t * out), (a, out), kDAEErrNoProcess)                         \
    OP(Routine157, (int32_t a, unsigned char flag), (a, flag), kDAEErrNoProcess)                   \
    OP(GetNumStems, (int32_t * count), (count), kDAEErrNoProcess)                                  \
    OP(GetStemInfo, (int32_t index, SFicPlugInStemInfo * info), (index, info), kDAEErrNoProcess)   \
    OP(Routine168, (void* pointer), (pointer), kDAEErrNoProcess)                                   \
    OP(Routine169, (SFileList * a, SFileList * b), (a, b), kDAEErrNoProcess)                       \
    OP(Routine170, (SFileList * a, SFileList * b, unsigned char flag), (a, b, flag),               \
       kDAEErrNoProcess)                                                                           \
    OP0(Routine173, kDAEErrNoProcess)                                                              \
    OP(Routine172, (IACFUnknown * *out), (out), kDAEErrNoProcess)
