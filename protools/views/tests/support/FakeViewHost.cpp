/*
 * Implements the test host: most drawing calls append a line of text to `log`, and regions,
 * patterns, resources and controls are small integers cast to handle types and kept in private
 * tables. Tests read `log` and the live counters afterwards. Counters go up on creation and down
 * on disposal, so a nonzero count after a test means an object was left behind. The mouse comes
 * from a queue that `StillDown` empties one point at a time, and `GetMouse` reads the point it
 * last took. Picture, icon and pattern loads pass through `ReadResource`, which can be made to
 * throw after a set number of reads.
 */
#include "FakeViewHost.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "DAEError.h"

// Fields are written in the order top, left, bottom, right; a rectangle with top 1, left 2, bottom
// 3 and right 4 gives "(1,2,3,4)".
std::string RectText(const Rect& r) {
    return "(" + std::to_string(r.top) + "," + std::to_string(r.left) + "," +
           std::to_string(r.bottom) + "," + std::to_string(r.right) + ")";
}

// The 22 bytes start zeroed, so every byte not written here stays 0. Both values are copied in the
// machine's own byte order.
std::vector<uint8_t> DialogResource(const Rect& bounds, int16_t itemList) {
    std::vector<uint8_t> dialog(22, 0);
    std::memcpy(dialog.data(), &bounds, sizeof bounds);
    std::memcpy(dialog.data() + 18, &itemList, sizeof itemList);
    return dialog;
}

FakeViewHost::FakeViewHost() = default;
FakeViewHost::~FakeViewHost() = default;

// Replaces any points left over from an earlier script instead of adding to them.
void FakeViewHost::ScriptMouse(std::vector<Point> positions) {
    mouse_.assign(positions.begin(), positions.end());
}

// A port that never had `SetOrigin` called while current reads as origin (0,0).
Point FakeViewHost::GetPortOrigin(HostPort port) {
    auto found = origins.find(port);
    return found == origins.end() ? Point{0, 0} : found->second;
}

// `Point`'s first member is the vertical one, so `h` and `v` swap places here. The origin goes to
// whichever port is current, and `globalOffset` is not changed.
void FakeViewHost::SetOrigin(int16_t h, int16_t v) {
    origins[currentPort] = Point{v, h};
}

// Each coordinate is shifted by `globalOffset` and narrowed back to 16 bits; with offset v 100, h
// 50, local (v 10, h 20) becomes (v 110, h 70).
Point FakeViewHost::LocalToGlobal(Point p) {
    return Point{int16_t(p.v + globalOffset.v), int16_t(p.h + globalOffset.h)};
}

Point FakeViewHost::GlobalToLocal(Point p) {
    return Point{int16_t(p.v - globalOffset.v), int16_t(p.h - globalOffset.h)};
}

void FakeViewHost::InvalidateRect(HostPort, const Rect& rect) {
    log.push_back("inval" + RectText(rect));
}

// With `regionsExhausted` set, this answers null and does not count the region. Tokens start at 1
// and are never reused, and a new region's bounds are an empty rectangle.
HostRegion FakeViewHost::NewRegion() {
    if (regionsExhausted) return nullptr;
    ++liveRegions;
    HostRegion region = reinterpret_cast<HostRegion>(intptr_t(nextRegion_++));
    regions_[region] = Rect{0, 0, 0, 0};
    return region;
}

// Only a region still in the table is uncounted, so disposing a region twice, or disposing null,
// leaves `liveRegions` as it is.
void FakeViewHost::DisposeRegion(HostRegion region) {
    if (regions_.erase(region)) --liveRegions;
}

// Regions here are single rectangles, so this copies the current clip rectangle into the region.
void FakeViewHost::GetClip(HostRegion into) {
    regions_[into] = clip;
}

