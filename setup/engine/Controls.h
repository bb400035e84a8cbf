#pragma once

#include <windows.h>

#include "TDUnicodeString.h"

class WinListView;

// Creators of the confirmation window's child controls: visible children in the system's default
// GUI font, placed at area (left, top, right, bottom).

HWND CreateStaticControl(HINSTANCE instance, HWND parent, int id, const TDUnicodeString& text,
                         const RECT& area, DWORD extraStyle);
// A plain push button.
HWND CreateButtonControl(HINSTANCE instance, HWND parent, int id, const TDUnicodeString& text,
                         const RECT& area);
bool CreateListViewControl(HINSTANCE instance, HWND parent, int id, const RECT& area,
                           WinListView& list);

// The given instance, or the executable's when it is null.
HINSTANCE ResolveInstance(HINSTANCE instance);

// A rectangle (left, top, right, bottom) of the given size centred on the owner's window or,
// without an owner, on the primary screen's work area (the whole screen when that is unknown).
RECT CenterRect(HWND owner, int width, int height);
