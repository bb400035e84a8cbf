/*
 * Maps each run-time-bound DSI function to the decorated name under which DSI.dll exports it, so
 * the function can be looked up by name through the module loader.
 */
#include "DsiFunctions.h"

namespace {

// The table is indexed by DsiExport, so its entries must stay in the enum's order. The number
// after @ is the stdcall argument byte count: for example, 28 for the seven 4-byte arguments of
// DsiDoHostCommandWithDataList.
const char* const kExportNames[kDsiExportCount] = {
    "_DsiIsDSP321@8",
    "_DsiGetDSPCardIndex@8",
    "_DsiIsPresto@8",
    "_DsiIsTDM2@8",
    "_DsiGetCardTypeFromDSP@8",
    "_DsiDSPToDriverType@8",
    "_DsiGetNextDSP@8",
    "_DsiGetDSPClient@8",
    "_DsiGetDSPClientVal@8",
    "_DsiSetDSPClientVal@8",
    "_DsiGetDSPShell@8",
    "_DsiGetDSPInfoRecord@8",
    "_DsiGetDSPCoreType@8",
    "_DsiGetNextCard@8",
    "_DsiGetCardClient@8",
    "_DsiSetCardClient@8",
    "_DsiGetCardClientVal@8",
    "_DsiSetCardClientVal@8",
    "_DsiGetCardType@8",
    "_DsiGetFirstDSPOnCard@8",
    "_DsiGetNumDSPsOnCard@8",
    "_DsiIsCardTDM2@8",
    "_DsiDoHostCommand@12",
    "_DsiDoHostCommandOnEmptyHostPort@12",
    "_DsiDoHostCommandWithDataList@28",
    "_DsiWaitHostBit@16",
    "_DsiSendLo24of32@12",
    "_DsiGetLo24ofS32@12",
    "_DsiSendLo24of32Check@16",
    "_DsiGetLo24ofS32Check@16",
    "_DsiSetHostBit@12",
    "_DsiGetHostBit@12",
    "_DsiCreateShell@4",
    "_DsiDestroyShell@4",
    "_DsiGetShellClient@8",
    "_DsiGetShellClientVal@8",
    "_DsiSetShellID@8",
    "_DsiGetShellID@8",
    "_DsiSetShellIsStandard@8",
    "_DsiSetShellMaxLocation@8",
    "_DsiSetShellDSPCode@8",
    "_DsiShellDSPCodeIsNULL@8",
    "_DsiSetShellHostCodeHandler@8",
};

}  // namespace

// Values outside the table, including kDsiExportCount, answer null instead of reading past the
// end.
const char* DsiExportName(DsiExport which) {
    return which >= 0 && which < kDsiExportCount ? kExportNames[which] : nullptr;
}
