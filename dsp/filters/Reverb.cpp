/*
 * Runs a reverb filter on top of CReverbModel. Update copies the program's values into the model's
 * setters. Start creates the model and Stop deletes it. Each entry point takes the filter lock, so
 * processing, parameter changes and Start/Stop never overlap. Process writes nothing and returns
 * false while no model exists.
 */
#include "Reverb.h"

#include <cstdio>
#include <new>

#include "CriticalSection.h"

namespace {
// Ordered as the Param enum: normal mode, room size 0.5, damping 0.5, full width, wet 0.44, dry
// 0.95.
const float kDefaults[CReverb::kNumParams] = {0.0f, 0.5f, 0.5f, 1.0f, 0.44f, 0.95f};
const char* const kNames[CReverb::kNumParams] = {"Mode",  "Room size", "Damping",
                                                 "Width", "Wet level", "Dry level"};
// The wet and dry levels are linear gains; "dB" is the label the effects have always shown.
const char* const kLabels[CReverb::kNumParams] = {"mode", "size", "%", "%", "dB", "dB"};
}  // namespace

CReverb::CReverb() : m_model(nullptr) {
    InitParameters(kDefaults, kNumParams);
    // No model exists yet, so Update returns at once; these values reach the model when Start
    // creates it.
    Update();
}

CReverb::~CReverb() {
    // Deleting the model here means a filter destroyed without Stop still frees its delay memory.
    Stop();
}

void CReverb::GetName(char* text) {
    CopyText(text, "Reverb", 30);
}

void CReverb::GetParameterLabel(int index, char* text) {
    if (index >= 0 && index < kNumParams) CopyText(text, kLabels[index], 19);
}

void CReverb::GetParameterName(int index, char* text) {
    if (index >= 0 && index < kNumParams) CopyText(text, kNames[index], 19);
}

void CReverb::GetParameterDisplay(int index, char* text) {
    const float v = GetParameter(index);
    switch (index) {
        case kMode:
            CopyText(text, v >= 0.5f ? "Freeze" : "Normal", 19);
            break;
        case kRoomSize:
            // Shows the same mapping the model's SetRoomSize applies, so 0.5 displays as 0.840.
            std::snprintf(text, 32, "%0.3f", v * 0.28f + 0.7f);
            break;
        case kDamping:
        case kWidth:
            // Truncated percentage: 0.5 shows 50 and 0.999 shows 99.
            std::snprintf(text, 32, "%d", static_cast<int>(v * 100.0f));
            break;
        case kWetLevel:
        case kDryLevel:
            std::snprintf(text, 32, "%0.3f", v);
            break;
        default:
            break;
    }
}

void CReverb::Update() {
    TScopedLock<CFilter> lock(*this);
    if (!m_model) return;
    m_model->SetMode(m_program.GetValue(kMode));
    m_model->SetRoomSize(m_program.GetValue(kRoomSize));
    m_model->SetDamp(m_program.GetValue(kDamping));
    m_model->SetWet(m_program.GetValue(kWetLevel));
    m_model->SetDry(m_program.GetValue(kDryLevel));
    m_model->SetWidth(m_program.GetValue(kWidth));
}

void CReverb::Start() {
    TScopedLock<CFilter> lock(*this);
    // A second Start keeps the existing model and its tail. On a failed allocation the model stays
    // null, so Process returns false, and a later Start tries again.
    if (!m_model) m_model = new (std::nothrow) CReverbModel();
    // Pushes every current parameter into the model, including changes made while no model
    // existed.
    Update();
}

void CReverb::Stop() {
    TScopedLock<CFilter> lock(*this);
    delete m_model;
    m_model = nullptr;
}

bool CReverb::Reset() {
    TScopedLock<CFilter> lock(*this);
    // Without a model there is no delay memory to clear, so the reset still succeeds.
    if (m_model) m_model->Mute();
    return true;
}

bool CReverb::Process(float** inputs, float** outputs, int frames, bool accumulate) {
    TScopedLock<CFilter> lock(*this);
    if (!m_model) return false;  // nothing written
    // Accumulating adds the reverb into the outputs; otherwise it overwrites them.
    if (accumulate)
        m_model->ProcessMix(inputs[0], inputs[1], outputs[0], outputs[1], frames);
    else
        m_model->ProcessReplace(inputs[0], inputs[1], outputs[0], outputs[1], frames);
    return true;
}
