/*
 * Fills the process-wide word table with the library's own vocabulary: fifteen view kinds, each
 * bound to a factory for one view class, twenty-eight enumeration words and four built-in
 * functions. Each factory is an instance of MakeView, so it answers null rather than throwing when
 * the view cannot be allocated. Entering a word replaces whatever was stored under it, so calling
 * this after other registrations overwrites any entry that shares one of these words.
 */
#include <new>

#include "CControlView.h"
#include "CCustomView.h"
#include "CDialControlEditor.h"
#include "CItemListView.h"
#include "CMacControlView.h"
#include "CPictureView.h"
#include "CRadioGroupControlEditor.h"
#include "CScrollControlView.h"
#include "CSliderControlEditor.h"
#include "CStaticTextView.h"
#include "CTextEditEditor.h"
#include "CTextPopupControlEditor.h"
#include "CViewPopupControlEditor.h"
#include "ViewSymbols.h"

namespace {

// One factory per view class; its signature matches ViewFactory, so &MakeView<View> can be handed
// straight to RegisterViewKind.
template <class View>
CCustomView* MakeView() {
    return new (std::nothrow) View;
}

}  // namespace

void RegisterViewKeywords() {
    // The word Background makes a plain CCustomView, the base class that every factory's result is
    // returned as.
    RegisterViewKind("Background", &MakeView<CCustomView>);
    RegisterViewKind("ItemList", &MakeView<CItemListView>);
    RegisterViewKind("ProcessControl", &MakeView<CProcessControlView>);
    RegisterViewKind("ScrollControl", &MakeView<CScrollControlView>);
    RegisterViewKind("Slider", &MakeView<CSliderControlEditor>);
    RegisterViewKind("Dial", &MakeView<CDialControlEditor>);
    RegisterViewKind("TextEditor", &MakeView<CTextControlEditor>);
    RegisterViewKind("RadioGroup", &MakeView<CRadioGroupControlEditor>);
    RegisterViewKind("TextPopup", &MakeView<CTextPopupControlEditor>);
    RegisterViewKind("Button", &MakeView<CButtonView>);
    RegisterViewKind("CheckBox", &MakeView<CCheckBoxView>);
    RegisterViewKind("RadioButton", &MakeView<CRadioButtonView>);
    RegisterViewKind("StaticText", &MakeView<CStaticTextView>);
    RegisterViewKind("Picture", &MakeView<CPictureView>);
    RegisterViewKind("ViewPopup", &MakeView<CViewPopupControlEditor>);

    // Each word's number comes from ViewWord, not from its place in this list: default is entered
    // as 5 and inversePlate as 12. Words are compared byte-wise, so a description must match the
    // case exactly, as in ASCII.
    static const struct {
        const char* word;
        int32_t number;
    } kEnumerations[] = {
        {"default", kWordDefault},       {"left", kWordLeft},
        {"right", kWordRight},           {"top", kWordTop},
        {"bottom", kWordBottom},         {"center", kWordCenter},
        {"reverse", kWordReverse},       {"cyclical", kWordCyclical},
        {"plate", kWordPlate},           {"inversePlate", kWordInversePlate},
        {"normal", kWordNormal},         {"clicked", kWordClicked},
        {"disabled", kWordDisabled},     {"editable", kWordEditable},
        {"horizontal", kWordHorizontal}, {"vertical", kWordVertical},
        {"round", kWordRound},           {"square", kWordSquare},
        {"frame", kWordFrame},           {"green", kWordGreen},
        {"darkGreen", kWordDarkGreen},   {"red", kWordRed},
        {"darkRed", kWordDarkRed},       {"blue", kWordBlue},
        {"darkBlue", kWordDarkBlue},     {"amber", kWordAmber},
        {"darkAmber", kWordDarkAmber},   {"ASCII", kWordASCII},
    };
    for (const auto& entry : kEnumerations)
        RegisterViewKeyword(entry.word, kViewNodeEnumeration, entry.number);

    static const struct {
        const char* word;
        int32_t number;
    } kFunctions[] = {
        {"getList", kFunctionGetList},
        {"getString", kFunctionGetString},
        {"shortVersion", kFunctionShortVersion},
        {"longVersion", kFunctionLongVersion},
    };
    // Function words go in with class kViewNodeFunction; RegisterViewKeyword accepts only this
    // class and kViewNodeEnumeration.
    for (const auto& entry : kFunctions)
        RegisterViewKeyword(entry.word, kViewNodeFunction, entry.number);
}
