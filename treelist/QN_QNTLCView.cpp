// The view's creation, layout, appearance and view modes. Header state lives in
// QN_QNTLCViewHeader.cpp; items and drawing in their own files.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include "QNHeadCtrlBase.h"
#include "QNLocaleSupport.h"
#include "QNTreeListCtrlListener.h"
#include "QNTreeListCtrlListenerAccu.h"
#include "QN_DIB.h"
#include "QNGUIGenericOptions.h"
#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCView.h"
#include "QN_ScrollBar.h"

// The negative height asks for a character height rather than a cell height; SetFont stores its
// absolute value, 16, in m_nFontHeight.
const LOGFONTA CQN_QNTLCView::m_lDefaultFont = {-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_STRING_PRECIS,
                                                 CLIP_STROKE_PRECIS, DRAFT_QUALITY, 0x22, "Arial"};
// A string resource id: CreateControl passes it to AfxMessageBox, which loads the text from the
// resources.
UINT CQN_QNTLCView::m_nPromptID_DLLWarning = 59544;

namespace
{
// The starting style of Create. Header and faders are missing on purpose: Create adds their bits
// only for the rectangles the INI section really has.
constexpr DWORD kCreateStyle = QNTV_MULTIPLE_SELECTION | QNTV_OWNERDRAW_FG | QNTV_KEYBOARDNOTIFICATION |
                               QNTV_NOREFRESHDBVIEW | QNTV_OVERRIDE_DRAGCURSOR | QNTV_NO_MOUSE_SEL;
// The starting style of CreateWinStyle, which works out its header and fader rectangles itself and
// so can switch all of them on at once.
constexpr DWORD kWinStyle = kCreateStyle | QNTV_OWNERDRAW_BG | QNTV_DYNAMIC_WINCONTROLS | QNTV_DYNAMIC_FADER |
                            QNTV_VFADER | QNTV_HFADER | QNTV_HEADERCTRL;
constexpr DWORD kExStyleIconScroll = 0x8000; // the control scrolls its big-icon cells sideways
// In an init record this value means that no colour was given, and the view keeps the one it has.
constexpr COLORREF kViewNoColor = 0xFFFFFFFF;
constexpr char kIncompatible[] = "Incompatible DLL Version! QNTLC not instantiated.";
// The text an element of the view keeps. The view draws every row from its item, which holds the
// whole name; the control reads an element's text only to measure the rows of the fixed-height list
// modes for the horizontal range, so that a name of up to 63 characters reaches it whole. The
// default of 260 characters would make every element 200 bytes larger.
constexpr int kElementTextLength = 64;
// GetColor answers the colour of the last bit given in this order, which is also the order of the
// init record's colours.
constexpr DWORD kColorPriority[] = {QNTLCV_COLOR_TEXT,          QNTLCV_COLOR_BKG,       QNTLCV_COLOR_COMMENT,
                                    QNTLCV_COLOR_SELBKG,        QNTLCV_COLOR_SELTEXT,   QNTLCV_COLOR_SELPASSIVEBKG,
                                    QNTLCV_COLOR_ALTTEXT,       QNTLCV_COLOR_ALTBKG,    QNTLCV_COLOR_LINES,
                                    QNTLCV_COLOR_FRAMELIGHT,    QNTLCV_COLOR_FRAMEDARK, QNTLCV_COLOR_BIGICONLABELBKG,
                                    QNTLCV_COLOR_FOCUS,         QNTLCV_COLOR_INACTIVETEXT, QNTLCV_COLOR_SEPARATOR};

// Only four zeros count as empty, unlike the Windows IsRectEmpty, which also takes a rectangle
// without area. ApplyRecordRects reads four zeros as a rectangle the record leaves out.
bool IsEmptyRect(const RECT& rect)
{
    return rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

// Picture cuts take their rectangles from skin and INI files; a cut that does not lie wholly inside
// its picture is refused (clipping would change the size the control's frame is laid out from).
bool LiesInside(const CQN_DIBBase* picture, const RECT& rect)
{
    // Right and bottom are exclusive and may equal the picture's size: a picture of 100 by 50
    // accepts 0,0,100,50 and refuses 0,0,101,50.
    if (!picture || picture->IsEmpty())
        return false;
    return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
           rect.right <= picture->GetWidth() && rect.bottom <= picture->GetHeight();
}

// Every key of a view section is read as up to four comma-separated numbers.
bool ReadKey(const char* file, const char* section, const char* key, RECT& rect)
{
    return CQN_QNTLCView::ReadControlValueFromIniFile(file, section, key, &rect) != 0;
}

// A colour key: red, green, blue and, with alpha, a fourth number for the top byte (0 or missing
// meaning opaque).
bool ReadColor(const char* file, const char* section, const char* key, bool withAlpha, COLORREF& color)
{
    RECT value;
    // The colour stays as it was when the key is missing, so callers put their default into it
    // before the call.
    if (!ReadKey(file, section, key, value))
        return false;
    // COLORREF holds red in the lowest byte: the value "255,128,0" becomes 0x0080FF.
    color = static_cast<COLORREF>((value.left & 0xFF) | (value.top & 0xFF) << 8 | (value.right & 0xFF) << 16);
    if (withAlpha)
    {
        // The byte is made a DWORD before the shift, since moving 255 up by 24 bits does not fit a
        // signed int. "255,128,0,64" ends as 0x400080FF.
        const DWORD alpha = (value.bottom & 0xFF) == 0 ? 0xFF : static_cast<DWORD>(value.bottom & 0xFF);
        color |= alpha << 24;
    }
    return true;
}

// Copies a picture cut into an owned picture; the target is made on first use.
bool CutInto(std::unique_ptr<CQN_DIBBase>& target, CQN_DIBBase* source, const RECT& rect)
{
    if (!LiesInside(source, rect))
        return false;
    // The cut is made in a local picture and moved over only when it succeeded, so a failure
    // leaves the target as it was. The rectangle is copied because Create takes a pointer it could
    // write through.
    auto cut = std::make_unique<CQN_DIB>();
    RECT copy = rect;
    if (!cut->Create(source, &copy))
        return false;
    target = std::move(cut);
    return true;
}
} // namespace

// The colours set here are the fallback for keys an INI section leaves out, as ReadColor does not
// touch a colour it finds no key for. A second creation starts from the colours the first one
// left, not from these.
CQN_QNTLCView::CQN_QNTLCView()
    : m_pParent(nullptr), m_pListbox(nullptr), m_pFrameDIB1(nullptr), m_pFrameDIB2(nullptr), m_pWaterMark(nullptr),
      m_pWaterMarkAlpha(nullptr), m_pBgDIB{nullptr, nullptr, nullptr}, m_pBgOptions(nullptr), m_pTLC(nullptr),
      m_pHeader(nullptr), m_rcMainFrame{}, m_rcTreeListFrame{}, m_rcVertFader{}, m_rcHoriFader{}, m_rcHeader{},
      m_rcItemArea{}, m_rcBtnUp{}, m_rcBtnDown{}, m_rcBtnLeft{}, m_rcBtnRight{}, m_rcForeground{}, m_nChildIndent(15),
      m_nListIndent(0), m_nDrawSpacer{2, 3, 17}, m_rcBigIcon{}, m_nFontHeight(0), m_dwNameFormat(0), m_dwStyle(0),
      m_eViewMode(eQNTLCViewListVariable), m_nRedraw(1), m_szMinMain{0, 0}, m_crText(0xFFFFFF), m_crBkg(0x9B3700),
      m_crComment(0x525252), m_crSelBkg(0), m_crSelText(0), m_crSelPassiveBkg(0xEFEFEF), m_crLines(0x787878),
      m_crFrameLight(0xC8C8C8), m_crFrameDark(0x787878), m_crBigIconLabelBkg(kViewNoColor), m_crFocus(0xFFFFFF),
      m_crAltText(0xFFFFFF), m_crAltBkg(0), m_crInactiveText(kViewNoColor), m_crSeparator(0),
      m_pFont(nullptr), m_Layout{}, m_nActivated(0),
      m_eCheckBoxType(eQNTLCNoCheckBoxes), m_hParentButtonIcons{nullptr, nullptr}, m_rcParentButton{},
      m_pCurrentElement(nullptr), m_pDropBefore(nullptr), m_pDropAfter(nullptr), m_rcCombinedItemArea{},
      m_nEditLabelColumn(0), m_rcBigIconText{}, m_rcBigIconCell{}, m_nBigIconBorder(4), m_nColumnInterspace(3),
      m_nPendingHeaderIndex(-1), m_nPendingHeaderState(0), m_nPendingHeaderAllState(0)
{
    // The fields get usable values while the mask stays 0; the methods that fill a field on
    // purpose raise its mask bit themselves.
    m_Layout.size = sizeof(m_Layout);
    m_Layout.mask = 0;
    m_Layout.headerLineColor = 0xFFFFFF;
    m_Layout.headerTextColor = 0xFFFF;
    m_Layout.headerShadow = 1;
    m_Layout.headerShadowColor = 0xC0C0C0;
    m_Layout.headerField = 100;
    m_Layout.lineColor = 0xFFFFFF;
    m_Layout.markerColor = 0x6464FF;
    m_Layout.headerFont = m_lDefaultFont;
    // Sets the growth step to 10 entries, so that collecting drop targets does not reallocate for
    // each one added.
    m_DropAimItems.SetSize(0, 10);
    m_DropAimItems.FreeExtra();
    ResetCheckboxes();
}

// The look of the header, kept apart from the header itself. Only the column modes have a header,
// so a look given in another mode, or before a mode change, has to wait here until ChangeViewMode
// applies it.
struct CQN_QNTLCView::SHeaderFace
{
    CQN_DIB picture; // empty: the header keeps its plain look
    int leftWidth = 0;
    int rightWidth = 0;
    int rows = 1;
    DWORD textFormat = 0;
    int hotRow = -1; // negative: the header's own
    int pressedRow = -1;
};

// Takes the face over and hands it to the header at once if there is one. Without a header
// ApplyHeaderFace does nothing, and the next change to a column mode calls it again.
void CQN_QNTLCView::KeepHeaderFace(std::unique_ptr<SHeaderFace> face)
{
    m_pHeaderFace = std::move(face);
    ApplyHeaderFace();
}

void CQN_QNTLCView::ApplyHeaderFace()
{
    CHeadCtrlBase* header = m_pTLC ? m_pTLC->GetHeaderCtrl() : nullptr;
    if (!header || !m_pHeaderFace)
        return;
    const SHeaderFace& face = *m_pHeaderFace;
    // An empty picture is not sent, so the header keeps its own skin while the text format and the
    // state rows below still reach it.
    if (face.picture.GetWidth() > 0)
        header->SetSkinBitmap(face.picture.GetBitmapInfo(), face.picture.GetBits(), face.leftWidth, face.rightWidth,
                              face.rows);
    header->SetTextFormat(face.textFormat);
    header->SetFillRemainder(1);
    if (face.hotRow >= 0)
        header->SetHotImageRow(face.hotRow);
    if (face.pressedRow >= 0)
        header->SetPressedImageRow(face.pressedRow);
}

CQN_QNTLCView::~CQN_QNTLCView()
{
    // What follows frees only the view's own things, whatever the reports of the release did.
    static_cast<void>(ReleaseControl());
    delete m_pFont;
    ResetCheckboxes();
    // The icons and the background pictures belong to the view and are destroyed with it. The
    // frame pictures and the water mark are missing from this clean-up because they are only
    // borrowed from the caller.
    for (HICON& icon : m_hParentButtonIcons)
    {
        if (icon)
            ::DestroyIcon(icon);
        icon = nullptr;
    }
    for (CQN_DIBBase*& picture : m_pBgDIB)
    {
        delete picture;
        picture = nullptr;
    }
    // This is the copy SetDIB made, not the caller's record.
    delete m_pBgOptions;
}

// Answers 1 whatever happened. A caller that goes on using the view must hold its own watch over
// the call, as Create does.
int CQN_QNTLCView::Destroy()
{
    static_cast<void>(ReleaseControl()); // the host's own call
    return 1;
}

// Takes the control down in a fixed order: header state saved, items unbound, pointers cleared,
// window destroyed. False means that the view must not be touched any more. With no control only
// the frame data is reset, so calling it twice does no harm.
CQNGoesOn CQN_QNTLCView::ReleaseControl()
{
    // The watch has to exist before the first call that can reach the host. Once it says no, not
    // even a member may be read, because the object may be deleted.
    const CQNLifeToken::Watch alive(*this);
    if (m_pTLC)
    {
        // The header goes down with the control, so its state has to be saved while the control
        // still exists.
        SaveHeaderControlSizeAndOrder();
        // The elements go with the control: items still bound to them go back to the host unbound,
        // and the current and drop-mark elements are forgotten, so a view made again reads none.
        if (!RemoveEveryItem())
            return false;
        // A host that released the control from the report (Destroy again) left nothing to release.
        if (CQNTreeListBaseV1_19* control = std::exchange(m_pTLC, nullptr))
        {
            // Both pointers are cleared before the destruction, so that a host called from inside
            // it meets a view without control and not one that is half gone.
            m_pHeader = nullptr;
            // The parent hears the control's window go.
            DestroyTreeListCtrl(control);
            if (!alive.GoesOn())
                return false;
        }
    }
    // The pictures are forgotten and not deleted: they belong to the caller of Create.
    m_rcMainFrame = RECT{0, 0, 0, 0};
    m_pFrameDIB1 = nullptr;
    m_pFrameDIB2 = nullptr;
    m_pParent = nullptr;
    return true;
}

int CQN_QNTLCView::FilterDllMsg(MSG*)
{
    return 0;
}

// A plain pointer the view does not own. LeverageWindowsMessagesFromQNTLC registers it with the
// control through ListboxListener, so the list box has to be attached before that call.
void CQN_QNTLCView::AttachListbox(CQN_QNTLCBaseListbox* listbox)
{
    m_pListbox = listbox;
}

// The control's live style word. It differs from m_dwStyle, which lacks what the current mode
// added, such as the header or variable row heights.
DWORD CQN_QNTLCView::GetQnTlcFlags()
{
    return m_pTLC ? m_pTLC->GetStyleFlags() : 0;
}

DWORD CQN_QNTLCView::GetQnTlcExtendedFlags()
{
    return m_pTLC ? m_pTLC->GetExtendedStyleFlags() : 0;
}

// Fills left, top, right and bottom in this order from the numbers of the value and answers 1 if
// there was at least one piece. The rectangle is zeroed first, so after a missing key the caller
// finds zeros and not its former content, and has to set its fallback afterwards. Fields without a
// number stay 0, and pieces after the fourth are ignored.
int CQN_QNTLCView::ReadControlValueFromIniFile(const char* iniPath, const char* section, const char* key, RECT* rect)
{
    if (!rect)
        return 0;
    *rect = RECT{0, 0, 0, 0};
    if (!section || !key)
        return 0;
    char value[256] = {};
    // A missing key and a key with an empty value are treated alike: both answer 0.
    if (::GetPrivateProfileStringA(section, key, "", value, sizeof(value), iniPath) == 0 || value[0] == '\0')
        return 0;
    LONG* fields[4] = {&rect->left, &rect->top, &rect->right, &rect->bottom};
    int found = 0;
    const char* cursor = value;
    while (*cursor && found < 4)
    {
        // Empty pieces between commas are no tokens, as a tokenizer over "," sees them.
        const size_t length = std::strcspn(cursor, ",");
        // The value ",5,,7" gives left 5 and top 7. A piece that is no number reads as 0 but still
        // counts as found, and strtol stops by itself at the next comma.
        if (length > 0)
            *fields[found++] = std::strtol(cursor, nullptr, 10);
        cursor += length;
        if (*cursor == ',')
            ++cursor;
    }
    return found > 0 ? 1 : 0;
}

// Builds the view from an INI section in three stages: read rectangles, sizes and colours into the
// members, make the control, then send the members to it. The members must be complete before
// CreateControl, since the control is laid out from them. Answers eQNTLCViewMissingKey only when
// one of the two required frames is absent; other failures answer eQNTLCViewNoControl.
TQNTLCViewError CQN_QNTLCView::Create(CWnd* parent, const char* iniPath, const char* section, CQN_DIB* frame1,
                                      CQN_DIB* frame2)
{
    // Checked before anything is released, so a call with bad arguments leaves an existing control
    // working.
    if (!parent || !parent->GetSafeHwnd() || !section || !*section || !iniPath || !frame1 || !frame2)
        return eQNTLCViewNoControl;
    // A second creation must not leak the first control. Its release reaches the host (a host's own
    // Destroy, the removal report, the parent told of the window), which may take the view away.
    {
        const CQNLifeToken::Watch alive(*this);
        Destroy();
        if (!alive.GoesOn())
            return eQNTLCViewNoControl;
    }
    // Remembered because the creation goes through a column mode first, which overwrites
    // m_eViewMode. SetViewMode may have set it before there was a control.
    const TQNTLCViewMode wantedMode = m_eViewMode;
    // A face left from an earlier creation would otherwise be given to the new header by the mode
    // change below.
    m_pHeaderFace.reset();
    m_pParent = parent;
    m_strSection = section;
    m_pFrameDIB1 = frame1;
    m_pFrameDIB2 = frame2;
    m_dwStyle = kCreateStyle;

    // Without these two rectangles there is nothing to lay out. Destroy then drops the parent and
    // picture pointers stored just above.
    if (!ReadKey(iniPath, section, "MainFrame", m_rcMainFrame) ||
        !ReadKey(iniPath, section, "TreeListFrame", m_rcTreeListFrame))
    {
        Destroy();
        return eQNTLCViewMissingKey;
    }
    const struct
    {
        const char* key;
        RECT* rect;
        DWORD style;
    } optional[] = {{"VertFader", &m_rcVertFader, QNTV_VFADER},
                    {"HoriFader", &m_rcHoriFader, QNTV_HFADER},
                    {"HeadControl", &m_rcHeader, QNTV_HEADERCTRL}};
    // A style bit is raised only for a rectangle the section has. A missing one takes the list
    // frame instead of staying at zeros: OnSize refuses any size at which the header's width would
    // fall to 5 or less, so an empty header rectangle could block resizing.
    for (const auto& entry : optional)
    {
        if (ReadKey(iniPath, section, entry.key, *entry.rect))
            m_dwStyle |= entry.style;
        else
            *entry.rect = m_rcTreeListFrame;
    }
    // The results are ignored: a button without key keeps an empty rectangle, which PointInRect
    // cannot hit.
    ReadKey(iniPath, section, "BtnUp", m_rcBtnUp);
    ReadKey(iniPath, section, "BtnDown", m_rcBtnDown);
    ReadKey(iniPath, section, "BtnLeft", m_rcBtnLeft);
    ReadKey(iniPath, section, "BtnRight", m_rcBtnRight);

    RECT value;
    // There is no control yet, so SetChildIndent only stores the value; it is sent with SetIndent
    // after the creation.
    if (ReadKey(iniPath, section, "Indent", value))
        SetChildIndent(value.left);
    // Set before reading, so that a height from an earlier creation does not live on when this
    // section has none.
    m_nDrawSpacer[eQNTLCSpacerLine] = 17;
    if (ReadKey(iniPath, section, "ItemSize", value))
        m_nDrawSpacer[eQNTLCSpacerLine] = value.left;
    m_rcBigIcon = RECT{0, 0, 92, 92};
    CalcBigIconRects();

    ReadColor(iniPath, section, "TextCol", false, m_crText);
    ReadColor(iniPath, section, "BkgCol", false, m_crBkg);
    ReadColor(iniPath, section, "CmtCol", false, m_crComment);
    // Selected rows default to the inverted pair, text colour as background and background as
    // text. Both defaults therefore have to be taken after TextCol and BkgCol are read and before
    // the selection keys are.
    m_crSelBkg = m_crText;
    ReadColor(iniPath, section, "SelBkgCol", true, m_crSelBkg);
    ReadColor(iniPath, section, "SelPassiveBkgCol", true, m_crSelPassiveBkg);
    ReadColor(iniPath, section, "LineCol", false, m_crLines);
    m_crSelText = m_crBkg;
    ReadColor(iniPath, section, "SelTxtCol", false, m_crSelText);

    // The mask is written anew rather than added to, which drops bits of an earlier creation. The
    // shadow bit joins only if the section names a shadow colour.
    m_Layout.size = sizeof(m_Layout);
    m_Layout.mask = QNTLC_LAYOUT_HEADERLINECOLOR | QNTLC_LAYOUT_HEADERTEXTCOLOR;
    m_Layout.headerTextColor = m_crText;
    if (ReadColor(iniPath, section, "HeaderShadowCol", false, m_Layout.headerShadowColor))
        m_Layout.mask |= QNTLC_LAYOUT_HEADERSHADOW;
    m_Layout.headerLineColor = 0xFFFAFA;
    ReadColor(iniPath, section, "HeaderDividerCol", false, m_Layout.headerLineColor);

    if (!CreateControl())
        return eQNTLCViewNoControl;

    // The control tells the host of its frame, mode, sizes and rows: a host that took the view, its
    // control or the control's window away there ends the creation, which made no control then.
    const CHostWatch watch(*this);
    // The watch is asked first: when the view is gone, m_pTLC must not even be read. The second
    // half catches a control whose window the host destroyed while the objects live on.
    const auto standing = [&] { return watch.GoesOn() && m_pTLC->GetSafeHwnd(); };
    // A column mode comes first whatever mode is wanted, so that a header exists when
    // LoadHeaderPicture runs. The wanted mode follows as the last step.
    if (!GenerateInternDIBs() || !standing() || !ChangeViewMode(eQNTLCViewColumnsVariable) || !standing())
        return eQNTLCViewNoControl;
    m_pTLC->SetIndent(m_nChildIndent);
    m_pTLC->SetItemHeight(static_cast<short>(m_nDrawSpacer[eQNTLCSpacerLine] & 0xFFFF));
    m_pTLC->SetBkColor(m_crBkg);
    if (!standing())
        return eQNTLCViewNoControl;

    LoadHeaderPicture(iniPath, section);

    // SetFont returns nothing although the control reports the new font to the host, hence the
    // check of both view and window right after it.
    SetFont(&m_lDefaultFont);
    if (!standing() || !ChangeViewMode(wantedMode) || !standing())
        return eQNTLCViewNoControl;
    return eQNTLCViewOK;
}

// Makes the window, proves that it is of the class this view was built for, and gives it the
// frame. On true m_pTLC is set and the view alive; on false the caller has to leave without
// touching members, as the view may be gone.
CQNGoesOn CQN_QNTLCView::CreateControl()
{
    const CQNLifeToken::Watch alive(*this);
    // A local copy, because the host may delete the view, and the member with it, while the window
    // is still being made from this rectangle.
    const RECT mainFrame = m_rcMainFrame;
    // The parent hears of the new window, and may take the view away there.
    CWnd* window = CreateTreeListCtrl(m_pParent, mainFrame, nullptr, nullptr, static_cast<UINT>(-1), 0, 0, 0);
    // A null window with the view alive passes this test on purpose; it fails the cast below and
    // ends in the message there.
    if (!alive.GoesOn() || (window && !window->GetSafeHwnd()))
    {
        // Nobody's control, or one whose window the host took: it goes without telling the host more.
        if (window && window->GetSafeHwnd())
            window->ModifyStyleEx(0, WS_EX_NOPARENTNOTIFY);
        if (window)
            DestroyTreeListCtrl(window);
        return false;
    }
    // The base class carries its version in its name, so an object built for another version fails
    // the cast and leaves m_pTLC null, the state the other methods take for a view without
    // control.
    m_pTLC = dynamic_cast<CQNTreeListBaseV1_19*>(window);
    if (!m_pTLC)
    {
        // An object of another version is of no use; releasing it keeps it from leaking.
        if (window)
            DestroyTreeListCtrl(window);
        AfxMessageBox(kIncompatible, MB_OK);
        return false;
    }
    // Every frame preparation (style changes, frame pictures) moves the window to the main frame: it
    // is the view's rectangle in the parent from the start. A part placed without preparation moves
    // nothing and tells nobody.
    const CHostWatch watch(*this);
    m_pTLC->SetLayoutRect(1, &m_rcMainFrame);
    if (!watch.GoesOn())
        return false;
    m_pTLC->SetItemNameBufferSize(kElementTextLength);
    TLCDLLINFO info = {};
    info.size = sizeof(info);
    // The flag leads to a warning only: the creation goes on when the box closes, provided that
    // the view and its control are still there.
    if (m_pTLC->GetDllInfo(&info) && (info.flags & 0x1) != 0)
    {
        // The message box's loop dispatches what is sent to the host meanwhile.
        AfxMessageBox(m_nPromptID_DLLWarning, MB_OK);
        return watch.GoesOn();
    }
    return true;
}

void CQN_QNTLCView::LoadHeaderPicture(const char* iniPath, const char* section)
{
    std::string path(iniPath);
    // The picture lies next to the INI file: "C:\skin\a.ini" leads to "C:\skin\HeaderCtrl.jpg". An
    // INI name without folder gives the bare file name.
    const size_t slash = path.find_last_of("\\/");
    path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "HeaderCtrl.jpg";
    auto face = std::make_unique<SHeaderFace>();
    // Without a readable picture no face is kept, and the header stays as the control made it.
    if (!face->picture.LoadGraphics(path.c_str(), qnlibs::graphics::ePixelFormat32Premultiplied))
        return;
    // The first number is the width of the left border, the second that of the right one. A
    // missing key gives 0 for both, since the reading clears the rectangle first.
    RECT corners;
    ReadKey(iniPath, section, "HeadCorners", corners);
    face->leftWidth = corners.left;
    face->rightWidth = corners.top;
    face->rows = 5;
    face->textFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    face->hotRow = 3;
    face->pressedRow = 4;
    KeepHeaderFace(std::move(face));
}

// Builds the view from a rectangle instead of skin pictures. It works out every part itself, takes
// the colours from an INI section or from the system, and then follows the same path as Create:
// column mode, sizes, font, wanted mode. Unlike Create it releases the former control before it
// looks at the parent, so a failed call leaves the view without one.
TQNTLCViewError CQN_QNTLCView::CreateWinStyle(CWnd* parent, const RECT& rect, int, int, int, const char* section,
                                              const char* iniPath)
{
    // The release of a control made before reaches the host, as in Create.
    {
        const CQNLifeToken::Watch alive(*this);
        Destroy();
        if (!alive.GoesOn())
            return eQNTLCViewNoControl;
    }
    const TQNTLCViewMode wantedMode = m_eViewMode;
    m_pParent = parent;
    m_strSection.clear();
    m_pFrameDIB1 = nullptr;
    m_pFrameDIB2 = nullptr;
    m_dwStyle = kWinStyle;

    const LONG l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // For a rectangle 0,0,200,100 the header is 2,2,181,20, the list 3,20,180,80, the horizontal
    // fader 2,82,182,98 and the vertical one 182,2,198,82. The faders are 16 thick and meet at
    // 182,82, which leaves the lower right corner free.
    m_rcMainFrame = rect;
    m_rcHeader = RECT{l + 2, t + 2, r - 19, t + 20};
    m_rcTreeListFrame = RECT{l + 3, t + 20, r - 20, b - 20};
    m_rcHoriFader = RECT{l + 2, b - 18, r - 18, b - 2};
    m_rcVertFader = RECT{r - 18, t + 2, r - 2, b - 18};
    m_nDrawSpacer[eQNTLCSpacerLine] = 17;
    m_rcBigIcon = RECT{0, 0, 92, 92};
    CalcBigIconRects();

    // Both names are needed to read colours. With a section whose keys are missing, the view's
    // present colours stay; the system colours are used only when no section is given at all.
    if (section && *section && iniPath && *iniPath)
    {
        ReadColor(iniPath, section, "TextCol", false, m_crText);
        ReadColor(iniPath, section, "BkgCol", false, m_crBkg);
        ReadColor(iniPath, section, "CmtCol", false, m_crComment);
        m_crSelBkg = m_crText;
        ReadColor(iniPath, section, "SelBkgCol", true, m_crSelBkg);
        ReadColor(iniPath, section, "SelPassiveBkgCol", true, m_crSelPassiveBkg);
        ReadColor(iniPath, section, "LineCol", false, m_crLines);
        m_crSelText = m_crBkg;
        ReadColor(iniPath, section, "SelTxtCol", false, m_crSelText);
    }
    else
    {
        m_crText = ::GetSysColor(COLOR_WINDOWTEXT);
        m_crBkg = ::GetSysColor(COLOR_WINDOW);
        m_crComment = ::GetSysColor(COLOR_GRAYTEXT);
        // The selection backgrounds carry alpha in the top byte. GetSysColor leaves that byte 0,
        // so it is filled to make them opaque, as ReadColor does for a missing alpha.
        m_crSelBkg = ::GetSysColor(COLOR_HIGHLIGHT) | 0xFF000000;
        m_crSelPassiveBkg = ::GetSysColor(COLOR_GRAYTEXT) | 0xFF000000;
        m_crSelText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    m_Layout.headerTextColor = m_crText;
    m_Layout.headerLineColor = m_crText;
    m_Layout.size = sizeof(m_Layout);
    m_Layout.mask = QNTLC_LAYOUT_HEADERLINECOLOR | QNTLC_LAYOUT_HEADERTEXTCOLOR;

    if (!parent || !parent->GetSafeHwnd() || !CreateControl())
        return eQNTLCViewNoControl;

    // As in Create: the host hears the mode, sizes and rows, and may take the view away there.
    const CHostWatch watch(*this);
    const auto standing = [&] { return watch.GoesOn() && m_pTLC->GetSafeHwnd(); };
    if (!ChangeViewMode(eQNTLCViewColumnsVariable) || !standing())
        return eQNTLCViewNoControl;
    m_pTLC->SetIndent(m_nChildIndent);
    m_pTLC->SetItemHeight(static_cast<short>(m_nDrawSpacer[eQNTLCSpacerLine] & 0xFFFF));
    m_pTLC->SetBkColor(m_crBkg);
    SetFont(&m_lDefaultFont);
    if (!standing())
        return eQNTLCViewNoControl;
    // The header is there because the column mode was set above. It has to be dressed before the
    // wanted mode is applied, which may take it away again.
    if (CHeadCtrlBase* header = m_pTLC->GetHeaderCtrl())
    {
        header->SetSkinBitmap(nullptr, nullptr, 3, 3, 1);
        header->SetTextShadow(0);
        header->SetFillRemainder(1);
        header->SetTextFormat(DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        if (!standing())
            return eQNTLCViewNoControl;
    }
    if (!ChangeViewMode(wantedMode) || !standing())
        return eQNTLCViewNoControl;
    return eQNTLCViewOK;
}

// Despite its name it creates nothing: a control must exist already, and the record only changes
// it.
TQNTLCViewError CQN_QNTLCView::CreateDefaultQNTLCView(tagsQNTLCViewInitProperties* record)
{
    if (!record || !m_pTLC)
        return eQNTLCViewNoControl;
    return ApplyInitRecord(*record) ? eQNTLCViewOK : eQNTLCViewNoControl;
}

// Works through the record block by block, each behind its own option bit, so a field without its
// bit is not read. False means that the host took the view or its control away on the way; the
// blocks after that point are not applied.
CQNGoesOn CQN_QNTLCView::ApplyInitRecord(const tagsQNTLCViewInitProperties& recordRef)
{
    const tagsQNTLCViewInitProperties* record = &recordRef;
    const DWORD options = record->options;
    m_Layout.size = sizeof(m_Layout);
    m_Layout.mask = 0;
    // A style, a font, a size or a bar the control takes is reported to the host, which may take the
    // view or its control away there: every block after such a step reads the watch first.
    const CHostWatch watch(*this);

    // Removal comes after adding, so a bit named in both words ends up off.
    if (options & QNTLCV_OPT_STYLE)
    {
        // The control's word carries what the current mode added (row heights, header, fader);
        // taking those into the view's own word would carry them into every later mode.
        m_dwStyle = (m_dwStyle | record->styleAdd) & ~record->styleRemove;
        m_pTLC->SetStyleFlags((m_pTLC->GetStyleFlags() | record->styleAdd) & ~record->styleRemove);
        if (!watch.GoesOn())
            return false;
    }
    if (options & QNTLCV_OPT_EXSTYLE)
        m_pTLC->SetExtendedStyleFlags((m_pTLC->GetExtendedStyleFlags() | record->exStyleAdd) & ~record->exStyleRemove);
    if (options & QNTLCV_OPT_FADERFLAGS)
    {
        // The pairs run horizontal extended, horizontal plain, vertical extended, vertical plain:
        // pair 1 gives horizontal 1 and extended 0, pair 2 gives horizontal 0 and extended 1.
        for (int pair = 0; pair < 4; ++pair)
        {
            const int horizontal = pair < 2 ? 1 : 0;
            const int extended = pair % 2 == 0 ? 1 : 0;
            m_pTLC->SetScrollButtonFlags(horizontal, extended, record->faderFlags[pair][0], record->faderFlags[pair][1]);
        }
    }
    if (options & QNTLCV_OPT_COLORS)
    {
        // Entry i of the record belongs to entry i of kColorPriority, so reordering that table
        // would assign the colours of existing records to other members.
        for (size_t i = 0; i < std::size(kColorPriority); ++i)
        {
            if (record->colors[i] != kViewNoColor)
                this->*ColorOfBit(kColorPriority[i]) = record->colors[i];
        }
        // Index 1 is the background's place in kColorPriority. The control keeps its own copy of
        // this colour, which has to follow.
        if (record->colors[1] != kViewNoColor)
            m_pTLC->SetBkColor(m_crBkg);
    }
    if (options & QNTLCV_OPT_FONT)
    {
        SetFont(&record->font);
        if (!watch.GoesOn())
            return false;
    }
    if (options & QNTLCV_OPT_BACKGROUND)
    {
        // Picture i goes to the slot of bit i. SetDIB refuses a null picture before it looks at
        // the options, so the options are taken over only along with a picture that could be cut.
        for (int i = 0; i < 3; ++i)
            SetDIB(1u << i, record->background[i], &record->backgroundPlacement, record->backgroundOptions);
    }
    if (options & QNTLCV_OPT_MINSIZE)
        m_szMinMain = SIZE{record->minMainWidth, record->minMainHeight};
    if ((options & QNTLCV_OPT_RECTS) && !(ApplyRecordRects(*record) && watch.GoesOn()))
        return false;
    if ((options & QNTLCV_OPT_PARENTBUTTONS) &&
        !(ChangeParentButtons(1, record->parentButtons, &record->collapsedPlacement, &record->expandedPlacement) &&
          watch.GoesOn()))
        return false;
    if (options & QNTLCV_OPT_HEADERSKIN)
    {
        // Kept as well as given: a view still in a mode without header gets its header later.
        auto face = std::make_unique<SHeaderFace>();
        // A copy, because Create takes a pointer to a rectangle it may change and the record is
        // const.
        RECT placement = record->headerPlacement;
        if (LiesInside(record->headerPicture, placement) && face->picture.Create(record->headerPicture, &placement))
        {
            face->leftWidth = record->headerBorders.left;
            face->rightWidth = record->headerBorders.right;
            face->rows = record->headerStates;
        }
        else if (m_pHeaderFace)
        {
            // A picture that cannot be cut leaves the one the header has.
            face->picture = m_pHeaderFace->picture;
            face->leftWidth = m_pHeaderFace->leftWidth;
            face->rightWidth = m_pHeaderFace->rightWidth;
            face->rows = m_pHeaderFace->rows;
        }
        else
            face->picture = CQN_DIB();
        face->textFormat = record->headerTextFormat;
        face->hotRow = record->headerHotState;
        face->pressedRow = record->headerPressedState;
        KeepHeaderFace(std::move(face));
        if (!watch.GoesOn())
            return false;
    }
    // In a mode without header the header colours and font of the record are passed over.
    if (m_pTLC->GetHeaderCtrl())
    {
        // The colours go into m_Layout before the font, because SetHeaderFont sends the whole
        // layout record: colours set after it would miss that transfer.
        if (options & QNTLCV_OPT_HEADERCOLORS)
        {
            if (record->headerTextColor != kViewNoColor)
            {
                m_Layout.headerTextColor = record->headerTextColor;
                m_Layout.mask |= QNTLC_LAYOUT_HEADERTEXTCOLOR;
            }
            if (record->headerDividerColor != kViewNoColor)
            {
                m_Layout.headerLineColor = record->headerDividerColor;
                m_Layout.mask |= QNTLC_LAYOUT_HEADERLINECOLOR;
            }
        }
        if (options & QNTLCV_OPT_HEADERFONT)
        {
            SetHeaderFont(&record->headerFont);
            if (!watch.GoesOn())
                return false;
        }
    }
    if (options & QNTLCV_OPT_SCROLLBARS)
    {
        // A bar that could not be made leaves the control's own.
        bool made = false;
        // A null record leaves that bar alone. The answer of InitBar tells only whether to go on,
        // so a bar that failed does not stop the rest.
        if (record->horzScrollBar && !(InitBar(0, record->horzScrollBar, made) && watch.GoesOn()))
            return false;
        if (record->vertScrollBar && !(InitBar(1, record->vertScrollBar, made) && watch.GoesOn()))
            return false;
    }
    if (options & QNTLCV_OPT_ROUNDCORNERS)
        m_pTLC->SetForegroundRoundCorners(&record->foregroundCorners);
    if ((options & QNTLCV_OPT_BIGICONSIZE) &&
        !(ChangeBigIconSize(record->bigIconWidth, record->bigIconHeight) && watch.GoesOn()))
        return false;
    if (options & QNTLCV_OPT_ITEMHEIGHT)
    {
        m_pTLC->SetItemHeight(record->itemHeight);
        if (!watch.GoesOn())
            return false;
    }
    if (options & QNTLCV_OPT_INDENT)
    {
        SetChildIndent(record->childIndent);
        return watch.GoesOn();
    }
    return true;
}

// The record gives its rectangles relative to the control's corner, while the view keeps them in
// the parent's coordinates. With the control at 50,40 a header of 2,2,180,20 is stored as
// 52,42,230,60. A rectangle of zeros leaves the view's own.
CQNGoesOn CQN_QNTLCView::ApplyRecordRects(const tagsQNTLCViewInitProperties& record)
{
    CRect window;
    m_pTLC->GetWindowRect(&window);
    HWND parent = ::GetParent(m_pTLC->GetSafeHwnd());
    POINT corner = {window.left, window.top};
    if (parent)
        ::ScreenToClient(parent, &corner);
    const struct
    {
        const RECT& from;
        RECT& to;
    } rects[] = {{record.mainFrame, m_rcMainFrame}, {record.treeListFrame, m_rcTreeListFrame},
                 {record.header, m_rcHeader},       {record.vertFader, m_rcVertFader},
                 {record.btnUp, m_rcBtnUp},         {record.btnDown, m_rcBtnDown},
                 {record.horiFader, m_rcHoriFader}, {record.btnLeft, m_rcBtnLeft},
                 {record.btnRight, m_rcBtnRight},   {record.foreground, m_rcForeground}};
    for (const auto& entry : rects)
    {
        if (IsEmptyRect(entry.from))
            continue;
        entry.to = entry.from;
        ::OffsetRect(&entry.to, corner.x, corner.y);
    }
    // Growing to the design size and back runs the size handling of the control (and, through the
    // list box, of the view) as if the user had resized it: the host hears it, and may take the view,
    // its control or the control's window away.
    const CHostWatch watch(*this);
    const UINT flags = SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER;
    // The given rectangles fit the design size, not the present window. Taking the design size
    // first lets OnSize start with no difference, and the return stretches the parts: from 300 to
    // a window of 500 they grow by 200. The step in between is not painted.
    m_pTLC->SetWindowPos(nullptr, 0, 0, Width(m_rcMainFrame), Height(m_rcMainFrame), flags | SWP_NOREDRAW);
    // A window taken away while view and control live on is no reason to stop the caller, so the
    // answer comes from the watch alone.
    if (!watch.GoesOn() || !m_pTLC->GetSafeHwnd())
        return watch.GoesOn();
    m_pTLC->SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), flags);
    return watch.GoesOn();
}

bool CQN_QNTLCView::InitDynamicWinControl(int which, tagsQNSBInitProperties* record)
{
    bool made = false;
    static_cast<void>(InitBar(which, record, made)); // the host's own call
    return made;
}

// Gives two answers: the return value says whether the view may still be used, made says whether
// the bar was built. A missing record, control or bar window gives true with made false.
CQNGoesOn CQN_QNTLCView::InitBar(int which, tagsQNSBInitProperties* record, bool& made)
{
    made = false;
    if (!record || !m_pTLC)
        return true;
    CQN_ScrollBar* bar = m_pTLC->GetScrollFader(which);
    if (!bar || !bar->GetSafeHwnd())
        return true;
    // The bar's children tell their listeners as they are made again.
    const CHostWatch watch(*this);
    // The bar is built again under its present parent and control id, so whoever finds it by that
    // id still does.
    const bool created =
        bar->CreateDefaultScrollBar(bar->GetParent(), static_cast<UINT>(bar->GetDlgCtrlID()), record) != 0;
    if (!watch.GoesOn())
        return false;
    made = created;
    return true;
}

CQN_ScrollBar* CQN_QNTLCView::GetDynamicWinControl(int which)
{
    return m_pTLC ? m_pTLC->GetScrollFader(which) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Layout

CQNGoesOn CQN_QNTLCView::SetControlRects()
{
    // The view keeps its rectangles in the coordinates of the control's parent. This method first
    // shifts them to where the window now stands, then gives them to the control part by part, and
    // last stores the item area for drawing. False means the host took something away, and the
    // caller has to stop.
    if (!m_pTLC || !m_pTLC->GetSafeHwnd())
        return true;
    const DWORD controlStyle = m_pTLC->GetStyleFlags();
    CRect window;
    m_pTLC->GetWindowRect(&window);
    POINT corner = {window.left, window.top};
    if (HWND parent = ::GetParent(m_pTLC->GetSafeHwnd()))
        ::ScreenToClient(parent, &corner);
    // Brings the rectangles along after a plain move: a frame stored at left 10 whose window now
    // stands at 30 shifts all ten by 20. Without it the control would be sent back to its former
    // place.
    const int dx = corner.x - m_rcMainFrame.left;
    const int dy = corner.y - m_rcMainFrame.top;
    if (dx != 0 || dy != 0)
    {
        for (RECT* rect : {&m_rcMainFrame, &m_rcTreeListFrame, &m_rcHeader, &m_rcVertFader, &m_rcHoriFader, &m_rcBtnUp,
                           &m_rcBtnDown, &m_rcBtnLeft, &m_rcBtnRight, &m_rcForeground})
            ::OffsetRect(rect, dx, dy);
    }
    // A part placed moves the control's faders and header, whose listeners are the host's.
    const CHostWatch watch(*this);
    // Couples each placing with a look at the watch, so the chains below stop at the first part
    // whose placing cost the view or its control.
    auto place = [&](UINT part, const RECT* rect) {
        m_pTLC->SetLayoutRect(part, rect);
        return watch.GoesOn();
    };
    if (!place(1, &m_rcMainFrame))
        return false;
    // A local copy, so that the change for a missing header does not add up in m_rcTreeListFrame
    // from call to call.
    RECT itemArea = m_rcTreeListFrame;
    // The control's own style is asked because the header depends on the mode and m_dwStyle does
    // not know it. Without header the items take its room: a list top of 20 and a header 18 high
    // give a top of 2.
    if (!(controlStyle & QNTV_HEADERCTRL))
        itemArea.top -= Height(m_rcHeader);
    else if (!place(6, &m_rcHeader))
        return false;
    if ((m_pTLC->GetExtendedStyleFlags() & QNTVX_USE_FOREGROUND_CLIPPING) && !place(17, &m_rcForeground))
        return false;
    if ((m_dwStyle & QNTV_VFADER) &&
        !(place(4, &m_rcVertFader) && place(7, &m_rcBtnUp) && place(8, &m_rcBtnDown)))
        return false;
    if ((m_dwStyle & QNTV_HFADER) &&
        !(place(5, &m_rcHoriFader) && place(9, &m_rcBtnLeft) && place(16, &m_rcBtnRight)))
        return false;
    if (!place(3 | 0x80000000u, &itemArea))
        return false;
    // Kept relative to the main frame, unlike the other rectangles: an area at 13,30 in a frame at
    // 10,10 is stored from 3,20.
    m_rcItemArea = itemArea;
    ::OffsetRect(&m_rcItemArea, -m_rcMainFrame.left, -m_rcMainFrame.top);
    return true;
}

// Stretches the layout by the difference between the client size and the stored main frame, then
// lets SetControlRects hand it to the control. All refusals come before the first change, so the
// rectangles change together or not at all.
void CQN_QNTLCView::OnSize()
{
    if (!m_pTLC || !m_pTLC->GetSafeHwnd())
        return;
    CRect client;
    m_pTLC->GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    const int dw = w - Width(m_rcMainFrame);
    const int dh = h - Height(m_rcMainFrame);
    // A size below the minimum keeps the last layout. As m_rcMainFrame stays too, the next larger
    // size is measured from that layout and nothing is lost by the calls in between. A minimum of
    // 0 sets no limit in its direction.
    if ((m_szMinMain.cx != 0 && w < m_szMinMain.cx) || (m_szMinMain.cy != 0 && h < m_szMinMain.cy))
        return;
    // A part that is stretched must stay larger than this. Otherwise rectangles could turn inside
    // out in a small window and would keep the wrong proportions when it grows.
    constexpr int kSmallest = 5;
    if ((m_dwStyle & QNTV_VFADER) && Height(m_rcVertFader) + dh <= kSmallest)
        return;
    if ((m_dwStyle & QNTV_HFADER) && Width(m_rcHoriFader) + dw <= kSmallest)
        return;
    if (Width(m_rcHeader) + dw <= kSmallest || Height(m_rcTreeListFrame) + dh <= kSmallest ||
        Width(m_rcTreeListFrame) + dw <= kSmallest)
        return;
    for (RECT* rect : {&m_rcMainFrame, &m_rcTreeListFrame, &m_rcForeground})
    {
        rect->right += dw;
        rect->bottom += dh;
    }
    // The parts follow the edge they hang on: the header only widens, the horizontal fader widens
    // and moves down, the vertical one lengthens and moves right. The up button moves right, the
    // left button down, and the other two, at the far ends of the faders, move both ways.
    m_rcHeader.right += dw;
    m_rcHoriFader.right += dw;
    ::OffsetRect(&m_rcHoriFader, 0, dh);
    m_rcVertFader.bottom += dh;
    ::OffsetRect(&m_rcVertFader, dw, 0);
    ::OffsetRect(&m_rcBtnUp, dw, 0);
    ::OffsetRect(&m_rcBtnLeft, 0, dh);
    ::OffsetRect(&m_rcBtnDown, dw, dh);
    ::OffsetRect(&m_rcBtnRight, dw, dh);
    if (!SetControlRects())
        return;
    RepaintControl();
}

// While m_nRedraw is 0 nothing is invalidated, so a run of changes does not repaint the control
// after each one.
void CQN_QNTLCView::RepaintControl()
{
    if (m_nRedraw && m_pTLC && m_pTLC->GetSafeHwnd())
        m_pTLC->Invalidate(TRUE);
}

// Takes effect at the next OnSize and does not resize anything now. The former value is answered
// so that a caller can put it back.
SIZE CQN_QNTLCView::SetMinimumMainSize(SIZE size)
{
    const SIZE previous = m_szMinMain;
    m_szMinMain = size;
    return previous;
}

// Tells which part of the view lies under a screen point. Answers -1 without a window, which is
// not the same as QNTLCV_AREA_NONE for a point beside the control.
int CQN_QNTLCView::PointInRect(POINT screenPoint)
{
    if (!m_pTLC || !m_pTLC->GetSafeHwnd())
        return -1;
    POINT point = screenPoint;
    ::ScreenToClient(m_pTLC->GetSafeHwnd(), &point);
    // The rectangles are in the parent's coordinates, so the frame's corner is added: client 5,5
    // in a frame at 10,10 is compared as 15,15.
    point.x += m_rcMainFrame.left;
    point.y += m_rcMainFrame.top;
    // The header rectangle keeps its values in modes without header, where items cover that place;
    // it may count only in the column modes.
    const bool columns = m_eViewMode == eQNTLCViewColumns || m_eViewMode == eQNTLCViewColumnsVariable;
    // The order runs from small parts to large ones. The main frame encloses the others and would
    // answer for all of them if it were asked earlier.
    if (::PtInRect(&m_rcBtnRight, point))
        return QNTLCV_AREA_BTNRIGHT;
    if (::PtInRect(&m_rcBtnLeft, point))
        return QNTLCV_AREA_BTNLEFT;
    if (::PtInRect(&m_rcBtnDown, point))
        return QNTLCV_AREA_BTNDOWN;
    if (::PtInRect(&m_rcBtnUp, point))
        return QNTLCV_AREA_BTNUP;
    if (columns && ::PtInRect(&m_rcHeader, point))
        return QNTLCV_AREA_HEADER;
    if (::PtInRect(&m_rcHoriFader, point))
        return QNTLCV_AREA_HFADER;
    if (::PtInRect(&m_rcVertFader, point))
        return QNTLCV_AREA_VFADER;
    if (::PtInRect(&m_rcMainFrame, point))
        return QNTLCV_AREA_MAINFRAME;
    return QNTLCV_AREA_NONE;
}

int CQN_QNTLCView::SetAlign(int orientation)
{
    return m_pTLC ? m_pTLC->SetOrientation(orientation) : 0;
}

// In screen coordinates. All zeros outside the column modes, because ChangeViewMode clears
// m_pHeader and only those modes set it again.
RECT CQN_QNTLCView::GetHeadCtrlRect()
{
    RECT rect = {0, 0, 0, 0};
    if (m_pHeader && m_pHeader->GetSafeHwnd())
        m_pHeader->GetWindowRect(&rect);
    return rect;
}

RECT CQN_QNTLCView::GetDynamicListRect()
{
    RECT rect = m_rcItemArea;
    if (m_pTLC)
    {
        // Only the size of this part counts, not its place: a width of 16 takes a right edge of
        // 180 back to 164. It starts at zero, which takes nothing off.
        RECT growth = {0, 0, 0, 0};
        m_pTLC->GetLayoutRect(19, &growth);
        rect.right -= Width(growth);
        rect.bottom -= Height(growth);
    }
    return rect;
}

// ---------------------------------------------------------------------------------------------
// Appearance


COLORREF CQN_QNTLCView::*CQN_QNTLCView::ColorOfBit(DWORD bit)
{
    // One mapping serves SetColor, GetColor and ApplyInitRecord, which use the answer without
    // testing it. It takes a single bit; a combination matches no case and gives null. A bit added
    // to kColorPriority therefore needs its case here as well.
    switch (bit)
    {
    case QNTLCV_COLOR_TEXT:
        return &CQN_QNTLCView::m_crText;
    case QNTLCV_COLOR_BKG:
        return &CQN_QNTLCView::m_crBkg;
    case QNTLCV_COLOR_COMMENT:
        return &CQN_QNTLCView::m_crComment;
    case QNTLCV_COLOR_SELBKG:
        return &CQN_QNTLCView::m_crSelBkg;
    case QNTLCV_COLOR_SELTEXT:
        return &CQN_QNTLCView::m_crSelText;
    case QNTLCV_COLOR_SELPASSIVEBKG:
        return &CQN_QNTLCView::m_crSelPassiveBkg;
    case QNTLCV_COLOR_LINES:
        return &CQN_QNTLCView::m_crLines;
    case QNTLCV_COLOR_FRAMELIGHT:
        return &CQN_QNTLCView::m_crFrameLight;
    case QNTLCV_COLOR_FRAMEDARK:
        return &CQN_QNTLCView::m_crFrameDark;
    case QNTLCV_COLOR_BIGICONLABELBKG:
        return &CQN_QNTLCView::m_crBigIconLabelBkg;
    case QNTLCV_COLOR_FOCUS:
        return &CQN_QNTLCView::m_crFocus;
    case QNTLCV_COLOR_ALTTEXT:
        return &CQN_QNTLCView::m_crAltText;
    case QNTLCV_COLOR_ALTBKG:
        return &CQN_QNTLCView::m_crAltBkg;
    case QNTLCV_COLOR_INACTIVETEXT:
        return &CQN_QNTLCView::m_crInactiveText;
    case QNTLCV_COLOR_SEPARATOR:
        return &CQN_QNTLCView::m_crSeparator;
    default:
        return nullptr;
    }
}

// Gives the same colour to each bit set. Bits that are not in kColorPriority are ignored.
void CQN_QNTLCView::SetColor(DWORD bits, COLORREF color)
{
    for (DWORD bit : kColorPriority)
    {
        if (bits & bit)
            this->*ColorOfBit(bit) = color;
    }
    if ((bits & QNTLCV_COLOR_BKG) && m_pTLC)
        m_pTLC->SetBkColor(color);
}

// With the text and line bits together the line colour is answered, as it stands later in the
// order. Without a known bit the answer is 0, which cannot be told from black.
COLORREF CQN_QNTLCView::GetColor(DWORD bits) const
{
    COLORREF color = 0;
    for (DWORD bit : kColorPriority)
    {
        if (bits & bit)
            color = this->*ColorOfBit(bit);
    }
    return color;
}

void CQN_QNTLCView::SetBkgColor(COLORREF color)
{
    m_crBkg = color;
    if (m_pTLC)
        m_pTLC->SetBkColor(color);
}

// The switch lives only in the control's extended style, so it does nothing without a control and
// has to be set again for a new one.
void CQN_QNTLCView::UseBkgColor(BOOL use)
{
    if (!m_pTLC)
        return;
    const DWORD style = m_pTLC->GetExtendedStyleFlags();
    m_pTLC->SetExtendedStyleFlags(use ? style | QNTVX_USE_BACKGROUNDCOLOR : style & ~QNTVX_USE_BACKGROUNDCOLOR);
}

// Needs a control: without one the font is not even remembered. The view keeps a font of its own
// for GetFont, and the control gets the same description.
void CQN_QNTLCView::SetFont(const LOGFONTA* font)
{
    if (!m_pTLC || !font)
        return;
    LOGFONTA adjusted = *font;
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &adjusted, 1, 0, 0);
    // The new font is made before the old one is deleted, so a description Windows refuses leaves
    // the view with the font it had.
    auto created = std::make_unique<CFont>();
    if (!created->CreateFontIndirect(&adjusted))
        return;
    delete m_pFont;
    m_pFont = created.release();
    // Taken from the font as asked for, not from the copy adjusted to the locale; a height of -16
    // is kept as 16.
    m_nFontHeight = std::abs(font->lfHeight);
    // Stays last: the control reports the new font to the host, which may delete the view there,
    // so no member is touched after it.
    m_pTLC->SetFontIndirect(&adjusted);
}

// Answers the adjusted font that is in use, which may differ from the one given to SetFont, or 0
// with the record untouched while there is none.
int CQN_QNTLCView::GetFont(LOGFONTA* font) const
{
    if (!font || !m_pFont || !m_pFont->GetSafeHandle())
        return 0;
    return m_pFont->GetLogFont(font);
}

// The font is kept even if no header can take it now; its mask bit stays set, so it goes along
// with a later transfer of the layout.
void CQN_QNTLCView::SetHeaderFont(const LOGFONTA* font)
{
    if (!font)
        return;
    m_Layout.headerFont = *font;
    m_Layout.mask |= QNTLC_LAYOUT_HEADERFONT;
    if (m_pTLC && (m_pTLC->GetStyleFlags() & QNTV_HEADERCTRL))
        m_pTLC->SetLayoutProperties(&m_Layout);
}

// With own set the view's record is copied, else the control's is asked for. Without a control the
// latter leaves the caller's record as it was.
void CQN_QNTLCView::GetLayoutProperties(tagQNTLC_Layout* layout, int own)
{
    if (!layout)
        return;
    if (own)
        *layout = m_Layout;
    else if (m_pTLC)
        m_pTLC->GetLayoutProperties(layout);
}

void CQN_QNTLCView::GetDefaultDrawProperties(tagsQNTLCViewDrawProperties* properties) const
{
    if (!properties)
        return;
    // Cleared first because GetFont writes nothing when the view has no font yet.
    std::memset(&properties->font, 0, sizeof(properties->font));
    GetFont(&properties->font);
    properties->nameFormat = m_dwNameFormat;
}

void CQN_QNTLCView::SetForegroundRoundCorners(const SIZE* corners)
{
    if (m_pTLC)
        m_pTLC->SetForegroundRoundCorners(corners);
}

void CQN_QNTLCView::GetForegroundRoundCorners(SIZE* corners)
{
    if (m_pTLC)
        m_pTLC->GetForegroundRoundCorners(corners);
}

// The value is stored without a control too, and both creating methods send it on.
void CQN_QNTLCView::SetChildIndent(int indent)
{
    m_nChildIndent = indent;
    if (m_pTLC)
    {
        m_pTLC->SetIndent(indent);
        RepaintControl();
    }
}

// A value of the view alone, which the control is not told; hence only a repaint, and none when
// nothing changes.
void CQN_QNTLCView::SetListIndent(int indent)
{
    if (indent == m_nListIndent)
        return;
    m_nListIndent = indent;
    RepaintControl();
}

// Reaches the control only: GetDrawSpacer still answers the row height from the creation.
void CQN_QNTLCView::SetItemHeight(int height)
{
    if (m_pTLC)
        m_pTLC->SetItemHeight(height);
}

int CQN_QNTLCView::GetDrawSpacer(int index) const
{
    return index >= 0 && index < eQNTLCSpacerCount ? m_nDrawSpacer[index] : 0;
}

// Answers where an item's text starts. With indent 15, depth 2 and no check box it starts at 30,
// and an icon 16 wide moves it on by 16 and the icon spacer. An icon width of 0 means no icon and
// adds no gap. The check box width is that of the current mode, so the answer changes with the
// mode.
POINT CQN_QNTLCView::GetDefaultTextOffset(int depth, int iconWidth) const
{
    POINT offset = {depth * m_nChildIndent, 0};
    if (m_eCheckBoxType != eQNTLCNoCheckBoxes)
    {
        const RECT& box = m_CheckBoxes[m_eViewMode].box;
        offset.x = m_nDrawSpacer[eQNTLCSpacerCheckBox] + depth * m_nChildIndent + Width(box);
    }
    if (iconWidth != 0)
        offset.x += iconWidth + m_nDrawSpacer[eQNTLCSpacerIcon];
    return offset;
}

// ---------------------------------------------------------------------------------------------
// Background pictures

bool CQN_QNTLCView::SetDIB(DWORD which, CQN_DIBBase* picture, const RECT* placement,
                           const tagsQNGUIGenericOptions* options)
{
    // Each bit of the mask names one of three slots, and each slot gets a copy of the cut, so the
    // caller keeps its picture and may delete it.
    if (!picture)
        return false;
    RECT whole = {0, 0, picture->GetWidth(), picture->GetHeight()};
    const RECT& cut = placement ? *placement : whole;
    for (int i = 0; i < 3; ++i)
    {
        if ((which & (1u << i)) == 0)
            continue;
        std::unique_ptr<CQN_DIBBase> copy;
        if (!CutInto(copy, picture, cut))
            return false;
        // The old picture goes only after the new cut succeeded, so a refused placement leaves the
        // slot as it was.
        delete m_pBgDIB[i];
        m_pBgDIB[i] = copy.release();
    }
    // The record is copied for the view. A null leaves the options of an earlier call in force.
    if (options)
    {
        delete m_pBgOptions;
        m_pBgOptions = new tagsQNGUIGenericOptions(*options);
    }
    return true;
}

// Cuts the frame out of the two skin pictures and gives the cuts to the control. A refused cut, as
// with the null pictures of CreateWinStyle, just leaves that picture out and is no failure; false
// comes only from the watch.
CQNGoesOn CQN_QNTLCView::GenerateInternDIBs()
{
    if (!m_pTLC)
        return true;
    // A picture moves the control's parts to the frame, whose listeners may be the host's.
    const CHostWatch watch(*this);
    // Copied because the first transfer can reach the host, which may move the view's frame; both
    // pictures have to be cut from the same place.
    const RECT frame = m_rcMainFrame;
    std::unique_ptr<CQN_DIBBase> copy;
    if (CutInto(copy, m_pFrameDIB1, frame))
    {
        // The mark is drawn into the copy, so the caller's skin picture stays unmarked and a new
        // mark does not land on top of the old one.
        if (m_pWaterMark && !m_pWaterMark->IsEmpty())
        {
            // Centres the mark: 100 wide in a frame of 400 starts at 150. Only the upper edge is
            // held at 0, so a mark that is too high loses its lower part and not its top.
            const int x = (copy->GetWidth() - m_pWaterMark->GetWidth()) / 2;
            const int y = std::max(0, (copy->GetHeight() - m_pWaterMark->GetHeight()) / 2);
            if (m_pWaterMarkAlpha)
                m_pWaterMark->CopyAlpha(copy.get(), x, y, m_pWaterMarkAlpha);
            else
                m_pWaterMark->CopyTransparent(copy.get(), x, y, 0xFF00FF, 800);
        }
        m_pTLC->SetFrameDIB(copy->GetBitmapInfo(), copy->GetBits(), 0);
        if (!watch.GoesOn())
            return false;
    }
    std::unique_ptr<CQN_DIBBase> pressed;
    if (CutInto(pressed, m_pFrameDIB2, frame))
    {
        m_pTLC->SetFrameDIB(pressed->GetBitmapInfo(), pressed->GetBits(), 1);
        return watch.GoesOn();
    }
    return true;
}

// Both pictures are borrowed and read again at each later GenerateInternDIBs, so they have to
// outlive their use here; a null picture ends it. A mask of another size is refused and the former
// mark stays.
void CQN_QNTLCView::SetWaterMark(CQN_DIB* picture, CQN_DIB* alphaMask, int)
{
    if (picture && alphaMask &&
        (picture->GetWidth() != alphaMask->GetWidth() || picture->GetHeight() != alphaMask->GetHeight()))
        return;
    m_pWaterMark = picture;
    m_pWaterMarkAlpha = alphaMask;
    static_cast<void>(GenerateInternDIBs()); // the host's own call ends here
}

LRESULT CQN_QNTLCView::OnDrawBG(tagDRAWSTRUCT* draw)
{
    if (!draw || !draw->hDC)
        return 0;
    CDC* dc = CDC::FromHandle(draw->hDC);
    // The plain look with a sunken edge is the fallback for a state without picture.
    if (!DrawBgDIBs(dc, draw))
    {
        RECT area = draw->rcDraw;
        // The top byte is cut off because GDI reads it as the kind of colour value and not as part
        // of the colour.
        dc->FillSolidRect(&area, m_crBkg & 0xFFFFFF);
        dc->DrawEdge(&area, EDGE_SUNKEN, BF_RECT);
    }
    return 0;
}

// Chooses the picture for the state: slot 1 for held or pressed, slot 2 for a scroll button that
// is only hot, slot 0 otherwise. An empty slot answers false and does not fall back to slot 0.
bool CQN_QNTLCView::DrawBgDIBs(CDC* dc, tagDRAWSTRUCT* draw)
{
    if (!dc || !draw)
        return false;
    CQN_DIBBase* picture = nullptr;
    int held = 0;
    RECT button = {0, 0, 0, 0};
    const int hot = m_pTLC ? m_pTLC->GetPressedScrollButton(&held, &button) : 1;
    // The draw request does not say which button it is for, so its rectangle is compared with that
    // of the active scroll button. Without a control the value 1 skips this branch.
    if (hot > 1 && ::EqualRect(&button, &draw->rcSecond))
        picture = held ? m_pBgDIB[1] : m_pBgDIB[2];
    else
        picture = (draw->state & 0x4) ? m_pBgDIB[1] : m_pBgDIB[0];
    if (!picture)
        return false;
    DrawPermanentBgDIB(dc, draw, picture);
    return true;
}

void CQN_QNTLCView::DrawPermanentBgDIB(CDC* dc, tagDRAWSTRUCT* draw, CQN_DIBBase* picture)
{
    if (!dc || !draw || !picture)
        return;
    // The device context belongs to the caller. Without the pair of save and restore the clipping
    // to rcSecond would stay and cut off what is drawn next.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&draw->rcSecond);
    const CRect area(draw->rcDraw);
    if (m_pBgOptions)
    {
        const tagsQNGUIGenericOptions& options = *m_pBgOptions;
        CRect edges(options.left, options.top, options.right, options.bottom);
        CRect inner(options.inner);
        // A centre mode of 0 counts as not set and becomes 1. In the same way edges and inner
        // rectangles of four zeros are passed as null.
        const unsigned short centre = options.center == 0 ? 1 : options.center;
        picture->DrawGeneric(dc, area, CRect(0, 0, 0, 0), CRect(options.borders), centre,
                             edges.IsRectNull() ? nullptr : &edges, inner.IsRectNull() ? nullptr : &inner,
                             options.centerColor);
    }
    else
    {
        // Only the corner is passed, no size; what reaches beyond the area is cut by the clipping
        // above.
        picture->Draw(dc, area.left, area.top, SRCCOPY, 255);
    }
    dc->RestoreDC(saved);
}

// ---------------------------------------------------------------------------------------------
// Modes and control access

void CQN_QNTLCView::SetViewMode(int mode)
{
    static_cast<void>(ChangeViewMode(mode)); // the host's own call
}

// Switches the control to a mode by rebuilding its style from m_dwStyle, setting orientation and
// view mode, and laying out the parts again. Nearly each step can reach the host, so each is
// followed by a check. False means that the view is gone; a control lost while the view lives ends
// the change but still answers true.
CQNGoesOn CQN_QNTLCView::ChangeViewMode(int mode)
{
    // Any number outside the known modes becomes the plain list.
    if (mode < eQNTLCViewList || mode >= eQNTLCViewModeCount)
        mode = eQNTLCViewList;
    const TQNTLCViewMode previous = m_eViewMode;
    // Stored even without a control: Create and CreateWinStyle read it as the mode to end in.
    m_eViewMode = static_cast<TQNTLCViewMode>(mode);
    if (!m_pTLC)
        return true;
    // Has to come while the header of the former mode is still there. The pointer is then cleared,
    // and only the column modes fetch it again.
    SaveHeaderControlSizeAndOrder();
    m_pHeader = nullptr;

    const bool manualSmooth = (m_pTLC->GetExtendedStyleFlags() & QNTVX_SET_SMOOTH_SCROLLING_MANUALLY) != 0;
    // The word starts from the view's own style and not from the control's, so what the former
    // mode added does not stay on.
    DWORD style = m_dwStyle & ~QNTV_HEADERCTRL;
    // Smooth scrolling belongs to the smooth big-icon mode alone, unless the host has said that it
    // sets the bit itself; then the bit is left as m_dwStyle has it.
    if (!manualSmooth)
        style &= ~QNTV_USE_SMOOTH_SCROLLING;
    // The control tells the host of the new mode, sizes and frame; a host that deletes the view there
    // ends the change.
    const CQNLifeToken::Watch alive(*this);
    // Sets both style words with a check between them, as the first can already cost the view.
    // Sideways icon scrolling is written for each mode, so leaving the smooth big-icon mode
    // switches it off.
    const auto applyStyle = [this, &alive](DWORD flags, bool iconScroll) {
        m_pTLC->SetStyleFlags(flags);
        if (!alive.GoesOn())
            return false;
        const DWORD ex = m_pTLC->GetExtendedStyleFlags();
        m_pTLC->SetExtendedStyleFlags(iconScroll ? ex | kExStyleIconScroll : ex & ~kExStyleIconScroll);
        return alive.GoesOn();
    };
    switch (m_eViewMode)
    {
    case eQNTLCViewList:
    case eQNTLCViewListVariable:
        // The orientation stays in the control from mode to mode, so each mode sets its own; a
        // list after small icons would else keep 2.
        m_pTLC->SetOrientation(1);
        if (!alive.GoesOn())
            return false;
        if (!applyStyle(m_eViewMode == eQNTLCViewListVariable ? style | QNTV_VARIABLEITEMHEIGHT : style, false))
            return false;
        m_pTLC->SetViewMode(0);
        if (!alive.GoesOn())
            return false;
        break;
    case eQNTLCViewColumns:
    case eQNTLCViewColumnsVariable:
        m_pTLC->SetOrientation(1);
        if (!alive.GoesOn())
            return false;
        m_pTLC->SetViewMode(0);
        if (!alive.GoesOn())
            return false;
        style |= QNTV_HEADERCTRL;
        if (!applyStyle(m_eViewMode == eQNTLCViewColumnsVariable ? style | QNTV_VARIABLEITEMHEIGHT : style, false))
            return false;
        // Fetched only now, because the control has its header once the style above asks for it.
        m_pHeader = m_pTLC->GetHeaderCtrl();
        {
            // The header tells its listeners of the columns set up, which may take the view away.
            const CHostWatch watch(*this);
            InitHeaderCtrl();
            // If just the control went, the change ends here while the view is still good, which
            // is why the answer comes from alive and not from the watch.
            if (!watch.GoesOn())
                return alive.GoesOn();
        }
        // The header may be a new one that has not seen the kept face yet.
        ApplyHeaderFace();
        break;
    case eQNTLCViewBigIcons:
    {
        m_pTLC->SetOrientation(1);
        if (!alive.GoesOn())
            return false;
        if (!applyStyle(style, false))
            return false;
        // The icon modes all use view mode 1 of the control. The second argument tells it which
        // change this is: true here only when coming from small icons.
        m_pTLC->SetViewModeEx(1, previous == eQNTLCViewSmallIcons);
        if (!alive.GoesOn())
            return false;
        const SIZE cell = {Width(m_rcBigIconCell), Height(m_rcBigIconCell)};
        m_pTLC->SetCellSpacingXY(cell.cx, cell.cy);
        if (!alive.GoesOn())
            return false;
        m_pTLC->SetCellExtent(true, cell);
        if (!alive.GoesOn())
            return false;
        break;
    }
    case eQNTLCViewSmallIcons:
        if (!applyStyle(style, false))
            return false;
        m_pTLC->SetViewModeEx(1, previous == eQNTLCViewBigIcons);
        if (!alive.GoesOn())
            return false;
        m_pTLC->SetOrientation(2);
        if (!alive.GoesOn())
            return false;
        if (!CheckIconSpacing())
            return alive.GoesOn();
        break;
    case eQNTLCViewBigIconsSmooth:
        // With manual smoothing the host's choice stands; otherwise this is the one mode that adds
        // the bit.
        if (!applyStyle(manualSmooth ? style : style | QNTV_USE_SMOOTH_SCROLLING, true))
            return false;
        m_pTLC->SetViewModeEx(1, previous != eQNTLCViewBigIcons && previous != eQNTLCViewBigIconsSmooth);
        if (!alive.GoesOn())
            return false;
        m_pTLC->SetOrientation(2);
        if (!alive.GoesOn())
            return false;
        break;
    case eQNTLCViewGroups:
    case eQNTLCViewGroupsVariable:
        m_pTLC->SetOrientation(1);
        if (!alive.GoesOn())
            return false;
        // The group modes ask for the vertical fader even if the view's own style has none.
        style |= QNTV_VFADER;
        if (!applyStyle(m_eViewMode == eQNTLCViewGroupsVariable ? style | QNTV_VARIABLEITEMHEIGHT : style, false))
            return false;
        m_pTLC->SetViewModeEx(3, previous != m_eViewMode);
        if (!alive.GoesOn())
            return false;
        break;
    default:
        break;
    }
    // Comes after the style, since the item area depends on whether this mode has a header.
    if (!SetControlRects())
        return alive.GoesOn();
    RepaintControl();
    return true;
}

void CQN_QNTLCView::EnableMultiselection(BOOL enable)
{
    if (!enable)
        m_dwStyle &= ~(QNTV_MULTIPLE_SELECTION | QNTV_MULTISELECT_MOUSE);
    // Setting the present mode again rewrites the control's style from m_dwStyle, which is how the
    // removed bits reach it.
    static_cast<void>(ChangeViewMode(m_eViewMode)); // the host's own call ends here
}

bool CQN_QNTLCView::LeverageWindowsMessagesFromQNTLC()
{
    // A control that takes no listeners fails the cast and goes on sending its window messages.
    auto* accu = dynamic_cast<CQNTreeListCtrlListenerAccu*>(m_pTLC);
    if (!accu)
        return false;
    accu->SetReentryAllowed(true);
    if (CQNTreeListCtrlListener* listener = ListboxListener())
        accu->registerListener(listener, 0);
    // The listener is registered before the window messages are switched off, so that
    // notifications have a receiver from the first moment.
    m_pTLC->SetExtendedStyleFlags(m_pTLC->GetExtendedStyleFlags() | QNTVX_DISABLE_WINDOWS_MESSAGES |
                                  QNTVX_USE_LISTENER_CALLBACKS);
    static_cast<void>(SetControlRects()); // nothing follows
    return false;
}

// A null list box stays null in the conversion, which the caller's test relies on.
CQNTreeListCtrlListener* CQN_QNTLCView::ListboxListener() const
{
    return m_pListbox;
}

// The parent is remembered even when no window can be moved yet. Answers the new parent, unlike
// CWnd::SetParent, which answers the former one.
CWnd* CQN_QNTLCView::SetParentOfQNTLC(CWnd* parent)
{
    m_pParent = parent;
    if (!m_pTLC)
        return parent;
    if (parent && parent->GetSafeHwnd() && m_pTLC->GetSafeHwnd())
        m_pTLC->SetParent(parent);
    return m_pParent;
}

int CQN_QNTLCView::RegisterNotifyMessage(int message, CWnd* target)
{
    return m_pTLC ? m_pTLC->RegisterNotifyMessage(message, target) : 0;
}

void CQN_QNTLCView::SetItemNameBufferSize(int length)
{
    if (m_pTLC)
        m_pTLC->SetItemNameBufferSize(length);
}

int CQN_QNTLCView::EnableItemTooltips(int enable, int delay)
{
    return m_pTLC ? m_pTLC->EnableItemTooltips(enable, delay) : 0;
}

// The -1 tells a view without control from an empty list, so callers that loop or add up have to
// expect it.
int CQN_QNTLCView::GetCount()
{
    return m_pTLC ? m_pTLC->GetCount() : -1;
}

int CQN_QNTLCView::GetSelCount()
{
    return m_pTLC ? static_cast<int>(m_pTLC->GetSelectedCount()) : -1;
}

int CQN_QNTLCView::GetWholeTreeGeometryRevision()
{
    return m_pTLC ? m_pTLC->GetLayoutGeneration() : 0;
}

SIZE CQN_QNTLCView::GetWholeTreeDimension()
{
    // The control answers no size where measuring its rows took it away.
    return m_pTLC ? m_pTLC->GetWholeTreeDimension(nullptr) : SIZE{0, 0};
}

POINT CQN_QNTLCView::GetScrollOffset()
{
    return m_pTLC ? m_pTLC->GetScrollOffset() : POINT{0, 0};
}

void CQN_QNTLCView::TreeRectToCompleteRect(RECT* rect)
{
    if (m_pTLC && rect)
        m_pTLC->TreeRectToCompleteRect(rect);
}

tagsTLCNBaseMessageData* CQN_QNTLCView::GetLastMessageData()
{
    return m_pTLC ? m_pTLC->GetLastMessageData() : nullptr;
}

CHeadCtrlBase* CQN_QNTLCView::GetHeaderCtrl()
{
    return m_pTLC ? m_pTLC->GetHeaderCtrl() : nullptr;
}

int CQN_QNTLCView::HideHeaderCtrl(int hide)
{
    return m_pTLC ? m_pTLC->HideHeaderCtrl(hide) : 0;
}

// Null both without a control and with a control that has no window. The window methods below test
// this alone, and a handle from it also proves that m_pTLC may be used.
HWND CQN_QNTLCView::GetSafeHwnd() const
{
    return m_pTLC ? m_pTLC->GetSafeHwnd() : nullptr;
}

BOOL CQN_QNTLCView::IsWindowVisible() const
{
    return GetSafeHwnd() ? ::IsWindowVisible(GetSafeHwnd()) : FALSE;
}

// On 0 the caller's rectangle is left as it was, not cleared.
int CQN_QNTLCView::GetWindowRect(RECT* rect) const
{
    if (!rect || !GetSafeHwnd())
        return 0;
    ::GetWindowRect(GetSafeHwnd(), rect);
    return 1;
}

int CQN_QNTLCView::ClientToScreen(POINT* point) const
{
    if (!point || !GetSafeHwnd())
        return 0;
    ::ClientToScreen(GetSafeHwnd(), point);
    return 1;
}

// A RECT is passed as its two corner points, which works because its four numbers lie in memory
// like two POINTs; the 2 counts those points.
int CQN_QNTLCView::ClientToScreen(RECT* rect) const
{
    if (!rect || !GetSafeHwnd())
        return 0;
    ::MapWindowPoints(GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(rect), 2);
    return 1;
}

int CQN_QNTLCView::ScreenToClient(POINT* point) const
{
    if (!point || !GetSafeHwnd())
        return 0;
    ::ScreenToClient(GetSafeHwnd(), point);
    return 1;
}

// The null window stands for the screen as the source.
int CQN_QNTLCView::ScreenToClient(RECT* rect) const
{
    if (!rect || !GetSafeHwnd())
        return 0;
    ::MapWindowPoints(nullptr, GetSafeHwnd(), reinterpret_cast<POINT*>(rect), 2);
    return 1;
}

// The view's rectangles are not changed here. SetControlRects measures how far the window has
// moved and shifts them when it next runs.
BOOL CQN_QNTLCView::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return GetSafeHwnd() ? m_pTLC->SetWindowPos(insertAfter, x, y, cx, cy, flags) : FALSE;
}

void CQN_QNTLCView::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (GetSafeHwnd())
        m_pTLC->MoveWindow(x, y, width, height, repaint);
}

void CQN_QNTLCView::MoveWindow(const RECT* rect, BOOL repaint)
{
    if (rect && GetSafeHwnd())
        m_pTLC->MoveWindow(rect, repaint);
}
