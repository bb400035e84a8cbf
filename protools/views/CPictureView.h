// A view that shows a picture of the plug-in's resources: normal, clicked (while hilited) and
// disabled (while not enabled), shared with other picture views through the picture cache.
#pragma once

#include <cstdint>

#include "CCustomView.h"

class CCachedPicture;

class CPictureView : public CCustomView {
public:
    static constexpr int16_t kNormalPicture = 0;
    static constexpr int16_t kClickedPicture = 1;
    static constexpr int16_t kDisabledPicture = 2;

    CPictureView();
    ~CPictureView() override;

    void SetHilite(bool hilite) override;
    void SetEnabled(bool enabled) override;
    void DrawContents(const Rect& rect) override;
    // After the first list: one list of pairs, "normal", "clicked" or "disabled" followed by a
    // picture id (or a string, accepted and not used); at least one pair.
    void ReadDescription(ViewParseState& state) override;

    // Slot 0..2 (else -7400); an id of -1 leaves the slot empty. When the picture cannot be read
    // the error goes on and the slot is left empty, its use of the picture given back.
    virtual void SetPicture(int16_t slot, int16_t id);
    virtual int16_t GetPictureID(int16_t slot);
    virtual CCachedPicture* GetCurrentPicture();

private:
    CCachedPicture* pictures_[3] = {nullptr, nullptr, nullptr};
};
