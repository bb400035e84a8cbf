// The host toolbox services (DigiExt.dll) that the plug-in library calls. The host exports them by
// ordinal only and gives them no names: the names below are the library's own. This one list makes
// the library's import library (ordinal-only, NONAME) and the export list of the tests' stand-in
// DigiExt.dll, and declares the functions for both.
//
// Calling convention: the C convention (caller removes the arguments) in both bitnesses, so the
// names carry no argument-size decoration. Records (Rect, RGBColor, file records, the
// host's out-values) go by pointer; Point (two 16-bit values) and the 16-bit and 32-bit numbers
// by value; ports, regions, patterns, controls, text-edit records, menus and displays are the
// host's opaque pointers; memory blocks and resources are handles (char**).
//
// Each entry is X(ordinal, name, result, (parameters)); the build reads the ordinals and names
// from this file (binding/CMakeLists.txt), so keep one entry's ordinal and name on its first line.
#pragma once

#include <cstdint>

#include "HostToolbox.h"
#include "ToolboxTypes.h"
#include "ViewHost.h"

// The menu-definition handler registered with ordinal 7185 (see PopupMenuHandler.h for the
// messages and what item and rect carry with each).
using DxMenuHandlerProc = void (*)(int16_t message, HostMenu menu, Rect* rect, Point point,
                                   int16_t* item);
// The host's font metrics (ordinal 542).
struct DxFontInfo {
    // The first of four 16-bit fields that the host fills through the pointer given to
    // DxGetFontInfo (ordinal 542). The fields have no padding between them, so the record is 8
    // bytes, and their order and widths must match what the host writes. Reordering, widening or
    // adding a field would make every field after the change read the wrong bytes.
    int16_t ascent;
    // Filled by the host together with ascent; because the record goes by pointer, this field's
    // position, second at offset 2, is what ties it to the host's value.
    int16_t descent;
    // Third field, at offset 4, filled by the host; kept under this name.
    int16_t widMax;
    // Last field, at offset 6. It ends the record, so the host writes nothing past it into the
    // caller's DxFontInfo.
    int16_t leading;
};

