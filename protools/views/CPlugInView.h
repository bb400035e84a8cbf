// The root class of every view of the plug-in library: a rectangle in the host port's pixel
// coordinates with colours, a view ID, a tree of subviews, key focus (in the top view), the
// drawing-state stack used to draw into the host port, hiding by offset, and deferred redrawing
// while a pop-up menu covers part of the window. A view owns its subviews.
//
// All drawing and mouse access goes through the host-service seam (ViewHost.h).
#pragma once

#include <cstdint>
#include <memory>

#include "ToolboxTypes.h"
#include "ViewHost.h"

// The event message of a click that must not be tracked (the pop-up views send it).
constexpr uint32_t kUntrackedClickMessage = 0x12345678;
// The shift key in an event's modifiers.
constexpr uint16_t kShiftKeyModifier = 0x0200;

class CViewWatch;

class CPlugInView {
public:
    CPlugInView();
    CPlugInView(const CPlugInView&) = delete;
    CPlugInView& operator=(const CPlugInView&) = delete;

    // Virtual operations, in the host library's slot order.
    virtual ~CPlugInView();
    virtual void SetUp();
    virtual void SetResourceRecord(const uint8_t* record);
    virtual void AddSubView(CPlugInView* view, bool intoDeepest);
    virtual void AppendSibling(CPlugInView* view);
    virtual void SetSuperView(CPlugInView* view);
    virtual CPlugInView* FindViewAt(Point point);
    virtual void SubViewMoved(CPlugInView* subview);
    virtual void Deactivate();
    virtual void Activate();
    virtual void SetPort(HostPort port);
    virtual Rect GetFrame() const;
    virtual void Show();
    virtual void Hide();
    virtual void KeyToFocus(int16_t key, bool& handled);
    virtual void LoseKeyFocus(bool commit);
    virtual void TakeKeyFocus();
    virtual bool WantsKeyFocus();
    virtual void HandleKey(const EventRecord& event, bool& handled);
    virtual void HandleClick(const EventRecord& event);
    virtual void TrackClick(const EventRecord& event, bool untracked);
    virtual void DragSubView(const EventRecord& event, CPlugInView* subview);
    virtual void DrawTree(const Rect& rect);
    virtual void Update(const Rect* rect);
    virtual void Changed(int32_t value);
    virtual void SetHilite(bool hilite);
    virtual void SetEnabled(bool enabled);
    virtual bool IsEnabled();
    virtual void Offset(int16_t dh, int16_t dv);
    virtual RGBColor GetForeColor();
    virtual RGBColor GetBackColor();
    virtual void SetForeColor(const RGBColor& colour);
    virtual void SetBackColor(const RGBColor& colour);
    virtual HostPixPat GetBackPattern();
    virtual void BeginBackground();
    virtual void EndBackground();
    virtual void GetControlIndex(int32_t& index);
    virtual bool IsControlBound();
    virtual bool GetHighlightState();
    // text: 256 bytes, zero-terminated.
    virtual void GetHighlightInfo(int16_t& colour, int16_t& value, char* text);
    virtual HostPixPat GetPixPat(int16_t resourceId);
    virtual void SetUpTree();
    virtual void Connect();
    virtual void Disconnect();
    virtual void EraseBackground(const Rect& rect);
    virtual void DrawContents(const Rect& rect);
    virtual void Click(const EventRecord& event);

