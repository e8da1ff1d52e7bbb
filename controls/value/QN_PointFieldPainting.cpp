#include <windows.h>

#include <afxwin.h>

#include "QN_PointField.h"

#include <algorithm>
#include <cstring>

#include "QNControlRC.h"
#include "QNGUIGraphicsUtils.h"
#include "QNLocaleSupport.h"
#include "detail/GdiHandles.h"

namespace
{
constexpr COLORREF kMagenta = RGB(255, 0, 255);
const long kLayerTypes[] = {QNPF_LAYER_BACKGROUND, QNPF_LAYER_BACKGROUND_DRAWING, QNPF_LAYER_FUNCTION,
                            QNPF_LAYER_POINTS, QNPF_LAYER_FOREGROUND};

LOGFONTA ArialOf(LONG height)
{
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(font.lfFaceName, "Arial");
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &font, 1, 0, 0);
    return font;
}
} // namespace

BYTE CQN_PointField::FieldAlpha() const
{
    // A field never initialised draws opaque.
    return m_lAlpha < 0 ? BYTE(255) : static_cast<BYTE>(std::min(m_lAlpha, 255L));
}

void CQN_PointField::OnPaint()
{
    CPaintDC dc(this);
    PaintTo(&dc);
}

LRESULT CQN_PointField::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam)))
        PaintTo(dc);
    return 0;
}

// The field's area is the window's size at Init (the client size before); the memory bitmap holds
// only the part of it that the paint's DC can show, whatever size a host or a file gives the field,
// and is made again when that part changes.
bool CQN_PointField::EnsureMemoryDrawing(CDC* target)
{
    if (!m_bMemoryDrawingCreated)
    {
        const LOGFONTA font = ArialOf(12);
        m_memDC.CreateCompatibleDC(target);
        m_font.CreateFontIndirect(&font);
        m_brush.CreateSolidBrush(RGB(0, 0, 0));
        m_pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        m_bMemoryDrawingCreated = true;
    }
    CSize size = m_rcWindow.Size();
    if (m_rcWindow.IsRectEmpty())
    {
        CRect client;
        GetClientRect(&client);
        size = client.Size();
    }
    CRect area(CPoint(0, 0), size);
    if (!area.IntersectRect(&area, CQNControlRC::PaintableClientArea(m_hWnd, target->GetSafeHdc())))
        area.SetRectEmpty();
    if (area != m_memBitmapArea || !m_memBitmap.GetSafeHandle())
    {
        m_memBitmap.DeleteObject();
        m_memBitmapSize = CSize(0, 0);
        m_memBitmapArea.SetRectEmpty();
        if (!area.IsRectEmpty() && m_memBitmap.CreateCompatibleBitmap(target, area.Width(), area.Height()))
        {
            m_memBitmapSize = area.Size();
            m_memBitmapArea = area;
        }
    }
    return m_memDC.GetSafeHdc() && m_memBitmap.GetSafeHandle();
}

int CQN_PointField::LayerIndex(long type) const
{
    const auto found = std::find(std::begin(kLayerTypes), std::end(kLayerTypes), type);
    return found == std::end(kLayerTypes) ? -1 : static_cast<int>(found - std::begin(kLayerTypes));
}

void CQN_PointField::TakeLayer(long type)
{
    // A layer holds what the paint buffer holds of the blending rectangle: no more than can be seen
    // of the field, however large a host or a file makes it.
    const int index = LayerIndex(type);
    CRect shown;
    shown.IntersectRect(&m_rcBlending, &m_memBitmapArea);
    m_baseLayers[index](m_memDC.GetSafeHdc(), &shown, m_layerAlpha[index], true);
}

void CQN_PointField::ClearWorkingSurface()
{
    m_memDC.FillSolidRect(0, 0, m_rcDraw.right, m_rcDraw.bottom, kMagenta);
}

