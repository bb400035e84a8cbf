/*
 * Tests CControlList. Indices run from 1 to the control count, and an invalid index makes
 * GetControl throw CDAEError -7300. A null control is refused with -7053 and leaves the list
 * unchanged, and the list deletes the controls it holds when it is destroyed.
 */
#include "ControlList.h"

#include <gtest/gtest.h>

#include "DAEError.h"
#include "PluginControlDiscrete.h"

namespace {

// Returns the error code GetControl throws, or 0 when it returns normally.
int32_t GetControlStatus(const CControlList& list, int32_t index) {
    try {
        list.GetControl(index);
    } catch (const CDAEError& error) {
        return error.GetCode();
    }
    return 0;
}

// Counts its own destruction through a shared counter, so the test can see the list delete each
// control.
struct CCountedControl : CPluginControl_Discrete {
    explicit CCountedControl(int* deaths)
        : CPluginControl_Discrete(1, "c", 0, 1, 0, true), deaths(deaths) {}
    ~CCountedControl() override { ++*deaths; }
    int* deaths;
};

}  // namespace

TEST(ControlList, EmptyListHasNoValidIndex) {
    CControlList list;
    EXPECT_EQ(list.GetControlCount(), 0);
    for (int32_t index : {-1, 0, 1}) EXPECT_FALSE(list.IsValidControlIndex(index));
    EXPECT_EQ(GetControlStatus(list, 1), -7300);
}

TEST(ControlList, IndicesAreOneBased) {
    CControlList list;
    CPluginControl* added[3];
    for (int i = 0; i < 3; ++i) {
        added[i] = new CPluginControl_Discrete(uint32_t(i), "c", 0, 1, 0, true);
        list.AddControl(added[i]);
        EXPECT_EQ(list.GetControlCount(), i + 1);
    }
    EXPECT_TRUE(list.IsValidControlIndex(3));
    EXPECT_FALSE(list.IsValidControlIndex(4));
    EXPECT_FALSE(list.IsValidControlIndex(0));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list.GetControl(i + 1), added[i]);
    // INT32_MIN checks that a very negative index is refused like the others.
    for (int32_t index : {0, 4, -1, INT32_MIN})
        EXPECT_EQ(GetControlStatus(list, index), -7300) << index;
}

TEST(ControlList, NullControlIsRefused) {
    CControlList list;
    try {
        list.AddControl(nullptr);
        FAIL() << "no error";
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.GetCode(), -7053);
    }
    EXPECT_EQ(list.GetControlCount(), 0);
}

TEST(ControlList, DeletesItsControls) {
    int deaths = 0;
    {
        CControlList list;
        // The list takes ownership of these raw pointers; nothing else deletes them.
        list.AddControl(new CCountedControl(&deaths));
        list.AddControl(new CCountedControl(&deaths));
    }
    EXPECT_EQ(deaths, 2);
}
