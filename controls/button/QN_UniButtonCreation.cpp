// The universal button's creation: from an init-property record (CreateDefaultButton), on an existing
// window (Init), and from a private-profile settings file (CreateNormalButton, CreateSampleButton).
// All of them end in InitBtnSettings.
#include <windows.h>

#include <afxwin.h>

#include "QN_UniButton.h"

#include <string>

#include "IniFile.h"
#include "QNControlCreation.h"
#include "QN_DIB.h"
#include "detail/BoundedText.h"

namespace
{
// The longest control name whose composed keys ("_ANIMATION" is the longest suffix) stay within 63
// characters.
constexpr size_t kLongestName = 53;

// One of a button's composed keys; false when the name is too long for them.
bool ComposeKey(char (&key)[64], const char* name, const char* suffix)
{
    // A 53-character name plus the ten characters of "_ANIMATION" makes 63, and the terminator
    // fills the 64-byte key exactly. The name must not be null, because strlen reads it;
    // GetParamsFromIni returns early in that case.
    return std::strlen(name) <= kLongestName && qnlibs::settings::JoinBounded(key, sizeof(key), name, suffix);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The record

int CQN_UniButton::CreateDefaultButton(CWnd* parent, UINT id, tagsQNBInitProperties* record)
{
    // Returns 1 once the button is set up, and 0 when an argument is null, the creation steps fail
    // or the button goes away during Init. The bits of the record's options choose which of the
    // later steps run; a step whose bit is clear leaves its setting alone.
    if (!parent || !record)
        return 0;
    // A reference and not a copy, so the record has to stay alive and unchanged until the function
    // returns.
    const tagsQNBInitProperties& r = *record;
    const DWORD o = r.options;
    if (!QNGUI_CreationSteps(this, parent, id, o, r.style, r.rect, r.exStyle, qngui::creation::Button, "Button"))
        return 0;
    // Init tells the button's property listeners, which may be the host's: a button its host took away
    // meanwhile was not made.
    const LifeWatch watch(*this);
    // The generic options go in ahead of Init because the drawer reads them at the moment a
    // picture is built. Options set after the pictures would not rebuild them. With both bits set,
    // the call with the structure comes last.
    if (o & QNB_OPT_PREGENERIC)
        PreInitGenericOptions(CRect(r.genericOffset), r.genericType);
    if (o & QNB_OPT_PREGENERICSTRUCT)
        PreInitGenericOptions(&record->genericOptions);
    // One call for each state bit. CreateNormalButton gives the same four states in a single call,
    // as the mask 15.
    if (o & QNB_OPT_SETFONT)
        for (WORD state : {WORD(1), WORD(2), WORD(4), WORD(8)})
            SetFont(&r.font, state, false);
    if (o & QNB_OPT_TEXTOFFSET)
        SetTextOffset(r.textOffset.left, r.textOffset.top, r.textOffset.right, r.textOffset.bottom);
    if (o & QNB_OPT_TEXTFORMAT)
        SetTextFormat(r.textFormat);
    if (o & QNB_OPT_MINTEXTEXT)
    {
        CSize size(r.minTextExtent);
        SetMinimumTextExtend(size);
    }
    if (o & QNB_OPT_MAXTEXTEXT)
    {
        CSize size(r.maxTextExtent);
        SetMaximumTextExtend(size);
    }
    if (o & QNB_OPT_INIT)
    {
        // The last argument is 0, so Init does not announce the end of the setup;
        // OnControlInitialized runs below, after the remaining options. The second and third
        // pictures are null here because the table below sets them under their own option bits.
        Init(static_cast<int>(id), r.standardDIB, r.pressedDIB, r.text, r.flags, nullptr, nullptr, r.disabledDIB,
             CRect(r.placement), nullptr, nullptr, r.extendedFlags, 0);
        if (!watch.GoesOn())
            return 0;
        // A COLORREF carries no alpha, so the colour is made opaque with 255. The background
        // belongs to the Init step: without QNB_OPT_INIT the record's background colour is not
        // used.
        if (m_pDrawer)
            m_pDrawer->BackgroundColor = RGBAColor<short>(GetRValue(r.backgroundColor), GetGValue(r.backgroundColor),
                                                          GetBValue(r.backgroundColor), 255);
    }
    if (o & QNB_OPT_TEXTCOLOR)
        SetTextColor(r.textColor, r.pressedTextColor, r.hiliteTextColor, r.pressedHiliteTextColor,
                     r.disabledTextColor, false);
    if (m_pDrawer)
    {
        // One row of the picture table: the option bit that asks for the picture, the drawer slot
        // it goes to, and the picture with its placement in the button.
        struct SPicture
        {
            DWORD option;
            int index;
            CQN_DIB* picture;
            RECT placement;
        };
        // The QNB_DIB_DISABLED row fills the same slot as the disabled picture given to Init
        // above. With both options set, the record's second disabled picture therefore replaces
        // the first one.
        const SPicture pictures[] = {
            {QNB_OPT_MOUSEOVERSTATE, QNB_DIB_MOUSEOVER, r.mouseOverDIB, r.mouseOverPlacement},
            {QNB_OPT_SETDISABLED, QNB_DIB_DISABLED, r.secondDisabledDIB, r.secondDisabledPlacement},
            {QNB_OPT_SECONDDIB, QNB_DIB_SECOND, r.secondDIB, r.secondPlacement},
            {QNB_OPT_THIRDDIB, QNB_DIB_THIRD, r.thirdDIB, r.thirdPlacement},
            {QNB_OPT_MARKERDIB, QNB_DIB_MARKER, r.markerDIB, r.markerPlacement},
        };
        for (const SPicture& p : pictures)
        {
            // The record stores plain RECTs while the drawer takes a CRect, hence the copy.
            const CRect placement(p.placement);
            if (o & p.option)
                m_pDrawer->SetDIB(p.index, p.picture, &placement, this);
        }
    }
    if (o & QNB_OPT_SETMARKER)
        SetMarker(r.markerColor, CRect(r.markerRect), r.markerStyle);
    if (o & QNB_OPT_BORDERSTYLE)
        SetBorderStyle(r.borderStyle, CRect(r.borderInsets), r.borderLineWidth, CSize(r.borderCornerSize),
                       r.borderPenStyle, r.borderColor);
    // Runs after the step with separate values, so the structure has the last word on the border
    // when both bits are set.
    if (o & QNB_OPT_BORDERSTYLESTRUCT)
        SetBorderStyle(&record->borderStyleRecord);
    if (o & QNB_OPT_MOUSEOVERDIBS)
        SetMouseOverDIBs(r.mouseOverDIBIndex, r.checkMarkMouseOverDIBIndex);
    if (o & QNB_OPT_DISABLEDDIBS)
        SetDisabledDIBs(r.disabledDIBIndex, r.checkMarkDisabledDIBIndex);
    if (o & QNB_OPT_ANIMATIONDIBS)
        SetAnimationDIBs(r.animationDIBIndex1, r.animationDIBIndex2);
    if (o & QNB_OPT_SETANIMATION)
        SetAnimation(static_cast<DWORD>(r.effectType), r.effectPeriod, r.effectParameter1, r.effectParameter2, true);
    if (o & QNB_OPT_HANDLEKEYS)
        m_dwKeys = r.keys;
    if (o & QNB_OPT_SETICONDIB)
    {
        SetIconDIB(r.iconDIB, &r.iconPlacement, r.iconCount, r.iconFlags);
        // Only the low 16 bits are kept: 0x00010080 is stored as 0x0080, which is 128.
        m_nDisabledIconAlpha = static_cast<short>(r.disabledIconAlpha & 0xFFFF);
    }
    if (o & QNB_OPT_SETICONINDEX)
        SetIconIndex(r.iconIndex);
    if (o & QNB_OPT_SETICONOFFSET)
        SetIconOffset(r.iconOffset);
    if (o & QNB_OPT_SETICONANIMATION)
        SetIconAnimation(&r.iconAnimation);
    // Started only after the icon, its index, its offset and its animation description have been
    // handed over.
    if (o & QNB_OPT_STARTICONANIMATION)
        StartIconAnimation();
    // Called once, when every chosen option is in place.
    OnControlInitialized();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Identity, flags and caption

CQNGoesOn CQN_UniButton::InitBtnSettings(int id, const char* text, DWORD flags, DWORD extendedFlags)
{
    // Without a drawer nothing is stored, not even the id or the flags, and the result still says
    // that the button goes on. The Init that takes picture pointers therefore tests m_pDrawer for
    // itself.
    if (!m_pDrawer)
        return true;
    const LifeWatch watch(*this);
    CtrlID = static_cast<unsigned int>(id);
    if (m_hWnd)
        m_hWndParent = ::GetParent(m_hWnd);
    Flags = flags;
    ExtendedFlags = extendedFlags;
    // Brings the enabled bit in line with the window. Changing a state bit can end the button's
    // life through its listeners, so a false result leaves at once, before another member is
    // touched.
    if (m_hWnd && !SetStateBits(QNSTATE_ENABLED, IsWindowEnabled() != FALSE))
        return false;
    if (HasParent() && m_hWnd && ::GetFocus() == m_hWnd && !SetStateBits(QNSTATE_FOCUSLOOK, true))
        return false;
    // A null text leaves the caption as it is and a non-empty one replaces it. An empty text
    // either takes the window's own caption, when QNB_GETTEXT is set, or only clears the
    // QNSTATE_TEXTCHANGED bit.
    if (text && *text)
    {
        if (!ChangeText(CString(text)) || !Repaint(FALSE))
            return false;
    }
    else if (text)
    {
        if ((flags & QNB_GETTEXT) == 0)
        {
            if (!SetStateBits(QNSTATE_TEXTCHANGED, false))
                return false;
        }
        else if (m_hWnd)
        {
            // The window's text: a subclassed item's caption, taken when it was subclassed.
            if (!ChangeText(InternText.Get().Left(255)) || !Repaint(FALSE))
                return false;
        }
    }

    // The drawer keeps the placement bits of the flags only.
    UINT format = m_pDrawer->TextFormat.Get();
    m_pDrawer->ButtonFlags = QNB_TEXT_PLACEMENT;
    m_pDrawer->ButtonFlags = m_pDrawer->ButtonFlags.Get() & flags;
    // A text format is derived only when none was set beforehand. QNB_MULTILINE with
    // QNB_TEXT_RIGHT gives DT_WORDBREAK | DT_RIGHT; QNB_MULTIPLE_FONTS alone gives one vertically
    // centred line with an ellipsis, centred across. QNB_TEXT_LEFT adds no bit because DT_LEFT is
    // zero, and QNB_TEXT_RIGHT wins when both are set.
    if (!m_bTextFormatSet && (flags & (QNB_MULTIPLE_FONTS | QNB_MULTILINE)))
    {
        format = (flags & QNB_MULTILINE) ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        if (flags & QNB_TEXT_RIGHT)
            format |= DT_RIGHT;
        else if ((flags & QNB_TEXT_LEFT) == 0)
            format |= DT_CENTER;
    }
    SetTextFormat(format);

    if (extendedFlags & QNB_XFLG_MINEXTENDSIZE)
    {
        SizeToCurrentMinExtend(1); // the size's listeners run
        if (!watch.GoesOn())
            return false;
    }
    // The final 0 changes the style without a SetWindowPos call, so the window is neither moved
    // nor has its frame recalculated.
    if ((extendedFlags & QNB_XFLG_OWNERDRAWSTYLE) && m_hWnd)
        ModifyStyle(0, BS_OWNERDRAW, 0);
    if (extendedFlags & QNB_XFLG_CLOSEBUTTON)
        InitCloseButton();
    // Read last, because sizing to the minimum extent above may have changed the window.
    if (m_hWnd)
        GetClientRect(&m_rcClient);
    return true;
}

// Registers the parent window as a listener of this button when it implements
// CQN_UniButtonListener. True means that the flag is set and the window exists; it does not mean
// that a listener was found.
bool CQN_UniButton::InitCloseButton()
{
    if ((ExtendedFlags.Get() & QNB_XFLG_CLOSEBUTTON) == 0 || !m_hWnd)
        return false;
    // FromHandlePermanent gives back the parent's real C++ object or null, and never a temporary
    // CWnd wrapper, on which the dynamic_cast below could not find the listener class.
    CWnd* parent = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (auto* listener = dynamic_cast<CQN_UniButtonListener*>(parent))
    {
        CQN_UniButtonListenerAccu::registerListener(listener, 0);
        m_pCloseListener = listener;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Init on an existing window

void CQN_UniButton::Init(int id, CQN_DIB* standard, CQN_DIB* pressed, const char* text, DWORD flags,
                         CQN_DIB* second, CQN_DIB* third, CQN_DIB* disabled, CRect placement, const CQN_DIB* /*mask*/,
                         const POINT* /*maskPoint*/, DWORD extendedFlags, int initialized)
{
    const LifeWatch watch(*this);
    // The settings come before the pictures because the drawer reads the control's flags, such as
    // QNB_GENERIC_GRAPHICS, to decide how a picture is built.
    if (!InitBtnSettings(id, text, flags, extendedFlags) || !m_pDrawer)
        return;
    // Sizing to the picture tells the size's listeners.
    if (standard && SetDIB(QNB_DIB_STANDARD, standard, &placement) && !watch.GoesOn())
        return;
    // These pictures go straight to the drawer and share the placement of the standard one. A null
    // entry is skipped and leaves its slot as it was.
    const std::pair<int, CQN_DIB*> pictures[] = {
        {QNB_DIB_SECOND, second}, {QNB_DIB_THIRD, third}, {QNB_DIB_PRESSED, pressed}, {QNB_DIB_DISABLED, disabled}};
    for (const auto& [index, picture] : pictures)
        if (picture)
            m_pDrawer->SetDIB(index, picture, &placement, this);
    // CreateDefaultButton and CreateNormalButton pass 0 because they have more to set and call
    // OnControlInitialized themselves; CreateSampleButton passes 1.
    if (initialized)
        OnControlInitialized();
}

// The form for resource ids. The text is a CString and so never null: an empty one takes the
// empty-text branch of InitBtnSettings, and the caption cannot be skipped as it can with a null
// pointer.
void CQN_UniButton::Init(int id, int standard, int pressed, CString text, DWORD flags, int second, int third,
                         int disabled, int /*mask*/, const POINT* /*maskPoint*/, DWORD extendedFlags, int initialized)
{
    const LifeWatch watch(*this);
    if (!InitBtnSettings(id, text, flags, extendedFlags))
        return;
    // A step that fails skips the later pictures. Sizing to the picture tells the size's listeners.
    if (SetDIB(QNB_DIB_STANDARD, standard))
    {
        if (!watch.GoesOn())
            return;
        // The result is not looked at, so a disabled picture that fails does not hold back the
        // others.
        if (disabled != 0)
            SetDIB(QNB_DIB_DISABLED, disabled);
        if (LoadResourcePicture(QNB_DIB_PRESSED, pressed))
        {
            // The third picture needs the second to be either absent or set: ids 0 and 7 still set
            // the third, while a second id that fails leaves the third out.
            if (second == 0 || SetDIB(QNB_DIB_SECOND, second))
                if (third != 0)
                    SetDIB(QNB_DIB_THIRD, third);
        }
    }
    if (initialized)
        OnControlInitialized();
}

// ---------------------------------------------------------------------------------------------
// Settings files

int CQN_UniButton::GetParamsFromIni(const char* section, const char* name, QN_UNI_INIT_PARAMS& params,
                                    CIniFile& ini)
{
    // Everything is reset first, so a return of 0 still leaves usable defaults: a rectangle of one
    // pixel and no mask, hover or animation values from the file. The callers create a window from
    // that rectangle even when the entry is missing.
    params = QN_UNI_INIT_PARAMS();
    params.rect = RECT{0, 0, 1, 1};
    if (!name)
        return 0;
    char key[64];
    CRect value;
    // A name too long for its composed keys counts as a missing one.
    if (!ComposeKey(key, name, "") || !ini.ReadControlValue(section, key, &params.rect))
    {
        // Set again because the failed read was given this rectangle as its output.
        params.rect = RECT{0, 0, 1, 1};
        return 0;
    }
    if (ComposeKey(key, name, "_BTNTYPE") && ini.ReadControlValue(section, key, &value))
    {
        // The four numbers of the rectangle serve as plain fields here. Left 1, top 12 and right
        // 30 mean masked, with the mask point at (12, 30).
        params.masked = value.left != 0;
        if (params.masked)
            params.maskPoint = POINT{value.top, value.right};
    }
    if (ComposeKey(key, name, "_ANIMATION") && ini.ReadControlValue(section, key, &value))
    {
        params.effectType = value.left;
        // A period of 10 or less counts as none: 10 is stored as 0, while 11 stays 11.
        params.effectPeriod = value.top > 10 ? value.top : 0;
        params.effectParameter1 = value.right;
        params.effectParameter2 = value.bottom;
    }
    if (ComposeKey(key, name, "_MOUSEOVER") && ini.ReadControlValue(section, key, &value))
        params.mouseOver = value.left != 0;
    return 1;
}

// Unpacks the record for the long form below. Only ini has to be present, because it is
// dereferenced here; the name may be null and then counts as a missing entry.
void CQN_UniButton::CreateNormalButton(CWnd* parent, UINT id, tagsQNBNormalButtonProperties* record)
{
    if (!record || !record->ini)
        return;
    CreateNormalButton(record->section, record->name, id, record->flags, record->text, record->defaultPrefix,
                       *record->ini, record->standardDIB, record->pressedDIB, record->mouseOverDIB, record->maskDIB,
                       parent, record->extendedFlags, record->disabledDIB);
}

namespace
{
// The style of the windows the settings-file creation makes: a visible static that takes the mouse.
constexpr DWORD kSettingsFileStyle = WS_VISIBLE | SS_NOTIFY | 0x20;
} // namespace

// Creates the window or reuses an existing one, places it, runs Init and then reads the text
// settings. A control without an entry in the file is still created, at one pixel, and skips those
// settings.
void CQN_UniButton::CreateNormalButton(const char* section, const char* name, UINT id, DWORD flags, const char* text,
                                       const char* defaultPrefix, CIniFile& ini, CQN_DIB* standard, CQN_DIB* pressed,
                                       CQN_DIB* mouseOver, CQN_DIB* /*mask*/, CWnd* parent, DWORD extendedFlags,
                                       CQN_DIB* disabled)
{
    QN_UNI_INIT_PARAMS params;
    const bool found = GetParamsFromIni(section, name, params, ini) != 0;
    const CRect rect(params.rect);
    if (!m_hWnd && !CStatic::Create(nullptr, kSettingsFileStyle, rect, parent, id))
        return;
    // The place's, size's, text's and state's listeners may be the host's.
    const LifeWatch watch(*this);
    AdjustWndPos(&rect, 0);
    if (!watch.GoesOn())
        return;
    // The 0 holds back OnControlInitialized until the text settings below have been read.
    Init(static_cast<int>(id), standard, pressed, text, flags, nullptr, nullptr, disabled, rect, nullptr, nullptr,
         extendedFlags, 0);
    if (!watch.GoesOn())
        return;
    if (found && name)
    {
        CRect value;
        // Text is shown unless the file has a TextEnable value whose first number is 0; a missing
        // value counts as shown.
        const bool textShown = !ini.ReadButtonControlValue(section, name, "TextEnable", defaultPrefix, &value) ||
                               value.left != 0;
        // Without text, no other text setting and no hover picture is read either.
        if (!textShown)
        {
            // A false result means that the button is gone, so this also leaves without calling
            // OnControlInitialized.
            if (!ChangeText("") || !Repaint(FALSE))
                return;
        }
        else
        {
            if (ini.ReadButtonControlValue(section, name, "Height", defaultPrefix, &value))
            {
                LOGFONTA font = {};
                // The font of state 1 is the pattern for all four states: it is read, given the
                // new height and set with the mask 15. A negative lfHeight asks for the character
                // height rather than the cell height, so a Height of 14 becomes -14.
                GetFont(&font, 1);
                font.lfHeight = -value.left;
                SetFont(&font, 15, false);
            }
            // Reads a colour from the first three numbers: left 255, top 128 and right 0 give
            // RGB(255, 128, 0). A missing key gives the fallback. The shared value is overwritten
            // on each call, so it has to be used before the next read.
            auto color = [&](const char* key, COLORREF fallback) {
                return ini.ReadButtonControlValue(section, name, key, defaultPrefix, &value)
                           ? RGB(value.left, value.top, value.right)
                           : fallback;
            };
            const COLORREF standardColor = color("Color", RGB(0, 0, 0));
            const COLORREF pressedColor = color("ColorP", RGB(255, 255, 255));
            const COLORREF hiliteColor = color("ColorMO", RGB(0xC4, 0xC4, 0xC4));
            SetTextColor(standardColor, pressedColor, hiliteColor, true);
            if (ini.ReadButtonControlValue(section, name, "TextOffset", defaultPrefix, &value))
                SetTextOffset(value.left, value.top, 0, 0);
            // The hover picture needs both a non-zero _MOUSEOVER entry in the file and a picture
            // from the caller.
            if (params.mouseOver && mouseOver && m_pDrawer)
                m_pDrawer->SetDIB(QNB_DIB_MOUSEOVER, mouseOver, &rect, this);
        }
    }
    OnControlInitialized();
}

void CQN_UniButton::CreateSampleButton(const char* section, const char* name, UINT id, DWORD flags, CIniFile& ini,
                                       CQN_DIB* standard, CQN_DIB* pressed, CQN_DIB* second, CQN_DIB* third,
                                       CQN_DIB* /*mask*/, CWnd* parent, DWORD extendedFlags, CQN_DIB* disabled)
{
    QN_UNI_INIT_PARAMS params;
    // The result is ignored and only the rectangle is used, so a missing entry makes a one-pixel
    // button.
    GetParamsFromIni(section, name, params, ini);
    const CRect rect(params.rect);
    if (!m_hWnd && !CStatic::Create(nullptr, kSettingsFileStyle, rect, parent, id))
        return;
    const LifeWatch watch(*this);
    AdjustWndPos(&rect, 0); // the place's and the size's listeners may be the host's
    if (!watch.GoesOn())
        return;
    // The empty text lets QNB_GETTEXT take the window's caption. Init announces the end of the
    // setup itself, and nothing touches the button afterwards, so no further check of the watch is
    // needed.
    Init(static_cast<int>(id), standard, pressed, "", flags, second, third, disabled, rect, nullptr, nullptr,
         extendedFlags, 1);
}