// The stages in order, each into the memory DC. With the multi-layer model every stage is taken into
// its layer and the working surface is cleared to magenta for the next; the information box goes
// into the foreground layer with the foreground stage.
void CQN_PointField::PaintTo(CDC* target)
{
    if (!target || !m_hWnd || !EnsureMemoryDrawing(target))
        return;
    CDC& dc = m_memDC;
    const bool multi = IsMultiLayer();
    const qnlibs::graphics::detail::CSavedDC savedState(dc.GetSafeHdc());
    const CSelectObject bitmap(dc, &m_memBitmap), brush(dc, &m_brush), pen(dc, &m_pen), font(dc, &m_font);
    // The drawing keeps the field's coordinates: the bitmap's first pixel is the area's top-left.
    const CRect area = m_memBitmapArea;
    dc.SetViewportOrg(-area.left, -area.top);
    dc.FillSolidRect(&area, m_crBackground);
    dc.SetBkMode(TRANSPARENT);
    if (!m_background.IsEmpty())
        m_background.Draw(&dc, 0, 0, SRCCOPY, 255);
    if (multi)
        TakeLayer(QNPF_LAYER_BACKGROUND);
    if (m_pClipRegion)
    {
        // A clipping region is in the bitmap's pixels, not in the field's coordinates.
        CRgn placed;
        if (placed.CreateRectRgn(0, 0, 0, 0) && placed.CopyRgn(m_pClipRegion.get()) != ERROR)
        {
            placed.OffsetRgn(-area.left, -area.top);
            dc.SelectClipRgn(&placed);
        }
    }
    auto clear = [&] {
        if (multi)
            ClearWorkingSurface();
    };
    auto takeAndClear = [&](long type) {
        if (multi)
        {
            TakeLayer(type);
            ClearWorkingSurface();
        }
    };
    clear();
    // Every stage below may run host code (listeners, hooks, the drawing function), which may delete
    // the field or destroy its window: the paint ends there.
    const LifeWatch watch(*this);
    CQN_Sender sender = MakeSender();
    if (!NotifyBackgroundDraw(&sender, &dc))
        return;
    takeAndClear(QNPF_LAYER_BACKGROUND_DRAWING);
    if (!NotifyFunctionLayerDraw(&sender, &dc))
        return;
    takeAndClear(QNPF_LAYER_FUNCTION);
    if (m_pHooks)
    {
        m_pHooks->pointFieldBackgroundDraw(m_pUserData, &dc);
        if (!watch.GoesOn())
            return;
        takeAndClear(QNPF_LAYER_BACKGROUND_DRAWING);
        m_pHooks->pointFieldFunctionLayerDraw(m_pUserData, &dc);
        if (!watch.GoesOn())
            return;
        takeAndClear(QNPF_LAYER_FUNCTION);
    }
    else if (m_pBackgroundDraw)
    {
        m_pBackgroundDraw(m_pUserData, &dc);
        if (!watch.GoesOn())
            return;
        takeAndClear(QNPF_LAYER_BACKGROUND_DRAWING);
    }
    else
    {
        // Both may be a derived field's own.
        BackGroundLayerPaint(&dc);
        if (!watch.GoesOn())
            return;
        takeAndClear(QNPF_LAYER_BACKGROUND_DRAWING);
        FunctionLayerPaint(&dc);
        if (!watch.GoesOn())
            return;
        takeAndClear(QNPF_LAYER_FUNCTION);
    }
    clear();
    if (!PaintAll(&dc))
        return;
    takeAndClear(QNPF_LAYER_POINTS);
    if (m_bShowInfo)
        PaintInfo(&dc);
    if (!NotifyForegroundDraw(&sender, &dc))
        return;
    if (m_pHooks)
        m_pHooks->pointFieldForegroundDraw(&dc);
    else
        foregroundLayerPaint(&dc);
    if (!watch.GoesOn())
        return;
    if (multi)
    {
        TakeLayer(QNPF_LAYER_FOREGROUND);
        silentRefresh(target);
        return;
    }
    if (m_lFlags & QNPF_ENABLE_JOYSTICK)
        drawJoyCross(&dc);
    target->BitBlt(area.left, area.top, area.Width(), area.Height(), &dc, area.left, area.top, SRCCOPY);
}

