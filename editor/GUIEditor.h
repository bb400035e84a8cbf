// The knob editor of one effect instance: the effect's name, a preset menu, help and options
// buttons along the top, and per parameter a knob, a value display and the parameter's name on
// one or two lines. It reaches the effect only through AudioEffectX.
//
// Two builds of the same class: the VST builds (owned by the plug-in central) and the Pro Tools
// build (TD_PROTOOLS_BUILD, owned by the bridge's custom UI), which passes every parameter it
// writes on to its AudioSuite process and reaches help and options through the pack options.
#pragma once

#include <atomic>
#include <cstdint>

#include "AEffGUIEditor.h"
#include "CControl.h"

class AudioEffect;
class AudioEffectX;
class CAnimKnob;
class CFullParamDisplay;
class CKickButton;
class CMyOptionMenu;
class CPlugCentralWin;
class CTextLabel;
#ifdef TD_PROTOOLS_BUILD
class INoUIProcess;
#endif

class CGUIEditor : public AEffGUIEditor, public CControlListener {
public:
    enum { kMaxParams = 10, kMaxPresets = 10 };
#ifdef TD_PROTOOLS_BUILD
    enum {kOptionsTag = 100, kPresetTag = 102, kHelpTag = 101};

    // process may be null.
    CGUIEditor(AudioEffect* effect, INoUIProcess* process);
#else
    enum { kOptionsTag = 98, kPresetTag = 99, kHelpTag = 100 };

    CGUIEditor(CPlugCentralWin* central, AudioEffect* effect);
#endif

    bool open(void* ptr) override;
    void close() override;
    // Records that a parameter changed; the knob and value display follow at the next idle. Safe
    // on any thread: it never touches the controls.
    void setParameter(VstInt32 index, float value) override;
    // Records that every parameter may have changed (the host switched programs).
    void programChanged() override;
    void idle() override;
#ifdef TD_PROTOOLS_BUILD
    // Tell the effect and, for a parameter, touch or release its process control.
    void beginEdit(VstInt32 index) override;
    void endEdit(VstInt32 index) override;
#endif

    void valueChanged(CDrawContext* context, CControl* control) override;
    long controlModifierClicked(CDrawContext* context, CControl* control, long buttons) override {
        return 0;
    }

    int getHelpMapId() const {
        return helpMapId_;
    }
    bool isEditorOpen() const {
        return open_.load();
    }

    // Help topic of an effect: position n (from 1) of `name` in the null-terminated table gives
    // n + 1; a name not in the table gives the table's length + 2 (at most 21).
    static int HelpMapIdOf(const char* const* table, const char* name);
    // Splits a parameter name at its last space (never at the first character): line1 before
    // it, line2 after it; without such a space line2 is empty. Each buffer holds bufferSize bytes.
    static bool SplitName(const char* name, char* line1, char* line2, size_t bufferSize);

private:
    AudioEffectX* effectX() const;
    // Creates the frame and every control in the parent window; throws when memory runs out.
    void buildControls(void* parent);
    void applyPendingRefresh();
    void refreshParameter(unsigned index);
    void applyKnobMode();
    // Writes a parameter to the effect as the user set it (and, in the Pro Tools build, to the
    // parameter's process control).
    void writeParameter(VstInt32 index, float value);
    long showHelp(void* parent);
    long showOptions(void* parent);

    CTextLabel* titleLabel_ = nullptr;
    CTextLabel* nameLine1_[kMaxParams] = {};
    CTextLabel* nameLine2_[kMaxParams] = {};
    CAnimKnob* knobs_[kMaxParams] = {};
    CFullParamDisplay* displays_[kMaxParams] = {};
    CMyOptionMenu* presetMenu_ = nullptr;
    CKickButton* helpButton_ = nullptr;
    CKickButton* optionsButton_ = nullptr;
    unsigned paramCount_ = 0;
    int helpMapId_ = 0;
    std::atomic<bool> open_{false};
    std::atomic<uint32_t> pending_{0};  // one bit per parameter whose controls need refreshing
#ifdef TD_PROTOOLS_BUILD
    INoUIProcess* process_;
#else
    CPlugCentralWin* central_;
#endif
};
