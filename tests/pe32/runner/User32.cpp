// USER32.dll: what the plug-in centrals call without opening a window (system colours, bitmaps
// from their resources). Window functions are not implemented: a call to one fails the test by
// name.
#include <cstring>
#include <map>

#include "Implementation.h"

namespace pe32 {
namespace {

// Windows' default system colours (0x00BBGGRR) for the indexes the toolkit reads.
PE32_WINAPI uint32_t GetSysColor(int32_t index) {
    switch (index) {
        case 5:  // COLOR_WINDOW
            return 0x00ffffff;
        case 8:   // COLOR_WINDOWTEXT
        case 18:  // COLOR_BTNTEXT
            return 0x00000000;
        case 15:  // COLOR_BTNFACE
            return 0x00f0f0f0;
        case 16:  // COLOR_BTNSHADOW
            return 0x00a0a0a0;
        case 20:  // COLOR_BTNHIGHLIGHT
            return 0x00ffffff;
        default:
            return 0x00c0c0c0;
    }
}

// A bitmap resource (BITMAPINFOHEADER, palette, pixels) as a GDI bitmap of its size; other image
// types and named resources answer null.
PE32_WINAPI uint32_t LoadImageW(Handle module, const char16* name, uint32_t type, int32_t, int32_t,
                                uint32_t) {
    constexpr uint32_t kImageBitmap = 0, kBitmapResource = 2;
    const uint32_t id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name));
    const uint8_t* data;
    uint32_t size;
    if (type != kImageBitmap || id >= 0x10000 ||
        !FindResourceData(module, kBitmapResource, id, &data, &size) || size < 40) {
        LastError() = 1814;  // ERROR_RESOURCE_NAME_NOT_FOUND
        return 0;
    }
    GdiObject bitmap(GdiObject::Bitmap);
    std::memcpy(&bitmap.width, data + 4, 4);
    std::memcpy(&bitmap.height, data + 8, 4);
    uint16_t bits;
    std::memcpy(&bits, data + 14, 2);
    bitmap.bitsPerPixel = bits;
    if (bitmap.height < 0) bitmap.height = -bitmap.height;
    const uint32_t stride = ((static_cast<uint32_t>(bitmap.width) * bits + 31) / 32) * 4;
    bitmap.bits.resize(stride * static_cast<uint32_t>(bitmap.height));
    const uint32_t pixels = size - static_cast<uint32_t>(bitmap.bits.size());
    if (size >= bitmap.bits.size() + 40)
        std::memcpy(bitmap.bits.data(), data + pixels, bitmap.bits.size());
    return NewGdiObject(std::move(bitmap));
}

// Window classes are remembered by name so that a second registration can be detected; no window
// is ever created from them.
std::map<std::string, uint16_t>& Classes() {
    static std::map<std::string, uint16_t> classes;
    return classes;
}
std::string ClassName(const char16* name) {
    const uint32_t atom = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name));
    return atom < 0x10000 ? "#" + std::to_string(atom) : Narrow(name);
}
PE32_WINAPI uint16_t RegisterClassExW(const uint8_t* info) {
    const char16* name;
    std::memcpy(&name, info + 40, 4);  // WNDCLASSEXW::lpszClassName
    auto inserted =
        Classes().emplace(ClassName(name), static_cast<uint16_t>(0xc000 + Classes().size()));
    if (!inserted.second) {
        LastError() = 1410;  // ERROR_CLASS_ALREADY_EXISTS
        return 0;
    }
    return inserted.first->second;
}
PE32_WINAPI int32_t GetClassInfoExW(Handle, const char16* name, uint8_t*) {
    LastError() = 1411;  // ERROR_CLASS_DOES_NOT_EXIST
    return Classes().count(ClassName(name)) ? 1 : 0;
}
PE32_WINAPI int32_t UnregisterClassW(const char16* name, Handle) {
    return Classes().erase(ClassName(name)) ? 1 : 0;
}
PE32_WINAPI uint32_t LoadCursorW(Handle, const char16* name) {
    return 0x05000000u | (static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name)) & 0xffff);
}

// The ANSI variants (the Pro Tools libraries' custom view class).
std::string ClassNameA(const char* name) {
    const uint32_t atom = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name));
    return atom < 0x10000 ? "#" + std::to_string(atom) : std::string(name);
}
PE32_WINAPI uint16_t RegisterClassA(const uint8_t* info) {
    const char* name;
    std::memcpy(&name, info + 36, 4);  // WNDCLASSA::lpszClassName
    auto inserted =
        Classes().emplace(ClassNameA(name), static_cast<uint16_t>(0xc000 + Classes().size()));
    if (!inserted.second) {
        LastError() = 1410;  // ERROR_CLASS_ALREADY_EXISTS
        return 0;
    }
    return inserted.first->second;
}
PE32_WINAPI int32_t GetClassInfoA(Handle, const char* name, uint8_t*) {
    LastError() = 1411;  // ERROR_CLASS_DOES_NOT_EXIST
    return Classes().count(ClassNameA(name)) ? 1 : 0;
}
PE32_WINAPI int32_t UnregisterClassA(const char* name, Handle) {
    return Classes().erase(ClassNameA(name)) ? 1 : 0;
}
PE32_WINAPI uint32_t LoadCursorA(Handle, const char* name) {
    return 0x05000000u | (static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name)) & 0xffff);
}
PE32_WINAPI uint32_t LoadIconA(Handle, const char* name) {
    return 0x06000000u | (static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name)) & 0xffff);
}

}  // namespace

void RegisterUser32() {
    static const Entry entries[] = {
        {"GetSysColor", reinterpret_cast<const void*>(&GetSysColor)},
        {"LoadImageW", reinterpret_cast<const void*>(&LoadImageW)},
        {"RegisterClassExW", reinterpret_cast<const void*>(&RegisterClassExW)},
        {"GetClassInfoExW", reinterpret_cast<const void*>(&GetClassInfoExW)},
        {"UnregisterClassW", reinterpret_cast<const void*>(&UnregisterClassW)},
        {"LoadCursorW", reinterpret_cast<const void*>(&LoadCursorW)},
        {"RegisterClassA", reinterpret_cast<const void*>(&RegisterClassA)},
        {"GetClassInfoA", reinterpret_cast<const void*>(&GetClassInfoA)},
        {"UnregisterClassA", reinterpret_cast<const void*>(&UnregisterClassA)},
        {"LoadCursorA", reinterpret_cast<const void*>(&LoadCursorA)},
        {"LoadIconA", reinterpret_cast<const void*>(&LoadIconA)},
    };
    ImplementAll("USER32.dll", entries);
}

}  // namespace pe32
