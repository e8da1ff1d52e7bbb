/*
 * Builds a skinned scroll bar on a recording dialog for tests. The skin constructor makes
 * one-colour pictures and fills child templates that point at them; Record puts pointers to those
 * templates into a bar record. The rig creates the bar from that record, pumps what creation
 * posted and clears the parent's log, so later queries see what the test itself caused. The two
 * scroll queries pump again, then tell bar and fader messages apart by the sender's handle in
 * lParam.
 */
#include <windows.h>

#include <afxwin.h>

#include "ScrollBarTestSupport.h"

#include "QN_Fader.h"

namespace valuetest
{
namespace
{
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE;
} // namespace

BarSkin::BarSkin()
{
    MakePicture(arrowPicture, kArrowSize, kArrowSize, kArrow);
    // The tracks fill what the rig's bars leave between two arrows: 200 - 2 * 20 = 160 across and
    // 160 - 2 * 20 = 120 down.
    MakePicture(trackPicture[0], 160, kThickness, kTrack);
    MakePicture(trackPicture[1], kThickness, 120, kTrack);
    MakePicture(thumbPicture[0], 20, kThickness, kThumb);
    MakePicture(thumbPicture[1], kThickness, 20, kThumb);
    for (tagsQNBInitProperties& a : arrow)
    {
        a.options = QNB_OPT_INIT;
        a.standardDIB = &arrowPicture;
        a.placement = {0, 0, kArrowSize, kArrowSize};
        a.style = kChildStyle;
        a.rect = {0, 0, kArrowSize, kArrowSize};
    }
    for (int vertical = 0; vertical < 2; ++vertical)
    {
        tagsQNFInitProperties& f = fader[vertical];
        f.options = QNF_OPT_INIT | QNF_OPT_BKGDIB | QNF_OPT_THUMBDIB;
        // Index 0 is the horizontal fader and index 1 the vertical one; Record picks by the same
        // index.
        f.flags = QNF_GADGETFADER | QNF_SEND_MESSAGES | (vertical ? 0 : QNF_HORIZONTAL);
        f.style = kChildStyle | SS_NOTIFY;
        f.maximum = 100;
        f.defaultValue = 50;
        f.value = 50;
        f.background = &trackPicture[vertical];
        f.backgroundPlacement = CRect(0, 0, trackPicture[vertical].GetWidth(), trackPicture[vertical].GetHeight());
        f.thumb = &thumbPicture[vertical];
        f.thumbPlacement = CRect(0, 0, thumbPicture[vertical].GetWidth(), thumbPicture[vertical].GetHeight());
    }
    label.style = kChildStyle;
    label.options = QNS_OPT_INIT | QNS_OPT_BKGCOLOR;
    label.backgroundColor = kLabel;
}

tagsQNSBInitProperties BarSkin::Record(bool vertical, const CRect& rect, DWORD flags, bool createControls, bool labels)
{
    tagsQNSBInitProperties r;
    r.options = QNSB_OPT_CREATE | QNSB_OPT_INIT | QNSB_OPT_BUTTONLESS | QNSB_OPT_BUTTONMORE | QNSB_OPT_FADERSCROLL |
                (labels ? QNSB_OPT_STATICLESS : 0) | (createControls ? QNSB_OPT_CREATEQNCONTROLS : 0);
    r.style = WS_CHILD | WS_VISIBLE | (vertical ? SBS_VERT : SBS_HORZ);
    r.rect = rect;
    r.flags = flags;
    // The depth runs along the bar: a label is 20 wide and 6 high on a vertical bar, 6 wide and 20
    // high on a horizontal one.
    const RECT labelRect = vertical ? RECT{0, 0, kThickness, kLabelDepth} : RECT{0, 0, kLabelDepth, kThickness};
    // The record points into this skin, so the skin must outlive it.
    r.buttonLess.pTemplate = &arrow[0];
    r.buttonMore.pTemplate = &arrow[1];
    r.faderScroll.pTemplate = &fader[vertical ? 1 : 0];
    r.staticLess.pTemplate = &label;
    r.staticMore.pTemplate = &label;
    if (createControls)
    {
        r.buttonLess.style = r.buttonMore.style = kChildStyle;
        r.buttonLess.rect = r.buttonMore.rect = {0, 0, kArrowSize, kArrowSize};
        r.faderScroll.style = kChildStyle | SS_NOTIFY;
        r.staticLess.style = r.staticMore.style = kChildStyle;
        r.staticLess.rect = r.staticMore.rect = labelRect;
        return r;
    }
    // The templates make the children themselves, with the blocks' ids.
    for (tagsQNBInitProperties& a : arrow)
        a.options |= QNB_OPT_CREATE;
    // These create bits, and the label rectangle below, stay in the skin's shared templates after
    // the return. Take a new BarSkin to change over to createControls.
    for (tagsQNFInitProperties& f : fader)
        f.options |= QNF_OPT_CREATE;
    label.options |= QNS_OPT_CREATE;
    label.rect = labelRect;
    r.buttonLess.id = 501;
    r.buttonMore.id = 502;
    r.faderScroll.id = 503;
    r.staticLess.id = 504;
    r.staticMore.id = 505;
    return r;
}

BarRig::BarRig(bool isVertical, DWORD flags, bool labels, bool createControls)
    : parent(0, 320, 240), vertical(isVertical),
      rect(isVertical ? CRect(30, 30, 30 + BarSkin::kThickness, 190) : CRect(30, 30, 230, 30 + BarSkin::kThickness))
{
    tagsQNSBInitProperties record = skin.Record(vertical, rect, flags, createControls, labels);
    // EXPECT, because ASSERT cannot be used in a constructor. After a failed creation the test
    // body still runs.
    EXPECT_EQ(bar.CreateDefaultScrollBar(&parent, 400, &record), 1);
    qntest::PumpMessages(0);
    parent.Clear();
}

void BarRig::SetInfo(int minimum, int maximum, UINT page, int position)
{
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = minimum;
    info.nMax = maximum;
    info.nPage = page;
    info.nPos = position;
    bar.SetScrollInfo(&info, TRUE);
}

std::vector<std::pair<int, int>> BarRig::BarScrolls()
{
    qntest::PumpMessages(0);
    std::vector<std::pair<int, int>> found;
    for (const Message& m : parent.Scrolls())
        if (m.lParam == reinterpret_cast<LPARAM>(bar.m_hWnd))
        {
            // A message of the wrong direction fails the test but is still returned.
            EXPECT_EQ(m.message, UINT(vertical ? WM_VSCROLL : WM_HSCROLL));
            // The position travels in 16 bits and is read as signed, so 0xFFFF comes back as -1.
            found.emplace_back(LOWORD(m.wParam), int(short(HIWORD(m.wParam))));
        }
    return found;
}

size_t BarRig::FaderScrolls()
{
    qntest::PumpMessages(0);
    size_t count = 0;
    // Without a fader the handle is null, and the test in the loop then counts nothing instead of
    // matching messages whose lParam is 0.
    const HWND fader = bar.GetFader() ? bar.GetFader()->m_hWnd : nullptr;
    for (const Message& m : parent.Scrolls())
        if (fader && m.lParam == reinterpret_cast<LPARAM>(fader))
            ++count;
    return count;
}

// Gives the child's window rectangle in the parent's client coordinates, or an empty one if the
// child is null or has no window.
CRect BarRig::ChildRect(CWnd* child) const
{
    CRect r;
    if (!child || !child->GetSafeHwnd())
        return r;
    child->GetWindowRect(&r);
    const_cast<RecordingParent&>(parent).ScreenToClient(&r);
    return r;
}
} // namespace valuetest