// Without the platform's alpha blending, a field alpha below 255 blends each picture by itself.
CQNGoesOn CQN_PointField::PaintAll(CDC* dc)
{
    if (!dc || !dc->GetSafeHdc())
        return true;
    const HDC hdc = dc->GetSafeHdc();
    const BYTE alpha = FieldAlpha();
    const bool canBlend = QNGUI_GetProcAlphaBlend() != nullptr;
    const bool blend = canBlend && alpha != 255 && !IsMultiLayer();
    // The blend covers the part of the draw rectangle the memory bitmap holds, and goes to the
    // same part of the blending rectangle; its layers take that part in the bitmap's own pixels.
    CRect drawRect, blendRect;
    const bool blended = blend && drawRect.IntersectRect(&m_rcDraw, &m_memBitmapArea);
    if (blended)
    {
        blendRect = CRect(drawRect.TopLeft() + (m_rcBlending.TopLeft() - m_rcDraw.TopLeft()), drawRect.Size());
        drawRect.OffsetRect(-m_memBitmapArea.left, -m_memBitmapArea.top);
        blendRect.OffsetRect(-m_memBitmapArea.left, -m_memBitmapArea.top);
    }
    const auto inPixels = [&](const auto& step) {
        POINT viewport = {};
        ::SetViewportOrgEx(hdc, 0, 0, &viewport);
        step();
        ::SetViewportOrgEx(hdc, viewport.x, viewport.y, nullptr);
    };
    std::unique_ptr<CQNDCLayer> beneath;
    if (blended)
        inPixels([&] { beneath = std::make_unique<CQNDCLayer>(hdc, &drawRect, alpha); });

    // Hooks may change the points while they are drawn; the drawing walks a copy.
    std::vector<QNPF_DialogPointStructure> points(m_points.begin(), m_points.begin() + std::max(m_nPointCount, 0));
    std::vector<QNPF_DialogPointStructure*> order;
    order.reserve(points.size());
    for (QNPF_DialogPointStructure& point : points)
        order.push_back(&point);
    sortByZ(order);
    if (m_bInverseDraw)
        std::reverse(order.begin(), order.end());

    const LifeWatch watch(*this);
    CQN_Sender sender = MakeSender();
    for (const QNPF_DialogPointStructure* point : order)
    {
        CQN_DIB* picture = PictureOf(*point);
        if (point->hidden != 0 || !picture)
            continue;
        QNPF_VALUE_POINT value = {point->x, point->y};
        const CPoint at(ValueToPixel(&value));
        const SIZE half = m_halfSizes[static_cast<size_t>(point->type) - 1];
        const int x = at.x - half.cx, y = at.y - half.cy;
        if ((!canBlend && alpha != 255) || m_bWin9x)
            picture->DrawTransparent24Bit(hdc, x, y, kMagenta, alpha);
        else
            picture->DrawTransparent(dc, x, y, kMagenta, 0, m_bWin9x);
        if (m_pHooks)
        {
            m_pHooks->pointFieldPointDrawn(point->number, at, dc);
            if (!watch.GoesOn())
                return false;
        }
        if (!NotifyPointDrawn(&sender, point->number, at, dc))
            return false;
    }

    if (blended)
        inPixels([&] {
            CQNDCLayer drawn(hdc, &drawRect, alpha);
            *beneath << drawn;
            HDC into = hdc;
            beneath->bltLayerToDC(&into, &blendRect);
        });
    return true;
}

// The box of the last point (highest index) that asked for one, up and left of it.
bool CQN_PointField::PaintInfo(CDC* dc)
{
    if (!dc || !dc->GetSafeHdc())
        return false;
    long chosen = -1;
    for (long i = 0; i < m_nPointCount; ++i)
        if (m_points[static_cast<size_t>(i)].infoRequested != 0)
            chosen = i;
    if (chosen < 0)
        return false;
    const QNPF_DialogPointStructure& point = m_points[static_cast<size_t>(chosen)];
    QNPF_VALUE_POINT value = {point.x, point.y};
    const POINT at = ValueToPixel(&value);
    const int left = std::max(at.x - 85, 0L), top = std::max(at.y - 50, 0L);
    const CRect box(left, top, left + 85, top + 25 + ((m_lFlags & QNPF_INFO_LINES3) ? 14 : 0));

    CBrush fill;
    CPen outline;
    CFont font;
    fill.CreateSolidBrush(m_crInfoBackground);
    outline.CreatePen(PS_SOLID, 1, m_crInfoBackground + 100);
    const LOGFONTA description = ArialOf(80);
    font.CreatePointFontIndirect(&description, dc);
    {
        const CSelectObject brush(*dc, &fill), pen(*dc, &outline), text(*dc, &font);
        dc->Rectangle(&box);
        dc->SetBkColor(m_crInfoBackground);
        dc->SetTextColor(m_crInfoText);
        dc->TextOut(left + 5, top + 1, point.infoText1);
        dc->TextOut(left + 5, top + 11, point.infoText2);
        dc->TextOut(left + 45, top + 11, point.infoValue1);
        dc->TextOut(left + 5, top + 25, point.infoText3);
        dc->TextOut(left + 50, top + 25, point.infoValue2);
    }
    ClearInfoRequests();
    return true;
}

