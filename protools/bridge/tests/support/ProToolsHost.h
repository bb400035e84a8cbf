// A Pro Tools-shaped host of the tests' own: it reaches an open library only through
// _PI_GetRoutineDescriptor and the selectors of the routine table, as the host does, and hands
// AudioSuite processes connection records to render. The routine lookup is a parameter, so the
// same host drives a library linked into the test or one loaded from a file.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "ConnectionRecord.h"
#include "HostCalling.h"
#include "WindowsNames.h"

namespace pthost {

using RoutineProc = void (*)();
using GetRoutineDescriptorProc = int32_t(PT_STDCALL*)(uint32_t selector, RoutineProc* routine);

// Selectors of the routine table that the host uses here.
enum Selector : uint32_t {
    kSelGetTypeName = 5,
    kSelGetTypeIdentity = 6,
    kSelCreateProcess = 19,
    kSelDeleteProcess = 20,
    kSelGetNumProcessTypes = 22,
    kSelConnectInput = 30,
    kSelConnectOutput = 31,
    kSelDisconnectInput = 32,
    kSelDisconnectOutput = 33,
    kSelGetNumControls = 40,
    kSelGetControlValue = 45,
    kSelSetControlValue = 46,
    kSelMarkProcessTypesAvailable = 91,
    kSelRenderAudio = 105,
    kSelSetPassValue = 130,
};

// The library's routines by selector.
class CRoutines {
public:
    explicit CRoutines(GetRoutineDescriptorProc lookup) : lookup_(lookup) {}

    // Calls the routine of a selector with its arguments, each of the exact type of the routine's
    // own parameter; throws when the library has no routine for it.
    template <typename... Args>
    int32_t Call(uint32_t selector, Args... args) const {
        RoutineProc routine = nullptr;
        const int32_t status = lookup_(selector, &routine);
        if (status != 0 || routine == nullptr)
            throw std::runtime_error("no routine for selector " + std::to_string(selector));
        return reinterpret_cast<int32_t(PT_STDCALL*)(Args...)>(routine)(args...);
    }

