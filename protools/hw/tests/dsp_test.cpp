/*
 * Tests CDSP, the per-DSP object, against a fake DSI library and a fake DSP host. Before each test
 * the fixture binds the DSI functions through FakeDsiModuleLoader, and it unbinds them after, so
 * every test starts from a fresh binding. NewDSP then picks one of two paths. On the register path
 * the object reads and writes the DSP's host registers itself. On the accessor path every port
 * operation becomes a DSI call, recorded in FakeDsi().calls. A 'PEN ' plug-in resource turns on
 * marker mode, which changes both handler lookup and code loading.
 */
#include "DSP.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "DAEError.h"
#include "DSIAccessors.h"
#include "DsiWorld.h"
#include "FakeDSPHost.h"

namespace {

const uint32_t kMarkerType = 0x50454E20;  // 'PEN '
const uint32_t kSacdType = 0x53414344;    // 'SACD'

// The DSI_API convention in these types must match the handlers' own for the casts below to call
// them correctly.
typedef int16_t(DSI_API* WordHandler)(DsiDSPRecord*, int32_t, int32_t*);
typedef int16_t(DSI_API* ExecuteHandler)(DsiDSPRecord*, int16_t);

class DSPTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDsiModuleLoader(&loader);
        ASSERT_EQ(BindDSIFunctions(), 0);
        // Register mode is the default; NewDSP switches the mode per test.
        SetUseDSIAccessorsForTesting(false);
        FakeDsi().calls.clear();
    }
    void TearDown() override {
        UnbindDSIFunctions();
        SetDsiModuleLoader(nullptr);
        SetUseDSIAccessorsForTesting(false);
    }
    // Sets up a plain CDSP on a new DSP of a card of the type, in the chosen record mode.
    DsiDSPRecord* NewDSP(bool accessors, int32_t cardType = 21) {
        SetUseDSIAccessorsForTesting(accessors);
        DsiDSPRecord* dsp = world.AddDSP(world.AddCard(cardType));
        dsp->info[kInterfaceStatus] = 0x07;  // the port is ready in every respect
        return dsp;
    }

    // These offsets index both dsp->info and the array GetHostRegisters returns.
    enum { kInterfaceControl = 3, kCommandVector = 7, kInterfaceStatus = 11 };

    FakeDSPHost host;
    DsiWorld world;
    FakeDsiModuleLoader loader;
};

TEST_F(DSPTest, HandlerLookupCoversSelectors256To273) {
    CDSP object;
    // Only selectors 256 to 273 have handlers; both neighbours answer null.
    EXPECT_EQ(CDSP::LookUpHostCodeHandler(255), nullptr);
    EXPECT_EQ(CDSP::LookUpHostCodeHandler(274), nullptr);
    for (int16_t selector = 256; selector <= 273; ++selector) {
        EXPECT_NE(CDSP::LookUpHostCodeHandler(selector), nullptr) << selector;
    }
}

TEST_F(DSPTest, MarkerResourceSwitchesTheHandlersOff) {
    // Marker mode is decided when a CDSP is constructed. With the resource present it is on and
    // handlers are withheld, and the next object built without the resource turns it off.
    host.plugInResources[{kMarkerType, 128}] = {1};
    {
        CDSP object;
        EXPECT_TRUE(DSPMarkerMode());
        EXPECT_EQ(CDSP::LookUpHostCodeHandler(256), nullptr);
    }
    host.plugInResources.clear();
    CDSP object;
    EXPECT_FALSE(DSPMarkerMode());
}

TEST_F(DSPTest, MemoryHandlerFindsTheObjectAndTakesTheGroupLock) {
    DsiDSPRecord* dsp = NewDSP(false);
    CDSP object;
    object.SetUp(dsp);
    // Links the DSP record to the object, which is how a handler finds its CDSP.
    SetDSPClientVal(dsp, &object);
    host.interfaceVersion = 99;
    auto getXWord = reinterpret_cast<WordHandler>(CDSP::LookUpHostCodeHandler(256));
    int32_t word = 0;
    EXPECT_EQ(getXWord(dsp, 40, &word), 0);
    // The fake answers an X-memory read at 40 with 41. The value arrives through the pointer, and
    // the status comes back as the handler's result.
    EXPECT_EQ(word, 41);
    EXPECT_EQ(FakeDsi().calls.back(), "SGetXWord 40");
    EXPECT_EQ(host.log, (std::vector<std::string>{"LockGroup", "UnlockGroup"}));

    host.log.clear();
    auto execute = reinterpret_cast<ExecuteHandler>(CDSP::LookUpHostCodeHandler(262));
    EXPECT_EQ(execute(dsp, 12), 0);
    EXPECT_EQ(FakeDsi().calls.back(), "SExecute 12");
    EXPECT_TRUE(host.log.empty());
}