void CQN_PointField::drawJoyCross(CDC* /*dc*/) {}

// ---------------------------------------------------------------------------------------------
// Layers

CQNDCLayer* CQN_PointField::getLayer(long type)
{
    const int index = LayerIndex(type);
    return IsMultiLayer() && index >= 0 ? &m_baseLayers[index] : nullptr;
}

void CQN_PointField::setCustomLayer(long type, CQNDCLayer& layer)
{
    const int index = LayerIndex(type);
    if (index < 0)
        return;
    m_customLayers[index](layer);
    m_lCustomLayerBits |= type;
}

void CQN_PointField::deleteCustomLayer(long type)
{
    if (LayerIndex(type) >= 0)
        m_lCustomLayerBits &= ~type;
}

void CQN_PointField::setAlphaForLayer(long type, BYTE alpha)
{
    const int index = LayerIndex(type);
    if (index >= 0)
        m_layerAlpha[index] = alpha;
}

void CQN_PointField::setLayerOrder(long /*first*/, long second, long third, long fourth, long fifth)
{
    m_layerOrder[0] = QNPF_LAYER_BACKGROUND;
    m_layerOrder[1] = second;
    m_layerOrder[2] = third;
    m_layerOrder[3] = fourth;
    m_layerOrder[4] = fifth;
}

RECT CQN_PointField::getBlendingRect() const
{
    return m_rcBlending;
}

void CQN_PointField::setBlendingRect(RECT& rect)
{
    m_rcBlending = rect;
}

// An opaque layer replaces what it covers (magenta is left out); a translucent one is laid over a
// copy of the composite, which is then blended on with the layer's alpha.
void CQN_PointField::PutLayer(CQNDCLayer& composite, CQNDCLayer& layer)
{
    if (!layer.IsInitialized())
        return;
    if (layer.getAlpha() == 255)
    {
        composite <<= layer;
        return;
    }
    CQNDCLayer covered(composite);
    covered <<= layer;
    covered.setAlpha(layer.getAlpha());
    composite << covered;
}

void CQN_PointField::silentRefresh(CDC* dc)
{
    if (!IsMultiLayer())
        return;
    std::unique_ptr<CClientDC> own;
    if (!dc)
    {
        if (!m_hWnd)
            return;
        own = std::make_unique<CClientDC>(this);
        dc = own.get();
    }
    const int points = LayerIndex(QNPF_LAYER_POINTS);
    m_layerAlpha[points] = FieldAlpha();
    m_baseLayers[points].setAlpha(FieldAlpha());

    CQNDCLayer composite(m_baseLayers[0]);
    if (m_lCustomLayerBits & QNPF_LAYER_BACKGROUND)
        PutLayer(composite, m_customLayers[0]);
    for (int entry = 1; entry < LayerCount; ++entry)
    {
        const long type = m_layerOrder[entry];
        const int index = LayerIndex(type);
        if (index <= 0)
            continue;
        PutLayer(composite, m_baseLayers[index]);
        if (m_lCustomLayerBits & type)
            PutLayer(composite, m_customLayers[index]);
    }
    HDC target = dc->GetSafeHdc();
    // The composite stands for the part of the blending rectangle its layers were taken from.
    const CRect* taken = composite.getRect();
    composite.bltLayerToDC(&target, taken ? taken : &m_rcBlending);
    if (m_lFlags & QNPF_ENABLE_JOYSTICK)
        drawJoyCross(dc);
}
