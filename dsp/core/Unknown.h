// CUnknown: the smallest object of the suite's object model, an IObject with a type name and a
// reference count. A subclass gives Create and OnNotify, and may name its type; Clone makes
// nothing. The filters do not derive from it (CFilter carries the same identity itself).
#pragma once

#include <atomic>
#include <cstdint>

#include "ComBase.h"

class CUnknown : public IObject, public CSource {
public:
    static constexpr int kTypeNameSize = 32;  // 31 characters and the terminator

    CUnknown();
    virtual ~CUnknown() = default;
    CUnknown(const CUnknown&) = delete;
    CUnknown& operator=(const CUnknown&) = delete;

    // IUnknown: the IUnknown and IObject ids give this object, with a reference added.
    HRESULT TD_COMCALL QueryInterface(const GUID& iid, void** out) override;
    TDRefCount TD_COMCALL AddRef() override;
    // The last release destroys the object.
    TDRefCount TD_COMCALL Release() override;
    // IObject
    IObject* Clone() override { return nullptr; }
    const char* GetTypeName() override { return m_typeName; }

    int GetRefCount() const { return static_cast<int>(m_refCount.load()); }

protected:
    // Copies at most 31 characters of name into the type name.
    void SetTypeName(const char* name);

private:
    char m_typeName[kTypeNameSize];
    std::atomic<uint32_t> m_refCount;
};