// A DSP object whose services fail by exception.
class ThrowingDSP : public CDSP {
public:
    // Both services throw: one a CDAEError, the other a std::bad_alloc.
    int16_t GetXWord(int32_t, int32_t*) override { throw CDAEError(-5); }
    int16_t GetDSPCodeInfo(int16_t, void*) override { throw std::bad_alloc(); }
};

TEST_F(DSPTest, NoExceptionReturnsIntoTheHost) {
    typedef int16_t(DSI_API * CodeInfoHandler)(DsiDSPRecord*, int16_t, void*);
    DsiDSPRecord* dsp = NewDSP(false);
    ThrowingDSP object;
    SetDSPClientVal(dsp, &object);
    host.interfaceVersion = 99;
    auto getXWord = reinterpret_cast<WordHandler>(CDSP::LookUpHostCodeHandler(256));
    int32_t word = 0;
    // The handler turns the exception into -1 and still unlocks the group, so nothing propagates
    // out of the handler.
    EXPECT_EQ(getXWord(dsp, 40, &word), -1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"LockGroup", "UnlockGroup"}));
    auto codeInfo = reinterpret_cast<CodeInfoHandler>(CDSP::LookUpHostCodeHandler(273));
    unsigned char name[256] = {};
    EXPECT_EQ(codeInfo(dsp, 1, name), -1);
}

TEST_F(DSPTest, HandlerWithoutObjectAnswersTheClientLookup) {
    DsiDSPRecord* dsp = NewDSP(true);
    FakeDsi().results["DsiGetDSPClientVal"] = -9;
    auto getXWord = reinterpret_cast<WordHandler>(CDSP::LookUpHostCodeHandler(256));
    int32_t word = 0;
    // In accessor mode the object is looked up through DsiGetDSPClientVal. Its failure status -9
    // is returned as is, and no service call follows.
    EXPECT_EQ(getXWord(dsp, 40, &word), -9);
    EXPECT_TRUE(FakeDsi().calls.empty());
}

TEST_F(DSPTest, SetUpMakesTheShellAndCopiesTheInformation) {
    DsiDSPRecord* dsp = NewDSP(false);
    const int32_t field1 = 0x11223344, field2 = -5;
    // Bytes 32 and 44 of the record hold the two 32-bit fields that SetUp copies.
    std::memcpy(dsp->info + 32, &field1, 4);
    std::memcpy(dsp->info + 44, &field2, 4);
    dsp->info[kInterfaceControl] = 0xFF;
    CDSP object;
    object.SetUp(dsp);
    EXPECT_EQ(object.GetInfoField1(), field1);
    EXPECT_EQ(object.GetInfoField2(), field2);
    EXPECT_EQ(object.GetDSPRecord(), dsp);
    EXPECT_EQ(object.GetInstanceCount(), 0);
    ASSERT_NE(object.GetHostRegisters(), nullptr);
    EXPECT_EQ(object.GetHostRegisters()[kInterfaceControl], 0xFE);  // bit 0 cleared
    DsiShellRecord* shell = object.GetShell();
    ASSERT_NE(shell, nullptr);
    // In register mode the shell is filled directly: the ID, the standard flag, no code yet, a
    // zero maximum location and the class's own handler lookup.
    EXPECT_EQ(Copy(shell->shellId), 0x44696769u);
    EXPECT_EQ(Copy(shell->isStandard), 1);
    EXPECT_EQ(Copy(shell->dspCode), nullptr);
    EXPECT_EQ(Copy(shell->maxLocation), 0);
    EXPECT_EQ(Copy(shell->handlerLookup), &CDSP::LookUpHostCodeHandler);
}

TEST_F(DSPTest, SetUpInAccessorModeAsksDsiForTheShell) {
    DsiDSPRecord* dsp = NewDSP(true);
    {
        CDSP object;
        object.SetUp(dsp);
        // Accessor mode has no register access, so the same shell fields are set through DSI
        // calls. The ID logged as 1147758441 is the decimal form of the 0x44696769 checked in
        // register mode.
        EXPECT_EQ(object.GetHostRegisters(), nullptr);
        EXPECT_EQ(
            FakeDsi().calls,
            (std::vector<std::string>{"DsiCreateShell", "DsiSetShellID 1147758441",
                                      "DsiSetShellIsStandard 1", "DsiSetShellDSPCode 0",
                                      "DsiSetShellHostCodeHandler 1", "DsiSetShellMaxLocation 0"}));
    }
    // Destroying the object destroys its shell through DSI.
    EXPECT_EQ(FakeDsi().calls.back(), "DsiDestroyShell");
}

