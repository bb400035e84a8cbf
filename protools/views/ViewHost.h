// HOST-SERVICE SEAM of the views.
//
// The drawing, mouse and resource services of the host toolbox that the views call (in the Pro
// Tools host: DigiExt.dll, by ordinal; the ordinal of each service is noted beside it), plus the
// yield of the process group's lock that the views' mouse loops and change notices need. The
// plug-in installs its binding to the host with SetViewHost; tests install a fake. Until one is
// installed the views talk to a host that has no port, no regions, no resources and a mouse whose
// button is up, so nothing is drawn and nothing crashes.
//
// Pure rectangle arithmetic of the toolbox (intersection, union, inset, point in rectangle) is
// done by ToolboxRect, not through this seam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ToolboxTypes.h"

using HostPort = void*;
using HostRegion = void*;
using HostPixPat = void*;
using HostHandle = void*;
using HostControl = void*;
using HostTextEdit = void*;
using HostMenu = void*;

// The two kinds of self-drawn pop-up menu: the text pop-up answers every menu-definition
// message, the view pop-up neither the kind query (7) nor hiliting (11).
enum class PopupMenuKind : uint8_t { Text, View };

// The drawing and tracking of a pop-up menu that the views draw themselves (the host's
// menu-definition messages: 0 draw, 1 choose, 2 size, 3 pop-up placement, 10 find item,
// 11 hilite item; see PopupMenuHandler.h). Coordinates are global.
class IPopupMenuDefinition {
public:
    virtual ~IPopupMenuDefinition() = default;
    virtual PopupMenuKind GetPopupMenuKind() const = 0;
    virtual void DrawMenu(const Rect& update) = 0;
    // The item under the mouse (0: none), hiliting it.
    virtual int16_t ChooseItem(Point mouse) = 0;
    virtual void GetMenuSize(int16_t& height, int16_t& width) = 0;
    // Places the menu for a click; answers the top-left corner of its visible part.
    virtual Point PlaceMenu(Point click) = 0;
    virtual int16_t FindItem(Point mouse) = 0;
    virtual void HiliteItem(int16_t previous, int16_t item) = 0;
};

// The host's file record: volume, parent directory and name (length-prefixed), packed on 2-byte
// boundaries (70 bytes) in both bitnesses.
#pragma pack(push, 2)
struct HostFileSpec {
    int16_t volume;
    int32_t directory;
    uint8_t name[64];
};
#pragma pack(pop)

static_assert(offsetof(HostFileSpec, directory) == 2, "file record layout");
static_assert(offsetof(HostFileSpec, name) == 6, "file record layout");
static_assert(sizeof(HostFileSpec) == 70, "file record layout");

class IViewHost {
public:
    virtual ~IViewHost() = default;

    // Ports and coordinates.
    virtual HostPort GetCurrentPort() = 0;             // 314
    virtual void SetCurrentPort(HostPort port) = 0;    // 6724
    virtual Point GetPortOrigin(HostPort port) = 0;    // 7002
    virtual void SetOrigin(int16_t h, int16_t v) = 0;  // 732, on the current port
    virtual Point LocalToGlobal(Point point) = 0;      // 361
    virtual Point GlobalToLocal(Point point) = 0;      // 321
    // Marks a rectangle of the port's window invalid (7130, 6842).
    virtual void InvalidateRect(HostPort port, const Rect& rect) = 0;

    // Regions and clipping of the current port.
    virtual HostRegion NewRegion() = 0;                 // 387; null when none can be had
    virtual void DisposeRegion(HostRegion region) = 0;  // 248
    virtual void GetClip(HostRegion into) = 0;          // 649
    virtual void SetClip(HostRegion from) = 0;          // 465
    virtual void SetRegionToRect(HostRegion region, const Rect& rect) = 0;       // 454
    virtual void DiffRegion(HostRegion a, HostRegion b, HostRegion result) = 0;  // 244
    virtual void ClipRect(const Rect& rect) = 0;                                 // 224
    virtual Rect GetRegionBounds(HostRegion region) = 0;                         // 7051
    // Scrolls the pixels of the rectangle by (dh, dv), filling with the background; the uncovered
    // area goes into the region (458).
    virtual void ScrollRect(const Rect& rect, int16_t dh, int16_t dv, HostRegion uncovered) = 0;

