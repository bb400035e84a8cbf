/*
 * Tests the plug-in object model: a group holds types, types hold plug-ins, and plug-ins hold
 * input and output ports, controls and workers, with default objects that answer in place of a
 * missing one. The fixture routes host callbacks to CFakeHostEngine, whose service records every
 * call and passes each description block to onDescribe, so tests can check the order of blocks a
 * change sends and compare counts of operations. Most tests drive objects through CallSlot with a
 * slot number and an SSlotCall carrying arguments, outs, a name entry and a structure pointer, and
 * CheckSlots compares the status of whole rows of slots. The last tests use CRecordingPlugIn to
 * see which slots and arguments the group forwards to every plug-in of every type.
 */
#include "PlugInModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "FakeHostEngine.h"
#include "FourCharCode.h"
#include "HostServices.h"
#include "PlugInGroupModel.h"

namespace {

// A plug-in whose inputs may change in number.
class CGrowingPlugIn : public CPlugIn {
public:
    using CPlugIn::CPlugIn;
    // Only the input count may change; SetOutputCount answers kPlugInOutputCountFixed.
    bool CanChangeInputCount() override { return true; }
};

class CMakingType : public CPlugInType {
public:
    using CPlugInType::CPlugInType;
    // Id 99 makes no plug-in, which drives CreatePlugIn into its kPlugInMissingObject path; any
    // other id is written into the first word of the new plug-in's ID record.
    CPlugIn* NewPlugIn(int32_t id) override {
        if (id == 99) return nullptr;
        auto* plugIn = new CGrowingPlugIn(this);
        plugIn->SetIDRecord(SPlugInID{{id, 2, 3, 4, 5}});
        return plugIn;
    }
};

class PlugInModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetHostServices();
        SetHostCallbackProc(&CFakeHostEngine::ComponentCallback);
        // Only the first word of each block is kept, which is enough to tell the blocks apart in
        // the expected sequences.
        engine.service.onDescribe = [this](void*, const uint32_t* block) {
            blocks.push_back(block[0]);
        };
    }
    void TearDown() override { ResetHostServices(); }

    // The register test expects operations 0 and 1 to be called equally often.
    int CountCalls(int operation) const {
        int count = 0;
        for (const auto& call : engine.service.calls) count += call.operation == operation;
        return count;
    }

    CFakeHostEngine engine;
    std::vector<uint32_t> blocks;  // first word of every description block
};

// A second CreatePlugIn with the same id is refused, and the missing-object case zeroes the id
// passed in.
TEST_F(PlugInModelTest, TypesCreateAndDeletePlugInsById) {
    CPlugInGroup group(7);
    auto* type = new CMakingType(&group);
    group.AddType(type);
    int32_t id = 12;
    EXPECT_EQ(type->CreatePlugIn(&id), 0);
    EXPECT_EQ(type->CreatePlugIn(&id), kPlugInAlreadyExists);
    int32_t missing = 99;
    EXPECT_EQ(type->CreatePlugIn(&missing), kPlugInMissingObject);
    EXPECT_EQ(missing, 0);
    SPlugInID record{};
    type->FindPlugIn(12)->GetIDRecord(&record);
    EXPECT_EQ(record.value[0], 12);
    // FindPlugIn and DeletePlugIn of an unknown id differ: the first returns the type's default
    // plug-in, the second answers kPlugInNotFound.
    EXPECT_EQ(type->FindPlugIn(13), type->GetDefaultPlugIn());
    EXPECT_EQ(type->DeletePlugIn(13), kPlugInNotFound);
    EXPECT_EQ(type->DeletePlugIn(12), 0);
    EXPECT_EQ(type->PlugIns().Count(), 0);
    // The group's default type makes no plug-ins at all.
    EXPECT_EQ(group.GetDefaultType()->CreatePlugIn(&id), kPlugInNotAvailable);
}

