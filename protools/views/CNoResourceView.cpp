/*
 * Turns a C string into a view by wrapping it as a static-text item record and passing it to the
 * view-description parser. A text that does not parse becomes a plain static text view made from
 * the same record. Either way the view is nested into the deepest enclosing subview and then set
 * up.
 */
#include "CNoResourceView.h"

#include <cstring>
#include <new>
#include <vector>

#include "CStaticTextView.h"
#include "DialogItemRecord.h"
#include "ViewDescription.h"

CCustomView* CNoResourceView::AddViewFromText(const char* text, int16_t left, int16_t top,
                                              int16_t width, int16_t height, bool enabled) {
    // The record's length byte holds at most 255 characters; a longer text is cut there.
    size_t length = text ? std::strlen(text) : 0;
    // Rectangles are top, left, bottom, right. Example: left 10, top 5, width 100, height 20 give
    // (5,10,25,110).
    Rect rect{top, left, int16_t(top + height), int16_t(left + width)};
    uint8_t type = enabled ? DialogItem::kStaticTextItem
                           : uint8_t(DialogItem::kStaticTextItem | DialogItem::kDisabledBit);
    std::vector<uint8_t> record = DialogItem::Build(rect, type, text, length);
    uint8_t* data = record.data() + DialogItem::kDataOffset;
    // Backquotes are replaced only within the stored length, so a cut text is not read past its
    // record.
    for (size_t i = 0; i < DialogItem::DataLength(record.data()); ++i)
        if (data[i] == '`') data[i] = '"';

    bool parsed = false;
    CCustomView* view = CreateViewFromDescription(record.data(), parsed);
    // Only the parse flag decides whether the fallback is used.
    if (!parsed) {
        CStaticTextView* staticText = new (std::nothrow) CStaticTextView;
        if (!staticText) return nullptr;
        if (!DialogItem::IsDisabled(record.data())) staticText->SetEnabled(true);
        staticText->SetFrame(DialogItem::ReadRect(record.data()));
        // The text begins at the record's length byte, so SetText gets a length-prefixed string.
        staticText->SetText(record.data() + DialogItem::kLengthOffset);
        view = staticText;
    }
    AddSubView(view, true);
    view->SetUp();
    return view;
}

CCustomView* CNoResourceView::AddViewFromTextInset(const char* text, int16_t left, int16_t top,
                                                   int16_t width, int16_t height, bool enabled) {
    // Example: width 100 and height 20 become 99 and 19.
    return AddViewFromText(text, left, top, int16_t(width - 1), int16_t(height - 1), enabled);
}