// An unknown token reads as an empty rectangle. It is logged as "clipregion", which tells it apart
// from `ClipRect`'s "clip".
void FakeViewHost::SetClip(HostRegion from) {
    clip = regions_[from];
    log.push_back("clipregion" + RectText(clip));
}

void FakeViewHost::SetRegionToRect(HostRegion region, const Rect& rect) {
    regions_[region] = rect;
}

// The difference is only logged and not computed: `result` gets `a`'s rectangle unchanged.
void FakeViewHost::DiffRegion(HostRegion a, HostRegion b, HostRegion result) {
    log.push_back("diff" + RectText(regions_[a]) + "-" + RectText(regions_[b]));
    regions_[result] = regions_[a];
}

void FakeViewHost::ClipRect(const Rect& rect) {
    clip = rect;
    log.push_back("clip" + RectText(rect));
}

// Each call takes the next scripted point, so the tracking loop sees one new mouse position per
// pass. It answers false, meaning the button is up, once the queue is empty.
bool FakeViewHost::StillDown() {
    if (mouse_.empty()) return false;
    lastMouse_ = mouse_.front();
    mouse_.pop_front();
    return true;
}

// Answers the point `StillDown` last took, or (0,0) before any has been taken.
Point FakeViewHost::GetMouse() {
    return lastMouse_;
}

void FakeViewHost::EraseRect(const Rect& rect) {
    log.push_back("erase" + RectText(rect));
}
void FakeViewHost::PaintRect(const Rect& rect) {
    log.push_back("paint" + RectText(rect));
}

void FakeViewHost::MoveTo(int16_t h, int16_t v) {
    log.push_back("move(" + std::to_string(h) + "," + std::to_string(v) + ")");
}

void FakeViewHost::LineTo(int16_t h, int16_t v) {
    log.push_back("line(" + std::to_string(h) + "," + std::to_string(v) + ")");
}

// The read is counted, and may throw, before the id is checked. An id absent from `pixPats`
// answers null. The same id always gives the same handle (1000 + id), but each load adds to
// `livePixPats`.
HostPixPat FakeViewHost::LoadPixPat(int16_t id) {
    ReadResource();
    if (!pixPats[id]) return nullptr;
    ++livePixPats;
    return reinterpret_cast<HostPixPat>(intptr_t(1000 + id));
}

HostPixPat FakeViewHost::SaveBackPixPat() {
    ++livePixPats;
    return reinterpret_cast<HostPixPat>(intptr_t(nextPixPat_++));
}

void FakeViewHost::SetBackPixPat(HostPixPat pattern) {
    log.push_back("backpat " + std::to_string(reinterpret_cast<intptr_t>(pattern)));
}

void FakeViewHost::SetPlainBackPattern() {
    log.push_back("backpat plain");
}
// Uncounts any handle, without checking that it was ever given out.
void FakeViewHost::DisposePixPat(HostPixPat) {
    --livePixPats;
}

// Always answers font 0, size 12 and face 0, whatever `SetTextStyle` was given.
void FakeViewHost::GetTextStyle(int16_t& font, int16_t& size, int16_t& face) {
    font = 0;
    size = 12;
    face = 0;
}

void FakeViewHost::SetTextStyle(int16_t font, int16_t size, int16_t face) {
    log.push_back("textstyle(" + std::to_string(font) + "," + std::to_string(size) + "," +
                  std::to_string(face) + ")");
}

// Keeps the text mode in force at drawing time, so tests can check which mode the text was drawn
// in.
void FakeViewHost::TextBox(const uint8_t* text, size_t length, const Rect& rect,
                           int16_t justification) {
    textModeOfLastText = textMode;
    log.push_back("textbox \"" + std::string(reinterpret_cast<const char*>(text), length) + "\" " +
                  RectText(rect) + " " + std::to_string(justification));
}

// "poly(h,v)(h,v)(h,v)".
void FakeViewHost::PaintPolygon(const Point* points, size_t count) {
    std::string call = "poly";
    for (size_t i = 0; i < count; ++i)
        call += "(" + std::to_string(points[i].h) + "," + std::to_string(points[i].v) + ")";
    log.push_back(call);
}