TEST_F(DSPTest, RegisterPathReadsSignExtendedWords) {
    const struct {
        uint8_t high, middle, low;
        int32_t word;
    } cases[] = {{0xFF, 0x00, 0x01, -65535}, {0x7F, 0xFF, 0xFF, 8388607}, {0x80, 0, 0, -8388608}};
    CDSP object;
    object.SetUp(NewDSP(false));
    volatile uint8_t* registers = object.GetHostRegisters();
    for (const auto& c : cases) {
        registers[23] = c.high;
        registers[27] = c.middle;
        registers[31] = c.low;
        EXPECT_EQ(object.ReadWord(), c.word);
    }
}

TEST_F(DSPTest, RegisterPathWritesWordsAndCommands) {
    CDSP object;
    object.SetUp(NewDSP(false));
    volatile uint8_t* registers = object.GetHostRegisters();
    object.WriteWord(0x123456);
    EXPECT_EQ(registers[23], 0x12);
    EXPECT_EQ(registers[27], 0x34);
    EXPECT_EQ(registers[31], 0x56);
    object.DoHostCommand(5);
    EXPECT_EQ(registers[kCommandVector], 151);  // 5 + 18 + 128
    registers[kCommandVector] = 0x80;           // a port that stays busy is overwritten
    object.DoHostCommand(6);
    EXPECT_EQ(registers[kCommandVector], 152);
}

TEST_F(DSPTest, SyncReadsTheCardsBaseAddress) {
    uint32_t hardware = 0;
    DsiDSPRecord* dsp = NewDSP(false);
    dsp->card->baseAddress = &hardware;
    CDSP object;
    object.SetUp(dsp);
    object.Sync();  // a read only: nothing changes
    EXPECT_EQ(hardware, 0u);
}

TEST_F(DSPTest, AccessorModeHostPort) {
    CDSP object;
    object.SetUp(NewDSP(true));
    FakeDsi().calls.clear();
    // Replies are consumed in order. HostCommandDataAfter takes 5 for its one reply, which leaves
    // 6 for ReadWord.
    FakeDsi().replies = {5, 6};
    int32_t replies[1] = {};
    const int32_t words[] = {1, 2};
    object.DoHostCommand(5);
    object.DoHostCommandOnEmptyHostPort(5);
    object.HostCommandDataAfter(5, 1, replies, 2, int32_t(7), int32_t(8));
    object.HostCommandDataBeforeList(5, 0, nullptr, 2, words);
    object.WriteWords(words, 2);
    object.WriteWord(9);
    EXPECT_EQ(object.ReadWord(), 6);
    object.ClearControlBit(10);
    EXPECT_EQ(replies[0], 5);
    // Vector 23 is 5 + 18, without the 128 of the register path. Single-word operations use the
    // timeout 1000000000, and the checked list send uses 2000000000. After the vector, the first
    // number is 0 for data after the command and 1 for data before it, and the second is the reply
    // count.
    EXPECT_EQ(
        FakeDsi().calls,
        (std::vector<std::string>{
            "DsiDoHostCommand 23 1000000000", "DsiDoHostCommandOnEmptyHostPort 23 1000000000",
            "DsiDoHostCommandWithDataList 23 0 1 : 7 8",
            "DsiDoHostCommandWithDataList 23 1 0 : 1 2", "DsiSendLo24of32Check 2 2000000000 : 1 2",
            "DsiSendLo24of32 9 1000000000", "DsiGetLo24ofS32 1000000000", "DsiSetHostBit 10 0"}));
}

TEST_F(DSPTest, ShellServicesForwardWithTheirResults) {
    CDSP object;
    object.SetUp(NewDSP(false));
    FakeDsi().calls.clear();
    FakeDsi().results["SChangeYBits"] = -44;
    // Service results pass through unchanged, and a service with no preset result returns the
    // fake's 0.
    EXPECT_EQ(object.ChangeYBits(3, 4, 5), -44);
    EXPECT_EQ(object.SetOutputDelay(6), 0);
    EXPECT_EQ(FakeDsi().calls,
              (std::vector<std::string>{"SChangeYBits 3 4 5", "SSetOutputDelay 6"}));
}

TEST_F(DSPTest, FindFreeDSPSkipsDSPsWithClients) {
    CDSP object;
    int client = 0;
    DsiDSPRecord* first = NewDSP(false);
    DsiDSPRecord* second = world.AddDSP(first->card);
    first->client = &client;
    second->client = &client;
    // The object needs no SetUp for this: the search covers the world's DSPs and skips any that
    // has a client.
    EXPECT_EQ(object.FindFreeDSP(), nullptr);
    second->client = nullptr;
    EXPECT_EQ(object.FindFreeDSP(), second);
}

TEST_F(DSPTest, InstanceCount) {
    CDSP object;
    object.AddInstance();
    object.AddInstance();
    object.RemoveInstance();
    EXPECT_EQ(object.GetInstanceCount(), 1);
}

