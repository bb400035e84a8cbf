// The engine's control data service through a pack's x86_64 twin and its binding to DAE.dll: each
// process reserves its base name and one name per control and sets up three listeners per control
// while it lives; a control change of the host travels as messages and comes back to the process
// as tokens that its idle call takes; a change made by the process leaves as messages that the
// engine records as the process wrote them (a knob of the editor, in a window: the test needs a
// display, Xvfb in CI, and is skipped without one).
//
// Messages are read here at the host's offsets: target name 0, type 4, subtype 8, maker 12,
// protocol 16, the name again 20, total length (16-bit) 36, payload from 38.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ProToolsHostPaths.h"
#include "ProToolsTestHost.h"

namespace {

constexpr uint32_t kSelIdle = 3;
constexpr uint32_t kSelGetBaseNameID = 85;
constexpr uint32_t kSelGetControlNameID = 86;
constexpr uint32_t kSelUpdateControlValue = 99;
constexpr uint32_t kSelGetControlDefaultValue = 109;
constexpr uint32_t kRootNameID = 1;  // the stand-in's root name

constexpr uint32_t Code(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
           uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3]));
}

const uint32_t kEcho = Code("tdec");  // 3 parameters: controls 1 (bypass) to 4

template <typename T>
T Read(const std::vector<uint8_t>& bytes, size_t offset) {
    T value{};
    if (offset + sizeof value <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

template <typename T>
void Write(std::vector<uint8_t>& bytes, size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// A message as the host's other clients send it.
std::vector<uint8_t> HostMessage(uint32_t name, uint32_t type, uint32_t subtype, int16_t length) {
    std::vector<uint8_t> bytes(size_t(length), 0);
    Write(bytes, 0, name);
    Write(bytes, 4, type);
    Write(bytes, 8, subtype);
    Write(bytes, 12, Code("DGDN"));
    Write(bytes, 16, Code("Ctrl"));
    Write(bytes, 20, name);
    Write(bytes, 36, length);
    return bytes;
}

// One message as the test expects it: target, type, subtype, length and payload values.
struct SExpected {
    uint32_t name;
    uint32_t type;
    uint32_t subtype;
    int16_t length;
    int32_t value;  // value messages: the control value at 38; touch messages: the flag at 38
};

void ExpectMessages(const std::vector<std::vector<uint8_t>>& messages,
                    const std::vector<SExpected>& expected) {
    ASSERT_EQ(messages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("message " + std::to_string(i));
        const std::vector<uint8_t>& m = messages[i];
        const SExpected& e = expected[i];
        ASSERT_EQ(m.size(), size_t(e.length));
        EXPECT_EQ(Read<uint32_t>(m, 0), e.name);
        EXPECT_EQ(Read<uint32_t>(m, 4), e.type);
        EXPECT_EQ(Read<uint32_t>(m, 8), e.subtype);
        EXPECT_EQ(Read<uint32_t>(m, 12), Code("DGDN"));
        EXPECT_EQ(Read<uint32_t>(m, 16), Code("Ctrl"));
        EXPECT_EQ(Read<uint32_t>(m, 20), e.name);
        EXPECT_EQ(Read<uint32_t>(m, 24), 0u);
        EXPECT_EQ(Read<uint32_t>(m, 28), 0u);
        EXPECT_EQ(Read<int16_t>(m, 36), e.length);
        if (e.length == 42) EXPECT_EQ(Read<int32_t>(m, 38), e.value);
        if (e.length == 44) {
            EXPECT_EQ(Read<int16_t>(m, 38), int16_t(e.value));
            EXPECT_EQ(Read<int32_t>(m, 40), 1);
        }
    }
}

class ControlDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.LoadLibrary(PROTOOLS_LIBRARY_Mirelle)) << host_.Error();
        ASSERT_EQ(host_.Open(), 0);
        routines_ = host_.Routines();
        ASSERT_EQ(routines_.MarkProcessTypesAvailable(1), 0);
    }
    void TearDown() override {
        EXPECT_EQ(host_.Close(), 0);
        EXPECT_TRUE(host_.FreeLibrary());
        const SDAEBalance balance = host_.DAEBalance();
        EXPECT_EQ(balance.objectsLive, 0);
        EXPECT_EQ(balance.namesReserved, 0);
        EXPECT_EQ(balance.listenersSetUp, 0);
        EXPECT_EQ(balance.tokensWaiting, 0);
        EXPECT_EQ(balance.tokensTaken, 0);
        EXPECT_EQ(balance.badReleases, 0);
        EXPECT_EQ(balance.locksHeld, 0);
    }

    uint32_t BaseNameID(int32_t inst) const {
        void* id = nullptr;
        EXPECT_EQ(routines_.Call(kSelGetBaseNameID, kEcho, inst, &id), 0);
        return uint32_t(uintptr_t(id));
    }
    uint32_t ControlNameID(int32_t inst, int32_t index) const {
        void* id = nullptr;
        EXPECT_EQ(routines_.Call(kSelGetControlNameID, kEcho, inst, index, &id), 0);
        return uint32_t(uintptr_t(id));
    }
    int32_t ControlValue(int32_t inst, int32_t index) const {
        int32_t value = 0;
        EXPECT_EQ(routines_.GetControlValue(kEcho, inst, index, &value), 0);
        return value;
    }
    // The process's idle calls until no token waits (the process takes tokens for at most two
    // host ticks per call); answers the number of calls.
    int IdleUntilNoTokenWaits(int32_t inst) const {
        int calls = 0;
        do {
            EXPECT_EQ(routines_.Call(kSelIdle, kEcho, inst, static_cast<void*>(nullptr)), 0);
            ++calls;
        } while (host_.DAEBalance().tokensWaiting > 0 && calls < 10);
        return calls;
    }

    CProToolsTestHost host_{PROTOOLS_STANDIN_FOLDER};
    pthost::CRoutines routines_{nullptr};
};

