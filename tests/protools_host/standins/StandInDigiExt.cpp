// The tests' stand-in for the host toolbox (DigiExt.dll), exporting by ordinal only: a small
// resource manager over the classic resource files beside the library (the byte-swap callback is
// called for every resource when the plug-in resource file is opened), memory blocks, ports that
// carry a window (made by the test host), rectangular regions, menus with a definition handler,
// text-edit records and controls as plain records. Drawing does nothing beyond the records; what
// the library asks is logged.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DigiExtServices.h"
#include "FourCharCode.h"
#include "ResourceFork.h"
#include "StandInHooks.h"
#include "StandInLog.h"

namespace {

CStandInLog gLog;
// Live and cumulative counts that the tests compare after the library is freed: handles, regions,
// menus, open resource files and forks, and swap-callback calls and answers.
SDigiExtBalance gBalance{};

// --- Memory blocks: the handle points at the block's master pointer.
struct SBlock {
    // Keeping this pointer as the first member lets a handle be its address, so dereferencing the
    // handle once gives the block's bytes; it must be reset whenever the vector is reassigned.
    char* master = nullptr;  // first member: a handle is the address of this field
    std::vector<char> bytes;
    // Nonzero only while the block is attached to a loaded resource; DxDisposeHandle refuses such
    // blocks, and Unload sets this back to zero.
    int16_t file = 0;  // the resource file of a loaded resource (0: none)
    uint32_t type = 0;
    int16_t id = 0;
    std::string name;
};
// Owns every block by its handle; each block lives behind a unique_ptr, so the address of its
// master field, which is the handle, stays fixed while the map changes.
std::map<char**, std::unique_ptr<SBlock>> gBlocks;

char** NewBlock(size_t size) {
    auto block = std::make_unique<SBlock>();
    // A zero-size request still gets one byte so that the master pointer is never null;
    // DxGetHandleSize then reports 1 for such a block.
    block->bytes.resize(std::max<size_t>(size, 1));
    block->master = block->bytes.data();
    char** handle = &block->master;
    gBlocks[handle] = std::move(block);
    ++gBalance.handlesLive;
    return handle;
}

// Answers null for any pointer that NewBlock did not hand out or that is already freed, so the
// callers can ignore such handles.
SBlock* FindBlock(char** handle) {
    auto found = gBlocks.find(handle);
    return found == gBlocks.end() ? nullptr : found->second.get();
}

// Only a known handle lowers the live count, so freeing twice or freeing an unknown pointer leaves
// the balance unchanged.
void FreeBlock(char** handle) {
    if (gBlocks.erase(handle) != 0) --gBalance.handlesLive;
}

// --- Resource files. Reference 1 is the host's own file (no resources).
struct SResFile {
    std::string path;
    std::vector<SResourceEntry> resources;
    // Maps each type and id to the block already loaded for it, so repeated lookups of one
    // resource answer the same handle.
    std::map<std::pair<uint32_t, int16_t>, char**> loaded;
    bool plugInFile = false;  // opened with 6562
};
std::map<int16_t, SResFile> gFiles;
// Reference 1 has no entry in gFiles, so while it is current every lookup through CurrentFile
// finds nothing.
int16_t gCurrentFile = 1;
// References handed out by OpenFile count up from here and are never reused, so they stay distinct
// from reference 1.
int16_t gNextFile = 100;
// DxMakeFileSpec appends one path per call, even for a path already present, and stores its index
// plus one as the spec's directory; DxOpenResFork turns it back into the path.
std::vector<std::string> gSpecPaths;  // file records: directory = index + 1

// A missing file, or one that ReadResourceFork cannot parse, yields an empty list rather than a
// failure, so the file still opens with no resources.
std::vector<SResourceEntry> ReadResources(const std::string& path) {
    std::vector<SResourceEntry> resources;
    std::ifstream file(path, std::ios::binary);
    if (!file) return resources;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    if (!ReadResourceFork(bytes.data(), bytes.size(), resources)) resources.clear();
    return resources;
}

// Records the file without making it current; the library must call DxUseResFile before its
// lookups see the new resources.
int16_t OpenFile(const std::string& path, std::vector<SResourceEntry> resources, bool plugInFile) {
    const int16_t reference = gNextFile++;
    SResFile& file = gFiles[reference];
    file.path = path;
    file.resources = std::move(resources);
    file.plugInFile = plugInFile;
    return reference;
}

void CloseFile(int16_t reference) {
    auto found = gFiles.find(reference);
    if (found == gFiles.end()) return;
    // Freeing the loaded blocks here means a handle obtained from this file becomes unknown once
    // the file closes, unless it was detached first.
    for (auto& entry : found->second.loaded) FreeBlock(entry.second);
    gFiles.erase(found);
    // Falling back to the host's own file keeps gCurrentFile naming a file that exists or
    // reference 1.
    if (gCurrentFile == reference) gCurrentFile = 1;
}

SResFile* CurrentFile() {
    auto found = gFiles.find(gCurrentFile);
    return found == gFiles.end() ? nullptr : &found->second;
}

// Finds or makes the block for one entry of the current file; a null entry, as from a failed
// FindResource, gives a null handle.
char** LoadResource(const SResourceEntry* entry) {
    SResFile* file = CurrentFile();
    if (file == nullptr || entry == nullptr) return nullptr;
    // The reference into the map lets the new handle be stored in place on the first load of a
    // type and id.
    char**& handle = file->loaded[{entry->type, entry->id}];
    // A stale entry whose block was already freed is replaced by a new block instead of being
    // answered.
    if (handle != nullptr && FindBlock(handle) != nullptr) return handle;
    handle = NewBlock(entry->data.size());
    SBlock* block = FindBlock(handle);
    block->bytes.assign(entry->data.begin(), entry->data.end());
    if (block->bytes.empty()) block->bytes.resize(1);
    // The assignment above may reallocate the bytes, so the master pointer is refreshed to keep
    // the handle valid.
    block->master = block->bytes.data();
    block->file = gCurrentFile;
    block->type = entry->type;
    block->id = entry->id;
    block->name = entry->name;
    return handle;
}

// Searches only the current file, in the order its entries were read, and answers the first match.
const SResourceEntry* FindResource(uint32_t type, int16_t id) {
    SResFile* file = CurrentFile();
    if (file == nullptr) return nullptr;
    for (const SResourceEntry& entry : file->resources)
        if (entry.type == type && entry.id == id) return &entry;
    return nullptr;
}

// Reads a length-prefixed string: the first byte is the count of characters that follow; null
// gives an empty string.
std::string PString(const unsigned char* text) {
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

// Any read past the end answers 0, so short resource data reads as zeros instead of failing.
uint16_t BigEndian16(const std::vector<uint8_t>& bytes, size_t at) {
    return at + 2 <= bytes.size() ? uint16_t(bytes[at] << 8 | bytes[at + 1]) : 0;
}

// --- Ports, regions, menus, controls, text-edit records.
struct SPort {
    HWND window = nullptr;
    Point origin{0, 0};
    // The clip starts wide enough to cover any coordinate the library is likely to draw at.
    Rect clip{-32000, -32000, 32000, 32000};
    RGBColor fore{0, 0, 0};
    RGBColor back{0xFFFF, 0xFFFF, 0xFFFF};
    int16_t font = 0, size = 12, face = 0, textMode = 1, penMode = 8;
    Point pen{0, 0};
};
// The port used when none is set and the fallback for any unknown port pointer.
SPort gScreenPort;
HostPort gCurrentPort = &gScreenPort;
std::set<SPort*> gPorts;

SPort& Port(HostPort port) {
    auto* made = static_cast<SPort*>(port);
    // Accepts only the screen port or a port made by DxStandInNewPort; any other pointer, null
    // included, is treated as the screen port, so settings written through it land on the screen
    // port.
    return made != nullptr && (made == &gScreenPort || gPorts.count(made)) ? *made : gScreenPort;
}
SPort& CurrentPort() {
    return Port(gCurrentPort);
}

struct SRegion {
    Rect bounds{0, 0, 0, 0};
};
std::set<SRegion*> gRegions;
// In top, left, bottom, right order, so the desktop is 1024 wide and 768 tall.
const Rect kDesktop{0, 0, 768, 1024};
// Answered as the gray region and as the only device; it is not in gRegions, so DxDisposeRgn
// ignores it.
SRegion gDesktopRegion{kDesktop};

struct SMenuDefinition {
    DxMenuHandlerProc handler;
};
// Menu definitions are kept here until the library unloads; nothing in this file removes one.
std::vector<std::unique_ptr<SMenuDefinition>> gDefinitions;
struct SMenu {
    SMenuDefinition* definition = nullptr;
    int16_t id = 0;
    void* reference = nullptr;
    int16_t width = 0, height = 0;
};
std::set<SMenu*> gMenus;
int16_t gSysFont = 0, gSysFontSize = 12;

// Controls are not counted in the balance, unlike handles, regions and menus.
struct SControl {
    Rect bounds{0, 0, 0, 0};
    bool visible = false;
};
std::set<SControl*> gControls;

struct STextEdit {
    Rect rect{0, 0, 0, 0};
    std::string text;
    // A block that mirrors the text so the library can read it through DxTEGetText.
    char** textHandle = nullptr;
};

// A rectangle with zero or negative height or width counts as empty.
bool IsEmpty(const Rect& r) {
    return r.bottom <= r.top || r.right <= r.left;
}

}  // namespace

extern "C" {

void* DxGetPortWindowHandle(HostPort port) {
    gLog.Add("GetPortWindowHandle");
    return Port(port).window;
}

// A negative size gives null; zero gives a one-byte block.
char** DxNewHandle(int32_t size) {
    return size < 0 ? nullptr : NewBlock(size_t(size));
}
void DxDisposeHandle(char** handle) {
    SBlock* block = FindBlock(handle);
    // A block still attached to a loaded resource is only logged, never freed here;
    // DxReleaseResource or DxDetachResource must come first.
    if (block != nullptr && block->file != 0) {
        gLog.Add("DisposeHandle(resource still attached)");
        return;
    }
    FreeBlock(handle);
}
void DxHLock(char**) {}
void DxHUnlock(char**) {}
void DxHNoPurge(char**) {}
// Unknown handles report size 0.
int32_t DxGetHandleSize(char** handle) {
    SBlock* block = FindBlock(handle);
    return block ? int32_t(block->bytes.size()) : 0;
}

// Converts milliseconds to ticks at 60 per second: 1000 ms gives 60 ticks, 50 ms gives 3.
uint32_t DxTickCount() {
    return uint32_t(GetTickCount64() * 60 / 1000);
}
// Splits the 64-bit performance counter into its low half at index 0 and its high half at index 1.
void DxReadClock(uint32_t* halves) {
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    halves[0] = uint32_t(counter.QuadPart);
    halves[1] = uint32_t(uint64_t(counter.QuadPart) >> 32);
}
void DxDelay(uint32_t ticks, uint32_t* finalTicks) {
    // Ticks are capped at 600, so no delay sleeps longer than ten seconds; 30 ticks sleeps 500 ms.
    Sleep(DWORD(std::min<uint32_t>(ticks, 600) * 1000 / 60));
    if (finalTicks) *finalTicks = DxTickCount();
}
void DxWait(int32_t, int32_t* out) {
    if (out) *out = 0;
}

// The result is length-prefixed: -42 gives a length byte of 3 followed by "-42"; sixteen bytes
// hold any 32-bit value.
void DxNumToString(int32_t number, unsigned char* text) {
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%ld", long(number));
    text[0] = uint8_t(length);
    std::memcpy(text + 1, buffer, size_t(length));
}

// Opens the plug-in resource file without making it current and without answering a reference; it
// is found again by path.
void DxOpenPlugInResFile(const char* path, SwapResourceProc swap) {
    gLog.Add(std::string("OpenPlugInResFile(") + path + ")");
    std::vector<SResourceEntry> resources = ReadResources(path);
    if (swap != nullptr) {
        for (SResourceEntry& entry : resources) {
            ++gBalance.swapCalls;
            // The callback may change each entry's data in place; a nonzero answer is counted so
            // the tests can see how many resources it handled.
            if (swap(0, entry.type, 0, entry.data.data()) != 0) ++gBalance.swapAnswers;
        }
    }
    OpenFile(path, std::move(resources), true);
    ++gBalance.resFilesOpen;
}
void DxClosePlugInResFile(const char* path) {
    gLog.Add(std::string("ClosePlugInResFile(") + path + ")");
    for (auto& entry : gFiles) {
        if (entry.second.plugInFile && entry.second.path == path) {
            // CloseFile erases the entry from gFiles, so the loop must stop right after it; only
            // the first matching plug-in file is closed.
            CloseFile(entry.first);
            --gBalance.resFilesOpen;
            return;
        }
    }
}
int16_t DxCurResFile() {
    return gCurrentFile;
}
// A missing spec or one whose directory is not a number DxMakeFileSpec gave out answers -43.
int16_t DxOpenResFork(const HostFileSpec* spec, int8_t) {
    if (spec == nullptr || spec->directory < 1 || size_t(spec->directory) > gSpecPaths.size())
        return -43;
    // A module's resource fork is the ".rsr" file beside it; its resources are the swapped ones
    // of the plug-in resource file when that is open.
    const std::string path = gSpecPaths[size_t(spec->directory - 1)] + ".rsr";
    std::vector<SResourceEntry> resources;
    bool found = false;
    for (auto& entry : gFiles) {
        if (entry.second.plugInFile && entry.second.path == path) {
            // Copying the resources means later swaps do not affect the fork, and closing the fork
            // never touches the plug-in file.
            resources = entry.second.resources;
            found = true;
            break;
        }
    }
    // Without an open plug-in file at that path the fork gets the file's resources as read, with
    // no swap callback applied.
    if (!found) resources = ReadResources(path);
    gLog.Add("OpenResFork");
    ++gBalance.resForksOpen;
    // The fork is opened as an ordinary file, so DxCloseResFile may close it, and it is not made
    // current.
    return OpenFile(path, std::move(resources), false);
}
// Unknown references are ignored and leave the current file as it was; 1 is always accepted.
void DxUseResFile(int16_t reference) {
    if (reference == 1 || gFiles.count(reference)) gCurrentFile = reference;
}
// Plug-in resource files are refused here and stay open until DxClosePlugInResFile.
void DxCloseResFile(int16_t reference) {
    auto found = gFiles.find(reference);
    if (found == gFiles.end() || found->second.plugInFile) return;
    gLog.Add("CloseResFile");
    CloseFile(reference);
    --gBalance.resForksOpen;
}
// An empty or null path answers -43 and records nothing.
int16_t DxMakeFileSpec(const unsigned char* path, HostFileSpec* spec) {
    if (path == nullptr || spec == nullptr || path[0] == 0) return -43;
    const std::string full = PString(path);
    gSpecPaths.push_back(full);
    spec->volume = 1;
    spec->directory = int32_t(gSpecPaths.size());
    const size_t slash = full.find_last_of("\\/");
    // The name is the part after the last slash or backslash, cut to 63 characters so it fits the
    // spec's length-prefixed name.
    const std::string name = full.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, 63);
    spec->name[0] = uint8_t(name.size());
    std::memcpy(spec->name + 1, name.data(), name.size());
    return 0;
}

char** DxGetResource(uint32_t type, int16_t id) {
    return LoadResource(FindResource(type, id));
}
// Names are compared exactly; the first entry of the type with that name is loaded.
char** DxGetNamedResource(uint32_t type, const unsigned char* name) {
    SResFile* file = CurrentFile();
    if (file == nullptr) return nullptr;
    const std::string wanted = PString(name);
    for (const SResourceEntry& entry : file->resources)
        if (entry.type == type && entry.name == wanted) return LoadResource(&entry);
    return nullptr;
}
// The index counts from 1 among entries of the type in file order; index 0 or less, or past the
// last, gives null.
char** DxGetIndResource(uint32_t type, int16_t index) {
    SResFile* file = CurrentFile();
    if (file == nullptr || index < 1) return nullptr;
    int16_t count = 0;
    for (const SResourceEntry& entry : file->resources)
        if (entry.type == type && ++count == index) return LoadResource(&entry);
    return nullptr;
}
// The count is cast to 16 bits and is 0 when the current file is reference 1.
int16_t DxCountResources(uint32_t type) {
    SResFile* file = CurrentFile();
    if (file == nullptr) return 0;
    return int16_t(
        std::count_if(file->resources.begin(), file->resources.end(),
                      [type](const SResourceEntry& entry) { return entry.type == type; }));
}
void DxGetResInfo(char** resource, int16_t* id, uint32_t* type, unsigned char* name) {
    SBlock* block = FindBlock(resource);
    // For a plain block or an unknown handle the id and type are left as they were and only the
    // name is emptied.
    if (block == nullptr || block->file == 0) {
        if (name) name[0] = 0;
        return;
    }
    if (id) *id = block->id;
    if (type) *type = block->type;
    if (name) {
        const size_t length = std::min<size_t>(block->name.size(), 255);
        name[0] = uint8_t(length);
        std::memcpy(name + 1, block->name.data(), length);
    }
}
// Detaches the block from its file's list of loaded resources; answers whether it was one.
static bool Unload(char** resource) {
    SBlock* block = FindBlock(resource);
    if (block == nullptr || block->file == 0) return false;
    auto file = gFiles.find(block->file);
    if (file != gFiles.end()) file->second.loaded.erase({block->type, block->id});
    block->file = 0;
    return true;
}
// Frees the block only when it was a loaded resource; a plain block passed here is left alone.
void DxReleaseResource(char** resource) {
    if (Unload(resource)) FreeBlock(resource);
}
// Afterwards the block is a plain handle that DxDisposeHandle frees, and a new lookup of the same
// resource makes a new block.
void DxDetachResource(char** resource) {
    Unload(resource);
}
// Reads from the current file's list: a big-endian 16-bit count, then length-prefixed strings; any
// failure leaves the result empty.
void DxGetIndString(unsigned char* text, int16_t listId, int16_t index) {
    text[0] = 0;
    const SResourceEntry* list = FindResource(FourCharCode("STR#"), listId);
    if (list == nullptr || index < 1 || index > BigEndian16(list->data, 0)) return;
    size_t at = 2;
    // Each earlier string is skipped by its length byte plus one: for index 2 with a first string
    // of 3 characters, the reading position goes from 2 to 6.
    for (int16_t i = 1; i < index && at < list->data.size(); ++i) at += 1 + list->data[at];
    if (at >= list->data.size()) return;
    // The length is clamped to the bytes that remain, so a truncated last string is copied only as
    // far as the data goes.
    const size_t length = std::min<size_t>(list->data[at], list->data.size() - at - 1);
    text[0] = uint8_t(length);
    std::memcpy(text + 1, list->data.data() + at + 1, length);
}

// Answers the stored pointer itself, even when Port would treat it as the screen port.
void DxGetPort(HostPort* port) {
    *port = gCurrentPort;
}
// Null selects the screen port; any other pointer is stored as given.
void DxSetPort(HostPort port) {
    gCurrentPort = port ? port : &gScreenPort;
}
void DxGetPortOrigin(HostPort port, Point* origin) {
    *origin = Port(port).origin;
}
// Point holds the vertical coordinate first, so the arguments are swapped into it.
void DxSetOrigin(int16_t h, int16_t v) {
    CurrentPort().origin = Point{v, h};
}
// Global is local minus the origin: with the origin at h 10, local h 15 becomes 5.
void DxLocalToGlobal(Point* point) {
    point->v = int16_t(point->v - CurrentPort().origin.v);
    point->h = int16_t(point->h - CurrentPort().origin.h);
}
void DxGlobalToLocal(Point* point) {
    point->v = int16_t(point->v + CurrentPort().origin.v);
    point->h = int16_t(point->h + CurrentPort().origin.h);
}
// A window and its port are the same pointer here, so the window-based calls below take it as a
// port.
void* DxGetWindowFromPort(HostPort port) {
    return port;
}
void DxInvalWindowRect(void* window, const Rect* rect) {
    SPort& port = Port(window);
    if (port.window != nullptr && rect != nullptr) {
        // The rectangle is moved from port coordinates into the window's client coordinates by
        // subtracting the origin; nothing is invalidated for a port without a window.
        RECT r{rect->left - port.origin.h, rect->top - port.origin.v, rect->right - port.origin.h,
               rect->bottom - port.origin.v};
        InvalidateRect(port.window, &r, FALSE);
    }
}

// Regions are live-counted; each must be disposed through DxDisposeRgn to bring the count back.
HostRegion DxNewRgn() {
    auto* region = new SRegion;
    gRegions.insert(region);
    ++gBalance.regionsLive;
    return region;
}
void DxDisposeRgn(HostRegion region) {
    auto* made = static_cast<SRegion*>(region);
    if (gRegions.erase(made) != 0) {
        delete made;
        --gBalance.regionsLive;
    }
}
// Accepts the desktop region or a live region; every region call quietly does nothing for other
// pointers.
static SRegion* Region(HostRegion region) {
    auto* made = static_cast<SRegion*>(region);
    return made == &gDesktopRegion || gRegions.count(made) ? made : nullptr;
}
void DxGetClip(HostRegion into) {
    if (SRegion* region = Region(into)) region->bounds = CurrentPort().clip;
}
void DxSetClip(HostRegion from) {
    if (SRegion* region = Region(from)) CurrentPort().clip = region->bounds;
}
// Empty rectangles are stored as all zeros so every empty region compares the same.
void DxRectRgn(HostRegion region, const Rect* rect) {
    if (SRegion* made = Region(region)) made->bounds = IsEmpty(*rect) ? Rect{0, 0, 0, 0} : *rect;
}
// Regions are rectangles: a difference keeps a unless b covers it.
void DxDiffRgn(HostRegion a, HostRegion b, HostRegion result) {
    SRegion* ra = Region(a);
    SRegion* rb = Region(b);
    SRegion* rr = Region(result);
    if (!ra || !rb || !rr) return;
    const Rect& x = ra->bounds;
    const Rect& y = rb->bounds;
    // With a from 0, 0 to 10, 10, b from 0, 0 to 20, 20 covers it and the result is empty; b from
    // 5, 5 to 20, 20 does not, and the result is a whole.
    const bool covered =
        y.top <= x.top && y.left <= x.left && y.bottom >= x.bottom && y.right >= x.right;
    rr->bounds = covered ? Rect{0, 0, 0, 0} : x;
}
void DxClipRect(const Rect* rect) {
    CurrentPort().clip = *rect;
}
Rect* DxGetRegionBounds(HostRegion region, Rect* bounds) {
    SRegion* made = Region(region);
    *bounds = made ? made->bounds : Rect{0, 0, 0, 0};
    return bounds;
}
// The whole rectangle is reported as uncovered, whatever the scroll distances.
void DxScrollRect(const Rect* rect, int16_t, int16_t, HostRegion uncovered) {
    if (SRegion* region = Region(uncovered)) region->bounds = *rect;
}
HostRegion DxGetGrayRgn() {
    return &gDesktopRegion;
}
// The desktop region pointer doubles as the only device; DxGetNextDevice answers null after it.
void* DxGetDeviceList(Rect* bounds) {
    *bounds = kDesktop;
    return &gDesktopRegion;
}
void* DxGetNextDevice(void*, Rect*) {
    return nullptr;
}

// The mouse is never reported down and always at 0, 0.
uint8_t DxStillDown() {
    return 0;
}
void DxGetMouse(Point* point) {
    *point = Point{0, 0};
}

void DxPenMode(int16_t mode) {
    CurrentPort().penMode = mode;
}
void DxTextMode(int16_t mode) {
    CurrentPort().textMode = mode;
}
void DxGetForeColor(RGBColor* colour) {
    *colour = CurrentPort().fore;
}
void DxRGBForeColor(const RGBColor* colour) {
    CurrentPort().fore = *colour;
}
void DxGetBackColor(RGBColor* colour) {
    *colour = CurrentPort().back;
}
void DxRGBBackColor(const RGBColor* colour) {
    CurrentPort().back = *colour;
}
void DxEraseRect(const Rect*) {}
void DxPaintRect(const Rect*) {}
void DxFrameRect(const Rect*) {}
void DxEraseOval(const Rect*) {}
void DxFrameOval(const Rect*) {}
// The polygon being opened records the pen's moves and lines; closed, its block holds the points.
char** gOpenPolygon = nullptr;
std::vector<Point> gPolygonPoints;
// Every pen move sets the pen and, while a polygon is open, also becomes one of its points.
static void PenTo(int16_t h, int16_t v) {
    CurrentPort().pen = Point{v, h};
    if (gOpenPolygon != nullptr) gPolygonPoints.push_back(Point{v, h});
}
void DxMoveTo(int16_t h, int16_t v) {
    PenTo(h, v);
}
void DxLineTo(int16_t h, int16_t v) {
    PenTo(h, v);
}
void DxLine(int16_t dh, int16_t dv) {
    const Point pen = CurrentPort().pen;
    PenTo(int16_t(pen.h + dh), int16_t(pen.v + dv));
}
// The polygon's block starts with one byte and stays so until DxClosePoly fills it; it is a
// counted handle the library must dispose.
char** DxOpenPoly() {
    gOpenPolygon = NewBlock(0);
    gPolygonPoints.clear();
    return gOpenPolygon;
}
// Closing with no polygon open, or after its block was freed, only clears the open state.
void DxClosePoly() {
    SBlock* block = FindBlock(gOpenPolygon);
    gOpenPolygon = nullptr;
    if (block == nullptr) return;
    const char* points = reinterpret_cast<const char*>(gPolygonPoints.data());
    // The points are stored as raw Point values in the order the pen visited them.
    block->bytes.assign(points, points + gPolygonPoints.size() * sizeof(Point));
    if (block->bytes.empty()) block->bytes.resize(1);
    block->master = block->bytes.data();
}
// Only logs the number of points; a polygon with no points keeps a one-byte block and counts as
// zero.
void DxFillPoly(char** polygon, const uint8_t pattern[8]) {
    SBlock* block = FindBlock(polygon);
    if (block == nullptr || pattern == nullptr) return;
    gLog.Add("FillPoly(" + std::to_string(block->bytes.size() / sizeof(Point)) + " points)");
}
// Black has every pattern bit set; white, below, has none.
void DxGetQDGlobalsBlack(uint8_t pattern[8]) {
    std::memset(pattern, 0xFF, 8);
}
void DxPenNormal() {}
void DxPenSize(int16_t, int16_t) {}
void DxPtToAngle(const Rect*, Point, int16_t* angle) {
    *angle = 0;
}

struct SPixPat {
    int16_t id;
};
std::set<SPixPat*> gPatterns;
// Patterns share the handle count with memory blocks, so an undisposed pattern shows up as a live
// handle.
static HostPixPat NewPattern(int16_t id) {
    auto* pattern = new SPixPat{id};
    gPatterns.insert(pattern);
    ++gBalance.handlesLive;
    return pattern;
}
// Answers null when the current file has no ppat resource with that id.
HostPixPat DxGetPixPat(int16_t id) {
    return FindResource(FourCharCode("ppat"), id) ? NewPattern(id) : nullptr;
}
HostPixPat DxNewPixPat() {
    return NewPattern(0);
}
void DxGetPortBackPixPat(HostPort, HostPixPat) {}
void DxBackPixPat(HostPixPat) {}
void DxGetQDGlobalsWhite(uint8_t pattern[8]) {
    std::memset(pattern, 0, 8);
}
void DxBackPat(const uint8_t*) {}
void DxDisposePixPat(HostPixPat pattern) {
    auto* made = static_cast<SPixPat*>(pattern);
    if (gPatterns.erase(made) != 0) {
        delete made;
        --gBalance.handlesLive;
    }
}

void DxTextFont(int16_t font) {
    CurrentPort().font = font;
}
void DxTextSize(int16_t size) {
    CurrentPort().size = size;
}
void DxTextFace(int16_t face) {
    CurrentPort().face = face;
}
int16_t DxGetPortTextFont(HostPort port) {
    return Port(port).font;
}
int16_t DxGetPortTextSize(HostPort port) {
    return Port(port).size;
}
int16_t DxGetPortTextFace(HostPort port) {
    return Port(port).face;
}
int16_t DxGetPortTextMode(HostPort port) {
    return Port(port).textMode;
}
// The font metrics are fixed and do not depend on the port's font or size.
void DxGetFontInfo(DxFontInfo* info) {
    *info = DxFontInfo{9, 2, 8, 1};
}
// Every character is 6 wide, so 5 characters measure 30.
int16_t DxTextWidth(const void*, int16_t, int16_t count) {
    return int16_t(count * 6);
}
// Drawing only advances the pen by the same width DxTextWidth answers.
void DxDrawText(const void*, int16_t, int16_t count) {
    CurrentPort().pen.h = int16_t(CurrentPort().pen.h + count * 6);
}
void DxTextBox(const void*, int32_t, const Rect*, int16_t) {}

void DxDrawPicture(char**, const Rect*) {}
void DxPlotIcon(const Rect*, char**) {}

// Keeps only the bounds and visibility; title, values and procedure are ignored.
HostControl DxNewControl(void*, const Rect* rect, const unsigned char*, uint8_t visible, int16_t,
                         int16_t, int16_t, int16_t, void*) {
    auto* control = new SControl{*rect, visible != 0};
    gControls.insert(control);
    return control;
}
HostControl DxGetNewControl(int16_t id, void*) {
    const SResourceEntry* entry = FindResource(FourCharCode("CNTL"), id);
    if (entry == nullptr || entry->data.size() < 8) return nullptr;
    const auto& d = entry->data;
    // The first eight bytes of the CNTL resource are read as big-endian top, left, bottom and
    // right; shorter data gives null.
    Rect bounds{int16_t(BigEndian16(d, 0)), int16_t(BigEndian16(d, 2)), int16_t(BigEndian16(d, 4)),
                int16_t(BigEndian16(d, 6))};
    // Controls made from resources start hidden until DxShowControl.
    auto* control = new SControl{bounds, false};
    gControls.insert(control);
    return control;
}
static SControl* Control(HostControl control) {
    auto* made = static_cast<SControl*>(control);
    return gControls.count(made) ? made : nullptr;
}
Rect* DxGetControlBounds(HostControl control, Rect* bounds) {
    SControl* made = Control(control);
    *bounds = made ? made->bounds : Rect{0, 0, 0, 0};
    return bounds;
}
void DxMoveControl(HostControl control, int16_t h, int16_t v) {
    if (SControl* made = Control(control)) {
        Rect& r = made->bounds;
        // Keeps the size and moves the top left to v, h: bounds 10, 20, 30, 60 moved to h 5, v 7
        // become 7, 5, 27, 45.
        r = Rect{v, h, int16_t(v + r.bottom - r.top), int16_t(h + r.right - r.left)};
    }
}
void DxShowControl(HostControl control) {
    if (SControl* made = Control(control)) made->visible = true;
}
void DxDraw1Control(HostControl) {}
int16_t DxTrackControl(HostControl, Point, void*) {
    return 0;
}
// Unknown pointers are ignored, so disposing twice does nothing.
void DxDisposeControl(HostControl control) {
    auto* made = Control(control);
    if (made) {
        gControls.erase(made);
        delete made;
    }
}

// The text handle is a counted block freed by DxTEDispose; the view rectangle is ignored.
HostTextEdit DxTENew(const Rect* destination, const Rect*) {
    auto* te = new STextEdit;
    te->rect = *destination;
    te->textHandle = NewBlock(0);
    return te;
}
void DxTESetAlignment(int16_t, HostTextEdit) {}
// Copies the record's text into the handle's block and refreshes the master pointer, so the handle
// always shows the current text.
static void SyncText(STextEdit* te) {
    SBlock* block = FindBlock(te->textHandle);
    block->bytes.assign(te->text.begin(), te->text.end());
    if (block->bytes.empty()) block->bytes.resize(1);
    block->master = block->bytes.data();
}
void DxTESetText(const void* text, int32_t length, HostTextEdit te) {
    auto* made = static_cast<STextEdit*>(te);
    // A negative length is taken as zero, giving empty text.
    made->text.assign(static_cast<const char*>(text), size_t(std::max<int32_t>(length, 0)));
    SyncText(made);
}
void DxTESetSelect(int32_t, int32_t, HostTextEdit) {}
void DxTEUpdate(const Rect*, HostTextEdit) {}
void DxTEActivate(HostTextEdit) {}
void DxTEDeactivate(HostTextEdit) {}
// Frees the text handle with the record, so a handle got from DxTEGetText is unknown afterwards.
void DxTEDispose(HostTextEdit te) {
    auto* made = static_cast<STextEdit*>(te);
    if (made == nullptr) return;
    FreeBlock(made->textHandle);
    delete made;
}
char** DxTEGetText(HostTextEdit te) {
    auto* made = static_cast<STextEdit*>(te);
    return made ? made->textHandle : nullptr;
}
// The handle's size is the text's length: an empty text keeps a one-byte block, so the size is
// read from the record.
void DxTEKey(int16_t key, HostTextEdit te) {
    auto* made = static_cast<STextEdit*>(te);
    // Key code 8 deletes the last character, if any; every other key code is appended as one
    // character.
    if (key == 8) {
        if (!made->text.empty()) made->text.pop_back();
    } else {
        made->text.push_back(char(key));
    }
    SyncText(made);
}
void DxTEClick(Point, uint8_t, HostTextEdit) {}
void DxTEIdle(HostTextEdit) {}

// The returned pointer is what DxNewMenuWithDefinition expects as its definition.
void* DxRegisterMenuDefinition(DxMenuHandlerProc handler) {
    gLog.Add("RegisterMenuDefinition");
    gDefinitions.push_back(std::make_unique<SMenuDefinition>(SMenuDefinition{handler}));
    return gDefinitions.back().get();
}
// The definition pointer is stored as given; menus are live-counted until DxDisposeMenu.
HostMenu DxNewMenuWithDefinition(void* definition, int16_t id, void* reference) {
    gLog.Add("NewMenu(" + std::to_string(id) + ")");
    auto* menu = new SMenu;
    menu->definition = static_cast<SMenuDefinition*>(definition);
    menu->id = id;
    menu->reference = reference;
    gMenus.insert(menu);
    ++gBalance.menusLive;
    return menu;
}
void* DxGetMenuReference(HostMenu menu) {
    auto* made = static_cast<SMenu*>(menu);
    return gMenus.count(made) ? made->reference : nullptr;
}
void DxInsertMenu(HostMenu, int16_t) {
    gLog.Add("InsertMenu");
}
// Calls the handler with message 2 and a zero rectangle at 0, 0; menus without a definition, or
// unknown ones, are skipped.
void DxCalcMenuSize(HostMenu menu) {
    auto* made = static_cast<SMenu*>(menu);
    if (gMenus.count(made) && made->definition) {
        Rect rect{0, 0, 0, 0};
        made->definition->handler(2, menu, &rect, Point{0, 0}, nullptr);
    }
}
// Sizes and places the menu through its handler, draws it once and answers "dismissed".
int32_t DxPopUpMenuSelect(HostMenu menu, int16_t top, int16_t left, int16_t item) {
    gLog.Add("PopUpMenuSelect");
    auto* made = static_cast<SMenu*>(menu);
    if (!gMenus.count(made) || made->definition == nullptr) return 0;
    // The rectangle starts with no size at the requested top left; the handler calls it gets may
    // set the menu's width and height.
    Rect rect{top, left, top, left};
    int16_t chosen = item;
    made->definition->handler(2, menu, &rect, Point{top, left}, &chosen);
    made->definition->handler(3, menu, &rect, Point{top, left}, &chosen);
    // After messages 2 and 3 the rectangle is sized from the width and height the handler stored:
    // top 100, left 50, width 80 and height 40 give 100, 50, 140, 130.
    rect.bottom = int16_t(rect.top + made->height);
    rect.right = int16_t(rect.left + made->width);
    made->definition->handler(0, menu, &rect, Point{top, left}, &chosen);
    // The answer is always 0, whatever item the handler left in chosen.
    return 0;
}
void DxDeleteMenu(int16_t id) {
    gLog.Add("DeleteMenu(" + std::to_string(id) + ")");
}
void DxDisposeMenu(HostMenu menu) {
    auto* made = static_cast<SMenu*>(menu);
    if (gMenus.erase(made) != 0) {
        delete made;
        --gBalance.menusLive;
    }
}
// Width and height are set through DxSetMenuWidth and DxSetMenuHeight, usually by the handler, and
// read by DxPopUpMenuSelect.
void DxSetMenuWidth(HostMenu menu, int16_t width) {
    auto* made = static_cast<SMenu*>(menu);
    if (gMenus.count(made)) made->width = width;
}
void DxSetMenuHeight(HostMenu menu, int16_t height) {
    auto* made = static_cast<SMenu*>(menu);
    if (gMenus.count(made)) made->height = height;
}
int16_t DxGetSysFont() {
    return gSysFont;
}
int16_t DxGetSysFontSize() {
    return gSysFontSize;
}
void DxSetSysFont(int16_t font) {
    gSysFont = font;
}
void DxSetSysFontSize(int16_t size) {
    gSysFontSize = size;
}

// --- Test hooks.
const char* DxStandInLog() {
    return gLog.Text();
}
void DxStandInClearLog() {
    gLog.Clear();
}
// Makes a port that carries the given window so the library can find it with
// DxGetPortWindowHandle.
void* DxStandInNewPort(void* window) {
    auto* port = new SPort;
    port->window = static_cast<HWND>(window);
    gPorts.insert(port);
    return port;
}
void DxStandInDisposePort(void* port) {
    auto* made = static_cast<SPort*>(port);
    if (gPorts.erase(made) != 0) {
        // A disposed port that was current is replaced by the screen port so later calls never
        // reach the freed record.
        if (gCurrentPort == made) gCurrentPort = &gScreenPort;
        delete made;
    }
}
// Copies the counters at the moment of the call; later calls do not change the copy.
void DxStandInGetBalance(SDigiExtBalance* balance) {
    *balance = gBalance;
}

}  // extern "C"
