/*
 * Implements CUnknown: a reference count that starts at 1 and deletes the object at 0, a query
 * that answers only IID_IUnknown, and outer calls that go to the outer object when one was given
 * and to the object's own count otherwise. A file-wide counter tracks how many CUnknown objects
 * are alive.
 */
#include "DOAUnknown.h"

#include <cstring>

namespace DOA {

namespace {
// Raised in both constructors and lowered in the destructor; it is one plain integer shared by all
// objects.
int32_t g_objectCount = 0;
}

const GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Compares the fields one by one, using memcmp for data4's eight bytes.
bool operator==(const GUID& first, const GUID& second) {
    return first.data1 == second.data1 && first.data2 == second.data2 &&
           first.data3 == second.data3 &&
           std::memcmp(first.data4, second.data4, sizeof first.data4) == 0;
}

CUnknown::CUnknown() : m_outer(nullptr) {
    ++g_objectCount;
}

CUnknown::CUnknown(IUnknown* outer) : m_outer(outer) {
    ++g_objectCount;
}

CUnknown::~CUnknown() {
    --g_objectCount;
}

// On success, out holds the non-delegating interface with one reference added, which the caller
// must release. Otherwise out is set to null.
int32_t CUnknown::NonDelegatingQueryInterface(const GUID& id, void** out) {
    if (id == IID_IUnknown) {
        *out = static_cast<INondelegatingUnknown*>(this);
        NonDelegatingAddRef();
        return kSOk;
    }
    *out = nullptr;
    return kENoInterface;
}

uint32_t CUnknown::NonDelegatingAddRef() {
    return uint32_t(++m_references);
}

// The object deletes itself at zero, so it must come from new and must not be touched after a call
// that returns 0.
uint32_t CUnknown::NonDelegatingRelease() {
    if (--m_references == 0) {
        delete this;
        return 0;
    }
    return uint32_t(m_references);
}

// A null m_outer means the object controls itself and answers from its own count.
int32_t CUnknown::OuterQueryInterface(const GUID& id, void** out) {
    return m_outer ? m_outer->QueryInterface(id, out) : NonDelegatingQueryInterface(id, out);
}

uint32_t CUnknown::OuterAddRef() {
    return m_outer ? m_outer->AddRef() : NonDelegatingAddRef();
}

uint32_t CUnknown::OuterRelease() {
    return m_outer ? m_outer->Release() : NonDelegatingRelease();
}

int32_t CUnknown::GetObjectCount() {
    return g_objectCount;
}

}  // namespace DOA
