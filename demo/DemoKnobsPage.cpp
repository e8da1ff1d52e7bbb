// Knobs as a host makes them from records, over skins made in code: needle knobs at a few positions
// (the default among them, with its own needle colour) and one leaving its picture's magenta out,
// film-strip knobs, rotated-picture knobs with their indicator pies growing, full-circle variants of
// the needle and the rotated picture, and a disabled knob of each kind.
#include <windows.h>

#include <afxwin.h>

#include <cmath>
#include <memory>
#include <vector>

#include "DemoPages.h"
#include "QN_DIB.h"
#include "QN_Knob.h"

namespace demo_knobs_page
{
constexpr int kWidth = 560;
constexpr int kHeight = 420;
constexpr int kDial = 64;  // needle and rotated-picture knobs
constexpr int kFrame = 48; // film-strip frames
constexpr int kFramesX = 8, kFramesY = 4;
constexpr COLORREF kPage = RGB(38, 42, 50);
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kLit = RGB(255, 150, 40);

COLORREF Mix(COLORREF a, COLORREF b, double t)
{
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    auto channel = [t](int x, int y) { return static_cast<BYTE>(x + (y - x) * t + 0.5); };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// Distance from the middle of a square of `side` and the angle there in degrees, clockwise from
// straight down (the knob's own measure).
struct Polar
{
    double distance;
    double angle;
};
Polar PolarOf(int x, int y, int side)
{
    const double dx = x + 0.5 - side / 2.0, dy = y + 0.5 - side / 2.0;
    double angle = std::atan2(-dx, dy) * 180.0 / 3.14159265358979;
    if (angle < 0)
        angle += 360;
    return Polar{std::sqrt(dx * dx + dy * dy), angle};
}

// A dial face of `side` at (left, top): a dark plate with a rim and ticks over the sweep (from `start`
// for `sweep` degrees), `outside` round its circle; `lit` lights the ring of the sweep up to that
// angle (a negative value lights nothing).
void PaintFace(CQN_DIB& sheet, int left, int top, int side, double start, double sweep, double lit,
               COLORREF ring = kLit, COLORREF outside = kPage)
{
    const double r = side / 2.0 - 1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const Polar p = PolarOf(x, y, side);
            COLORREF c = outside;
            if (p.distance <= r)
            {
                c = Mix(RGB(70, 76, 88), RGB(26, 28, 34), (x + y) / (2.0 * side));
                const double along = std::fmod(p.angle - start + 360, 360);
                const bool inSweep = along <= sweep;
                if (p.distance > r - 2)
                    c = RGB(120, 128, 140);
                else if (inSweep && p.distance > r * 0.68 && p.distance < r * 0.82)
                    c = along <= lit - start ? ring : RGB(52, 56, 64);
                else if (inSweep && p.distance > r * 0.86 && std::fmod(along + 1, sweep / 10) < 2)
                    c = RGB(190, 196, 206);
            }
            Put(sheet, left + x, top + y, c, 255);
        }
}

// The turning cap of the rotated-picture knobs: a round knob with a pointer at its bottom, in 32
// bits with its corners left out through alpha.
void PaintCap(CQN_DIB& sheet, int left, int top, int side)
{
    const double r = side / 2.0 - 0.5;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const Polar p = PolarOf(x, y, side);
            const double cover = p.distance > r ? 0 : p.distance > r - 1 ? r - p.distance : 1;
            COLORREF c = Mix(RGB(210, 214, 222), RGB(90, 96, 108), (x + y) / (2.0 * side));
            if (std::fabs(x + 0.5 - side / 2.0) < 1.6 && y > side / 2 + 3 && y < side - 3)
                c = RGB(250, 250, 250);
            Put(sheet, left + x, top + y, c, static_cast<BYTE>(cover * 255));
        }
}

struct SSkins
{
    CQN_DIB needle;     // the 300-degree face, the full-circle face, the face on magenta
    CQN_DIB design;     // 32 bits: face, lit face, cap; and the full-circle face and lit face below
    CQN_DIB strip;      // 8 x 4 frames of the sweep lighting up
    CQN_DIB greyStrip;  // the same, grey

    SSkins()
    {
        needle.Create(3 * kDial, kDial, 24, 0);
        PaintFace(needle, 0, 0, kDial, 30, 300, -1);
        PaintFace(needle, kDial, 0, kDial, 0, 360, -1);
        PaintFace(needle, 2 * kDial, 0, kDial, 30, 300, -1, kLit, kKey);

        design.Create(3 * kDial, 2 * kDial, 32, 0);
        for (int y = 0; y < 2 * kDial; ++y)
            for (int x = 0; x < 3 * kDial; ++x)
                Put(design, x, y, 0, 0);
        PaintFace(design, 0, 0, kDial, 30, 300, -1);
        PaintFace(design, kDial, 0, kDial, 30, 300, 400);
        PaintCap(design, 2 * kDial + 14, 14, 36);
        PaintFace(design, 0, kDial, kDial, 0, 360, -1);
        PaintFace(design, kDial, kDial, kDial, 0, 360, 400, RGB(80, 200, 255));
        design.PremultiplyAlpha();

        strip.Create(kFramesX * kFrame, kFramesY * kFrame, 24, 0);
        greyStrip.Create(kFramesX * kFrame, kFramesY * kFrame, 24, 0);
        const int frames = kFramesX * kFramesY;
        for (int n = 0; n < frames; ++n)
        {
            const int left = (n % kFramesX) * kFrame, top = (n / kFramesX) * kFrame;
            const double lit = 30 + 300.0 * n / (frames - 1);
            PaintFace(strip, left, top, kFrame, 30, 300, lit);
            PaintFace(greyStrip, left, top, kFrame, 30, 300, lit, RGB(110, 110, 110));
        }
    }
};

