// Running out of memory while a central or an editor is being made: the caller gets no object
// (or an editor that stays closed), never an exception. Every allocation in turn is made to fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "FixtureEffect.h"
#include "GUIEditor.h"
#include "PackOptions.h"
#include "PlugCentral.h"
#include "TestSupport.h"

namespace {
long gAllocationsLeft = -1;  // -1: no failure armed

// The blocks allocated while tracking and not freed since.
constexpr int kMaxHeld = 4096;
void* gHeld[kMaxHeld];
int gHeldCount = 0;
bool gTracking = false;
}  // namespace

// None is inlined into the tests: the compiler would take the blocks of operator new reaching
// std::free for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (gAllocationsLeft == 0) throw std::bad_alloc();
    if (gAllocationsLeft > 0) --gAllocationsLeft;
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    if (gTracking && gHeldCount < kMaxHeld) gHeld[gHeldCount++] = p;
    return p;
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    for (int i = gHeldCount - 1; i >= 0; --i) {
        if (gHeld[i] == p) {
            gHeld[i] = gHeld[--gHeldCount];
            break;
        }
    }
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

IPlugCentral* CreateFailingAfter(AudioEffectX* effect, const char* packName);
long gFailAfter = 0;
bool gCreateReturnedNull = false;

IPlugCentral* CreateFailingAfter(AudioEffectX* effect, const char* packName) {
    gAllocationsLeft = gFailAfter;
    IPlugCentral* central = CreatePlugCentral(effect, packName);
    gCreateReturnedNull = central == nullptr;
    gAllocationsLeft = -1;
    return central;
}

FixtureSpec Spec() {
    return {"Tidemar Swirl",
            {"Depth", "Swirl Rate", "Mix"},
            {{"One", {0.1f, 0.2f, 0.3f}}, {"Two", {0.4f, 0.5f, 0.6f}}}};
}

TEST(OutOfMemoryTest, CreatePlugCentralReturnsNullInsteadOfThrowing) {
    SetCentralModule(GetModuleHandleW(nullptr));
    bool succeeded = false;
    for (gFailAfter = 0; gFailAfter < 50 && !succeeded; ++gFailAfter) {
        FixtureEffect effect(CreateFailingAfter, "Tidemar Tonvale", Spec());
        if (gCreateReturnedNull) {
            EXPECT_EQ(effect.central(), nullptr);
            EXPECT_FALSE(effect.hasEditorFlag());
        } else {
            succeeded = effect.central() && effect.central()->GetEditor();
        }
    }
    EXPECT_TRUE(succeeded);
    EXPECT_GT(gFailAfter, 1);
    // The pack options were initialised in full by the attempt that went through.
    EXPECT_STREQ(GetPackOptions().GetHelpFileName(), "Tidemar Tonvale.chm");
    EXPECT_STREQ(GetPackOptions().GetProductTitle(), "Tidemar Audio Tonvale for Windows");
}

TEST(OutOfMemoryTest, EditorThatCannotBuildItsControlsStaysClosed) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    SetCentralModule(GetModuleHandleW(nullptr));
    FixtureEffect effect(CreatePlugCentral, "Tidemar Tonvale", Spec());
    ASSERT_NE(effect.central()->GetEditor(), nullptr);
    auto* editor = static_cast<CGUIEditor*>(effect.central()->GetEditor());
    HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 204, 134, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    bool opened = false;
    long failAfter = 0;
    for (; failAfter < 200 && !opened; ++failAfter) {
        gHeldCount = 0;
        gTracking = true;
        gAllocationsLeft = failAfter;
        opened = effect.dispatch(effEditOpen, 0, host) == 1;
        gAllocationsLeft = -1;
        gTracking = false;
        if (!opened) {
            EXPECT_FALSE(editor->isEditorOpen());
            EXPECT_EQ(editor->getFrame(), nullptr);
            EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr);
            // Every control made on the way, and the bitmaps they hold, went with the frame.
            EXPECT_EQ(gHeldCount, 0) << failAfter;
        }
    }
    EXPECT_TRUE(opened);
    EXPECT_GT(failAfter, 10);
    effect.dispatch(effEditClose);
    DestroyWindow(host);
}

}  // namespace
