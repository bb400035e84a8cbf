// Views that are controls of the host toolbox: push buttons, check boxes, radio buttons and
// controls read from 'CNTL' resources. The toolbox control exists while the view is attached to a
// port.
#pragma once

#include <cstdint>

#include "CCustomView.h"

class CMacControlView : public CCustomView {
public:
    CMacControlView();
    ~CMacControlView() override;

    void SetPort(HostPort port) override;
    void Offset(int16_t dh, int16_t dv) override;
    void DrawContents(const Rect& rect) override;
    void Click(const EventRecord& event) override;
    // After the first list: a string (the title), then minimum, maximum and value.
    void ReadDescription(ViewParseState& state) override;

    // The toolbox control kind; -7400 for a view of no kind.
    virtual int16_t GetProcID();
    // Makes the toolbox control in the window of the view's port; null on failure.
    virtual HostControl CreateControl();

    // title: length-prefixed, at most 255 characters.
    void SetTitle(const uint8_t* title);
    const uint8_t* GetTitle() const { return title_; }
    int16_t GetMinimum() const { return minimum_; }
    void SetMinimum(int16_t minimum) { minimum_ = minimum; }
    int16_t GetMaximum() const { return maximum_; }
    void SetMaximum(int16_t maximum) { maximum_ = maximum; }
    int16_t GetValue() const { return value_; }
    void SetValue(int16_t value) { value_ = value; }
    HostControl GetControl() const { return control_; }

protected:
    void DisposeControl();

    HostControl control_ = nullptr;
    uint8_t title_[256] = {0};
    int16_t minimum_ = 0;
    int16_t maximum_ = 1;
    int16_t value_ = 0;
    bool firstDraw_ = true;
};

class CButtonView : public CMacControlView {
public:
    int16_t GetProcID() override;
};

class CCheckBoxView : public CMacControlView {
public:
    int16_t GetProcID() override;
};

class CRadioButtonView : public CMacControlView {
public:
    int16_t GetProcID() override;
};

// A toolbox control read from the 'CNTL' resource of its id; the control's rectangle becomes the
// view's frame.
class CResControlView : public CMacControlView {
public:
    CResControlView();
    HostControl CreateControl() override;

    void SetControlResourceID(int16_t id) { resourceID_ = id; }
    int16_t GetControlResourceID() const { return resourceID_; }

private:
    int16_t resourceID_ = -1;
};
