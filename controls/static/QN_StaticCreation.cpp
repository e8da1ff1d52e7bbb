// The three ways a label comes to life: CreateDefaultStatic from a record, Init on a window that
// exists, and the legacy INI path CreateNormalDisplay.
#include <windows.h>

#include <afxwin.h>

#include <cstring>

#include "IniFile.h"
#include "QNControlCreation.h"
#include "QNGUILibrary.h"
#include "QN_Static.h"
#include "QN_StaticGUIBase.h"

int CQN_Static::CreateDefaultStatic(CWnd* parent, UINT id, tagsQNSInitProperties* record)
{
    if (!parent || !record)
        return 0;
    const DWORD options = record->options;
    if (!QNGUI_CreationSteps(this, parent, id, options, record->style, record->rect, record->exStyle,
                             qngui::creation::Static, "STATIC"))
        return 0;
    // The steps below tell the label's property listeners, which may be the host's: a label its host
    // took away meanwhile was not made.
    const LifeWatch watch(*this);

    if (options & QNS_OPT_PREGENERIC)
        PreInitGenericOptions(CRect(record->genericBorders), record->genericType);
    if (options & QNS_OPT_PREGENERICSTRUCT)
        PreInitGenericOptions(&record->genericOptions);
    if (options & QNS_OPT_INIT)
    {
        // The record's text need not be terminated inside its field.
        const CString text(record->text, static_cast<int>(strnlen(record->text, sizeof(record->text) - 1)));
        Init(static_cast<int>(id), text, record->fontHeight, record->textColor, record->flags, record->dib,
             CRect(record->dibPlacement), 0);
        if (!watch.GoesOn())
            return 0;
    }
    if (options & QNS_OPT_BKGCOLOR)
    {
        SetBackgroundColor(record->backgroundColor);
        if (!watch.GoesOn())
            return 0;
    }
    if (options & QNS_OPT_SETFONT)
        SetFont(&record->font, 7);
    if (options & QNS_OPT_SETTEXTOFFSET)
        SetTextOffset(CRect(record->textOffset));
    if (options & QNS_OPT_DISABLEDCOLOR)
    {
        SetTextColor(record->disabledTextColor, 4);
        if (!watch.GoesOn())
            return 0;
    }
    if (options & QNS_OPT_ACTIVECOLOR)
    {
        SetTextColor(record->activeTextColor, 2);
        if (!watch.GoesOn())
            return 0;
    }
    if (options & QNS_OPT_SETACTIVE)
    {
        if (!SetStateBits(QNSTATE_ACTIVE, true) || !Repaint(TRUE))
            return 0;
    }
    if (options & QNS_OPT_MINTEXTEXT)
        SetMinimumTextExtend(CSize(record->minTextExtent));
    if (options & QNS_OPT_MAXTEXTEXT)
        SetMaximumTextExtend(CSize(record->maxTextExtent));
    // Sizing keeps the centre; the extent alone keeps the top-left corner.
    if (options & QNS_OPT_SIZETOMINEXT)
    {
        SizeToCurrentMinExtend(true);
        if (!watch.GoesOn())
            return 0;
    }
    if ((options & QNS_OPT_CENTERTOMINEXT) && m_pDrawer)
    {
        const CSize extent = GetCurrentMinExtend();
        Size = CQNSize<int>(extent.cx, extent.cy);
        if (!watch.GoesOn())
            return 0;
    }
    // The strip before its frame, offset and animation, which need it.
    if (options & QNS_OPT_SETICONDIB)
        SetIconDIB(record->iconDib, &record->iconPlacement, record->iconCount, record->iconFlags);
    if (options & QNS_OPT_SETICONINDEX)
        SetIconIndex(record->iconIndex);
    if (options & QNS_OPT_SETICONOFFSET)
        SetIconOffset(record->iconOffset);
    if (options & QNS_OPT_SETICONANIMATION)
        SetIconAnimation(&record->iconAnimation);
    if (options & QNS_OPT_STARTICONANIMATION)
        StartIconAnimation();
    if (options & QNS_OPT_SETDRAWTEXTFLAGS)
    {
        SetDrawTextFlags(static_cast<int>(record->textFormat), false);
        if (!watch.GoesOn())
            return 0;
    }

    SetDisabled(!(m_hWnd && ::IsWindowEnabled(m_hWnd)));
    if (!watch.GoesOn())
        return 0;
    m_hWndParent = parent->GetSafeHwnd();
    // Its first drawing runs the drawing callbacks.
    OnControlInitialized();
    return watch.GoesOn() ? 1 : 0;
}

void CQN_Static::Init(int id, const char* text, int fontHeight, DWORD textColor, DWORD flags, CQN_DIB* picture,
                      CRect placement, int initialized)
{
    // The text's, the state's, the place's and the size's listeners may be the host's.
    const LifeWatch watch(*this);
    Flags = flags;
    CtrlID = static_cast<unsigned int>(id);
    m_nFontHeight = fontHeight;
    SetTextColor(textColor, 3);
    if (!watch.GoesOn())
        return;

    CString shown;
    if (text && *text)
        shown = text;
    else if ((flags & QNS_GETTEXT) && m_hWnd)
        GetWindowText(shown);
    if (!ChangeText(shown))
        return;

    if (flags & QNS_CAPTIONSTATIC)
    {
        static_cast<void>(InitCaptionStatic()); // false also when it made nothing: the watch says
        if (!watch.GoesOn())
            return;
    }
    if (picture && !placement.IsRectEmpty() && SetBackgroundDIB(picture, &placement) && !watch.GoesOn())
        return;
    if (m_pDrawer)
    {
        m_pDrawer->Icon = m_hWnd ? reinterpret_cast<HICON>(SendMessage(STM_GETICON, 0, 0)) : nullptr;
        m_pDrawer->BackgroundColor = RGBAColor<short>(212, 208, 200, 255);
    }
    LOGFONTA font;
    QNGUI_GetDefaultFontDescription(&font);
    font.lfHeight = fontHeight;
    font.lfWeight = FW_BOLD;
    SetFont(&font, 7);
    RefreshScrollState();
    if (initialized && watch.GoesOn())
        OnControlInitialized();
}

void CQN_Static::CreateNormalDisplay(const char* section, const char* name, UINT id, DWORD flags, int fontHeight,
                                     const char* defaultPrefix, CIniFile& ini, CQN_DIB* picture, CWnd* parent)
{
    Flags = flags;
    CRect values;
    COLORREF color = 0;
    if (ini.ReadStaticControlValue(section, name, "Color", defaultPrefix, &values))
        color = RGB(values.left, values.top, values.right);
    if (ini.ReadStaticControlValue(section, name, "Height", defaultPrefix, &values))
        fontHeight = values.left;
    if (fontHeight <= 0)
        return;
    RECT rect;
    ini.ReadControlValue(section, name, &rect);
    if (rect.left == 0 && rect.top == 0 && rect.right == 1 && rect.bottom == 1)
        return;
    if (!Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, rect, parent, id))
        return;
    const LifeWatch watch(*this);
    AdjustWndPos(&rect, FALSE); // the place's and the size's listeners may be the host's
    if (!watch.GoesOn())
        return;
    Init(static_cast<int>(id), "", fontHeight, color, flags, picture, CRect(rect), 1);
}
