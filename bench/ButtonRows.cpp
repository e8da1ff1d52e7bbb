// The universal button's painting: its drawer painting a 200 x 40 nine-grid button with a caption into
// the button's render context, the look changing at every paint, beside the same skin and caption drawn
// by hand with QNGUI_DrawGenericOptions and DrawText; and the button window taken through its four
// looks, each shown at once, beside an owner-drawn system button whose parent blits the same pictures
// and draws the same caption.
#include <windows.h>

#include <afxwin.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchPictures.h"
#include "BenchRunner.h"
#include "BenchSurface.h"
#include "QNControlRC.h"
#include "QNGUIGenericDrawing.h"
#include "QN_ControlBase.h"
#include "QN_DIB.h"
#include "QN_UniButton.h"
#include "QN_UniButtonGUIBase.h"

using namespace qnbench;

namespace
{
// The skin is smaller than the button, so a paint really has to scale: borders of 8 and 6 leave a
// 44 x 12 centre in the 60 x 24 skin and a 184 x 28 one in the button.
constexpr int kWidth = 200, kHeight = 40, kSkinWidth = 60, kSkinHeight = 24;
constexpr int kLooks = 4; // standard, pressed, hilite, disabled
const char* const kCaption = "Master volume";
// Indexed by look in the order given for kLooks. The window row uses only the first entry, for all
// of its states.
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
        // Halving leaves at most 127, so the offsets cannot overflow a byte: blue reaches at most
        // 127 + 90 = 217 and red 127 + 100 = 227. A source value of 200 in look 2 gives 160 in
        // both channels.
        bgra[i] = uint8_t(pixels[i] / 2 + 30 * look);
        bgra[i + 1] = pixels[i + 1];
        bgra[i + 2] = uint8_t(pixels[i + 2] / 2 + 100 - 20 * look);
        bgra[i + 3] = 255;
    }
}

