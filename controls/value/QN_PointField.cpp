/*
 * Keeps a list of points with values on two axes, maps them to pixels inside a drawing rectangle,
 * and finds the point under a position or next in order. Init fixes the rectangle and resets the
 * axis maxima, so axes are set after it, and points are best added after the axes because their
 * values are clamped on entry. Pictures and their half sizes lie in two parallel vectors, and a
 * point's type picks its picture counting from 1. FindPoint and SetPointToActualPoint set the
 * current point. The paint and value hooks at the end are neutral defaults for derived classes.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_PointField.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QNControlCreation.h"
#include "QnOSVersionInfoWindows.h"
#include "detail/BoundedText.h"

using qngui::value::detail::SPointFieldAxis;

IMPLEMENT_DYNAMIC(CQN_PointField, CQN_SimpleControl)

namespace
{
// A marker, not a depth: AddPoint compares z with exactly this value and then derives the depth
// from the point's index.
constexpr float kAutomaticZ = 666.0f;
} // namespace

CQN_PointField::CQN_PointField() : CQN_PointField(nullptr, nullptr, nullptr) {}

// Point count and current point start at -1, meaning none; loops up to the count then run zero
// times, and AddPoint turns the count into 0 before the first point. The hit size of 100 holds
// until a picture is appended. The layer alphas start at 0 and are raised by Init for the
// multi-layer model.
CQN_PointField::CQN_PointField(void* userData, BackgroundDrawFn backgroundDraw, CIQN_PointFieldInterface* hooks)
    : m_pUserData(userData), m_pBackgroundDraw(backgroundDraw), m_pHooks(hooks), m_nPointCount(-1), m_nCurrentPoint(-1),
      m_rcDraw(0, 0, 0, 0), m_rcWindow(0, 0, 0, 0), m_rcBlending(0, 0, 0, 0), m_rcDraggable(0, 0, 0, 0), m_lFlags(0),
      m_bShowInfo(false), m_bRightClick(false), m_lAlpha(-1), m_nHitSize(100), m_crBackground(0), m_bInverseDraw(false),
      m_crInfoBackground(0xFFFFFF), m_crInfoText(0xFFFFFF),
      m_lCustomLayerBits(0), m_layerAlpha{0, 0, 0, 0, 0}, m_layerOrder{1, 2, 4, 8, 16}, m_joyCaps{},
      m_bJoyRangeRead(false), m_ptJoyRaw{0, 0}, m_fJoyX(0.f), m_fJoyY(0.f), m_bJoystickInitialized(false),
      m_bJoystickAction(false), m_bWin9x(QnOSAL::QnOSVersionInfoWindows().IsWin9x()), m_bReleasingCapture(false),
      m_memBitmapSize(0, 0), m_bMemoryDrawingCreated(false)
{
    CQN_PointFieldListenerAccu::EndNotificationsWithWindow(m_hWnd);
}

// The GDI objects, pictures, region and points go with their owners.
CQN_PointField::~CQN_PointField() = default;

// ---------------------------------------------------------------------------------------------
// Creation and set-up

int CQN_PointField::CreateDefaultPointField(CWnd* parent, UINT id, tagsQNPFInitProperties* record)
{
    if (!parent || !record)
        return 0;
    if (!QNGUI_CreationSteps(this, parent, id, record->options, record->style, record->rect, 0,
                             qngui::creation::PointField, "STATIC"))
        return 0;
    // Must run before the draggable region is applied, since Init sets that region to the whole
    // drawing rectangle and would overwrite the record's own.
    if (record->options & QNPF_OPT_INIT)
        Init(record->placementWindow, record->reserved, record->flags, record->alpha);
    if (record->options & QNPF_OPT_BKGDIB)
        setBackgroundImage(record->backgroundImage, &record->backgroundPlacement);
    if (record->options & QNPF_OPT_CLIPPING)
        setClippingRegion(record->clipLeft, record->clipTop, record->clipRight, record->clipBottom);
    if (record->options & QNPF_OPT_INITPICTURES)
        InitPictures(record->pictures, record->pictureCount);
    if (record->options & QNPF_OPT_DRAGGABLERGN)
        setDraggableRegion(&record->draggableRegion);
    // Only the creation steps decide the result. A background part that does not fit or a picture
    // that does not load still gives 1.
    return 1;
}

// Expects screen coordinates. With a window they are converted to client coordinates, without one
// the rectangle is taken as it stands. Blending and draggable areas start out equal to the drawing
// rectangle.
void CQN_PointField::Init(CRect drawRect, long /*reserved*/, long flags, long alpha)
{
    if (m_hWnd)
    {
        GetWindowRect(&m_rcWindow);
        ScreenToClient(&drawRect);
    }
    m_rcDraw = drawRect;
    m_rcBlending = m_rcDraw;
    m_rcDraggable = m_rcDraw;
    m_lFlags = flags;
    m_bShowInfo = (flags & QNPF_INFO_NOINFO) == 0;
    m_bRightClick = (flags & QNPF_ENABLE_RIGHTCLICK) != 0;
    // An alpha of -1 asks for the default, fully opaque; other values are stored unchecked.
    m_lAlpha = alpha == -1 ? 255 : alpha;
    // With a minimum of 0 this makes one value unit equal one pixel: a rectangle of 300 by 200
    // gives maxima 300 and 200. Maxima set earlier by SetAxesX or SetAxesY are lost here, while
    // minima stay.
    m_axisX.maximum = m_rcDraw.Width();
    m_axisY.maximum = m_rcDraw.Height();
    if (flags & QNPF_USE_MULTI_LAYER_MODEL)
        std::fill(std::begin(m_layerAlpha), std::end(m_layerAlpha), BYTE(255));
}

