// Level meters as a mixer shows them, over LED skins made in code: stereo meters on the linear,
// decibel and three-zone scales with held peaks, a reversed and a reduction meter, bars with drawn
// separations, peak markers coloured by zones, a blended meter, horizontal meters and a progress sweep
// caught half-way.
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <vector>

#include "DemoPages.h"
#include "QN_DIB.h"
#include "QN_PeakMeterCtrl.h"

namespace demo_meters_page
{
constexpr int kWidth = 560;
constexpr int kHeight = 330;
constexpr int kLength = 160; // of every meter's scale
constexpr int kCross = 16;     // of a stereo meter
constexpr int kSkinCross = 40; // the skins serve the widest meter
constexpr COLORREF kPage = RGB(34, 38, 46);

COLORREF Dim(COLORREF c)
{
    return RGB(GetRValue(c) / 5 + 12, GetGValue(c) / 5 + 12, GetBValue(c) / 5 + 12);
}

// The LED colour at a position along the scale: green, yellow from 60 %, red from 85 %.
COLORREF Led(int along)
{
    const int percent = along * 100 / kLength;
    return percent < 60 ? RGB(60, 210, 90) : percent < 85 ? RGB(240, 210, 50) : RGB(240, 60, 50);
}

// Lit and unlit LED columns (vertical) or rows: three pixels of light, one dark between segments.
void MakeLeds(CQN_DIB& lit, CQN_DIB& unlit, bool horizontal)
{
    const int w = horizontal ? kLength : kSkinCross, h = horizontal ? kSkinCross : kLength;
    lit.Create(w, h, 24, 0);
    unlit.Create(w, h, 24, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const int along = horizontal ? x : h - 1 - y;
            const bool gap = along % 4 == 3;
            Put(lit, x, y, gap ? RGB(12, 14, 18) : Led(along));
            Put(unlit, x, y, gap ? RGB(12, 14, 18) : Dim(Led(along)));
        }
}

class CMetersPage : public CDemoPageWindow
{
  public:
    CMetersPage() : CDemoPageWindow(kPage) {}

    BOOL Open()
    {
        if (!OpenPageWindow("Level meters", kWidth, kHeight))
            return FALSE;
        MakeLeds(m_verticalLit, m_verticalUnlit, false);
        MakeLeds(m_horizontalLit, m_horizontalUnlit, true);
        m_progress.Create(48, kCross, 24, 0);
        for (int y = 0; y < kCross; ++y)
            for (int x = 0; x < 48; ++x)
                Put(m_progress, x, y, RGB(40 + x * 4, 120 + x * 2, 250));
        AddMeters();
        return TRUE;
    }

  protected:
    void DrawBackground(CDC& dc, const CRect&) override
    {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(200, 205, 215));
        struct Caption
        {
            int x, y;
            const char* text;
        };
        const Caption captions[] = {
            {12, 196, "linear"},      {82, 196, "dB"},          {126, 196, "zones"},     {186, 196, "rev."},
            {244, 196, "reduct."},    {316, 196, "bars"},       {380, 196, "peaks"},     {448, 196, "blend"},
            {212, 232, "horizontal"}, {212, 258, "reversed"}, {212, 284, "reduction"}, {212, 310, "progress"},
        };
        for (const Caption& c : captions)
            dc.TextOut(c.x, c.y, c.text);
    }

  private:
    // A meter at (x, y) whose pictures are the LED skins of its direction.
    CQN_PeakMeterCtrl* Add(int x, int y, DWORD flags, float range = 1.0f, bool pictures = true, int cross = kCross)
    {
        const bool horizontal = (flags & QNP_HORIZONTAL) != 0;
        const CRect rect = horizontal ? CRect(x, y, x + kLength, y + cross) : CRect(x, y, x + cross, y + kLength);
        auto meter = std::make_unique<CQN_PeakMeterCtrl>();
        if (!meter->Create("", WS_CHILD | WS_VISIBLE, rect, this, UINT(100 + m_meters.size())))
            return nullptr;
        CQN_DIB* unlit = horizontal ? &m_horizontalUnlit : &m_verticalUnlit;
        CQN_DIB* lit = horizontal ? &m_horizontalLit : &m_verticalLit;
        meter->Init(0, range, pictures ? unlit : nullptr, pictures ? lit : nullptr, flags,
                    CRect(0, 0, rect.Width(), rect.Height()), CRect(), 1);
        m_meters.push_back(std::move(meter));
        return m_meters.back().get();
    }

    // Two channels of 7 pixels, 2 apart, with held peaks.
    static void Stereo(CQN_PeakMeterCtrl* meter, float left, float right, float leftPeak, float rightPeak)
    {
        if (!meter)
            return;
        meter->SetBars(2, 7, 2, 0, RGB(12, 14, 18));
        meter->SetPeakMaxColor(RGB(250, 250, 250), 3);
        meter->SetLevel(leftPeak, 0, 0, 1);
        meter->SetLevel(left, 0, 0, 1);
        meter->SetLevel(rightPeak, 0, 1, 1);
        meter->SetLevel(right, 0, 1, 1);
    }

