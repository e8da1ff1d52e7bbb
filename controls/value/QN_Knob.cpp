// The knob's set-up, position model, appearance, painting and notification; its input is in
// QN_KnobInput.cpp, its creation from a record in QN_KnobCreation.cpp.
#include <windows.h>

#include <afxwin.h>

#include "QN_Knob.h"

#include "QNGUILibrary.h"
#include "QN_DIB.h"
#include "QN_KnobGUIExtended.h"
#include "QN_KnobGuiBitmapCinema.h"
#include "QN_Sender.h"
#include "detail/KnobGeometry.h"

using namespace qngui::controls::detail;

// The runtime class names CQN_SimpleControl, but the message map below chains to
// CQNMemoryRCDrawer, so a message without an entry here goes to that template's map first.
IMPLEMENT_DYNAMIC(CQN_Knob, CQN_SimpleControl)

BEGIN_MESSAGE_MAP(CQN_Knob, CQNMemoryRCDrawer<CQN_SimpleControl>)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CQN_Knob::OnPrintClient)
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(QNWM_MOUSEWHEEL_REFLECT, &CQN_Knob::OnMouseWheelReflect)
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

void QNGUI_DoWeHaveRotatingKnobs(int rotating)
{
    // One setting shared by all knobs of the process, since the member is static.
    CQN_Knob::m_bRotatingKnobs = rotating;
}

// The properties get the address of m_pKnobOwner, not its value. They can therefore be built while
// it is still null, and work once the body has set it.
CQN_Knob::CQN_Knob()
    : KnobPosition(&m_pKnobOwner, &CQN_Knob::getKnobPosition, &CQN_Knob::setKnobPosition),
      KnobDefaultPosition(&m_pKnobOwner, &CQN_Knob::getKnobDefaultPosition, &CQN_Knob::setKnobDefaultPosition),
      KnobLastPosition(&m_pKnobOwner, &CQN_Knob::getKnobLastPosition),
      KnobRange(&m_pKnobOwner, &CQN_Knob::getKnobRange, &CQN_Knob::setKnobRange), m_pKnobOwner(nullptr),
      m_hWndNotify(nullptr), m_lRange(0), m_lPosition(0), m_lDefaultPosition(0), m_lLastPosition(0),
      m_ptLastMouse(0, 0), m_nRotationPhase(RotationIdle)
{
    m_pKnobOwner = this;
    CQN_KnobListenerAccu::EndNotificationsWithWindow(m_hWnd);
}

// The drawer goes while the knob is still whole, because releasing it uses the knob's listener
// list. Only then do the properties lose their owner.
CQN_Knob::~CQN_Knob()
{
    ReleaseDrawer();
    m_pKnobOwner = nullptr;
}

// Replaces the drawer, and with it whatever was set on the old one: angles, colours, pictures,
// pivot. Such settings must therefore follow Init. With both design bits set, QNK_EXTENDEDDESIGN
// wins.
void CQN_Knob::CreateDrawer(long flags)
{
    ReleaseDrawer();
    if ((flags & QNK_EXTENDEDDESIGN) != 0)
        m_pDrawer = std::make_unique<CQN_KnobGUIExtended>();
    else if ((flags & QNK_CINEMA) != 0)
        m_pDrawer = std::make_unique<CQN_KnobGuiBitmapCinema>();
    else
    {
        m_pDrawer = std::make_unique<CQN_KnobGUIBase>();
        // A needle turning about (0, 0) would stick out of the corner: until the knob is resized or
        // given a pivot, it turns about the knob's middle, where a resize would put it.
        const CQNSize<int> size = Size.Get();
        m_pDrawer->PivotPoint = CQNPoint<int>(size.cx / 2, size.cy / 2);
    }
    m_pDrawer->AttachKnob(this);
    CQNPropertyChangedListenerAccu::registerListener(m_pDrawer.get(), 0);
}

// Unregistered before it is destroyed, or the next property change would call a dead listener.
// Without a drawer nothing happens.
void CQN_Knob::ReleaseDrawer()
{
    if (!m_pDrawer)
        return;
    CQNPropertyChangedListenerAccu::unregisterListener(m_pDrawer.get());
    m_pDrawer.reset();
}

// ---------------------------------------------------------------------------------------------
// Set-up

