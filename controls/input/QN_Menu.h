// CQN_Menu: the owner-drawn menu. So far it holds its class-wide default layout, which every new
// menu copies: the record's numbers and colours are constant data, its four fonts are all zero after
// library load (it is defined with the library's other process-wide objects).
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

// The look of a menu's items.
struct QNM_INFO_LAYOUT
{
    int nItemWidth; // grows with the widest item
    int nItemHeight;
    int nTextHeight; // pixel height of the normal font (lfHeight = -value)
    int nSelTextHeight;
    COLORREF crText; // also the separator line and the submenu triangle
    COLORREF crSelText;
    COLORREF crDisabledText;
    COLORREF crSelMenu;
    COLORREF crMenu;
    COLORREF crHeadLineBkg;
    COLORREF crHeadLineText;
    COLORREF crHeadLineLine;
    COLORREF crDefaultItem;
    COLORREF crSelDefaultItem;
    LOGFONTA lfFont;
    LOGFONTA lfSelFont;
    LOGFONTA lfHeadLineFont;
    LOGFONTA lfDefaultItemFont;
    RECT rcItemMargins;
    DWORD dwPictureAlignment; // QNM_CUSTOM_PICTURE_ALIGN_ bits
};

class QNGUI_API CQN_Menu
{
  public:
    // Attributes (class-wide)
    static QNM_INFO_LAYOUT m_stDefaultLayout;
};
