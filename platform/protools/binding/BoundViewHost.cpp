// The views' drawing, mouse, resource and menu services over DigiExt.dll's ordinals, and the
// menu-definition handlers of the self-drawn pop-up menus.
#include <algorithm>
#include <cstring>

#include "DigiExtServices.h"
#include "FourCharCode.h"
#include "HostBinding.h"
#include "PlugInEntry.h"
#include "PopupMenuHandler.h"
#include "ProcessGroupInterface.h"
#include "ViewHost.h"

namespace {

// Makes the plug-in's resource file current for one read and restores the previous file.
class CPlugInResources {
public:
    // Keeps the file that UsePlugInResFile answers and hands it to RestoreResFile when the scope
    // ends, so early returns and exceptions also restore it.
    CPlugInResources() : m_previous(UsePlugInResFile()) {}
    ~CPlugInResources() { RestoreResFile(m_previous); }
    // Not copyable, so the saved file is restored exactly once.
    CPlugInResources(const CPlugInResources&) = delete;
    CPlugInResources& operator=(const CPlugInResources&) = delete;

private:
    int16_t m_previous;
};

// The handler of every pop-up menu, text or view: the editor is the menu's reference and answers
// for its own kind. The dispatch lets no exception out into the host.
void MenuHandler(int16_t message, HostMenu menu, Rect* rect, Point point, int16_t* item) {
    // The definition given to NewPopupMenu is read back as the menu's reference; a menu without
    // one gets no answer.
    auto* definition = static_cast<IPopupMenuDefinition*>(DxGetMenuReference(menu));
    if (definition == nullptr) return;
    const SPopupMenuAnswer answer =
        DispatchPopupMenuMessage(*definition, message, rect, point, item);
    // Only a size message that the definition answered changes the host menu's width and height;
    // otherwise the host's size stays.
    if (answer.answered && message == PopupMenuMessage::kSize) {
        DxSetMenuWidth(menu, answer.width);
        DxSetMenuHeight(menu, answer.height);
    }
}

// Registered on the first menu.
void* MenuDefinition() {
    // Cached in a function-local static; if registration answers null the pointer stays null and
    // the next menu tries again.
    static void* definition = nullptr;
    if (definition == nullptr) definition = DxRegisterMenuDefinition(&MenuHandler);
    return definition;
}

// Clamps a length to the 16-bit byte count of the host's text calls: 40000 becomes 32767 (0x7FFF),
// so longer text is cut rather than turning negative.
int16_t Length16(size_t length) {
    return int16_t(std::min<size_t>(length, 0x7FFF));
}

// Maps each IViewHost call onto DigiExt toolbox calls; getters pass a pre-filled local by pointer
// and return it, so a host call that writes nothing gives that preset.
class CBoundViewHost final : public IViewHost {
public:
    HostPort GetCurrentPort() override {
        HostPort port = nullptr;
        DxGetPort(&port);
        return port;
    }
    void SetCurrentPort(HostPort port) override { DxSetPort(port); }
    Point GetPortOrigin(HostPort port) override {
        Point origin{0, 0};
        DxGetPortOrigin(port, &origin);
        return origin;
    }
    void SetOrigin(int16_t h, int16_t v) override { DxSetOrigin(h, v); }
    Point LocalToGlobal(Point point) override {
        DxLocalToGlobal(&point);
        return point;
    }
    Point GlobalToLocal(Point point) override {
        DxGlobalToLocal(&point);
        return point;
    }
    // Only a port that belongs to a window is invalidated; for any other port the call does
    // nothing.
    void InvalidateRect(HostPort port, const Rect& rect) override {
        if (void* window = DxGetWindowFromPort(port)) DxInvalWindowRect(window, &rect);
    }

    HostRegion NewRegion() override { return DxNewRgn(); }
    void DisposeRegion(HostRegion region) override { DxDisposeRgn(region); }
    void GetClip(HostRegion into) override { DxGetClip(into); }
    void SetClip(HostRegion from) override { DxSetClip(from); }
    void SetRegionToRect(HostRegion region, const Rect& rect) override { DxRectRgn(region, &rect); }
    void DiffRegion(HostRegion a, HostRegion b, HostRegion result) override {
        DxDiffRgn(a, b, result);
    }
    void ClipRect(const Rect& rect) override { DxClipRect(&rect); }
    Rect GetRegionBounds(HostRegion region) override {
        Rect bounds{0, 0, 0, 0};
        DxGetRegionBounds(region, &bounds);
        return bounds;
    }
    void ScrollRect(const Rect& rect, int16_t dh, int16_t dv, HostRegion uncovered) override {
        DxScrollRect(&rect, dh, dv, uncovered);
    }

