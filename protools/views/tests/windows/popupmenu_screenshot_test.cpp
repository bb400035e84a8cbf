// An open text pop-up menu, taller than the screen, drawn through the views' host services onto a
// Windows bitmap that stands for the screen, and saved as PNG in the build tree
// (screenshots/Text pop-up menu with arrows.png): the items are seen between the two arrow strips,
// each with its triangle.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CControlView.h"
#include "CNoResourceView.h"
#include "CTextPopupControlEditor.h"
#include "FakeViewHost.h"
#include "FourCharCode.h"
#include "PngWriter.h"
#include "PopupMenuPlacement.h"
#include "ViewDescription.h"

namespace {

// A made-up non-null port handle. It is only stored as the host's current port and the top view's
// port, and the bitmap host never dereferences it.
HostPort const kPort = reinterpret_cast<HostPort>(0x100);
// The bitmap is also the desktop the menu is placed in. It is only 200 pixels high, and the test
// expects thirty items not to fit in that height.
constexpr int kWidth = 240;
constexpr int kHeight = 200;

COLORREF Colour(const RGBColor& c) {
    // The colour's channels are 16 bits wide. Shifting by 8 keeps the high byte, so 0x8888 becomes
    // 0x88.
    return RGB(c.red >> 8, c.green >> 8, c.blue >> 8);
}

// The fake host, drawing what the views ask for onto a bitmap with the system's drawing services;
// the port's coordinates are the bitmap's.
class BitmapViewHost : public FakeViewHost {
public:
    BitmapViewHost() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = kWidth;
        // A negative height makes a top-down DIB, so row v of bits_ is line v of the port. Pixel
        // relies on this.
        info.bmiHeader.biHeight = -kHeight;  // top-down
        info.bmiHeader.biPlanes = 1;
        // 32 bits per pixel with BI_RGB makes each pixel one uint32 of 0x00RRGGBB, which Pixel and
        // Save read directly.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        // The previous bitmap is kept so that the destructor can select it back before deleting
        // the DIB, because a bitmap still selected into a DC cannot be deleted.
        oldBitmap_ = SelectObject(dc_, bitmap_);
        // With the transparent mode, text draws only its glyphs over what is already painted.
        SetBkMode(dc_, TRANSPARENT);
        // Baseline alignment puts the text's baseline at the pen's vertical position in
        // DrawTextAtPen.
        SetTextAlign(dc_, TA_BASELINE | TA_LEFT);
        // Selects a first font so that GetFontInfo and TextWidth work before any view sets a
        // style.
        SetTextStyle(0, 12, 0);
    }
    ~BitmapViewHost() override {
        SelectObject(dc_, oldBitmap_);
        DeleteObject(bitmap_);
        if (font_) DeleteObject(font_);
        DeleteDC(dc_);
    }

