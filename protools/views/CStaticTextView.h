// A view that shows a text (at most 255 characters) with a justification. It also stands in for a
// view description that does not parse, showing the description itself.
#pragma once

#include <cstdint>

#include "CCustomView.h"
#include "WindowsNames.h"

class CStaticTextView : public CCustomView {
public:
    CStaticTextView();

    bool WantsKeyFocus() override;
    RGBColor GetForeColor() override;
    void DrawContents(const Rect& rect) override;
    // After the first list: one list of "left", "right", "center", "default" and strings, in any
    // number; the last of each kind wins.
    void ReadDescription(ViewParseState& state) override;

    virtual int16_t GetTextFont();
    virtual int16_t GetTextSize();
    virtual int16_t GetTextFace();
    // The text-editing rectangle for a rectangle (used by the text editors).
    virtual void GetTextRect(Rect& rect);
    virtual void DrawTextBody(const Rect& rect);
    virtual void DrawTextLines(const uint8_t* text, size_t length, const Rect& rect,
                               int16_t justification);

    // Replaces the text (length-prefixed); when it changed and the view is attached, redraws it.
    void SetText(const uint8_t* text);
    const uint8_t* GetText() const { return text_; }
    int16_t GetJustification() const { return justification_; }

private:
    uint8_t text_[256] = {0};
    int16_t justification_ = 0;
};