    bool StillDown() override { return DxStillDown() != 0; }
    Point GetMouse() override {
        Point point{0, 0};
        DxGetMouse(&point);
        return point;
    }

    void SetPenMode(int16_t mode) override { DxPenMode(mode); }
    void SetTextMode(int16_t mode) override { DxTextMode(mode); }
    int16_t GetTextMode() override { return DxGetPortTextMode(GetCurrentPort()); }
    RGBColor GetForeColor() override {
        RGBColor colour{0, 0, 0};
        DxGetForeColor(&colour);
        return colour;
    }
    void SetForeColor(const RGBColor& colour) override { DxRGBForeColor(&colour); }
    RGBColor GetBackColor() override {
        // Starts white, so if DxGetBackColor leaves the record untouched the answer is white
        // rather than black.
        RGBColor colour{0xFFFF, 0xFFFF, 0xFFFF};
        DxGetBackColor(&colour);
        return colour;
    }
    void SetBackColor(const RGBColor& colour) override { DxRGBBackColor(&colour); }
    void EraseRect(const Rect& rect) override { DxEraseRect(&rect); }
    void PaintRect(const Rect& rect) override { DxPaintRect(&rect); }
    void MoveTo(int16_t h, int16_t v) override { DxMoveTo(h, v); }
    void LineTo(int16_t h, int16_t v) override { DxLineTo(h, v); }
    void PenNormal() override { DxPenNormal(); }
    void SetPenSize(int16_t width, int16_t height) override { DxPenSize(width, height); }
    void FrameRect(const Rect& rect) override { DxFrameRect(&rect); }
    void EraseOval(const Rect& rect) override { DxEraseOval(&rect); }
    void FrameOval(const Rect& rect) override { DxFrameOval(&rect); }
    void PaintPolygon(const Point* points, size_t count) override {
        // Fewer than three points enclose no area, so nothing is drawn.
        if (count < 3) return;
        char** polygon = DxOpenPoly();
        DxMoveTo(points[0].h, points[0].v);
        // The loop runs count times and i % count wraps the last edge back to the start: for 3
        // points the relative steps go 0 to 1, 1 to 2 and 2 to 0, closing the outline.
        for (size_t i = 1; i <= count; ++i) {
            const Point& from = points[i - 1];
            const Point& to = points[i % count];
            DxLine(int16_t(to.h - from.h), int16_t(to.v - from.v));
        }
        // DxClosePoly is called whatever DxOpenPoly answered; only after that does a null polygon
        // skip the fill.
        DxClosePoly();
        if (polygon == nullptr) return;
        uint8_t black[8];
        // Pre-set to all ones so the fill pattern is solid even if DxGetQDGlobalsBlack writes
        // nothing.
        std::memset(black, 0xFF, sizeof black);
        DxGetQDGlobalsBlack(black);
        DxFillPoly(polygon, black);
        // The polygon handle was made by this call and is disposed of after the fill.
        DxDisposeHandle(polygon);
    }
    int16_t PointToAngle(const Rect& rect, Point point) override {
        int16_t angle = 0;
        DxPtToAngle(&rect, point, &angle);
        return angle;
    }

    HostPixPat LoadPixPat(int16_t id) override {
        // The pattern is read while the plug-in's file is current; the previous file comes back
        // when resources is destroyed, after the return value is taken.
        CPlugInResources resources;
        return DxGetPixPat(id);
    }
    HostPixPat SaveBackPixPat() override {
        HostPixPat pattern = DxNewPixPat();
        // The new pattern is filled from the current port's back pattern; null comes back when
        // DxNewPixPat made none.
        if (pattern != nullptr) DxGetPortBackPixPat(GetCurrentPort(), pattern);
        return pattern;
    }
    void SetBackPixPat(HostPixPat pattern) override { DxBackPixPat(pattern); }
    void SetPlainBackPattern() override {
        uint8_t pattern[8] = {0};
        DxGetQDGlobalsWhite(pattern);
        DxBackPat(pattern);
    }
    void DisposePixPat(HostPixPat pattern) override { DxDisposePixPat(pattern); }