TEST_F(ControlDataTest, EachProcessHoldsItsNamesAndListenersWhileItLives) {
    int32_t first = 0, second = 0;
    ASSERT_EQ(routines_.CreateProcess(kEcho, &first), 0);
    EXPECT_NE(host_.DAELog().find("FicGestalt(hsds)"), std::string::npos) << host_.DAELog();
    SDAEBalance balance = host_.DAEBalance();
    EXPECT_EQ(balance.namesReserved, 5);    // the base name and one per control
    EXPECT_EQ(balance.listenersSetUp, 12);  // value, read and highlight for each control
    EXPECT_EQ(balance.objectsLive, 14);     // with the server and the control data object

    // "<category path>/Inst<processes created so far>" under the root; the controls' names of at
    // most 31 characters under it.
    std::string text;
    uint32_t parent = 0;
    const uint32_t base = BaseNameID(first);
    ASSERT_TRUE(host_.ControlDataName(base, &text, &parent));
    EXPECT_EQ(parent, kRootNameID);
    ASSERT_GE(text.size(), 6u);
    EXPECT_EQ(text.substr(text.size() - 6), "/Inst0");
    const char* const parameterNames[] = {"TD0002", "TD0003", "TD0004"};
    for (int32_t index = 1; index <= 4; ++index) {
        SCOPED_TRACE("control " + std::to_string(index));
        ASSERT_TRUE(host_.ControlDataName(ControlNameID(first, index), &text, &parent));
        EXPECT_EQ(parent, base);
        if (index >= 2) EXPECT_EQ(text, parameterNames[index - 2]);
        EXPECT_FALSE(text.empty());
        EXPECT_LE(text.size(), 31u);
    }
    EXPECT_EQ(ControlNameID(first, 5), 0u);

    ASSERT_EQ(routines_.CreateProcess(kEcho, &second), 0);
    ASSERT_TRUE(host_.ControlDataName(BaseNameID(second), &text));
    EXPECT_EQ(text.substr(text.size() - 6), "/Inst1");
    EXPECT_NE(ControlNameID(second, 2), ControlNameID(first, 2));
    balance = host_.DAEBalance();
    EXPECT_EQ(balance.namesReserved, 10);
    EXPECT_EQ(balance.listenersSetUp, 24);

    ASSERT_EQ(routines_.DeleteProcess(kEcho, first), 0);
    balance = host_.DAEBalance();
    EXPECT_EQ(balance.namesReserved, 5);
    EXPECT_EQ(balance.listenersSetUp, 12);
    EXPECT_EQ(balance.objectsLive, 14);  // the service's objects stay for the second process
    ASSERT_EQ(routines_.DeleteProcess(kEcho, second), 0);
    balance = host_.DAEBalance();
    EXPECT_EQ(balance.namesReserved, 0);
    EXPECT_EQ(balance.listenersSetUp, 0);
    EXPECT_EQ(balance.objectsLive, 0);
}

