// CQN_FarbTafelCtrl: the colour table, a two-dimensional picker over a picture. Shows a background
// picture cut from a skin sheet and a small black cross-hair, and turns the cross-hair's position into
// two integer values, each in a range of its own (0..255 until the host sets others); the vertical
// value grows upwards. The corner pixels give the range ends. Dragging with the left button moves the
// cross-hair, a double click restores the default values.
//
// Ownership: owns a copy of its picture and the cross-hair pen; the record's picture stays the
// caller's. Creation: CreateFromInfo with a tagsQNFTCInfoCreate record; a table that takes mouse input
// needs SS_NOTIFY. The host sets and reads ranges, defaults and values through the accessors; setting
// values places the cross-hair and tells nobody.
//
// Messages handled besides the window base's: WM_LBUTTONDOWN, WM_MOUSEMOVE (while the left button
// drags), WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_PAINT and WM_PRINTCLIENT (one path), WM_SIZE, WM_DESTROY.
// Notification: QNWM_COLORTABLE_CHANGED posted to the parent when the values change and on every
// double click; wParam is the table's own address, which the host must not use once it destroyed the
// table.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNGUIExport.h"
#include "QN_DIB.h"
#include "QN_SimpleControl.h"

// Option bits of tagsQNFTCInfoCreate: which fields CreateFromInfo applies.
constexpr DWORD QNFTC_OPTION_NONE = 0x0;
constexpr DWORD QNFTC_OPTION_CREATE = 0x1;
constexpr DWORD QNFTC_OPTION_SUBCLASS = 0x2;
constexpr DWORD QNFTC_OPTION_MOVEWINDOW = 0x4;
constexpr DWORD QNFTC_OPTION_INIT = 0x8;

// Flags of the record (INIT).
constexpr DWORD QNFTC_FLAG_NONE = 0x0;
constexpr DWORD QNFTC_FLAG_BITMAPSIZE = 0x1; // the window takes the picture's size

// Posted to the parent: the values changed, or a double click restored the defaults. wParam: the
// CQN_FarbTafelCtrl; lParam 0.
constexpr UINT QNWM_COLORTABLE_CHANGED = 0x9022;

// The colour table's creation record: plain data. The picture and the parent are the caller's.
struct tagsQNFTCInfoCreate
{
    DWORD options = QNFTC_OPTION_NONE;
    RECT rect = {0, 0, 10, 10}; // CREATE, MOVEWINDOW: in the parent's client coordinates
    CWnd* parent = nullptr;     // CREATE, SUBCLASS
    UINT id = 101;              // CREATE, SUBCLASS
    DWORD style = 0;            // CREATE
    DWORD exStyle = 0;          // CREATE
    CQN_DIB* picture = nullptr; // INIT: the sheet the picture is cut from
    RECT source = {0, 0, 0, 0}; // INIT: the part of the sheet
    DWORD flags = QNFTC_FLAG_NONE; // INIT: QNFTC_FLAG_ bits
};

class QNGUI_API CQN_FarbTafelCtrl : public CQN_SimpleControl
{
    DECLARE_DYNAMIC(CQN_FarbTafelCtrl)

  public:
    CQN_FarbTafelCtrl();
    ~CQN_FarbTafelCtrl() override;

    // Operations
    // Creates or subclasses the window (only while the object has none), moves it, then takes the
    // flags, a new pen and the picture (a source rectangle outside the sheet keeps the previous
    // picture). False for a missing record or a window that cannot be made, and when the place's or
    // the size's listeners took the table or its window away meanwhile.
    bool CreateFromInfo(tagsQNFTCInfoCreate* info);

    // Attributes: ranges, defaults and values; each setter places the cross-hair again.
    void SetRangeX(int minimum, int maximum);
    void SetRangeY(int minimum, int maximum);
    int GetMinimumX() const { return m_nMinX; }
    int GetMaximumX() const { return m_nMaxX; }
    int GetMinimumY() const { return m_nMinY; }
    int GetMaximumY() const { return m_nMaxY; }
    void SetDefaults(int x, int y);
    int GetDefaultX() const { return m_nDefaultX; }
    int GetDefaultY() const { return m_nDefaultY; }
    void SetValues(int x, int y);
    int GetValueX() const { return m_nValueX; }
    int GetValueY() const { return m_nValueY; }

  protected:
    // Implementation
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void PaintTo(CDC* dc);
    // The values under the cross-hair; posts the change to the parent.
    void ValuesFromCrossHair();
    // The cross-hair over the values; tells nobody.
    void CrossHairFromValues();
    void TellParent();

    int m_nMinX, m_nMaxX, m_nDefaultX;
    int m_nMinY, m_nMaxY, m_nDefaultY;
    int m_nValueX, m_nValueY;
    int m_nTracking;  // 1 while the left button drags the cross-hair
    CPen m_pen;
    RECT m_rcTable;   // the client area
    POINT m_ptCross;  // client coordinates
    CQN_DIB m_picture;
    DWORD m_dwFlags;
};
