#include "GUIEditor.h"

#include <windows.h>

#include <cstring>

#include "AudioEffectX.h"
#include "CAnimKnob.h"
#include "CBitmap.h"
#include "CFrame.h"
#include "CKickButton.h"
#include "CTextLabel.h"
#include "FullParamDisplay.h"
#include "MyOptionMenu.h"
#include "PackData.h"
#ifdef TD_PROTOOLS_BUILD
#include "ControlValueMapping.h"
#include "INoUIProcess.h"
#include "PackOptions.h"
#else
#include "PlugCentral.h"
#endif

namespace {

enum {
    kKnobBitmap = 114,
    kHelpBitmap = 117,
    kMenuBitmap = 118,
    kMenuClickedBitmap = 119,
    kDisplayBitmap = 120,
    kOptionsBitmap = 129,
};
constexpr long kKnobFrames = 45;
constexpr CCoord kColumnWidth = 68;
constexpr CCoord kEditorHeight = 134;

CColor gBackground = {0, 0, 0, 255};  // library-wide, set by every editor

// The editor's own reference to a bitmap while it builds the controls, which take their own.
class BitmapHold {
public:
    explicit BitmapHold(long id) : bitmap_(new CBitmap(id)) {}
    ~BitmapHold() { bitmap_->forget(); }
    BitmapHold(const BitmapHold&) = delete;
    BitmapHold& operator=(const BitmapHold&) = delete;
    CBitmap* get() const { return bitmap_; }
    CBitmap* operator->() const { return bitmap_; }

private:
    CBitmap* bitmap_;
};

constexpr uint32_t AllParameters(unsigned count) {
    return count >= 32 ? 0xFFFFFFFFu : ((1u << count) - 1u);
}

}  // namespace

int CGUIEditor::HelpMapIdOf(const char* const* table, const char* name) {
    int mapId = 1;
    while (mapId < 20 && table[mapId - 1] && std::strcmp(table[mapId - 1], name) != 0) ++mapId;
    return mapId + 1;
}

bool CGUIEditor::SplitName(const char* name, char* line1, char* line2, size_t bufferSize) {
    size_t length = std::strlen(name);
    if (length >= bufferSize) length = bufferSize - 1;
    size_t split = 0;
    for (size_t i = length; i-- > 1;)
        if (name[i] == ' ') {
            split = i;
            break;
        }
    if (split == 0) {
        std::memcpy(line1, name, length);
        line1[length] = 0;
        line2[0] = 0;
        return false;
    }
    std::memcpy(line1, name, split);
    line1[split] = 0;
    std::memcpy(line2, name + split + 1, length - split - 1);
    line2[length - split - 1] = 0;
    return true;
}

