#include "FakeHostEngine.h"
#include "FourCharCode.h"
#include "HostServices.h"
#include "PlugInGroupModel.h"
#include "PlugInModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A plug-in whose inputs may change in number.
class CGrowingPlugIn : public CPlugIn {
public:
    using CPlugIn::CPlugIn;
    bool CanChangeInputCount() override { return true; }
};

class CMakingType : public CPlugInType {
public:
    using CPlugInType::CPlugInType;
    CPlugIn* NewPlugIn(int32_t id) override {
        if (id == 99)
            return nullptr;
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
        engine.service.onDescribe = [this](void*, const uint32_t* block) {
            blocks.push_back(block[0]);
        };
    }
    void TearDown() override { ResetHostServices(); }

    int CountCalls(int operation) const {
        int count = 0;
        for (const auto& call : engine.service.calls)
            count += call.operation == operation;
        return count;
    }

    CFakeHostEngine engine;
    std::vector<uint32_t> blocks;  // first word of every description block
};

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
    EXPECT_EQ(type->FindPlugIn(13), type->GetDefaultPlugIn());
    EXPECT_EQ(type->DeletePlugIn(13), kPlugInNotFound);
    EXPECT_EQ(type->DeletePlugIn(12), 0);
    EXPECT_EQ(type->PlugIns().Count(), 0);
    EXPECT_EQ(group.GetDefaultType()->CreatePlugIn(&id), kPlugInNotAvailable);
}

TEST_F(PlugInModelTest, ADescriptionIsAnnouncedAndEnded) {
    CPlugInGroup group(7);
    auto* type = new CMakingType(&group);
    group.AddType(type);
    int32_t id = 1;
    type->CreatePlugIn(&id);
    EXPECT_EQ(blocks, (std::vector<uint32_t>{2, 1, 3}));
    blocks.clear();
    CPlugIn* plugIn = type->FindPlugIn(1);
    EXPECT_EQ(plugIn->SetInputCount(2), 0);
    EXPECT_EQ(plugIn->GetInputCount(), 2);
    EXPECT_EQ(blocks, (std::vector<uint32_t>{2, 1, 1, 1, 3}));  // the two inputs described
    EXPECT_EQ(plugIn->SetInputCount(1), 0);
    EXPECT_EQ(plugIn->GetInputCount(), 1);
    EXPECT_EQ(plugIn->SetOutputCount(3), kPlugInOutputCountFixed);
    EXPECT_EQ(plugIn->SetInputCount(-1), 0);
    EXPECT_EQ(plugIn->GetInput(5), type->GetDefaultPort());
    EXPECT_EQ(plugIn->GetInput(1)->GetIndex(), 1);
}

TEST_F(PlugInModelTest, EveryObjectRegistersAndUnregisters) {
    {
        CPlugInGroup group(0);
        auto* type = new CPlugInType(&group);
        group.AddType(type);
        CPlugIn plugIn(type);
        CPlugInInput input(&plugIn, 0);
        CSNPlugInControl control(&plugIn);
        CPlugInWorker worker(&plugIn, nullptr, nullptr);
        EXPECT_EQ(input.GetIndex(), 1);
        EXPECT_EQ(plugIn.GetInputCount(), 1);
        EXPECT_EQ(plugIn.GetControl(1), &control);
        EXPECT_EQ(plugIn.Workers().Count(), 1);
    }
    EXPECT_EQ(CountCalls(0), CountCalls(1));
    EXPECT_GT(CountCalls(0), 0);
}

TEST_F(PlugInModelTest, GroupFindsTypesAndSelectsByKind) {
    CPlugInGroup group(42);
    auto* type = new CPlugInType(&group);
    group.AddType(type);
    SPlugInID id{};
    type->GetIDRecord(&id);
    EXPECT_EQ(id.value[0], kPlugInNotAvailable);
    EXPECT_EQ(uint32_t(id.value[1]), FourCharCode("    "));
    EXPECT_EQ(id.value[3], 42);
    EXPECT_EQ(group.FindType(id), type);
    id.value[2] = 0;
    EXPECT_EQ(group.FindType(id), group.GetDefaultType());
    group.SelectTypesOfKind(2);
    EXPECT_EQ(group.GetSelectedTypeCount(), 0);
    group.SelectTypesOfKind(3);
    EXPECT_EQ(group.GetSelectedTypeCount(), 1);
    SNameEntry name{63, nullptr, {}};
    name.text = name.storage;
    group.GetManufacturerName(&name);
    EXPECT_STREQ(name.text, "Digidesign Inc.");
    EXPECT_EQ(group.GetManufacturer(), FourCharCode("Digi"));
}

TEST_F(PlugInModelTest, DefaultPartsAnswerTheirCodes) {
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

}  // namespace
