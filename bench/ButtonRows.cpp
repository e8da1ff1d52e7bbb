// The universal button's painting: its drawer painting a 200 x 40 nine-grid button with a caption into
// the button's render context, the look changing at every paint, beside the same skin and caption drawn
// by hand with QNGUI_DrawGenericOptions and DrawText.
#include <windows.h>

#include <afxwin.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "BenchPictures.h"
#include "BenchRunner.h"
#include "BenchSurface.h"
#include "QNControlRC.h"
#include "QNGUIGenericDrawing.h"
#include "QN_ControlBase.h"
#include "QN_DIB.h"
#include "QN_UniButtonGUIBase.h"

using namespace qnbench;

namespace
{
constexpr int kWidth = 200, kHeight = 40, kSkinWidth = 60, kSkinHeight = 24;
constexpr int kLooks = 4; // standard, pressed, hilite, disabled
const char* const kCaption = "Master volume";
const COLORREF kTextColors[kLooks] = {RGB(250, 250, 250), RGB(255, 220, 120), RGB(180, 230, 255), RGB(120, 120, 120)};

// What the drawer reads of a button: the control base keeps size, state and flags; the caption here.
class CBenchButton : public CQN_ControlBase
{
  public:
    CString getText() override { return m_text; }
    void setText(CString text) override { m_text = text; }

  private:
    CString m_text;
};

// The skin of a look: the generated picture tinted per look, so that every look differs.
void FillSkin(uint8_t* bgra, int look)
{
    const std::vector<uint8_t> pixels = MakePicture(kSkinWidth, kSkinHeight, false);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        bgra[i] = uint8_t(pixels[i] / 2 + 30 * look);
        bgra[i + 1] = pixels[i + 1];
        bgra[i + 2] = uint8_t(pixels[i + 2] / 2 + 100 - 20 * look);
        bgra[i + 3] = 255;
    }
}

struct SButtonPaintInput
{
    SButtonPaintInput()
        : reference(CreateCompatibleDC(nullptr)), other(kWidth, kHeight),
          sources{{kSkinWidth, kSkinHeight}, {kSkinWidth, kSkinHeight}, {kSkinWidth, kSkinHeight},
                  {kSkinWidth, kSkinHeight}}
    {
        options.borders = RECT{8, 6, 8, 6};
        options.center = 1; // stretch; the edges take the centre's mode
        control.Size = CQNSize<int>(kWidth, kHeight);
        control.Text = CString(kCaption);
        control.State = QNSTATE_ENABLED | QNSTATE_TEXTCHANGED;
        control.ExtendedFlags = QNB_XFLG_GENERICDRAWING;
        control.CQNPropertyChangedListenerAccu::registerListener(&drawer, 0);
        rc.Size = CQNSize<int>(kWidth, kHeight);
        drawer.GenericOptions = CQN_UniButtonGUIBase::GenericOptionsPtr(new tagsQNGUIGenericOptions(options));
        CQN_UniButtonGUIBase::DIBPtr pictures[kLooks];
        for (int look = 0; look < kLooks; ++look)
        {
            if (!sources[look])
                return;
            FillSkin(sources[look].bits(), look);
            pictures[look] = CQN_UniButtonGUIBase::DIBPtr(new CQN_DIB());
            if (!pictures[look]->Create(kSkinWidth, kSkinHeight, 32, 0))
                return;
            for (int y = 0; y < kSkinHeight; ++y)
                std::memcpy(pictures[look]->GetLinePtr(y), sources[look].bits() + size_t(y) * kSkinWidth * 4,
                            size_t(kSkinWidth) * 4);
        }
        drawer.StandardDIB = pictures[0];
        drawer.PressedDIB = pictures[1];
        drawer.MouseOverDIB = pictures[2];
        drawer.DisabledDIB = pictures[3];
        drawer.TextColor = Color(kTextColors[0]);
        drawer.PressedTextColor = Color(kTextColors[1]);
        drawer.HiliteTextColor = Color(kTextColors[2]);
        drawer.DisabledTextColor = Color(kTextColors[3]);
        options.source = RECT{0, 0, kSkinWidth, kSkinHeight};

        // The hand-drawn button: its font made once from the same description, kept selected, and the
        // caption's place worked out once.
        const LOGFONTA description = *drawer.StandardFont.Get();
        font.CreateFontIndirect(&description);
        fontSelection = SelectObject(other.dc(), font.GetSafeHandle());
        SetBkMode(other.dc(), TRANSPARENT);
        SIZE extent = {0, 0};
        GetTextExtentPoint32A(other.dc(), kCaption, int(std::strlen(kCaption)), &extent);
        textRect = CRect(kWidth / 2 - extent.cx / 2, kHeight / 2 - extent.cy / 2, kWidth, kHeight);
        ready = reference && other && font.GetSafeHandle();
    }
    ~SButtonPaintInput()
    {
        control.CQNPropertyChangedListenerAccu::unregisterListener(&drawer);
        if (fontSelection)
            SelectObject(other.dc(), fontSelection);
        if (reference)
            DeleteDC(reference);
    }

