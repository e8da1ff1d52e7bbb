/*
 * Draws a colour wheel and lets the user pick hue and saturation by moving a reticle over the disc
 * with the mouse or wheel. The reticle's place is kept as its top left corner, in fractions of the
 * wheel's size from the middle with y upwards; hue and saturation are worked out from its centre.
 * Mouse messages either act directly or take the dialog's route and come back through
 * DoMouseAction, and both end in the same press, drag, release and double-click steps. Those steps
 * change the shared data, tell the listeners through Tell, and repaint only if the control
 * survived that.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_ColorWheel.h"

#include <algorithm>
#include <cmath>

#include "QNControlCreation.h"
#include "QNGUIGenericDrawing.h"
#include "QNValueControlMessages.h"
#include "QN_DIB.h"
#include "detail/ColorWheelData.h"
#include "detail/ColorWheelGeometry.h"
#include "detail/GdiHandles.h"

using qngui::value::detail::SWheelFrame;
using qngui::value::detail::SWheelPoint;

BEGIN_MESSAGE_MAP(CQN_ColorWheel, CQNMemoryRCDrawer<CQN_SimpleControl>)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQN_ColorWheel::OnPrintClient)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(QNWM_MOUSEWHEEL_REFLECT, &CQN_ColorWheel::OnMouseWheelReflect)
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

namespace
{
constexpr float kPi = 3.1415927f;
// The colour key of the blit in Paint: layer pixels of exactly this colour are left out.
constexpr COLORREF kMagenta = RGB(255, 0, 255);
// The wheel's own render bits, which RenderFlags sets from the QNCW_FLG_ bits; the two sets are
// not interchangeable.
constexpr int kRenderAntialiased = 0x1;
constexpr int kRenderMarks = 0x2;
} // namespace

CQN_ColorWheel::CQN_ColorWheel() : m_pData(std::make_unique<SQN_ColorWheelData>())
{
    m_pData->wheel = this;
    CQN_ColorWheelListenerAccu::EndNotificationsWithWindow(m_hWnd);
}

CQN_ColorWheel::~CQN_ColorWheel() = default;

// ---------------------------------------------------------------------------------------------
// Creation

int CQN_ColorWheel::CreateDefaultColorWheel(CWnd* parent, UINT id, tagsQNCWInitProperties* record)
{
    // Returns 1 once the window steps have succeeded and 0 otherwise. A reticle picture that
    // SetReticleDIB refuses does not fail the creation.
    if (!parent || !record)
        return 0;
    if (!QNGUI_CreationSteps(this, parent, id, record->options, record->style, record->rect, 0,
                             qngui::creation::ColorWheel, "STATIC"))
        return 0;
    SQN_ColorWheelData& d = *m_pData;
    if (record->options & QNCW_OPT_INIT)
        d.flags = record->flags;
    if ((record->options & QNCW_OPT_RETICLE_GRAPHICS) && record->reticle)
        SetReticleDIB(1, record->reticle, &record->reticlePlacement);
    if (record->options & QNCW_OPT_BACKGROUND_COLOR)
        d.background = record->backgroundColor;
    if (record->options & QNCW_OPT_LINE_COLOR)
        d.line = record->lineColor;
    if (record->options & QNCW_OPT_RETICLE_OFFSET)
        d.reticleOffset = record->reticleOffset;
    // Kept within 0 to 1: 1.7 becomes 1, -0.2 becomes 0. A NaN fails the comparison and becomes 0
    // as well.
    if (record->options & QNCW_OPT_SET_L_VALUE)
        d.value = record->value > 0.f ? std::min(record->value, 1.f) : 0.f;
    // Comes last because it may paint the wheel into a dialog's composite, which needs the
    // record's settings in place.
    OnControlInitialized();
    return 1;
}

// The composite of a drawing dialog is painted at the whole client size before the wheel knows
// whether the dialog takes it; a wheel that paints itself then takes the square of the smaller side.
void CQN_ColorWheel::OnControlInitialized()
{
    if (m_hWnd)
    {
        CRect client;
        GetClientRect(&client);
        m_pData->width = client.Width();
        m_pData->height = client.Height();
    }
    CQNMemoryRCDrawer<CQN_SimpleControl>::OnControlInitialized();
    TakeSize();
}

// The wheel's size: the client rectangle in a composing dialog, else a square of its smaller side,
// so that the reticle's arithmetic always works with the size the disc is shown at.
void CQN_ColorWheel::TakeSize()
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    int width = client.Width(), height = client.Height();
    // A client area of 200 x 120 gives a disc of 120 x 120 at the top left.
    if (!IsMemoryDrawingActive())
        width = height = std::min(width, height);
    m_pData->width = width;
    m_pData->height = height;
}

// ---------------------------------------------------------------------------------------------
// Reticle and colour

SWheelFrame CQN_ColorWheel::Frame() const
{
    // The half sizes stay fractional here, so a 15 pixel reticle gives 7.5. UpdateDirection and
    // the linear wheel step round them to 8, and both must do so for their positions to agree.
    const SQN_ColorWheelData& d = *m_pData;
    return SWheelFrame{d.width, d.height, d.reticle.GetWidth() * 0.5f, d.reticle.GetHeight() * 0.5f};
}

// The corner position that puts the reticle's centre on the middle of the disc. It depends on the
// wheel's and the reticle's size, so it has to be taken again when either changes. The integer
// halves match the origin DrawReticle uses: a width of 201 has its middle at 100.
SWheelPoint CQN_ColorWheel::HomePosition() const
{
    const SWheelFrame frame = Frame();
    return qngui::value::detail::ReticlePositionAtPixel(frame, float(frame.width / 2), float(frame.height / 2));
}

// Makes the next double click go to the middle again and forgets the stored hue. A caller that
// wants to keep a hue must therefore set lastHue after this call, as SetHueAndSaturation does.
void CQN_ColorWheel::ResetHome()
{
    m_pData->toggled = false;
    m_pData->lastHue = 0.f;
    m_pData->home = HomePosition();
}

// Stores a hundredth of the centre's offset from the middle, so that WheelStep can count along
// this ray in percent: a centre at 0.2 gives 0.002, and the reticle then stands at 100.
void CQN_ColorWheel::UpdateDirection()
{
    SWheelFrame frame = Frame();
    frame.halfReticleWidth = std::round(frame.halfReticleWidth);
    frame.halfReticleHeight = std::round(frame.halfReticleHeight);
    const SWheelPoint centre = qngui::value::detail::ReticleCentre(frame, m_pData->position);
    m_pData->direction[0] = centre.x / 100.f;
    m_pData->direction[1] = centre.y / 100.f;
    m_pData->direction[2] = 0.f;
}

// The edge of the disc lies at 0.5 of its size from the middle, so the factor 200 makes it 100.
// Either pointer may be null.
void CQN_ColorWheel::GetReticlePercent(float* x, float* y)
{
    const SWheelPoint centre = qngui::value::detail::ReticleCentre(Frame(), m_pData->position);
    if (x)
        *x = centre.x * 200.f;
    if (y)
        *y = centre.y * 200.f;
}

// Places the reticle's centre and forgets the double-click state, without telling the listeners.
// It is refused while a notification runs, so a listener cannot move the reticle from inside its
// callback. The negated comparisons also refuse NaN.
bool CQN_ColorWheel::SetReticlePercent(float x, float y)
{
    SQN_ColorWheelData& d = *m_pData;
    if (d.notifying || !(std::fabs(x) <= 100.f) || !(std::fabs(y) <= 100.f))
        return false;
    // The inverse of GetReticlePercent: with a width of 200, x = 50 gives pixel 150, which is 0.25
    // of the width from the middle and reads back as 50.
    const float px = float(d.width) * x / 200.f + float(d.width / 2);
    const float py = float(d.height / 2) - float(d.height) * y / 200.f;
    d.position = qngui::value::detail::ReticlePositionAtPixel(Frame(), px, py);
    ResetHome();
    Redraw(TRUE);
    return true;
}

// Hue runs counterclockwise in degrees from the top: 0 at the top, 90 at the left, 270 at the
// right. Saturation is the distance from the middle in percent, divided by the scale.
bool CQN_ColorWheel::GetHueAndSaturation(float* hue, float* saturation)
{
    float x = 0.f, y = 0.f;
    GetReticlePercent(&x, &y);
    // With x first, atan2 measures from the top and grows clockwise. A reticle at the right (100,
    // 0) gives 90 and so hue 270; one at the left gives -90 and so hue 90.
    const float a = std::atan2(x, y) * 180.f / kPi;
    const float s = std::sqrt(x * x + y * y) / m_pData->scale;
    float h = a >= -180.f && a <= 0.f ? -a : 360.f - a;
    // The middle has no angle, so the hue last stored stands in for it.
    if (s == 0.f)
        h = m_pData->lastHue;
    if (hue)
        *hue = h;
    if (saturation)
        *saturation = s;
    return true;
}

// Returns false when the saturation did not fit on the disc and was cut to the edge: saturation 60
// at scale 2 wants distance 120 and gets 100.
bool CQN_ColorWheel::SetHueAndSaturation(float hue, float saturation)
{
    // Turns the hue back into the usual angle from the right: 270 gives 0, the right edge, and 0
    // gives -270 degrees, the top.
    const float angle = (hue - 270.f) / 180.f * kPi;
    const float wanted = saturation * m_pData->scale;
    const float distance = std::min(wanted, 100.f);
    SetReticlePercent(std::cos(angle) * distance, std::sin(angle) * distance);
    // Stored after the move because SetReticlePercent clears it through ResetHome.
    m_pData->lastHue = hue;
    return std::fabs(wanted - distance) <= 0.00001f;
}

// The previous picture and position stay when the cut is refused. The position keeps the centre
// where the corner was, and the home position follows the new size.
bool CQN_ColorWheel::SetReticleDIB(int kind, CQN_DIBBase* picture, RECT* source)
{
    if (kind != 1 || !picture || picture->IsEmpty())
        return false;
    const RECT whole = {0, 0, picture->GetWidth(), picture->GetHeight()};
    // The cut goes into a local picture first, so a failure leaves the reticle in use untouched.
    CQN_DIB cut;
    if (!cut.Create(picture, source ? source : &whole))
        return false;
    SQN_ColorWheelData& d = *m_pData;
    d.reticle = cut;
    TakeSize();
    if (d.width > 0 && d.height > 0)
    {
        // A 20 pixel reticle on a 200 pixel wheel moves a corner at (0, 0) to (-0.05, 0.05), which
        // centres it on the middle. Without a size the fraction cannot be formed and the position
        // stays.
        d.position.x -= d.reticle.GetWidth() * 0.5f / float(d.width);
        d.position.y += d.reticle.GetHeight() * 0.5f / float(d.height);
    }
    d.home = HomePosition();
    Redraw(TRUE);
    return true;
}

// The frozen state holds back only the window's own repaint; an active composite is still marked.
// The handle is checked because InvalidateRect with a null window repaints all windows.
void CQN_ColorWheel::Redraw(BOOL erase)
{
    if ((State.Get() & QNSTATE_FROZEN) == 0 && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, erase);
    if (IsMemoryDrawingActive())
        InvalidateMemoryRC(true);
}

bool CQN_ColorWheel::IsMemoryDrawingActive()
{
    memorydrawing::MemoryDrawingActivationDetails details;
    return IsMemoryRCDrawingActivated(details);
}

// Runs one notification with the wheel as sender. A listener may destroy the wheel, so the data is
// touched afterwards only if the object still lives, and callers must stop using members when the
// result says not to go on.
template <class Fn> CQNGoesOn CQN_ColorWheel::Tell(Fn&& notify)
{
    const LifeWatch watch(*this);
    CQN_Sender sender(this, 0);
    m_pData->notifying = true;
    const bool goesOn = notify(&sender);
    if (watch.ObjectLives())
        m_pData->notifying = false;
    return goesOn;
}

// ---------------------------------------------------------------------------------------------
// Painting

int CQN_ColorWheel::RenderFlags() const
{
    int flags = 0;
    if (m_pData->flags & QNCW_FLG_ANTIALIASED_BACKGROUND)
        flags |= kRenderAntialiased;
    if (m_pData->flags & QNCW_FLG_MARK_FUNDAMENTAL_COLORS)
        flags |= kRenderMarks;
    return flags;
}

// The part `area` of the disc at W x H (twice that and scaled down with anti-aliasing), loaded into
// the layer with the marks drawn over it. Only that part is worked out: the work and the pictures
// follow what can be seen of the wheel, not the size a file gives it.
void CQN_ColorWheel::Render(HDC reference, int renderFlags, const CRect& area)
{
    SQN_ColorWheelData& d = *m_pData;
    d.wheelPicture.Destroy();
    d.layer.invalidate();
    if (area.IsRectEmpty())
        return;
    const bool antialiased = (renderFlags & kRenderAntialiased) != 0;
    // Disc size, picture size and area offset are all doubled, so the part stays aligned: an area
    // of 50 x 40 at (10, 5) is worked out as 100 x 80 at (20, 10) and then scaled down to 50 x 40.
    const int factor = antialiased ? 2 : 1;
    CQN_DIB large;
    CQN_DIB& working = antialiased ? large : d.wheelPicture;
    if (!working.Create(area.Width() * factor, area.Height() * factor, 24, 0) ||
        !qngui::value::detail::RenderWheelDisc(working, d.width * factor, d.height * factor, area.left * factor,
                                               area.top * factor, d.scale, d.value, d.background))
        return;
    if (antialiased)
    {
        const RECT whole = {0, 0, large.GetWidth(), large.GetHeight()};
        if (!d.wheelPicture.Create(&large, &whole, area.Width(), area.Height(), QNDIB_IMG_STRETCH, eStretchSuper))
            return;
    }
    d.layer(reference, d.wheelPicture, BYTE(255));
    if ((renderFlags & kRenderMarks) == 0 || !d.layer.getMemHDC())
        return;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, d.line);
    const HDC layerDC = d.layer.getMemHDC();
    const CSelectObject selected(layerDC, pen.GetSafeHandle());
    // The marks come in wheel coordinates, while the layer starts at the area's corner: x = 120
    // with the area starting at 100 is drawn at 20.
    for (const auto& mark : qngui::value::detail::FundamentalColorMarks(d.width, d.height))
    {
        ::MoveToEx(layerDC, mark.from.x - area.left, mark.from.y - area.top, nullptr);
        ::LineTo(layerDC, mark.to.x - area.left, mark.to.y - area.top);
    }
}

// Turns the corner position into pixels: on a 256 pixel wheel, (-0.0625, 0.0625) is drawn at (112,
// 112), where a 32 pixel picture is centred on 128. Paint sets the clip to the disc beforehand.
void CQN_ColorWheel::DrawReticle(CDC& dc)
{
    SQN_ColorWheelData& d = *m_pData;
    if (d.reticle.IsEmpty() || d.reticle.GetWidth() <= 0 || d.reticle.GetHeight() <= 0)
        return;
    const int x = static_cast<int>(float(d.width) * d.position.x + float(d.width / 2));
    const int y = static_cast<int>(float(d.height / 2) - float(d.height) * d.position.y);
    d.reticle.Draw(&dc, x, y, SRCCOPY, 255);
}

// From the middle toward the reticle, stopping short of it by the reticle's half width less the
// offset; nothing when the reticle sits (nearly) in the middle.
void CQN_ColorWheel::DrawCentreLine(CDC& dc)
{
    SQN_ColorWheelData& d = *m_pData;
    if (d.reticle.IsEmpty() || d.reticle.GetWidth() <= 0 || d.reticle.GetHeight() <= 0)
        return;
    const float w = float(d.width), h = float(d.height);
    const SWheelPoint centre = qngui::value::detail::ReticleCentre(Frame(), d.position);
    const float distance = std::sqrt(centre.x * centre.x + centre.y * centre.y);
    // The two parts, one per axis, are half the reticle's size less the offset, as fractions of
    // the wheel. A 16 x 16 reticle with offset 2 on a 200 x 200 wheel gives 0.03 and -0.03, so
    // inner is about 0.042, measured along the diagonal.
    const float rx = float(d.reticle.GetWidth() / 2 - d.reticleOffset) / w;
    const float ry =
        (h - (float(d.height / 2) + d.reticle.GetHeight() * 0.5f - float(d.reticleOffset)) - float(d.height / 2)) / h;
    const float inner = std::sqrt(rx * rx + ry * ry);
    if (!(distance > 0.f))
        return;
    // The share of the way to the reticle that gets a line: at distance 0.25 with inner 0.042 it
    // is about 0.83. At a tenth or less no line is drawn, which here means a distance below about
    // 0.047.
    const float k = (distance - inner) / distance;
    if (!(k > 0.1f))
        return;
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, d.line);
    const CSelectObject selected(dc, &pen);
    dc.MoveTo(d.width / 2, d.height / 2);
    dc.LineTo(static_cast<int>(w * centre.x * k + float(d.width / 2)),
              static_cast<int>(float(d.height / 2) - h * centre.y * k));
}

// Before the first size nothing is painted.
bool CQN_ColorWheel::Paint(CDC* dc, IQNMemoryRC* rc, int renderFlags)
{
    SQN_ColorWheelData& d = *m_pData;
    if (!rc || d.width <= 0 || d.height <= 0)
        return false;
    if (rc == &m_MemoryRC)
        FitMemoryRCToWindow(dc);
    rc->BeginDrawing(dc);
    CDC* target = rc->GetDC();
    if (!target)
    {
        rc->EndDrawing();
        return false;
    }
    // The disc is worked out for the part of the wheel its context holds.
    CRect area(0, 0, d.width, d.height);
    // The wheel's own context may hold only part of the wheel; any other context gets the whole
    // disc.
    if (rc == &m_MemoryRC)
        area.IntersectRect(&area, m_MemoryRC.GetBufferArea());
    // The disc is costly, so it is kept while size and area stay the same, and moving the reticle
    // reuses it. The scale is not part of this test, which is why WheelStep clears pictureValid
    // when it changes the scale.
    if (!d.pictureValid || d.renderedWidth != d.width || d.renderedHeight != d.height || d.renderedArea != area)
    {
        Render(dc ? dc->GetSafeHdc() : target->GetSafeHdc(), renderFlags, area);
        d.renderedWidth = d.width;
        d.renderedHeight = d.height;
        d.renderedArea = area;
        d.pictureValid = true;
        d.composed = false;
    }
    const CRect picture(0, 0, area.Width(), area.Height());
    if (d.layer.getMemHDC())
        QNGUI_GenericTransparentBlt(target->GetSafeHdc(), &area, d.layer.getMemHDC(), &picture, kMagenta);
    d.composed = true;
    {
        // The reticle and the line stay inside the disc; the clip leaves the same DC it was put in.
        CRgn clip;
        clip.CreateEllipticRgn(0, 0, d.width, d.height);
        qnlibs::graphics::detail::SelectLogicalClipRgn(target->GetSafeHdc(), static_cast<HRGN>(clip.GetSafeHandle()));
        DrawReticle(*target);
        DrawCentreLine(*target);
        target->SelectClipRgn(nullptr);
    }
    rc->EndDrawing();
    return true;
}

// Paints only when called without a context, and then into the wheel's own one.
void CQN_ColorWheel::DrawToMemoryRC(IQNMemoryRC* rc)
{
    if (rc || !m_hWnd)
        return;
    CClientDC dc(this);
    Paint(&dc, &m_MemoryRC, RenderFlags());
}

// Painted by itself the disc is a circle of the smaller side; while memory drawing is active the
// dialog's composite holds the wheel.
void CQN_ColorWheel::PaintTo(CDC* dc)
{
    if (IsMemoryDrawingActive())
    {
        // A parent with WS_CLIPCHILDREN leaves the wheel's area out of its own painting, so the
        // wheel has to copy its part of the composite itself.
        const HWND parent = GetParentHwnd();
        if (parent && ::IsWindow(parent) && (::GetWindowLongA(parent, GWL_STYLE) & WS_CLIPCHILDREN))
            CopyFromCompositeMemoryRC(dc);
        return;
    }
    // Taken at each paint because the size depends on whether memory drawing is active, not only
    // on the window.
    TakeSize();
    Paint(dc, &m_MemoryRC, RenderFlags());
    CRect client;
    GetClientRect(&client);
    m_MemoryRC.Blt(dc, &client, IQNMemoryRC::BltCopy);
}

void CQN_ColorWheel::OnPaint()
{
    CPaintDC dc(this);
    PaintTo(&dc);
}

LRESULT CQN_ColorWheel::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        PaintTo(dc);
    return 0;
}

// The reticle's position needs no change, being a fraction of the size. The disc is worked out
// again at the next paint, where the new size no longer matches the rendered one.
void CQN_ColorWheel::OnSize(UINT type, int cx, int cy)
{
    if (!SizeChanged())
        return;
    TakeSize();
    m_MemoryRC.Size = Size.Get();
}

// ---------------------------------------------------------------------------------------------
// Mouse

bool CQN_ColorWheel::HandOn(int action, UINT flags, CPoint point, int button)
{
    memorydrawing::MouseActionArgs args;
    args.nAction = action;
    args.ptControl = point;
    args.nKeyFlags = flags;
    args.nButton = button;
    HandleMouseAction(args);
    return true;
}

// With memory drawing active the press is handed to HandleMouseAction; DoMouseAction is the
// wheel's end of that route. Once the button is held, the wheel handles presses and moves
// directly.
void CQN_ColorWheel::OnLButtonDown(UINT flags, CPoint point)
{
    if (IsMemoryDrawingActive() && (State.Get() & QNSTATE_LBUTTONHELD) == 0)
        HandOn(memorydrawing::MouseActionButtonDown, flags, point, 1);
    else
        Press(point);
}

void CQN_ColorWheel::OnLButtonUp(UINT flags, CPoint point)
{
    if (IsMemoryDrawingActive())
        HandOn(memorydrawing::MouseActionButtonUp, flags, point, 1);
    else
        Release();
}

void CQN_ColorWheel::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (IsMemoryDrawingActive())
        HandOn(memorydrawing::MouseActionDoubleClick, flags, point, 1);
    else
        DoubleClick();
}

void CQN_ColorWheel::OnMouseMove(UINT flags, CPoint point)
{
    // The base handler runs first and may end the control, so the watch is asked before any member
    // is used.
    const LifeWatch watch(*this);
    CQN_SimpleControl::OnMouseMove(flags, point);
    if (!watch.GoesOn())
        return;
    if (IsMemoryDrawingActive() && (State.Get() & QNSTATE_LBUTTONHELD) == 0)
    {
        // Button numbers are 1 for left, 2 for right and 0 for none; left wins when both are down.
        // DoMouseAction turns them back into key flags for Drag.
        const int button = (flags & MK_LBUTTON) ? 1 : (flags & MK_RBUTTON) ? 2 : 0;
        HandOn(memorydrawing::MouseActionMove, flags, point, button);
    }
    else
        Drag(flags, point);
}

void CQN_ColorWheel::DoMouseAction(const memorydrawing::MouseActionArgs& args, bool /*routed*/)
{
    const CQNPoint<int> at = Position.Get();
    // The routed point is relative to the composite: (130, 80) with the wheel at (100, 50) is (30,
    // 30) on the wheel.
    const CPoint point(args.ptComposite.x - at.x, args.ptComposite.y - at.y);
    switch (args.nAction)
    {
    case memorydrawing::MouseActionMove:
        Drag(args.nButton == 1 ? MK_LBUTTON : args.nButton == 2 ? MK_RBUTTON : 0, point);
        break;
    case memorydrawing::MouseActionButtonDown:
        if (args.nButton == 1)
            Press(point);
        break;
    case memorydrawing::MouseActionButtonUp:
        if (args.nButton == 1)
            Release();
        break;
    case memorydrawing::MouseActionDoubleClick:
        if (args.nButton == 1)
            DoubleClick();
        break;
    default:
        break;
    }
}

