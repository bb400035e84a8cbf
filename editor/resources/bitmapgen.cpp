// Draws the editor's and the options dialog's bitmaps and writes them as 32-bit BMP files with
// premultiplied alpha (bottom-up, BI_RGB), ready for the resource compiler.
//
//   bitmapgen OUTPUT_FOLDER
//
// Shapes are described by signed distances (negative inside) and covered with one pixel of
// anti-aliasing; colours are composited source-over in premultiplied form.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgba {
    // fill turns these straight values into premultiplied ones while compositing.
    double r, g, b, a;  // straight (not premultiplied), 0..1
};

Rgba Rgb(int r, int g, int b, double a = 1.0) {
    return {r / 255.0, g / 255.0, b / 255.0, a};
}

// t of 0 gives x and 1 gives y; values in between blend every channel, alpha included, linearly.
Rgba Mix(const Rgba& x, const Rgba& y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

using Sdf = std::function<double(double, double)>;
using Paint = std::function<Rgba(double, double)>;

class Canvas {
public:
    // Starts fully transparent: four zero doubles per pixel.
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Composites `paint` wherever `shape` covers the pixel centre region; `oy` shifts the shape
    // down.
    void fill(const Sdf& shape, const Paint& paint, double oy = 0.0) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                double cx = x + 0.5, cy = y + 0.5 - oy;
                // The signed distance becomes coverage over one pixel: a distance of -0.5 or less
                // covers fully, 0 covers half, 0.5 or more not at all.
                double cover = std::clamp(0.5 - shape(cx, cy), 0.0, 1.0);
                if (cover <= 0.0) continue;
                Rgba c = paint(cx, cy);
                double a = c.a * cover;
                double* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
                // Source-over in premultiplied form: the new colour times its alpha, plus what was
                // there times the remaining transparency.
                p[0] = c.r * a + p[0] * (1 - a);
                p[1] = c.g * a + p[1] * (1 - a);
                p[2] = c.b * a + p[2] * (1 - a);
                p[3] = a + p[3] * (1 - a);
            }
    }
    void fill(const Sdf& shape, const Rgba& colour, double oy = 0.0) {
        fill(
            shape, [colour](double, double) { return colour; }, oy);
    }

    // Copies another canvas in at (x, y).
    void place(const Canvas& c, int x, int y) {
        // The whole source must lie inside this canvas; pixels are overwritten, not composited.
        for (int j = 0; j < c.h_; ++j)
            for (int i = 0; i < c.w_; ++i)
                for (int k = 0; k < 4; ++k)
                    px_[((static_cast<size_t>(y + j)) * w_ + (x + i)) * 4 + k] =
                        c.px_[(static_cast<size_t>(j) * c.w_ + i) * 4 + k];
    }

    bool writeBmp(const std::string& path) const {
        std::vector<uint8_t> out;
        auto put16 = [&](uint32_t v) {
            out.push_back(v & 255);
            out.push_back((v >> 8) & 255);
        };
        auto put32 = [&](uint32_t v) {
            put16(v & 0xFFFF);
            put16(v >> 16);
        };
        uint32_t dataSize = static_cast<uint32_t>(w_) * h_ * 4;
        out.push_back('B');
        out.push_back('M');
        // File header: total size, reserved zero, and the offset of the pixels after the 14-byte
        // file header and 40-byte info header.
        put32(14 + 40 + dataSize);
        put32(0);
        put32(14 + 40);
        put32(40);
        put32(static_cast<uint32_t>(w_));
        put32(static_cast<uint32_t>(h_));  // positive: bottom-up
        put16(1);
        put16(32);
        put32(0);  // BI_RGB
        put32(dataSize);
        // Horizontal and vertical resolution in pixels per metre.
        put32(2835);
        put32(2835);
        put32(0);
        put32(0);
        // Rows are written from the bottom up to match the positive height, and each pixel as
        // blue, green, red, alpha.
        for (int y = h_ - 1; y >= 0; --y)
            for (int x = 0; x < w_; ++x) {
                const double* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
                auto q = [](double v) {
                    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
                };
                uint8_t a = q(p[3]);
                // Premultiplied channels never exceed alpha.
                out.push_back(std::min(q(p[2]), a));
                out.push_back(std::min(q(p[1]), a));
                out.push_back(std::min(q(p[0]), a));
                out.push_back(a);
            }
        // The result is true only when every byte was written and the file closed without error.
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
        return std::fclose(f) == 0 && ok;
    }

