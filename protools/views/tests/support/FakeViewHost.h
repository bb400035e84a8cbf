// A host for the views' tests: ports are plain tokens, regions are counted, every drawing call is
// written to a log as text, the mouse follows a script, and resources come from tables.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ViewHost.h"

std::string RectText(const Rect& r);

// The bytes of a dialog resource ('DLOG') as the views read it: the bounds rectangle first, the
// item-list resource id 18 bytes from the start.
std::vector<uint8_t> DialogResource(const Rect& bounds, int16_t itemList);

class FakeViewHost : public IViewHost {
public:
    FakeViewHost();
    ~FakeViewHost() override;

    // The mouse while the button is down: each StillDown answers true and moves to the next point
    // (GetMouse answers it) until the points are used up; then the button is up.
    void ScriptMouse(std::vector<Point> positions);

    HostPort GetCurrentPort() override { return currentPort; }
    void SetCurrentPort(HostPort port) override { currentPort = port; }
    Point GetPortOrigin(HostPort port) override;
    void SetOrigin(int16_t h, int16_t v) override;
    Point LocalToGlobal(Point point) override;
    Point GlobalToLocal(Point point) override;
    void InvalidateRect(HostPort port, const Rect& rect) override;
    HostRegion NewRegion() override;
    void DisposeRegion(HostRegion region) override;
    void GetClip(HostRegion into) override;
    void SetClip(HostRegion from) override;
    void SetRegionToRect(HostRegion region, const Rect& rect) override;
    void DiffRegion(HostRegion a, HostRegion b, HostRegion result) override;
    void ClipRect(const Rect& rect) override;
    Rect GetRegionBounds(HostRegion region) override { return regions_[region]; }
    void ScrollRect(const Rect& rect, int16_t dh, int16_t dv, HostRegion uncovered) override;
    bool StillDown() override;
    Point GetMouse() override;
    void SetPenMode(int16_t) override {}
    void SetTextMode(int16_t mode) override { textMode = mode; }
    int16_t GetTextMode() override { return textMode; }
    RGBColor GetForeColor() override { return foreColour; }
    void SetForeColor(const RGBColor& colour) override { foreColour = colour; }
    RGBColor GetBackColor() override { return backColour; }
    void SetBackColor(const RGBColor& colour) override { backColour = colour; }
    void EraseRect(const Rect& rect) override;
    void PaintRect(const Rect& rect) override;
    void MoveTo(int16_t h, int16_t v) override;
    void LineTo(int16_t h, int16_t v) override;
    void PenNormal() override { log.push_back("pennormal"); }
    void SetPenSize(int16_t width, int16_t height) override;
    void FrameRect(const Rect& rect) override;
    void EraseOval(const Rect& rect) override;
    void FrameOval(const Rect& rect) override;
    void PaintPolygon(const Point* points, size_t count) override;
    int16_t PointToAngle(const Rect& rect, Point point) override;
    HostPixPat LoadPixPat(int16_t id) override;
    HostPixPat SaveBackPixPat() override;
    void SetBackPixPat(HostPixPat pattern) override;
    void SetPlainBackPattern() override;
    void DisposePixPat(HostPixPat pattern) override;
    void GetTextStyle(int16_t& font, int16_t& size, int16_t& face) override;
    void SetTextStyle(int16_t font, int16_t size, int16_t face) override;
    void TextBox(const uint8_t* text, size_t length, const Rect& rect,
                 int16_t justification) override;
    void GetFontInfo(int16_t& ascent, int16_t& descent, int16_t& leading) override;
    int16_t TextWidth(const uint8_t* text, size_t length) override { return int16_t(6 * length); }
    void DrawTextAtPen(const uint8_t* text, size_t length) override;
    HostHandle LoadPicture(int16_t id) override;
    HostHandle LoadIconResource(int16_t id) override;
    void ReleaseResource(HostHandle handle) override;
    void DrawPicture(HostHandle picture, const Rect& rect) override;
    void PlotIcon(const Rect& rect, HostHandle icon) override;
    HostControl NewControl(HostPort port, const Rect& rect, const uint8_t* title, int16_t value,
                           int16_t minimum, int16_t maximum, int16_t kind,
                           void* reference) override;
    HostControl GetNewControl(int16_t id, HostPort port) override;
    Rect GetControlRect(HostControl control) override;
    void MoveControl(HostControl control, int16_t h, int16_t v) override;
    void ShowControl(HostControl) override { log.push_back("showcontrol"); }
    void DrawControl(HostControl) override { log.push_back("drawcontrol"); }
    void TrackControl(HostControl, Point start) override;
    void DisposeControl(HostControl control) override;
    HostTextEdit TENew(const Rect& rect) override;
    void TESetAlignment(int16_t justification, HostTextEdit) override;
    void TESetText(const uint8_t* text, size_t length, HostTextEdit) override;
    void TESetSelect(int32_t start, int32_t end, HostTextEdit) override;
    void TEUpdate(const Rect& rect, HostTextEdit) override {
        log.push_back("teupdate" + RectText(rect));
    }
    void TEActivate(HostTextEdit) override { log.push_back("teactivate"); }
    void TEDeactivate(HostTextEdit) override { log.push_back("tedeactivate"); }
    void TEDispose(HostTextEdit) override;
    void TEGetText(HostTextEdit, uint8_t text[256]) override;
    void TEKey(int16_t key, HostTextEdit) override;
    void TEClick(Point point, bool extend, HostTextEdit) override;
    void TEIdle(HostTextEdit) override { ++textEditIdles; }
    HostMenu NewPopupMenu(int16_t id, IPopupMenuDefinition* definition) override;
    void InsertPopupMenu(HostMenu) override { log.push_back("insertmenu"); }
    int32_t PopUpMenuSelect(HostMenu menu, int16_t top, int16_t left, int16_t item) override;
    void DeleteMenu(int16_t id) override { log.push_back("deletemenu " + std::to_string(id)); }
    void DisposeMenu(HostMenu) override { --liveMenus; }
    void GetSystemFont(int16_t& font, int16_t& size) override;
    void SetSystemFont(int16_t font, int16_t size) override;
    Rect GetDesktopBounds() override { return desktop; }
    bool GetDisplayBounds(Point point, Rect& bounds) override {
        bounds = desktop;
        return ToolboxRect::Contains(desktop, point);
    }
    uint32_t GetTicks() override { return 600; }
    void Delay(uint32_t ticks) override { log.push_back("delay " + std::to_string(ticks)); }
    bool MakeFileSpec(const uint8_t* path, HostFileSpec& spec) override;
    bool LoadResourceBytes(uint32_t type, int16_t id, std::vector<uint8_t>& bytes) override;
    void GetIndString(uint8_t text[256], int16_t listId, int16_t index) override;
    void YieldGroupLock() override {
        ++yields;
        if (onYield) onYield();
    }

