// The skinned scroll bar's test rig: records for its children made in code (arrows 20 x 20, labels
// 6 deep, a gadget fader with its track and thumb pictures) and a bar built from them on a recording
// dialog.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "QNBInitProperties.h"
#include "QN_ScrollBar.h"
#include "QN_Static.h"
#include "ValueTestSupport.h"

namespace valuetest
{
struct BarSkin
{
    static constexpr COLORREF kArrow = RGB(220, 120, 20);
    static constexpr COLORREF kTrack = RGB(20, 40, 120);
    static constexpr COLORREF kThumb = RGB(90, 200, 220);
    static constexpr COLORREF kLabel = RGB(160, 30, 160);
    static constexpr int kArrowSize = 20; // arrows are square
    static constexpr int kLabelDepth = 6;
    static constexpr int kThickness = 20;

    BarSkin();
    // A record for a bar at `rect` (parent client coordinates). createControls: the children are made
    // from the blocks with fresh ids; otherwise their templates make them with ids 501 to 505.
    tagsQNSBInitProperties Record(bool vertical, const CRect& rect, DWORD flags, bool createControls = true,
                                  bool labels = false);

    CQN_DIB arrowPicture;
    CQN_DIB trackPicture[2]; // horizontal, vertical
    CQN_DIB thumbPicture[2];
    tagsQNBInitProperties arrow[2]; // less, more
    tagsQNFInitProperties fader[2]; // horizontal, vertical
    tagsQNSInitProperties label;
};

// A bar on a recording parent, built from BarSkin's record.
struct BarRig
{
    explicit BarRig(bool vertical, DWORD flags = QNSB_FLAG_USEQNCONTROLS, bool labels = false,
                    bool createControls = true);
    // SetScrollInfo with range, page and position (redraw).
    void SetInfo(int minimum, int maximum, UINT page, int position);
    // The bar's own scroll messages (lParam the bar) the parent recorded, as (code, position).
    std::vector<std::pair<int, int>> BarScrolls();
    // How many of the fader's own scroll messages the parent recorded.
    size_t FaderScrolls();
    CRect ChildRect(CWnd* child) const;

    BarSkin skin;
    RecordingParent parent;
    CQN_ScrollBar bar;
    bool vertical;
    CRect rect;
};
} // namespace valuetest
