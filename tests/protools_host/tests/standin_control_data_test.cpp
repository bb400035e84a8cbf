// The stand-in engine's control data service reads the library's records at the host's offsets:
// the listener record as the library fills it (36 bytes at 32 bits, 48 in an x86_64 build) and
// the messages as the library builds them. Portable code, run natively, at 32 bits in native-i386.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ControlDataMessage.h"
#include "FourCharCode.h"
#include "HostControlData.h"
#include "StandInControlData.h"

namespace {

struct SListenerSet {
    CStandInControlData service;
    uint32_t name = 0;
    int task = 0;       // stands for the task object
    int listener = 0;   // stands for the listener object
    int taskValue = 0;  // stands for the listener's task value
};

SFicListenerSpec Spec(uint32_t name, uint32_t type, uint32_t subtype, void* taskValue, void* task) {
    SFicListenerSpec spec{};
    spec.fName = name;
    spec.fType = type;
    spec.fSubtype = subtype;
    spec.fLatest = 1;
    spec.fTaskValue = taskValue;
    spec.fTask = task;
    spec.fProtocol = FourCharCode("Ctrl");
    spec.fManufacturer = FourCharCode("DGDN");
    return spec;
}

TEST(StandInControlData, NamesFormATreeUnderTheRoot) {
    CStandInControlData service;
    uint32_t base = 0, control = 0, found = 0;
    ASSERT_EQ(service.ReserveName(0, "Plug-Ins/Inst0", &base), 0);
    ASSERT_EQ(service.ReserveName(base, "TD0002", &control), 0);
    EXPECT_EQ(service.ReserveName(base, "TD0002", &found), -2);
    EXPECT_EQ(service.ReserveName(0x7777, "TD0002", &found), -1);
    ASSERT_EQ(service.GetNameID(0, "", &found), 0);
    EXPECT_EQ(found, CStandInControlData::kRootNameID);
    ASSERT_EQ(service.GetNameID(base, "TD0002", &found), 0);
    EXPECT_EQ(found, control);
    uint32_t parent = 0;
    char text[8];
    ASSERT_EQ(service.Name(control, &parent, text, int32_t(sizeof text)), 0);
    EXPECT_EQ(parent, base);
    EXPECT_EQ(std::string(text), "TD0002");
    EXPECT_EQ(service.FreeName(base), -3);  // a name is still reserved under it
    EXPECT_EQ(service.FreeName(control), 0);
    EXPECT_EQ(service.FreeName(base), 0);
    EXPECT_EQ(service.FreeName(CStandInControlData::kRootNameID), -1);
    EXPECT_EQ(service.NamesReserved(), 0);
}

// A value message of the library reaches the listener the library set up for its name, type and
// subtype, with the listener's task value; the latest token replaces one still waiting.
TEST(StandInControlData, TheLibrarysRecordsMakeTokensForItsListeners) {
    SListenerSet set;
    ASSERT_EQ(set.service.ReserveName(0, "TD0002", &set.name), 0);
    const SFicListenerSpec spec =
        Spec(set.name, FourCharCode("CURV"), FourCharCode("CAVL"), &set.taskValue, &set.task);
    ASSERT_EQ(set.service.SetUpListener(&set.listener, &spec), 0);
    EXPECT_EQ(set.service.ListenerTask(&set.listener), static_cast<void*>(&set.task));

    for (int32_t value : {5, -77}) {
        const ControlData::SMessage message =
            ControlData::MakeValueMessage(set.name, FourCharCode("CURV"), value);
        ASSERT_EQ(set.service.Dispatch(message.bytes, ControlData::kValueLength), 0);
    }
    // Another subtype, another name: no token.
    const ControlData::SMessage other = ControlData::MakeTouchMessage(set.name, true);
    ASSERT_EQ(set.service.Dispatch(other.bytes, ControlData::kTouchLength), 0);
    EXPECT_EQ(set.service.MessageCount(), 3);
    EXPECT_EQ(set.service.TokensWaiting(), 1);

    void* taskValue = nullptr;
    EXPECT_EQ(set.service.NextToken(&set.listener, &taskValue), nullptr);  // not its task
    const void* token = set.service.NextToken(&set.task, &taskValue);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(taskValue, static_cast<void*>(&set.taskValue));
    EXPECT_EQ(ControlData::ReadI32(token, ControlData::kPayloadOffset), -77);
    EXPECT_EQ(ControlData::ReadI16(token, ControlData::kLengthOffset), ControlData::kValueLength);
    EXPECT_EQ(set.service.NextToken(&set.task, &taskValue), nullptr);
    EXPECT_EQ(set.service.TokensTaken(), 1);
    EXPECT_TRUE(set.service.ReleaseToken(&set.task, token));
    EXPECT_FALSE(set.service.ReleaseToken(&set.task, token));
    EXPECT_EQ(set.service.TokensTaken(), 0);

    set.service.ForgetObject(&set.listener);
    EXPECT_EQ(set.service.ListenersSetUp(), 0);
}

// The dispatcher takes whole records only: the length written at 36 must be the one passed, the
// name id at 20 the target's, and the target a reserved name.
TEST(StandInControlData, OnlyWholeMessagesToReservedNamesAreTaken) {
    CStandInControlData service;
    uint32_t name = 0;
    ASSERT_EQ(service.ReserveName(0, "TD0002", &name), 0);
    ControlData::SMessage message = ControlData::MakeValueMessage(name, FourCharCode("SETV"), 1);
    EXPECT_EQ(service.Dispatch(message.bytes, ControlData::kValueLength - 1), -1);
    EXPECT_EQ(service.Dispatch(message.bytes, 30), -1);
    EXPECT_EQ(service.Dispatch(nullptr, ControlData::kValueLength), -1);
    ControlData::WriteU32(message.bytes, 20, name + 1);
    EXPECT_EQ(service.Dispatch(message.bytes, ControlData::kValueLength), -1);
    const ControlData::SMessage stray =
        ControlData::MakeValueMessage(name + 1, FourCharCode("SETV"), 1);
    EXPECT_EQ(service.Dispatch(stray.bytes, ControlData::kValueLength), -2);
    const ControlData::SMessage notice =
        ControlData::MakeMessage(CStandInControlData::kRootNameID, FourCharCode("SETV"),
                                 FourCharCode("GIAC"), ControlData::kNoticeLength);
    EXPECT_EQ(service.Dispatch(notice.bytes, ControlData::kNoticeLength), 0);
    ASSERT_EQ(service.MessageCount(), 1);
    std::vector<uint8_t> bytes(64, 0xEE);
    EXPECT_EQ(service.Message(0, bytes.data(), int32_t(bytes.size())), ControlData::kNoticeLength);
    EXPECT_EQ(ControlData::ReadU32(bytes.data(), 8), FourCharCode("GIAC"));
    EXPECT_EQ(bytes[ControlData::kNoticeLength], 0xEE);
}

}  // namespace