TEST_F(DSPTest, LoadDSPCodeLoadsTheShellWithThisObjectAsClient) {
    DsiDSPRecord* dsp = NewDSP(false);
    host.moduleResources[7] = std::vector<uint8_t>(16, 0x21);
    CDSP object;
    object.SetUp(dsp);
    DSPCodeSource source = {nullptr};
    // The 16-byte DSPCODE resource 7, filled with 0x21 bytes, is handed to the shell as 32-bit
    // words, so the first loaded word is 0x21212121.
    object.LoadDSPCode(&source, 7);
    EXPECT_EQ(FakeDsi().calls, (std::vector<std::string>{"DsiLoadShell 0 1"}));
    EXPECT_EQ(FakeDsi().loadedCode[0], 0x21212121);
    // Loading makes this object the DSP's client and records the object's shell as the DSP's
    // loaded shell.
    EXPECT_EQ(Copy(dsp->clientValue), &object);
    EXPECT_EQ(Copy(dsp->loadedShell), object.GetShell());

    // Loaded again: the DSP now runs another shell, so it is reset to the first one first.
    FakeDsi().calls.clear();
    object.LoadDSPCode(&source, 7);
    EXPECT_EQ(FakeDsi().calls,
              (std::vector<std::string>{"ResetDSP", "DsiLoadShell 1 0", "DsiLoadShell 0 1"}));

    FakeDsi().calls.clear();
    object.Release();
    // Release unloads the shell with the same call the reset step makes, and it clears the client
    // value.
    EXPECT_EQ(FakeDsi().calls, (std::vector<std::string>{"DsiLoadShell 1 0"}));
    EXPECT_EQ(Copy(dsp->clientValue), nullptr);
}

TEST_F(DSPTest, LoadDSPCodeFailures) {
    DsiDSPRecord* dsp = NewDSP(false);
    CDSP object;
    object.SetUp(dsp);
    DSPCodeSource source = {nullptr};
    auto codeOf = [&] {
        try {
            object.LoadDSPCode(&source, 7);
        } catch (const CDAEError& error) {
            return error.GetCode();
        }
        return 0;
    };
    EXPECT_EQ(codeOf(), -7061);  // no DSPCODE resource
    host.moduleResources[7] = std::vector<uint8_t>(16, 0);
    FakeDsi().results["DsiLoadShell"] = -50;
    // A failing DsiLoadShell status is thrown as a CDAEError carrying that status.
    EXPECT_EQ(codeOf(), -50);
}

TEST_F(DSPTest, MarkerModeLoadsConvertedCode) {
    host.plugInResources[{kMarkerType, 1}] = {1};
    host.plugInResources[{kSacdType, 7}] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    DsiDSPRecord* dsp = NewDSP(false, 21);
    CDSP object;
    object.SetUp(dsp);
    DSPCodeSource source = {nullptr};
    // With the marker present, the code comes from SACD plug-in resource 7, here 7 bytes long,
    // rather than from the module resource.
    object.LoadDSPCode(&source, 7);
    // Two whole words, low byte first.
    EXPECT_EQ(FakeDsi().loadedCode, (std::vector<int32_t>{2, 0, 0x030201, 0x060504}));
    // The converted block is disposed of after loading, leaving no live handle.
    EXPECT_EQ(host.liveHandles, 0);
}

// A DSI library without the call that sets a shell's code leaves the shell without the converted
// code: the load fails, and the converted block goes with the error.
TEST_F(DSPTest, MarkerModeDisposesTheConvertedCodeTheShellCannotTake) {
    UnbindDSIFunctions();
    // Binding still succeeds without this export, so the failure appears only when marker code is
    // handed to the shell.
    loader.missing = {"_DsiSetShellDSPCode@8"};
    ASSERT_EQ(BindDSIFunctions(), 0);
    host.plugInResources[{kMarkerType, 1}] = {1};
    host.plugInResources[{kSacdType, 7}] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    CDSP object;
    object.SetUp(NewDSP(true, 21));
    DSPCodeSource source = {nullptr};
    try {
        object.LoadDSPCode(&source, 7);
        FAIL() << "no exception";
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -7061);
    }
    EXPECT_EQ(host.liveHandles, 0);
}

TEST_F(DSPTest, MarkerModeRefusesDSPCodeOnATDM2Card) {
    host.plugInResources[{kMarkerType, 1}] = {1};
    host.moduleResources[7] = std::vector<uint8_t>(16, 0);
    CDSP object;
    object.SetUp(NewDSP(false, 26));
    DSPCodeSource source = {nullptr};
    try {
        object.LoadDSPCode(&source, 7);
        FAIL() << "no exception";
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -7059);
    }
}

}  // namespace