private:
    int w_, h_;
    std::vector<double> px_;  // premultiplied RGBA
};

// Signed distance shapes.
Sdf Circle(double cx, double cy, double r) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf RoundRect(double l, double t, double r, double b, double radius) {
    return [=](double x, double y) {
        // hx and hy are the half-sizes of the inner box whose corners are rounded by radius.
        double hx = (r - l) / 2 - radius, hy = (b - t) / 2 - radius;
        double dx = std::fabs(x - (l + r) / 2) - hx, dy = std::fabs(y - (t + b) / 2) - hy;
        double outside = std::hypot(std::max(dx, 0.0), std::max(dy, 0.0));
        // Outside the inner box this is the distance to it; inside it is the larger, negative axis
        // distance; both less radius.
        return outside + std::min(std::max(dx, dy), 0.0) - radius;
    };
}

double SegmentDistance(double x, double y, double x0, double y0, double x1, double y1) {
    double vx = x1 - x0, vy = y1 - y0;
    double len2 = vx * vx + vy * vy;
    // t is the projection of the point onto the segment, clamped to its ends; a zero-length
    // segment measures to its start point.
    double t = len2 > 0 ? std::clamp(((x - x0) * vx + (y - y0) * vy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (x0 + t * vx), y - (y0 + t * vy));
}

Sdf Stroke(double x0, double y0, double x1, double y1, double width) {
    return [=](double x, double y) { return SegmentDistance(x, y, x0, y0, x1, y1) - width / 2; };
}

// Angles in degrees, counter-clockwise from the right, y up; the arc runs from a0 down to a1
// (clockwise on screen).
Sdf Arc(double cx, double cy, double r, double a0, double a1, double width) {
    double s0 = a0 * kPi / 180, s1 = a1 * kPi / 180;
    return [=](double x, double y) {
        double ang = std::atan2(cy - y, x - cx);
        // along is how far clockwise from a0 the point lies, wrapped into 0 to 2 pi.
        double along = s0 - ang;
        while (along < 0) along += 2 * kPi;
        while (along >= 2 * kPi) along -= 2 * kPi;
        // Within the sweep the distance is to the ring; for the knob's 225 to -45 a point straight
        // above gives along 135 degrees, inside the 270-degree sweep.
        if (along <= s0 - s1) return std::fabs(std::hypot(x - cx, y - cy) - r) - width / 2;
        double e0 = std::hypot(x - (cx + r * std::cos(s0)), y - (cy - r * std::sin(s0)));
        // Outside the sweep the nearest end point decides, which gives round caps; a point
        // straight below the knob gives along 315 degrees and uses these.
        double e1 = std::hypot(x - (cx + r * std::cos(s1)), y - (cy - r * std::sin(s1)));
        return std::min(e0, e1) - width / 2;
    };
}

Sdf Union(std::vector<Sdf> parts) {
    return [parts](double x, double y) {
        // An empty list gives a distance of 1e9, which covers nothing.
        double d = 1e9;
        for (const Sdf& s : parts) d = std::min(d, s(x, y));
        return d;
    };
}

Sdf Subtract(Sdf a, Sdf b) {
    // Inside a and outside b.
    return [a, b](double x, double y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf Triangle(double x0, double y0, double x1, double y1, double x2, double y2) {
    return [=](double x, double y) {
        auto edge = [&](double ax, double ay, double bx, double by) {
            // For a triangle listed clockwise on screen, each edge normal points outward, so a
            // point is inside only when all three distances are negative.
            double nx = by - ay, ny = ax - bx, len = std::hypot(nx, ny);
            return ((x - ax) * nx + (y - ay) * ny) / len;
        };
        double d = std::max({edge(x0, y0, x1, y1), edge(x1, y1, x2, y2), edge(x2, y2, x0, y0)});
        return d;  // triangle given clockwise on screen
    };
}

Paint Vertical(const Rgba& top, const Rgba& bottom, double y0, double y1) {
    return [=](double, double y) {
        // Outside y0 to y1 the end colours hold.
        return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0, 1.0));
    };
}

const Rgba kAccent = Rgb(28, 136, 190);
const Rgba kAccentLight = Rgb(64, 170, 224);
const Rgba kInk = Rgb(48, 52, 58);

// Knob strip: 45 frames of 48 x 48, frame 0 at the minimum.
Canvas Knob() {
    const int frames = 45, size = 48;
    Canvas strip(size, size * frames);
    for (int f = 0; f < frames; ++f) {
        // v runs from 0 at frame 0 to 1 at frame 44; frame 22 gives 0.5.
        double v = f / double(frames - 1);
        Canvas c(size, size);
        const double cx = 24, cy = 24;
        // The shadow is centred 1.5 pixels lower, and dividing by 2.5 spreads its edge: full cover
        // within 16.25 pixels, none beyond 18.75.
        c.fill([&](double x, double y) { return (std::hypot(x - cx, y - cy - 1.5) - 17.5) / 2.5; },
               Rgb(0, 0, 0, 0.28));  // soft shadow
        c.fill(Arc(cx, cy, 21, 225, -45, 3), Rgb(178, 180, 184));
        // The value arc starts at 225 degrees and ends at 225 - 270v, so frame 22 ends straight up
        // at 90 degrees; frame 0 draws none.
        if (v > 0) c.fill(Arc(cx, cy, 21, 225, 225 - 270 * v, 3), kAccent);
        c.fill(Circle(cx, cy, 16.5), Vertical(Rgb(120, 125, 132), Rgb(30, 32, 36), 7, 41));
        c.fill(Circle(cx, cy, 14.5), Vertical(Rgb(84, 88, 95), Rgb(52, 55, 60), 9, 39));
        double ang = (225 - 270 * v) * kPi / 180;
        // dy is negated because the angle is measured with y up but pixels run y down.
        double dx = std::cos(ang), dy = -std::sin(ang);
        c.fill(Stroke(cx + 5 * dx, cy + 5 * dy, cx + 12.5 * dx, cy + 12.5 * dy, 2.6),
               Rgb(250, 250, 250));
        strip.place(c, 0, f * size);
    }
    return strip;
}

// A 28 x 28 push button face; the icon is drawn by `icon` with a vertical shift.
void ButtonFace(Canvas& c, bool pressed, const std::function<void(Canvas&, double)>& icon) {
    Sdf outer = RoundRect(1.5, 1.5, 26.5, 26.5, 5);
    Sdf inner = RoundRect(2.5, 2.5, 25.5, 25.5, 4);
    // The shadow is the outer shape moved 0.8 pixels down.
    c.fill([&](double x, double y) { return outer(x, y - 0.8); }, Rgb(0, 0, 0, 0.18));
    c.fill(outer, Rgb(112, 116, 122));
    if (pressed)
        c.fill(inner, Vertical(Rgb(196, 200, 206), Rgb(224, 227, 231), 2, 26));
    else
        c.fill(inner, Vertical(Rgb(254, 254, 254), Rgb(218, 221, 226), 2, 26));
    // A pressed face draws its icon one pixel lower.
    icon(c, pressed ? 1.0 : 0.0);
}

Canvas TwoStateButton(const std::function<void(Canvas&, double)>& icon) {
    // The up face fills the top 28 rows and the pressed face the bottom 28.
    Canvas out(28, 56), up(28, 28), down(28, 28);
    ButtonFace(up, false, icon);
    ButtonFace(down, true, icon);
    out.place(up, 0, 0);
    out.place(down, 0, 28);
    return out;
}

void HelpIcon(Canvas& c, double oy) {
    // A hook arc, a slanted stroke and a short stem; the dot below completes the mark.
    c.fill(Union({Arc(14, 10.5, 4.2, 165, -60, 2.6), Stroke(16.1, 14.1, 14, 16.2, 2.6),
                  Stroke(14, 16.2, 14, 17.6, 2.6)}),
           kAccent, oy);
    c.fill(Circle(14, 21.3, 1.6), kAccent, oy);
}

void OptionsIcon(Canvas& c, double oy) {
    Sdf gear = [](double x, double y) {
        double dx = x - 14, dy = y - 14, r = std::hypot(dx, dy), a = std::atan2(dy, dx);
        // Scaling cos(8a) by 2.2 and clamping flattens the peaks of the 8 teeth; the radius ranges
        // from 5.3 to 8.7.
        double tooth = std::clamp(std::cos(8 * a) * 2.2, -1.0, 1.0);  // flat-topped teeth
        return r - (7.0 + 1.7 * tooth);
    };
    // Cuts a 2.6-pixel hole out of the gear's centre.
    c.fill(Subtract(gear, Circle(14, 14, 2.6)), kInk, oy);
}

void MenuIcon(Canvas& c, double oy) {
    for (double y : {9.0, 13.0, 17.0}) c.fill(Stroke(8, y, 15, y, 2), kInk, oy);
    // The three points run clockwise on screen, as Triangle needs.
    c.fill(Triangle(17, 11, 22, 11, 19.5, 15), kAccent, oy);
}

Canvas MenuButton(bool pressed) {
    Canvas c(28, 28);
    ButtonFace(c, pressed, MenuIcon);
    return c;
}

// Value display background, 48 x 15.
Canvas ValueDisplay() {
    Canvas c(48, 15);
    c.fill(RoundRect(0.5, 0.5, 47.5, 14.5, 3), Rgb(128, 132, 138));
    c.fill(RoundRect(1.5, 1.5, 46.5, 13.5, 2.2),
           Vertical(Rgb(236, 238, 240), Rgb(255, 255, 255), 1, 7));
    return c;
}

// Stroke letters of the maker's name, cap height h, starting at x; returns the next x.
double Letter(std::vector<Sdf>& parts, char ch, double x, double top, double h, double w) {
    auto S = [&](double x0, double y0, double x1, double y1) {
        parts.push_back(Stroke(x + x0, top + y0, x + x1, top + y1, w));
    };
    // W is the letter width; for the logo's cap height of 18 it is 12.24.
    const double W = h * 0.68;
    switch (ch) {
        case 'T':
            S(0, 0, W, 0);
            S(W / 2, 0, W / 2, h);
            return x + W;
        case 'I':
            S(0, 0, 0, h);
            // A single upright has no width of its own, so the start x is returned and only the
            // gap follows.
            return x;
        case 'D':
            S(0, 0, 0, h);
            S(0, 0, W * 0.4, 0);
            S(0, h, W * 0.4, h);
            parts.push_back(Arc(x + W * 0.4, top + h / 2, h / 2, 90, -90, w));
            // The bowl's radius h/2 adds to the straight part: 4.896 + 9 for height 18.
            return x + W * 0.4 + h / 2;
        case 'E':
            S(0, 0, 0, h);
            S(0, 0, W * 0.9, 0);
            S(0, h / 2, W * 0.75, h / 2);
            S(0, h, W * 0.9, h);
            return x + W * 0.9;
        case 'M':
            S(0, h, 0, 0);
            S(0, 0, W * 0.6, h * 0.72);
            S(W * 0.6, h * 0.72, W * 1.2, 0);
            S(W * 1.2, 0, W * 1.2, h);
            return x + W * 1.2;
        case 'A':
            S(0, h, W / 2 + 0.5, 0);
            S(W / 2 + 0.5, 0, W + 1, h);
            S(W * 0.24, h * 0.64, W * 0.8, h * 0.64);
            return x + W + 1;
        case 'R':
            S(0, h, 0, 0);
            S(0, 0, W * 0.5, 0);
            S(0, h * 0.52, W * 0.5, h * 0.52);
            parts.push_back(Arc(x + W * 0.5, top + h * 0.26, h * 0.26, 90, -90, w));
            S(W * 0.45, h * 0.52, W, h);
            return x + W;
        default:
            return x + W;
    }
}

// Logo: three frames of 165 x 45 stacked; frame 0 pressed, frame 1 hover, frame 2 normal.
Canvas Logo() {
    Canvas out(165, 135);
    for (int f = 0; f < 3; ++f) {
        Canvas c(165, 45);
        // Only the pressed frame moves down one pixel.
        double oy = f == 0 ? 1.0 : 0.0;
        Rgba badge = f == 1 ? kAccentLight : f == 0 ? Rgb(20, 104, 148) : kAccent;
        Rgba ink = f == 1 ? Rgb(22, 100, 142) : kInk;
        c.fill(Circle(23, 22.5, 17), badge, oy);
        // Three waves across the badge.
        for (int k = 0; k < 3; ++k) {
            double base = 16 + 6.5 * k;
            Sdf wave = [base](double x, double y) {
                double best = 1e9;
                // Each wave is a polyline of half-pixel steps along a sine from x 10 to 36;
                // subtracting 1.1 gives a 2.2-pixel line.
                for (double t = 10; t < 36; t += 0.5) {
                    double t2 = t + 0.5;
                    double y0 = base + 2.2 * std::sin((t - 10) * 0.48),
                           y1 = base + 2.2 * std::sin((t2 - 10) * 0.48);
                    best = std::min(best, SegmentDistance(x, y, t, y0, t2, y1));
                }
                return best - 1.1;
            };
            // The larger of the two distances keeps only the part of the wave inside a 13.5-pixel
            // circle within the badge.
            c.fill([wave](double x,
                          double y) { return std::max(wave(x, y), Circle(23, 22.5, 13.5)(x, y)); },
                   Rgb(255, 255, 255), oy);
        }
        std::vector<Sdf> parts;
        double x = 48, gap = 5.0;
        // Each letter returns its right edge, and 5 pixels are added before the next starts.
        for (const char* p = "TIDEMAR"; *p; ++p) x = Letter(parts, *p, x, 13.5, 18, 2.8) + gap;
        c.fill(Union(parts), ink, oy);
        out.place(c, 0, f * 45);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bitmapgen OUTPUT_FOLDER\n");
        return 2;
    }
    std::string dir = argv[1];
    // Every canvas is drawn before the first file is written.
    struct Item {
        const char* name;
        Canvas canvas;
    } items[] = {
        {"knob114.bmp", Knob()},
        {"help117.bmp", TwoStateButton(HelpIcon)},
        {"menu118.bmp", MenuButton(false)},
        {"menu119.bmp", MenuButton(true)},
        {"display120.bmp", ValueDisplay()},
        {"options129.bmp", TwoStateButton(OptionsIcon)},
        {"logo5237.bmp", Logo()},
    };
    for (const Item& item : items)
        if (!item.canvas.writeBmp(dir + "/" + item.name)) {
            std::fprintf(stderr, "bitmapgen: cannot write %s/%s\n", dir.c_str(), item.name);
            return 1;
        }
    return 0;
}
