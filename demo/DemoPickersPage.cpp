// The two-dimensional pickers as a host makes them from records, with pictures made in code: an
// envelope of points in a point field (three point pictures, overlapping points in z order, the line
// through the points drawn by the field's function stage, the information box of a point); an
// anti-aliased colour wheel with its fundamental-colour marks, a reticle and the line to it; a colour
// table over a gradient picture with its cross-hair.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "DemoPages.h"
#include "QN_ColorWheel.h"
#include "QN_DIB.h"
#include "QN_FarbTafelCtrl.h"
#include "QN_PointField.h"

namespace demo_pickers_page
{
constexpr int kWidth = 560;
constexpr int kHeight = 300;
constexpr COLORREF kPage = RGB(46, 52, 64);
constexpr COLORREF kKey = RGB(255, 0, 255);

// A round point of the diameter, a darker rim, on magenta.
void MakeBall(CQN_DIB& picture, int diameter, COLORREF fill)
{
    picture.Create(diameter, diameter, 24, 0);
    const int r = diameter / 2;
    const COLORREF rim = RGB(GetRValue(fill) / 2, GetGValue(fill) / 2, GetBValue(fill) / 2);
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x)
        {
            const int dx = x - r, dy = y - r, d2 = dx * dx + dy * dy;
            Put(picture, x, y, d2 > r * r ? kKey : d2 > (r - 2) * (r - 2) ? rim : fill);
        }
}

// A grid on the field's ground, and the envelope's line through the points from left to right.
class CEnvelopeField : public CQN_PointField
{
  public:
    // The point whose information box the page shows.
    long shown = -1;

  protected:
    bool BackGroundLayerPaint(CDC* dc) override
    {
        const CRect draw = getDrawRect();
        for (int x = draw.left; x < draw.right; x += 40)
            dc->FillSolidRect(x, draw.top, 1, draw.Height(), RGB(48, 58, 72));
        for (int y = draw.top; y < draw.bottom; y += 40)
            dc->FillSolidRect(draw.left, y, draw.Width(), 1, RGB(48, 58, 72));
        return true;
    }

    bool FunctionLayerPaint(CDC* dc) override
    {
        std::vector<POINT> line;
        for (long i = 0; i < m_nPointCount; ++i)
        {
            QNPF_VALUE_POINT value = GetPoint(i);
            line.push_back(ValueToPixel(&value));
        }
        std::sort(line.begin(), line.end(), [](const POINT& a, const POINT& b) { return a.x < b.x; });
        CPen pen(PS_SOLID, 2, RGB(240, 190, 60));
        CPen* old = dc->SelectObject(&pen);
        if (!line.empty())
            dc->Polyline(line.data(), static_cast<int>(line.size()));
        dc->SelectObject(old);
        return true;
    }

    // The page shows one point's box at every paint, as a drag would.
    bool PaintInfo(CDC* dc) override
    {
        if (shown >= 0 && shown < m_nPointCount)
            m_points[static_cast<size_t>(shown)].infoRequested = 1;
        return CQN_PointField::PaintInfo(dc);
    }
};

class CPickersPage : public CDemoPageWindow
{
  public:
    CPickersPage() : CDemoPageWindow(kPage) {}

    BOOL Open()
    {
        if (!OpenPageWindow("Pickers", kWidth, kHeight))
            return FALSE;
        MakeBall(m_balls[0], 15, RGB(90, 200, 120));
        MakeBall(m_balls[1], 15, RGB(230, 90, 80));
        MakeBall(m_balls[2], 21, RGB(90, 150, 240));
        AddPointField();
        AddColorWheel();
        AddColorTable();
        return TRUE;
    }

    ~CPickersPage() override = default;

