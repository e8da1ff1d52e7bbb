/*
 * Gives the combo box its looks, in two ways. The skinned face hides the box behind a button whose
 * pictures are cut from two sheets and laid out at the box's width; the custom combo keeps the box
 * visible, adds its own button and edit, and paints a picture frame round the inner part.
 * CreateDefaultCombo drives both from one record, in an order where later steps build on the
 * button, menu and measures earlier ones left. Calls into buttons and edits can reach host code
 * that destroys the combo box, so a life watch is asked after them before members are used again.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_ComboBox.h"

#include <algorithm>
#include <utility>

#include "QNBInitProperties.h"
#include "QNControlCreation.h"
#include "QNEInitProperties.h"
#include "QNGUILibrary.h"
#include "QN_Edit.h"
#include "QN_Menu.h"
#include "QN_UniButton.h"
#include "detail/ComboGeometry.h"

using namespace qngui::input::detail;

namespace
{
// One part of a face in the face picture that begins at column `offset` of the whole face: the piece
// of the sheet, tiled to the part's width where that differs.
void PastePart(CQN_DIB& face, CQN_DIBBase& sheet, const SFacePart& part, int height, int offset)
{
    // A part that has no columns in the requested range, or no height, adds nothing.
    if (part.width <= 0 || height <= 0)
        return;
    CQN_DIB piece;
    const int sourceWidth = int(part.source.right - part.source.left);
    const BOOL made = sourceWidth == part.width
                          ? piece.Create(&sheet, &part.source)
                          : piece.Create(&sheet, &part.source, part.width, height, 2, TStretchQuality(1));
    // Part positions count from the left of the whole face. A part at column 120 pasted into a
    // picture that begins at column 100 lands at column 20.
    if (made)
        piece.Copy(&face, part.x - offset, 0);
}

// The columns of `part` of the face (its rows, when it holds only some, cut from those).
bool BuildFacePart(CQN_DIB& target, CQN_DIBBase& sheet, const SFaceLayout& layout, const CRect& part)
{
    // Built at the full face height even when few rows are wanted, because the parts are laid out
    // over whole columns. For a face 24 high and the part (100, 6)-(160, 12) this picture is 60 by
    // 24, and the rows cut from it give a target of 60 by 6.
    CQN_DIB columns;
    if (part.IsRectEmpty() || layout.height <= 0 ||
        !columns.Create(part.Width(), layout.height, sheet.GetBitsPerPixel(), 0))
        return false;
    for (const SFacePart* facePart : {&layout.left, &layout.middle, &layout.button})
        PastePart(columns, sheet, FacePartInColumns(*facePart, part.left, part.right), layout.height, part.left);
    if (part.top == 0 && part.bottom == layout.height)
        return target.Create(&columns, CRect(0, 0, part.Width(), layout.height)) != FALSE;
    const CRect rows(0, part.top, part.Width(), part.bottom);
    return target.Create(&columns, &rows) != FALSE;
}

// Reads the picture's size, so the caller has to rule out null first; MakeFace does so earlier in
// the same condition.
bool Inside(const RECT& placement, CQN_DIB* picture)
{
    return PlacementInside(placement, picture->GetWidth(), picture->GetHeight());
}
} // namespace

/////////////////////////////////////////////////////////////////////////////
// The skinned face

void CQN_ComboBox::Init(CWnd* dialog, CQN_DIB* standard, CQN_DIB* pressed, RECT comboPlacement, RECT buttonPlacement,
                        long buttonId, long comboFlags, long buttonFlags, long buttonXFlags, DWORD menuFlags)
{
    static_cast<void>(MakeFace(dialog, standard, pressed, comboPlacement, buttonPlacement, buttonId, comboFlags,
                               buttonFlags, buttonXFlags, menuFlags)); // the host's own call
}

// Makes or refreshes the button that covers the box. The result tells whether the combo box can
// still be used, not whether a face was made: missing pictures or a missing window also answer
// true.
CQNGoesOn CQN_ComboBox::MakeFace(CWnd* dialog, CQN_DIB* standard, CQN_DIB* pressed, RECT comboPlacement,
                                 RECT buttonPlacement, long buttonId, long comboFlags, long buttonFlags,
                                 long buttonXFlags, DWORD menuFlags)
{
    // Placements outside their pictures count as missing pictures.
    if (!standard || !pressed || !Inside(comboPlacement, standard) || !Inside(buttonPlacement, standard) ||
        !Inside(comboPlacement, pressed) || !Inside(buttonPlacement, pressed))
        return true;
    // Set before the tests below, so the flags hold even when no face comes of the call.
    setFlags(unsigned(comboFlags));
    // Without a window the parent serves: the face button needs a parent and the popup an owner.
    m_pDialog = dialog ? dialog : (m_hWnd ? GetParent() : nullptr);
    if (!IsSkinnedFace() || !m_hWnd || !m_pDialog)
        return true;
    // The face button tells its property listeners of its window, text, state and pictures; a button the
    // host attached may have the host's among them.
    const LifeWatch watch(*this);

    // CreateDefaultCombo makes the box hidden and keeps its WS_VISIBLE bit in m_dwVisibleForFace.
    // Adding the bit back makes the button visible where the box was asked to be.
    const DWORD style = GetStyle() | m_dwVisibleForFace;
    const DWORD kept = style & (WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP);
    const bool transparent = (GetExStyle() & WS_EX_TRANSPARENT) != 0;
    // Noted before the box is hidden. The focus moves to the button only if the caller named a
    // dialog.
    const bool focused = dialog && ::GetFocus() == m_hWnd;

    std::string text;
    // The selected item's text comes first; the window text serves when nothing is selected or the
    // item cannot be read.
    const int selection = RealCurSel();
    if (selection < 0 || !ListText(selection, text))
    {
        CString window;
        GetWindowText(window);
        text = static_cast<const char*>(window);
    }
    if (text.size() > 511)
        text.resize(511);

    // Cleared to tell CreateDefaultCombo that the face has taken over the showing; otherwise it
    // would show the box again.
    m_dwVisibleForFace = 0;
    if (GetStyle() & WS_VISIBLE)
        CWnd::ShowWindow(SW_HIDE);
    CRect rect;
    GetWindowRect(&rect);
    // The button is a child of m_pDialog, which need not be the box's parent, so the rectangle is
    // converted for that window.
    m_pDialog->ScreenToClient(&rect);
    const int width = rect.Width();

    m_nArrowWidth = int(buttonPlacement.right - buttonPlacement.left);
    if (!m_pButton)
    {
        m_pButton = new CQN_UniButton;
        // Marks a button made here, as opposed to one the host attached.
        m_bButtonOwned = true;
    }
    if (!m_pButton->m_hWnd)
    {
        const BOOL created = m_pButton->Create("", kept | 0x100, rect, m_pDialog, UINT(buttonId));
        if (!watch.GoesOn())
            return false;
        if (!created)
            return true;
        if (transparent)
            m_pButton->ModifyStyleEx(0, WS_EX_TRANSPARENT);
        // Puts the button directly behind the box in the window order, so it takes the box's place
        // in the tab order.
        m_pButton->SetWindowPos(this, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (!watch.GoesOn())
            return false;
        if (focused)
        {
            m_pButton->SetFocus();
            if (!watch.GoesOn())
                return false;
        }
    }
    m_pButton->PreInitGenericOptions(CRect(m_nLeftPixels, 0, m_nArrowWidth, 0), 1);
    m_pButton->Init(int(buttonId), nullptr, nullptr, text.c_str(), DWORD(buttonFlags), nullptr, nullptr, nullptr,
                    CRect(), nullptr, nullptr, DWORD(buttonXFlags), 0);
    if (!watch.GoesOn())
        return false;
    // The faces at the box's width, held (as generated skins are) only where the button can be seen.
    const SFaceLayout layout = ComboFaceLayout(comboPlacement, buttonPlacement, m_nLeftPixels, width);
    CQN_GeneratedPicture::SLayout face;
    face.whole = CSize(width, layout.height);
    // The layout is captured by copy because the button may call this after MakeFace has returned,
    // when a reference to the local would dangle.
    face.buildPart = [layout](CQN_DIB& target, CQN_DIBBase& sheet, const CRect& part) {
        return BuildFacePart(target, sheet, layout, part);
    };
    // The open drop-down shows the pressed face (the second look), every other look the normal one.
    const std::pair<int, CQN_DIB*> looks[] = {{QNB_DIB_STANDARD, standard},
                                              {QNB_DIB_SECOND, pressed},
                                              {QNB_DIB_THIRD, standard},
                                              {QNB_DIB_PRESSED, standard},
                                              {QNB_DIB_DISABLED, standard}};
    // The looks of one sheet are one picture, built once.
    bool standardBuilt = false;
    // The standard look has to stand first in the table, since the others share its picture. The
    // second look is built from the pressed sheet, and a look that cannot be shared falls through
    // to a build of its own.
    for (const auto& [index, sheet] : looks)
    {
        if (index != QNB_DIB_STANDARD && sheet == standard && standardBuilt &&
            m_pButton->ShareLaidOutDIB(index, QNB_DIB_STANDARD))
            continue;
        const int built = m_pButton->SetLaidOutDIB(index, sheet, face);
        if (!watch.GoesOn())
            return false;
        if (index == QNB_DIB_STANDARD)
            standardBuilt = built != 0;
    }
    m_pButton->OnControlInitialized();
    if (!watch.GoesOn())
        return false;
    // Keeps the text clear of the arrow: 4 left pixels and an arrow of 17 give 4 on the left and
    // 21 on the right.
    m_pButton->SetTextOffset(m_nLeftPixels, 0, m_nLeftPixels + m_nArrowWidth, 0);
    if (!watch.GoesOn())
        return false;
    // The button's window has buttonId, but it is given the combo box's own id and name to work
    // under.
    m_pButton->SetNotifyCtrlID(GetDlgCtrlID());
    char name[CQNLegacyIniFileSupport::kTextSize] = {};
    GetCtrlName(name);
    m_pButton->SetCtrlName(name);
    m_pButton->registerListener(this, 0);

    // A menu already present, such as an attached one, is kept and not marked as owned. MenuOwned
    // is what permits DestroyInternalMenu to delete it.
    if (!m_pMenu)
    {
        m_pMenu = new CQN_Menu(nullptr, QNM_FLG_OWNERDRAW);
        m_dwMenuFlags |= MenuOwned;
    }
    m_pMenu->Init(0, menuFlags | QNM_DEFAULT_FLAGS, nullptr);
    return true;
}

/////////////////////////////////////////////////////////////////////////////
// The custom combo

bool CQN_ComboBox::InitCustomCombo(tagsQNBInitProperties* button, tagsQNEInitProperties* edit)
{
    // The flag is kept even without a window, in which case nothing else happens here.
    setFlags(getFlags() | QNCB_STYLE_CUSTOMCOMBO);
    if (!m_hWnd)
        return true;
    const DWORD style = GetStyle();
    // Only the owner-draw bits subclassing added: a window made by Create was not visible yet then.
    const DWORD added =
        m_dwStyleBeforeSubclass ? (style & ~m_dwStyleBeforeSubclass & (CBS_OWNERDRAWFIXED | CBS_HASSTRINGS)) : 0;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, LONG((style & ~added) | WS_CLIPCHILDREN));

    if (edit)
    {
        HWND child = ::GetWindow(m_hWnd, GW_CHILD);
        CWnd* attached = child ? CWnd::FromHandlePermanent(child) : nullptr;
        // A child that already belongs to a CEdit object is left as it is, because a window handle
        // can have just one permanent MFC object.
        if (child && !(attached && attached->IsKindOf(RUNTIME_CLASS(CEdit))))
        {
            if (!m_pCustomEdit)
                m_pCustomEdit = new CQN_Edit(nullptr, 0x420, 1);
            if (!m_pCustomEdit->m_hWnd)
                m_pCustomEdit->SubclassWindow(child);
            // The edit has its window: the rest of the record applies without creating one. Its
            // listeners may be the host's.
            tagsQNEInitProperties record = *edit;
            record.options &= ~(QNE_OPT_CREATE | QNE_OPT_SUBCLASS);
            const LifeWatch watch(*this);
            m_pCustomEdit->CreateDefaultEdit(this, UINT(::GetDlgCtrlID(child)), &record);
            if (!watch.GoesOn())
                return false;
        }
    }

    // The listener is registered where the button is made, so a repeated call does not register it
    // twice.
    if (!m_pCustomButton)
    {
        m_pCustomButton = new CQN_UniButton;
        m_pCustomButton->registerListener(this, 0);
    }
    if (!m_pCustomButton->m_hWnd)
        m_pCustomButton->Create("", WS_CHILD | WS_VISIBLE | 0x100, DropDownRect(), this, QNCB_CUSTOM_BUTTON_ID);
    CQN_Sender sender = MakeSender();
    bool taken = false;
    if (!NotifyCreateDropDownButton(&sender, m_pCustomButton, button, taken))
        return false;
    // A listener that set up the button itself reports it through taken, and the record is then
    // left unapplied.
    if (!taken && button)
    {
        tagsQNBInitProperties record = *button;
        record.options &= ~(QNB_OPT_CREATE | QNB_OPT_SUBCLASS);
        m_pCustomButton->CreateDefaultButton(this, m_pCustomButton->GetDlgCtrlID(), &record);
    }
    return true;
}

bool CQN_ComboBox::SetCustomDIB(CQN_DIB* picture, const tagsQNGUIGenericOptions& options)
{
    if (!picture || picture->GetWidth() <= 0)
        return false;
    RECT source = options.source;
    // An all-zero source rectangle stands for the whole picture.
    if (source.left == 0 && source.top == 0 && source.right == 0 && source.bottom == 0)
        source = {0, 0, picture->GetWidth(), picture->GetHeight()};
    if (!PlacementInside(source, picture->GetWidth(), picture->GetHeight()))
        return false;
    // Built apart first: when it fails, the previous background and its options stay in force
    // together.
    CQN_DIB copy;
    if (!copy.Create(picture, &source))
        return false;
    m_customBackgroundOptions = options;
    m_customBackground = copy;
    return true;
}

// The measures behind the button's place, the mouse shift and the frame all come from here, so
// they agree with each other. The insets are those of the last accepted SetCustomDIB options.
CRect CQN_ComboBox::ClientToInner(const CRect& client) const
{
    const RECT insets = m_customBackgroundOptions.inner;
    return ComboInnerRect(client, insets, {GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE)},
                          GetSystemMetrics(SM_CXVSCROLL));
}

CRect CQN_ComboBox::DropDownRect() const
{
    CRect client;
    GetClientRect(&client);
    const CRect inner = ClientToInner(client);
    // The strip right of the inner part, over the full client height. A client 200 wide with the
    // inner part ending at 180 gives a button 20 wide.
    return CRect(inner.right, client.top, client.right, client.bottom);
}

CRect CQN_ComboBox::DropDownToClient(const CRect& rect) const
{
    CRect client;
    GetClientRect(&client);
    CRect moved = rect;
    // With the inner part ending at 180, a point at column 5 of the button becomes column 185 of
    // the client.
    moved.OffsetRect(ClientToInner(client).right, client.top);
    return moved;
}

// The button's place depends on the client size and on the background's insets, so it has to be
// set again when either changes.
void CQN_ComboBox::AdjustCustomDropDownButton()
{
    if (!m_pCustomButton || !m_pCustomButton->m_hWnd)
        return;
    const CRect area = DropDownRect();
    m_pCustomButton->SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(),
                                  SWP_NOACTIVATE | SWP_NOZORDER);
}

void CQN_ComboBox::DrawBkgDIB(CDC* dc, const CRect& rect)
{
    if (!dc || m_customBackground.GetWidth() <= 0)
        return;
    const tagsQNGUIGenericOptions& o = m_customBackgroundOptions;
    const CRect whole(0, 0, m_customBackground.GetWidth(), m_customBackground.GetHeight());
    CRect edges(o.left, o.top, o.right, o.bottom);
    const bool noEdges = o.left == 0 && o.top == 0 && o.right == 0 && o.bottom == 0;
    // Four zero edges are passed as no edges at all, not as an empty rectangle.
    m_customBackground.DrawGeneric(dc, rect, whole, CRect(o.borders), o.center, noEdges ? nullptr : &edges, nullptr,
                                   QNDIB_NO_CENTER_COLOR);
}

void CQN_ComboBox::ValidateEdges(const CRect& client, const CRect& inner)
{
    // Left, top, right and bottom of the inner part; they overlap at the corners, which does no
    // harm. A 200 by 24 client with the inner part (2, 2)-(180, 22) leaves just that inner part to
    // be painted.
    const CRect bands[] = {CRect(client.left, client.top, inner.left, client.bottom),
                           CRect(client.left, client.top, client.right, inner.top),
                           CRect(inner.right, client.top, client.right, client.bottom),
                           CRect(client.left, inner.bottom, client.right, client.bottom)};
    for (const CRect& band : bands)
        ValidateRect(&band);
}

void CQN_ComboBox::PaintClientEdge()
{
    CRect client;
    GetClientRect(&client);
    const CRect inner = ClientToInner(client);
    // A client DC, because a paint DC would validate the whole update region and leave the
    // platform's own painting nothing to draw.
    CClientDC dc(this);
    // The frame only: the inner part is the platform's.
    const int saved = dc.SaveDC();
    dc.ExcludeClipRect(&inner);
    DrawBkgDIB(&dc, client);
    dc.RestoreDC(saved);
    // Takes the frame out of the update region, so that the platform's drawing, which OnPaint
    // starts afterwards, does not cover it.
    ValidateEdges(client, inner);
}

void CQN_ComboBox::OnPaint()
{
    if (IsCustom())
    {
        // The button's and the edit's drawing reaches their drawers' and listeners' host code.
        const LifeWatch watch(*this);
        // RDW_UPDATENOW makes the child paint before the call returns, so the order is button,
        // edit, frame and last the platform's inner part.
        if (m_pCustomButton && m_pCustomButton->m_hWnd)
            ::RedrawWindow(m_pCustomButton->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        if (!watch.GoesOn())
            return;
        if (m_pCustomEdit && m_pCustomEdit->m_hWnd)
            ::RedrawWindow(m_pCustomEdit->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        if (!watch.GoesOn())
            return;
        PaintClientEdge();
    }
    // Hands the current WM_PAINT to the platform's procedure, which paints what is still invalid.
    Default();
}

/////////////////////////////////////////////////////////////////////////////
// Creation from a record

int CQN_ComboBox::CreateDefaultCombo(CWnd* parent, UINT id, tagsQNCBInitProperties* record)
{
    if (!parent || !record)
        return 0;
    const DWORD options = record->options;
    const SQNCreationSteps& steps = qngui::creation::ComboBox;
    // True only when this call is to make the window: none exists yet, creation is asked for and
    // subclassing is not.
    const bool creating = !m_hWnd && (options & steps.subclass) == 0 && (options & steps.create) != 0;
    // A box a skinned face will stand in for is made hidden; Init shows the face where the box was
    // asked to show, and the box itself when it makes no face after all.
    const DWORD visibleForFace = creating && (options & QNCB_OPT_INIT) != 0 &&
                                         (record->comboFlags & QNCB_STYLE_OTHER) != 0
                                     ? record->style & WS_VISIBLE
                                     : 0;
    // The move is held back from the common steps, since the block below decides whether one is
    // needed and with which height.
    if (!QNGUI_CreationSteps(this, parent, id, options & ~QNCB_OPT_MOVEWINDOW, record->style & ~visibleForFace,
                             record->rect, 0, steps, "COMBOBOX"))
        return 0;
    m_dwVisibleForFace = visibleForFace;
    const bool custom = (record->comboFlags & QNCB_STYLE_CUSTOMCOMBO) != 0;
    // A box just made at the record's rectangle is there, with the list's height it gives; moving it
    // again would only repeat the platform's work.
    if ((options & QNCB_OPT_MOVEWINDOW) != 0 && m_hWnd && (custom || !creating))
    {
        const RECT& r = record->rect;
        int height = int(r.bottom - r.top);
        // For a drop-down box the height given to SetWindowPos includes the list, so a custom box
        // passes its present dropped height instead of the record's.
        if (custom)
        {
            CRect dropped;
            GetDroppedControlRect(&dropped);
            height = dropped.Height();
        }
        SetWindowPos(nullptr, r.left, r.top, int(r.right - r.left), height, SWP_NOACTIVATE | SWP_NOZORDER);
    }
    UINT buttonId = record->buttonId;
    // With no id in the record, the face button gets a free one of the parent. A custom combo
    // needs none, as its button has a fixed id.
    if (buttonId == 0 && (options & QNCB_OPT_CUSTOMCOMBO) == 0)
        buttonId = QNGUI_GetFreeRessourceID(parent->m_hWnd);
    // Has to come before MakeFace, which lays out the face and its text with this width.
    if ((options & QNCB_OPT_LEFTPIXELS) != 0)
        PreInitLeftPixels(record->leftPixels);
    // From here on the steps reach the face button's property listeners, which may be the host's: a
    // combo box its host took away meanwhile was not made.
    const LifeWatch watch(*this);
    if ((options & QNCB_OPT_INIT) != 0 &&
        !MakeFace(parent, record->standardDIB, record->pressedDIB, record->comboPlacement, record->buttonPlacement,
                  long(buttonId), long(record->comboFlags), long(record->buttonFlags), long(record->buttonXFlags),
                  record->menuFlags))
        return 0;
    // Still set, so MakeFace hid nothing and the box has to show itself. SW_SHOWNA does so without
    // activating it.
    if (m_dwVisibleForFace)
    {
        m_dwVisibleForFace = 0;
        if (m_hWnd)
            ShowWindow(SW_SHOWNA);
        if (!watch.GoesOn())
            return 0;
    }
    if ((options & QNCB_OPT_MENUCOLOR) != 0)
        setMenuColor(record->menuColor, record->menuSelectedColor);
    if ((options & QNCB_OPT_TEXTCOLOR) != 0)
        setTextColor(record->textColor, record->selectedTextColor, DWORD(-1));
    // With both text colour options given, this second call decides, and it brings the disabled
    // colour too.
    if ((options & QNCB_OPT_DISTEXTCOLOR) != 0)
        setTextColor(record->textColor, record->selectedTextColor, record->disabledTextColor);
    if ((options & QNCB_OPT_CHANGEFONT) != 0)
    {
        changeFont(record->logFont);
        if (!watch.GoesOn())
            return 0;
    }
    if ((options & QNCB_OPT_MENUALIGN) != 0)
        m_dwMenuAlignment = record->menuAlignment;
    if ((options & QNCB_OPT_MENUPOPUPFLAGS) != 0)
        SetMenuPopupFlags(record->menuPopupFlagsToAdd, record->menuPopupFlagsToRemove);
    // These settings follow MakeFace, so the record's text offset comes after the one derived from
    // the arrow width. One watch test covers the whole group.
    if (m_pButton)
    {
        if ((options & QNCB_OPT_SETDISABLED) != 0)
        {
            CRect placement(record->disabledPlacement);
            m_pButton->SetDIB(6, record->disabledDIB, &placement);
        }
        if ((options & QNCB_OPT_MOUSEOVERSTATE) != 0)
            m_pButton->SetMouseOverState(record->mouseOverDIB, CRect(record->mouseOverPlacement));
        if ((options & QNCB_OPT_BORDERSTYLE) != 0)
            m_pButton->SetBorderStyle(record->borderStyle, CRect(record->borderInsets), record->borderLineWidth,
                                      CSize(record->borderCornerSize), record->borderPenStyle, record->borderColor);
        if ((options & QNCB_OPT_BUTTONTEXTCOLOR) != 0)
        {
            const COLORREF* c = record->buttonTextColors;
            m_pButton->SetTextColor(c[0], c[1], c[2], c[3], c[4], false);
            m_pButton->SetColor(record->buttonBackgroundColor, 32, false);
        }
        if ((options & QNCB_OPT_BUTTONTEXTOFFSET) != 0)
        {
            m_pButton->SetTextOffset(CRect(record->buttonTextOffset), -1);
            m_pButton->SetTextFormat(record->buttonTextFormat);
        }
        if (!watch.GoesOn())
            return 0;
    }
    if ((options & QNCB_OPT_MENUPROPS) != 0 && m_pMenu)
    {
        m_pMenu->CreateDefaultMenu(&record->menuProps);
        m_dwMenuFlags |= MenuFromRecord;
    }
    if ((options & QNCB_OPT_CUSTOMCOMBO) != 0)
    {
        // False also when it took nothing; the watch tells whether the host took the combo box away.
        static_cast<void>(InitCustomCombo(record->customButton, record->customEdit));
        if (!watch.GoesOn())
            return 0;
        // A background that is refused does not make the creation fail.
        if (record->customBackgroundDIB)
            SetCustomDIB(record->customBackgroundDIB, record->customBackgroundOptions);
    }
    if ((options & QNCB_OPT_MENUBREAK) != 0)
        m_strMenuBreak = record->menuBreak;
    if ((options & QNCB_OPT_CUSTOM_MENU_PICTURES) != 0)
        SetCustomMenuPictureInfo(CSize(record->customPictureOffset), record->customPictureSizeMode);
    if ((options & QNCB_OPT_CUSTOMEDIT_MARGIN) != 0 && m_pCustomEdit && m_pCustomEdit->m_hWnd)
    {
        CRect client;
        m_pCustomEdit->GetClientRect(&client);
        const RECT& m = record->customEditMargin;
        // Left and top place the edit, right and bottom shrink its present client size: 100 by 20
        // with the margins 3, 2, 5, 4 gives 95 by 16 at (3, 2). Without SWP_NOZORDER the null
        // window also brings the edit to the top of its siblings.
        m_pCustomEdit->SetWindowPos(nullptr, m.left, m.top, client.Width() - m.right, client.Height() - m.bottom,
                                    SWP_NOACTIVATE);
    }
    return watch.GoesOn() ? 1 : 0;
}
