// A hostile VST host against every effect, through the effect record as hosts reach it: dispatcher
// opcodes with any index and value, parameter values of any float (NaN and infinities too),
// program numbers of any size, and every text getter with a buffer of exactly the length the host
// is known to pass (the longest lengths recorded in effects/README.md for the parameter texts), so
// that AddressSanitizer reports a longer text. Blocks of audio are processed between the calls,
// some with channels left out (null pointers) as hosts with fewer channels pass them.
//
// Sample rates are any float bits (the effect takes 1 to 768 kHz and keeps its rate otherwise),
// half of them in that range. Block sizes are held to what hosts send (up to 4096 frames, never
// more frames than the block size announced): an absurd block size is an allocation request, not a
// parsing fault.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Effect.h"
#include "SelectedEffect.h"

namespace {

VstIntPtr VSTCALLBACK Host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

enum class Ptr { None, TextIn, TextOut };

struct Opcode {
    VstInt32 opcode;
    Ptr ptr;
    size_t size;  // TextOut: the host's buffer, terminator included
};

// Every opcode whose pointer, if any, is a text. Structure-carrying opcodes (events, chunks,
// editor rectangles, pin and parameter properties) take what the host owes them, not outside text.
constexpr Opcode kOpcodes[] = {
    {effSetProgram, Ptr::None, 0},
    {effGetProgram, Ptr::None, 0},
    {effSetProgramName, Ptr::TextIn, 0},
    {effGetProgramName, Ptr::TextOut, kVstMaxProgNameLen},
    {effGetParamLabel, Ptr::TextOut, kVstMaxParamStrLen + 1},
    {effGetParamDisplay, Ptr::TextOut, 11},  // "10000.00:1"
    {effGetParamName, Ptr::TextOut, 17},     // "Center Frequency"
    {effGetVu, Ptr::None, 0},
    {effMainsChanged, Ptr::None, 0},
    {effCanBeAutomated, Ptr::None, 0},
    {effString2Parameter, Ptr::TextIn, 0},
    {effGetNumProgramCategories, Ptr::None, 0},
    {effGetProgramNameIndexed, Ptr::TextOut, kVstMaxProgNameLen},
    {effGetPlugCategory, Ptr::None, 0},
    {effSetBypass, Ptr::None, 0},
    {effGetEffectName, Ptr::TextOut, kVstMaxEffectNameLen},
    {effGetVendorString, Ptr::TextOut, kVstMaxVendorStrLen},
    {effGetProductString, Ptr::TextOut, kVstMaxProductStrLen},
    {effGetVendorVersion, Ptr::None, 0},
    {effCanDo, Ptr::TextIn, 0},
    {effGetTailSize, Ptr::None, 0},
    {effGetVstVersion, Ptr::None, 0},
    {effSetEditKnobMode, Ptr::None, 0},
    {effStartProcess, Ptr::None, 0},
    {effStopProcess, Ptr::None, 0},
    {effSetProcessPrecision, Ptr::None, 0},
};

// Channel pointers a block leaves null: bits 0 and 1 the inputs, bits 2 and 3 the outputs.
constexpr uint8_t kNullChannels[] = {0, 0, 0, 0b1010, 0b0010, 0b1000, 0b0001, 0b0100};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const auto& effects = AvailableEffects();
    SelectEffect(*effects[input.ConsumeIntegralInRange<size_t>(0, effects.size() - 1)]);
    std::unique_ptr<CEffect> effect(new CEffect(Host));
    AEffect* record = effect->getAeffect();
    int blockSize = 1024;

    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange<int>(0, 5)) {
            case 0: {  // any float through setParameter, then read it back
                const VstInt32 index = input.ConsumeBool()
                                           ? input.ConsumeIntegralInRange<VstInt32>(-1, 10)
                                           : input.ConsumeIntegral<VstInt32>();
                const float value = input.ConsumeFloatingPoint<float>();
                record->setParameter(record, index, value);
                const float held = record->getParameter(record, index);
                if (!(held >= 0.0f && held <= 1.0f)) __builtin_trap();
                break;
            }
            case 1: {  // one dispatcher call
                const Opcode& op =
                    kOpcodes[input.ConsumeIntegralInRange<size_t>(0, std::size(kOpcodes) - 1)];
                const VstInt32 index = input.ConsumeBool()
                                           ? input.ConsumeIntegralInRange<VstInt32>(-2, 12)
                                           : input.ConsumeIntegral<VstInt32>();
                const VstIntPtr value = input.ConsumeBool()
                                            ? input.ConsumeIntegralInRange<VstIntPtr>(-2, 12)
                                            : input.ConsumeIntegral<VstIntPtr>();
                const float opt = input.ConsumeFloatingPoint<float>();
                std::string in;
                std::vector<char> out;
                void* ptr = nullptr;
                if (op.ptr == Ptr::TextIn) {
                    in = input.ConsumeRandomLengthString(64);
                    ptr = in.data();
                } else if (op.ptr == Ptr::TextOut) {
                    out.assign(op.size, '\x5A');
                    ptr = out.data();
                }
                record->dispatcher(record, op.opcode, index, value, ptr, opt);
                if (op.ptr == Ptr::TextOut && std::memchr(out.data(), 0, out.size()) == nullptr &&
                    std::memchr(out.data(), '\x5A', out.size()) == nullptr)
                    __builtin_trap();  // a text filled the buffer without its terminator
                if (op.opcode == effGetProgram) {
                    const VstIntPtr program =
                        record->dispatcher(record, effGetProgram, 0, 0, nullptr, 0.0f);
                    if (program < 0 || program >= record->numPrograms) __builtin_trap();
                }
                break;
            }
            case 2: {  // a sample rate as hosts send it, or any float
                float rate = 0.0f;
                if (input.ConsumeBool()) {
                    rate = input.ConsumeFloatingPointInRange<float>(1000.0f, 768000.0f);
                } else {  // every bit pattern: NaN, infinities, zero, negative, huge
                    const uint32_t bits = input.ConsumeIntegral<uint32_t>();
                    std::memcpy(&rate, &bits, sizeof rate);
                }
                record->dispatcher(record, effSetSampleRate, 0, 0, nullptr, rate);
                break;
            }
            case 3:
                blockSize = input.ConsumeIntegralInRange<int>(1, 4096);
                record->dispatcher(record, effSetBlockSize, 0, blockSize, nullptr, 0.0f);
                break;
            case 4: {  // one block, in place or not, with channels left out or not
                const int frames =
                    input.ConsumeIntegralInRange<int>(0, blockSize < 512 ? blockSize : 512);
                std::vector<float> left(frames), right(frames), outLeft(frames), outRight(frames);
                for (int i = 0; i < frames; ++i) {
                    left[i] = input.ConsumeFloatingPointInRange<float>(-4.0f, 4.0f);
                    right[i] = input.ConsumeFloatingPointInRange<float>(-4.0f, 4.0f);
                }
                float* inputs[2] = {left.data(), right.data()};
                float* outputs[2] = {outLeft.data(), outRight.data()};
                float** target = input.ConsumeBool() ? inputs : outputs;
                // A host with fewer channels passes null pointers: none here in most blocks, the
                // second input and output (a mono track), or any one of the four.
                const uint8_t nulls = kNullChannels[input.ConsumeIntegralInRange<size_t>(
                    0, std::size(kNullChannels) - 1)];
                for (int c = 0; c < 2; ++c) {
                    if (nulls & (1 << c)) inputs[c] = nullptr;
                    if (nulls & (4 << c)) outputs[c] = nullptr;
                }
                record->processReplacing(record, inputs, target, frames);
                break;
            }
            default: {  // every text of every parameter, as a host's generic editor reads them
                for (VstInt32 k = 0; k < record->numParams; ++k) {
                    char name[17], label[kVstMaxParamStrLen + 1], display[11];
                    record->dispatcher(record, effGetParamName, k, 0, name, 0.0f);
                    record->dispatcher(record, effGetParamLabel, k, 0, label, 0.0f);
                    record->dispatcher(record, effGetParamDisplay, k, 0, display, 0.0f);
                }
                break;
            }
        }
    }
    record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);  // deletes the effect
    effect.release();
    return 0;
}
