// The AudioSuite effect type of the bridge.
#pragma once

#include "EffectType.h"
#include "WindowsNames.h"

// An effect type of kind 1 whose processes are made and deleted as any process type's.
class CEffectTypeAS : public CEffectType {
public:
    CEffectTypeAS(uint32_t typeID, uint32_t plugInID, int32_t value);
    int32_t CreateProcess(int32_t* inst) override;
    int32_t DeleteProcess(int32_t inst) override;
};
