// Stand-ins for the group and type tests: a process that records what its type hands it, a plain
// process type with a chosen id and kind, and a process group with a fixed name.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "DAEError.h"
#include "FourCharCode.h"
#include "ProcessGroup.h"
#include "ProcessInstance.h"
#include "ProcessType.h"

class CTestProcess : public IProcessInstance {
public:
    static inline int live = 0;
    static inline std::string log;  // every process appends "<op><id>" for the calls it gets

    CTestProcess() { ++live; }
    ~CTestProcess() override { --live; }

    void SetProcessType(CProcessType* type) override { this->type = type; }
    void SetTypeLink(IProcessType2* link) override { this->link = link; }
    void SetTypeIndex(int16_t number) override { typeIndex = number; }
    void SetInstanceID(int16_t id) override { this->id = id; }
    int16_t GetInstanceID() override { return id; }
    int32_t Initialize() override {
        if (throwOnInitialize) throw CDAEError(-1234);
        return kDAENoErr;
    }
    int32_t Uninitialize() override {
        log += "U" + std::to_string(id);
        if (throwOnUninitialize) throw CDAEError(-4320);
        return kDAENoErr;
    }
    int32_t SetSampleRate(int32_t rate) override {
        sampleRate = rate;
        return kDAENoErr;
    }
    int32_t SetHostFlag(int32_t value) override {
        hostFlag = value;
        return kDAENoErr;
    }
    int32_t SetHostValue(int32_t, int32_t) override { return kDAENoErr; }
    int32_t SetTimeCodeInfo(SFicTimeCodeInfo*) override { return kDAENoErr; }
    int32_t Routine69(unsigned char) override { return kDAENoErr; }
    int32_t Routine72(unsigned char) override { return kDAENoErr; }
    int32_t GetHostLong1(int32_t* value) override {
        *value = 100 + id;
        return kDAENoErr;
    }
    int32_t GetHostLong2(int32_t* value) override {
        *value = hostLong2 != 0 ? hostLong2 : 200 + id;
        return kDAENoErr;
    }
    void SetProcessNumber(int16_t number) override { processNumber = number; }
    int32_t Routine144() override {
        log += "K" + std::to_string(id);
        return kDAENoErr;
    }
    int32_t GetNumControls(int16_t* count) override {
        *count = int16_t(10 + id);
        return kDAENoErr;
    }
    int32_t GetStringForKey(int32_t, unsigned char*) override { return -1; }
    bool GetDSPObjectID(int32_t* id) override {
        *id = dspObject;
        return dspObject != 0;
    }
    double GetDSPLoad() override { return dspLoad; }

    CProcessType* type = nullptr;
    IProcessType2* link = nullptr;
    int16_t typeIndex = 0;
    int16_t id = 0;
    int32_t hostLong2 = 0;
    int16_t processNumber = 0;
    int32_t sampleRate = 0;
    int32_t hostFlag = 0;
    int32_t dspObject = 0;
    double dspLoad = 0.0;
    static inline bool throwOnInitialize = false;
    static inline bool throwOnUninitialize = false;
};

// A type of either kind (CProcessType or CDSPProcessType) with a chosen id and as many inputs
// as outputs.
template <class Base>
class TShapedType : public Base {
public:
    explicit TShapedType(const char (&id)[5], int16_t channels = 2, int32_t kind = 0)
        : Base(kind), m_id(FourCharCode(id)), m_channels(channels) {}

    int32_t GetTypeID(uint32_t* id) override {
        *id = m_id;
        return kDAENoErr;
    }
    int32_t GetTypeNumInputs(int32_t, int16_t* count) override {
        *count = m_channels;
        return kDAENoErr;
    }
    int32_t GetTypeNumOutputs(int32_t, int16_t* count) override {
        *count = m_channels;
        return kDAENoErr;
    }

private:
    uint32_t m_id;
    int16_t m_channels;
};

// A type that makes CTestProcess objects, numbered like the DSP types' processes are not: it
// gives instance ids from nextID on.
class CTestType : public TShapedType<CProcessType> {
public:
    CTestType(const char (&id)[5], int32_t kind = 0, int16_t channels = 2)
        : TShapedType(id, channels, kind) {}

    int32_t SetSampleRate(int32_t rate) override {
        ++sampleRateCalls;
        CProcessType::SetSampleRate(rate);
        return sampleRateStatus;
    }
    int32_t CreateProcessInstance(int32_t* inst) override {
        if (failCreate) return -5;
        auto* process = new CTestProcess;
        process->SetInstanceID(int16_t(nextID));
        RequireProcessList();
        Processes().push_back(process);
        *inst = nextID++;
        return kDAENoErr;
    }

    int32_t sampleRateStatus = 0;
    int sampleRateCalls = 0;
    bool failCreate = false;
    int32_t nextID = 1;
};

class CTestGroup : public CProcessGroup {
public:
    int32_t GetGroupName(char* text, int32_t maximum) override {
        const size_t length = std::min<size_t>(name.size(), size_t(maximum));
        text[0] = char(length);
        std::memcpy(text + 1, name.data(), length);
        return kDAENoErr;
    }
    int32_t GetTypeIdentity(int32_t, uint32_t*, uint32_t*, uint32_t*) override { return 0; }

    std::string name = "Test Group Name";
};

// Deletes a process whose uninitialisation throws: the code of the library error that reaches the
// caller, 0 when none does.
inline int32_t DeleteWhileUninitialisationThrows(CProcessGroup& group, uint32_t key, int32_t inst) {
    int32_t code = 0;
    CTestProcess::throwOnUninitialize = true;
    try {
        group.DeleteProcess(key, inst);
    } catch (const CDAEError& error) {
        code = error.GetCode();
    }
    CTestProcess::throwOnUninitialize = false;
    return code;
}

inline std::string PStringText(const void* text) {
    const auto* bytes = static_cast<const unsigned char*>(text);
    return std::string(reinterpret_cast<const char*>(bytes + 1), bytes[0]);
}