void CQN_PointField::Init(CWnd* placement, long reserved, long flags, long alpha)
{
    if (!placement || !placement->GetSafeHwnd())
        return;
    CRect rect;
    // The screen rectangle of the placement window is what the other overload expects, so nothing
    // is converted here.
    placement->GetWindowRect(&rect);
    Init(rect, reserved, flags, alpha);
}

// Points already in the list are not touched. They meet the new range when SetPoint or GetPoint
// next clamps them.
void CQN_PointField::SetAxesX(double minimum, double maximum, long type, bool flag)
{
    m_axisX = SPointFieldAxis{minimum, maximum, type, flag};
}

void CQN_PointField::SetAxesY(double minimum, double maximum, long type, bool flag)
{
    m_axisY = SPointFieldAxis{minimum, maximum, type, flag};
}

// Takes screen coordinates like Init, but leaves the axes alone, so points keep their values and
// map to other pixels. A draggable region set before is replaced by the new rectangle.
void CQN_PointField::Resize(RECT* screenRect)
{
    if (!screenRect)
        return;
    CRect rect(*screenRect);
    if (m_hWnd)
        ScreenToClient(&rect);
    m_rcDraw = rect;
    m_rcBlending = m_rcDraw;
    m_rcDraggable = m_rcDraw;
    // SWP_NOMOVE keeps the window where it is; just its width and height follow the rectangle.
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CQN_PointField::setBackgroundImage(CQN_DIB* image, RECT* part)
{
    if (!image)
        return false;
    // The old background goes before the part is checked, so a refused part leaves the field
    // without a background picture.
    m_background.Destroy();
    const int width = image->GetWidth(), height = image->GetHeight();
    if (part && (part->left < 0 || part->right > width || part->top < 0 || part->bottom > height))
        return false;
    const RECT whole = {0, 0, width, height};
    return m_background.Create(image, part ? part : &whole) != FALSE;
}

void CQN_PointField::setClippingRegion(int left, int top, int right, int bottom)
{
    auto region = std::make_unique<CRgn>();
    // If the region cannot be made, the pointer becomes null and the field is left without a
    // clipping region; the earlier one is released either way.
    if (!region->CreateRectRgn(left, top, right, bottom))
        region.reset();
    m_pClipRegion = std::move(region);
}

void CQN_PointField::setDraggableRegion(RECT* region)
{
    if (region)
        m_rcDraggable = *region;
}

RECT* CQN_PointField::getDraggableRegion()
{
    // This is the member itself, not a copy: writing through the pointer changes the region, and
    // the pointer is valid as long as the field lives.
    return &m_rcDraggable;
}

RECT CQN_PointField::getDrawRect() const
{
    return m_rcDraw;
}

void CQN_PointField::setInverseDraw(bool inverse)
{
    m_bInverseDraw = inverse;
}

void CQN_PointField::setBackgroundColor(UINT color)
{
    m_crBackground = color;
}

UINT CQN_PointField::getBackgroundColor() const
{
    return m_crBackground;
}

// Differs from the UINT overload only in constness, so a call on a non-const field picks this one.
// The stored colour has no alpha, hence the fixed 255.
RGBAColor<short> CQN_PointField::getBackgroundColor()
{
    return RGBAColor<short>(GetRValue(m_crBackground), GetGValue(m_crBackground), GetBValue(m_crBackground), 255);
}

void CQN_PointField::setBackgroundColor(RGBAColor<short> color)
{
    m_crBackground = static_cast<COLORREF>(color);
}

bool CQN_PointField::isJoystickAction() const
{
    return m_bJoystickAction;
}

void CQN_PointField::activate(UINT /*state*/, CWnd* /*other*/, int /*minimized*/) {}

// ---------------------------------------------------------------------------------------------
// Pictures

void CQN_PointField::AppendPicture(std::unique_ptr<CQN_DIB> picture, bool setsHitSize)
{
    // A bitmap stored top-down has a negative height, so its absolute value is used. A picture of
    // 40 by 30 gives a half size of 20 by 15 and, if asked for, a hit size of 40.
    const int width = picture->GetWidth(), height = std::abs(picture->GetHeight());
    if (setsHitSize)
        m_nHitSize = std::max(width, height);
    // Both vectors grow together; the same index must mean the same picture in each.
    m_halfSizes.push_back(SIZE{width / 2, height / 2});
    m_pictures.push_back(std::move(picture));
}

void CQN_PointField::InitPictures(long* resourceIds, long count)
{
    if (!resourceIds)
        return;
    for (long i = 0; i < count; ++i)
    {
        // A zero id takes no slot, so later pictures move up: of three ids with the second one 0,
        // the third becomes type 2.
        if (resourceIds[i] == 0)
            continue;
        auto picture = std::make_unique<CQN_DIB>();
        // A failed load ends the list; pictures appended before it remain.
        if (!picture->LoadRC(resourceIds[i]))
            return;
        AppendPicture(std::move(picture), true);
    }
}

bool CQN_PointField::InitPictures(CQN_DIB* pictures, long count)
{
    if (!pictures)
        return false;
    std::vector<CQN_DIB*> pointers;
    for (long i = 0; i < count; ++i)
        pointers.push_back(&pictures[i]);
    return InitPictures(pointers.data(), count);
}

// Each picture is cut to the size of the first one, and within its own size: a smaller picture is
// never read past its edges. Pictures that cannot be copied are left out like null pointers.
bool CQN_PointField::InitPictures(CQN_DIB** pictures, long count)
{
    if (!pictures)
        return false;
    int width = -1, height = -1;
    for (long i = 0; i < count; ++i)
    {
        CQN_DIB* source = pictures[i];
        if (!source)
            continue;
        // The first non-null picture sets the common size, even if copying it fails afterwards.
        if (width < 0)
        {
            width = source->GetWidth();
            height = std::abs(source->GetHeight());
        }
        // With a first picture of 32 by 32, a second of 48 by 20 is cut to 32 by 20.
        const RECT cut = {0, 0, std::min(width, source->GetWidth()), std::min(height, std::abs(source->GetHeight()))};
        auto picture = std::make_unique<CQN_DIB>();
        if (!picture->Create(source, &cut))
            continue;
        AppendPicture(std::move(picture), true);
    }
    return true;
}

// The index counts from 0 while a point's type counts from 1, so index 0 changes the picture of
// type 1.
bool CQN_PointField::changePictureForType(UINT index, CQN_DIB* image)
{
    if (!image || index >= m_pictures.size())
        return false;
    *m_pictures[index] = *image;
    const int width = image->GetWidth(), height = std::abs(image->GetHeight());
    // The half size has to follow the new picture; the hit size of the field stays as it was.
    m_halfSizes[index] = SIZE{width / 2, height / 2};
    return true;
}

CQN_DIB* CQN_PointField::PictureOf(const QNPF_DialogPointStructure& point) const
{
    // Types outside 1 to the number of pictures give null, and FindPoint passes over such points.
    if (point.type < 1 || static_cast<size_t>(point.type) > m_pictures.size())
        return nullptr;
    return m_pictures[static_cast<size_t>(point.type) - 1].get();
}

// ---------------------------------------------------------------------------------------------
// Points

QNPF_DialogPointStructure* CQN_PointField::At(long index)
{
    // The pointer leads into the vector, so it must not be kept across AddPoint, which may move
    // the points to new memory.
    return IsValid(index) ? &m_points[static_cast<size_t>(index)] : nullptr;
}

int CQN_PointField::AddPoint(long type, QNPF_VALUE_POINT* value, long flags, float z)
{
    if (m_nPointCount < 0)
        m_nPointCount = 0;
    m_points.push_back(QNPF_DialogPointStructure{});
    QNPF_DialogPointStructure& point = m_points.back();
    point.infoRequested = 0;
    point.type = static_cast<int>(type);
    // The count is raised before SetPoint, so the new index already lies within it when At checks
    // it. With a null value the point stays at 0, 0.
    const int index = m_nPointCount++;
    SetPoint(index, value);
    point.hidden = 0;
    // A new point can be dragged by mouse whatever flags are passed; setBallDraggable takes the
    // bit away afterwards.
    point.flags = flags | QNPF_POINT_MOUSE_DRAGGABLE;
    point.priority = 1;
    point.number = index;
    // Automatic depths fall with the index: points 0, 1 and 2 get 0, -1 and -2.
    point.z = z == kAutomaticZ ? -static_cast<float>(index) : z;
    return index;
}

void CQN_PointField::SetPoint(long index, QNPF_VALUE_POINT* value)
{
    QNPF_DialogPointStructure* point = At(index);
    if (!point || !value)
        return;
    point->x = qngui::value::detail::ClampToAxis(value->x, m_axisX);
    point->y = qngui::value::detail::ClampToAxis(value->y, m_axisY);
}

QNPF_VALUE_POINT CQN_PointField::GetPoint(long index)
{
    QNPF_DialogPointStructure* point = At(index);
    if (!point)
        return QNPF_VALUE_POINT{0.0, 0.0};
    QNPF_VALUE_POINT value = {point->x, point->y};
    // Reading also writes: the stored values are clamped to the present axes first, so a value
    // left outside by setValue or by changed axes is corrected in the point itself.
    SetPoint(index, &value);
    return QNPF_VALUE_POINT{point->x, point->y};
}

QNPF_VALUE_POINT CQN_PointField::operator[](long index)
{
    return GetPoint(index);
}

void CQN_PointField::SetDefaultPosition(long index, QNPF_VALUE_POINT* value)
{
    if (QNPF_DialogPointStructure* point = At(index); point && value)
    {
        point->defaultX = value->x;
        point->defaultY = value->y;
    }
}

float CQN_PointField::getValue(UINT index, UINT which)
{
    const QNPF_DialogPointStructure* point = At(static_cast<long>(index));
    if (!point || which > 1)
        return 0.f;
    return static_cast<float>(which == 0 ? point->x : point->y);
}

// Unlike SetPoint it changes one coordinate, 0 for x and 1 for y, stores it without clamping and
// asks for a redraw.
void CQN_PointField::setValue(float value, UINT index, UINT which)
{
    QNPF_DialogPointStructure* point = At(static_cast<long>(index));
    if (!point || which > 1)
        return;
    (which == 0 ? point->x : point->y) = value;
    InvalidateField();
}

void CQN_PointField::HiddenPoint(long index, bool hidden)
{
    if (QNPF_DialogPointStructure* point = At(index))
        point->hidden = hidden ? 1 : 0;
}

bool CQN_PointField::Hidden(long index)
{
    const QNPF_DialogPointStructure* point = At(index);
    return point && point->hidden != 0;
}

void CQN_PointField::setFlags(long index, long bits)
{
    // Replaces the whole set of bits, including the mouse draggable bit given by AddPoint;
    // addFlags and removeFlags change single bits.
    if (QNPF_DialogPointStructure* point = At(index))
        point->flags = bits;
}

void CQN_PointField::addFlags(long index, long bits)
{
    if (QNPF_DialogPointStructure* point = At(index))
        point->flags |= bits;
}

void CQN_PointField::removeFlags(long index, long bits)
{
    if (QNPF_DialogPointStructure* point = At(index))
        point->flags &= ~bits;
}

long CQN_PointField::getFlags(long index)
{
    const QNPF_DialogPointStructure* point = At(index);
    return point ? point->flags : 0;
}

void CQN_PointField::setBallDraggable(UINT index, bool draggable)
{
    draggable ? addFlags(static_cast<long>(index), QNPF_POINT_MOUSE_DRAGGABLE)
              : removeFlags(static_cast<long>(index), QNPF_POINT_MOUSE_DRAGGABLE);
}

void CQN_PointField::setBallDraggableByJoystick(UINT index, bool draggable)
{
    draggable ? addFlags(static_cast<long>(index), QNPF_POINT_JOYSTICK_DRAGGABLE)
              : removeFlags(static_cast<long>(index), QNPF_POINT_JOYSTICK_DRAGGABLE);
}

void CQN_PointField::setPriority(UINT index, UINT priority)
{
    QNPF_DialogPointStructure* point = At(static_cast<long>(index));
    // Zero is refused because FindPoint divides by the priority.
    if (point && priority != 0)
        point->priority = priority;
}

UINT CQN_PointField::getPriority(UINT index)
{
    const QNPF_DialogPointStructure* point = At(static_cast<long>(index));
    return point ? point->priority : 0;
}

void CQN_PointField::changeZValue(UINT index, float z)
{
    if (QNPF_DialogPointStructure* point = At(static_cast<long>(index)))
        point->z = z;
}

void CQN_PointField::changeType(UINT index, UINT type)
{
    QNPF_DialogPointStructure* point = At(static_cast<long>(index));
    // Only types that have a picture are accepted, so the pictures must be loaded first; AddPoint
    // makes no such check.
    if (point && type >= 1 && type <= m_pictures.size())
        point->type = static_cast<int>(type);
}

void CQN_PointField::SetMouseWheel(long index, long sum)
{
    if (QNPF_DialogPointStructure* point = At(index))
        point->wheelSum = static_cast<int>(sum);
}

long CQN_PointField::GetMouseWheel_zDeltaAdd(long index)
{
    const QNPF_DialogPointStructure* point = At(index);
    return point ? point->wheelSum : 0;
}

void CQN_PointField::SetInfoText(long index, const char* text1, const char* text2, const char* text3,
                                 DWORD backgroundColor, DWORD textColor)
{
    QNPF_DialogPointStructure* point = At(index);
    if (!point)
        return;
    using qnlibs::settings::CopyBounded;
    CopyBounded(point->infoText1, sizeof(point->infoText1), text1);
    CopyBounded(point->infoText2, sizeof(point->infoText2), text2);
    CopyBounded(point->infoText3, sizeof(point->infoText3), text3);
    // The texts belong to the point, but both colours belong to the field, so the last call
    // decides them for all points.
    m_crInfoBackground = backgroundColor;
    m_crInfoText = textColor;
}

void CQN_PointField::SetInfoValues(long index, double first, double second)
{
    QNPF_DialogPointStructure* point = At(index);
    if (!point)
        return;
    // Written with one decimal, so 3.14159 becomes "3.1"; text too long for the field is cut and
    // still terminated.
    std::snprintf(point->infoValue1, sizeof(point->infoValue1), "%.1f", first);
    std::snprintf(point->infoValue2, sizeof(point->infoValue2), "%.1f", second);
}

void CQN_PointField::SetInfoValues(long index, const char* first, const char* second)
{
    QNPF_DialogPointStructure* point = At(index);
    if (!point)
        return;
    qnlibs::settings::CopyBounded(point->infoValue1, sizeof(point->infoValue1), first);
    qnlibs::settings::CopyBounded(point->infoValue2, sizeof(point->infoValue2), second);
}

bool CQN_PointField::SetPointToActualPoint(long index, long mask, bool enable)
{
    const QNPF_DialogPointStructure* point = At(index);
    // The mask names the bits that forbid the choice; one matching bit is enough. A refusal leaves
    // the current point as it was, unlike FindPoint, which clears it.
    if (!enable || !point || point->hidden != 0 || (point->flags & mask) != 0)
        return false;
    m_nCurrentPoint = index;
    return true;
}

void CQN_PointField::ClearInfoRequests()
{
    for (QNPF_DialogPointStructure& point : m_points)
        point.infoRequested = 0;
}

// ---------------------------------------------------------------------------------------------
// Mapping, hit test and order

POINT CQN_PointField::ValueToPixel(QNPF_VALUE_POINT* value)
{
    if (!value)
        return POINT{0, 0};
    return qngui::value::detail::ValueToPixel(m_rcDraw, m_axisX, m_axisY, *value);
}

QNPF_VALUE_POINT CQN_PointField::PixelToValue(POINT* pixel)
{
    if (!pixel)
        return QNPF_VALUE_POINT{m_axisX.minimum, m_axisY.minimum};
    return qngui::value::detail::PixelToValue(m_rcDraw, m_axisX, m_axisY, *pixel);
}

// A point of a higher priority weighs 0 (integer 1 / priority), so the first such point within the
// limit wins over every point of priority 1. Points without a picture show nothing to grab.
long CQN_PointField::FindPoint(POINT* pt)
{
    m_nCurrentPoint = -1;
    if (!pt)
        return -1;
    const double size = m_nHitSize;
    // Distances stay squared to spare the root. A hit size of 40 gives a limit of 3200, a reach of
    // about 56 pixels around the point.
    const double limit = 2.0 * size * size;
    double best = limit;
    long hit = -1;
    for (long i = 0; i < m_nPointCount; ++i)
    {
        QNPF_DialogPointStructure& point = m_points[static_cast<size_t>(i)];
        if (point.hidden != 0 || (point.flags & QNPF_POINT_NOHIT) != 0 || !PictureOf(point))
            continue;
        QNPF_VALUE_POINT value = {point.x, point.y};
        const POINT at = ValueToPixel(&value);
        const double dx = double(at.x) - pt->x, dy = double(at.y) - pt->y;
        const double distance = dx * dx + dy * dy;
        const double weight = double(1u / std::max(point.priority, 1u)) * distance;
        // The distance is tested on its own because a weight of 0 would otherwise win from
        // anywhere in the field. The comparison is strict, so among equal weights the lowest index
        // stays.
        if (weight < best && distance < limit)
        {
            best = weight;
            hit = i;
        }
    }
    if (hit < 0)
        return -1;
    QNPF_VALUE_POINT value = {m_points[static_cast<size_t>(hit)].x, m_points[static_cast<size_t>(hit)].y};
    POINT screen = ValueToPixel(&value);
    if (m_hWnd)
        ::ClientToScreen(m_hWnd, &screen);
    // With the mouse, the cursor jumps onto the point that was hit, and the caller's position
    // changes from client to screen coordinates. During a joystick action both are left alone.
    if (!m_bJoystickAction)
    {
        ::SetCursorPos(screen.x, screen.y);
        *pt = screen;
    }
    m_nCurrentPoint = hit;
    return hit;
}

// Counts the points that come before this one by x, then by y. With x values 5, 1 and 9 the first
// point has rank 1. Equal points share a rank, hidden ones count too, and an invalid index gives 0
// like the smallest point.
long CQN_PointField::SortbyValue(long index)
{
    const QNPF_DialogPointStructure* point = At(index);
    if (!point)
        return 0;
    long rank = 0;
    for (long j = 0; j < m_nPointCount; ++j)
    {
        const QNPF_DialogPointStructure& other = m_points[static_cast<size_t>(j)];
        if (other.x < point->x || (other.x == point->x && other.y < point->y))
            ++rank;
    }
    return rank;
}

long CQN_PointField::NextPoint(long index, bool forward)
{
    const QNPF_DialogPointStructure* point = At(index);
    if (!point)
        return -1;
    // The search starts with the axis end as its bound, so points beyond that end are not found.
    double bestX = forward ? m_axisX.maximum : m_axisX.minimum;
    double bestY = forward ? m_axisY.maximum : m_axisY.minimum;
    long result = -1;
    for (long j = 0; j < m_nPointCount; ++j)
    {
        const QNPF_DialogPointStructure& other = m_points[static_cast<size_t>(j)];
        if (j == index || other.hidden != 0)
            continue;
        bool taken;
        if (forward)
            taken = (other.x > point->x && other.x <= bestX) ||
                    (other.x == point->x && other.y >= point->y && other.y <= bestY);
        else
            taken = (other.x < point->x && other.x >= bestX) ||
                    (other.x == point->x && other.y <= point->y && other.y >= bestY);
        // Each point taken becomes the new bound. Going forward from x 10 over points at 30 and
        // then 20, first 30 is taken and then 20, which is the result. Nothing left in that
        // direction gives -1, without wrapping round.
        if (taken)
        {
            result = j;
            bestX = other.x;
            bestY = other.y;
        }
    }
    return result;
}

long CQN_PointField::GetNumber(long n)
{
    // Just n = 0 yields the count; other arguments and an empty field give -1.
    return n == 0 && m_nPointCount > 0 ? m_nPointCount : -1;
}

void CQN_PointField::sortByZ(std::vector<QNPF_DialogPointStructure*>& points)
{
    // Only the pointers are reordered, so point indices stay valid. Automatic depths of 0, -1 and
    // -2 come out as points 2, 1, 0; points of equal z have no guaranteed order.
    std::sort(points.begin(), points.end(),
              [](const QNPF_DialogPointStructure* a, const QNPF_DialogPointStructure* b) { return a->z < b->z; });
}

// ---------------------------------------------------------------------------------------------
// Hooks of derived classes

bool CQN_PointField::foregroundLayerPaint(CDC* /*dc*/)
{
    // The default paints nothing and answers false, as do the two layer hooks below.
    return false;
}

bool CQN_PointField::BackGroundLayerPaint(CDC* /*dc*/)
{
    return false;
}

bool CQN_PointField::FunctionLayerPaint(CDC* /*dc*/)
{
    return false;
}

bool CQN_PointField::InspectorFunction(long /*point*/, QNPF_VALUE_POINT* /*proposed*/)
{
    // The default accepts the proposed value and leaves it unchanged; an override may alter it
    // through the pointer.
    return true;
}

bool CQN_PointField::DistributorFunction(long /*point*/)
{
    return true;
}