#ifdef TD_PROTOOLS_BUILD
CGUIEditor::CGUIEditor(AudioEffect* effect, INoUIProcess* process)
    : AEffGUIEditor(effect), process_(process) {
    gBackground = {166, 166, 166, 255};
#else
CGUIEditor::CGUIEditor(CPlugCentralWin* central, AudioEffect* effect)
    : AEffGUIEditor(effect), central_(central) {
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    gBackground = {GetRValue(face), GetGValue(face), GetBValue(face), 255};
#endif
    char name[256] = {};
    effectX()->getEffectName(name);
    name[sizeof name - 1] = 0;
    helpMapId_ = HelpMapIdOf(ThisPackData().effectNames, name);
    VstInt32 count = effect->getNumParams();
    paramCount_ = count < 0            ? 0u
                  : count > kMaxParams ? static_cast<unsigned>(kMaxParams)
                                       : static_cast<unsigned>(count);
    rect.top = 0;
    rect.left = 0;
    rect.bottom = static_cast<VstInt16>(kEditorHeight);
    rect.right = static_cast<VstInt16>(kColumnWidth * (paramCount_ > 3 ? paramCount_ : 3));
}

AudioEffectX* CGUIEditor::effectX() const {
    return static_cast<AudioEffectX*>(effect);
}

bool CGUIEditor::open(void* ptr) {
    if (open_.load()) return true;
    AEffGUIEditor::open(ptr);
    pending_.store(0);  // the controls start from the effect's current values
    try {
        buildControls(ptr);
    } catch (...) {
        // Out of memory: the host called in through the effect library, and no exception may
        // travel back through it. The editor stays closed.
        close();
        return false;
    }
    applyKnobMode();
    open_.store(true);
    return true;
}

void CGUIEditor::buildControls(void* ptr) {
    BitmapHold knobBitmap(kKnobBitmap);
    BitmapHold helpBitmap(kHelpBitmap);
    BitmapHold optionsBitmap(kOptionsBitmap);
    BitmapHold displayBitmap(kDisplayBitmap);
    const CCoord knobHeight = knobBitmap->getHeight() / kKnobFrames;
    const CCoord knobWidth = knobBitmap->getWidth();
    const CCoord width = rect.right - rect.left;

    frame = new CFrame(CRect(0, 0, width, kEditorHeight), ptr, this);
    frame->setBackgroundColor(gBackground);

    char text[256] = {};
    effectX()->getEffectName(text);
    text[sizeof text - 1] = 0;
    const char* title = std::strncmp(text, "Tidemar ", 8) == 0 ? text + 8 : text;
    titleLabel_ = new CTextLabel(CRect(6, 6, width - 71, 32), title);
    titleLabel_->setTxtFace(kBoldFace);
    titleLabel_->setFont(kNormalFontBig);
    titleLabel_->setFontColor(kBlackCColor);
    titleLabel_->setBackColor(gBackground);
    titleLabel_->setFrameColor(gBackground);
    titleLabel_->setHoriAlign(kLeftText);
    frame->addView(titleLabel_);

    const CPoint origin(0, 0);
    CRect buttonSize(0, 0, helpBitmap->getWidth(), helpBitmap->getHeight() / 2);
    helpButton_ = new CKickButton(CRect(buttonSize).offset(width - 56, 0), this, kHelpTag, 28,
                                  helpBitmap.get(), origin);
    frame->addView(helpButton_);
    optionsButton_ = new CKickButton(CRect(buttonSize).offset(width - 81, 0), this, kOptionsTag, 28,
                                     optionsBitmap.get(), origin);
    frame->addView(optionsButton_);

    BitmapHold menuBitmap(kMenuBitmap);
    BitmapHold menuClickedBitmap(kMenuClickedBitmap);
    presetMenu_ = new CMyOptionMenu(CRect(width - 31, 0, width - 3, 28), this, kPresetTag,
                                    menuBitmap.get(), menuClickedBitmap.get(), 0);
    presetMenu_->setFont(kNormalFont);
    presetMenu_->setFontColor(kWhiteCColor);
    presetMenu_->setBackColor(kRedCColor);
    presetMenu_->setFrameColor(kWhiteCColor);
    presetMenu_->setHoriAlign(kLeftText);
    // Each control belongs to the frame before anything else can fail to allocate: the frame
    // deletes it when the editor closes again.
    frame->addView(presetMenu_);
    for (VstInt32 i = 0; i < kMaxPresets; ++i) {
        char preset[256] = {};
        if (!effectX()->getProgramNameIndexed(0, i, preset)) break;
        preset[sizeof preset - 1] = 0;
        presetMenu_->addEntry(preset);
    }

    for (unsigned i = 0; i < paramCount_; ++i) {
        const CCoord x = kColumnWidth * static_cast<CCoord>(i);
        const float value = effect->getParameter(static_cast<VstInt32>(i));

        CCoord left = x + 34 - knobWidth / 2;
        knobs_[i] =
            new CAnimKnob(CRect(left, 35, left + knobWidth, 35 + knobHeight), this,
                          static_cast<long>(i), kKnobFrames, knobHeight, knobBitmap.get(), origin);
        knobs_[i]->setValue(value);
        frame->addView(knobs_[i]);

        displays_[i] = new CFullParamDisplay(CRect(x + 10, 87, x + 58, 102), displayBitmap.get(), 1,
                                             effect, static_cast<long>(i));
        displays_[i]->setFont(kNormalFontSmall);
        displays_[i]->setFontColor(kBlackCColor);
        displays_[i]->setBackColor(kWhiteCColor);
        displays_[i]->setFrameColor(kGreyCColor);
        displays_[i]->setValue(value);
        frame->addView(displays_[i]);

        char name[256] = {};
        effect->getParameterName(static_cast<VstInt32>(i), name);
        name[sizeof name - 1] = 0;
        char line1[256], line2[256];
        bool twoLines = SplitName(name, line1, line2, sizeof line1);
        for (int line = 0; line < (twoLines ? 2 : 1); ++line) {
            const CCoord top = 104 + 12 * line;
            auto* label = new CTextLabel(CRect(x, top, x + kColumnWidth, top + 12),
                                         line == 0 ? line1 : line2);
            (line == 0 ? nameLine1_ : nameLine2_)[i] = label;
            label->setFont(kNormalFontSmaller);
            label->setFontColor(kBlackCColor);
            label->setBackColor(gBackground);
            label->setFrameColor(gBackground);
            frame->addView(label);
        }
    }
}

void CGUIEditor::close() {
    open_.store(false);
    delete frame;
    frame = nullptr;
    titleLabel_ = nullptr;
    presetMenu_ = nullptr;
    helpButton_ = nullptr;
    optionsButton_ = nullptr;
    for (unsigned i = 0; i < kMaxParams; ++i) {
        nameLine1_[i] = nullptr;
        nameLine2_[i] = nullptr;
        knobs_[i] = nullptr;
        displays_[i] = nullptr;
    }
    AEffGUIEditor::close();
}

void CGUIEditor::setParameter(VstInt32 index, float value) {
    if (!open_.load() || index < 0 || static_cast<unsigned>(index) >= paramCount_) return;
    pending_.fetch_or(1u << index);
}

void CGUIEditor::programChanged() {
    if (open_.load()) pending_.fetch_or(AllParameters(paramCount_));
}

void CGUIEditor::idle() {
    applyPendingRefresh();
    AEffGUIEditor::idle();
}

void CGUIEditor::refreshParameter(unsigned index) {
    float v = effect->getParameter(static_cast<VstInt32>(index));
    if (knobs_[index]) knobs_[index]->setValue(v);
    if (displays_[index]) {
        displays_[index]->setValue(v);
        displays_[index]->setDirty();  // the text may change even when the value does not
    }
}

void CGUIEditor::applyPendingRefresh() {
    if (!open_.load()) return;
    uint32_t bits = pending_.exchange(0);
    for (unsigned i = 0; i < paramCount_; ++i)
        if (bits & (1u << i)) refreshParameter(i);
}

#ifdef TD_PROTOOLS_BUILD
void CGUIEditor::applyKnobMode() {
    setKnobMode(GetPackOptions().GetKnobsDragVertical() ? kLinearMode : kCircularMode);
}

void CGUIEditor::writeParameter(VstInt32 index, float value) {
    effectX()->setParameterAutomated(index, value);
    if (process_) process_->SetControlValueFromUI(index + 2, ParameterToControlValue(value));
}

long CGUIEditor::showHelp(void* parent) {
    return GetPackOptions().ShowHelp(static_cast<HWND>(parent), helpMapId_);
}

long CGUIEditor::showOptions(void* parent) {
    long result = GetPackOptions().ShowOptionsDialog(static_cast<HWND>(parent));
    applyKnobMode();
    return result;
}

void CGUIEditor::beginEdit(VstInt32 index) {
    AEffGUIEditor::beginEdit(index);
    if (process_ && index >= 0 && static_cast<unsigned>(index) < paramCount_)
        process_->TouchControl(index + 2);
}

void CGUIEditor::endEdit(VstInt32 index) {
    AEffGUIEditor::endEdit(index);
    if (process_ && index >= 0 && static_cast<unsigned>(index) < paramCount_)
        process_->ReleaseControl(index + 2);
}
#else
void CGUIEditor::applyKnobMode() {
    bool vertical = central_ && central_->GetKnobsDragVertical();
    setKnobMode(vertical ? kLinearMode : kCircularMode);
}

void CGUIEditor::writeParameter(VstInt32 index, float value) {
    effectX()->setParameterAutomated(index, value);
}

long CGUIEditor::showHelp(void* parent) {
    return central_ ? central_->ShowHelp(static_cast<HWND>(parent), helpMapId_) : 0;
}

long CGUIEditor::showOptions(void* parent) {
    return central_ ? central_->ShowOptions(static_cast<HWND>(parent)) : 0;
}
#endif

void CGUIEditor::valueChanged(CDrawContext* context, CControl* control) {
    long tag = control->getTag();
    HWND parent = static_cast<HWND>(systemWindow);
    if (tag >= 0 && static_cast<unsigned long>(tag) < paramCount_) {
        writeParameter(tag, control->getValue());
        applyPendingRefresh();
    } else if (tag == kPresetTag) {
        VstInt32 program = presetMenu_ ? presetMenu_->getCurrent() : 0;
        effectX()->setProgram(program);
        for (unsigned i = 0; i < paramCount_; ++i) {
            float v = effect->getParameter(static_cast<VstInt32>(i));
            writeParameter(static_cast<VstInt32>(i), v);
            setParameter(static_cast<VstInt32>(i), 0.f);
        }
        applyPendingRefresh();
    } else if (tag == kHelpTag) {
        if (control->getValue() == 0.f) showHelp(parent);
    } else if (tag == kOptionsTag) {
        if (control->getValue() == 0.f) showOptions(parent);
    }
}