TEST_F(PlugInModelTest, ADescriptionIsAnnouncedAndEnded) {
    CPlugInGroup group(7);
    auto* type = new CMakingType(&group);
    group.AddType(type);
    int32_t id = 1;
    type->CreatePlugIn(&id);
    // Creating a plug-in sends block 2, one block 1 and block 3.
    EXPECT_EQ(blocks, (std::vector<uint32_t>{2, 1, 3}));
    blocks.clear();
    CPlugIn* plugIn = type->FindPlugIn(1);
    EXPECT_EQ(plugIn->SetInputCount(2), 0);
    EXPECT_EQ(plugIn->GetInputCount(), 2);
    // Shrinking the count to 1 and passing -1 are both accepted with status 0.
    EXPECT_EQ(blocks, (std::vector<uint32_t>{2, 1, 1, 1, 3}));  // the two inputs described
    EXPECT_EQ(plugIn->SetInputCount(1), 0);
    EXPECT_EQ(plugIn->GetInputCount(), 1);
    EXPECT_EQ(plugIn->SetOutputCount(3), kPlugInOutputCountFixed);
    EXPECT_EQ(plugIn->SetInputCount(-1), 0);
    // An index past the inputs gives the type's default port, not null.
    EXPECT_EQ(plugIn->GetInput(5), type->GetDefaultPort());
    EXPECT_EQ(plugIn->GetInput(1)->GetIndex(), 1);
}

TEST_F(PlugInModelTest, EveryObjectRegistersAndUnregisters) {
    {
        CPlugInGroup group(0);
        auto* type = new CPlugInType(&group);
        group.AddType(type);
        CPlugIn plugIn(type);
        // Built with index 0, the input is numbered 1 and joins the plug-in's inputs at once.
        CPlugInInput input(&plugIn, 0);
        CSNPlugInControl control(&plugIn);
        CPlugInWorker worker(&plugIn, nullptr, nullptr);
        EXPECT_EQ(input.GetIndex(), 1);
        EXPECT_EQ(plugIn.GetInputCount(), 1);
        EXPECT_EQ(plugIn.GetControl(1), &control);
        EXPECT_EQ(plugIn.Workers().Count(), 1);
    }
    // Every object registered in the scope above was unregistered when it was destroyed.
    EXPECT_EQ(CountCalls(0), CountCalls(1));
    EXPECT_GT(CountCalls(0), 0);
}

TEST_F(PlugInModelTest, GroupFindsTypesAndSelectsByKind) {
    CPlugInGroup group(42);
    auto* type = new CPlugInType(&group);
    group.AddType(type);
    SPlugInID id{};
    type->GetIDRecord(&id);
    // The type's ID record holds kPlugInNotAvailable, four spaces as its code, and the group
    // number 42.
    EXPECT_EQ(id.value[0], kPlugInNotAvailable);
    EXPECT_EQ(uint32_t(id.value[1]), FourCharCode("    "));
    EXPECT_EQ(id.value[3], 42);
    EXPECT_EQ(group.FindType(id), type);
    // Changing any word of the record makes FindType miss and return the default type.
    id.value[2] = 0;
    EXPECT_EQ(group.FindType(id), group.GetDefaultType());
    // Kind 2 selects none and kind 3 selects the one type.
    group.SelectTypesOfKind(2);
    EXPECT_EQ(group.GetSelectedTypeCount(), 0);
    group.SelectTypesOfKind(3);
    EXPECT_EQ(group.GetSelectedTypeCount(), 1);
    // The maximum is 63, and the text pointer is set to the entry's own storage before the call.
    SNameEntry name{63, nullptr, {}};
    name.text = name.storage;
    group.GetManufacturerName(&name);
    EXPECT_STREQ(name.text, "Digidesign Inc.");
    EXPECT_EQ(group.GetManufacturer(), FourCharCode("Digi"));
}

TEST_F(PlugInModelTest, DefaultPartsAnswerTheirCodes) {
    // A plug-in with no type throws its code as an int16_t instead of returning it.
    CPlugIn orphan(nullptr);
    try {
        orphan.GetInput(1);
        FAIL();
    } catch (int16_t code) {
        EXPECT_EQ(code, kPlugInNoType);
    }
    CDefaultPlugInPort port;
    EXPECT_TRUE(port.IsConnected());
    EXPECT_FALSE(port.IsAvailable());
    EXPECT_EQ(port.Connect(3), kPlugInDefaultPort);
    CDefaultPlugInControl control;
    EXPECT_EQ(control.SetValue(1), kPlugInDefaultControl);
}

