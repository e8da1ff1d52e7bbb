// The private record of a button drawer: every appearance value the drawer's properties bind to, the
// GDI fonts made from the state fonts and what the markup caption was last given. Shared by the
// drawer's two source files only.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "QNMarkupTextDocument.h"
#include "QN_DIB.h"
#include "QN_GeneratedPicture.h"
#include "QN_UniButtonGUIBase.h"

struct SQN_UniButtonGUIData
{
    // The bit of drawerState that says the cached drawing is valid.
    static constexpr unsigned int kDrawingValid = 0x1;

    using DIBPtr = CQN_UniButtonGUIBase::DIBPtr;
    using LogFontPtr = CQN_UniButtonGUIBase::LogFontPtr;
    using FontPtr = CQN_UniButtonGUIBase::FontPtr;

    // A GDI font and the state font and rotation it was made from.
    struct SMadeFont
    {
        FontPtr font;
        LOGFONTA from = {};
        int rotation = 0;
    };

    // What the markup document was last given, so that it is given the caption again after a change.
    struct SMarkupInput
    {
        bool given = false;
        CString caption;
        UINT format = 0;
        LOGFONTA font = {};
    };

    RGBAColor<short> colors[CQN_UniButtonGUIBase::ColorSlotCount];
    int currentTextColor = CQN_UniButtonGUIBase::ColorText; // the slot the last draw operation chose
    CQNRect<int> textOffset;
    unsigned int textFormat = 0;
    unsigned int buttonFlags = 0;
    CQNSize<int> minimumTextExtent;
    CQNSize<int> maximumTextExtent;
    int defaultFontHeight = 14;
    int textRotation = 0;
    FontPtr font;          // the GDI font of the last painted state
    LogFontPtr fonts[4];   // standard, pressed, disabled, hilite
    SMadeFont madeFonts[4];
    SmartPointer<CQNMarkupTextDocument> markup;
    SMarkupInput markupInput;
    tagsQNBBorderStyle borderStyle;
    CQNRect<int> markerRect;
    unsigned int markerStyle = 0;
    unsigned char alpha = 255;
    unsigned int drawerState = 0; // bit 0x1: the cached drawing is valid
    CRect placements[QNB_COUNT_DIBS];
    short mouseOverIndex = QNB_DIB_MOUSEOVER;
    short checkMarkMouseOverIndex = QNB_DIB_INVALID;
    short disabledIndex = QNB_DIB_DISABLED;
    short checkMarkDisabledIndex = QNB_DIB_INVALID;
    DIBPtr current;
    DIBPtr pictures[QNB_COUNT_DIBS];
    // What builds a generated picture again where the button shows, when it holds only a part.
    CQN_GeneratedPicture generated[QNB_COUNT_DIBS];
    // Bit n: slot n may hold the very picture object another slot holds because identical looks were
    // built once (ShareLaidOutDIB). Such a slot gets a copy of its own before its picture is handed
    // out or changed, so that a change shows in that look alone.
    unsigned sharedLooks = 0;
    HICON icon = nullptr;
    CQNRect<int> iconRect;
    int changeState = 0;
    CQN_UniButtonGUIBase::GenericOptionsPtr genericOptions;
};