CQNGoesOn CQN_Knob::InitIntern(int id, long range, long defaultPosition, long position, long flags, CWnd* notify)
{
    // The drawer comes first, as the later code of both Init forms uses it without a test, and so
    // that it already listens when the values below are announced. It takes the flags as an
    // argument because the property is set only afterwards.
    CreateDrawer(flags);
    setCtrlID(static_cast<unsigned int>(id));
    // The handle is kept, not the CWnd, so that IsWindow can tell before each message whether the
    // window still exists.
    m_hWndNotify = notify ? notify->GetSafeHwnd() : nullptr;
    Flags = static_cast<unsigned int>(flags);
    // Each value's listeners may be the host's.
    const LifeWatch watch(*this);
    // The range goes first, so that listeners told of the default and the position already find
    // the new range. None of the values is checked against it here.
    KnobRange = range;
    if (!watch.GoesOn())
        return false;
    KnobDefaultPosition = defaultPosition;
    if (!watch.GoesOn())
        return false;
    KnobPosition = position;
    if (!watch.GoesOn())
        return false;
    // Stored directly, without an announcement. A false answer before this point leaves the last
    // position as it was.
    m_lLastPosition = position;
    return !m_hWnd || SetStateBits(QNSTATE_ENABLED, IsWindowEnabled() != FALSE);
}

void CQN_Knob::Init(int id, long range, long defaultPosition, long color, long position, CWnd* notify, long flags,
                    int finish)
{
    if (!InitIntern(id, range, defaultPosition, position, flags, notify))
        return;
    const COLORREF rgb = static_cast<COLORREF>(color);
    // The colour is a COLORREF with red in the lowest byte: 0x0000FF becomes (255, 0, 0) with full
    // alpha.
    m_pDrawer->BackgroundColor = RGBAColor<short>(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb), 255);
    if (finish)
        OnControlInitialized();
}

void CQN_Knob::Init(int id, long range, long defaultPosition, CQN_DIB* picture, long position, CWnd* notify, long flags,
                    CRect placement, int finish)
{
    if (!InitIntern(id, range, defaultPosition, position, flags, notify))
        return;
    // Magenta is the colour a transparent knob leaves out of its picture.
    m_pDrawer->BackgroundColor = RGBAColor<short>(255, 0, 255, 255);
    // Sizing to the picture tells the size's listeners.
    const LifeWatch watch(*this);
    if (picture && SetDIB(QNK_DIB_BACKGROUND, picture, &placement) && !watch.GoesOn())
        return;
    if (finish)
        OnControlInitialized();
}

// Works only after an Init with the cinema design; for another drawer, or none, the call does
// nothing.
void CQN_Knob::SetImagecountForCinemaKnob(const CQNSize<unsigned long>& count)
{
    if (auto* cinema = dynamic_cast<CQN_KnobGuiBitmapCinema*>(m_pDrawer.get()))
    {
        cinema->ImageCountX = count.cx;
        cinema->ImageCountY = count.cy;
    }
}

// ---------------------------------------------------------------------------------------------
// Position and range

void CQN_Knob::Announce(int propertyId)
{
    // The callers store the new value first, so listeners that read the knob see it. A false
    // answer means the knob may be gone, so even the repaint is skipped.
    CQN_Sender sender(static_cast<CWnd*>(this), static_cast<int>(CtrlID.Get()));
    if (!NotifyPropertyChanged(&sender, propertyId))
        return;
    Invalidate(1);
}

int CQN_Knob::DoWeHaveRotatingKnobs()
{
    return m_bRotatingKnobs;
}

long CQN_Knob::getKnobPosition()
{
    return m_lPosition;
}

// Stores what it is given, also outside the range; SetKnobAbs is the one that corrects it.
void CQN_Knob::setKnobPosition(long position)
{
    m_lPosition = position;
    Announce(QNPROPERTY_VALUE);
}

long CQN_Knob::getKnobDefaultPosition()
{
    return m_lDefaultPosition;
}

void CQN_Knob::setKnobDefaultPosition(long position)
{
    m_lDefaultPosition = position;
    Announce(QNPROPERTY_DEFAULTVALUE);
}

long CQN_Knob::getKnobLastPosition()
{
    return m_lLastPosition;
}

long CQN_Knob::getKnobRange()
{
    return m_lRange;
}