// Both sides of the paint row: the drawer with a stand-alone control and render context, and a
// memory surface for the hand-drawn button. Both use the same skins, colours and caption, so a
// difference in time comes from the painting. An early return from the constructor leaves ready
// false.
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
        // The drawer gets a copy of its own, taken before options.source is filled in further
        // down; that later value serves the hand-drawn side only.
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
            // Copied row by row through GetLinePtr, so the row order and stride of CQN_DIB do not
            // matter; the source rows are packed at 60 * 4 = 240 bytes.
            for (int y = 0; y < kSkinHeight; ++y)
                std::memcpy(pictures[look]->GetLinePtr(y), sources[look].bits() + size_t(y) * kSkinWidth * 4,
                            size_t(kSkinWidth) * 4);
        }
        // The slots follow the look order of kTextColors and of the switch in PaintLibrary;
        // changing one of them alone would make the two sides paint different looks.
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
        // The old font is remembered because the destructor has to select it back.
        fontSelection = SelectObject(other.dc(), font.GetSafeHandle());
        SetBkMode(other.dc(), TRANSPARENT);
        SIZE extent = {0, 0};
        GetTextExtentPoint32A(other.dc(), kCaption, int(std::strlen(kCaption)), &extent);
        // Only the left and top are centred; the rectangle runs on to the button's far corner,
        // since DrawText without format flags starts at the top left. A caption of 90 x 16 would
        // start at 100 - 45 = 55 and 20 - 8 = 12.
        textRect = CRect(kWidth / 2 - extent.cx / 2, kHeight / 2 - extent.cy / 2, kWidth, kHeight);
        ready = reference && other && font.GetSafeHandle();
    }
    ~SButtonPaintInput()
    {
        // Members are destroyed in reverse order, drawer before control, so without this the
        // control would still hold a pointer to a dead listener.
        control.CQNPropertyChangedListenerAccu::unregisterListener(&drawer);
        // The font member is destroyed before the surface whose DC has it selected, so it must be
        // taken out first.
        if (fontSelection)
            SelectObject(other.dc(), fontSelection);
        if (reference)
            DeleteDC(reference);
    }

    static RGBAColor<short> Color(COLORREF c) { return RGBAColor<short>(GetRValue(c), GetGValue(c), GetBValue(c), 255); }

    // One paint by the drawer, in the next look.
    void PaintLibrary()
    {
        // Each side counts its own paints, so both run through the looks in the same order from
        // standard on, however often the other was timed; step 5 is look 1, pressed.
        const int look = libraryStep++ % kLooks;
        static const unsigned int states[kLooks] = {QNSTATE_ENABLED, QNSTATE_ENABLED | QNSTATE_PRESSED,
                                                    QNSTATE_ENABLED | QNSTATE_MOUSEOVER, 0};
        // Sets the whole state afresh, with the text flag included at each paint whatever the
        // previous one left there. Disabled is simply the absence of QNSTATE_ENABLED.
        control.State = states[look] | QNSTATE_TEXTCHANGED;
        rc.BeginDrawing(CDC::FromHandle(reference));
        // The drawer has one method per look, so the case chosen here has to agree with the state
        // bits set above.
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
        // Counts batched GDI work as part of this paint; PaintByHand flushes too, so the two are
        // timed alike.
        GdiFlush();
    }

    // The same look drawn by hand.
    void PaintByHand()
    {
        const int look = otherStep++ % kLooks;
        const CRect target(0, 0, kWidth, kHeight);
        QNGUI_DrawGenericOptions(other.dc(), &target, sources[look].dc(), &options, 0);
        SetTextColor(other.dc(), kTextColors[look]);
        // DrawText takes a writable rectangle, so it works on a copy and textRect stays as
        // computed.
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

// Paints nothing itself but compares what the last paint of each side left behind. The result has
// meaning only if both last painted the same look, that is, if their step counters are equal
// modulo 4.
std::string CompareButtons(SButtonPaintInput& input, std::string& note)
{
    // Both drew the standard look once.
    CBitmap* buffer = input.rc.GetBackBuffer();
    DIBSECTION section = {};
    // A bitmap that is no DIB section reports a null bmBits, so this also rejects a back buffer
    // whose pixels cannot be read directly.
    if (!buffer || !GetObject(buffer->GetSafeHandle(), sizeof(section), &section) || !section.dsBm.bmBits)
        return "the drawer's render context has no back buffer";
    GdiFlush();
    const SDifference d = CompareColours(static_cast<const uint8_t*>(section.dsBm.bmBits), input.other.bits(),
                                         size_t(kWidth) * kHeight);
    char text[96];
    std::snprintf(text, sizeof(text), "differs from the hand-drawn button by %.2f on average, at most %d", d.mean,
                  d.largest);
    note = d.largest == 0 ? "same pixels as the hand-drawn button" : text;
    // The average decides, not the largest difference: a few strongly differing pixels, such as at
    // glyph edges, are reported in the note but do not fail the row.
    return d.mean > 2 ? "the buttons are not the same picture (" + std::string(text) + ")" : "";
}

// The window row: a library button and an owner-drawn system button, side by side on one popup.
constexpr int kStates = 4;
// The order here is standard, mouse-over, pressed, disabled, which is not the order of kLooks:
// index 1 is mouse-over here and pressed there. kStateSlots and the blocks of the skin sheet
// follow this order.
const unsigned int kStateBits[kStates] = {QNSTATE_ENABLED | QNSTATE_TEXTCHANGED,
                                          QNSTATE_ENABLED | QNSTATE_TEXTCHANGED | QNSTATE_MOUSEOVER,
                                          QNSTATE_ENABLED | QNSTATE_TEXTCHANGED | QNSTATE_PRESSED,
                                          QNSTATE_TEXTCHANGED};
const int kStateSlots[kStates] = {QNB_DIB_STANDARD, QNB_DIB_MOUSEOVER, QNB_DIB_PRESSED, QNB_DIB_DISABLED};

// Two real windows on one popup: the library button, and a system button whose parent paints it in
// HostProc. The pictures, font and caption position of the second are taken or worked out from the
// first, so both should show the same pixels. ready turns true only at the end of the constructor.
struct SWindowInput
{
    SWindowInput() : sheet(new CQN_DIB())
    {
        // One nine-grid sheet of four looks, 60 x 24 each.
        if (!sheet->Create(kSkinWidth * kStates, kSkinHeight, 32, 0))
            return;
        for (int look = 0; look < kStates; ++look)
        {
            std::vector<uint8_t> skin(size_t(kSkinWidth) * kSkinHeight * 4);
            FillSkin(skin.data(), look);
            // Each look takes a block of 240 bytes in every sheet row, so look 2 starts at byte
            // 480 of the row.
            for (int y = 0; y < kSkinHeight; ++y)
                std::memcpy(sheet->GetLinePtr(y) + size_t(look) * kSkinWidth * 4, &skin[size_t(y) * kSkinWidth * 4],
                            size_t(kSkinWidth) * 4);
        }
        // The popup is 440 wide and holds the buttons side by side, at x = 10 to 210 and 230 to
        // 430, so that neither covers the other when their pixels are captured.
        if (!host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(20, 20, 460, 80), nullptr, 0))
            return;
        tagsQNBInitProperties record;
        record.options = QNB_OPT_CREATE | QNB_OPT_PREGENERIC | QNB_OPT_INIT | QNB_OPT_MOUSEOVERSTATE |
                         QNB_OPT_SETDISABLED;
        record.style = WS_VISIBLE;
        record.rect = RECT{10, 10, 10 + kWidth, 10 + kHeight};
        record.genericOffset = RECT{8, 6, 8, 6};
        record.genericType = QNB_GENERIC_GENERATE;
        record.flags = QNB_GENERIC_GRAPHICS;
        record.SetText(kCaption);
        // All looks refer to the same sheet and differ only in their placement rectangle, 60
        // pixels further right for each state.
        record.standardDIB = sheet.GetPtr();
        record.placement = RECT{0, 0, kSkinWidth, kSkinHeight};
        record.mouseOverDIB = sheet.GetPtr();
        record.mouseOverPlacement = RECT{kSkinWidth, 0, 2 * kSkinWidth, kSkinHeight};
        record.secondDisabledDIB = sheet.GetPtr();
        record.secondDisabledPlacement = RECT{3 * kSkinWidth, 0, 4 * kSkinWidth, kSkinHeight};
        if (button.CreateDefaultButton(&host, 1, &record) != 1)
            return;
        // The pressed picture is not part of the record and is added after creation, from the
        // third block, x = 120 to 180.
        CRect pressedBlock(2 * kSkinWidth, 0, 3 * kSkinWidth, kSkinHeight);
        button.SetDIB(QNB_DIB_PRESSED, sheet.GetPtr(), &pressedBlock);
        button.SetTextColor(kTextColors[0]);
        button.UpdateWindow();

        // The owner-drawn button: the same four pictures in memory DCs, the same font and place.
        for (int s = 0; s < kStates; ++s)
        {
            // Takes the pictures from the button and draws them into button-sized surfaces, so
            // that the system button's paint needs only a plain BitBlt and no scaling.
            CQN_DIB* picture = button.GetDIB(kStateSlots[s], nullptr);
            if (!picture || !looks[s])
                return;
            picture->Draw(CDC::FromHandle(looks[s].dc()), 0, 0, SRCCOPY, 255);
        }
        // Rebuilds the font from the description of the one the drawer uses, which gives this
        // struct a font of its own to select and destroy.
        const CQN_UniButtonGUIBase::FontPtr drawn = button.GetDrawer()->Font.Get();
        LOGFONTA description = {};
        if (!drawn || !drawn->GetObject(sizeof(description), &description) || !font.CreateFontIndirect(&description))
            return;
        other = CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 230, 10, kWidth, kHeight,
                                host.m_hWnd, reinterpret_cast<HMENU>(2), nullptr, nullptr);
        // The pointer is stored before the procedure is swapped, so HostProc finds its object from
        // its first message on.
        SetWindowLongPtrA(host.m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_previousProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(host.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostProc)));
        HDC screen = GetDC(nullptr);
        HGDIOBJ previous = SelectObject(screen, font.GetSafeHandle());
        SIZE extent = {0, 0};
        GetTextExtentPoint32A(screen, kCaption, int(std::strlen(kCaption)), &extent);
        SelectObject(screen, previous);
        ReleaseDC(nullptr, screen);
        textRect = CRect(kWidth / 2 - extent.cx / 2, kHeight / 2 - extent.cy / 2, kWidth, kHeight);
        // Sends the first paint at once through HostProc, so looks, font and textRect must all be
        // ready by here.
        UpdateWindow(other);
        ready = other != nullptr;
    }
    ~SWindowInput()
    {
        // HostProc reads this object's members, so the former procedure goes back before the
        // windows are torn down. After an early return from the constructor m_previousProc is null
        // and there is nothing to restore.
        if (host.m_hWnd && m_previousProc)
            SetWindowLongPtrA(host.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
        button.DestroyWindow();
        // Destroying the popup also destroys the system button, its child window.
        host.DestroyWindow();
    }

    // The parent of the owner-drawn button draws it from the state it keeps.
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The window's user data leads from the static callback back to the object.
        auto* self = reinterpret_cast<SWindowInput*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (message == WM_DRAWITEM && self)
        {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            const RECT& r = item->rcItem;
            BitBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, self->looks[self->otherState].dc(), 0,
                   0, SRCCOPY);
            // The DC belongs to the button being drawn, so its former font is selected back before
            // returning.
            HGDIOBJ previous = SelectObject(item->hDC, self->font.GetSafeHandle());
            SetBkMode(item->hDC, TRANSPARENT);
            SetTextColor(item->hDC, kTextColors[0]);
            RECT text = self->textRect;
            DrawTextA(item->hDC, kCaption, -1, &text, 0);
            SelectObject(item->hDC, previous);
            // Tells the sender that the item was drawn; other messages go on to the procedure that
            // was there before.
            return TRUE;
        }
        return CallWindowProcA(self ? self->m_previousProc : DefWindowProcA, hwnd, message, wParam, lParam);
    }

    void ShowLibrary(int state)
    {
        // The state is set first, then UpdateWindow sends the paint without waiting for the
        // message loop, so the painting falls within the timed call.
        button.State = kStateBits[state];
        button.Invalidate(FALSE);
        button.UpdateWindow();
    }

    void ShowOther(int state)
    {
        // Has to be stored before UpdateWindow, which reaches HostProc synchronously and picks the
        // picture by this value.
        otherState = state;
        InvalidateRect(other, nullptr, FALSE);
        UpdateWindow(other);
    }

    SmartPointer<CQN_DIB> sheet;
    CWnd host;
    CQN_UniButton button;
    HWND other = nullptr;
    CBenchSurface looks[kStates] = {{kWidth, kHeight}, {kWidth, kHeight}, {kWidth, kHeight}, {kWidth, kHeight}};
    CFont font;
    CRect textRect;
    int otherState = 0;
    bool ready = false;

  private:
    WNDPROC m_previousProc = nullptr;
};