    // What the tests read and set.
    std::vector<std::string> log;       // drawing calls, in order
    std::map<HostPort, Point> origins;  // each port's origin
    Point globalOffset{0, 0};           // global = local + offset
    HostPort currentPort = nullptr;
    RGBColor foreColour{0, 0, 0};
    int16_t textMode = 1;
    int16_t textModeOfLastText = -1;  // the text mode when text was last drawn or clicked
    RGBColor backColour{0xFFFF, 0xFFFF, 0xFFFF};
    int liveRegions = 0;
    bool regionsExhausted = false;
    Rect clip{-32768, -32768, 32767, 32767};
    std::map<int16_t, bool> pixPats;  // pattern ids present in the resource file
    int livePixPats = 0;
    std::map<std::pair<int16_t, int16_t>, std::string> strings;  // (list, index) -> text
    std::function<void()> onGetIndString;  // runs first in each GetIndString (it may throw)
    int yields = 0;
    std::function<void()> onYield;     // what the host does while the lock is released
    std::map<int16_t, bool> pictures;  // 'PICT' ids present; each load gives a new handle
    std::map<int16_t, bool> icons;     // 'ICON' ids present
    int liveResources = 0;
    // Handles drawn, plotted or released after their release (or never given out).
    int staleResourceUses = 0;
    // Reads of pictures, icons and patterns that succeed before each further one throws -7400, as
    // the host's do when the plug-in's resource file cannot be opened; -1: none fails.
    int resourceReadsLeft = -1;
    std::map<int16_t, Rect> controlResources;  // 'CNTL' id -> the control's rectangle
    int liveControls = 0;
    std::string lastControl;  // NewControl's arguments as text
    bool controlsFail = false;
    std::map<std::pair<uint32_t, int16_t>, std::vector<uint8_t>> resources;  // (type, id) -> bytes
    int liveTextEdits = 0;
    std::string textEditText;  // the record's text; typed keys replace a whole selection
    bool textEditAllSelected = false;
    int textEditIdles = 0;
    int liveMenus = 0;
    IPopupMenuDefinition* menuDefinition = nullptr;
    int32_t menuChoice = 0;    // what PopUpMenuSelect answers
    std::string menuPopUp;     // PopUpMenuSelect's arguments as text
    Point menuPlacedAt{0, 0};  // where the definition placed the menu
    Rect desktop{0, 0, 768, 1024};
    std::vector<std::string> fileSpecPaths;  // the paths MakeFileSpec was given
    int16_t systemFont = 0;
    int16_t systemSize = 12;

private:
    void ReadResource();  // throws once the reads left are used up
    HostHandle NewResource();
    std::deque<Point> mouse_;
    Point lastMouse_{0, 0};
    std::map<HostRegion, Rect> regions_;
    int nextRegion_ = 1;
    int nextPixPat_ = 1;
    int nextResource_ = 1;
    std::set<HostHandle> resources_;  // the handles given out and not yet released
    std::map<HostControl, Rect> controls_;
    int nextControl_ = 1;
};

// Installs a host for the lifetime of the scope.
class ScopedViewHost {
public:
    explicit ScopedViewHost(IViewHost* host) : previous_(SetViewHost(host)) {}
    ~ScopedViewHost() { SetViewHost(previous_); }

private:
    IViewHost* previous_;
};