// The position does not follow: with the position at 100 and the range set to 50, it stays 100
// until something stores another one.
void CQN_Knob::setKnobRange(long range)
{
    m_lRange = range;
    Announce(QNPROPERTY_MAXIMUM);
}

long CQN_Knob::GetKnobPos()
{
    return KnobPosition.Get();
}

// Corrects after storing, so listeners may see two values: with a range of 127, setting 200
// announces 200 and then 127, and setting -5 announces -5 and then 0. With force an unchanged
// position is announced and painted again.
void CQN_Knob::SetKnobAbs(long position, int force)
{
    if (KnobPosition.Get() == position && !force)
        return;
    // Every store is announced to the value's listeners, which may be the host's.
    const LifeWatch watch(*this);
    KnobPosition = position;
    if (!watch.GoesOn())
        return;
    // Read back through the property instead of using the argument, as a listener may have set
    // another position meanwhile.
    if (KnobPosition.Get() < 0)
    {
        KnobPosition = 0;
        if (!watch.GoesOn())
            return;
    }
    if (KnobPosition.Get() > KnobRange.Get())
    {
        KnobPosition = KnobRange.Get();
        if (!watch.GoesOn())
            return;
    }
    Invalidate(1);
}

// The notify window is told with SendMessage before the store: while its handler runs, GetKnobPos
// still gives the old position and the new one is in lParam. The handler may destroy the knob,
// hence the watch.
void CQN_Knob::Step(long delta)
{
    const long position = KnobStepPosition(KnobPosition.Get(), delta, m_lRange, HasFlag(QNK_360DEGREES));
    const LifeWatch watch(*this);
    if (m_hWndNotify && ::IsWindow(m_hWndNotify))
    {
        ::SendMessageA(m_hWndNotify, QNWM_KNOB_MOVED, CtrlID.Get(), static_cast<LPARAM>(position));
        if (!watch.GoesOn())
            return;
    }
    KnobPosition = position;
    if (watch.GoesOn())
        Invalidate(1);
}

void CQN_Knob::SetKnobRange(long range)
{
    KnobRange = range;
}

void CQN_Knob::SetKnobDefaultPos(long position)
{
    KnobDefaultPosition = position;
}

long CQN_Knob::GetKnobRange()
{
    return m_lRange;
}

long CQN_Knob::GetKnobDefaultPos()
{
    return m_lDefaultPosition;
}

// ---------------------------------------------------------------------------------------------
// Appearance

int CQN_Knob::SetNeedleReduction(int reduction)
{
    // Without a drawer there is nothing to set, and 0 is returned, which a caller cannot tell from
    // a previous reduction of 0.
    if (!m_pDrawer)
        return 0;
    const int previous = m_pDrawer->NeedleReduction.Get();
    m_pDrawer->NeedleReduction = reduction;
    return previous;
}

int CQN_Knob::GetNeedleReduction()
{
    return m_pDrawer ? m_pDrawer->NeedleReduction.Get() : 0;
}

void CQN_Knob::SetStartAngle(float degrees)
{
    if (m_pDrawer)
        m_pDrawer->StartAngle = degrees;
}

void CQN_Knob::SetRangeAngle(float degrees)
{
    if (m_pDrawer)
        m_pDrawer->RangeAngle = degrees;
}

float CQN_Knob::GetStartAngle()
{
    return m_pDrawer ? m_pDrawer->StartAngle.Get() : 0.f;
}

float CQN_Knob::GetRangeAngle()
{
    return m_pDrawer ? m_pDrawer->RangeAngle.Get() : 0.f;
}

// The size only carries the two coordinates of the point, cx as x and cy as y.
void CQN_Knob::SetPivotPoint(const CSize& pivot)
{
    if (m_pDrawer)
        m_pDrawer->PivotPoint = CQNPoint<int>(pivot.cx, pivot.cy);
}

void CQN_Knob::SetKnobColor(DWORD penColor, DWORD defaultColor)
{
    if (!m_pDrawer)
        return;
    m_pDrawer->PenColor = RGBAColor<short>(GetRValue(penColor), GetGValue(penColor), GetBValue(penColor), 255);
    m_pDrawer->DefaultColor =
        RGBAColor<short>(GetRValue(defaultColor), GetGValue(defaultColor), GetBValue(defaultColor), 255);
}

