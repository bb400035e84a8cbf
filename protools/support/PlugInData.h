// Records of typed fields laid out at run time for the plug-in object model. CSmartStructure
// declares the fields (each declaration answers the field's byte offset and grows the length, with
// no alignment); CPlugInData keeps the values in a zero-filled local copy and, once the host has
// provided one, in the host's copy as well.
#pragma once

#include <cstdint>
#include <memory>

class CSmartStructure {
public:
    // Becomes the library's current structure.
    CSmartStructure();
    virtual ~CSmartStructure();
    CSmartStructure(const CSmartStructure&) = delete;
    CSmartStructure& operator=(const CSmartStructure&) = delete;

    // Field declarations: offset receives the current length, which grows by 1, 8, 4, 4 and the
    // size of a pointer (4 in the 32-bit library).
    virtual void DeclareByte(int32_t* offset);
    virtual void DeclareDouble(int32_t* offset);
    virtual void DeclareFloat(int32_t* offset);
    virtual void DeclareLong(int32_t* offset);
    virtual void DeclarePointer(int32_t* offset);
    virtual void* PassThrough(void* value) { return value; }
    // Field values: 0 and no effect here.
    virtual double GetDouble(int32_t offset) { return 0.0; }
    virtual float GetFloat(int32_t offset) { return 0.0f; }
    virtual int32_t GetLong(int32_t offset) { return 0; }
    virtual void* GetPointer(int32_t offset) { return nullptr; }
    virtual void SetByte(int32_t offset, uint8_t value) {}
    virtual void SetDouble(int32_t offset, double value) {}
    virtual void SetFloat(int32_t offset, float value) {}
    virtual void SetLong(int32_t offset, int32_t value) {}
    virtual void SetPointer(int32_t offset, void* value) {}

    int32_t GetLength() const { return m_length; }

protected:
    int32_t m_length = 0;
};

// The structure most recently constructed (null before the first).
CSmartStructure* GetCurrentStructure();

class CPlugInData : public CSmartStructure {
public:
    // Registers itself with the host's object registry as plug-in data (kind 8).
    CPlugInData();
    ~CPlugInData() override;

    // Reads make the local copy first when it is missing (a length of 0 throws the 16-bit code
    // -9060, a failed allocation -9006); a value of the host's copy is also stored into the local
    // copy. A field that does not lie within the length reads 0.
    double GetDouble(int32_t offset) override;
    float GetFloat(int32_t offset) override;
    int32_t GetLong(int32_t offset) override;
    void* GetPointer(int32_t offset) override;
    // Writes go to the host's copy (when present) and to the local copy; a field that does not lie
    // within the length is not written.
    void SetDouble(int32_t offset, double value) override;
    void SetFloat(int32_t offset, float value) override;
    void SetLong(int32_t offset, int32_t value) override;
    void SetPointer(int32_t offset, void* value) override;
    virtual int32_t GetDataKind() { return 0; }
    // Hands the host the words 1, the data kind, the length and the address of the host-copy
    // pointer; when the host set that pointer during the call, copies the local copy to it.
    virtual int32_t Describe();
    // Copies the local copy into the host's copy when both exist.
    virtual void CopyToHost();

    void* GetHostCopy() const { return m_hostCopy; }

private:
    unsigned char* LocalCopy();
    template <typename T>
    T Read(int32_t offset);
    template <typename T>
    void Write(int32_t offset, T value);

    void* m_hostCopy = nullptr;
    std::unique_ptr<unsigned char[]> m_localCopy;
};
