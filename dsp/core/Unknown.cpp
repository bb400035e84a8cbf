/*
 * Implements CUnknown's reference counting and interface lookup: the count starts at 1,
 * QueryInterface hands out this object with one more reference, and the Release that brings the
 * count to zero deletes it.
 */
#include "Unknown.h"

#include "FilterProgram.h"

CUnknown::CUnknown() : m_typeName(), m_refCount(1) {}

HRESULT TD_COMCALL CUnknown::QueryInterface(const GUID& iid, void** out) {
    if (SameInterfaceId(iid, IID_IUnknownStd) || SameInterfaceId(iid, IID_IObject)) {
        *out = static_cast<IObject*>(this);
        AddRef();
        return 0;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

TDRefCount TD_COMCALL CUnknown::AddRef() {
    return m_refCount.fetch_add(1) + 1;
}

TDRefCount TD_COMCALL CUnknown::Release() {
    const uint32_t count = m_refCount.fetch_sub(1) - 1;
    if (count == 0) delete this;
    return count;
}

void CUnknown::SetTypeName(const char* name) {
    CopyText(m_typeName, name, kTypeNameSize - 1);
}