int CQN_Knob::SetDIB(int index, CQN_DIB* picture, CRect* placement)
{
    if (!m_pDrawer)
        return 0;
    // Kept in a local, so the return below needs nothing of the knob, which the size's listeners
    // may have taken away.
    const int result = m_pDrawer->SetDIB(index, picture, placement, this);
    if (index == QNK_DIB_BACKGROUND && HasFlag(QNK_BITMAPSIZE))
    {
        // The size comes from the picture the drawer now holds, not from the argument, which may
        // be a larger sheet cut by the placement.
        const CQN_KnobGUIBase::DIBPtr background = m_pDrawer->BackgroundDIB.Get();
        if (background && !background->IsEmpty())
            Size = CQNSize<int>(background->GetWidth(), background->GetHeight());
    }
    return result;
}

CQN_DIB* CQN_Knob::GetDIB(int index)
{
    return m_pDrawer ? m_pDrawer->GetDIB(index) : nullptr;
}

// Stricter than SetDIB: without a picture or a placement the call is dropped, so it cannot clear
// the background.
void CQN_Knob::SetBkgndDIB(CQN_DIB* picture, CRect* placement)
{
    if (picture && placement)
        SetDIB(QNK_DIB_BACKGROUND, picture, placement);
}

CQN_DIB* CQN_Knob::GetBkgndDIB()
{
    // The pointer is only lent: the drawer's smart pointer keeps its hold on the picture, and the
    // caller must not delete it.
    return m_pDrawer ? m_pDrawer->BackgroundDIB.Get().GetPtr() : nullptr;
}

unsigned char CQN_Knob::getAlpha()
{
    return m_pDrawer ? m_pDrawer->Alpha.Get() : 255;
}

void CQN_Knob::setAlpha(unsigned char alpha)
{
    if (m_pDrawer)
        m_pDrawer->Alpha = alpha;
}

// ---------------------------------------------------------------------------------------------
// Painting

bool CQN_Knob::IsMemoryDrawingActive()
{
    // Filled by the query but not used; only the yes or no counts here.
    memorydrawing::MemoryDrawingActivationDetails details;
    return IsMemoryRCDrawingActivated(details);
}

// The client area moved to (0, 0): a stored rectangle of 10..74 by 5..53 gives 0..64 by 0..48.
CRect CQN_Knob::ClientRect() const
{
    return CRect(0, 0, m_rcClient.Width(), m_rcClient.Height());
}

// Does nothing before the knob is initialized. A frozen knob gets no paint request, but its
// drawing is still marked as out of date, so the next paint draws it anew.
void CQN_Knob::Invalidate(int erase)
{
    if (!IsInitialized.Get())
        return;
    if (m_hWnd && (State.Get() & QNSTATE_FROZEN) == 0)
        ::InvalidateRect(m_hWnd, nullptr, erase);
    // PaintTo relies on this mark: a drawing that is still valid when a paint arrives tells it
    // that the knob did not ask for that paint.
    if (m_pDrawer)
        m_pDrawer->InvalidateVisualRepresentation(this);
    if (IsMemoryDrawingActive())
        InvalidateMemoryRC(true);
}

// Draws into the knob's buffer only; copying it to the window is left to PaintTo.
void CQN_Knob::DrawKnob(CDC* dc)
{
    if (!m_pDrawer || !IsInitialized.Get() || !dc)
        return;
    const CQNSize<int> size = Size.Get();
    if (m_MemoryRC.Size.Get() != size)
    {
        // A buffer of another size no longer holds the earlier drawing, so the drawer must not
        // take its picture for valid.
        m_MemoryRC.Size = size;
        m_pDrawer->InvalidateVisualRepresentation(this);
    }
    if (FitMemoryRCToWindow(dc))
        m_pDrawer->InvalidateVisualRepresentation(this);
    m_MemoryRC.BeginDrawing(dc);
    // A knob that leaves its picture's magenta out stands on its parent's background. Under a dialog
    // that composes its controls the whole buffer is copied: there the left-out pixels start from
    // black. Either way no needle of an earlier paint stays.
    if ((Flags.Get() & QNK_TRANSPARENT) != 0 && !m_pDrawer->getIsVisualRepresentationValid())
        if (CDC* under = m_MemoryRC.GetDC())
        {
            if (IsMemoryDrawingActive())
                under->FillSolidRect(0, 0, size.cx, size.cy, RGB(0, 0, 0));
            else if (!m_ParentBackground.Paint(*this, *under, m_MemoryRC.GetBufferArea()))
                return; // the parent's handler destroyed the knob
        }
    // The look follows the knob's own state bit, which InitIntern sets from the window.
    if ((State.Get() & QNSTATE_ENABLED) != 0)
        m_pDrawer->DrawStandard(&m_MemoryRC, this);
    else
        m_pDrawer->DrawDisabled(&m_MemoryRC, this);
    m_MemoryRC.EndDrawing();
}