    void GetTextStyle(int16_t& font, int16_t& size, int16_t& face) override {
        HostPort port = GetCurrentPort();
        font = DxGetPortTextFont(port);
        size = DxGetPortTextSize(port);
        face = DxGetPortTextFace(port);
    }
    void SetTextStyle(int16_t font, int16_t size, int16_t face) override {
        DxTextFont(font);
        DxTextSize(size);
        DxTextFace(face);
    }
    void TextBox(const uint8_t* text, size_t length, const Rect& rect,
                 int16_t justification) override {
        // Lengths above 0x7FFFFFFF are clamped so the 32-bit count never turns negative.
        DxTextBox(text, int32_t(std::min<size_t>(length, 0x7FFFFFFF)), &rect, justification);
    }
    void GetFontInfo(int16_t& ascent, int16_t& descent, int16_t& leading) override {
        // Only ascent, descent and leading are handed back; the record's fourth field is read and
        // dropped.
        DxFontInfo info{0, 0, 0, 0};
        DxGetFontInfo(&info);
        ascent = info.ascent;
        descent = info.descent;
        leading = info.leading;
    }
    int16_t TextWidth(const uint8_t* text, size_t length) override {
        // Measures from offset 0 and at most 32767 bytes, so a longer text is measured only up to
        // that count.
        return DxTextWidth(text, 0, Length16(length));
    }
    void DrawTextAtPen(const uint8_t* text, size_t length) override {
        DxDrawText(text, 0, Length16(length));
    }

    HostHandle LoadPicture(int16_t id) override {
        CPlugInResources resources;
        // Read from the plug-in's own file; the handle stays attached to its resource until
        // ReleaseResource detaches and disposes of it.
        return DxGetResource(FourCharCode("PICT"), id);
    }
    HostHandle LoadIconResource(int16_t id) override {
        CPlugInResources resources;
        return DxGetResource(FourCharCode("ICON"), id);
    }
    void ReleaseResource(HostHandle handle) override {
        if (handle == nullptr) return;
        char** resource = static_cast<char**>(handle);
        // Detached before disposal, so the handle is freed as a plain block; null is ignored
        // above.
        DxDetachResource(resource);
        DxDisposeHandle(resource);
    }
    void DrawPicture(HostHandle picture, const Rect& rect) override {
        DxDrawPicture(static_cast<char**>(picture), &rect);
    }
    void PlotIcon(const Rect& rect, HostHandle icon) override {
        DxPlotIcon(&rect, static_cast<char**>(icon));
    }

    HostControl NewControl(HostPort port, const Rect& rect, const uint8_t* title, int16_t value,
                           int16_t minimum, int16_t maximum, int16_t kind,
                           void* reference) override {
        // The host's control calls take a window, so the port is mapped to its window first.
        return DxNewControl(DxGetWindowFromPort(port), &rect, title, 0, value, minimum, maximum,
                            kind, reference);
    }
    HostControl GetNewControl(int16_t id, HostPort port) override {
        CPlugInResources resources;
        return DxGetNewControl(id, DxGetWindowFromPort(port));
    }
    Rect GetControlRect(HostControl control) override {
        Rect bounds{0, 0, 0, 0};
        DxGetControlBounds(control, &bounds);
        return bounds;
    }
    void MoveControl(HostControl control, int16_t h, int16_t v) override {
        DxMoveControl(control, h, v);
    }
    void ShowControl(HostControl control) override { DxShowControl(control); }
    void DrawControl(HostControl control) override { DxDraw1Control(control); }
    void TrackControl(HostControl control, Point start) override {
        // No action routine is passed, so no library code runs while the mouse is held.
        DxTrackControl(control, start, nullptr);
    }
    void DisposeControl(HostControl control) override { DxDisposeControl(control); }

    // The same rectangle serves as both rectangles of the new edit record.
    HostTextEdit TENew(const Rect& rect) override { return DxTENew(&rect, &rect); }
    void TESetAlignment(int16_t justification, HostTextEdit te) override {
        DxTESetAlignment(justification, te);
    }
    void TESetText(const uint8_t* text, size_t length, HostTextEdit te) override {
        DxTESetText(text, int32_t(std::min<size_t>(length, 0x7FFFFFFF)), te);
    }
    void TESetSelect(int32_t start, int32_t end, HostTextEdit te) override {
        DxTESetSelect(start, end, te);
    }
    void TEUpdate(const Rect& rect, HostTextEdit te) override { DxTEUpdate(&rect, te); }
    void TEActivate(HostTextEdit te) override { DxTEActivate(te); }
    void TEDeactivate(HostTextEdit te) override { DxTEDeactivate(te); }
    void TEDispose(HostTextEdit te) override { DxTEDispose(te); }
    void TEGetText(HostTextEdit te, uint8_t text[256]) override {
        text[0] = 0;
        char** handle = DxTEGetText(te);
        if (handle == nullptr || *handle == nullptr) return;
        // At most 255 bytes fit the length-prefixed buffer: a 300-byte text gives length 255, a
        // negative size 0, and a missing text leaves the length 0 set above.
        const int32_t size = std::min<int32_t>(std::max<int32_t>(DxGetHandleSize(handle), 0), 255);
        std::memcpy(text + 1, *handle, size_t(size));
        text[0] = uint8_t(size);
    }
    void TEKey(int16_t key, HostTextEdit te) override { DxTEKey(key, te); }
    void TEClick(Point point, bool extend, HostTextEdit te) override {
        DxTEClick(point, extend ? 1 : 0, te);
    }
    void TEIdle(HostTextEdit te) override { DxTEIdle(te); }

