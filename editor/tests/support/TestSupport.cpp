/*
 * Gives the editor tests their system-side helpers: registry values under the Tidemar key, a log
 * file for the fake help viewer beside the test program, a thread message pump, and a window's
 * client area captured as an Image that can be saved as PNG or checked for its number of colours.
 * The log path is worked out once and also put in the TD_FAKE_HH_LOG environment variable, so
 * child processes started after the first log call inherit it. The PNG writer needs no compression
 * library: it writes stored deflate blocks, an Adler-32 trailer and CRC-32 chunk checksums itself.
 */
#include "TestSupport.h"

#include <cstdio>
#include <cstring>
#include <set>

namespace {

// The executable's folder with its trailing separator, e.g. "dir\run.exe" gives "dir\"; with no
// separator, npos + 1 wraps to 0 and the result is empty.
std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring p(path, n);
    return p.substr(0, p.find_last_of(L"\\/") + 1);
}

// Computed on the first call only: the program path with its last extension replaced, so
// "dir\editor_tests.exe" gives "dir\editor_tests.hh.log"; setting TD_FAKE_HH_LOG here hands the
// same path to any process started afterwards.
std::wstring HhLogPath() {
    static std::wstring path = [] {
        wchar_t exe[MAX_PATH];
        DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring p(exe, n);
        std::wstring log = p.substr(0, p.find_last_of(L'.')) + L".hh.log";
        SetEnvironmentVariableW(L"TD_FAKE_HH_LOG", log.c_str());
        return log;
    }();
    return path;
}

// Table-driven CRC-32 with the reflected polynomial 0xEDB88320, the checksum PNG chunks carry; the
// table is filled on first use, and passing an earlier result as crc continues a running checksum
// because the final inversion is undone on entry.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 255] ^ (crc >> 8);
    return ~crc;
}

// Appends v most significant byte first, as PNG stores integers: 0x01020304 becomes 01 02 03 04.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// A PNG chunk is length, four-byte type, data and CRC; the length counts only the data while the
// CRC covers type and data, hence the separate body buffer.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc32(body.data(), body.size()));
}

}  // namespace

// Results are ignored, so a key that is absent or cannot be removed does not stop the test set-up.
void ClearTidemarRegistry() {
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Tidemar");
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\Tidemar");
}

// Opens the key, creating it when absent, and stores exactly bytes.size() bytes, so a terminator
// is written only when the string holds one.
bool SetRegBytes(HKEY root, const char* keyPath, const char* valueName, const std::string& bytes) {
    HKEY key;
    if (RegCreateKeyExA(root, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG s = RegSetValueExA(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                            static_cast<DWORD>(bytes.size()));
    RegCloseKey(key);
    return s == ERROR_SUCCESS;
}

bool SetRegString(HKEY root, const char* keyPath, const char* valueName, const char* text) {
    // The length includes the terminating zero, so the value is stored the usual way.
    return SetRegBytes(root, keyPath, valueName, std::string(text, std::strlen(text) + 1));
}

std::string GetRegString(HKEY root, const char* keyPath, const char* valueName) {
    char buffer[1024] = {};
    DWORD size = sizeof buffer - 1;
    if (RegGetValueA(root, keyPath, valueName, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS)
        return "<none>";
    return buffer;
}

bool HaveDisplay() {
    char display[256];
    DWORD n = GetEnvironmentVariableA("DISPLAY", display, sizeof display);
    // GetEnvironmentVariableA returns 0 when the variable is unset and the needed size when the
    // buffer is too small, so both count as no display.
    return n > 0 && n < sizeof display;
}

bool FakeHhInstalled() {
    return GetFileAttributesW((ProgramFolder() + L"hh.exe").c_str()) != INVALID_FILE_ATTRIBUTES;
}

void ResetHhLog() {
    DeleteFileW(HhLogPath().c_str());
}

// Reads the whole file, then splits on '\n'; a last line without a newline is not returned, '\r'
// is kept, and a missing file gives no lines.
std::vector<std::string> ReadHhLog() {
    std::vector<std::string> lines;
    FILE* f = _wfopen(HhLogPath().c_str(), L"rb");
    if (!f) return lines;
    std::string text;
    char buffer[1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    std::fclose(f);
    size_t start = 0, end;
    while ((end = text.find('\n', start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> WaitForHhLog(size_t lines) {
    // 200 rounds of about 50 ms each make the ten-second limit; messages are pumped between reads
    // so this thread's windows keep responding.
    for (int i = 0; i < 200; ++i) {
        std::vector<std::string> log = ReadHhLog();
        if (log.size() >= lines) return log;
        PumpMessages(50);
    }
    return ReadHhLog();
}

void PumpMessages(DWORD ms) {
    DWORD start = GetTickCount();
    // Runs at least one round even when ms is 0; the unsigned subtraction stays right when
    // GetTickCount wraps.
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < ms);
}

Image CaptureWindow(HWND hwnd) {
    Image image;
    RECT rc;
    // Client rectangles start at 0,0, so right and bottom are the size; an empty client area
    // returns an image with no pixels.
    GetClientRect(hwnd, &rc);
    image.width = rc.right;
    image.height = rc.bottom;
    if (image.width <= 0 || image.height <= 0) return image;
    HDC dc = GetDC(hwnd);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = image.width;
    // A negative height makes the DIB top-down, so row 0 of bits is the top row, as Image expects.
    bi.bmiHeader.biHeight = -image.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, image.width, image.height, dc, 0, 0, SRCCOPY);
    // Makes sure the BitBlt has finished before the bits are read directly.
    GdiFlush();
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    const uint32_t* src = static_cast<const uint32_t*>(bits);
    // Drops the unused top byte so pixels compare as 0x00RRGGBB.
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = src[i] & 0xFFFFFF;
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    ReleaseDC(hwnd, dc);
    return image;
}

bool WritePng(const std::string& path, const Image& image) {
    size_t slash = path.find_last_of("\\/");
    // Creates only the last folder level; its failure, for instance when the folder exists, is
    // ignored.
    if (slash != std::string::npos) CreateDirectoryA(path.substr(0, slash).c_str(), nullptr);
    std::vector<uint8_t> raw;
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.at(x, y);
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
        }
    }
    // zlib stream of stored deflate blocks.
    std::vector<uint8_t> z = {0x78, 0x01};
    // pos == 0 forces one block even for an empty image, which is then a single final block of
    // length 0; otherwise blocks hold at most 65535 bytes, the stored-block limit.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        size_t n = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
        // First byte of the block header: 1 marks the final block, and the block type stays
        // stored.
        z.push_back(pos + n == raw.size() ? 1 : 0);
        // LEN and then its one's complement NLEN, both little-endian, unlike the big-endian PNG
        // fields.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos),
                 raw.begin() + static_cast<long>(pos + n));
        pos += n;
        if (n == 0) break;
    }
    // Adler-32 over the uncompressed rows closes the zlib stream and is stored big-endian.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(image.width));
    Put32(ihdr, static_cast<uint32_t>(image.height));
    // Bit depth 8, colour type 2 (truecolour RGB), then compression, filter and interlace method
    // 0.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Succeeds only when every byte was written and the close, which flushes, also succeeds.
    return std::fclose(f) == 0 && ok;
}

size_t DistinctColours(const Image& image, int left, int top, int right, int bottom) {
    std::set<uint32_t> colours;
    // The rectangle is half-open, excluding right and bottom, and is cut at the image's right and
    // bottom edges.
    for (int y = top; y < bottom && y < image.height; ++y)
        for (int x = left; x < right && x < image.width; ++x) colours.insert(image.at(x, y));
    return colours.size();
}
