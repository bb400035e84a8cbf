/*
 * Builds effect types of kind 1 whose process creation and deletion go straight to CProcessType.
 */
#include "EffectTypeAS.h"

CEffectTypeAS::CEffectTypeAS(uint32_t typeID, uint32_t plugInID, int32_t value)
    : CEffectType(typeID, plugInID, 1, value) {}

int32_t CEffectTypeAS::CreateProcess(int32_t* inst) {
    return CProcessType::CreateProcess(inst);
}
int32_t CEffectTypeAS::DeleteProcess(int32_t inst) {
    return CProcessType::DeleteProcess(inst);
}
