// CReverb: a stereo room reverberator. Its delay memory (CReverbModel) exists only between Start
// and Stop; parameter changes made before Start are applied when the model is created.
#pragma once

#include "Filter.h"
#include "ReverbModel.h"

class CReverb : public TFilter<CReverb> {
public:
    enum Param { kMode, kRoomSize, kDamping, kWidth, kWetLevel, kDryLevel, kNumParams };

    CReverb();
    ~CReverb() override;

    void GetName(char* text) override;
    int32_t GetID() override { return FourCC("TDrv"); }
    int GetNumParams() override { return kNumParams; }
    void GetParameterLabel(int index, char* text) override;
    void GetParameterDisplay(int index, char* text) override;
    void GetParameterName(int index, char* text) override;
    bool Process(float** inputs, float** outputs, int frames, bool accumulate) override;
    // Outside freeze mode leaves nothing of earlier input (silence in then gives exact silence
    // out); in freeze mode the held tail stays.
    bool Reset() override;
    void Start() override;
    void Stop() override;
    void Update() override;

    bool HasModel() const { return m_model != nullptr; }

private:
    CReverbModel* m_model;
};