    void EraseRect(const Rect& rect) override {
        // Each drawing override calls the fake host first, so its own handling stays as before,
        // and then draws the same thing on the bitmap.
        FakeViewHost::EraseRect(rect);
        Fill(rect, backColour);
    }
    void PaintRect(const Rect& rect) override {
        FakeViewHost::PaintRect(rect);
        Fill(rect, foreColour);
    }
    void FrameRect(const Rect& rect) override {
        FakeViewHost::FrameRect(rect);
        HBRUSH brush = CreateSolidBrush(Colour(foreColour));
        // Rect's fields are read by name here. Its literals elsewhere in this file are ordered
        // top, left, bottom, right.
        RECT r{rect.left, rect.top, rect.right, rect.bottom};
        ::FrameRect(dc_, &r, brush);
        DeleteObject(brush);
    }
    void MoveTo(int16_t h, int16_t v) override {
        FakeViewHost::MoveTo(h, v);
        // Point is built vertical first, {v, h}.
        pen_ = Point{v, h};
    }
    void LineTo(int16_t h, int16_t v) override {
        FakeViewHost::LineTo(h, v);
        HPEN pen = CreatePen(PS_SOLID, 1, Colour(foreColour));
        HGDIOBJ old = SelectObject(dc_, pen);
        MoveToEx(dc_, pen_.h, pen_.v, nullptr);
        ::LineTo(dc_, h, v);
        // GDI's LineTo stops one pixel short of the end point, so that pixel is set separately.
        SetPixel(dc_, h, v, Colour(foreColour));  // the toolbox's line includes its end
        SelectObject(dc_, old);
        DeleteObject(pen);
        // The pen stays at the line's end, where the next LineTo or text starts.
        pen_ = Point{v, h};
    }
    void PaintPolygon(const Point* points, size_t count) override {
        FakeViewHost::PaintPolygon(points, count);
        std::vector<POINT> corners;
        for (size_t i = 0; i < count; ++i) corners.push_back(POINT{points[i].h, points[i].v});
        HBRUSH brush = CreateSolidBrush(Colour(foreColour));
        HGDIOBJ oldBrush = SelectObject(dc_, brush);
        // With a null pen, the polygon is filled with the brush and gets no outline in the current
        // pen.
        HGDIOBJ oldPen = SelectObject(dc_, GetStockObject(NULL_PEN));
        Polygon(dc_, corners.data(), int(corners.size()));
        SelectObject(dc_, oldPen);
        SelectObject(dc_, oldBrush);
        DeleteObject(brush);
    }
    void ClipRect(const Rect& rect) override {
        FakeViewHost::ClipRect(rect);
        // The fake host updates its clip first; ApplyClip then reads that clip, so this order
        // matters.
        ApplyClip();
    }
    void SetClip(HostRegion from) override {
        FakeViewHost::SetClip(from);
        ApplyClip();
    }
    void SetTextStyle(int16_t font, int16_t size, int16_t face) override {
        FakeViewHost::SetTextStyle(font, size, face);
        // The point size is converted to pixels at 96 per inch and passed as a negative character
        // height: 12 points gives -16. Bit 1 of face selects bold. Non-antialiased text leaves
        // only pure colours for the pixel checks.
        HFONT made =
            CreateFontW(-MulDiv(size, 96, 72), 0, 0, 0, (face & 1) ? FW_BOLD : FW_NORMAL, FALSE,
                        FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"Arial");
        SelectObject(dc_, made);
        // The previous font is deleted only after the new one is selected, because a font still
        // selected into the DC must not be deleted.
        if (font_) DeleteObject(font_);
        font_ = made;
    }
    void GetFontInfo(int16_t& ascent, int16_t& descent, int16_t& leading) override {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        ascent = int16_t(metrics.tmAscent);
        descent = int16_t(metrics.tmDescent);
        leading = int16_t(metrics.tmExternalLeading);
    }
    // Widths come from the real selected font, so the measured text and the drawn text agree.
    int16_t TextWidth(const uint8_t* text, size_t length) override {
        SIZE size{};
        GetTextExtentPoint32A(dc_, reinterpret_cast<const char*>(text), int(length), &size);
        return int16_t(size.cx);
    }
    void DrawTextAtPen(const uint8_t* text, size_t length) override {
        FakeViewHost::DrawTextAtPen(text, length);
        SetTextColor(dc_, Colour(foreColour));
        TextOutA(dc_, pen_.h, pen_.v, reinterpret_cast<const char*>(text), int(length));
        // The pen advances by the text's width, so the next text continues the line.
        pen_.h = int16_t(pen_.h + TextWidth(text, length));
    }

    // While the menu is open (placed and drawn by its definition) the test runs.
    int32_t PopUpMenuSelect(HostMenu menu, int16_t top, int16_t left, int16_t item) override {
        // The hook runs after the fake host has its choice and before the caller gets it, so the
        // bitmap still shows the open menu.
        const int32_t choice = FakeViewHost::PopUpMenuSelect(menu, top, left, item);
        if (onMenuOpen) onMenuOpen();
        return choice;
    }

    // The pixel at (h, v) as 0xRRGGBB.
    uint32_t Pixel(int h, int v) const {
        // GdiFlush makes any pending GDI drawing reach the DIB's bits before they are read.
        GdiFlush();
        // The mask drops the unused top byte.
        return static_cast<const uint32_t*>(bits_)[v * kWidth + h] & 0xFFFFFF;
    }
    bool Save(const std::string& path) const {
        GdiFlush();
        const auto* pixels = static_cast<const uint32_t*>(bits_);
        return WritePng(path, kWidth, kHeight,
                        std::vector<uint32_t>(pixels, pixels + kWidth * kHeight));
    }

    // Called from PopUpMenuSelect; when it is empty, nothing extra happens.
    std::function<void()> onMenuOpen;

private:
    void Fill(const Rect& rect, const RGBColor& colour) {
        HBRUSH brush = CreateSolidBrush(Colour(colour));
        RECT r{rect.left, rect.top, rect.right, rect.bottom};
        FillRect(dc_, &r, brush);
        DeleteObject(brush);
    }
    void ApplyClip() {
        // Builds a region from the fake host's clip. SelectClipRgn copies the region, so it can be
        // deleted at once.
        HRGN region = CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
        SelectClipRgn(dc_, region);
        DeleteObject(region);
    }

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HFONT font_ = nullptr;
    void* bits_ = nullptr;
    Point pen_{0, 0};
};

// Thirty steps named "Step 1" to "Step 30".
class ThirtySteps : public CControlView {
public:
    int32_t GetNumSteps() override { return 30; }
    void GetValueText(int32_t value, uint8_t* text, int16_t maximum) override {
        // ValueToStep gives a zero-based step, hence the +1: step 14 is shown as "Step 15".
        std::string name = "Step " + std::to_string(ValueToStep(value) + 1);
        if (name.size() > size_t(maximum)) name.resize(size_t(maximum));
        // The text is length-prefixed: a count byte, then the characters, cut to maximum.
        text[0] = uint8_t(name.size());
        std::memcpy(text + 1, name.data(), name.size());
    }
};