// The window's pixels as the screen shows them.
std::vector<uint32_t> Capture(HWND window)
{
    CBenchSurface copy(kWidth, kHeight);
    // Reads back from the window's client area, so the window must be visible and uncovered for
    // the copy to show its own pixels.
    HDC dc = GetDC(window);
    BitBlt(copy.dc(), 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    // The copy must be finished before its bits are read directly.
    GdiFlush();
    const auto* bits = reinterpret_cast<const uint32_t*>(copy.bits());
    std::vector<uint32_t> pixels(bits, bits + size_t(kWidth) * kHeight);
    // The fourth byte carries no colour and GDI does not keep it meaningful, so it is cleared to
    // stop it from counting as a difference.
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

// Shows and captures both buttons in each state and stops at the first mismatch. Unlike
// CompareButtons it allows no tolerance: a single differing pixel fails the row.
std::string CompareWindows(SWindowInput& input, std::string& note)
{
    for (int state = 0; state < kStates; ++state)
    {
        input.ShowLibrary(state);
        input.ShowOther(state);
        const std::vector<uint32_t> library = Capture(input.button.m_hWnd), other = Capture(input.other);
        size_t differing = 0;
        for (size_t i = 0; i < library.size(); ++i)
            differing += library[i] != other[i] ? 1 : 0;
        if (differing != 0)
            return "look " + std::to_string(state) + ": " + std::to_string(differing) +
                   " pixels differ from the owner-drawn button";
    }
    note = "same pixels as the owner-drawn button in all four looks";
    return "";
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

    // The window inputs are made after the first row has been added, so if they fail that row
    // stays and the failure is recorded beside it.
    auto windows = std::make_shared<SWindowInput>();
    if (!windows->ready)
    {
        runner.Fail("cannot make the button windows");
        return;
    }
    // One operation paints all four states, so the factor is divided by kStates: an operation of
    // 100 microseconds is reported as 0.0001 * 250000 = 25 us/state.
    runner.Row("Button: four states painted", Latency("us/state", 1e6 / kStates))
        .Library("CQN_UniButton",
                 [windows] {
                     for (int state = 0; state < kStates; ++state)
                         windows->ShowLibrary(state);
                 })
        .Alternative(
            "BS_OWNERDRAW button, BitBlt + DrawText",
            [windows] {
                for (int state = 0; state < kStates; ++state)
                    windows->ShowOther(state);
            },
            0.8)
        .Check([windows](std::string& note) { return CompareWindows(*windows, note); });
}
} // namespace

// Order 65 places these rows after the blend group, which registers with 40.
QN_BENCH_GROUP(65, "button", AddButtonGroup);
