// The group's answer to the host's request for a process's two host longs (selectors 36 and 37):
// the two longs the process keeps, or, when the host passes 0x47892354 in the second long, the
// identification value of the DSP object that a DSP process is placed on.
#include <gtest/gtest.h>

#include "DSPProcess.h"
#include "FakeDsi.h"
#include "FakeHostEngine.h"
#include "FakeHostToolbox.h"
#include "FourCharCode.h"
#include "HostServices.h"
#include "ProcessDSP.h"
#include "ProcessGroup.h"
#include "ProcessType.h"
#include "support/NamelessGroup.h"

namespace {

constexpr int32_t kDSPObjectQuery = 0x47892354;

class CQuietDSP : public CProcessDSP {
public:
    void Release() override {}
};

// A stereo process of either class: a plain process or a DSP process.
template <class Base>
class TStereoProcess : public Base {
public:
    int32_t GetNumInputs(int16_t* count) override {
        *count = 2;
        return 0;
    }
    int32_t GetNumOutputs(int16_t* count) override {
        *count = 2;
        return 0;
    }
};
using CPlainProcess = TStereoProcess<CProcess>;
using CPlacedProcess = TStereoProcess<CDSPProcess>;

// A type that takes in processes made by the test.
class CHoldingType : public CProcessType {
public:
    CHoldingType() : CProcessType(0) {}
    int32_t GetTypeID(uint32_t* id) override {
        *id = FourCharCode("hold");
        return 0;
    }
    int32_t GetTypeNumInputs(int32_t, int16_t* count) override {
        *count = 2;
        return 0;
    }
    int32_t GetTypeNumOutputs(int32_t, int16_t* count) override {
        *count = 2;
        return 0;
    }
    void Adopt(CProcess* process, int16_t inst) {
        RequireProcessList();
        process->SetInstanceID(inst);
        Processes().push_back(process);
    }
};

TEST(ProcessHostLongsTest, TheDSPObjectQueryAnswersThePlacedObjectsIdentification) {
    ResetHostServices();
    ResetFakeDsi();
    CFakeHostEngine engine;
    CFakeHostToolbox toolbox;
    CQuietDSP dsp;
    CNamelessGroup group;
    group.Initialize();
    auto* type = new CHoldingType;
    group.AddProcessType(type);
    group.NumberProcessTypes();

    auto* placed = new CPlacedProcess;
    placed->SetDSPObject(0x1234, &dsp);
    placed->SetDSPHostValue(0x777);
    placed->SetHostLong1(11);
    placed->SetHostLong2(12);
    type->Adopt(placed, 1);
    auto* unplaced = new CPlacedProcess;  // a DSP process on no DSP object
    unplaced->SetHostLong1(21);
    unplaced->SetHostLong2(22);
    type->Adopt(unplaced, 2);
    auto* plain = new CPlainProcess;
    plain->SetHostLong1(31);
    plain->SetHostLong2(32);
    type->Adopt(plain, 3);

    using HostLongs = int32_t (CProcessGroup::*)(int32_t*, int32_t*, uint32_t, int32_t, int32_t);
    for (HostLongs call :
         {&CProcessGroup::GetProcessHostLongs, &CProcessGroup::GetProcessHostLongs2}) {
        struct Case {
            int32_t inst;
            int32_t second;  // the second long on entry
            int32_t first;   // the answers
            int32_t secondOut;
        };
        const Case cases[] = {
            // The query: the placed process's DSP object's identification into the second long.
            {1, kDSPObjectQuery, -1, 0x1234},
            // Nothing to report: no DSP object, no DSP process, no process.
            {2, kDSPObjectQuery, -1, kDSPObjectQuery},
            {3, kDSPObjectQuery, -1, kDSPObjectQuery},
            {9, kDSPObjectQuery, -1, kDSPObjectQuery},
            // Any other second long: the two host longs the process keeps.
            {1, 0, 11, 12},
            {2, 5, 21, 22},
            {3, kDSPObjectQuery + 1, 31, 32},
        };
        for (const Case& c : cases) {
            int32_t first = -1;
            int32_t second = c.second;
            EXPECT_EQ((group.*call)(&first, &second, FourCharCode("hold"), c.inst, 0), 0) << c.inst;
            EXPECT_EQ(first, c.first) << c.inst;
            EXPECT_EQ(second, c.secondOut) << c.inst;
        }
    }
    // No process: both longs 0 and the type's answer.
    int32_t first = -1;
    int32_t second = 5;
    EXPECT_EQ(group.GetProcessHostLongs(&first, &second, FourCharCode("hold"), 9, 0), -7126);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    placed->SetDSPObject(0, nullptr);
}

}  // namespace