// The hook runs before anything is written, so if it throws, `text` is left untouched. A missing
// (list, index) pair gives a length byte of 0. Longer texts are cut to 255 characters so the
// length fits the single leading byte.
void FakeViewHost::GetIndString(uint8_t text[256], int16_t listId, int16_t index) {
    if (onGetIndString) onGetIndString();
    auto found = strings.find({listId, index});
    std::string value = found == strings.end() ? std::string() : found->second;
    if (value.size() > 255) value.resize(255);
    text[0] = uint8_t(value.size());
    std::memcpy(text + 1, value.data(), value.size());
}

void FakeViewHost::SetPenSize(int16_t width, int16_t height) {
    log.push_back("pensize(" + std::to_string(width) + "," + std::to_string(height) + ")");
}

void FakeViewHost::FrameRect(const Rect& rect) {
    log.push_back("framerect" + RectText(rect));
}
void FakeViewHost::EraseOval(const Rect& rect) {
    log.push_back("eraseoval" + RectText(rect));
}
void FakeViewHost::FrameOval(const Rect& rect) {
    log.push_back("frameoval" + RectText(rect));
}

// Measures the angle clockwise from straight up, about the rectangle's centre. For rectangle
// (0,0,100,100), a point at h 100, v 50 gives 90; h 50, v 100 gives 180; h 0, v 50 gives -90,
// which becomes 270. The answer always lies in 0..359.
int16_t FakeViewHost::PointToAngle(const Rect& rect, Point point) {
    double dh = point.h - (rect.left + rect.right) / 2.0;
    double dv = point.v - (rect.top + rect.bottom) / 2.0;
    double degrees = std::atan2(dh, -dv) * 180.0 / 3.14159265358979323846;
    int angle = int(std::lround(degrees));
    return int16_t(angle < 0 ? angle + 360 : angle % 360);
}

// Fixed metrics, so line heights in tests come to 9 + 2 + 1 = 12.
void FakeViewHost::GetFontInfo(int16_t& ascent, int16_t& descent, int16_t& leading) {
    ascent = 9;
    descent = 2;
    leading = 1;
}

void FakeViewHost::DrawTextAtPen(const uint8_t* text, size_t length) {
    textModeOfLastText = textMode;
    log.push_back("text \"" + std::string(reinterpret_cast<const char*>(text), length) + "\"");
}

// A negative count never fails. Zero throws, and a positive count goes down by one per read; with
// 2, two reads succeed and the third throws.
void FakeViewHost::ReadResource() {
    if (resourceReadsLeft == 0) throw CDAEError(kDAEErrPrecondition);
    if (resourceReadsLeft > 0) --resourceReadsLeft;
}

HostHandle FakeViewHost::NewResource() {
    ++liveResources;
    HostHandle handle = reinterpret_cast<HostHandle>(intptr_t(nextResource_++));
    resources_.insert(handle);
    return handle;
}

// The read is counted even for an absent id. Each present id gives a fresh handle on each load,
// and each load must be released separately.
HostHandle FakeViewHost::LoadPicture(int16_t id) {
    ReadResource();
    return pictures[id] ? NewResource() : nullptr;
}

HostHandle FakeViewHost::LoadIconResource(int16_t id) {
    ReadResource();
    return icons[id] ? NewResource() : nullptr;
}

// Releasing a handle that is not live counts as a stale use, yet `liveResources` still goes down.
void FakeViewHost::ReleaseResource(HostHandle handle) {
    if (!resources_.erase(handle)) ++staleResourceUses;
    --liveResources;
}

// Drawing with a released or unknown handle counts as a stale use but is still logged.
void FakeViewHost::DrawPicture(HostHandle picture, const Rect& rect) {
    if (!resources_.count(picture)) ++staleResourceUses;
    log.push_back("picture " + std::to_string(reinterpret_cast<intptr_t>(picture)) +
                  RectText(rect));
}

