/*
 * Exercises the port helpers that treat an array of void pointers as 1-based ports, port n living
 * in slot n-1, where a non-null pointer marks a connection. Connect and disconnect calls report
 * out-of-range ports, taken slots and empty slots through distinct negative codes. CopyInputInfo
 * spreads part of an input record to every connected output, and the offline format helpers fill
 * and check an SFicASFormat.
 */
#include "PortConnections.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int32_t kPorts = 48;

// Value-initialised, so every test starts with all 48 ports free.
struct Slots {
    void* slot[kPorts] = {};
};

}  // namespace

TEST(PortConnections, ConnectKeepsTheFirstRecordUntilCleared) {
    Slots inputs;
    int a = 0, b = 0;
    EXPECT_EQ(ConnectInputPort(1, &a, inputs.slot, kPorts), 0);
    // A second connect to a taken slot fails and keeps the first pointer; passing nullptr clears
    // the slot, after which a new pointer goes in.
    EXPECT_EQ(ConnectInputPort(1, &b, inputs.slot, kPorts), -7100);
    EXPECT_EQ(inputs.slot[0], &a);
    EXPECT_EQ(ConnectInputPort(1, nullptr, inputs.slot, kPorts), 0);
    EXPECT_EQ(inputs.slot[0], nullptr);
    EXPECT_EQ(ConnectInputPort(1, &b, inputs.slot, kPorts), 0);
    EXPECT_EQ(inputs.slot[0], &b);

    Slots outputs;
    EXPECT_EQ(ConnectOutputPort(48, &a, outputs.slot, kPorts), 0);
    EXPECT_EQ(ConnectOutputPort(48, &b, outputs.slot, kPorts), -7101);
    EXPECT_EQ(outputs.slot[47], &a);
}

TEST(PortConnections, PortsOutsideTheRange) {
    Slots slots;
    int a = 0;
    bool flag = true;
    // For 48 ports the valid range is 1 to 48; every call here reports -7106 except IsPortFree,
    // which succeeds and answers false.
    for (int32_t port : {0, 49, -1}) {
        EXPECT_EQ(IsPortConnected(port, &flag, slots.slot, kPorts), -7106);
        EXPECT_EQ(ConnectInputPort(port, &a, slots.slot, kPorts), -7106);
        EXPECT_EQ(ConnectOutputPort(port, &a, slots.slot, kPorts), -7106);
        EXPECT_EQ(DisconnectPort(port, slots.slot, kPorts), -7106);
        flag = true;
        EXPECT_EQ(IsPortFree(port, &flag, slots.slot, kPorts), 0);
        EXPECT_FALSE(flag);
    }
}

TEST(PortConnections, ConnectedFreeAndDisconnect) {
    Slots slots;
    int a = 0;
    bool connected = true, isFree = false;
    EXPECT_EQ(IsPortConnected(2, &connected, slots.slot, kPorts), 0);
    EXPECT_FALSE(connected);
    EXPECT_EQ(IsPortFree(2, &isFree, slots.slot, kPorts), 0);
    EXPECT_TRUE(isFree);
    // Disconnecting a slot that holds nothing is reported as -7107.
    EXPECT_EQ(DisconnectPort(2, slots.slot, kPorts), -7107);
    ConnectInputPort(2, &a, slots.slot, kPorts);
    EXPECT_EQ(IsPortConnected(2, &connected, slots.slot, kPorts), 0);
    EXPECT_TRUE(connected);
    EXPECT_EQ(IsPortFree(2, &isFree, slots.slot, kPorts), 0);
    EXPECT_FALSE(isFree);
    EXPECT_EQ(DisconnectPort(2, slots.slot, kPorts), 0);
    EXPECT_EQ(slots.slot[1], nullptr);
}

TEST(PortConnections, CopyInputInfoCopiesTwoFieldsToConnectedOutputs) {
    // The two values follow the sample pointer and the frame count: bytes 24-31 of the host's
    // 32-bit record, 28-35 where the pointer is 8 bytes wide.
    const int infoAt = sizeof(void*) == 4 ? 24 : 28;
    // The input holds each byte's own offset, so a copied byte shows where it came from, and the
    // 0xAA fill marks bytes left alone; only slots 0 and 2 are connected, and the count of 3
    // reaches slot 2.
    alignas(8) unsigned char input[64], first[64], second[64];
    for (int i = 0; i < 64; ++i) input[i] = (unsigned char)i;
    std::memset(first, 0xAA, sizeof first);
    std::memset(second, 0xAA, sizeof second);
    Slots outputs;
    outputs.slot[0] = first;
    outputs.slot[2] = second;
    EXPECT_EQ(CopyInputInfo(input, outputs.slot, 3), 0);
    for (int i = 0; i < 64; ++i) {
        const unsigned char expected = (i >= infoAt && i < infoAt + 8) ? (unsigned char)i : 0xAA;
        EXPECT_EQ(first[i], expected) << i;
        EXPECT_EQ(second[i], expected) << i;
    }
    alignas(8) unsigned char untouched[64];
    std::memset(untouched, 0xAA, sizeof untouched);
    outputs.slot[0] = untouched;
    // With no input record the call still succeeds and writes nothing.
    EXPECT_EQ(CopyInputInfo(nullptr, outputs.slot, 3), 0);
    EXPECT_EQ(untouched[infoAt], 0xAA);
}

TEST(PortConnections, OfflineFormat) {
    SFicASFormat format;
    std::memset(&format, 0, sizeof format);
    EXPECT_EQ(CheckASFormat(0, 0, &format), -7104);
    // The zeroed format fails the check until the defaults are filled in; the check then takes
    // rates 44100 and 48000 but refuses a rate of 0, an fValue2 of 1 and a null format.
    EXPECT_EQ(GetDefaultASFormat(3, 4, &format), 0);
    EXPECT_EQ(format.fValue1, 1);
    EXPECT_EQ(format.fValue2, 2);
    EXPECT_EQ(format.fValue3, 1);
    EXPECT_EQ(format.fSampleRate, 44100.0f);
    EXPECT_EQ(CheckASFormat(0, 0, &format), 0);
    format.fSampleRate = 48000.0f;
    EXPECT_EQ(CheckASFormat(0, 0, &format), 0);
    format.fSampleRate = 0.0f;
    EXPECT_EQ(CheckASFormat(0, 0, &format), -7104);
    format.fSampleRate = 44100.0f;
    format.fValue2 = 1;
    EXPECT_EQ(CheckASFormat(0, 0, &format), -7104);
    EXPECT_EQ(CheckASFormat(0, 0, nullptr), -7104);
    EXPECT_EQ(GetDefaultASFormat(0, 0, nullptr), -7053);
}