    int32_t MarkProcessTypesAvailable(int32_t kind) const {
        return Call(kSelMarkProcessTypesAvailable, kind);
    }
    int16_t CountTypes() const {
        int16_t count = -1;
        Call(kSelGetNumProcessTypes, &count);
        return count;
    }
    // The type id of a 1-based type number (0 when the library has none).
    uint32_t TypeID(int32_t number, uint32_t* manufacturer = nullptr,
                    uint32_t* plugIn = nullptr) const {
        uint32_t maker = 0, plugInID = 0, typeID = 0;
        if (Call(kSelGetTypeIdentity, number, &maker, &plugInID, &typeID) != 0) return 0;
        if (manufacturer) *manufacturer = maker;
        if (plugIn) *plugIn = plugInID;
        return typeID;
    }
    // An effect type as the host lists it.
    struct SType {
        uint32_t manufacturer = 0;
        uint32_t plugIn = 0;
        uint32_t type = 0;
        std::string name;
    };
    // The library's effect types (after MarkProcessTypesAvailable): each type number's ids and
    // name. status: the answer of the call that ended the list, 0 when it came to the count.
    std::vector<SType> ListTypes(int32_t* status = nullptr) const {
        std::vector<SType> types;
        int16_t count = 0;
        int32_t result = Call(kSelGetNumProcessTypes, &count);
        for (int32_t number = 1; result == 0 && number <= count; ++number) {
            SType type;
            result =
                Call(kSelGetTypeIdentity, number, &type.manufacturer, &type.plugIn, &type.type);
            if (result != 0) break;
            char name[256] = {0};  // a Pascal string
            result = Call(kSelGetTypeName, type.type, int32_t(255), name);
            if (result != 0) break;
            type.name.assign(name + 1, uint8_t(name[0]));
            types.push_back(type);
        }
        if (status) *status = result;
        return types;
    }
    int32_t CreateProcess(uint32_t key, int32_t* inst) const {
        return Call(kSelCreateProcess, key, inst);
    }
    int32_t DeleteProcess(uint32_t key, int32_t inst) const {
        return Call(kSelDeleteProcess, key, inst);
    }
    int16_t CountControls(uint32_t key, int32_t inst) const {
        int16_t count = -1;
        Call(kSelGetNumControls, key, inst, &count);
        return count;
    }
    int32_t SetControlValue(uint32_t key, int32_t inst, int32_t index, int32_t value) const {
        return Call(kSelSetControlValue, key, inst, index, value);
    }
    int32_t GetControlValue(uint32_t key, int32_t inst, int32_t index, int32_t* value) const {
        return Call(kSelGetControlValue, key, inst, index, value);
    }
    // The connection record travels as a pointer-sized word.
    int32_t ConnectInput(uint32_t key, int32_t inst, int32_t port, SFicASConnection* record) const {
        return Call(kSelConnectInput, key, inst, port, reinterpret_cast<intptr_t>(record));
    }
    int32_t ConnectOutput(uint32_t key, int32_t inst, int32_t port,
                          SFicASConnection* record) const {
        return Call(kSelConnectOutput, key, inst, port, reinterpret_cast<intptr_t>(record));
    }
    int32_t DisconnectInput(uint32_t key, int32_t inst, int32_t port) const {
        return Call(kSelDisconnectInput, key, inst, port);
    }
    int32_t DisconnectOutput(uint32_t key, int32_t inst, int32_t port) const {
        return Call(kSelDisconnectOutput, key, inst, port);
    }
    int32_t SetPassValue(uint32_t key, int32_t inst, int32_t value) const {
        return Call(kSelSetPassValue, key, inst, value);
    }
    int32_t RenderAudio(uint32_t key, int32_t inst, int32_t* samples) const {
        return Call(kSelRenderAudio, key, inst, samples);
    }

private:
    GetRoutineDescriptorProc lookup_;
};

// The host's connection records: an input and an output record per channel.
class CRecords {
public:
    SFicASConnection* Record(size_t index) {
        if (index >= kCount) throw std::out_of_range("connection record");
        return &records_[index];
    }

private:
    static constexpr size_t kCount = 4;
    SFicASConnection records_[kCount] = {};
};

// Two channels of test signal: a tone and a little noise, different on each side.
inline std::vector<float> TestSignal(int channel, int frames) {
    std::vector<float> samples(size_t(frames > 0 ? frames : 0));
    uint32_t state = 0x12345u + uint32_t(channel) * 0x9E3779B9u;
    for (int i = 0; i < frames; ++i) {
        state = state * 1664525u + 1013904223u;
        const float noise = float(int32_t(state >> 8) - 0x800000) / float(0x800000);
        const float tone = float(std::sin(0.0314159 * (channel ? 1.37 : 1.0) * i));
        samples[size_t(i)] = 0.4f * tone + 0.1f * noise;
    }
    return samples;
}

// Renders input channels through one AudioSuite process in blocks of the given lengths: each block
// goes through connection records (port 1 and 2, or port 1 alone in mono) and selector 105. The
// outputs start filled with garbage that the render must clear. As the host does, each block's
// output records get a new buffer and rate but keep the frame count that the library wrote last.
// Answers the rendered channels.
inline std::vector<std::vector<float>> RenderThroughRecords(
    const CRoutines& library, CRecords& records, uint32_t key, int32_t inst,
    const std::vector<std::vector<float>>& inputs, const std::vector<int>& blocks,
    float sampleRate) {
    const size_t channels = inputs.size();
    std::vector<std::vector<float>> outputs(channels, std::vector<float>(inputs[0].size(), 0.0f));
    size_t at = 0;
    for (int block : blocks) {
        std::vector<std::vector<float>> in(channels), out(channels);
        for (size_t c = 0; c < channels; ++c) {
            in[c].assign(inputs[c].begin() + long(at), inputs[c].begin() + long(at) + block);
            out[c].assign(size_t(block), 1234.5f);
            SFicASConnection* input = records.Record(2 * c);
            SFicASConnection* output = records.Record(2 * c + 1);
            std::memset(input, 0, sizeof *input);
            input->fSamples = in[c].data();
            input->fFrames = block;
            input->fSampleRate = sampleRate;
            output->fSamples = out[c].data();
            output->fSampleRate = sampleRate;
            const int32_t port = int32_t(c) + 1;
            if (library.ConnectInput(key, inst, port, input) != 0 ||
                library.ConnectOutput(key, inst, port, output) != 0)
                throw std::runtime_error("connect failed");
        }
        int32_t rendered = 0;
        if (library.RenderAudio(key, inst, &rendered) != 0 || rendered != block)
            throw std::runtime_error("render answered " + std::to_string(rendered) + " of " +
                                     std::to_string(block));
        for (size_t c = 0; c < channels; ++c) {
            const int32_t port = int32_t(c) + 1;
            if (records.Record(2 * c + 1)->fFrames != block || records.Record(2 * c)->fFrames != 0)
                throw std::runtime_error("frame counts of the records");
            library.DisconnectInput(key, inst, port);
            library.DisconnectOutput(key, inst, port);
            std::copy(out[c].begin(), out[c].end(), outputs[c].begin() + long(at));
        }
        at += size_t(block);
    }
    return outputs;
}

// Sample by sample the same bits; +0.0 and -0.0 count as different. Both builds render through the
// chain's replacing process, which clears the outputs before its branches add to them, so a sign
// of zero can only differ when the audio does. Answers the first differing index, or -1.
inline long FirstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0) return long(i);
    return -1;
}

}  // namespace pthost
