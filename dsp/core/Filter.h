// The filter object model: every signal-processing object of the suite is a CFilter.
//
// A filter processes blocks of two non-interleaved float channels, owns its parameters (floats
// nominally 0..1, mapped to units in Update), a list of stored programs (presets), its lock, a
// reference count and the stream settings. Callers reach filters only through the virtual
// operations below, in the COM manner.
#pragma once

#include <atomic>
#include <cstdint>
#include <new>

#include "ComBase.h"
#include "CriticalSection.h"
#include "FilterProgram.h"

// The block protocol: inputs and outputs are arrays of two channel pointers; a channel whose
// input or output is null is skipped; frames never exceed the block size set last; with
// accumulate the result is added to the outputs instead of replacing them. Every filter also
// works in place (outputs the same buffers as inputs). Process returns true when the filter
// processed the block; false when it refused it (a block longer than its buffers, buffers it could
// not get), and then it has written nothing.
struct IAudioEffect : public IObject {
    virtual void GetName(char* text) = 0;
    virtual int32_t GetID() = 0;
    virtual int GetNumParams() = 0;
    virtual void GetParameterLabel(int index, char* text) = 0;
    virtual void GetParameterDisplay(int index, char* text) = 0;
    virtual void GetParameterName(int index, char* text) = 0;
    virtual bool Process(float** inputs, float** outputs, int frames, bool accumulate) = 0;
    virtual bool Reset() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Delete() = 0;
    virtual void Update() = 0;
    virtual void SetParameter(int index, float value) = 0;
    virtual float GetParameter(int index) = 0;
    virtual void SetSampleRate(int rate) = 0;
    virtual void SetNumChannels(int channels) = 0;
    virtual void SetBlockSize(int frames) = 0;
    virtual void Assign(const class CFilter* other) = 0;
    virtual bool CopyFrom(const class CFilter* other) = 0;
    virtual void SetTempoSource(const double* tempo) = 0;
};

class CFilter : public IAudioEffect, public CSource {
public:
    CFilter();
    virtual ~CFilter();
    CFilter(const CFilter&) = delete;
    CFilter& operator=(const CFilter&) = delete;

    // IUnknown
    HRESULT TD_COMCALL QueryInterface(const GUID& iid, void** out) override;
    TDRefCount TD_COMCALL AddRef() override;
    TDRefCount TD_COMCALL Release() override;
    // IObject
    IObject* Clone() override { return nullptr; }
    IObject* Create() override { return nullptr; }
    const char* GetTypeName() override { return "CFilter"; }
    void OnNotify(int) override {}
    // IAudioEffect
    void GetName(char* text) override;
    int32_t GetID() override { return 0; }
    int GetNumParams() override { return m_program.GetCount(); }
    void GetParameterLabel(int, char*) override {}
    void GetParameterDisplay(int, char*) override {}
    void GetParameterName(int, char*) override {}
    bool Process(float**, float**, int, bool) override { return false; }
    bool Reset() override { return false; }
    void Start() override {}
    void Stop() override {}
    void Delete() override;
    void Update() override {}
    void SetParameter(int index, float value) override;
    float GetParameter(int index) override;
    // Stores the rate and recomputes everything that depends on it (Update).
    void SetSampleRate(int rate) override;
    void SetNumChannels(int channels) override { m_numChannels = channels; }
    void SetBlockSize(int frames) override { m_blockSize = frames; }
    void Assign(const CFilter* other) override { CopyFrom(other); }
    bool CopyFrom(const CFilter* other) override;
    void SetTempoSource(const double* tempo) override { m_tempo = tempo; }

    // The object's lock.
    void Lock() { m_lock.Enter(); }
    void Unlock() { m_lock.Leave(); }

    // Programs (presets).
    int GetNumPrograms() const { return m_programCount; }
    int GetCurrentProgram() const { return m_currentProgram; }
    void SetProgram(int program);
    void StoreProgram(int program);
    int AddProgram(const char* name);
    void SetNumPrograms(int count);
    void DeleteProgram(int program);
    bool SetProgramValue(int program, int index, float value);
    float GetProgramValue(int program, int index) const;
    bool SetProgramNameAt(int program, const char* name);
    bool SetProgramData(int program, const char* name, const float* values);
    void SetCurrentProgramName(const char* name) { m_program.SetName(name); }
    void GetCurrentProgramName(char* text) const;
    bool GetProgramName(int program, char* text) const;

    int GetSampleRate() const { return m_sampleRate; }
    int GetBlockSizeValue() const { return m_blockSize; }
    int GetNumChannels() const { return m_numChannels; }
    int GetRefCount() const { return static_cast<int>(m_refCount.load()); }

protected:
    // For constructors: sizes the current program to count values and stores the defaults.
    void InitParameters(const float* defaults, int count);
    bool ReplacePrograms(FilterProgram* programs, int count);

    const double* m_tempo;
    int m_sampleRate;
    float m_fSampleRate;
    int m_blockSize;
    int m_numChannels;
    int m_currentProgram;
    FilterProgram* m_programs;
    int m_programCount;
    FilterProgram m_program;  // the working parameter set that processing uses

private:
    CCriticalSection m_lock;
    std::atomic<uint32_t> m_refCount;
};

// Create and Clone for a concrete filter class: Create is a new default object, Clone is Create
// followed by CopyFrom. Null when allocation fails.
template <class Derived, class Base = CFilter>
class TFilter : public Base {
public:
    IObject* Create() override { return new (std::nothrow) Derived(); }
    IObject* Clone() override {
        Derived* copy = new (std::nothrow) Derived();
        if (copy) copy->CopyFrom(this);
        return copy;
    }
};
