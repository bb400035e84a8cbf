// CEffectProcessAS: the effect process of AudioSuite (offline) processing. It keeps the host's
// connection records port by port, answers the AudioSuite format questions and hands rendering to
// DoRenderAudio, which the bridge's process implements. Rendering (selector 105) runs without the
// group lock, so DoRenderAudio must not rely on it.
#pragma once

#include <cstdint>

#include "EffectProcess.h"

class CEffectProcessAS : public virtual CEffectProcess {
public:
    static constexpr int32_t kPorts = 48;

    CEffectProcessAS() = default;

    // Runs after the process is initialised; nothing here.
    virtual void InitializeHook();
    // Renders with the bypass state; answers the samples rendered.
    virtual int32_t DoRenderAudio(bool bypass) = 0;
    virtual int32_t DoRenderAudioAux(bool bypass);
    // The string of key 5 as zero-terminated text (room for 256 bytes); -7000 here.
    virtual int32_t GetStringForKey5(char* text);

    int32_t Initialize() override;
    int32_t IsInputConnected(int32_t port, unsigned char* connected) override;
    int32_t IsOutputAvailable(int32_t port, unsigned char* available) override;
    int32_t IsOutputConnected(int32_t port, unsigned char* connected) override;
    int32_t ConnectInput(int32_t port, intptr_t connection) override;
    int32_t ConnectOutput(int32_t port, intptr_t connection) override;
    int32_t DisconnectInput(int32_t port) override;
    int32_t DisconnectOutput(int32_t port) override;
    int32_t GetAuxShort(int16_t* out) override;
    int32_t GetDefaultFormat(int16_t a, int16_t b, char* format) override;
    int32_t CheckFormat(int16_t a, int16_t b, char* format) override;
    int32_t CopyInputInfoToOutputs() override;
    int32_t RenderAudioAux(int32_t* samples) override;
    int32_t RenderAudio(int32_t* samples) override;
    int32_t UpdateControlValue(int32_t index, int32_t value) override;
    int32_t GetStringForKey(int32_t key, unsigned char* text) override;

    // The connection record of a 0-based port position; null outside 0..47.
    void* GetInputConnection(int32_t position) const;
    void* GetOutputConnection(int32_t position) const;
    bool IsBypassOn() const { return m_bypass != 0; }

private:
    // A port that one of the process's stems reports as a stem channel.
    bool IsStemPort(int32_t port);
    // Whether the port of the given slots has a record: a stem port by its slot alone.
    int32_t AnswerConnected(int32_t port, void* const* slots, unsigned char* connected);
    // ConnectInputPort or ConnectOutputPort.
    using PortConnector = int32_t (*)(int32_t port, void* record, void** slots, int32_t count);
    // Puts the connection record in the port's slot: a stem port's slot directly, any other port
    // through connect.
    int32_t RecordConnection(int32_t port, intptr_t connection, void** slots,
                             PortConnector connect);
    // Empties the port's slot: a stem port's slot directly, any other port through DisconnectPort.
    int32_t ClearConnection(int32_t port, void** slots);

    uint8_t m_bypass = 0;
    void* m_inputs[kPorts] = {};
    void* m_outputs[kPorts] = {};
};