    // Non-virtual operations.
    void SetFrame(const Rect& frame) { frame_ = frame; }
    HostPort GetPort() const { return port_; }
    uint32_t GetID() const { return viewID_; }
    void SetID(uint32_t id) { viewID_ = id; }
    CPlugInView* GetSuperView() const { return superview_; }
    CPlugInView* GetFirstSubView() const { return firstSubview_; }
    CPlugInView* GetNextSibling() const { return nextSibling_; }
    CPlugInView* GetKeyFocusView() const { return keyFocus_; }
    bool IsActive() const { return active_; }
    void SetLimitRect(const Rect& limit) { clipLimit_ = limit; }
    void SetDraggable(bool draggable) { draggable_ = draggable; }
    bool IsDraggable() const { return draggable_; }
    bool IsHilited() const { return hilited_; }
    bool IsDragging() const { return dragging_; }
    void SetDragging(bool dragging) { dragging_ = dragging; }
    // Unlinks the view (not deleted); its superview and next sibling are cleared.
    void RemoveSubView(CPlugInView* view);
    // The first view below this one (not this one) with the ID: direct subviews first, then each
    // subview's subtree in list order; 'NONE' finds nothing.
    CPlugInView* FindSubViewByID(uint32_t id);
    // The frame within the clip limit and within every superview's visible frame.
    Rect GetVisibleFrame() const;
    // Makes the view's port current with its origin and clip (limited to the visible frame and
    // the rectangle, when given) for drawing; Unfocus undoes it. Errors: -7053 without port or
    // region, -7400 for a fifth nested Focus or an Unfocus without Focus.
    void Focus(const Rect* rect);
    void Unfocus();
    int16_t GetFocusDepth() const { return depth_; }
    // Marks the frame for redrawing by the host.
    void Invalidate();
    void MoveTo(int16_t h, int16_t v);
    void MoveBy(int16_t dh, int16_t dv);
    // Moves the view and redraws at once: the view at its new place, and the uncovered strips of
    // its old place through the top view.
    void MoveByRedrawing(int16_t dh, int16_t dv);
    CPlugInView* GetTopView();

protected:
    RGBColor foreColour_{0, 0, 0x2222};
    RGBColor backColour_{0x8888, 0x8888, 0x8888};

private:
    struct DrawingState {
        HostPort port;
        Point origin;
        HostRegion clip;
    };
    static constexpr int16_t kMaxFocusDepth = 4;

    CPlugInView* NextFocusCandidate(bool backwards) const;
    void FocusAndRun(const Rect* rect, void (*action)(CPlugInView&, const void*),
                     const void* argument);

    HostPort port_ = nullptr;
    CPlugInView* superview_ = nullptr;
    CPlugInView* keyFocus_ = nullptr;
    bool active_ = false;
    Point portOrigin_{0, 0};
    Rect frame_{0, 0, 0, 0};
    Rect clipLimit_{-32000, -32000, 32000, 32000};
    bool enabled_ = false;
    bool hilited_ = false;
    bool draggable_ = false;
    bool dragging_ = false;
    uint32_t viewID_;
    CPlugInView* firstSubview_ = nullptr;
    CPlugInView* nextSibling_ = nullptr;
    DrawingState stack_[kMaxFocusDepth] = {};
    int16_t depth_ = 0;
    std::shared_ptr<const char> life_;  // made for the first watch; goes with the view

    friend class CViewWatch;
};

// Watches a view across a call that may delete it: mouse tracking lets the host run (it releases
// the group lock each step), and the host may delete the process, and with it the view, meanwhile.
// Tracking stops, touching nothing of the view, once Gone answers true.
class CViewWatch {
public:
    explicit CViewWatch(CPlugInView* view);
    CViewWatch(const CViewWatch&) = delete;
    CViewWatch& operator=(const CViewWatch&) = delete;

    bool Gone() const { return life_.expired(); }

private:
    std::weak_ptr<const char> life_;
};

// The fore colour of a hilited view.
constexpr RGBColor kHiliteColour{0, 0x6666, 0xFFFF};

// Deferred updates while a pop-up covers part of a window. With a port: the port and the
// rectangle (local coordinates, converted to global; null keeps the previous one) become the
// deferral, and Focus leaves the covered part out of the views of other ports, recording each of
// them (at most 128 views; the 129th raises -7400). With a null port: deferral ends and the
// recorded views are updated, the last recorded first.
void DeferViewUpdates(HostPort port, const Rect* rect);

// True when the host opened the library through WinPlugInOpen, or views were disabled: processes
// then make and use none.
bool PlugInViewsDisabled();
void SetPlugInViewsDisabled(bool disabled);
