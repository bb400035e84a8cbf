// A custom view that records the calls the view tree makes on it, for the views' tests.
#pragma once

#include <string>
#include <vector>

#include "CCustomView.h"

// Each call is recorded as "name.Call" in the list the caller owns. That list must outlive the
// view, since the destructor also writes to it. With no list given, nothing is recorded.
class RecordingView : public CCustomView {
public:
    // The view is enabled from the start, so it takes clicks without further setup.
    RecordingView(const char* name, Rect frame, std::vector<std::string>* calls = nullptr)
        : name_(name), calls_(calls) {
        SetFrame(frame);
        SetEnabled(true);
    }
    // Records "delete", so tests can see when the view tree frees the view.
    ~RecordingView() override { Note("delete"); }

    void SetUp() override {
        Note("SetUp");
        CCustomView::SetUp();
    }
    void LoseKeyFocus(bool commit) override {
        Note(commit ? "LoseKeyFocus(commit)" : "LoseKeyFocus(cancel)");
    }
    void TakeKeyFocus() override { Note("TakeKeyFocus"); }
    bool WantsKeyFocus() override { return wantsFocus; }
    // Claims every key, so keys sent to the focus stop at this view.
    void KeyToFocus(int16_t key, bool& handled) override {
        Note("KeyToFocus(" + std::to_string(key) + ")");
        handled = true;
    }
    void TrackClick(const EventRecord& event, bool untracked) override {
        Note(untracked ? "TrackClick(untracked)" : "TrackClick");
        CCustomView::TrackClick(event, untracked);
    }
    void SubViewMoved(CPlugInView*) override { Note("SubViewMoved"); }
    void DrawContents(const Rect& rect) override;
    void Changed(int32_t value) override {
        Note("Changed");
        CCustomView::Changed(value);
    }
    // With `highlight` set to 0 or more, the view reports itself highlighted in that colour, with
    // value 0 and empty text. With -1, both calls defer to the base class.
    bool GetHighlightState() override { return highlight >= 0 || CCustomView::GetHighlightState(); }
    void GetHighlightInfo(int16_t& colour, int16_t& value, char* text) override {
        if (highlight < 0) return CCustomView::GetHighlightInfo(colour, value, text);
        colour = highlight;
        value = 0;
        text[0] = 0;
    }

    bool wantsFocus = false;
    int16_t highlight = -1;  // the highlight colour, or -1 for none

private:
    void Note(const std::string& call) {
        if (calls_) calls_->push_back(name_ + "." + call);
    }
    std::string name_;
    std::vector<std::string>* calls_;
};

// Writes the rectangle as (top,left,bottom,right), for example "a.Draw(0,0,10,20)".
inline void RecordingView::DrawContents(const Rect& rect) {
    std::string r = "(" + std::to_string(rect.top) + "," + std::to_string(rect.left) + "," +
                    std::to_string(rect.bottom) + "," + std::to_string(rect.right) + ")";
    Note("Draw" + r);
}