class CKnobsPage : public CDemoPageWindow
{
  public:
    CKnobsPage() : CDemoPageWindow(kPage) {}

    BOOL Open()
    {
        if (!OpenPageWindow("Knobs", kWidth, kHeight))
            return FALSE;
        AddKnobs();
        return TRUE;
    }

    ~CKnobsPage() override { m_knobs.clear(); }

  protected:
    void DrawBackground(CDC& dc, const CRect&) override
    {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(200, 206, 216));
        const char* const rows[] = {"Needle: 0, 25, default 50, 75, 100, transparent, disabled",
                                    "Film strip: 0, 10, 20, 31, disabled",
                                    "Rotated picture: 0, 30, 60, 100, disabled",
                                    "Full circle: needle 0, 25, 60; rotated picture 30, 80"};
        for (int i = 0; i < 4; ++i)
            dc.TextOut(12, 8 + 102 * i, rows[i]);
    }

  private:
    CQN_Knob& Add(int x, int y, tagsQNKInitProperties record, long position, bool enabled = true)
    {
        m_knobs.push_back(std::make_unique<CQN_Knob>());
        CQN_Knob& knob = *m_knobs.back();
        record.options |= QNK_OPT_CREATE | QNK_OPT_INIT;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{x, y, x + kDial, y + kDial};
        record.position = position;
        knob.CreateDefaultKnob(this, 4000 + static_cast<UINT>(m_knobs.size()), &record);
        if (!enabled)
            knob.EnableWindow(FALSE);
        return knob;
    }

    void AddKnobs()
    {
        const int top[] = {28, 130, 232, 334};
        tagsQNKInitProperties needle;
        needle.options = QNK_OPT_KNOBCOLOR | QNK_OPT_NEEDLEREDUCTION;
        needle.range = 100;
        needle.defaultPosition = 50;
        needle.background = &m_skins.needle;
        needle.placement = RECT{0, 0, kDial, kDial};
        needle.penColor = RGB(250, 250, 250);
        needle.defaultColor = kLit;
        needle.needleReduction = 12;
        int x = 12;
        for (const long position : {0L, 25L, 50L, 75L, 100L})
        {
            Add(x, top[0], needle, position);
            x += kDial + 10;
        }
        tagsQNKInitProperties transparent = needle;
        transparent.flags = QNK_TRANSPARENT;
        transparent.placement = RECT{2 * kDial, 0, 3 * kDial, kDial};
        Add(x, top[0], transparent, 65);
        Add(x + kDial + 10, top[0], needle, 30, false);

        tagsQNKInitProperties film;
        film.options = QNK_OPT_CINEMA | QNK_OPT_DIBDISABLED;
        film.flags = QNK_CINEMA;
        film.range = kFramesX * kFramesY - 1;
        film.background = &m_skins.strip;
        film.disabled = &m_skins.greyStrip;
        film.placement = RECT{0, 0, kFrame, kFrame};
        film.imageCount = SIZE{kFramesX, kFramesY};
        x = 12;
        for (const long position : {0L, 10L, 20L, 31L})
        {
            Add(x, top[1] + 8, film, position);
            x += kDial + 10;
        }
        Add(x, top[1] + 8, film, 14, false);

        tagsQNKInitProperties design;
        design.options = QNK_OPT_POSITIONINDICATORDIB | QNK_OPT_KNOBDIB;
        design.flags = QNK_EXTENDEDDESIGN;
        design.range = 100;
        design.background = &m_skins.design;
        design.placement = RECT{0, 0, kDial, kDial};
        design.indicatorPlacement = RECT{kDial, 0, 2 * kDial, kDial};
        design.knobPlacement = RECT{2 * kDial + 14, 14, 2 * kDial + 50, 50};
        x = 12;
        for (const long position : {0L, 30L, 60L, 100L})
        {
            Add(x, top[2], design, position);
            x += kDial + 10;
        }
        Add(x, top[2], design, 45, false);

        tagsQNKInitProperties fullNeedle = needle;
        fullNeedle.flags = QNK_360DEGREES;
        fullNeedle.placement = RECT{kDial, 0, 2 * kDial, kDial};
        tagsQNKInitProperties fullDesign = design;
        fullDesign.flags = QNK_EXTENDEDDESIGN | QNK_360DEGREES;
        fullDesign.placement = RECT{0, kDial, kDial, 2 * kDial};
        fullDesign.indicatorPlacement = RECT{kDial, kDial, 2 * kDial, 2 * kDial};
        x = 12;
        for (const long position : {0L, 25L, 60L})
        {
            Add(x, top[3], fullNeedle, position);
            x += kDial + 10;
        }
        for (const long position : {30L, 80L})
        {
            Add(x, top[3], fullDesign, position);
            x += kDial + 10;
        }
    }

    SSkins m_skins;
    std::vector<std::unique_ptr<CQN_Knob>> m_knobs;
};

HWND Create(HINSTANCE)
{
    return OpenDemoPage<CKnobsPage>();
}

DemoPageRegistration registration("knobs", Create);
} // namespace demo_knobs_page
