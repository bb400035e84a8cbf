// A display that shows a fixed text instead of its value.
#pragma once

#include <string>

#include "CParamDisplay.h"

class CTextLabel : public CParamDisplay {
public:
    CTextLabel(const CRect& size, const char* text = nullptr, CBitmap* background = nullptr,
               long style = 0);

    void setText(const char* text);
    const char* getText() const { return text_.c_str(); }

    void draw(CDrawContext* context) override;

private:
    std::string text_;
};