#define DIGIEXT_SERVICES(X)                                                                        \
    /* The window (HWND) of a port: the embedded editor's parent. */                               \
    X(7, DxGetPortWindowHandle, void*, (HostPort port))                                            \
    /* Memory blocks. */                                                                           \
    X(383, DxNewHandle, char**, (int32_t size))                                                    \
    X(250, DxDisposeHandle, void, (char** handle))                                                 \
    X(5001, DxHLock, void, (char** handle))                                                        \
    X(5002, DxHUnlock, void, (char** handle))                                                      \
    X(6057, DxHNoPurge, void, (char** handle))                                                     \
    X(301, DxGetHandleSize, int32_t, (char** handle))                                              \
    /* Time. */                                                                                    \
    X(521, DxTickCount, uint32_t, ())                                                              \
    X(6526, DxReadClock, void, (uint32_t * halves))                                                \
    X(626, DxDelay, void, (uint32_t ticks, uint32_t * finalTicks))                                 \
    X(267, DxWait, void, (int32_t value, int32_t * out))                                           \
    /* Strings. */                                                                                 \
    X(389, DxNumToString, void, (int32_t number, unsigned char* text))                             \
    /* Resource files. */                                                                          \
    X(6562, DxOpenPlugInResFile, void, (const char* path, SwapResourceProc swap))                  \
    X(6563, DxClosePlugInResFile, void, (const char* path))                                        \
    X(238, DxCurResFile, int16_t, ())                                                              \
    X(961, DxOpenResFork, int16_t, (const HostFileSpec* spec, int8_t permission))                  \
    X(532, DxUseResFile, void, (int16_t reference))                                                \
    X(229, DxCloseResFile, void, (int16_t reference))                                              \
    X(955, DxMakeFileSpec, int16_t, (const unsigned char* path, HostFileSpec* spec))               \
    /* Resources of the current file. */                                                           \
    X(290, DxGetResource, char**, (uint32_t type, int16_t id))                                     \
    X(289, DxGetNamedResource, char**, (uint32_t type, const unsigned char* name))                 \
    X(288, DxGetIndResource, char**, (uint32_t type, int16_t index))                               \
    X(235, DxCountResources, int16_t, (uint32_t type))                                             \
    X(316, DxGetResInfo, void,                                                                     \
      (char** resource, int16_t* id, uint32_t* type, unsigned char* name))                         \
    X(455, DxReleaseResource, void, (char** resource))                                             \
    X(242, DxDetachResource, void, (char** resource))                                              \
    X(302, DxGetIndString, void, (unsigned char* text, int16_t listId, int16_t index))             \
    /* Ports and coordinates. */                                                                   \
    X(314, DxGetPort, void, (HostPort * port))                                                     \
    X(6724, DxSetPort, void, (HostPort port))                                                      \
    X(7002, DxGetPortOrigin, void, (HostPort port, Point * origin))                                \
    X(732, DxSetOrigin, void, (int16_t h, int16_t v))                                              \
    X(361, DxLocalToGlobal, void, (Point * point))                                                 \
    X(321, DxGlobalToLocal, void, (Point * point))                                                 \
    X(7130, DxGetWindowFromPort, void*, (HostPort port))                                           \
    X(6842, DxInvalWindowRect, void, (void* window, const Rect* rect))                             \
    /* Regions and clipping. */                                                                    \
    X(387, DxNewRgn, HostRegion, ())                                                               \
    X(248, DxDisposeRgn, void, (HostRegion region))                                                \
    X(649, DxGetClip, void, (HostRegion into))                                                     \
    X(465, DxSetClip, void, (HostRegion from))                                                     \
    X(454, DxRectRgn, void, (HostRegion region, const Rect* rect))                                 \
    X(244, DxDiffRgn, void, (HostRegion a, HostRegion b, HostRegion result))                       \
    X(224, DxClipRect, void, (const Rect* rect))                                                   \
    X(7051, DxGetRegionBounds, Rect*, (HostRegion region, Rect * bounds))                          \
    X(458, DxScrollRect, void, (const Rect* rect, int16_t dh, int16_t dv, HostRegion uncovered))   \
    X(821, DxGetGrayRgn, HostRegion, ())                                                           \
    /* Displays: the first and the next display with its bounds; null after the last. */           \
    X(653, DxGetDeviceList, void*, (Rect * bounds))                                                \
    X(663, DxGetNextDevice, void*, (void* device, Rect* bounds))                                   \
    /* Mouse. */                                                                                   \
    X(497, DxStillDown, uint8_t, ())                                                               \
    X(309, DxGetMouse, void, (Point * point))                                                      \
    /* Pen, colours, shapes. */                                                                    \
    X(430, DxPenMode, void, (int16_t mode))                                                        \
    X(519, DxTextMode, void, (int16_t mode))                                                       \
    X(868, DxGetForeColor, void, (RGBColor * colour))                                              \
    X(456, DxRGBForeColor, void, (const RGBColor* colour))                                         \
    X(865, DxGetBackColor, void, (RGBColor * colour))                                              \
    X(721, DxRGBBackColor, void, (const RGBColor* colour))                                         \
    X(265, DxEraseRect, void, (const Rect* rect))                                                  \
    X(404, DxPaintRect, void, (const Rect* rect))                                                  \
    X(6708, DxFrameRect, void, (const Rect* rect))                                                 \
    X(634, DxEraseOval, void, (const Rect* rect))                                                  \
    X(645, DxFrameOval, void, (const Rect* rect))                                                  \
    X(6740, DxMoveTo, void, (int16_t h, int16_t v))                                                \
    X(6716, DxLineTo, void, (int16_t h, int16_t v))                                                \
    X(431, DxPenNormal, void, ())                                                                  \
    X(433, DxPenSize, void, (int16_t width, int16_t height))                                       \
    X(717, DxPtToAngle, void, (const Rect* rect, Point point, int16_t* angle))                     \
    /* Polygons: opened (a memory block that records the pen's moves and lines until it is */      \
    /* closed), filled with an 8 x 8 pattern; the black pattern. */                                \
    X(699, DxOpenPoly, char**, ())                                                                 \
    X(688, DxLine, void, (int16_t dh, int16_t dv))                                                 \
    X(624, DxClosePoly, void, ())                                                                  \
    X(1058, DxFillPoly, void, (char** polygon, const uint8_t pattern[8]))                          \
    X(7046, DxGetQDGlobalsBlack, void, (uint8_t pattern[8]))                                       \
    /* Pixel patterns. */                                                                          \
    X(2230, DxGetPixPat, HostPixPat, (int16_t id))                                                 \
    X(1150, DxNewPixPat, HostPixPat, ())                                                           \
    X(7018, DxGetPortBackPixPat, void, (HostPort port, HostPixPat into))                           \
    X(7034, DxBackPixPat, void, (HostPixPat pattern))                                              \
    X(7047, DxGetQDGlobalsWhite, void, (uint8_t pattern[8]))                                       \
    X(1053, DxBackPat, void, (const uint8_t pattern[8]))                                           \
    X(1120, DxDisposePixPat, void, (HostPixPat pattern))                                           \
    /* Text. */                                                                                    \
    X(518, DxTextFont, void, (int16_t font))                                                       \
    X(520, DxTextSize, void, (int16_t size))                                                       \
    X(755, DxTextFace, void, (int16_t face))                                                       \
    X(7008, DxGetPortTextFont, int16_t, (HostPort port))                                           \
    X(7009, DxGetPortTextSize, int16_t, (HostPort port))                                           \
    X(7011, DxGetPortTextFace, int16_t, (HostPort port))                                           \
    X(7022, DxGetPortTextMode, int16_t, (HostPort port))                                           \
    X(542, DxGetFontInfo, void, (DxFontInfo * info))                                               \
    X(756, DxTextWidth, int16_t, (const void* text, int16_t first, int16_t count))                 \
    X(6733, DxDrawText, void, (const void* text, int16_t first, int16_t count))                    \
    X(802, DxTextBox, void,                                                                        \
      (const void* text, int32_t length, const Rect* rect, int16_t justification))                 \
    /* Pictures and icons. */                                                                      \
    X(259, DxDrawPicture, void, (char** picture, const Rect* rect))                                \
    X(707, DxPlotIcon, void, (const Rect* rect, char** icon))                                      \
    /* Controls in the window of a port. */                                                        \
    X(380, DxNewControl, HostControl,                                                              \
      (void* window, const Rect* rect, const unsigned char* title, uint8_t visible, int16_t value, \
       int16_t minimum, int16_t maximum, int16_t kind, void* reference))                           \
    X(1047, DxGetNewControl, HostControl, (int16_t id, void* window))                              \
    X(7058, DxGetControlBounds, Rect*, (HostControl control, Rect * bounds))                       \
    X(375, DxMoveControl, void, (HostControl control, int16_t h, int16_t v))                       \
    X(489, DxShowControl, void, (HostControl control))                                             \
    X(630, DxDraw1Control, void, (HostControl control))                                            \
    X(523, DxTrackControl, int16_t, (HostControl control, Point start, void* action))              \
    X(628, DxDisposeControl, void, (HostControl control))                                          \
    /* The text-edit record. */                                                                    \
    X(748, DxTENew, HostTextEdit, (const Rect* destination, const Rect* view))                     \
    X(899, DxTESetAlignment, void, (int16_t justification, HostTextEdit te))                       \
    X(751, DxTESetText, void, (const void* text, int32_t length, HostTextEdit te))                 \
    X(750, DxTESetSelect, void, (int32_t start, int32_t end, HostTextEdit te))                     \
    X(754, DxTEUpdate, void, (const Rect* rect, HostTextEdit te))                                  \
    X(509, DxTEActivate, void, (HostTextEdit te))                                                  \
    X(513, DxTEDeactivate, void, (HostTextEdit te))                                                \
    X(746, DxTEDispose, void, (HostTextEdit te))                                                   \
    X(897, DxTEGetText, char**, (HostTextEdit te))                                                 \
    X(516, DxTEKey, void, (int16_t key, HostTextEdit te))                                          \
    X(512, DxTEClick, void, (Point point, uint8_t extend, HostTextEdit te))                        \
    X(514, DxTEIdle, void, (HostTextEdit te))                                                      \
    /* Menus drawn by a definition handler: register the handler once (7185), make a menu of */    \
    /* it with an id and a reference (7188), read the reference back (7189). */                    \
    X(7185, DxRegisterMenuDefinition, void*, (DxMenuHandlerProc handler))                          \
    X(7188, DxNewMenuWithDefinition, HostMenu, (void* definition, int16_t id, void* reference))    \
    X(7189, DxGetMenuReference, void*, (HostMenu menu))                                            \
    X(6712, DxInsertMenu, void, (HostMenu menu, int16_t beforeId))                                 \
    X(215, DxCalcMenuSize, void, (HostMenu menu))                                                  \
    X(434, DxPopUpMenuSelect, int32_t, (HostMenu menu, int16_t top, int16_t left, int16_t item))   \
    X(6703, DxDeleteMenu, void, (int16_t id))                                                      \
    X(247, DxDisposeMenu, void, (HostMenu menu))                                                   \
    X(7083, DxSetMenuWidth, void, (HostMenu menu, int16_t width))                                  \
    X(7084, DxSetMenuHeight, void, (HostMenu menu, int16_t height))                                \
    /* The system font and size used for menus. */                                                 \
    X(6234, DxGetSysFont, int16_t, ())                                                             \
    X(6235, DxGetSysFontSize, int16_t, ())                                                         \
    X(6239, DxSetSysFont, void, (int16_t font))                                                    \
    X(6240, DxSetSysFontSize, void, (int16_t size))

extern "C" {
// Drops the ordinal and writes result name parameters as a prototype. For example, X(521,
// DxTickCount, uint32_t, ()) becomes uint32_t DxTickCount(); and X(626, DxDelay, void, (uint32_t
// ticks, uint32_t * finalTicks)) becomes void DxDelay(uint32_t ticks, uint32_t* finalTicks);. The
// ordinal is not part of the declaration; it reaches the linker only through the import library
// that the build makes from the same list.
#define DIGIEXT_DECLARE(ordinal, name, result, parameters) result name parameters;
DIGIEXT_SERVICES(DIGIEXT_DECLARE)
#undef DIGIEXT_DECLARE
}
