// The library's COM-style object base: interface ids, the reference-counted interface roots and
// DOA::CUnknown, an aggregatable object with its own reference count. An aggregated object hands
// its public IUnknown calls to the outer (controlling) object; its non-delegating interface keeps
// the object's own count.
#pragma once

#include <cstdint>

namespace DOA {

struct GUID {
    uint32_t data1;
    uint16_t data2;
    uint16_t data3;
    uint8_t data4[8];
};

bool operator==(const GUID& first, const GUID& second);

// {00000000-0000-0000-C000-000000000046}
extern const GUID IID_IUnknown;

enum : int32_t {
    kSOk = 0,
    kENoInterface = int32_t(0x80004002u),
};

class IUnknown {
public:
    virtual int32_t QueryInterface(const GUID& id, void** out) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

class INondelegatingUnknown {
public:
    virtual int32_t NonDelegatingQueryInterface(const GUID& id, void** out) = 0;
    virtual uint32_t NonDelegatingAddRef() = 0;
    virtual uint32_t NonDelegatingRelease() = 0;

protected:
    ~INondelegatingUnknown() = default;
};

class CUnknown : public INondelegatingUnknown {
public:
    // Not aggregated: the object controls itself.
    CUnknown();
    // Aggregated in outer (the object itself when outer is null).
    explicit CUnknown(IUnknown* outer);
    CUnknown(const CUnknown&) = delete;
    CUnknown& operator=(const CUnknown&) = delete;
    virtual ~CUnknown();

    // IUnknown's id: the non-delegating interface, with a reference added; else E_NOINTERFACE.
    int32_t NonDelegatingQueryInterface(const GUID& id, void** out) override;
    uint32_t NonDelegatingAddRef() override;
    // Destroys the object when the count reaches 0.
    uint32_t NonDelegatingRelease() override;

    // The controlling unknown's calls, for the public IUnknown operations of derived objects.
    int32_t OuterQueryInterface(const GUID& id, void** out);
    uint32_t OuterAddRef();
    uint32_t OuterRelease();

    int32_t GetReferenceCount() const { return m_references; }
    // Live CUnknown objects of the library.
    static int32_t GetObjectCount();

private:
    int32_t m_references = 1;
    IUnknown* m_outer;  // null: the object controls itself
};

}  // namespace DOA