    // Mouse.
    virtual bool StillDown() = 0;  // 497
    virtual Point GetMouse() = 0;  // 309, local coordinates

    // Pen, colours and filling in the current port.
    virtual void SetPenMode(int16_t mode) = 0;                   // 430
    virtual void SetTextMode(int16_t mode) = 0;                  // 519
    virtual int16_t GetTextMode() = 0;                           // 7022, of the current port
    virtual RGBColor GetForeColor() = 0;                         // 868
    virtual void SetForeColor(const RGBColor& colour) = 0;       // 456
    virtual RGBColor GetBackColor() = 0;                         // 865
    virtual void SetBackColor(const RGBColor& colour) = 0;       // 721
    virtual void EraseRect(const Rect& rect) = 0;                // 265
    virtual void PaintRect(const Rect& rect) = 0;                // 404
    virtual void MoveTo(int16_t h, int16_t v) = 0;               // 6740
    virtual void LineTo(int16_t h, int16_t v) = 0;               // 6716
    virtual void PenNormal() = 0;                                // 431
    virtual void SetPenSize(int16_t width, int16_t height) = 0;  // 433
    virtual void FrameRect(const Rect& rect) = 0;                // 6708
    virtual void EraseOval(const Rect& rect) = 0;                // 634
    virtual void FrameOval(const Rect& rect) = 0;                // 645
    // Fills the polygon through the points (closed from the last back to the first) with the
    // black pattern, that is in the fore colour: a polygon opened (699), its edges drawn from the
    // first point (6740, 688), closed (624), filled with the black pattern (7046, 1058) and
    // disposed of (a polygon is a memory block, 250).
    virtual void PaintPolygon(const Point* points, size_t count) = 0;
    // The angle from the rectangle's centre to the point: degrees 0-359, 0 up, clockwise (717).
    virtual int16_t PointToAngle(const Rect& rect, Point point) = 0;

    // Pixel patterns. LoadPixPat reads 'ppat' id from the plug-in's resource file (made current
    // for the read) and answers null when it is missing (290, 2230, 455).
    virtual HostPixPat LoadPixPat(int16_t id) = 0;
    // A new pattern holding the current port's background pattern (1150, 7018).
    virtual HostPixPat SaveBackPixPat() = 0;
    virtual void SetBackPixPat(HostPixPat pattern) = 0;  // 7034
    virtual void SetPlainBackPattern() = 0;              // 7047, 1053
    virtual void DisposePixPat(HostPixPat pattern) = 0;  // 1120

    // Text settings and the text box of the current port.
    virtual void GetTextStyle(int16_t& font, int16_t& size, int16_t& face) = 0;
    virtual void SetTextStyle(int16_t font, int16_t size, int16_t face) = 0;
    // Draws the text wrapped inside the rectangle with the text box's justification code.
    virtual void TextBox(const uint8_t* text, size_t length, const Rect& rect,
                         int16_t justification) = 0;

    // Font metrics of the current port's font, text width and drawing at the pen (542, 756, 6733).
    virtual void GetFontInfo(int16_t& ascent, int16_t& descent, int16_t& leading) = 0;
    virtual int16_t TextWidth(const uint8_t* text, size_t length) = 0;
    virtual void DrawTextAtPen(const uint8_t* text, size_t length) = 0;

    // Pictures ('PICT') and icons ('ICON') of the plug-in's resource file, made current for the
    // read; null when missing (290). ReleaseResource frees what they gave (242, 250).
    virtual HostHandle LoadPicture(int16_t id) = 0;
    virtual HostHandle LoadIconResource(int16_t id) = 0;
    virtual void ReleaseResource(HostHandle handle) = 0;
    virtual void DrawPicture(HostHandle picture, const Rect& rect) = 0;  // 259
    virtual void PlotIcon(const Rect& rect, HostHandle icon) = 0;        // 707