// A run of slots that answer alike.
struct SSlotRow {
    // first and last are both included.
    int32_t first;
    int32_t last;
    int32_t answer;
};

// Calls every slot of the rows and checks its answer; neutral slots also write their out-values 0.
template <typename Object>
void CheckSlots(Object& object, std::initializer_list<SSlotRow> rows, const char* table) {
    for (const SSlotRow& row : rows)
        for (int32_t slot = row.first; slot <= row.last; ++slot) {
            // Each slot gets a fresh call with arguments -1 and 77 and a name entry; slot 31
            // answers 77, the second argument.
            SSlotCall call;
            call.arguments[0] = -1;
            call.arguments[1] = 77;
            SNameEntry* name = NewNameEntry("unchanged");
            call.name = name;
            EXPECT_EQ(object.CallSlot(slot, call), row.answer) << table << " slot " << slot;
            delete name;
        }
}

TEST_F(PlugInModelTest, EveryPlugInSlotAnswersAsItsRowSays) {
    CPlugInGroup group(7);
    auto* type = new CMakingType(&group);
    group.AddType(type);
    CPlugIn plugIn(type);
    plugIn.SetIDRecord(SPlugInID{{1, 2, 3, 4, 5}});
    CheckSlots(plugIn,
               {{1, 11, 0},
                {12, 24, 0},
                {25, 25, kPlugInNotSupported},
                {26, 26, 0},
                {27, 27, kPlugInNotSupported},
                {28, 28, 0},
                {29, 30, kPlugInNotSupported},
                {31, 31, 77},
                {32, 34, kPlugInNotSupported},
                {35, 41, 0},
                {42, 42, 0x20202020},
                {43, 44, 0},
                {45, 46, kPlugInRefused},
                {47, 54, 0},
                {57, 60, 0},
                {61, 61, kPlugInNotInDefault},
                {62, 65, 0},
                {67, 67, 0}},
               "CPlugIn");
    CheckSlots(*type->GetDefaultPlugIn(),
               {{2, 2, 0},
                {3, 3, kPlugInNotInDefault},
                {5, 5, 0},
                {6, 6, kPlugInNotInDefault},
                {25, 25, kPlugInNotInDefault},
                {26, 26, 0},
                {27, 27, kPlugInNotInDefault},
                {29, 30, kPlugInNotInDefault},
                {31, 31, 77},
                {32, 34, kPlugInNotInDefault},
                {45, 46, kPlugInNotInDefault},
                {47, 47, 0},
                {48, 54, kPlugInNotInDefault}},
               "CDefaultPlugIn");

    // What the slots hand back and write.
    SSlotCall call;
    // The record is filled with 9 so the test can see which words a slot writes.
    int32_t record[13];
    std::fill(record, record + 13, 9);
    call.structure = record;
    // Slot 1 copies the five-word ID record into the structure.
    plugIn.CallSlot(1, call);
    EXPECT_EQ(std::vector<int32_t>(record, record + 5), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // Slot 60 leaves word 7 at 9 and writes 0 into words 8 to 12.
    plugIn.CallSlot(60, call);
    EXPECT_EQ(std::vector<int32_t>(record + 7, record + 13),
              (std::vector<int32_t>{9, 0, 0, 0, 0, 0}));
    // The plug-in has no inputs, controls or user interface, so slots 4, 9 and 10 all hand back
    // the type's default object.
    call.arguments[0] = 1;
    plugIn.CallSlot(4, call);
    EXPECT_EQ(call.object, type->GetDefaultPort());
    plugIn.CallSlot(9, call);
    EXPECT_EQ(call.object, type->GetDefaultControl());
    plugIn.CallSlot(10, call);
    EXPECT_EQ(call.object, type->GetDefaultUserInterface());
    call.outs[0] = 5;
    // The refusal still clears outs[0].
    EXPECT_EQ(plugIn.CallSlot(61, call), kPlugInNotInDefault);
    EXPECT_EQ(call.outs[0], 0);
    call.outs[1] = 5;
    EXPECT_EQ(plugIn.CallSlot(20, call), 0);
    EXPECT_EQ(call.outs[1], 0);
    plugIn.CallSlot(66, call);  // made for the index; the count's change adds it to the list
    ASSERT_NE(call.object, nullptr);
    EXPECT_EQ(static_cast<const CPlugInPort*>(call.object)->GetIndex(), 1);
    // The test deletes the port, as it is not held in any list.
    delete static_cast<const CPlugInPort*>(call.object);
}

// The neutral slots, the group's broadcasts 48 to 51 and 53 among them, clear every out-value.
TEST_F(PlugInModelTest, NeutralPlugInSlotsClearTheirOutValues) {
    CPlugInGroup group(7);
    auto* type = new CMakingType(&group);
    group.AddType(type);
    CPlugIn plugIn(type);
    for (int32_t slot : {11, 24, 26, 28, 35, 44, 47, 48, 49, 50, 51, 52, 53, 54, 57, 59}) {
        SSlotCall call;
        call.arguments[0] = 5;
        call.arguments[1] = 6;
        // The preset patterns show that each neutral slot writes zero into both outs and the out
        // byte.
        call.outs[0] = call.outs[1] = 0x5A5A5A5A;
        call.outByte = 0xA5;
        SNameEntry* name = NewNameEntry("unchanged");
        call.name = name;
        EXPECT_EQ(plugIn.CallSlot(slot, call), 0) << slot;
        EXPECT_EQ(call.outs[0], 0) << slot;
        EXPECT_EQ(call.outs[1], 0) << slot;
        EXPECT_EQ(call.outByte, 0) << slot;
        EXPECT_STREQ(name->text, "") << slot;
        delete name;
    }
}

TEST_F(PlugInModelTest, EveryPortSlotAnswersAsItsRowSays) {
    // The input has no plug-in, so nothing is registered with an owner.
    CPlugInInput input(nullptr, 1);
    CheckSlots(input,
               {{1, 1, 0},
                {2, 2, 1},
                {5, 5, kPlugInNotSupported},
                {6, 6, 0},
                {7, 13, kPlugInNotSupported},
                {14, 15, 0}},
               "CPlugInPort");
    SSlotCall call;
    call.arguments[0] = 9;
    // Slot 3 connects to the first argument, 9; slot 1 then answers 1, and after slot 4
    // disconnects it answers 0.
    EXPECT_EQ(input.CallSlot(3, call), 0);
    EXPECT_EQ(input.CallSlot(1, call), 1);
    EXPECT_EQ(input.GetConnection(), 9);
    EXPECT_EQ(input.CallSlot(4, call), 0);
    EXPECT_EQ(input.CallSlot(1, call), 0);
    // An unsupported slot still clears both outs.
    EXPECT_EQ(input.CallSlot(5, call), kPlugInNotSupported);
    EXPECT_EQ(call.outs[0], 0);
    EXPECT_EQ(call.outs[1], 0);

    CDefaultPlugInPort port;
    // The default port answers slot 1 with 1, as it counts as connected, but refuses the slots
    // that would change it.
    CheckSlots(port,
               {{1, 1, 1},
                {2, 2, 0},
                {3, 5, kPlugInDefaultPort},
                {6, 6, 0},
                {7, 8, kPlugInDefaultPort},
                {9, 13, kPlugInNotSupported},
                {14, 15, 0}},
               "CDefaultPlugInPort");
}

TEST_F(PlugInModelTest, EveryControlSlotAnswersAsItsRowSays) {
    CSNPlugInControl control(nullptr);
    // With the name "Gain", slots 14 and 15 return it, slot 16 the value as text "0" and slot 17
    // an empty text.
    control.AddName("Gain");
    CheckSlots(control,
               {{1, 1, 3},
                {2, 3, 0},
                {4, 7, kPlugInNotSupported},
                {8, 8, 0},
                {9, 9, kPlugInNotSupported},
                {10, 17, 0},
                {18, 18, 1},
                {19, 20, 0},
                {21, 23, kPlugInNotSupported}},
               "CSNPlugInControl");
    struct STextCase {
        int32_t slot;
        const char* text;
    };
    for (const STextCase& c :
         {STextCase{14, "Gain"}, STextCase{15, "Gain"}, STextCase{16, "0"}, STextCase{17, ""}}) {
        SSlotCall call;
        SNameEntry* name = NewNameEntry("unchanged");
        call.name = name;
        EXPECT_EQ(control.CallSlot(c.slot, call), 0);
        EXPECT_STREQ(name->text, c.text) << c.slot;
        if (c.slot == 15) {
            EXPECT_EQ(call.outByte, 0);
        }
        delete name;
    }
    SSlotCall call;
    EXPECT_EQ(control.CallSlot(20, call), 0);
    EXPECT_EQ(call.outByte, 0);
    EXPECT_EQ(call.outs[0], 0);

    CDefaultPlugInControl standIn;
    // The default control answers the reading slots as a control does and refuses with
    // kPlugInDefaultControl the slots that would change it.
    CheckSlots(standIn,
               {{1, 1, 3},
                {4, 7, kPlugInDefaultControl},
                {8, 8, 0},
                {9, 9, kPlugInDefaultControl},
                {10, 17, 0},
                {18, 18, 1},
                {19, 20, 0},
                {21, 21, kPlugInDefaultControl},
                {22, 23, kPlugInNotSupported}},
               "CDefaultPlugInControl");
}

TEST_F(PlugInModelTest, EveryUserInterfaceSlotAnswersAsItsRowSays) {
    CPlugInUserInterface userInterface(nullptr);
    CheckSlots(userInterface,
               {{1, 3, kPlugInNotSupported},
                {4, 4, 0},
                {5, 12, kPlugInNotSupported},
                {13, 14, 0},
                {15, 16, kPlugInNotSupported}},
               "CPlugInUserInterface");
    // Slots 2 and 15 are refused but still clear outs[0].
    for (int32_t slot : {2, 15}) {
        SSlotCall call;
        EXPECT_EQ(userInterface.CallSlot(slot, call), kPlugInNotSupported);
        EXPECT_EQ(call.outs[0], 0) << slot;
    }
    CDefaultPlugInUserInterface standIn;
    CheckSlots(standIn,
               {{1, 3, kPlugInNotInDefault},
                {4, 4, 0},
                {5, 10, kPlugInNotInDefault},
                {11, 12, kPlugInNotSupported},
                {13, 14, 0},
                {15, 16, kPlugInNotSupported}},
               "CDefaultPlugInUserInterface");
}

}  // namespace

