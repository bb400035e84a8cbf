// GDI32.dll: the objects the toolkit creates, selects and deletes, kept in a table of the
// runner's own; bitmaps answer their size. Nothing is drawn.
#include <cstring>
#include <map>

#include "Implementation.h"

namespace pe32 {
namespace {

// Every live GDI object, keyed by handle. NewGdiObject adds to this table, and DeleteDC and
// DeleteObject remove from it.
std::map<uint32_t, GdiObject>& Objects() {
    static std::map<uint32_t, GdiObject> objects;
    return objects;
}
// The returned pointer stays valid until that entry is erased, since std::map does not move its
// elements.
GdiObject* Find(uint32_t handle) {
    auto found = Objects().find(handle);
    return found == Objects().end() ? nullptr : &found->second;
}

PE32_WINAPI uint32_t CreateSolidBrush(uint32_t colour) {
    // Only the colour is kept.
    GdiObject brush(GdiObject::Brush);
    brush.colour = colour;
    return NewGdiObject(std::move(brush));
}
PE32_WINAPI uint32_t CreateFontW(int32_t height, int32_t, int32_t, int32_t, int32_t, uint32_t,
                                 uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                 uint32_t, const char16*) {
    // Of all the arguments, only the height is kept.
    GdiObject font(GdiObject::Font);
    font.height = height;
    return NewGdiObject(std::move(font));
}
PE32_WINAPI uint32_t CreateCompatibleDC(uint32_t) {
    return NewGdiObject(GdiObject(GdiObject::Dc));
}
// DeleteDC and DeleteObject erase from the same table whatever the object's kind. They answer 1
// when the handle existed and 0 otherwise, so a second delete gives 0.
PE32_WINAPI int32_t DeleteDC(uint32_t dc) {
    return Objects().erase(dc) ? 1 : 0;
}
PE32_WINAPI int32_t DeleteObject(uint32_t object) {
    return Objects().erase(object) ? 1 : 0;
}
PE32_WINAPI uint32_t SelectObject(uint32_t dc, uint32_t object) {
    // Nothing records the selection. The answer is the object itself when both handles are known,
    // else 0.
    return Find(dc) && Find(object) ? object : 0;
}
// BITMAP: type, width, height, bytes per row, planes and bits per pixel (16-bit), the pixels.
PE32_WINAPI int32_t GetObjectW(uint32_t handle, int32_t size, void* out) {
    GdiObject* object = Find(handle);
    // Unknown handles and objects that are not bitmaps give 0. A null `out` asks only for the
    // 24-byte size.
    if (!object || object->kind != GdiObject::Bitmap) return 0;
    if (!out) return 24;
    if (size < 24) return 0;
    uint8_t bitmap[24] = {};
    // Rows are padded to whole 4-byte words. Width 10 at 24 bits is 240 bits, (240 + 31) / 32 = 8
    // words, so the stride is 32 bytes.
    const int32_t stride = ((object->width * object->bitsPerPixel + 31) / 32) * 4;
    const uint16_t planes = 1, bits = static_cast<uint16_t>(object->bitsPerPixel);
    // The pixel address is cut to its low 32 bits to fill the structure's 4-byte pointer field.
    // The type field at offset 0 stays zero.
    const uint32_t pixels = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object->bits.data()));
    std::memcpy(bitmap + 4, &object->width, 4);
    std::memcpy(bitmap + 8, &object->height, 4);
    std::memcpy(bitmap + 12, &stride, 4);
    std::memcpy(bitmap + 16, &planes, 2);
    std::memcpy(bitmap + 18, &bits, 2);
    std::memcpy(bitmap + 20, &pixels, 4);
    std::memcpy(out, bitmap, 24);
    return 24;
}
// Fixed answers: no state of the DC is kept or changed.
PE32_WINAPI int32_t SetBkMode(uint32_t, int32_t) {
    return 1;
}  // OPAQUE before
PE32_WINAPI uint32_t SetTextColor(uint32_t, uint32_t) {
    return 0;
}  // black before
PE32_WINAPI int32_t SaveDC(uint32_t) {
    return 1;
}
PE32_WINAPI int32_t RestoreDC(uint32_t, int32_t) {
    return 1;
}
PE32_WINAPI int32_t GdiFlush() {
    return 1;
}

}  // namespace

uint32_t NewGdiObject(GdiObject object) {
    // Handles start at 0x04000010 and step by 4; none is reused. The handle just stored is
    // returned.
    static uint32_t next = 0x04000010;
    Objects().emplace(next, std::move(object));
    next += 4;
    return next - 4;
}

void RegisterGdi32() {
    static const Entry entries[] = {
        {"CreateSolidBrush", reinterpret_cast<const void*>(&CreateSolidBrush)},
        {"CreateFontW", reinterpret_cast<const void*>(&CreateFontW)},
        {"CreateCompatibleDC", reinterpret_cast<const void*>(&CreateCompatibleDC)},
        {"DeleteDC", reinterpret_cast<const void*>(&DeleteDC)},
        {"DeleteObject", reinterpret_cast<const void*>(&DeleteObject)},
        {"SelectObject", reinterpret_cast<const void*>(&SelectObject)},
        {"GetObjectW", reinterpret_cast<const void*>(&GetObjectW)},
        {"SetBkMode", reinterpret_cast<const void*>(&SetBkMode)},
        {"SetTextColor", reinterpret_cast<const void*>(&SetTextColor)},
        {"SaveDC", reinterpret_cast<const void*>(&SaveDC)},
        {"RestoreDC", reinterpret_cast<const void*>(&RestoreDC)},
        {"GdiFlush", reinterpret_cast<const void*>(&GdiFlush)},
    };
    // Binds each name in the table to the runner's function under GDI32.dll.
    ImplementAll("GDI32.dll", entries);
}

}  // namespace pe32
