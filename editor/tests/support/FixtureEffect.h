// A small AudioEffectX for the editor tests, bound to a plug-in central library the way the
// suite's effect object binds it, and a host callback that records what the effect tells it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "AudioEffectX.h"
#include "IPlugCentral.h"

struct HostRecord {
    std::string vendor = "Tidemar Labs";
    std::string product = "Test Host";
    std::vector<std::pair<int, float>> automated;
    std::vector<int> beginEdits, endEdits;
};
extern HostRecord gHost;

VstIntPtr VSTCALLBACK FixtureHost(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value,
                                  void* ptr, float opt);

struct FixtureSpec {
    std::string effectName;
    std::vector<std::string> params;
    std::vector<std::pair<std::string, std::vector<float>>> presets;  // at least one
};

// A five-parameter effect with three presets, and one of `n` parameters with one preset.
FixtureSpec FilterSweep();
FixtureSpec WithParams(size_t n);

class FixtureEffect : public AudioEffectX {
public:
    FixtureEffect(CreatePlugCentralProc create, const char* packName, FixtureSpec spec);
    ~FixtureEffect() override;

    void setParameter(VstInt32 index, float value) override;
    float getParameter(VstInt32 index) override;
    void setProgram(VstInt32 program) override;
    void getParameterName(VstInt32 index, char* text) override;
    void getParameterLabel(VstInt32 index, char* text) override;
    void getParameterDisplay(VstInt32 index, char* text) override;
    bool getProgramNameIndexed(VstInt32 category, VstInt32 index, char* text) override;
    bool getEffectName(char* name) override;

    IPlugCentral* central() const { return central_; }
    bool hasEditorFlag() { return (getAeffect()->flags & effFlagsHasEditor) != 0; }
    VstIntPtr dispatch(VstInt32 opcode, VstIntPtr value = 0, void* ptr = nullptr) {
        return getAeffect()->dispatcher(getAeffect(), opcode, 0, value, ptr, 0.f);
    }

private:
    FixtureSpec spec_;
    std::vector<float> values_;
    IPlugCentral* central_ = nullptr;
};
