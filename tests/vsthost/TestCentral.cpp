// A plug-in central of the tests' own: exports CreatePlugCentral like a pack's central, gives every
// instance an editor, and records the calls it receives for the tests to read (TestCentralLog).
#include <windows.h>

#include <cstring>

#include "AEffEditor.h"
#include "AudioEffectX.h"
#include "IPlugCentral.h"
#include "TestCentralLog.h"

namespace {

// One record per loaded copy of this DLL; GetTestCentralLog hands out its address, so tests read
// the counts directly.
TestCentralLog g_log;

class CTestEditor : public AEffEditor {
public:
    // The constructor registers the editor with its effect. In VST's top, left, bottom, right
    // order, the rectangle is 204 wide and 134 high.
    explicit CTestEditor(AudioEffect* effect) : AEffEditor(effect), m_rect{0, 0, 134, 204} {
        effect->setEditor(this);
    }
    // Counted so that tests can check that Release frees the editor.
    ~CTestEditor() override { ++g_log.editorDeletes; }
    bool getRect(ERect** rect) override {
        *rect = &m_rect;
        return true;
    }
    void setParameter(VstInt32 index, float) override {
        ++g_log.editorParameterCalls;
        g_log.lastEditorIndex = index;
    }
    void programChanged() override { ++g_log.editorProgramCalls; }

private:
    ERect m_rect;
};

class CTestCentral final : public IPlugCentral {
public:
    explicit CTestCentral(AudioEffectX* effect) : m_editor(new CTestEditor(effect)) {}
    AEffEditor* GetEditor() override {
        ++g_log.getEditors;
        return m_editor;
    }
    // Deletes the editor and then the central itself; a pointer obtained from GetEditor is invalid
    // afterwards.
    void Release() override {
        ++g_log.releases;
        delete m_editor;
        delete this;
    }
    long ShowOptions(HWND) override { return 0; }
    bool GetKnobsDragVertical() override { return false; }
    long ShowHelp(HWND, int) override { return 0; }

private:
    AEffEditor* m_editor;
};

}  // namespace

extern "C" __declspec(dllexport) IPlugCentral* CreatePlugCentral(AudioEffectX* effect,
                                                                 const char* packName) {
    ++g_log.creates;
    // The array is zero-initialised and at most size minus one bytes are copied, so the name stays
    // terminated; a null name is recorded as empty.
    std::strncpy(g_log.packName, packName ? packName : "", sizeof g_log.packName - 1);
    if (effect) effect->getHostProductString(g_log.hostProduct);
    return new CTestCentral(effect);
}

extern "C" __declspec(dllexport) TestCentralLog* GetTestCentralLog() {
    return &g_log;
}

// Records the DLL's own path when it loads, so tests can see which copy was loaded.
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH)
        GetModuleFileNameA(module, g_log.modulePath, sizeof g_log.modulePath);
    return TRUE;
}