    HostMenu NewPopupMenu(int16_t id, IPopupMenuDefinition* definition) override {
        if (definition == nullptr) return nullptr;
        // The shared definition is registered before the first menu; if it cannot be, no menu is
        // made and null comes back.
        void* handler = MenuDefinition();
        return handler ? DxNewMenuWithDefinition(handler, id, definition) : nullptr;
    }
    void InsertPopupMenu(HostMenu menu) override {
        DxInsertMenu(menu, -1);
        // Measured right after insertion, so the menu's size is set before PopUpMenuSelect shows
        // it.
        DxCalcMenuSize(menu);
    }
    int32_t PopUpMenuSelect(HostMenu menu, int16_t top, int16_t left, int16_t item) override {
        return DxPopUpMenuSelect(menu, top, left, item);
    }
    void DeleteMenu(int16_t id) override { DxDeleteMenu(id); }
    void DisposeMenu(HostMenu menu) override { DxDisposeMenu(menu); }
    void GetSystemFont(int16_t& font, int16_t& size) override {
        font = DxGetSysFont();
        size = DxGetSysFontSize();
    }
    void SetSystemFont(int16_t font, int16_t size) override {
        DxSetSysFont(font);
        DxSetSysFontSize(size);
    }
    Rect GetDesktopBounds() override {
        Rect bounds{0, 0, 0, 0};
        // The desktop is the gray region's bounds; without a region the answer is the empty
        // rectangle 0,0,0,0.
        if (HostRegion desktop = DxGetGrayRgn()) DxGetRegionBounds(desktop, &bounds);
        return bounds;
    }
    bool GetDisplayBounds(Point point, Rect& bounds) override {
        Rect display{0, 0, 0, 0};
        for (void* device = DxGetDeviceList(&display); device != nullptr;
             device = DxGetNextDevice(device, &display)) {
            // Top and left count as inside, bottom and right do not: on a display of top 0, left
            // 0, bottom 768, right 1024 the point h 1024, v 100 misses it.
            if (point.v >= display.top && point.v < display.bottom && point.h >= display.left &&
                point.h < display.right) {
                bounds = display;
                return true;
            }
        }
        return false;
    }
    uint32_t GetTicks() override { return DxTickCount(); }
    void Delay(uint32_t ticks) override {
        uint32_t finalTicks = 0;
        // The tick count at the end of the wait is written to finalTicks and dropped.
        DxDelay(ticks, &finalTicks);
    }
    bool MakeFileSpec(const uint8_t* path, HostFileSpec& spec) override {
        return DxMakeFileSpec(path, &spec) == 0;
    }
    bool LoadResourceBytes(uint32_t type, int16_t id, std::vector<uint8_t>& bytes) override {
        char** resource = nullptr;
        {
            CPlugInResources resources;
            resource = DxGetResource(type, id);
            if (resource == nullptr) return false;
            DxDetachResource(resource);
        }
        // The detached resource is unlocked and disposed of also when its copy cannot be made.
        DxHLock(resource);
        try {
            // A negative handle size counts as 0 and gives an empty copy.
            const int32_t size = std::max<int32_t>(DxGetHandleSize(resource), 0);
            const uint8_t* data = reinterpret_cast<const uint8_t*>(*resource);
            bytes.assign(data, data + size);
        } catch (...) {
            DxHUnlock(resource);
            DxDisposeHandle(resource);
            throw;
        }
        DxHUnlock(resource);
        DxDisposeHandle(resource);
        return true;
    }
    void GetIndString(uint8_t text[256], int16_t listId, int16_t index) override {
        // Set to the empty string first, which stands if DxGetIndString writes nothing.
        text[0] = 0;
        CPlugInResources resources;
        DxGetIndString(text, listId, index);
    }
    void YieldGroupLock() override {
        // Does nothing while no process group is set.
        if (gProcessGroup != nullptr) gProcessGroup->YieldLock();
    }
};

}  // namespace

// One view host, made on the first call and kept for the life of the process.
IViewHost& BoundViewHost() {
    static CBoundViewHost host;
    return host;
}

// Answers the host's native window handle behind the port, as DxGetPortWindowHandle gives it.
void* BoundPortWindow(OpaqueGrafPtr* port) {
    return DxGetPortWindowHandle(port);
}