// A press on the reticle picture (its edges included) starts a drag; elsewhere it only holds the
// mouse. A dialog that blits its controls virtually routes the mouse itself, so the wheel takes no
// capture then.
void CQN_ColorWheel::Press(CPoint point)
{
    SQN_ColorWheelData& d = *m_pData;
    if (m_hWnd && GetDrawingMode() != DrawingModeVirtualBlitting)
        SetCapture();
    if (!SetStateBits(QNSTATE_LBUTTONHELD, true))
        return;
    d.lastPress = point;
    if (d.width <= 0 || d.height <= 0)
        return;
    // The pointer is brought into the units of the position. As y grows upwards, the picture
    // reaches down from its corner: a 20 pixel reticle at (-0.05, 0.05) on a 200 pixel wheel
    // covers -0.05 to 0.05 on both axes.
    const SWheelPoint at = qngui::value::detail::NormaliseWheelPoint(d.width, d.height, float(point.x), float(point.y));
    const float w = float(d.width), h = float(d.height);
    const float reticleWidth = float(d.reticle.GetWidth()), reticleHeight = float(d.reticle.GetHeight());
    if (at.x >= d.position.x && at.x <= d.position.x + reticleWidth / w && at.y >= d.position.y - reticleHeight / h &&
        at.y <= d.position.y)
    {
        d.dragState = SQN_ColorWheelData::DragReticle;
        // Remembers where the reticle was gripped, so that Drag can keep that point under the
        // pointer and the reticle does not jump.
        d.dragOffset = SWheelPoint{at.x - d.position.x, at.y - d.position.y};
    }
}