    void AddMeters()
    {
        Stereo(Add(20, 30, QNP_DRAWPEAKMAX), 0.55f, 0.4f, 0.8f, 0.62f);
        Stereo(Add(80, 30, QNP_DRAWPEAKMAX | QNP_LOGARITHMIC), 0.2f, 0.08f, 0.5f, 0.3f);
        if (CQN_PeakMeterCtrl* zones = Add(140, 30, QNP_DRAWPEAKMAX | QNP_QOXPEAK, 100.0f))
        {
            zones->SetHighLowPos(0, 24, 96, -10, -40); // -40 at 40 %, -10 at 85 % of the scale
            Stereo(zones, 70.0f, 45.0f, 93.0f, 80.0f);
        }
        Stereo(Add(200, 30, QNP_DRAWPEAKMAX | QNP_REVERSE), 0.5f, 0.3f, 0.7f, 0.45f);
        Stereo(Add(260, 30, QNP_REDUCTION), 0.25f, -0.3f, 0.0f, 0.0f);

        // Four bars filled with their colours, the space between them drawn.
        if (CQN_PeakMeterCtrl* bars = Add(310, 30, QNP_DRAWSEPARATION, 1.0f, false, 40))
        {
            bars->SetBars(4, 8, 2, 1, RGB(70, 76, 90));
            const COLORREF colours[] = {RGB(230, 80, 70), RGB(240, 180, 60), RGB(90, 200, 110), RGB(80, 150, 240)};
            const float levels[] = {0.9f, 0.65f, 0.4f, 0.75f};
            for (int bar = 0; bar < 4; ++bar)
            {
                bars->SetBarColor(bar, colours[bar]);
                bars->SetLevel(levels[bar], 0, bar, 1);
            }
        }

        // Markers coloured by where they stand: green to 96 pixels, yellow to 136, red above.
        if (CQN_PeakMeterCtrl* zones = Add(380, 30, QNP_DRAWPEAKMAX, 1.0f, true, 40))
        {
            zones->SetBars(4, 9, 1, 0, RGB(12, 14, 18));
            zones->SetPeakMaxColor(RGB(255, 60, 60), 4);
            tagsQNPMMaxColor table[] = {{RGB(80, 255, 120), 96}, {RGB(255, 230, 60), 136}};
            zones->SetPeakMaxColors(table, 2);
            const float peaks[] = {0.45f, 0.75f, 0.95f, 0.6f};
            for (int bar = 0; bar < 4; ++bar)
            {
                zones->SetLevel(peaks[bar], 0, bar, 1);
                zones->SetLevel(peaks[bar] * 0.5f, 0, bar, 1);
            }
        }

        // The lit part blended over the unlit LEDs.
        if (CQN_PeakMeterCtrl* blended = Add(450, 30, QNP_USE_ALPHABLENDING, 1.0f, true, 40))
        {
            blended->SetBars(2, 19, 2, 0, RGB(12, 14, 18));
            blended->SetAlpha(110);
            blended->SetLevel(0.7f, 0, 0, 1);
            blended->SetLevel(0.45f, 0, 1, 1);
        }

        Stereo(Add(20, 230, QNP_HORIZONTAL | QNP_DRAWPEAKMAX), 0.6f, 0.5f, 0.85f, 0.7f);
        Stereo(Add(20, 256, QNP_HORIZONTAL | QNP_REVERSE | QNP_DRAWPEAKMAX), 0.45f, 0.3f, 0.6f, 0.55f);
        Stereo(Add(20, 282, QNP_HORIZONTAL | QNP_REDUCTION), 0.3f, -0.2f, 0.0f, 0.0f);
        if (CQN_PeakMeterCtrl* progress = Add(20, 308, QNP_HORIZONTAL | QNP_PROGRESS_INDICATION))
        {
            CRect placement(0, 0, 48, kCross);
            progress->SetProgressIndicationParameters(&m_progress, &placement);
            progress->StartProgressIndication();
            for (int step = 0; step < 30; ++step)
                progress->SendMessage(WM_TIMER, CQN_PeakMeterCtrl::TimerIdProgress, 0);
            // Held half-way for the screenshot.
            progress->KillTimer(CQN_PeakMeterCtrl::TimerIdProgress);
        }
    }

    CQN_DIB m_verticalLit, m_verticalUnlit, m_horizontalLit, m_horizontalUnlit, m_progress;
    std::vector<std::unique_ptr<CQN_PeakMeterCtrl>> m_meters;

  public:
    ~CMetersPage() override { m_meters.clear(); }
};

HWND Create(HINSTANCE)
{
    return OpenDemoPage<CMetersPage>();
}

DemoPageRegistration registration("meters", Create);
} // namespace demo_meters_page
