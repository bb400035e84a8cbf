// The DSP process: its DSP object's instance count, the connections it passes to the object and
// the release of the object with the last instance.
#include "DSPProcess.h"

#include "ProcessDSP.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// A DSP object that records the connection messages and its release.
class CRecordingDSP : public CProcessDSP {
public:
    // Connecting logs the four arguments as in(...) or out(...); the Default forms, reached by
    // disconnecting, log three.
    int16_t Message1(int16_t a, int16_t b, int16_t c, int16_t d) override {
        log += "in(" + Args({a, b, c, d}) + ")";
        return 0;
    }
    int16_t Message2(int16_t a, int16_t b, int16_t c, int16_t d) override {
        log += "out(" + Args({a, b, c, d}) + ")";
        return 0;
    }
    int16_t Message1Default(int16_t a, int16_t b, int16_t c) override {
        log += "-in(" + Args({a, b, c}) + ")";
        return 0;
    }
    int16_t Message2Default(int16_t a, int16_t b, int16_t c) override {
        log += "-out(" + Args({a, b, c}) + ")";
        return 0;
    }
    void Release() override { log += "release"; }
    // Joins the values with commas, with no comma before the first.
    static std::string Args(std::initializer_list<int16_t> values) {
        std::string text;
        for (int16_t v : values)
            text += (text.empty() ? "" : ",") + std::to_string(v);
        return text;
    }
    std::string log;
};

class CTestDSPProcess : public CDSPProcess {
public:
    // The test process reports one input and one output.
    int32_t GetNumInputs(int16_t* count) override {
        *count = 1;
        return 0;
    }
    int32_t GetNumOutputs(int16_t* count) override {
        *count = 1;
        return 0;
    }
};

TEST(DSPProcessTest, CountsOnItsDSPObjectAndPassesConnections) {
    CRecordingDSP first, second;
    CTestDSPProcess process;
    // A fresh process is not instantiated, has process number -1 and load 100, and without a DSP
    // object ConnectInput returns 0.
    EXPECT_FALSE(process.IsInstantiated());
    EXPECT_EQ(process.GetProcessNumber(), -1);
    EXPECT_EQ(process.GetDSPLoad(), 100);
    EXPECT_EQ(process.ConnectInput(1, 2), 0);  // no DSP object: nothing

    // SetDSPObject returns its first argument and adds one instance to the object passed. Passing
    // null later takes the instance from second only; first stays at 1.
    EXPECT_EQ(process.SetDSPObject(7, &first), 7);
    EXPECT_EQ(process.SetDSPObject(8, &second), 8);
    EXPECT_EQ(first.GetInstanceCount(), 1);
    EXPECT_EQ(second.GetInstanceCount(), 1);
    EXPECT_EQ(process.GetDSPValue(), 8);
    process.SetDSPObject(0, nullptr);
    EXPECT_EQ(second.GetInstanceCount(), 0);
    EXPECT_EQ(first.GetInstanceCount(), 1);

    process.SetDSPObject(1, &second);
    process.SetTypeIndex(3);
    process.SetProcessNumber(4);
    // Each message starts with the type index 3 and process number 4. The input 0x10006 arrives as
    // 6, since only its low 16 bits fit the int16_t argument.
    process.ConnectInput(5, 0x10006);
    process.ConnectOutput(6, 7);
    process.DisconnectInput(5);
    process.DisconnectOutput(6);
    EXPECT_EQ(second.log, "in(3,4,5,6)out(3,4,6,7)-in(3,4,5)-out(3,4,6)");

    // Uninitialize drops the object's count to 0, logs release last and forgets the object.
    process.Uninitialize();
    EXPECT_EQ(second.GetInstanceCount(), 0);
    EXPECT_EQ(second.log.substr(second.log.size() - 7), "release");
    EXPECT_EQ(process.GetDSPObject(), nullptr);
}

}  // namespace