// Acts only with the left button down and a drag begun by Press on the reticle.
void CQN_ColorWheel::Drag(UINT flags, CPoint point)
{
    SQN_ColorWheelData& d = *m_pData;
    if ((flags & MK_LBUTTON) == 0 || d.dragState != SQN_ColorWheelData::DragReticle)
        return;
    d.lastDrag = point;
    const SWheelPoint at = qngui::value::detail::NormaliseWheelPoint(d.width, d.height, float(point.x), float(point.y));
    d.position =
        qngui::value::detail::ClampReticleToDisc(Frame(), SWheelPoint{at.x - d.dragOffset.x, at.y - d.dragOffset.y});
    // Taken from the clamped position, so later linear wheel steps follow the ray to where the
    // reticle really stands.
    UpdateDirection();
    ResetHome();
    AfterStep();
}

// Tells the listeners that the colour is changing and repaints.
void CQN_ColorWheel::AfterStep()
{
    if (!Tell([this](CQN_Sender* sender) { return NotifyColorChanging(sender); }))
        return;
    m_pData->composed = false;
    Redraw(TRUE);
}

// The drag ends here or, when the capture goes first, in OnCaptureChanged; the listeners hear of it
// once. The held state goes in any case, also where no capture was taken.
void CQN_ColorWheel::Release()
{
    const LifeWatch watch(*this);
    // ReleaseCapture sends WM_CAPTURECHANGED before it returns, so OnCaptureChanged ends the drag
    // and tells the listeners inside this call. The drag state is then idle and the code below
    // does not tell them again; the watch covers a listener that destroyed the wheel.
    if (m_hWnd && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!watch.GoesOn() || !SetStateBits(QNSTATE_LBUTTONHELD, false))
        return;
    if (m_pData->dragState != SQN_ColorWheelData::DragReticle)
        return;
    m_pData->dragState = SQN_ColorWheelData::DragIdle;
    static_cast<void>(Tell([this](CQN_Sender* sender) { return NotifyColorChanged(sender); }));
}

