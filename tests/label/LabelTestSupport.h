// What the label tests share: a control that answers a drawer's questions without a window, host and
// caption dialogs that record what labels send them, a recorder of the label's listener calls and of
// the drawer's text offers, pictures, fonts and an icon made in code, and pixel helpers.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "QN_BeautyDialogDesignerListenerAccu.h"
#include "QN_ControlBase.h"
#include "QN_DIB.h"
#include "QN_Static.h"
#include "QN_StaticGUIBase.h"
#include "QN_StaticListener.h"
#include "QnTestDrawingDialog.h"
#include "QnTestImage.h"

namespace labeltest
{
using qntest::Image32;
using qntest::Rgb;

// Colours the tests tell their looks and pictures apart by.
constexpr COLORREF kRed = RGB(220, 20, 30);
constexpr COLORREF kGreen = RGB(20, 200, 40);
constexpr COLORREF kBlue = RGB(30, 40, 210);

// A control without a window for the drawer: its text is its own, everything else the data block's.
class TestControl : public CQN_ControlBase
{
  public:
    TestControl(int width, int height, unsigned int flags = 0)
    {
        Size = CQNSize<int>(width, height);
        Flags = flags;
        CtrlID = 77;
    }
    CString getText() override { return text; }
    void setText(CString value) override { text = value; }
    CString text;
};

struct Message
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A dialog (plain, or composing its memory-drawn controls with the flags of DrawingDialog) that
// records the commands and the library's messages its children send or post it.
class HostDialog : public qntest::DrawingDialog
{
  public:
    explicit HostDialog(DWORD dialogFlags = 0, int width = 240, int height = 160,
                        DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN)
        : qntest::DrawingDialog(dialogFlags, width, height, style)
    {
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND || message >= WM_APP)
        {
            received.push_back({message, wParam, lParam});
            if (onMessage)
                onMessage(message, wParam);
        }
        return qntest::DrawingDialog::WindowProc(message, wParam, lParam);
    }
    size_t Count(UINT message) const
    {
        size_t n = 0;
        for (const Message& m : received)
            n += m.message == message ? 1 : 0;
        return n;
    }
    std::vector<Message> received;
    std::function<void(UINT, WPARAM)> onMessage;
};

// A dialog that is a designer-listener accumulator and tells its listeners of its title and its
// activation as the skinned dialog does.
class CaptionDialog : public HostDialog, public CQN_BeautyDialogDesignerListenerAccu
{
  public:
    CaptionDialog() { SetWindowText("Mixer settings"); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT result = HostDialog::WindowProc(message, wParam, lParam);
        CQN_Sender sender(static_cast<CWnd*>(this), 0);
        if (message == WM_SETTEXT)
            static_cast<void>(NotifySetText(&sender, this));
        else if (message == WM_ACTIVATE)
            static_cast<void>(NotifyActivate(&sender, this, LOWORD(wParam),
                                             CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam)));
        return result;
    }
};

// Records the label's listener calls as "<call>(<id>,<x>,<y>)" and the text offers it hands on.
class LabelRecorder : public CQN_StaticListener
{
  public:
    void qnsBackgroundDraw(CQN_Sender* sender, CDC* dc) override
    {
        calls.push_back("paint(" + std::to_string(sender->m_nCtrlID) + ")");
        dcs.push_back(dc);
    }
    bool qnsDrawText(CQN_Sender* sender, const SDrawTextInfo& info) override
    {
        calls.push_back("text(" + std::to_string(sender->m_nCtrlID) + ")");
        offers.push_back(info);
        offerRects.push_back(*info.rect);
        offerTexts.push_back(info.text);
        offerColors.push_back(*info.color);
        return drawsText ? drawsText(info) : false;
    }
    void qnsLButtonDown(CQN_Sender* sender, UINT flags, CPoint* point) override { Mouse("down", sender, flags, point); }
    void qnsLButtonUp(CQN_Sender* sender, UINT flags, CPoint* point) override { Mouse("up", sender, flags, point); }
    void qnsMouseMove(CQN_Sender* sender, CPoint* point) override { Mouse("move", sender, 0, point); }

    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0)
                found.push_back(c);
        return found;
    }

    std::vector<std::string> calls;
    std::vector<CDC*> dcs;
    std::vector<SDrawTextInfo> offers; // pointers inside are valid only during the call
    std::vector<CRect> offerRects;
    std::vector<std::string> offerTexts;
    std::vector<RGBAColor<short>> offerColors;
    std::function<bool(const SDrawTextInfo&)> drawsText; // answers the offer; false when unset
    std::function<void(const std::string&)> onMouse;     // runs after each mouse call, with its name

  private:
    void Mouse(const char* what, CQN_Sender* sender, UINT flags, CPoint* point)
    {
        calls.push_back(std::string(what) + "(" + std::to_string(sender->m_nCtrlID) + "," + std::to_string(point->x) +
                        "," + std::to_string(point->y) + (flags ? "," + std::to_string(flags) : "") + ")");
        if (onMouse)
            onMouse(what);
    }
};