  private:
    void AddPointField()
    {
        CQN_DIB* pictures[] = {&m_balls[0], &m_balls[1], &m_balls[2]};
        tagsQNPFInitProperties record = {};
        record.options = QNPF_OPT_CREATE | QNPF_OPT_INIT | QNPF_OPT_INITPICTURES;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{12, 12, 292, 212};
        record.flags = QNPF_INFO_LINES3;
        record.placementWindow = &m_field;
        record.alpha = -1;
        record.pictures = pictures;
        record.pictureCount = 3;
        if (!m_field.CreateDefaultPointField(this, 1000, &record))
            return;
        // The axes map onto the field less a margin, so that the end nodes show whole.
        CRect inner;
        m_field.GetWindowRect(&inner);
        inner.DeflateRect(12, 12);
        m_field.Init(inner, 0, record.flags, record.alpha);
        m_field.setBackgroundColor(RGB(28, 34, 44));
        m_field.SetAxesX(0.0, 1000.0, 1, false);
        m_field.SetAxesY(-48.0, 0.0, 1, false);
        // Attack, decay, sustain and release nodes; the big sustain node lies under a smaller one.
        const struct
        {
            long type;
            double x, y;
            float z;
        } nodes[] = {{1, 0, -48, 0.f},    {2, 120, 0, 0.f},   {1, 330, -12, 0.f},
                     {3, 600, -12, 0.f}, {2, 640, -16, 1.f}, {1, 1000, -48, 0.f}};
        for (const auto& n : nodes)
        {
            QNPF_VALUE_POINT value = {n.x, n.y};
            m_field.AddPoint(n.type, &value, 0, n.z);
        }
        m_field.SetInfoText(2, "Decay", "Time", "Level", RGB(20, 24, 30), RGB(230, 230, 230));
        m_field.SetInfoValues(2, 330.0, -12.0);
        m_field.shown = 2;
    }

    // A ring reticle of 11 x 11 on a sheet, its corners and middle in the wheel's ground colour.
    void AddColorWheel()
    {
        m_reticleSheet.Create(11, 11, 24, 0);
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x)
            {
                const int d2 = (x - 5) * (x - 5) + (y - 5) * (y - 5);
                Put(m_reticleSheet, x, y, d2 <= 25 && d2 >= 9 ? (d2 >= 16 ? RGB(20, 20, 20) : RGB(250, 250, 250)) : kWheelGround);
            }
        tagsQNCWInitProperties record;
        record.options = QNCW_OPT_CREATE | QNCW_OPT_INIT | QNCW_OPT_RETICLE_GRAPHICS | QNCW_OPT_BACKGROUND_COLOR |
                         QNCW_OPT_LINE_COLOR | QNCW_OPT_RETICLE_OFFSET;
        record.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        record.rect = RECT{312, 12, 512, 212};
        record.flags = QNCW_FLG_ANTIALIASED_BACKGROUND | QNCW_FLG_MARK_FUNDAMENTAL_COLORS |
                       QNCW_FLG_MOUSE_WHEEL_Y_INCREASE | QNCW_FLG_MOUSE_WHEEL_HUE_VALUE_ADAPTION;
        record.reticle = &m_reticleSheet;
        record.reticlePlacement = RECT{0, 0, 11, 11};
        record.backgroundColor = kWheelGround;
        record.lineColor = RGB(20, 20, 20);
        record.reticleOffset = 1;
        if (m_wheel.CreateDefaultColorWheel(this, 1001, &record))
            m_wheel.SetHueAndSaturation(200.f, 70.f);
    }

    static constexpr COLORREF kWheelGround = kPage;

    // Hue across, brightness up: a picture of 256 x 64 cut from a sheet with a margin.
    void AddColorTable()
    {
        m_tableSheet.Create(266, 74, 24, 0);
        for (int y = 0; y < 74; ++y)
            for (int x = 0; x < 266; ++x)
            {
                const int hx = std::clamp(x - 5, 0, 255), level = 255 - std::clamp(y - 5, 0, 63) * 4;
                const int r = hx < 128 ? 255 - 2 * hx : 0, g = hx < 128 ? 2 * hx : 255 - 2 * (hx - 128),
                          b = hx < 128 ? 0 : 2 * (hx - 128);
                Put(m_tableSheet, x, y, RGB(r * level / 255, g * level / 255, b * level / 255));
            }
        tagsQNFTCInfoCreate info;
        info.options = QNFTC_OPTION_CREATE | QNFTC_OPTION_INIT;
        info.rect = RECT{12, 224, 20, 232};
        info.parent = this;
        info.id = 1002;
        info.style = WS_CHILD | WS_VISIBLE | SS_NOTIFY;
        info.picture = &m_tableSheet;
        info.source = RECT{5, 5, 261, 69};
        info.flags = QNFTC_FLAG_BITMAPSIZE;
        if (!m_table.CreateFromInfo(&info))
            return;
        m_table.SetRangeX(0, 359);
        m_table.SetRangeY(0, 100);
        m_table.SetValues(200, 60);
    }

    CQN_DIB m_balls[3];
    CEnvelopeField m_field;
    CQN_DIB m_reticleSheet;
    CQN_ColorWheel m_wheel;
    CQN_DIB m_tableSheet;
    CQN_FarbTafelCtrl m_table;
};

HWND Create(HINSTANCE)
{
    return OpenDemoPage<CPickersPage>();
}

DemoPageRegistration registration("pickers", Create);
} // namespace demo_pickers_page