void FakeViewHost::PlotIcon(const Rect& rect, HostHandle icon) {
    if (!resources_.count(icon)) ++staleResourceUses;
    log.push_back("icon " + std::to_string(reinterpret_cast<intptr_t>(icon)) + RectText(rect));
}

// `title` is a length byte followed by its characters. With `controlsFail` set, this answers null
// and counts nothing. The rectangle is kept for `GetControlRect` and `MoveControl`.
HostControl FakeViewHost::NewControl(HostPort, const Rect& rect, const uint8_t* title,
                                     int16_t value, int16_t minimum, int16_t maximum, int16_t kind,
                                     void*) {
    if (controlsFail) return nullptr;
    lastControl = RectText(rect) + " \"" +
                  std::string(reinterpret_cast<const char*>(title + 1), title[0]) + "\" " +
                  std::to_string(value) + " " + std::to_string(minimum) + " " +
                  std::to_string(maximum) + " " + std::to_string(kind);
    ++liveControls;
    HostControl control = reinterpret_cast<HostControl>(intptr_t(nextControl_++));
    controls_[control] = rect;
    return control;
}

// The rectangle comes from `controlResources`; an unknown id answers null, just as a failing host
// would.
HostControl FakeViewHost::GetNewControl(int16_t id, HostPort) {
    auto found = controlResources.find(id);
    if (controlsFail || found == controlResources.end()) return nullptr;
    ++liveControls;
    HostControl control = reinterpret_cast<HostControl>(intptr_t(nextControl_++));
    controls_[control] = found->second;
    return control;
}

Rect FakeViewHost::GetControlRect(HostControl control) {
    return controls_[control];
}

// Moves the top-left corner to (h, v) and keeps the size. Top 10, left 20, bottom 30, right 60
// moved to h 5, v 7 becomes top 7, left 5, bottom 27, right 45.
void FakeViewHost::MoveControl(HostControl control, int16_t h, int16_t v) {
    Rect& r = controls_[control];
    r = Rect{v, h, int16_t(v + r.bottom - r.top), int16_t(h + r.right - r.left)};
    log.push_back("movecontrol(" + std::to_string(h) + "," + std::to_string(v) + ")");
}

void FakeViewHost::TrackControl(HostControl, Point start) {
    log.push_back("trackcontrol(" + std::to_string(start.h) + "," + std::to_string(start.v) + ")");
}

// Only a control still in the table is uncounted, so a second dispose changes nothing.
void FakeViewHost::DisposeControl(HostControl control) {
    if (controls_.erase(control)) --liveControls;
}

// A positive dh moves the contents right and uncovers a strip on the left edge. For rect
// (0,0,100,200) and dh 10, the strip is top 0, left 0, bottom 100, right 10.
void FakeViewHost::ScrollRect(const Rect& rect, int16_t dh, int16_t dv, HostRegion uncovered) {
    log.push_back("scroll" + RectText(rect) + " by (" + std::to_string(dh) + "," +
                  std::to_string(dv) + ")");
    // The uncovered strip of a scroll along one axis.
    Rect strip = rect;
    if (dh > 0) strip.right = int16_t(rect.left + dh);
    if (dh < 0) strip.left = int16_t(rect.right + dh);
    if (dv > 0) strip.bottom = int16_t(rect.top + dv);
    if (dv < 0) strip.top = int16_t(rect.bottom + dv);
    regions_[uncovered] = strip;
}

// This read is not counted against `resourceReadsLeft` and never throws.
bool FakeViewHost::LoadResourceBytes(uint32_t type, int16_t id, std::vector<uint8_t>& bytes) {
    auto found = resources.find({type, id});
    if (found == resources.end()) return false;
    bytes = found->second;
    return true;
}

