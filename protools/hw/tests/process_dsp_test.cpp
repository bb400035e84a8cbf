/*
 * Tests CProcessDSP and its chip subclasses, which turn numbered messages into host commands with
 * data lists sent through the DSI layer. The fixture binds the fake DSI library and starts in
 * accessor mode. Each message therefore appears in FakeDsi().calls as the vector, two numbers, and
 * the words after the colon. OnyxRegisterPath switches to the register path to check the raw
 * 32-bit registers instead. Replies are taken in order from FakeDsi().replies, and the fake host
 * logs critical-region and debugger activity and counts ticks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "ChipDSP.h"
#include "DSIAccessors.h"
#include "DsiWorld.h"
#include "FakeDSPHost.h"

namespace {

typedef std::vector<std::string> Calls;

class ProcessDSPTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDsiModuleLoader(&loader);
        ASSERT_EQ(BindDSIFunctions(), 0);
        SetUseDSIAccessorsForTesting(true);
    }
    void TearDown() override {
        UnbindDSIFunctions();
        SetDsiModuleLoader(nullptr);
        SetUseDSIAccessorsForTesting(false);
    }
    // Sets the object up on a new DSP of a card of the type and clears the fake's call log.
    template <typename T>
    void SetUpOn(T& object, int32_t cardType = 18) {
        object.SetUp(world.AddDSP(world.AddCard(cardType)));
        FakeDsi().calls.clear();
        host.log.clear();
    }

    FakeDSPHost host;
    DsiWorld world;
    FakeDsiModuleLoader loader;
};

TEST_F(ProcessDSPTest, GetNewCProcessDSPChoosesByCardAndChip) {
    const struct {
        int32_t cardType, position, coreType;
        // Compared through typeid of the dereferenced object, so the exact dynamic class must
        // match, not merely a base class.
        const std::type_info& type;
    } cases[] = {{18, 0, 0x200, typeid(CProcessDSP)},
                 {21, 0, 0, typeid(COnyxChipDSP)},
                 {26, 0, 0, typeid(CPrestoChipDSP)},
                 {31, 3, 0, typeid(CPrestoChipDSP)},
                 {20, 0, 0x200, typeid(C321ChipDSP)}};
    // The same table is checked in both record modes, so the class chosen must not depend on the
    // mode.
    for (bool accessors : {false, true}) {
        SetUseDSIAccessorsForTesting(accessors);
        for (const auto& c : cases) {
            CProcessDSP* object =
                GetNewCProcessDSP(world.AddDSP(world.AddCard(c.cardType), c.position, c.coreType));
            EXPECT_EQ(typeid(*object), c.type) << c.cardType;
            delete object;
        }
    }
    try {
        // Card 28 at position 3 matches no case and is reported by std::runtime_error rather than
        // by a null object.
        GetNewCProcessDSP(world.AddDSP(world.AddCard(28), 3, 0));
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "unrecognized card type in GetNewCProcessDSP()");
    }
}

TEST_F(ProcessDSPTest, Message1OnA321ChipAddsItsAddressBase) {
    C321ChipDSP object;
    SetUpOn(object, 20);
    EXPECT_EQ(object.Message1(1, 2, 3, 4), 0);
    // Vector 71 equals 13 + 58, the same 58 the Onyx register test adds before doubling. The last
    // word, 8394756 (0x801804), is this chip's address base plus the fourth argument, 4.
    EXPECT_EQ(FakeDsi().calls, Calls{"DsiDoHostCommandWithDataList 71 0 0 : 1 1 2 3 8394756"});
}

TEST_F(ProcessDSPTest, MessagesAndTheirWords) {
    CProcessDSP object;
    SetUpOn(object);
    // Among the last words, 65476, 65473 and 65474 are 0xFFC4, 0xFFC1 and 0xFFC2: the address base
    // 0xFFC0 plus the argument given. The Default forms send 65535 instead, and Message6's true
    // becomes all 24 bits set, 16777215. The number before the colon is the reply count: 1 for
    // Message13 and Message12, 2 for Message15.
    const struct {
        std::function<void()> send;
        const char* call;  // vector 13 + 18 = 31, arguments after the colon
    } cases[] = {
        {[&] { object.Message2(-1, 2, 3, 4); }, "31 0 0 : 2 -1 2 3 65476"},
        {[&] { object.Message1Default(1, 2, 3); }, "31 0 0 : 1 1 2 3 65535"},
        {[&] { object.Message2Default(1, 2, 3); }, "31 0 0 : 2 1 2 3 65535"},
        {[&] { object.Message3(5, 6, 7); }, "31 0 0 : 3 5 6 7"},
        {[&] { object.Message4(5, 6, 7); }, "31 0 0 : 4 5 6 7"},
        {[&] { object.Message6(5, 6, true); }, "31 0 0 : 6 5 6 16777215"},
        {[&] { object.Message7(5, 6, false); }, "31 0 0 : 7 5 6 0"},
        {[&] { object.Message7Address(1); }, "31 0 0 : 7 -1 -1 65473"},
        {[&] { object.Message8(1, 2); }, "31 0 0 : 8 -1 -1 65473 65474"},
        {[&] { object.Message13(5, 6); }, "31 0 1 : 13 5 6"},
        {[&] { object.Message12(); }, "31 0 1 : 12 -1 -1"},
        {[&] { object.Message14(); }, "31 0 0 : 14 -1 -1"},
        {[&] { object.Message15(true); }, "31 0 2 : 15 -1 -1 1"},
    };
    for (const auto& c : cases) {
        FakeDsi().calls.clear();
        c.send();
        EXPECT_EQ(FakeDsi().calls, Calls{std::string("DsiDoHostCommandWithDataList ") + c.call});
    }
    int16_t a = 0, b = 0;
    // Message8 also stores its two values, and GetMessage8Values returns them afterwards; before
    // any Message8 they are -1.
    object.GetMessage8Values(&a, &b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(ProcessDSPTest, Message8ValuesStartAtMinusOne) {
    CProcessDSP object;
    int16_t a = 0, b = 0;
    object.GetMessage8Values(&a, &b);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
}

TEST_F(ProcessDSPTest, RepliesOfMessages0And13) {
    CProcessDSP object;
    SetUpOn(object);
    FakeDsi().replies = {42, 43};
    // Message0 sends twice: first asking for one reply, which it returns (42), then asking for
    // none. The next reply, 43, is left for Message13.
    EXPECT_EQ(object.Message0(), 42);
    EXPECT_EQ(FakeDsi().calls, (Calls{"DsiDoHostCommandWithDataList 31 0 1 : 0 -1 -1",
                                      "DsiDoHostCommandWithDataList 31 0 0 : 0 -1 -1"}));
    EXPECT_EQ(object.Message13(1, 2), 43);
}

TEST_F(ProcessDSPTest, Message15PairJoinsItsReplies) {
    CProcessDSP object;
    SetUpOn(object);
    int32_t out = 7;
    // With the first argument true and a second value of -1, nothing is sent and the output keeps
    // its old value, 7.
    object.Message15Pair(true, 3, -1, &out);
    EXPECT_TRUE(FakeDsi().calls.empty());
    EXPECT_EQ(out, 7);
    FakeDsi().replies = {2, 0x7000005};
    object.Message15Pair(false, 3, 4, &out);
    EXPECT_EQ(FakeDsi().calls, (Calls{"DsiDoHostCommandWithDataList 31 0 0 : 15 3 4",
                                      "DsiDoHostCommandWithDataList 31 0 2 : 15 3 4 0"}));
    // The first reply, 2, becomes the top byte, and only the low 24 bits of the second reply,
    // 0x7000005, are kept: 2 x 2^24 + 5.
    EXPECT_EQ(out, 2 * (1 << 24) + 5);
}

TEST_F(ProcessDSPTest, TimeOfDay) {
    CProcessDSP object;
    SetUpOn(object);
    object.GetCurrentTimeOfDay(nullptr);
    EXPECT_TRUE(FakeDsi().calls.empty());
    int32_t out = 0;
    FakeDsi().replies = {1, 16};
    object.GetCurrentTimeOfDay(&out);
    // The two replies are joined as high x 2^24 + low, so 1 and 16 give 16777232. A negative high
    // reply still joins, -1 and 3 giving 0xFF000003, but it is also reported through DebugStr.
    EXPECT_EQ(out, 16777232);
    EXPECT_EQ(FakeDsi().calls, Calls{"DsiDoHostCommandWithDataList 31 0 2 : 16 -1 -1"});
    EXPECT_TRUE(host.log.empty());
    FakeDsi().replies = {-1, 3};
    object.GetCurrentTimeOfDay(&out);
    EXPECT_EQ(out, int32_t(0xFF000003));
    EXPECT_EQ(host.log, Calls{"DebugStr CProcessDSP::GetCurrentTimeOfDay TODHi is negative!;g"});
}

TEST_F(ProcessDSPTest, Message11AsksMessage12First) {
    CProcessDSP object;
    SetUpOn(object);
    FakeDsi().replies = {-1};
    // Message11 first asks Message12 for one reply. A reply of -1 makes it return -7433 without
    // sending message 11.
    EXPECT_EQ(object.Message11(0x12345678, 2, 3), -7433);
    EXPECT_EQ(FakeDsi().calls, Calls{"DsiDoHostCommandWithDataList 31 0 1 : 12 -1 -1"});
    FakeDsi().calls.clear();
    FakeDsi().replies = {0};
    EXPECT_EQ(object.Message11(int32_t(0xFF000001), 2, 3), 0);
    // The value 0xFF000001 is sent split, after the other two arguments in reverse order: its top
    // byte sign-extended as -1, then its low 24 bits as 1.
    EXPECT_EQ(FakeDsi().calls.back(), "DsiDoHostCommandWithDataList 31 0 0 : 11 -1 -1 3 2 -1 1");
}

TEST_F(ProcessDSPTest, StateData) {
    CProcessDSP object;
    SetUpOn(object);
    const int32_t xWords[] = {10, 11}, yWords[] = {20};
    std::vector<uint8_t> xBytes(8), yBytes(4);
    std::memcpy(xBytes.data(), xWords, 8);
    std::memcpy(yBytes.data(), yWords, 4);
    HostHandle x = host.MakeHandle(xBytes), y = host.MakeHandle(yBytes);

    // Each refusal returns -108 before anything is sent. The three cases are a null X block, an X
    // count of 3 words that the 8-byte block cannot hold, and a null Y block. Only the first two
    // are reported through DebugStr.
    EXPECT_EQ(object.SetStateData(nullptr, 2, y, 1, 1, 2, 3, 4, 5), -108);
    EXPECT_EQ(object.SetStateData(x, 3, y, 1, 1, 2, 3, 4, 5), -108);
    EXPECT_EQ(object.SetStateData(x, 2, nullptr, 1, 1, 2, 3, 4, 5), -108);
    EXPECT_EQ(host.log,
              (Calls{"DebugStr CProcessDSP::SetStateData anXStateMem == NULL.",
                     "DebugStr CProcessDSP::SetStateData anXStateMem valid, but too small!"}));
    EXPECT_TRUE(FakeDsi().calls.empty());

    // An accepted call sends the message 9 header, then the X words in one checked batch, then two
    // single words, and finally the Y words.
    EXPECT_EQ(object.SetStateData(x, 2, y, 1, 1, 2, 3, 4, 5), 0);
    EXPECT_EQ(FakeDsi().calls,
              (Calls{"DsiDoHostCommandWithDataList 31 0 0 : 9 4 5 3 2 2",
                     "DsiSendLo24of32Check 2 2000000000 : 10 11", "DsiSendLo24of32 1 1000000000",
                     "DsiSendLo24of32 1 1000000000", "DsiSendLo24of32Check 1 2000000000 : 20"}));
}

// Counts whose words (four bytes each) pass the 32-bit range are refused like any count that the
// blocks cannot hold: nothing is sent and no block is read. The host here refuses to lock a block,
// so that a block read for such a count ends the call instead of running on past the block's end.
TEST_F(ProcessDSPTest, StateDataRefusesCountsBeyondTheBlocksWords) {
    class LockRefusingHost : public FakeDSPHost {
    public:
        void HLock(HostHandle) override { throw std::runtime_error("a state block is read"); }
    };
    LockRefusingHost guard;
    CProcessDSP object;
    SetUpOn(object);
    HostHandle x = guard.MakeHandle(std::vector<uint8_t>(8)),
               y = guard.MakeHandle(std::vector<uint8_t>(4));
    const struct {
        int32_t xCount, yCount;
    } cases[] = {
        {0x40000000, 1},  // 4 x count is 2^32: 0 in 32 bits
        {0x40000002, 1},  // 8 in 32 bits, the X block's size
        {INT32_MAX, 1},   // -4 in 32 bits
        {2, 0x40000001},  // 4 in 32 bits, the Y block's size
        {2, INT32_MAX},
    };
    for (const auto& c : cases) {
        FakeDsi().calls.clear();
        int16_t status = 0;
        EXPECT_NO_THROW(status = object.SetStateData(x, c.xCount, y, c.yCount, 1, 2, 3, 4, 5))
            << c.xCount << " " << c.yCount;
        EXPECT_EQ(status, -108) << c.xCount << " " << c.yCount;
        EXPECT_TRUE(FakeDsi().calls.empty()) << c.xCount << " " << c.yCount;
    }
}

TEST_F(ProcessDSPTest, CriticalRegionByServiceVersion) {
    const struct {
        int32_t version;
        std::string name;
        Calls log;
    } cases[] = {
        {0, "Filter", {}},
        {1, "Filter", {"NewCriticalRegion"}},
        {2, "Filter", {"GroupGetDSPCodeInfo 1", "NewCriticalRegion CProcessDSP<Filter> cr"}},
        {2, "", {"GroupGetDSPCodeInfo 1", "NewCriticalRegion CProcessDSP <unknown> cr"}},
        {2,
         std::string(200, 'n'),
         {"GroupGetDSPCodeInfo 1", "NewCriticalRegion CProcessDSP<" + std::string(115, 'n')}},
    };
    // Version 0 makes no region, and version 1 makes an unnamed one. Version 2 first asks the
    // group for code info 1 and names the region from it, using <unknown> for an empty name. The
    // 200-character name is cut so that the whole text is 127 characters: 12 for CProcessDSP< plus
    // 115 of the name, with no closing part.
    for (const auto& c : cases) {
        host.regionVersion = c.version;
        FakeDsi().codeInfoName = c.name;
        host.log.clear();
        {
            CProcessDSP object;
            object.SetUp(world.AddDSP(world.AddCard(18)));
            EXPECT_EQ(host.log, c.log) << c.version;
            host.log.clear();
        }
        // The region is disposed of with the object whenever one was made.
        EXPECT_EQ(host.log, c.version > 0 ? Calls{"DisposeCriticalRegion"} : Calls{});
    }
}

TEST_F(ProcessDSPTest, AccessIsFramedByTheRegion) {
    host.regionVersion = 1;
    CProcessDSP object;
    SetUpOn(object);
    EXPECT_TRUE(object.BeginAccess());
    // Both calls enter the region, so each needs its own EndAccess, as the two Leave entries show.
    EXPECT_FALSE(object.BeginAccess());  // already held: reported, not blocked
    object.EndAccess();
    object.EndAccess();
    EXPECT_EQ(host.log, (Calls{"Enter", "Enter", "Leave", "Leave"}));
    host.log.clear();
    object.StartShell();
    EXPECT_EQ(host.log, (Calls{"Enter", "Leave"}));
    EXPECT_EQ(FakeDsi().calls, Calls{"DsiDoHostCommand 19 1000000000"});
}

TEST_F(ProcessDSPTest, CodeInfoFromTheGroupWhenThereIsOne) {
    CProcessDSP object;
    SetUpOn(object);
    host.groupCodeInfoStatus = 0;
    unsigned char name[256] = {};
    EXPECT_EQ(object.GetDSPCodeInfo(1, name), 0);
    EXPECT_TRUE(FakeDsi().calls.empty());
    host.groupCodeInfoStatus = -7026;
    EXPECT_EQ(object.GetDSPCodeInfo(1, name), 0);
    // A group status of 0 is used without asking the shell. Any other status, here -7026, falls
    // back to the shell's SGetDSPCodeInfo.
    EXPECT_EQ(FakeDsi().calls, Calls{"SGetDSPCodeInfo 1"});
}

TEST_F(ProcessDSPTest, HostFlagsOfThe321ChipGoThroughDsi) {
    C321ChipDSP object;
    SetUpOn(object, 20);
    // The fake keeps the bits that are set, so flag 1 reads back what was written. On this chip
    // host flag 1 is bit 5, and DSP flag 0 is bit 7, which was preset.
    FakeDsi().hostBits[7] = 1;
    object.SetHostFlag1();
    EXPECT_TRUE(object.GetHostFlag1());
    object.ClearHostFlag1();
    EXPECT_FALSE(object.GetHostFlag1());
    EXPECT_TRUE(object.GetDSPFlag0());
    EXPECT_EQ(FakeDsi().calls, (Calls{"DsiSetHostBit 5 1", "DsiGetHostBit 5", "DsiSetHostBit 5 0",
                                      "DsiGetHostBit 5", "DsiGetHostBit 7"}));
}

TEST_F(ProcessDSPTest, GenericDSPFlagsAreInert) {
    CGenericDSP object;
    SetUpOn(object);
    object.SetHostFlag1();
    EXPECT_FALSE(object.GetHostFlag1());
    EXPECT_FALSE(object.GetDSPFlag0());
    object.SetGenericValue(9);
    EXPECT_EQ(object.GetGenericValue(), 9);
    // CGenericDSP keeps its generic value locally and makes no DSI call for flags or for the
    // value.
    EXPECT_TRUE(FakeDsi().calls.empty());
}

TEST_F(ProcessDSPTest, OnyxAndPrestoDoubleTheirVectors) {
    COnyxChipDSP onyx;
    SetUpOn(onyx, 21);
    onyx.DoHostCommand(5);
    onyx.Message1(1, 2, 3, 4);
    // Onyx doubles the offset command: 126 = (5 + 58) x 2 and 142 = (13 + 58) x 2. The address
    // word 8389060 is 0x8001C4, this chip's base plus 4.
    EXPECT_EQ(FakeDsi().calls, (Calls{"DsiDoHostCommand 126 1000000000",
                                      "DsiDoHostCommandWithDataList 142 0 0 : 1 1 2 3 8389060"}));
    CPrestoChipDSP presto;
    SetUpOn(presto, 26);
    presto.DoHostCommandOnEmptyHostPort(5);
    presto.Message1Default(1, 2, 3);
    // Presto's vectors are doubled too: 158 = 79 x 2 and 174 = 87 x 2, where 87 - 79 = 13 - 5. The
    // default address word 8395263 is 0x8019FF.
    EXPECT_EQ(FakeDsi().calls, (Calls{"DsiDoHostCommandOnEmptyHostPort 158 1000000000",
                                      "DsiDoHostCommandWithDataList 174 0 0 : 1 1 2 3 8395263"}));
}

TEST_F(ProcessDSPTest, OnyxAccessorModeFlagsAndPort) {
    COnyxChipDSP object;
    SetUpOn(object, 21);
    object.DoHostCommand(5);
    object.SetHostFlags(8 | 32);
    FakeDsi().hostBits[4] = 1;
    FakeDsi().hostBits[6] = 1;
    EXPECT_TRUE(object.TestHostFlags(8 | 32));
    EXPECT_FALSE(object.GetHostFlag1());
    EXPECT_EQ(object.WaitHostFlag(3), -1);
    EXPECT_TRUE(object.TryWriteWord(9));
    EXPECT_EQ(object.SetLeftRightBit(1), 0);
    // Flag mask 8 maps to host bit 4 and mask 32 to bit 6, and host flag 1 reads bit 5, which is
    // unset. WaitHostFlag and SetLeftRightBit make no DSI call in this mode, and TryWriteWord
    // sends with a zero timeout.
    EXPECT_EQ(FakeDsi().calls, (Calls{"DsiDoHostCommand 126 1000000000", "DsiSetHostBit 4 1",
                                      "DsiSetHostBit 6 1", "DsiGetHostBit 4", "DsiGetHostBit 6",
                                      "DsiGetHostBit 5", "DsiSendLo24of32 9 0"}));
}

TEST_F(ProcessDSPTest, OnyxChangeBitsBySpace) {
    COnyxChipDSP object;
    SetUpOn(object, 21);
    object.ChangeBitsSet(0, 10, 5);
    object.ChangeBitsWrite(1, 10, 5);
    object.ChangeBitsClear(2, 10, 5);
    EXPECT_EQ(object.ChangeBitsSet(3, 10, 5), 0);
    // Spaces 0, 1 and 2 select the X, Y and P bit changes, each with its own argument order. Space
    // 3 matches none of them, returns 0 and sends nothing.
    EXPECT_EQ(FakeDsi().calls,
              (Calls{"SChangeXBits 10 0 5", "SChangeYBits 10 -1 5", "SChangePBits 10 5 0"}));
}

class OnyxRegisterPath : public ProcessDSPTest {
protected:
    void SetUp() override {
        ProcessDSPTest::SetUp();
        SetUseDSIAccessorsForTesting(false);
    }
    // The Onyx registers are 32-bit words at byte offsets: 0 control, 4 status, 8 command, 12 the
    // written word and 16 the read word. memcpy is used so that no aligned 32-bit access through
    // the byte pointer is assumed.
    void SetRegister(int offset, uint32_t value) {
        std::memcpy(const_cast<uint8_t*>(object.GetHostRegisters()) + offset, &value, 4);
    }
    uint32_t Register(int offset) {
        uint32_t value;
        std::memcpy(&value, const_cast<uint8_t*>(object.GetHostRegisters()) + offset, 4);
        return value;
    }
    COnyxChipDSP object;
};

TEST_F(OnyxRegisterPath, WordsAndFlags) {
    DsiDSPRecord* dsp = world.AddDSP(world.AddCard(21));
    dsp->info[0] = 0xFF;
    object.SetUp(dsp);
    EXPECT_EQ(Register(0), 0xFFu);  // the control register is left alone
    SetRegister(0, 0);
    SetRegister(4, 1 | 2 | 4 | 16);
    SetRegister(16, 0xFF0001);
    // ReadWord sign-extends from 24 bits, so 0xFF0001 becomes -65535, while TryReadWord returns
    // the raw register value and sets ok.
    EXPECT_EQ(object.ReadWord(), -65535);
    bool ok = false;
    EXPECT_EQ(object.TryReadWord(&ok), 0xFF0001);
    EXPECT_TRUE(ok);
    object.WriteWord(0x123456);
    EXPECT_EQ(Register(12), 0x123456u);
    object.SetHostFlag2();
    // SetHostFlag2 sets the mask 32 in the control register, and ClearHostFlags(32) takes the
    // register back to 0.
    EXPECT_EQ(Register(0), 32u);
    EXPECT_TRUE(object.GetHostFlag2());
    object.ClearHostFlags(32);
    EXPECT_EQ(Register(0), 0u);
    EXPECT_TRUE(object.GetDSPFlag1());
    EXPECT_FALSE(object.GetDSPFlag0());
    EXPECT_TRUE(object.IsTransmitEmpty());
    EXPECT_TRUE(object.IsReceiveFull());
}

TEST_F(OnyxRegisterPath, WaitsEndAfter30Ticks) {
    object.SetUp(world.AddDSP(world.AddCard(21)));
    // -7218 is the timeout result, reached after at least 30 ticks of the fake clock.
    EXPECT_EQ(object.WaitHostFlag(8), -7218);
    EXPECT_GE(host.ticks, 30u);
    SetRegister(8, 1);  // a command that never clears
    object.DoHostCommand(5);
    EXPECT_EQ(Register(8), 1u);  // the busy port is left alone
    SetRegister(8, 0);
    object.DoHostCommand(5);
    EXPECT_EQ(Register(8), 127u);  // (5 + 58) x 2, bit 0 set
}

TEST_F(OnyxRegisterPath, NoDSPRecord) {
    // Without SetUp there is no DSP record: the wait returns -7201 and both reads return -1, with
    // TryReadWord clearing ok.
    EXPECT_EQ(object.WaitHostFlag(1), -7201);
    EXPECT_EQ(object.ReadWord(), -1);
    bool ok = true;
    EXPECT_EQ(object.TryReadWord(&ok), -1);
    EXPECT_FALSE(ok);
}

}  // namespace
