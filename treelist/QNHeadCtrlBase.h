// CHeadCtrlBase: the column header a tree-list control hands to hosts (GetHeaderCtrl): a platform
// header whose columns are drawn from a skin picture or a plain look, carry a movable flag and
// width limits, and are reported to IQNHeadCtrlListeners when inserted, deleted or changed.
// CHeadCtrlEx (QNHeadCtrlEx.h) implements it; hosts use only this interface.
//
// Listeners: every registered listener that implements IQNHeadCtrlListener is called in
// registration order; there is no mask and no busy guard. The sender is the header with its id.
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include "QNGUIExport.h"
#include "QN_Listener.h"
#include "QN_ListenerAccu.h"
#include "QN_Sender.h"

class IQNHeadCtrlListener : public CQN_Listener
{
  public:
    ~IQNHeadCtrlListener() override = default;
    virtual void qnhcColumnInserted(CQN_Sender* sender, int column) = 0;
    virtual void qnhcColumnDeleted(CQN_Sender* sender, int column) = 0;
    // button: the mouse button field of the header notification.
    virtual void qnhcColumnChanged(CQN_Sender* sender, int column, int button) = 0;
};

class QNGUI_API CHeadCtrlBaseListenerAccu : public CQN_ListenerAccu
{
  public:
    // Each answers whether the caller may go on (QNLifeToken.h).
    CQNGoesOn NotifyColumnInserted(CQN_Sender* sender, int column);
    CQNGoesOn NotifyColumnDeleted(CQN_Sender* sender, int column);
    CQNGoesOn NotifyColumnChanged(CQN_Sender* sender, int column, int button);
};

class QNGUI_API CHeadCtrlBase : public CHeaderCtrl, public CHeadCtrlBaseListenerAccu
{
  public:
    CHeadCtrlBase() { EndNotificationsWithWindow(m_hWnd); }

    // Overrides
    void DrawItem(LPDRAWITEMSTRUCT draw) override = 0;

    // Operations
    // Loads a bitmap of the library's resources as the skin; nothing when it cannot be loaded.
    virtual void LoadSkinBitmap(UINT bitmapId, int leftWidth, int rightWidth, int rows) = 0;
    // rows <= 0: ignored. No bitmap: the built-in look (sides 2, rows 3). Otherwise the picture is
    // copied when its sides leave room for a middle.
    virtual void SetSkinBitmap(const BITMAPINFO* info, const void* bits, int leftWidth, int rightWidth, int rows) = 0;
    // The picture row of a column; stateForAll >= 0 sets every column's row instead.
    virtual void SetColumnState(int column, UINT state, int stateForAll) = 0;
    virtual void SetTextFormat(UINT format) = 0;
    virtual UINT GetTextFormat() = 0;
    virtual void SetTextShadow(int shadow) = 0;
    virtual void SetShadowColor(COLORREF color) = 0;
    virtual COLORREF GetShadowColor() = 0;
    // Draw picture row 0 right of the last column.
    virtual void SetFillRemainder(int fill) = 0;
    // -1 keeps the hot (pressed) column's own row.
    virtual void SetHotImageRow(int row) = 0;
    virtual void SetPressedImageRow(int row) = 0;
    // 1, or 0 for a column without a record.
    virtual int SetColumnWidthLimits(int column, int minimum, int maximum) = 0;
    virtual int GetColumnMinWidth(int column) = 0; // 0 without a record
    virtual int GetColumnMaxWidth(int column) = 0; // 9999999 without a record
    virtual int SetColumnMovable(int column, int movable) = 0;
    virtual int IsColumnMovable(int column) = 0;
    // Draws every column into the DC, moved by the offset; the header paints only this way.
    virtual void DrawHeader(CDC* dc, POINT offset) = 0;
    virtual BOOL InvalidateInParent() = 0;
    virtual void DrawColumnBackground(CDC* dc, const RECT& rect, int row) = 0;
};
