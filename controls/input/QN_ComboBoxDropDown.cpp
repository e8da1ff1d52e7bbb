/*
 * Fills, shows and reads back the popup menu that stands in for the combo box's list, and turns
 * the buttons' keys and mouse events into selection changes. The platform combo box stays the
 * store of items and selection: DropDown copies its items into the menu, runs the menu loop, then
 * writes the chosen index back and notifies. Two index systems meet here, real list positions and
 * the host's positions that can leave separators out; SetCurSel and GetCurSel convert between
 * them. Notifications and the menu loop run foreign code, so a false result tells the caller to
 * touch no member afterwards.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_ComboBox.h"

#include <algorithm>

#include "QN_Menu.h"
#include "QN_UniButton.h"
#include "detail/ComboGeometry.h"

using namespace qngui::input::detail;

/////////////////////////////////////////////////////////////////////////////
// Selection indices

int CQN_ComboBox::SetCurSel(int selection)
{
    if (!m_hWnd)
        return CB_ERR;
    // A negative index goes through unconverted, because CB_SETCURSEL takes -1 as the request to
    // clear the selection. With the items A, separator, B the host's index 1 becomes the real
    // index 2.
    if (SkipsSeparators() && selection >= 0)
    {
        selection = RealIndexFromSelection(selection, GetCount(), [this](int i) {
            std::string text;
            return ListText(i, text) && IsSeparatorText(text);
        });
    }
    return int(::SendMessageA(m_hWnd, CB_SETCURSEL, WPARAM(selection), 0));
}

int CQN_ComboBox::GetCurSel()
{
    // With an attached menu the selection is a stored number, returned without asking the window
    // and without conversion.
    if ((m_dwMenuFlags & MenuAttached) != 0)
        return m_nAttachedSelection;
    const int real = RealCurSel();
    if (!SkipsSeparators())
        return real;
    return SelectionFromRealIndex(real, [this](int i) {
        std::string text;
        return ListText(i, text) && IsSeparatorText(text);
    });
}

void CQN_ComboBox::SetMenuSeparatorString(const char* separator)
{
    m_strSeparator = separator ? separator : "";
}

DWORD CQN_ComboBox::SetMenuAlignment(ENQNCBMenuAlignment alignment)
{
    // Takes effect at the next DropDown, which hands the value to DropDownAnchor. The previous
    // value lets a caller restore it.
    const DWORD previous = m_dwMenuAlignment;
    m_dwMenuAlignment = alignment;
    return previous;
}

UINT CQN_ComboBox::SetMenuPopupFlags(UINT add, UINT remove)
{
    const UINT previous = m_nPopupFlags;
    // Removal is applied last, so a bit named in both arguments ends up cleared: 0x1 with 0x6
    // added and 0x2 removed gives 0x5.
    m_nPopupFlags = (previous | add) & ~remove;
    return previous;
}

/////////////////////////////////////////////////////////////////////////////
// The drop-down

void CQN_ComboBox::LeftMouseButtonReleased(CQN_Sender* sender)
{
    static_cast<void>(DropDown(sender)); // the host's own call
}

// True means the caller may go on, even when no menu was shown. False means the combo box may be
// gone or a listener ended the run, so the caller has to return at once.
CQNGoesOn CQN_ComboBox::DropDown(CQN_Sender*)
{
    if (!IsSkinnedFace() || !m_pMenu || !m_hWnd)
        return true;
    // Every listener, the dialog and whatever runs during the menu loop may destroy the combo box.
    const CQNLifeToken::Watch watch(*this);
    CQN_Sender sender = MakeSender();
    if (!NotifyDropDown(&sender))
        return false;
    // The listener just called may have taken the menu away; the same test follows each item's
    // notification below.
    if (!m_pMenu)
        return true;

    // An attached menu is shown as the host filled it: it gets no list items here and is not
    // cleared at the end.
    const bool attached = (m_dwMenuFlags & MenuAttached) != 0;
    if (!attached)
    {
        const int count = GetCount();
        const bool enableDisable = OwnerDrawStyle() && Has(QNCB_STYLE_ENABLE_DISABLE);
        for (int i = 0; i < count; ++i)
        {
            std::string text;
            // The result is not needed: a text that stays empty becomes a separator unless the
            // listener supplies one.
            ListText(i, text);
            bool replaced = false;
            if (!NotifyGetItemText(&sender, UINT(i), text, replaced))
                return false;
            if (!m_pMenu)
                return true;
            // Ids follow the real index, and separators use up a number too. With a base of 100,
            // item 0 gets 101 and item 2 gets 103. The extra 1 keeps the first id off 0, which
            // means that nothing was chosen.
            const UINT id = m_nCommandBase + UINT(i) + 1;
            UINT flags = MF_STRING;
            bool separator = text.empty();
            if (!separator)
            {
                // Done before the separator test, so that the test and the appended text both see
                // what is left after the cut.
                if (Has(QNCB_INTERPRET_MENUBREAK) && CutMenuBreak(text, m_strMenuBreak))
                    flags |= MF_MENUBREAK;
                if (Has(QNCB_INTERPRET_SEPARATOR) && IsSeparatorText(text))
                    separator = true;
                else if (enableDisable && (GetItemData(i) & QNCB_ITEM_ENABLED) == 0)
                    flags |= MF_DISABLED;
            }
            if (separator)
                m_pMenu->AppendMenuA(MF_SEPARATOR, 0, nullptr, 0);
            else
                m_pMenu->AppendMenuA(flags, id, text.c_str(), 0);
        }
        // The host's entries follow the list items and keep their own ids, which
        // setMenuCommandBase keeps at or below the base.
        if (m_pCustomMenu)
        {
            CMenu* source = m_bCustomMenuHolder ? m_pCustomMenu->GetSubMenu(0) : m_pCustomMenu;
            if (source)
                AppendCustomMenu(m_pMenu, source);
        }
    }

    CRect button(0, 0, 0, 0);
    if (m_pButton && m_pButton->m_hWnd)
    {
        m_pButton->GetWindowRect(&button);
        // The face tells its listeners that it is pressed.
        m_pButton->ChangeState(1);
        if (!watch.GoesOn())
            return false;
    }
    CWnd* owner = Target();
    // The real index, since the menu ids were built from real indices. At -1 the id computed below
    // wraps round to the base itself, but hilite is false then and the id goes unused.
    const int selection = RealCurSel();
    const bool hilite = selection >= 0 && Has(QNCB_LEAVE_SELECTION) && owner && owner->m_hWnd;
    const UINT hiliteId = m_nCommandBase + UINT(selection) + 1;
    if (hilite)
        ::HiliteMenuItem(owner->m_hWnd, m_pMenu->m_hMenu, hiliteId, MF_BYCOMMAND | MF_HILITE);
    const POINT at = DropDownAnchor(button, m_nArrowWidth, m_dwMenuAlignment);
    m_bDroppedDown = true;
    // The result is read as a command id, which is what TrackPopupMenu gives with TPM_RETURNCMD
    // among the flags; 0 means the menu closed without a choice.
    const UINT command = UINT(m_pMenu->TrackPopupMenu(m_nPopupFlags, at.x, at.y, owner));
    // Asks for the object alone, not its window: if just the window went, the handle and the face
    // button below still have to be put right.
    if (!watch.ObjectLives())
        return false;
    m_bDroppedDown = false;
    if (m_hEndedDropDown)
    {
        // The loop is over: the drop-down takes its handle back.
        m_pMenu->Attach(m_hEndedDropDown);
        m_hEndedDropDown = nullptr;
    }
    if (!m_hWnd || !m_pMenu)
    {
        // Only the window went: the face button, if it is still there, comes up again.
        if (m_pButton && m_pButton->m_hWnd)
            m_pButton->ChangeState(0);
        return watch.GoesOn();
    }
    if (hilite)
        ::HiliteMenuItem(owner->m_hWnd, m_pMenu->m_hMenu, hiliteId, MF_BYCOMMAND | MF_UNHILITE);
    if (m_pButton && m_pButton->m_hWnd)
    {
        m_pButton->ChangeState(0);
        if (!watch.GoesOn())
            return false;
    }

    // Ids above the base are list items, the rest are custom commands. With a base of 100, command
    // 103 selects index 103 - 100 - 1 = 2.
    if (command > m_nCommandBase)
    {
        // The chosen item's real index: the host-facing SetCurSel would skip separators again.
        ::SendMessageA(m_hWnd, CB_SETCURSEL, WPARAM(command - m_nCommandBase - 1), 0);
        // CB_SETCURSEL sends no CBN_SELCHANGE by itself, so the notification is sent here.
        if (!watch.GoesOn() || !SendSelChangeNotify())
            return false;
    }
    else if (command != 0)
    {
        if (!NotifyCustomMenuCommand(&sender, command))
            return false;
    }
    // Emptied so that the next opening does not append the items a second time.
    if (!attached && m_pMenu)
        m_pMenu->ClearMenu();
    return true;
}

// Closes an open drop-down from inside its menu loop. The detached handle waits in
// m_hEndedDropDown until DropDown, back from TrackPopupMenu, attaches it again; without that the
// menu object would stay without its menu.
void CQN_ComboBox::EndDropDown()
{
    if (!m_bDroppedDown)
        return;
    m_bDroppedDown = false;
    ::EndMenu();
    // The platform finishes drawing the items it began: the owner's default drawing finds no menu
    // object for the handle then.
    if (m_pMenu && m_pMenu->m_hMenu)
        m_hEndedDropDown = m_pMenu->Detach();
}

void CQN_ComboBox::AppendCustomMenu(CQN_Menu* target, CMenu* source)
{
    if (!target || !source || !source->m_hMenu)
        return;
    const int count = source->GetMenuItemCount();
    for (int position = 0; position < count; ++position)
    {
        char text[1025] = {};
        ::GetMenuStringA(source->m_hMenu, UINT(position), text, int(sizeof(text)), MF_BYPOSITION);
        const UINT state = ::GetMenuState(source->m_hMenu, UINT(position), MF_BYPOSITION);
        // Popups are tested first: their state carries the entry count in the high byte, so a
        // popup with 8 entries reads 0x0810 and would pass for MF_SEPARATOR (0x0800). Masking with
        // 0xFF drops that count.
        if (CMenu* popup = source->GetSubMenu(position))
            target->AppendMenuA(popup, text, 0, state & 0xFF & ~UINT(MF_POPUP));
        else if ((state & MF_SEPARATOR) != 0)
            target->AppendMenuA(MF_SEPARATOR, 0, nullptr, 0);
        else
            target->AppendMenuA(state & 0xFF, source->GetMenuItemID(position), text, 0);
    }
}

void CQN_ComboBox::addMenu(CMenu* menu, bool holder)
{
    // The pointer is kept, not a copy, so the menu has to outlive its use by DropDown. The command
    // base is not adjusted here; setMenuCommandBase does that and needs this call first.
    m_pCustomMenu = menu;
    m_bCustomMenuHolder = holder;
}

void CQN_ComboBox::setMenuCommandBase()
{
    if (!m_pCustomMenu)
        return;
    CMenu* source = m_bCustomMenuHolder ? m_pCustomMenu->GetSubMenu(0) : m_pCustomMenu;
    // Ends as the highest command id among the source's entries, or 0 without any. Ids 40, 57 and
    // 12 give 57, so the list items start at 58.
    UINT base = 0;
    if (source && source->m_hMenu)
    {
        const int count = source->GetMenuItemCount();
        for (int position = 0; position < count; ++position)
        {
            // Popup entries answer 0xFFFFFFFF and separators 0: neither is a command.
            const UINT id = source->GetMenuItemID(position);
            if (id != UINT(-1) && id != 0)
                base = std::max(base, id);
        }
    }
    m_nCommandBase = base;
}

void CQN_ComboBox::AttachCQNMenu(CQN_Menu* menu)
{
    if (!menu)
        return;
    // Has to come before the flag is set, because deleting an owned menu resets all the menu
    // flags. With MenuOwned gone, a later call leaves the host's menu alone.
    DestroyInternalMenu();
    m_dwMenuFlags |= MenuAttached;
    m_pMenu = menu;
}

void CQN_ComboBox::DestroyInternalMenu()
{
    if (m_pMenu && (m_dwMenuFlags & MenuOwned) != 0)
    {
        m_pMenu->ClearMenu();
        m_pMenu->DestroyMenu();
        delete m_pMenu;
        m_pMenu = nullptr;
        m_dwMenuFlags = 0;
    }
}

void CQN_ComboBox::DestroyPictures()
{
    for (CQN_DIB* picture : m_menuPictures)
        delete picture;
    m_menuPictures.clear();
}

bool CQN_ComboBox::SetMenuPictures(std::vector<CQN_DIB*>* pictures)
{
    if (!pictures)
        return false;
    DestroyPictures();
    // Deep copies, so the caller keeps its pictures. A null entry becomes a blank picture, which
    // holds the later ones at their positions.
    for (CQN_DIB* picture : *pictures)
        m_menuPictures.push_back(picture ? new CQN_DIB(*picture) : new CQN_DIB);
    // The copies stay stored although the answer is false.
    if (!m_pMenu)
        return false;
    m_pMenu->Init(0, QNM_FLG_OWNERDRAW | QNM_FLG_CUSTOMBKGND | QNM_FLG_CUSTOM_PICTURES, &m_menuPictures);
    return true;
}

void CQN_ComboBox::SetCustomMenuPictureInfo(const CSize& offset, UINT mode)
{
    m_szCustomPictureOffset = offset;
    m_nCustomPictureSizeMode = mode;
}

/////////////////////////////////////////////////////////////////////////////
// Keyboard stepping

void CQN_ComboBox::NextItems(CQN_Sender* sender, UINT count)
{
    static_cast<void>(Step(sender, count, 1));
}

void CQN_ComboBox::PrevItems(CQN_Sender* sender, UINT count)
{
    static_cast<void>(Step(sender, count, -1));
}

void CQN_ComboBox::Step(CQN_Sender*, UINT count, int direction)
{
    if (!m_hWnd)
        return;
    const int items = GetCount();
    if (items <= 0)
        return;
    int index = RealCurSel();
    std::string text;
    // With nothing selected, either direction picks the first item that is no separator, or the
    // last item if all before it are separators. This path returns without a selection
    // notification.
    if (index < 0)
    {
        index = 0;
        if (SkipsSeparators())
        {
            while (index < items - 1 && ListText(index, text) && IsSeparatorText(text))
                ++index;
        }
        ::SendMessageA(m_hWnd, CB_SETCURSEL, WPARAM(index), 0);
        return;
    }
    const int last = items - 1;
    const int end = direction > 0 ? last : 0;
    if (index == end)
        return;
    // Limiting the step to the item count and computing in 64 bits keeps a huge count from
    // overflowing. With 5 items, index 1 and count 10, the step is 5 and 6 is clamped to 4.
    const long long step = std::min<long long>(count, items);
    do
    {
        index = int(std::clamp<long long>(index + direction * step, 0, last));
        ListText(index, text);
    } while (text.empty() && index != end);
    // The end itself was empty, so the walk goes back one item at a time. From B in A, B, empty,
    // one step down reaches the empty end and returns to B.
    while (text.empty() && index != (direction > 0 ? 0 : last))
    {
        index -= direction;
        ListText(index, text);
    }
    const LifeWatch watch(*this);
    ::SendMessageA(m_hWnd, CB_SETCURSEL, WPARAM(index), 0);
    if (watch.GoesOn())
        static_cast<void>(SendSelChangeNotify());
}

/////////////////////////////////////////////////////////////////////////////
// The buttons' events

int CQN_ComboBox::qnbPreTranslateKeyDown(CQN_Sender* sender, MSG* msg)
{
    if (!msg || Has(QNCB_NO_UNIBUTTON_KEYNAVI))
        return 0;
    if (msg->message == WM_KEYDOWN)
    {
        switch (msg->wParam)
        {
        case VK_PRIOR:
            PrevItems(sender, 10);
            return 1;
        case VK_NEXT:
            NextItems(sender, 10);
            return 1;
        case VK_UP:
            PrevItems(sender, 1);
            return 1;
        case VK_DOWN:
            NextItems(sender, 1);
            return 1;
        default:
            return 0;
        }
    }
    // Alt with an arrow key arrives as WM_SYSKEYDOWN, and opens the menu instead of stepping.
    if (msg->message == WM_SYSKEYDOWN && (msg->wParam == VK_UP || msg->wParam == VK_DOWN))
    {
        static_cast<void>(DropDown(sender)); // the handler's last step
        return 1;
    }
    return 0;
}

void CQN_ComboBox::qnbLButtonDown(CQN_Sender*, UINT flags, CPoint* point)
{
    if (!IsCustom() || !point || !m_hWnd)
        return;
    // The point is in the button's coordinates, while the message is meant for the combo box's
    // client area.
    const CRect moved = DropDownToClient(CRect(*point, CSize(0, 0)));
    SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(moved.left, moved.top));
}

void CQN_ComboBox::qnbLButtonUp(CQN_Sender* sender, UINT flags, CPoint* point)
{
    // DropDown is evaluated first, since the members tested after it may not be read once it
    // answers false.
    if (!DropDown(sender) || !IsCustom() || !point || !m_hWnd)
        return;
    const CRect moved = DropDownToClient(CRect(*point, CSize(0, 0)));
    SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(moved.left, moved.top));
}

int CQN_ComboBox::qnbMove(CQN_Sender*, int x, int y)
{
    if (!IsSkinnedFace() || !m_pButton || !m_pButton->m_hWnd || !m_hWnd)
        return 0;
    // Compared in the face's own coordinates: the combo box's placement counts in its parent's,
    // which differ when the face lives in a dialog that is not the parent.
    const CPoint place = FaceTopLeft();
    // A face already in place is left alone, so the move made below does not set off another.
    if (x == place.x && y == place.y)
        return 0;
    m_pButton->SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 1;
}

void CQN_ComboBox::qnbBackgroundDraw(CQN_Sender*, CDC* dc, const CRect& rect)
{
    if (!m_pMenu || !dc)
        return;
    const bool pictureMenu =
        (m_dwMenuFlags & MenuAttached) != 0 && (m_pMenu->GetMenuFlags() & QNM_FLG_CUSTOM_PICTURES) != 0;
    if (!Has(QNCB_CUSTOM_MENU_PICTURES) && !pictureMenu)
        return;
    CQN_DIB* picture = m_pMenu->GetAssociatedDIB(GetCurSel());
    if (!picture || picture->GetWidth() <= 0)
        return;
    // A 100 by 20 picture with an offset of 4, 3 asks for 104 by 23, room for the picture at its
    // offset.
    const CSize wanted(picture->GetWidth() + m_szCustomPictureOffset.cx,
                       picture->GetHeight() + m_szCustomPictureOffset.cy);
    // Only a change: the face is being painted, and the combo box's size is the face's.
    if (!pictureMenu && m_nCustomPictureSizeMode == QNCB_CMP_PICTURE_SIZE && m_hWnd && rect.Size() != wanted)
        SetWindowPos(nullptr, 0, 0, wanted.cx, wanted.cy, SWP_NOMOVE | SWP_NOACTIVATE);
    picture->Draw(dc, rect.left + m_szCustomPictureOffset.cx, rect.top + m_szCustomPictureOffset.cy, SRCCOPY, 255);
}
