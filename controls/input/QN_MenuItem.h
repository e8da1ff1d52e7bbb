// CQN_MenuItem: one item of an owner-drawn menu, the item's data in the system menu: its text, its
// icon (not owned) and icon size, its kind and its picture (an owned copy). Kind 2 makes a head
// line, kind 4 a head line with an underline; an item made by CQN_Menu::InsertMenuA records its MF
// flags as kind instead, which never make a head line.
// Ownership: the menu that made the item object owns it.
#pragma once
#include <windows.h>

#include <afx.h>

#include "QNGUIExport.h"

class CQN_DIB;

class QNGUI_API CQN_MenuItem
{
  public:
    // Kinds
    enum : UINT
    {
        KindNormal = 0,
        KindHeadLine = 2,
        KindUnderlinedHeadLine = 4,
    };

    CQN_MenuItem(UINT id, const char* text, UINT kind);
    virtual ~CQN_MenuItem();
    CQN_MenuItem(const CQN_MenuItem&) = delete;
    CQN_MenuItem& operator=(const CQN_MenuItem&) = delete;

    // Attributes
    bool IsHeadLine() const;
    bool IsUnderlinedHeadLine() const;
    // The MF flags InsertMenuA recorded as kind.
    bool KindHoldsMenuFlags() const { return m_bKindHoldsMenuFlags; }
    bool IsPopupEntry() const { return m_bKindHoldsMenuFlags && (m_nKind & MF_POPUP) != 0; }
    // Replaces the picture by a copy of the given one (none for null).
    void SetPicture(const CQN_DIB* picture);

    UINT m_nID;
    CString m_strText;
    HICON m_hIcon;
    int m_nIconSize; // pixels, square
    UINT m_nKind;
    CQN_DIB* m_pPicture;

    // Implementation
  private:
    friend class CQN_Menu;
    bool m_bKindHoldsMenuFlags;
};