void CQN_ColorWheel::OnCaptureChanged(CWnd* /*newCapture*/)
{
    Default();
    if (!SetStateBits(QNSTATE_LBUTTONHELD, false))
        return;
    if (m_pData->dragState != SQN_ColorWheelData::DragReticle)
        return;
    // Set before the listeners are told, so that a second ending of the same drag finds nothing
    // left to report.
    m_pData->dragState = SQN_ColorWheelData::DragIdle;
    static_cast<void>(Tell([this](CQN_Sender* sender) { return NotifyColorChanged(sender); }));
}

// Home and back: the first double click remembers the position and centres the reticle, the next one
// returns to what was remembered.
void CQN_ColorWheel::DoubleClick()
{
    SQN_ColorWheelData& d = *m_pData;
    d.home = HomePosition();
    // From position P the first double click goes to the middle and remembers P, and the second
    // returns to P. A drag in between clears the toggle through ResetHome, so the next double
    // click goes to the middle again.
    if (d.toggled)
    {
        d.position = d.remembered;
        d.remembered = d.home;
        d.toggled = false;
    }
    else
    {
        d.remembered = d.position;
        d.position = d.home;
        d.lastHue = 0.f;
        d.toggled = true;
    }
    if (!Tell([this](CQN_Sender* sender) { return NotifyColorChanged(sender); }))
        return;
    if (IsMemoryDrawingActive())
        Redraw(TRUE);
    else if (m_hWnd)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---------------------------------------------------------------------------------------------
// Mouse wheel

BOOL CQN_ColorWheel::OnMouseWheel(UINT flags, short delta, CPoint /*point*/)
{
    // A listener told during the step may destroy the wheel, so the default handling follows only
    // if the control still goes on.
    const LifeWatch watch(*this);
    WheelStep(flags, delta);
    if (watch.GoesOn())
        Default();
    return TRUE;
}

LRESULT CQN_ColorWheel::OnMouseWheelReflect(WPARAM wParam, LPARAM lParam)
{
    // The cast keeps the sign of the delta: a low word of 0xFF88 is -120. The key flags come in
    // lParam.
    WheelStep(static_cast<UINT>(lParam), static_cast<short>(LOWORD(wParam)));
    return 1;
}

// One of three steps, each with its own flag: Ctrl moves the reticle along its ray, Shift turns
// the hue, and no key or button changes the scale. Ctrl is tested first, so it wins over Shift
// when both flags are set.
void CQN_ColorWheel::WheelStep(UINT flags, short delta)
{
    SQN_ColorWheelData& d = *m_pData;
    if ((flags & MK_CONTROL) && (d.flags & QNCW_FLG_MOUSE_WHEEL_LINEAR_VALUE_ADAPTION))
    {
        // Along the ray the reticle had when the direction was last taken, 1.5 % of that distance per
        // notch; the direction's larger part carries the step, so that no part of zero divides.
        const float dx = d.direction[0], dy = d.direction[1];
        if (dx == 0.f && dy == 0.f)
            return;
        SWheelFrame frame = Frame();
        frame.halfReticleWidth = std::round(frame.halfReticleWidth);
        frame.halfReticleHeight = std::round(frame.halfReticleHeight);
        const SWheelPoint centre = qngui::value::detail::ReticleCentre(frame, d.position);
        // A reticle standing where the direction was taken gives 100, and a notch makes it 101.5
        // or 98.5. The direction is not taken again here, so successive notches are equally long.
        const float along = std::fabs(dx) >= std::fabs(dy) ? centre.x / dx : centre.y / dy;
        const float k = along + (delta > 0 ? 1.5f : -1.5f);
        const float px = float(d.width) * (dx * k) + float(d.width / 2);
        const float py = float(d.height / 2) - float(d.height) * (dy * k);
        d.position = qngui::value::detail::ClampReticleToDisc(
            Frame(), qngui::value::detail::ReticlePositionAtPixel(frame, px, py));
        AfterStep();
        return;
    }
    if ((flags & MK_SHIFT) && (d.flags & QNCW_FLG_MOUSE_WHEEL_HUE_VALUE_ADAPTION))
    {
        float hue = 0.f, saturation = 0.f;
        GetHueAndSaturation(&hue, &saturation);
        // One degree per message, whatever the size of the delta. At the middle, where the angle
        // is undefined, the stored hue still advances.
        SetHueAndSaturation(delta > 0 ? hue + 1.f : hue - 1.f, saturation);
        UpdateDirection();
        d.position = qngui::value::detail::ClampReticleToDisc(Frame(), d.position);
        AfterStep();
        return;
    }
    const UINT keys = MK_CONTROL | MK_LBUTTON | MK_MBUTTON | MK_RBUTTON | MK_SHIFT;
    if ((flags & keys) != 0 || (d.flags & QNCW_FLG_MOUSE_WHEEL_Y_INCREASE) == 0)
        return;
    float hue = 0.f, saturation = 0.f;
    GetHueAndSaturation(&hue, &saturation);
    // A delta of 120 changes the scale by 0.01, for example from 1.5 to 1.49; it never falls below
    // 1.
    const float scale = std::max(d.scale - float(delta) / 12000.f, 1.f);
    // The edge of the disc shows saturation 100 / scale, and the present colour must stay inside
    // it. At scale 2 and saturation 50, a step to 2.01 leaves only 49.75 and is refused.
    if (!(100.f / scale > saturation))
        return;
    d.scale = scale;
    d.pictureValid = false;
    if (!Tell([this](CQN_Sender* sender) { return NotifyScaleChanged(sender); }) ||
        !Tell([this](CQN_Sender* sender) { return NotifyColorChanging(sender); }))
        return;
    Redraw(TRUE);
    // Puts the reticle back on the colour read before the change: saturation 50 moves from
    // distance 75 at scale 1.5 to 74.5 at 1.49. It has to follow the notifications, since
    // SetReticlePercent refuses while one runs.
    SetHueAndSaturation(hue, saturation);
}
