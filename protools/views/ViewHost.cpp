/*
 * Holds the process-wide IViewHost that view code reaches through ViewHost(). Until SetViewHost
 * installs a host, and again after null is installed, calls fall through to a host that does
 * nothing. That host answers every query with an empty or neutral value: it draws nothing, creates
 * no host objects and reports the mouse button up. The installed host is kept only as a pointer,
 * and SetViewHost returns the previous one so that a caller can put it back.
 */
#include "ViewHost.h"

namespace {

// The host seen before one is installed: no port, no regions, no resources, mouse button up.
class CEmptyViewHost final : public IViewHost {
public:
    // Every call that makes or fetches a port, region, pattern, resource, control, text edit or
    // menu returns null, and the matching dispose calls ignore their argument.
    HostPort GetCurrentPort() override { return nullptr; }
    void SetCurrentPort(HostPort) override {}
    Point GetPortOrigin(HostPort) override { return Point{0, 0}; }
    void SetOrigin(int16_t, int16_t) override {}
    // The coordinate conversions return their input unchanged, consistent with the port origin of
    // 0,0 reported above.
    Point LocalToGlobal(Point point) override { return point; }
    Point GlobalToLocal(Point point) override { return point; }
    void InvalidateRect(HostPort, const Rect&) override {}
    HostRegion NewRegion() override { return nullptr; }
    void DisposeRegion(HostRegion) override {}
    void GetClip(HostRegion) override {}
    void SetClip(HostRegion) override {}
    void SetRegionToRect(HostRegion, const Rect&) override {}
    void DiffRegion(HostRegion, HostRegion, HostRegion) override {}
    void ClipRect(const Rect&) override {}
    Rect GetRegionBounds(HostRegion) override { return Rect{0, 0, 0, 0}; }
    void ScrollRect(const Rect&, int16_t, int16_t, HostRegion) override {}
    // The button always reads as up, so a loop that waits on StillDown exits on its first test.
    bool StillDown() override { return false; }
    Point GetMouse() override { return Point{0, 0}; }
    void SetPenMode(int16_t) override {}
    void SetTextMode(int16_t) override {}
    // The text mode is 1, the foreground black and the background white at full 0xFFFF intensity
    // on each channel.
    int16_t GetTextMode() override { return 1; }
    RGBColor GetForeColor() override { return RGBColor{0, 0, 0}; }
    void SetForeColor(const RGBColor&) override {}
    RGBColor GetBackColor() override { return RGBColor{0xFFFF, 0xFFFF, 0xFFFF}; }
    void SetBackColor(const RGBColor&) override {}
    void EraseRect(const Rect&) override {}
    void PaintRect(const Rect&) override {}
    void MoveTo(int16_t, int16_t) override {}
    void LineTo(int16_t, int16_t) override {}
    void PenNormal() override {}
    void SetPenSize(int16_t, int16_t) override {}
    void FrameRect(const Rect&) override {}
    void EraseOval(const Rect&) override {}
    void FrameOval(const Rect&) override {}
    void PaintPolygon(const Point*, size_t) override {}
    int16_t PointToAngle(const Rect&, Point) override { return 0; }
    HostPixPat LoadPixPat(int16_t) override { return nullptr; }
    HostPixPat SaveBackPixPat() override { return nullptr; }
    void SetBackPixPat(HostPixPat) override {}
    void SetPlainBackPattern() override {}
    void DisposePixPat(HostPixPat) override {}
    void GetTextStyle(int16_t& font, int16_t& size, int16_t& face) override {
        font = size = face = 0;
    }
    void SetTextStyle(int16_t, int16_t, int16_t) override {}
    void TextBox(const uint8_t*, size_t, const Rect&, int16_t) override {}
    void GetFontInfo(int16_t& ascent, int16_t& descent, int16_t& leading) override {
        ascent = descent = leading = 0;
    }
    int16_t TextWidth(const uint8_t*, size_t) override { return 0; }
    void DrawTextAtPen(const uint8_t*, size_t) override {}
    HostHandle LoadPicture(int16_t) override { return nullptr; }
    HostHandle LoadIconResource(int16_t) override { return nullptr; }
    void ReleaseResource(HostHandle) override {}
    void DrawPicture(HostHandle, const Rect&) override {}
    void PlotIcon(const Rect&, HostHandle) override {}
    HostControl NewControl(HostPort, const Rect&, const uint8_t*, int16_t, int16_t, int16_t,
                           int16_t, void*) override {
        return nullptr;
    }
    HostControl GetNewControl(int16_t, HostPort) override { return nullptr; }
    Rect GetControlRect(HostControl) override { return Rect{0, 0, 0, 0}; }
    void MoveControl(HostControl, int16_t, int16_t) override {}
    void ShowControl(HostControl) override {}
    void DrawControl(HostControl) override {}
    void TrackControl(HostControl, Point) override {}
    void DisposeControl(HostControl) override {}
    HostTextEdit TENew(const Rect&) override { return nullptr; }
    void TESetAlignment(int16_t, HostTextEdit) override {}
    void TESetText(const uint8_t*, size_t, HostTextEdit) override {}
    void TESetSelect(int32_t, int32_t, HostTextEdit) override {}
    void TEUpdate(const Rect&, HostTextEdit) override {}
    void TEActivate(HostTextEdit) override {}
    void TEDeactivate(HostTextEdit) override {}
    void TEDispose(HostTextEdit) override {}
    // Only the length byte is written, giving an empty length-prefixed string. Through
    // GetIndString, for example, a GetString function in a view description expands to "".
    void TEGetText(HostTextEdit, uint8_t text[256]) override { text[0] = 0; }
    void TEKey(int16_t, HostTextEdit) override {}
    void TEClick(Point, bool, HostTextEdit) override {}
    void TEIdle(HostTextEdit) override {}
    HostMenu NewPopupMenu(int16_t, IPopupMenuDefinition*) override { return nullptr; }
    void InsertPopupMenu(HostMenu) override {}
    int32_t PopUpMenuSelect(HostMenu, int16_t, int16_t, int16_t) override { return 0; }
    void DeleteMenu(int16_t) override {}
    void DisposeMenu(HostMenu) override {}
    void GetSystemFont(int16_t& font, int16_t& size) override { font = size = 0; }
    void SetSystemFont(int16_t, int16_t) override {}
    Rect GetDesktopBounds() override { return Rect{0, 0, 0, 0}; }
    // Display and file queries report failure without writing to their output arguments, and the
    // desktop is an empty rectangle.
    bool GetDisplayBounds(Point, Rect&) override { return false; }
    // Ticks stay at 0 and Delay returns at once, so code timing itself against the host sees no
    // time pass.
    uint32_t GetTicks() override { return 0; }
    void Delay(uint32_t) override {}
    bool MakeFileSpec(const uint8_t*, HostFileSpec&) override { return false; }
    bool LoadResourceBytes(uint32_t, int16_t, std::vector<uint8_t>&) override { return false; }
    void GetIndString(uint8_t text[256], int16_t, int16_t) override { text[0] = 0; }
    void YieldGroupLock() override {}
};

// A static object, so ViewHost always has something to return a reference to.
CEmptyViewHost gEmptyHost;
IViewHost* gHost = nullptr;

}  // namespace

IViewHost& ViewHost() {
    return gHost ? *gHost : gEmptyHost;
}

IViewHost* SetViewHost(IViewHost* host) {
    IViewHost* previous = gHost;
    // Passing null reverts to the empty host, and the caller keeps ownership of whatever host it
    // passed.
    gHost = host;
    return previous;
}