// The path for a composing dialog: the knob is drawn into its buffer and nothing is copied to the
// window. The client rectangle is read first, since ClientRect and the buffer depend on the
// window's present state.
void CQN_Knob::DrawToMemoryRC(IQNMemoryRC* /*rc*/)
{
    if (!m_hWnd)
        return;
    GetClientRect(&m_rcClient);
    CClientDC dc(this);
    DrawKnob(&dc);
}

void CQN_Knob::PaintTo(CDC& dc)
{
    if (IsMemoryDrawingActive())
    {
        // The dialog composes the knob; its window only shows its part of the composite, and only
        // where the dialog does not paint over its children.
        const HWND parent = GetParentHwnd();
        if (parent && ::IsWindow(parent) && (::GetWindowLongA(parent, GWL_STYLE) & WS_CLIPCHILDREN) != 0)
            CopyFromCompositeMemoryRC(&dc);
        return;
    }
    if (!IsInitialized.Get() || !m_pDrawer)
        return;
    // A paint the knob did not ask for (its drawing is still valid): its parent painted over it or
    // it was uncovered, and what lies under it is taken again.
    if ((Flags.Get() & QNK_TRANSPARENT) != 0 && m_pDrawer->getIsVisualRepresentationValid())
    {
        // Both steps are needed: forgetting the kept background makes DrawKnob fetch it again, and
        // it fetches only while the drawing is marked invalid. After the knob's own Invalidate
        // this branch is skipped and the kept background can serve again.
        m_ParentBackground.Forget();
        m_pDrawer->InvalidateVisualRepresentation(this);
    }
    // DrawKnob may run the parent's paint handler, which can destroy the knob; the buffer must not
    // be touched after that.
    const LifeWatch watch(*this);
    DrawKnob(&dc);
    if (!watch.GoesOn())
        return;
    const CRect client = ClientRect();
    m_MemoryRC.Blt(&dc, &client, IQNMemoryRC::BltCopy);
}

void CQN_Knob::OnPaint()
{
    // Made even when PaintTo draws nothing, because CPaintDC validates the window; without it
    // Windows would send WM_PAINT again and again.
    CPaintDC dc(this);
    PaintTo(dc);
}

LRESULT CQN_Knob::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        PaintTo(*dc);
    return 0;
}

void CQN_Knob::OnSize(UINT type, int cx, int cy)
{
    if (!SizeChanged())
        return;
    // Set here already, so DrawKnob finds the sizes equal; the redraw then comes from Invalidate.
    m_MemoryRC.Size = Size.Get();
    Invalidate(1);
}

void CQN_Knob::OnEnable(BOOL enable)
{
    // Enabled and disabled knobs are drawn by different drawer methods, so the change needs a
    // repaint.
    if (EnabledChanged(enable))
        Invalidate(1);
}

// ---------------------------------------------------------------------------------------------
// Notification

CQN_Sender CQN_Knob::MakeSender()
{
    // The id is the window's own, or 0 without a window, whereas Announce sends the CtrlID
    // property.
    return CQN_Sender(static_cast<CWnd*>(this), m_hWnd ? GetDlgCtrlID() : 0);
}

// Posted, unlike the message in Step: the handler runs later, so the knob cannot be destroyed
// inside this call and needs no watch. A missing or destroyed notify window gets nothing.
void CQN_Knob::PostMoved(long position)
{
    if (m_hWndNotify && ::IsWindow(m_hWndNotify))
        ::PostMessageA(m_hWndNotify, QNWM_KNOB_MOVED, CtrlID.Get(), static_cast<LPARAM>(position));
}