// Every record gets the same token, and creating one clears the text, so only one record at a time
// can be followed.
HostTextEdit FakeViewHost::TENew(const Rect& rect) {
    log.push_back("tenew" + RectText(rect));
    ++liveTextEdits;
    textEditText.clear();
    return reinterpret_cast<HostTextEdit>(intptr_t(0x7E));
}

void FakeViewHost::TESetAlignment(int16_t justification, HostTextEdit) {
    log.push_back("tealign " + std::to_string(justification));
}

void FakeViewHost::TESetText(const uint8_t* text, size_t length, HostTextEdit) {
    textEditText.assign(reinterpret_cast<const char*>(text), length);
}

// Only whether the whole text is selected is kept; for text "4", a selection from 0 to 1 counts as
// all selected.
void FakeViewHost::TESetSelect(int32_t start, int32_t end, HostTextEdit) {
    textEditAllSelected = start == 0 && size_t(end) == textEditText.size();
}

void FakeViewHost::TEDispose(HostTextEdit) {
    log.push_back("tedispose");
    --liveTextEdits;
}

// The text is returned with a leading length byte, cut to 255 characters.
void FakeViewHost::TEGetText(HostTextEdit, uint8_t text[256]) {
    size_t length = textEditText.size() > 255 ? 255 : textEditText.size();
    text[0] = uint8_t(length);
    std::memcpy(text + 1, textEditText.data(), length);
}

// The first key after a full selection replaces the text, and later keys are appended. With "4"
// all selected, '7' gives "7", and then '8' gives "78".
void FakeViewHost::TEKey(int16_t key, HostTextEdit) {
    if (textEditAllSelected) textEditText.clear();
    textEditAllSelected = false;
    textEditText.push_back(char(key));
}

void FakeViewHost::TEClick(Point point, bool extend, HostTextEdit) {
    textModeOfLastText = textMode;
    log.push_back("teclick(" + std::to_string(point.h) + "," + std::to_string(point.v) +
                  (extend ? ",extend)" : ")"));
}

// The definition is kept so that `PopUpMenuSelect` can ask it to place and draw the menu.
HostMenu FakeViewHost::NewPopupMenu(int16_t id, IPopupMenuDefinition* definition) {
    log.push_back("newmenu " + std::to_string(id));
    menuDefinition = definition;
    ++liveMenus;
    return reinterpret_cast<HostMenu>(intptr_t(0x3E8));
}

// `Point{top, left}` puts the top in the vertical member. The choice answered is whatever the test
// put in `menuChoice`.
int32_t FakeViewHost::PopUpMenuSelect(HostMenu, int16_t top, int16_t left, int16_t item) {
    menuPopUp = "(" + std::to_string(left) + "," + std::to_string(top) + ") item " +
                std::to_string(item) + " font " + std::to_string(systemFont) + "," +
                std::to_string(systemSize);
    if (menuDefinition) {
        menuPlacedAt = menuDefinition->PlaceMenu(Point{top, left});
        menuDefinition->DrawMenu(desktop);
    }
    return menuChoice;
}

void FakeViewHost::GetSystemFont(int16_t& font, int16_t& size) {
    font = systemFont;
    size = systemSize;
}

void FakeViewHost::SetSystemFont(int16_t font, int16_t size) {
    systemFont = font;
    systemSize = size;
}

// The volume and directory are fixed, and the name is the path's last 63 characters at most. A
// 70-character path loses its first 7 characters. This always answers true.
bool FakeViewHost::MakeFileSpec(const uint8_t* path, HostFileSpec& spec) {
    fileSpecPaths.emplace_back(reinterpret_cast<const char*>(path + 1), path[0]);
    spec.volume = -1;
    spec.directory = 2;
    size_t length = path[0] > 63 ? 63 : path[0];
    spec.name[0] = uint8_t(length);
    std::memcpy(spec.name + 1, path + 1 + path[0] - length, length);
    return true;
}