    // Toolbox controls in the window of a port. NewControl (380) makes an invisible control with
    // the title (length-prefixed), value, minimum, maximum, kind and reference; GetNewControl
    // (1047) reads 'CNTL' id from the plug-in's resource file. Both answer null on failure.
    virtual HostControl NewControl(HostPort port, const Rect& rect, const uint8_t* title,
                                   int16_t value, int16_t minimum, int16_t maximum, int16_t kind,
                                   void* reference) = 0;
    virtual HostControl GetNewControl(int16_t id, HostPort port) = 0;
    virtual Rect GetControlRect(HostControl control) = 0;                     // 7058
    virtual void MoveControl(HostControl control, int16_t h, int16_t v) = 0;  // 375
    virtual void ShowControl(HostControl control) = 0;                        // 489
    virtual void DrawControl(HostControl control) = 0;                        // 630
    virtual void TrackControl(HostControl control, Point start) = 0;          // 523
    virtual void DisposeControl(HostControl control) = 0;                     // 628

    // The host's text-edit record, drawing in the current port: new in a rectangle (748; null on
    // failure), alignment (899), text (751), selection (750), update within a rectangle (754),
    // activate (509), deactivate (513), dispose (746), its text as a length-prefixed string of at
    // most 255 characters (897), a typed key (516), a click with or without extending the
    // selection (512) and idle (514).
    virtual HostTextEdit TENew(const Rect& rect) = 0;
    virtual void TESetAlignment(int16_t justification, HostTextEdit te) = 0;
    virtual void TESetText(const uint8_t* text, size_t length, HostTextEdit te) = 0;
    virtual void TESetSelect(int32_t start, int32_t end, HostTextEdit te) = 0;
    virtual void TEUpdate(const Rect& rect, HostTextEdit te) = 0;
    virtual void TEActivate(HostTextEdit te) = 0;
    virtual void TEDeactivate(HostTextEdit te) = 0;
    virtual void TEDispose(HostTextEdit te) = 0;
    virtual void TEGetText(HostTextEdit te, uint8_t text[256]) = 0;
    virtual void TEKey(int16_t key, HostTextEdit te) = 0;
    virtual void TEClick(Point point, bool extend, HostTextEdit te) = 0;
    virtual void TEIdle(HostTextEdit te) = 0;

    // Pop-up menus drawn by a definition (7185, 7188, 7189); insert as pop-up (6712), pop up at a
    // global point with an item under the mouse, answering the menu id in the high and the item in
    // the low 16 bits, 0 when dismissed (434); delete by id (6703) and dispose (247).
    virtual HostMenu NewPopupMenu(int16_t id, IPopupMenuDefinition* definition) = 0;
    virtual void InsertPopupMenu(HostMenu menu) = 0;
    virtual int32_t PopUpMenuSelect(HostMenu menu, int16_t top, int16_t left, int16_t item) = 0;
    virtual void DeleteMenu(int16_t id) = 0;
    virtual void DisposeMenu(HostMenu menu) = 0;
    // The system font and size used for menus (6234, 6235, 6236, 6239, 6240).
    virtual void GetSystemFont(int16_t& font, int16_t& size) = 0;
    virtual void SetSystemFont(int16_t font, int16_t size) = 0;
    // The bounding rectangle of the desktop (821, 7051).
    virtual Rect GetDesktopBounds() = 0;
    // The bounds of the display that holds the global point; false when none does (653, 663).
    virtual bool GetDisplayBounds(Point point, Rect& bounds) = 0;
    virtual uint32_t GetTicks() = 0;         // 521
    virtual void Delay(uint32_t ticks) = 0;  // 626

    // The file record of a length-prefixed path (955); false when none can be made.
    virtual bool MakeFileSpec(const uint8_t* path, HostFileSpec& spec) = 0;

    // The bytes of resource type id of the plug-in's resource file, made current for the read,
    // with the standard toolbox resource types ('DITL', 'DLOG') in the machine's byte order as the
    // host delivers them (290, lock, 242, 250); false when the resource is missing.
    virtual bool LoadResourceBytes(uint32_t type, int16_t id, std::vector<uint8_t>& bytes) = 0;

    // Entry index (1-based) of string list 'STR#' listId of the plug-in's resource file, made
    // current for the read, as a length-prefixed string (302); empty when there is none.
    virtual void GetIndString(uint8_t text[256], int16_t listId, int16_t index) = 0;

    // Releases the process group's lock fully and retakes it to the same depth, so that other host
    // work can run during a long mouse loop; nothing when no group exists.
    virtual void YieldGroupLock() = 0;
};

// The installed host; a host without port, resources or mouse when none is installed.
IViewHost& ViewHost();
// Installs the host (null goes back to the empty one); answers the one installed before, or null.
IViewHost* SetViewHost(IViewHost* host);