    static RGBAColor<short> Color(COLORREF c) { return RGBAColor<short>(GetRValue(c), GetGValue(c), GetBValue(c), 255); }

    // One paint by the drawer, in the next look.
    void PaintLibrary()
    {
        const int look = libraryStep++ % kLooks;
        static const unsigned int states[kLooks] = {QNSTATE_ENABLED, QNSTATE_ENABLED | QNSTATE_PRESSED,
                                                    QNSTATE_ENABLED | QNSTATE_MOUSEOVER, 0};
        control.State = states[look] | QNSTATE_TEXTCHANGED;
        rc.BeginDrawing(CDC::FromHandle(reference));
        switch (look)
        {
        case 0:
            drawer.DrawStandard(&rc, &control);
            break;
        case 1:
            drawer.DrawPressed(&rc, &control);
            break;
        case 2:
            drawer.DrawHilite(&rc, &control);
            break;
        default:
            drawer.DrawDisabled(&rc, &control);
            break;
        }
        rc.EndDrawing();
        GdiFlush();
    }

    // The same look drawn by hand.
    void PaintByHand()
    {
        const int look = otherStep++ % kLooks;
        const CRect target(0, 0, kWidth, kHeight);
        QNGUI_DrawGenericOptions(other.dc(), &target, sources[look].dc(), &options, 0);
        SetTextColor(other.dc(), kTextColors[look]);
        RECT r = textRect;
        DrawTextA(other.dc(), kCaption, -1, &r, 0);
        GdiFlush();
    }

    CBenchButton control;
    CQN_UniButtonGUIBase drawer;
    CQNControlRC rc;
    HDC reference;
    CBenchSurface other;
    CBenchSurface sources[kLooks];
    tagsQNGUIGenericOptions options;
    CFont font;
    HGDIOBJ fontSelection = nullptr;
    CRect textRect;
    int libraryStep = 0;
    int otherStep = 0;
    bool ready = false;
};

std::string CompareButtons(SButtonPaintInput& input, std::string& note)
{
    // Both drew the standard look once.
    CBitmap* buffer = input.rc.GetBackBuffer();
    DIBSECTION section = {};
    if (!buffer || !GetObject(buffer->GetSafeHandle(), sizeof(section), &section) || !section.dsBm.bmBits)
        return "the drawer's render context has no back buffer";
    GdiFlush();
    const SDifference d = CompareColours(static_cast<const uint8_t*>(section.dsBm.bmBits), input.other.bits(),
                                         size_t(kWidth) * kHeight);
    char text[96];
    std::snprintf(text, sizeof(text), "differs from the hand-drawn button by %.2f on average, at most %d", d.mean,
                  d.largest);
    note = d.largest == 0 ? "same pixels as the hand-drawn button" : text;
    return d.mean > 2 ? "the buttons are not the same picture (" + std::string(text) + ")" : "";
}

void AddButtonGroup(CBenchRunner& runner)
{
    auto input = std::make_shared<SButtonPaintInput>();
    if (!input->ready)
    {
        runner.Fail("cannot make the button's skins and layers");
        return;
    }
    runner.Row("Paint a 200 x 40 nine-grid button with caption, state changing at every paint", Latency("us/paint", 1e6))
        .Library("CQN_UniButtonGUIBase", [input] { input->PaintLibrary(); })
        .Alternative("QNGUI_DrawGenericOptions + DrawText", [input] { input->PaintByHand(); })
        .Check([input](std::string& note) { return CompareButtons(*input, note); });
}
} // namespace

QN_BENCH_GROUP(65, "button", AddButtonGroup);