namespace {

// A plug-in that records the slots the group calls on it and answers a fixed status.
class CRecordingPlugIn : public CPlugIn {
public:
    CRecordingPlugIn(CPlugInType* type, int32_t answer) : CPlugIn(type), m_answer(answer) {}
    // Each call's slot and first two arguments are recorded, and every call answers the same
    // status.
    int32_t CallSlot(int32_t slot, SSlotCall& call) override {
        calls.push_back({slot, call.arguments[0], call.arguments[1]});
        return m_answer;
    }
    std::vector<std::vector<int32_t>> calls;  // {slot, first argument, second argument}

private:
    int32_t m_answer;
};

TEST_F(PlugInModelTest, EveryGroupAndTypeSlotAnswersAsItsRowSays) {
    CPlugInGroup group(7);
    auto* type = new CPlugInType(&group);
    group.AddType(type);
    // With no plug-in yet, the forwarding slots 19 to 22 answer 0; only slot 8 answers
    // kPlugInNotAvailable.
    CheckSlots(group,
               {{8, 8, kPlugInNotAvailable},
                {10, 11, 0},
                {15, 17, 0},
                {19, 22, 0}},  // no plug-in yet: nothing fails
               "CPlugInGroup");
    CheckSlots(*type, {{4, 4, 0}, {5, 5, 3}, {6, 6, 0}, {8, 8, 0}}, "CPlugInType");
    CheckSlots(*group.GetDefaultType(), {{4, 4, 0}, {6, 6, 0}, {8, 8, 0}}, "CDefaultPlugInType");

    // The out-values each slot writes: {object, slot, first out written, second out written}.
    struct SOutCase {
        int which;  // 0 the group, 1 the type, 2 the default type
        int32_t slot;
        // out0 and out1 are the values expected in outs[0] and outs[1] after the call.
        int32_t out0;
        int32_t out1;
    };
    for (const SOutCase& c :
         {SOutCase{0, 15, 0, 0}, SOutCase{0, 16, 0, -1}, SOutCase{0, 17, -1, -1},
          SOutCase{0, 10, -1, -1}, SOutCase{0, 11, -1, -1}, SOutCase{1, 8, 0, -1},
          SOutCase{2, 8, 0, -1}, SOutCase{1, 4, -1, -1}, SOutCase{1, 6, -1, -1}}) {
        SSlotCall call;
        const int32_t answer = c.which == 0   ? group.CallSlot(c.slot, call)
                               : c.which == 1 ? type->CallSlot(c.slot, call)
                                              : group.GetDefaultType()->CallSlot(c.slot, call);
        // Slot 8 of the group is the only case expected to answer other than 0.
        EXPECT_EQ(answer, c.slot == 8 && c.which == 0 ? kPlugInNotAvailable : 0);
        EXPECT_EQ(call.outs[0], c.out0) << c.which << " slot " << c.slot;
        EXPECT_EQ(call.outs[1], c.out1) << c.which << " slot " << c.slot;
    }
}

TEST_F(PlugInModelTest, GroupSlotsSendToEveryPlugInOfEveryType) {
    CPlugInGroup group(7);
    auto* first = new CPlugInType(&group);
    auto* second = new CPlugInType(&group);
    group.AddType(first);
    group.AddType(second);
    auto* quiet = new CRecordingPlugIn(first, 0);
    auto* failing = new CRecordingPlugIn(first, -5);
    auto* late = new CRecordingPlugIn(second, -9);
    // The plug-ins are added directly to the types' lists, so the group reaches them through its
    // types.
    first->PlugIns().Add(quiet);
    first->PlugIns().Add(failing);
    second->PlugIns().Add(late);

    // {group slot, first argument, second argument, plug-in slot, arguments the plug-ins get}.
    struct SSendCase {
        int32_t groupSlot;
        int32_t first;
        int32_t second;
        int32_t plugInSlot;
        int32_t sentFirst;
        int32_t sentSecond;
    };
    // Slots 19 and 20 forward only the first argument and send 0 as the second, slot 21 forwards
    // both, and slot 22 sends the low byte of the first argument, so 0x1FF arrives as 0xFF.
    for (const SSendCase& c :
         {SSendCase{19, 11, 12, 49, 11, 0}, SSendCase{20, 13, 14, 50, 13, 0},
          SSendCase{21, 15, 16, 51, 15, 16}, SSendCase{22, 0x1FF, 17, 53, 0xFF, 0}}) {
        for (CRecordingPlugIn* plugIn : {quiet, failing, late}) plugIn->calls.clear();
        SSlotCall call;
        call.arguments[0] = c.first;
        call.arguments[1] = c.second;
        // Every plug-in is called; the first failure is the answer.
        EXPECT_EQ(group.CallSlot(c.groupSlot, call), -5) << c.groupSlot;
        for (CRecordingPlugIn* plugIn : {quiet, failing, late})
            EXPECT_EQ(
                plugIn->calls,
                (std::vector<std::vector<int32_t>>{{c.plugInSlot, c.sentFirst, c.sentSecond}}))
                << c.groupSlot;
        EXPECT_EQ(group.GetGroupValue(), 0) << c.groupSlot;  // only slot 18 keeps its value
    }
}

}  // namespace