// The drawer's own text offers, seen directly on the drawer (no label in between).
class OfferRecorder : public CQN_StaticGUIBaseListener
{
  public:
    bool qnsguibDrawText(CQN_Sender*, const SDrawTextInfo& info) override
    {
        Offer o;
        o.text = info.text;
        o.rect = *info.rect;
        o.givenRect = *info.givenRect;
        o.format = info.format;
        o.pointMode = info.pointMode;
        o.alphaMode = info.alphaMode;
        o.point = info.point;
        o.color = *info.color;
        o.textFormat = info.textFormat;
        if (info.font && info.font->GetSafeHandle())
            ::GetObjectA(info.font->GetSafeHandle(), sizeof(o.font), &o.font);
        CDC* dc = info.rc ? info.rc->GetDC() : nullptr;
        o.graphicsMode = dc ? ::GetGraphicsMode(dc->GetSafeHdc()) : 0;
        offers.push_back(o);
        return answer ? answer(info) : false;
    }
    bool qnsguibBackgroundDraw(CQN_Sender*, IQNMemoryRC*) override
    {
        ++paints;
        return false;
    }
    bool qnsguibIconDraw(CQN_Sender*, IQNMemoryRC*, HICON, const CRect&) override
    {
        ++icons;
        return false;
    }

    struct Offer
    {
        std::string text;
        CRect rect, givenRect;
        UINT format = 0;
        int pointMode = 0, alphaMode = 0;
        POINT point = {0, 0};
        RGBAColor<short> color;
        UINT textFormat = 0;
        LOGFONTA font = {};
        int graphicsMode = 0;
    };
    std::vector<Offer> offers;
    int paints = 0;
    int icons = 0;
    std::function<bool(const SDrawTextInfo&)> answer;
};

// A non-antialiased Arial description, so that text pixels have exactly the text colour.
inline LOGFONTA SharpFont(int height, int weight = FW_NORMAL)
{
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfQuality = NONANTIALIASED_QUALITY;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(font.lfFaceName, "Arial", LF_FACESIZE);
    return font;
}

inline SmartPointer<LOGFONTA> FontPtr(const LOGFONTA& font)
{
    return SmartPointer<LOGFONTA>(new LOGFONTA(font));
}

// A 24-bit picture of w x h filled with one colour; Paint puts rectangles of other colours in.
void MakeSheet(CQN_DIB& dib, int width, int height, COLORREF fill);
void PaintSheet(CQN_DIB& dib, const RECT& rect, COLORREF color);
// The record of a shown child label at rect (no text) whose background is generated from the whole
// sheet as a nine-grid with borders of 4 and a stretched centre.
tagsQNSInitProperties GeneratedRecord(const CRect& rect, CQN_DIB& sheet);
// A 32-bit premultiplied picture of w x h in one colour and alpha.
void MakePremultiplied(CQN_DIB& dib, int width, int height, COLORREF color, BYTE alpha);

// An opaque 32 x 32 icon of one colour, made in code and destroyed with the object.
class SolidIcon
{
  public:
    explicit SolidIcon(COLORREF color);
    ~SolidIcon();
    SolidIcon(const SolidIcon&) = delete;
    SolidIcon& operator=(const SolidIcon&) = delete;
    HICON get() const { return m_icon; }

  private:
    HICON m_icon = nullptr;
};

// Pixels of the given colour (RGB of a COLORREF) inside r; their count.
int CountColor(const Image32& image, COLORREF color, const RECT& r);
inline int CountColor(const Image32& image, COLORREF color)
{
    return CountColor(image, color, RECT{0, 0, image.width, image.height});
}
// The smallest rectangle holding the pixels of the colour; empty when there is none.
CRect BoundsOf(const Image32& image, COLORREF color);

// The width and height of text in a font, measured the way the drawer measures.
SIZE Measure(const LOGFONTA& font, const char* text);

// Draws the drawer's state afresh into a picture of the control's size prefilled with `fill`,
// through a render context on the picture's DC: buffered (the default) or drawing straight into it.
Image32 DrawLabel(CQN_StaticGUIBase& drawer, CQN_ControlBase& control, bool disabled = false, uint32_t fill = 0,
                  bool buffered = true);

// The client area of a label as its paint draws it.
Image32 RenderLabel(CQN_Static& label, uint32_t fill = 0);
} // namespace labeltest
