/*
 * Implements the core of a combo box that works as a hidden list behind a face button, as a list
 * with its own edit and button, or as a plain owner-drawn list. Flag tests in nearly every handler
 * choose between these modes, with the skinned face taking precedence where both special modes are
 * tested. Platform messages enter through the message map, usually run the default handling first,
 * and then carry text, size, font or enabled state over to the face. Item texts come from the
 * native list or, while a menu is attached, from that menu. Host code may delete the object during
 * a notification, so a watch is set before such calls and asked before members are touched again.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_ComboBox.h"

#include <algorithm>

#include "QNLocaleSupport.h"
#include "QN_Edit.h"
#include "QN_Menu.h"
#include "QN_UniButton.h"

IMPLEMENT_DYNAMIC(CQN_ComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CQN_ComboBox, CComboBox)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_ENABLE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETFONT, OnSetFont)
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_CHARTOITEM, OnCharToItem)
    ON_MESSAGE(CB_ADDSTRING, OnAddString)
    ON_MESSAGE(CB_SETCURSEL, OnSetCurSel)
    ON_MESSAGE(CB_SELECTSTRING, OnSelectString)
    ON_MESSAGE(CB_GETLBTEXT, OnGetLBText)
    ON_MESSAGE(CB_GETLBTEXTLEN, OnGetLBTextLen)
    ON_CONTROL_REFLECT_EX(CBN_SELENDOK, OnReflectSelEndOk)
END_MESSAGE_MAP()

namespace
{
// The face text and keyboard stepping keep the traditional cuts.
constexpr size_t kFaceTextChars = 511;

LOGFONTA DefaultFont()
{
    LOGFONTA font = {};
    // A positive height asks GDI for a cell height of 14, internal leading included; a negative
    // one would ask for a character height.
    font.lfHeight = 14;
    font.lfWeight = FW_BOLD;
    lstrcpynA(font.lfFaceName, "Arial", LF_FACESIZE);
    // The record is adjusted before any font is made from it, as InternalFontChange also does, so
    // default and host fonts go through the same step.
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &font, 1, 0, 0);
    return font;
}
} // namespace

CQN_ComboBox::CQN_ComboBox()
    : m_pDialog(nullptr), m_nPictureWidth(0), m_nPictureHeight(0), m_crDisabledText(GetSysColor(COLOR_GRAYTEXT)),
      m_crSelectedText(GetSysColor(COLOR_HIGHLIGHTTEXT)), m_crText(GetSysColor(COLOR_WINDOWTEXT)),
      m_crSelectedMenu(GetSysColor(COLOR_HIGHLIGHT)), m_crMenu(GetSysColor(COLOR_WINDOW)), m_pFont(new CFont),
      m_pButton(nullptr), m_bButtonOwned(false), m_nArrowWidth(0),
      m_nLeftPixels(6), m_pMenu(nullptr), m_dwMenuFlags(0), m_nAttachedSelection(-1), m_pCustomMenu(nullptr),
      m_bCustomMenuHolder(false), m_nCommandBase(0), m_dwMenuAlignment(QNCB_MENUALIGN_BUTTONTOPLEFT),
      m_nPopupFlags(TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTALIGN), m_strSeparator("$----------$"),
      m_szCustomPictureOffset(0, 0), m_nCustomPictureSizeMode(QNCB_CMP_PICTURE_SIZE), m_dwStyleBeforeSubclass(0), m_dwVisibleForFace(0),
      m_pCustomButton(nullptr), m_pCustomEdit(nullptr)
{
    // The font exists from construction on, so methods here use m_pFont without a null test and
    // check only its handle.
    const LOGFONTA font = DefaultFont();
    m_pFont->CreateFontIndirect(&font);
    m_customBackgroundOptions.center = 0;
    m_customBackgroundOptions.quality = 1;
    CQN_ComboBoxListenerAccu::EndNotificationsWithWindow(m_hWnd);
    CQN_ControlBase::EndNotificationsWithWindow(m_hWnd);
}

// Teardown runs from windows to listeners to memory. DestroyWindow still triggers OnDestroy, which
// uses the menu and the custom edit, so both must outlive that call.
CQN_ComboBox::~CQN_ComboBox()
{
    // The windows go first, while this object still answers their messages.
    if (m_hWnd)
        DestroyWindow();
    // This list holds only bitmaps the combo box loaded itself. Bitmaps a caller inserted are not
    // deleted here.
    for (CBitmap* bitmap : m_loadedPictures)
        delete bitmap;
    if (m_pButton)
    {
        // An attached button can outlive the combo box, so it must drop this listener even when it
        // is not deleted.
        m_pButton->unregisterListener(this);
        if (m_bButtonOwned)
            delete m_pButton;
    }
    DestroyInternalMenu();
    // A handle that EndDropDown took from its menu object is no longer released by
    // DestroyInternalMenu, so it is destroyed separately.
    if (m_hEndedDropDown)
        ::DestroyMenu(m_hEndedDropDown);
    delete m_pFont;
    if (m_pCustomButton)
    {
        m_pCustomButton->unregisterListener(this);
        delete m_pCustomButton;
    }
    delete m_pCustomEdit;
    DestroyPictures();
}

/////////////////////////////////////////////////////////////////////////////
// Set-up

BOOL CQN_ComboBox::PreCreateWindow(CREATESTRUCT& cs)
{
    // Wine takes the owner-draw styles only from the creation structure.
    cs.style |= CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
    return CComboBox::PreCreateWindow(cs);
}

void CQN_ComboBox::PreSubclassWindow()
{
    // Turning the flag on here means that strings added from now on are marked as enabled by
    // OnAddString.
    setFlags(getFlags() | QNCB_STYLE_ENABLE_DISABLE);
    // The style is saved before the owner-draw bits go in, so the saved value shows what the
    // window had by itself.
    m_dwStyleBeforeSubclass = DWORD(::GetWindowLongA(m_hWnd, GWL_STYLE));
    ::SetWindowLongA(m_hWnd, GWL_STYLE, LONG(m_dwStyleBeforeSubclass | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS));
    CComboBox::PreSubclassWindow();
}

UINT CQN_ComboBox::PreInitLeftPixels(UINT pixels)
{
    const UINT previous = UINT(m_nLeftPixels);
    // The cap keeps the value positive once it is an int: 40000 is stored as 32767, while 6 stays
    // 6.
    m_nLeftPixels = int(std::min<UINT>(pixels, 0x7FFF));
    return previous;
}

/////////////////////////////////////////////////////////////////////////////
// Colours and fonts

void CQN_ComboBox::setMenuColor(DWORD menu, DWORD selected)
{
    m_crMenu = menu;
    m_crSelectedMenu = selected;
    // The fields above are set in every mode; only an existing menu of a skinned face is told at
    // once.
    if (IsSkinnedFace() && m_pMenu)
        m_pMenu->SetMenuColor(menu, selected);
}

DWORD CQN_ComboBox::getMenuColor(bool selected) const
{
    return selected ? m_crSelectedMenu : m_crMenu;
}

void CQN_ComboBox::setTextColor(DWORD text, DWORD selected, DWORD disabled)
{
    m_crText = text;
    m_crSelectedText = selected;
    // The value -1 is a marker, not a colour. Disabled text then gets the same colour as the menu
    // background set at this moment; a later setMenuColor does not update it.
    m_crDisabledText = disabled == DWORD(-1) ? m_crMenu : disabled;
    // The custom edit is updated before the mode test, because the return below ends the work for
    // combo boxes without a face. Alpha 255 makes the text opaque.
    if (m_pCustomEdit)
        m_pCustomEdit->setTextColor(
            RGBAColor<short>(short(GetRValue(text)), short(GetGValue(text)), short(GetBValue(text)), 255));
    if (!IsSkinnedFace())
        return;
    if (m_pMenu)
    {
        m_pMenu->SetTextColor(text, selected);
        // With the marker -1 the menu keeps the disabled colour it already has, although the
        // button below receives the substituted one.
        if (disabled != DWORD(-1))
            m_pMenu->SetDisabledTextColor(disabled);
    }
    if (m_pButton)
        m_pButton->SetTextColor(text, selected, selected, selected, m_crDisabledText, false);
}

DWORD CQN_ComboBox::getTextColor(bool selected) const
{
    return selected ? m_crSelectedText : m_crText;
}

DWORD CQN_ComboBox::getTextColorDisabled() const
{
    return m_crDisabledText;
}

void CQN_ComboBox::setEditBackgroundColor(const RGBAColor<short>& color)
{
    // The colour is held by the edit alone. Without an edit the call has no effect, and the getter
    // answers four zeros.
    if (m_pCustomEdit)
        m_pCustomEdit->setBackgroundColor(color);
}

RGBAColor<short> CQN_ComboBox::getEditBackgroundColor()
{
    return m_pCustomEdit ? m_pCustomEdit->getBackgroundColor() : RGBAColor<short>(0, 0, 0, 0);
}

// Builds the replacement font first and swaps it in only on success, then hands it to whichever
// part shows text in the current mode. When creation fails, the old font stays, passOn is false
// and the caller may go on.
CQNGoesOn CQN_ComboBox::InternalFontChange(const LOGFONTA& font, bool& passOn)
{
    passOn = false;
    // Adjusting a copy leaves the caller's record as it was.
    LOGFONTA adjusted = font;
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &adjusted, 1, 0, 0);
    CFont* made = new CFont;
    if (!made->CreateFontIndirect(&adjusted))
    {
        delete made;
        return true;
    }
    delete m_pFont;
    m_pFont = made;
    // The face's and the edit's listeners hear of the font, and may be the host's.
    const LifeWatch watch(*this);
    if (IsSkinnedFace())
    {
        if (m_pMenu)
        {
            m_pMenu->ChangeFont(&adjusted);
            // The menu's listeners may have deleted the combo box, so m_pButton must not be read
            // before this test.
            if (!watch.GoesOn())
                return false;
        }
        if (m_pButton)
            m_pButton->SetFont(&adjusted, 15, false);
        return watch.GoesOn();
    }
    if (IsCustom())
    {
        if (m_pCustomEdit && m_pCustomEdit->m_hWnd)
            m_pCustomEdit->SendMessage(WM_SETFONT, WPARAM(m_pFont->GetSafeHandle()), TRUE);
        return watch.GoesOn();
    }
    // Only the plain mode gets here; in the other two modes the face or the edit has already been
    // given the font.
    passOn = true;
    return true;
}

// The message sent at the end returns to OnSetFont, which runs InternalFontChange a second time
// and evaluates passOn there, so its value is not needed here. OnSetFont copies the font's
// description before that second run deletes the font whose handle was sent.
void CQN_ComboBox::changeFont(LOGFONTA& font)
{
    bool passOn = false;
    if (!InternalFontChange(font, passOn))
        return;
    if (m_hWnd)
        SendMessage(WM_SETFONT, WPARAM(m_pFont->GetSafeHandle()), TRUE);
}

void CQN_ComboBox::getFont(LOGFONTA& font)
{
    // The answer describes the font after adjustment, which can differ from the record given to
    // changeFont. Without a font handle it stays all zero.
    font = {};
    if (m_pFont->GetSafeHandle())
        m_pFont->GetLogFont(&font);
}

LRESULT CQN_ComboBox::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    LOGFONTA font = {};
    // A null or unreadable font handle leaves the current font in place.
    if (wParam == 0 || ::GetObjectA(HGDIOBJ(wParam), sizeof(font), &font) == 0)
        return 0;
    // A combo box in neither skinned nor custom mode takes the font; it gets the combo box's own
    // copy, since the given one may be the font this change just replaced.
    bool passOn = false;
    // DefWindowProc is called with the new handle because Default would repeat the message with
    // its original wParam.
    if (InternalFontChange(font, passOn) && passOn)
        DefWindowProc(WM_SETFONT, WPARAM(m_pFont->GetSafeHandle()), lParam);
    return 0;
}

/////////////////////////////////////////////////////////////////////////////
// The window and the face button

CQN_UniButton* CQN_ComboBox::attachButtonWnd(CQN_UniButton* button)
{
    CQN_UniButton* previous = m_pButton;
    // Unregistering comes before the swap, so the old button cannot report to this object any
    // more. A null button simply detaches.
    if (previous)
        previous->unregisterListener(this);
    // A button the combo box made passes to the caller with the answer.
    m_pButton = button;
    // From here on the destructor leaves the button alone, even if the combo box created the
    // previous one or the same one is attached again.
    m_bButtonOwned = false;
    if (button)
        button->registerListener(this, 0);
    return previous;
}

UINT CQN_ComboBox::getButtonCtrlID()
{
    return m_pButton && m_pButton->m_hWnd ? UINT(::GetDlgCtrlID(m_pButton->m_hWnd)) : 0;
}

BOOL CQN_ComboBox::ShowWindow(int command)
{
    // In skinned mode the command goes to the face only, so showing the control does not bring the
    // native window out beside it.
    if (IsSkinnedFace())
        return m_pButton && m_pButton->m_hWnd ? m_pButton->CWnd::ShowWindow(command) : 0;
    return CWnd::ShowWindow(command);
}

BOOL CQN_ComboBox::IsWindowVisible() const
{
    // The flags getter is not const, hence the cast. In skinned mode the hidden native window
    // would give the wrong answer, so the face is asked.
    if ((const_cast<CQN_ComboBox*>(this)->getFlags() & QNCB_STYLE_OTHER) != 0)
        return m_pButton && m_pButton->m_hWnd ? ::IsWindowVisible(m_pButton->m_hWnd) : 0;
    return CWnd::IsWindowVisible();
}

BOOL CQN_ComboBox::DestroyWindow()
{
    // The face is a child of the dialog, not of this window, so destroying the combo box would not
    // take it along.
    if (m_pButton && m_pButton->m_hWnd)
        m_pButton->DestroyWindow();
    return CComboBox::DestroyWindow();
}

void CQN_ComboBox::SetWindowTextID(UINT id)
{
    CString text;
    // A string that cannot be loaded leaves the present text unchanged.
    if (text.LoadString(id))
        SetWindowText(text);
}

void CQN_ComboBox::InvalidateCtrl(int reserved)
{
    // RDW_UPDATENOW has the face painted before this call returns.
    if (m_pButton && m_pButton->m_hWnd)
        ::RedrawWindow(m_pButton->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    else
        CQN_ControlBase::InvalidateCtrl(reserved);
}

void CQN_ComboBox::OnSize(UINT nType, int cx, int cy)
{
    // The platform's own handling may move the window again, and the face follows to the host's
    // listeners.
    const LifeWatch watch(*this);
    CComboBox::OnSize(nType, cx, cy);
    if (!watch.GoesOn())
        return;
    // The face takes the client size that WM_SIZE carries and keeps its position, which OnMove
    // looks after.
    if (IsSkinnedFace() && m_pButton && m_pButton->m_hWnd)
        m_pButton->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    else if (IsCustom())
        AdjustCustomDropDownButton();
}

void CQN_ComboBox::OnMove(int x, int y)
{
    CComboBox::OnMove(x, y);
    if (!IsSkinnedFace() || !m_pButton || !m_pButton->m_hWnd)
        return;
    // The x and y of the message refer to the combo box's own parent, so the place is worked out
    // afresh for the button's parent.
    const CPoint place = FaceTopLeft();
    m_pButton->SetWindowPos(nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CPoint CQN_ComboBox::FaceTopLeft() const
{
    // The button lives in the dialog, which need not be the combo box's parent.
    CRect rect;
    GetWindowRect(&rect);
    // With the combo box at screen (110, 70) and the dialog's client origin at (100, 50), the
    // result is (10, 20). Without a button window the screen coordinates are returned as they are.
    if (m_pButton && m_pButton->m_hWnd)
        ::MapWindowPoints(nullptr, ::GetParent(m_pButton->m_hWnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect.TopLeft();
}

void CQN_ComboBox::OnEnable(BOOL bEnable)
{
    if (IsSkinnedFace() && m_pButton && m_pButton->m_hWnd)
    {
        // The face tells its listeners that it changed, and they may take the combo box away.
        const LifeWatch watch(*this);
        m_pButton->EnableWindow(bEnable);
        if (!watch.GoesOn())
            return;
    }
    CComboBox::OnEnable(bEnable);
}

void CQN_ComboBox::OnDestroy()
{
    // A tracked drop-down has to end while the window and the menu object still exist.
    EndDropDown();
    // WM_DESTROY reaches a parent before its children are destroyed, so the edit's window is still
    // there to be released from its object.
    if (m_pCustomEdit && m_pCustomEdit->m_hWnd)
        m_pCustomEdit->UnsubclassWindow();
    CComboBox::OnDestroy();
}

LRESULT CQN_ComboBox::OnSetText(WPARAM wParam, LPARAM lParam)
{
    if (IsCustom() && !IsSkinnedFace())
        return Default();
    // The index -1 tells the listeners that the text belongs to no item. The answer can be dropped
    // because nothing below touches the object.
    if (IsSkinnedFace() && m_pButton && m_pButton->m_hWnd)
        static_cast<void>(ShowFaceText(UINT(-1), lParam ? reinterpret_cast<const char*>(lParam) : ""));
    (void)wParam;
    return 0;
}

// The text is taken by value so that listeners can replace it without changing the caller's
// string. Without a face window nothing is shown and the caller may go on.
CQNGoesOn CQN_ComboBox::ShowFaceText(UINT index, std::string text)
{
    if (!m_pButton || !m_pButton->m_hWnd)
        return true;
    const CQNLifeToken::Watch watch(*this);
    CQN_Sender sender = MakeSender();
    bool replaced = false;
    // Listeners see the text before the face does. They may also detach the button, which is why
    // it is tested again below.
    if (!NotifyGetItemText(&sender, index, text, replaced))
        return false;
    // The face draws and tells its listeners.
    if (m_pButton && m_pButton->m_hWnd)
        m_pButton->SetText(text.c_str());
    return watch.GoesOn();
}

/////////////////////////////////////////////////////////////////////////////
// Helpers

bool CQN_ComboBox::OwnerDrawStyle() const
{
    const DWORD style = DWORD(::GetWindowLongA(m_hWnd, GWL_STYLE));
    // Either bit alone is enough for a true answer.
    return (style & (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS)) != 0;
}

CWnd* CQN_ComboBox::Target() const
{
    return m_pDialog ? m_pDialog : GetParent();
}

CQN_Sender CQN_ComboBox::MakeSender()
{
    return CQN_Sender(this, m_hWnd ? ::GetDlgCtrlID(m_hWnd) : 0);
}

int CQN_ComboBox::RealCurSel() const
{
    // Asks the window directly for the platform's index, in which separators count as items;
    // GetCurSel may leave them out.
    return m_hWnd ? int(::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0)) : CB_ERR;
}

bool CQN_ComboBox::ListText(int index, std::string& text)
{
    text.clear();
    if (!m_hWnd || index < 0)
        return false;
    // The message passes through this class's own map, so with a menu attached both the length and
    // the text come from that menu.
    const LRESULT length = ::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, WPARAM(index), 0);
    if (length == CB_ERR || length < 0)
        return false;
    // One extra byte takes the terminator: for "Red" the length is 3 and the buffer 4.
    std::string buffer(size_t(length) + 1, '\0');
    const LRESULT copied = ::SendMessageA(m_hWnd, CB_GETLBTEXT, WPARAM(index), LPARAM(buffer.data()));
    if (copied == CB_ERR || copied < 0)
        return false;
    buffer.resize(std::min(size_t(copied), size_t(length)));
    // Copying through c_str ends the text at the first null character.
    text = buffer.c_str();
    return true;
}

/////////////////////////////////////////////////////////////////////////////
// List messages

LRESULT CQN_ComboBox::OnCharToItem(WPARAM, LPARAM)
{
    const LRESULT answer = Default();
    // An answer of -2 tells the list box that the key needs no further action, so typing a letter
    // does not move to a disabled item.
    if (answer >= 0 && !IsItemEnabled(UINT(answer)))
        return -2;
    return answer;
}

LRESULT CQN_ComboBox::OnAddString(WPARAM, LPARAM)
{
    // Errors are negative and get no mark. Otherwise the bit is added to whatever data the item
    // has, so data 0 becomes 0x10000000.
    const LRESULT index = Default();
    // The new item's own index: in a sorted list it need not be the last.
    if (index >= 0 && OwnerDrawStyle() && Has(QNCB_STYLE_ENABLE_DISABLE))
        ::SendMessageA(m_hWnd, CB_SETITEMDATA, WPARAM(index),
                       LPARAM(::SendMessageA(m_hWnd, CB_GETITEMDATA, WPARAM(index), 0) | QNCB_ITEM_ENABLED));
    return index;
}

LRESULT CQN_ComboBox::OnSetCurSel(WPARAM wParam, LPARAM)
{
    // The platform's own handling repaints, and asks the host for its colours.
    const LifeWatch watch(*this);
    LRESULT result = Default();
    if (!watch.GoesOn())
        return CB_ERR;
    if (!IsSkinnedFace() || Has(QNCB_FIXED_TEXT))
        return result;
    const int index = int(wParam);
    std::string text;
    // An index of -1 clears the selection: ListText fails and leaves the text empty, and the face
    // is then given an empty text.
    if (!ListText(index, text) && index >= 0 && (m_dwMenuFlags & MenuAttached) != 0)
        result = AttachedMenuText(index, text);
    if (text.size() > kFaceTextChars)
        text.resize(kFaceTextChars);
    // A combo box the host took away meanwhile selected nothing.
    return ShowFaceText(UINT(index), text) ? result : CB_ERR;
}

LRESULT CQN_ComboBox::OnSelectString(WPARAM, LPARAM)
{
    const LifeWatch watch(*this);
    const LRESULT result = Default();
    if (!watch.GoesOn())
        return CB_ERR;
    if (!IsSkinnedFace() || Has(QNCB_FIXED_TEXT))
        return result;
    // The index is read back because wParam only says where the search starts. When nothing
    // matches, the former selection remains and its text is shown again.
    const int selection = RealCurSel();
    std::string text;
    if (selection >= 0 && ListText(selection, text))
    {
        if (text.size() > kFaceTextChars)
            text.resize(kFaceTextChars);
        if (!ShowFaceText(UINT(selection), text))
            return CB_ERR;
    }
    return result;
}

LRESULT CQN_ComboBox::OnGetLBText(WPARAM wParam, LPARAM lParam)
{
    if ((m_dwMenuFlags & MenuAttached) == 0)
        return Default();
    std::string text;
    // AttachedMenuText answers 0 for success, the reverse of ListText.
    if (lParam == 0 || AttachedMenuText(int(wParam), text) != 0)
        return CB_ERR;
    // The caller sized its buffer by CB_GETLBTEXTLEN, which answers from the same text.
    memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
    return LRESULT(text.size());
}

LRESULT CQN_ComboBox::OnGetLBTextLen(WPARAM wParam, LPARAM)
{
    if ((m_dwMenuFlags & MenuAttached) == 0)
        return Default();
    std::string text;
    // The terminator is not counted: for "Green" this answers 5, and OnGetLBText then writes 6
    // bytes.
    return AttachedMenuText(int(wParam), text) == 0 ? LRESULT(text.size()) : CB_ERR;
}

int CQN_ComboBox::AttachedMenuText(int index, std::string& text)
{
    text.clear();
    if (!m_pMenu || !m_pMenu->m_hMenu || index < 0)
        return 1;
    // Looking up a text also records the index as the attached selection, even when no text is
    // found and even when only the length was asked for.
    m_nAttachedSelection = index;
    // An owner-drawn menu is asked through its object rather than the platform. Here a single
    // character does count as a text, unlike in the branch below.
    if ((m_pMenu->GetMenuFlags() & QNM_FLG_OWNERDRAW) != 0)
    {
        CString itemText;
        m_pMenu->GetMenuStringA(UINT(index), itemText, MF_BYPOSITION);
        text = static_cast<const char*>(itemText);
        return text.empty() ? 1 : 0;
    }
    // The buffer holds up to 1024 characters and the terminator; longer texts are cut by the
    // platform.
    char buffer[1025] = {};
    const int length = ::GetMenuStringA(m_pMenu->m_hMenu, UINT(index), buffer, int(sizeof(buffer)), MF_BYPOSITION);
    // Texts of one character or none count as no text.
    if (length <= 1)
        return 1;
    text = buffer;
    return 0;
}

/////////////////////////////////////////////////////////////////////////////
// Enabling items

bool CQN_ComboBox::IsItemEnabled(UINT index)
{
    // Without QNCB_STYLE_ENABLE_DISABLE nothing marks items, and picture items hold pointers there.
    if (!m_hWnd || int(index) >= GetCount() || int(index) < 0 || !Has(QNCB_STYLE_ENABLE_DISABLE))
        return true;
    // Only this one bit decides, so data 0x10000005 means enabled and 0x5 means disabled.
    return (GetItemData(int(index)) & QNCB_ITEM_ENABLED) != 0;
}

void CQN_ComboBox::EnableItem(UINT index, BOOL enable)
{
    // An attached menu is the list: its items count, not the combo box's own (empty) list.
    if ((m_dwMenuFlags & MenuAttached) != 0)
    {
        // For an attached menu the index is taken as a command id, not as a position.
        if (m_pMenu && m_pMenu->m_hMenu)
            m_pMenu->EnableMenuItem(index, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_DISABLED));
        return;
    }
    if (!m_hWnd || int(index) < 0 || int(index) >= GetCount() || !Has(QNCB_STYLE_ENABLE_DISABLE))
        return;
    const DWORD_PTR data = GetItemData(int(index));
    // The other bits of the item data survive: disabling turns 0x10000005 into 0x5, and enabling
    // turns it back.
    SetItemData(int(index), enable ? (data | QNCB_ITEM_ENABLED) : (data & ~QNCB_ITEM_ENABLED));
}

void CQN_ComboBox::ResetContent()
{
    if (m_hWnd)
        ::SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0);
    // The face is cleared directly, without asking the listeners for a text as ShowFaceText would.
    if (IsSkinnedFace() && m_pButton && m_pButton->m_hWnd)
        m_pButton->SetText("");
}

/////////////////////////////////////////////////////////////////////////////
// Confirmed selections

CQNGoesOn CQN_ComboBox::SendSelChangeNotify()
{
    const LifeWatch watch(*this);
    if (!Has(QNCB_DISABLE_MESSAGES) && m_hWnd)
    {
        // The handle and the id are copied first, since the messages below may end the object they
        // come from. For id 1001 the two wParam values are 0x000903E9 and 0x000103E9.
        const HWND self = m_hWnd;
        const int id = ::GetDlgCtrlID(self);
        CWnd* target = Target();
        if (target && target->m_hWnd)
        {
            const HWND to = target->m_hWnd;
            ::SendMessageA(to, WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), LPARAM(self));
            if (!watch.GoesOn())
                return false;
            ::SendMessageA(to, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(self));
            if (!watch.GoesOn())
                return false;
        }
    }
    CQN_Sender sender = MakeSender();
    // QNCB_DISABLE_MESSAGES silences only the window messages; the listeners are told in either
    // case.
    return NotifySelChange(&sender);
}

CQNGoesOn CQN_ComboBox::SendCustomMenuCommandNotify(UINT command)
{
    CQN_Sender sender = MakeSender();
    return NotifyCustomMenuCommand(&sender, command);
}

// Finds the chosen item, then either confirms it and tells parent and listeners, or returns to the
// last confirmed text. With a menu attached the native list is not the source of items, so nothing
// is done.
BOOL CQN_ComboBox::OnReflectSelEndOk()
{
    if ((m_dwMenuFlags & MenuAttached) != 0)
        return FALSE;
    std::string candidate;
    int selection = CB_ERR;
    if (IsCustom())
    {
        selection = RealCurSel();
        // Without a list selection there is nothing to confirm, so the last confirmed text is put
        // back unless the text is fixed.
        if (selection < 0)
        {
            if (!Has(QNCB_FIXED_TEXT))
                SetWindowText(m_strConfirmedText.c_str());
            return FALSE;
        }
        ListText(selection, candidate);
    }
    else
    {
        CString text;
        GetWindowText(text);
        candidate = static_cast<const char*>(text);
        // The search starts at the top, so among items with equal text the first one decides
        // whether the choice is enabled.
        selection = FindStringExact(-1, candidate.c_str());
    }
    // In a custom combo with "Red" confirmed, choosing a disabled "Blue" at index 1 fails this
    // test, and the text is set back to "Red".
    if (selection >= 0 && IsItemEnabled(UINT(selection)))
    {
        // Only a confirmed text is kept, so that a refused one can go back to it.
        m_strConfirmedText = candidate;
        if (!Has(QNCB_DISABLE_MESSAGES))
        {
            if (CWnd* parent = GetParent())
            {
                const LifeWatch watch(*this);
                // The watch is needed because the parent may destroy the combo box while handling
                // this message, and the listeners must then not be called.
                parent->SendMessage(QNCBWM_SELCHANGE, WPARAM(::GetDlgCtrlID(m_hWnd)), 0);
                // The parent still hears the reflected CBN_SELENDOK: the layer checks its window.
                if (!watch.GoesOn())
                    return FALSE;
            }
        }
        CQN_Sender sender = MakeSender();
        if (!NotifySelChange(&sender))
            return FALSE;
    }
    else if (!Has(QNCB_FIXED_TEXT))
        SetWindowText(m_strConfirmedText.c_str());
    // The parent receives the notification as well.
    return FALSE;
}