// The host sets control 3 (the effect's parameter 1): the effect takes the value at once and the
// process asks the host, through the service, to set the control, touching it around the request;
// the control changes when the host answers with selector 99, and the process's own listener
// brings that value back as a token for its idle call. A host that asks for the value with a
// token gets the control's value in reply, also from the idle call.
TEST_F(ControlDataTest, AHostChangeReachesTheControlAndTheEffectThroughTheService) {
    int32_t inst = 0;
    ASSERT_EQ(routines_.CreateProcess(kEcho, &inst), 0);
    const uint32_t name = ControlNameID(inst, 3);
    ASSERT_NE(name, 0u);
    const int32_t before = ControlValue(inst, 3);
    ASSERT_NE(before, INT32_MAX);
    host_.ClearControlDataMessages();

    ASSERT_EQ(routines_.SetControlValue(kEcho, inst, 3, INT32_MAX), 0);
    ExpectMessages(host_.ControlDataMessages(), {{name, Code("SETV"), Code("CTCH"), 44, 1},
                                                 {kRootNameID, Code("SETV"), Code("GIAC"), 38, 0},
                                                 {name, Code("SETV"), Code("CAVL"), 42, INT32_MAX},
                                                 {name, Code("SETV"), Code("CTCH"), 44, 0}});
    EXPECT_EQ(ControlValue(inst, 3), before);  // not before the host answers
    EXPECT_EQ(host_.DAEBalance().tokensWaiting, 0);
    host_.ClearControlDataMessages();

    ASSERT_EQ(routines_.Call(kSelUpdateControlValue, kEcho, inst, int32_t(3), INT32_MAX), 0);
    EXPECT_EQ(ControlValue(inst, 3), INT32_MAX);
    ExpectMessages(host_.ControlDataMessages(),
                   {{name, Code("CURV"), Code("CAVL"), 42, INT32_MAX}});
    EXPECT_EQ(host_.DAEBalance().tokensWaiting, 1);  // for the process's value listener
    host_.ClearControlDataMessages();

    const std::vector<uint8_t> ask = HostMessage(name, Code("GETV"), Code("CAVL"), 42);
    ASSERT_EQ(host_.DispatchToken(ask.data(), int16_t(ask.size())), 0);
    EXPECT_EQ(host_.DAEBalance().tokensWaiting, 2);
    const int32_t idlesBefore = host_.DAEBalance().idleCalls;
    const int calls = IdleUntilNoTokenWaits(inst);
    SDAEBalance balance = host_.DAEBalance();
    EXPECT_EQ(balance.tokensWaiting, 0);
    EXPECT_EQ(balance.tokensTaken, 0);  // each token handed back
    EXPECT_EQ(balance.badReleases, 0);
    EXPECT_EQ(balance.idleCalls - idlesBefore, calls);  // the personality's idle after each loop
    // The host's question, then the process's answer.
    ExpectMessages(host_.ControlDataMessages(),
                   {{name, Code("GETV"), Code("CAVL"), 42, 0},
                    {name, Code("CURV"), Code("CAVL"), 42, INT32_MAX}});

    // The effect's parameter 1 is 1.0: the default the process answers is the effect's value.
    int32_t effectValue = 0;
    ASSERT_EQ(routines_.Call(kSelGetControlDefaultValue, kEcho, inst, int32_t(3), &effectValue), 0);
    EXPECT_EQ(effectValue, INT32_MAX);

    // A token for a name the process does not hold reaches none of its listeners.
    const std::vector<uint8_t> other = HostMessage(kRootNameID, Code("CURV"), Code("CAVL"), 42);
    ASSERT_EQ(host_.DispatchToken(other.data(), int16_t(other.size())), 0);
    EXPECT_EQ(host_.DAEBalance().tokensWaiting, 0);
    ASSERT_EQ(routines_.DeleteProcess(kEcho, inst), 0);
}

