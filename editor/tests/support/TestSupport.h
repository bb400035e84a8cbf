// Helpers of the editor tests: registry set-up, the fake help viewer's log, message pumping,
// window capture and PNG output.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// Removes "Software\Tidemar" under the current user and the local machine.
void ClearTidemarRegistry();
bool SetRegString(HKEY root, const char* keyPath, const char* valueName, const char* text);
// Writes raw bytes as a REG_SZ value (for values stored without their terminator).
bool SetRegBytes(HKEY root, const char* keyPath, const char* valueName, const std::string& bytes);
std::string GetRegString(HKEY root, const char* keyPath, const char* valueName);

// True when windows can be shown (an X display is available to Wine).
bool HaveDisplay();

// The fake help viewer: hh.exe beside the test program, logging to a file of this test's own.
bool FakeHhInstalled();
void ResetHhLog();
// Waits (at most ten seconds) until the log holds `lines` lines; returns them.
std::vector<std::string> WaitForHhLog(size_t lines);
std::vector<std::string> ReadHhLog();

// Dispatches queued messages of this thread for about `ms` milliseconds.
void PumpMessages(DWORD ms);

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
// Copies a window's client area from the screen.
Image CaptureWindow(HWND hwnd);
// Writes an opaque RGB PNG; creates the folder when missing.
bool WritePng(const std::string& path, const Image& image);
// Number of distinct colours in a rectangle of the image.
size_t DistinctColours(const Image& image, int left, int top, int right, int bottom);
