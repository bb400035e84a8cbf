// COM-style identity for the suite's objects: interface ids, result codes and IUnknown.
// Windows builds use the system's own definitions; elsewhere the same shapes are declared here.
#pragma once

#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#include <unknwn.h>
#define TD_COMCALL STDMETHODCALLTYPE
using TDRefCount = ULONG;
#else
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
using HRESULT = int32_t;
using TDRefCount = uint32_t;
#define TD_COMCALL
#ifndef S_OK
#define S_OK ((HRESULT)0)
#endif
#ifndef E_NOINTERFACE
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#endif
struct IUnknown {
    virtual HRESULT TD_COMCALL QueryInterface(const GUID& iid, void** out) = 0;
    virtual TDRefCount TD_COMCALL AddRef() = 0;
    virtual TDRefCount TD_COMCALL Release() = 0;

protected:
    ~IUnknown() = default;
};
#endif

// Interface ids are compared as 16 raw bytes.
inline bool SameInterfaceId(const GUID& a, const GUID& b) {
    return std::memcmp(&a, &b, sizeof(GUID)) == 0;
}

extern const GUID IID_IUnknownStd;   // {00000000-0000-0000-C000-000000000046}
extern const GUID IID_IObject;       // {4BF1EFA0-A73A-42A2-90D9-D84D06A83F93}
extern const GUID IID_IAudioEffect;  // {A21D7831-E258-4666-A9BC-1990B0BCAF32}

// Marker base of the suite's objects; no data, no operations.
class CSource {};

// An object that can copy itself and make a new one of its class.
struct IObject : public IUnknown {
    virtual IObject* Clone() = 0;
    virtual IObject* Create() = 0;
    virtual const char* GetTypeName() = 0;
    virtual void OnNotify(int) = 0;
};

// Four-character codes: the first character is the most significant byte.
constexpr int32_t FourCC(const char (&c)[5]) {
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(c[0])) << 24) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(c[1])) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(c[2])) << 8) |
                                static_cast<uint32_t>(static_cast<uint8_t>(c[3])));
}