std::string BuildTreePath(const char* folder, const char* name) {
    // Turns forward slashes into backslashes. With an empty name the result ends in a backslash
    // and names the folder itself, as CreateDirectoryA uses it below.
    std::string path = std::string("Z:") + folder + "/" + name;
    for (char& unit : path) unit = unit == '/' ? '\\' : unit;
    return path;
}

TEST(PopupMenuScreenshotTest, AnOpenMenuTallerThanTheScreenShowsItsArrows) {
    RegisterViewKeywords();
    BitmapViewHost host;
    ScopedViewHost scope(&host);
    // Rect is top, left, bottom, right here. The desktop equals the bitmap, so the menu is placed
    // within the picture.
    host.desktop = Rect{0, 0, kHeight, kWidth};
    host.currentPort = kPort;
    // The window under the menu.
    host.backColour = RGBColor{0x8888, 0x8888, 0x8888};
    // The whole bitmap is painted grey first. The back colour then turns white for everything the
    // views and the menu draw.
    host.EraseRect(Rect{0, 0, kHeight, kWidth});
    host.backColour = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};

    CNoResourceView top;
    top.SetSize(kWidth, kHeight);
    auto* control = new ThirtySteps;
    control->SetID(FourCharCode("step"));
    top.AddSubView(control, false);
    auto* popup = dynamic_cast<CTextPopupControlEditor*>(
        top.AddViewFromText("!TextPopup[('NoID')('step')]", 20, 90, 80, 18, true));
    ASSERT_NE(popup, nullptr);
    control->SetStep(14);
    top.Connect();
    top.SetPort(kPort);
    top.Update(nullptr);

    // The host frames the open menu, the test looks at it and keeps its picture.
    bool looked = false;
    host.onMenuOpen = [&] {
        looked = true;
        const int16_t arrows = popup->GetArrowFlags();
        // Both flags are set, which means items are hidden both above and below the visible part.
        ASSERT_EQ(arrows, kMenuArrowUp | kMenuArrowDown);
        const Rect visible = popup->GetVisibleRect();
        const Rect up = PopupMenuArrowStrip(visible, arrows, kMenuArrowUp);
        const Rect down = PopupMenuArrowStrip(visible, arrows, kMenuArrowDown);
        host.foreColour = RGBColor{0, 0, 0};
        // The clip is opened to the whole coordinate range, so the last clip the menu set cannot
        // cut the frame.
        host.ClipRect(Rect{-32768, -32768, 32767, 32767});
        // The frame lies one pixel outside the strips, from the top of the up strip to the bottom
        // of the down strip.
        host.FrameRect(Rect{int16_t(up.top - 1), int16_t(up.left - 1), int16_t(down.bottom + 1),
                            int16_t(down.right + 1)});

        // Each strip: white at its ends and around the point, black in the triangle's middle.
        const uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;
        // The strips' horizontal middle, which runs through each triangle's point.
        const int h = (up.left + up.right) / 2;
        EXPECT_EQ(host.Pixel(up.left + 1, up.top + 1), kWhite);
        EXPECT_EQ(host.Pixel(up.right - 2, up.bottom - 2), kWhite);
        // The up triangle's black middle is 7 pixels below the strip's top, while its point stays
        // below row top + 1.
        EXPECT_EQ(host.Pixel(h, up.top + 7), kBlack);
        EXPECT_EQ(host.Pixel(h, up.top + 1), kWhite);  // beyond the point
        EXPECT_EQ(host.Pixel(down.left + 1, down.top + 1), kWhite);
        EXPECT_EQ(host.Pixel(down.right - 2, down.bottom - 2), kWhite);
        // The down triangle's black middle is 4 pixels below the strip's top, and its point stays
        // above the strip's last row.
        EXPECT_EQ(host.Pixel(h, down.top + 4), kBlack);
        EXPECT_EQ(host.Pixel(h, down.bottom - 1), kWhite);  // beyond the point

        // Creates the screenshot folder if it is missing. The failure when it already exists is
        // ignored.
        CreateDirectoryA(BuildTreePath(SCREENSHOT_FOLDER, "").c_str(), nullptr);
        const std::string path =
            BuildTreePath(SCREENSHOT_FOLDER, "Text pop-up menu with arrows.png");
        EXPECT_TRUE(host.Save(path)) << path;
    };
    // Point is vertical first: v 99, h 40.
    host.ScriptMouse({Point{99, 40}});
    // The click opens the menu, and the host's PopUpMenuSelect runs the hook while the menu is
    // open.
    popup->TrackClick(EventRecord{1, 0, 0, Point{99, 40}, 0}, false);
    // This shows that the hook ran at all, so the menu really opened.
    EXPECT_TRUE(looked);
}

}  // namespace