bool HaveDisplay() {
    char display[256];
    const DWORD n = GetEnvironmentVariableA("DISPLAY", display, sizeof display);
    return n > 0 && n < sizeof display;
}

void Pump() {
    MSG message;
    for (int round = 0; round < 20; ++round) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(10);
    }
}

// The user turns the first knob of the editor: the process touches control 2, asks the host to
// set it to the effect's new value with one message per step of the drag, and releases it at the
// end; the control itself waits for the host's answer.
TEST_F(ControlDataTest, AKnobTurnedInTheEditorLeavesAsMessagesToItsControl) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ControlDataTestWindow";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    HWND window =
        CreateWindowExA(0, windowClass.lpszClassName, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0,
                        0, 400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);

    int32_t inst = 0;
    ASSERT_EQ(routines_.CreateProcess(kEcho, &inst), 0);
    const uint32_t name = ControlNameID(inst, 2);
    const int32_t before = ControlValue(inst, 2);
    void* port = host_.NewPort(window);
    ASSERT_EQ(routines_.Call(47, kEcho, inst, port), 0);  // selector 47: the view's port
    Pump();
    HWND editor = FindWindowExA(window, nullptr, "Local", nullptr);
    ASSERT_NE(editor, nullptr);
    HWND frame = GetWindow(editor, GW_CHILD);
    ASSERT_NE(frame, nullptr);
    host_.ClearControlDataMessages();

    // From the middle of the first knob (its rectangle 10, 35 to 58, 83) up and to the left: a
    // change in either knob mode.
    PostMessageA(frame, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(34, 59));
    PostMessageA(frame, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(20, 45));
    PostMessageA(frame, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(14, 38));
    PostMessageA(frame, WM_LBUTTONUP, 0, MAKELPARAM(14, 38));
    Pump();

    const std::vector<std::vector<uint8_t>> messages = host_.ControlDataMessages();
    ASSERT_GE(messages.size(), 4u);
    int32_t effectValue = 0;
    ASSERT_EQ(routines_.Call(kSelGetControlDefaultValue, kEcho, inst, int32_t(2), &effectValue), 0);
    std::vector<SExpected> expected = {{name, Code("SETV"), Code("CTCH"), 44, 1},
                                       {kRootNameID, Code("SETV"), Code("GIAC"), 38, 0}};
    for (size_t i = 2; i + 1 < messages.size(); ++i) {
        const int32_t value =
            i + 2 == messages.size() ? effectValue : Read<int32_t>(messages[i], 38);
        expected.push_back({name, Code("SETV"), Code("CAVL"), 42, value});
    }
    expected.push_back({name, Code("SETV"), Code("CTCH"), 44, 0});
    ExpectMessages(messages, expected);
    EXPECT_NE(effectValue, before);
    EXPECT_EQ(ControlValue(inst, 2), before);

    ASSERT_EQ(routines_.Call(47, kEcho, inst, static_cast<void*>(nullptr)), 0);
    ASSERT_EQ(routines_.DeleteProcess(kEcho, inst), 0);
    host_.DisposePort(port);
    DestroyWindow(window);
    UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
}

}  // namespace
