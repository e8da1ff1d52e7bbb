// The skinned dialog's construction, creation (also from the Asian-font template), set-up from flags
// and records, the modal loop with reload, settings and clean-up. Painting and shape are in
// QN_BeautyDialogPainting.cpp, window behaviour in QN_BeautyDialogBehaviour.cpp.
#include <windows.h>

#include <afxpriv.h>
#include <afxwin.h>

#include "QN_BeautyDialog.h"

#include <cstdio>

#include "QNDCLayer.h"
#include "QNGUILibrary.h"
#include "QNGUIUtils.h"
#include "QNTexFontMapper.h"
#include "QN_DIB.h"
#include "QN_Sender.h"
#include "QN_UniButton.h"

// Brings a skinned dialog from construction to clean-up and lets it be torn down and built again
// on the same object. Both constructors go through ConstructObject, which sets plain defaults; the
// window then comes from Create or DoModal, and Init or CreateDefaultDialog gives it its look. Bit
// 0x2 of m_nPaintState links ReloadDialog to the loop in DoModal: the one sets it and ends the
// run, the other sees it and starts the next. CleanUp empties what set-up filled, so a host has to
// do its set-up again for each new window.
IMPLEMENT_DYNAMIC(CQN_BeautyDialog, CDialog)

BEGIN_MESSAGE_MAP(CQN_BeautyDialog, CDialog)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_ACTIVATE()
    ON_WM_GETMINMAXINFO()
    ON_MESSAGE(WM_SETTEXT, &CQN_BeautyDialog::OnSetText)
    ON_WM_MEASUREITEM()
    ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, &CQN_BeautyDialog::OnToolTipNotify)
    ON_WM_ENABLE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_STYLECHANGING()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCLBUTTONDOWN()
    ON_MESSAGE(WM_COMMANDHELP, &CQN_BeautyDialog::OnQNCommandHelp)
END_MESSAGE_MAP()

namespace
{
// Starting options for the background picture: a 10 pixel border on each side, with the four edges
// and the centre all switched on.
tagsQNGUIGenericOptions BackgroundDefaults()
{
    tagsQNGUIGenericOptions options;
    options.borders = RECT{10, 10, 10, 10};
    options.left = options.top = options.right = options.bottom = 1;
    options.center = 1;
    return options;
}
} // namespace

CQN_BeautyDialog::CQN_BeautyDialog()
{
    ConstructObject(0, nullptr, 0);
}

CQN_BeautyDialog::CQN_BeautyDialog(long templateId, CWnd* parent, unsigned long creationFlags)
    : CDialog(static_cast<UINT>(templateId), parent)
{
    ConstructObject(templateId, parent, creationFlags);
}

// Shared by both constructors, so a new member needs its starting value only here. It runs before
// there is a window, and nothing in it may count on one.
void CQN_BeautyDialog::ConstructObject(long templateId, CWnd* parent, unsigned long creationFlags)
{
    m_lTemplateId = templateId;
    m_pParent = parent;
    m_dwCreationFlags = creationFlags;
    CQN_ControlBase::EndNotificationsWithWindow(m_hWnd);
    CQN_BeautyDialogDesigner::EndNotificationsWithWindow(m_hWnd);
    m_dwDialogFlags = QNBDLG_FLG_NONE;
    m_bStylesRecorded = false;
    m_dwRecordedStyle = 0;
    m_dwRecordedExStyle = 0;
    m_crBackground = 0xFFFFFFFF;
    m_crBackgroundCache = 0xFFFFFFFF;
    m_dwBackgroundCacheFlags = 0;
    m_nCurrentBackground = 0;
    for (RECT& placement : m_rcBackgroundPlacement)
        placement = RECT{0, 0, 0, 0};
    m_rcLastNonClient = RECT{0, 0, 0, 0};
    m_rcHiddenNonClient = RECT{0, 0, 0, 0};
    m_stRegionOptions = tagsQNGUIGenericOptions();
    m_szRoundedCorners = SIZE{0, 0};
    m_nCaptionBarHeight = 19;
    m_rcBorders = RECT{3, 3, 3, 3};
    m_bCaptionPresent = true;
    m_bFramePresent = true;
    for (CQN_UniButton*& button : m_pSystemButtons)
        button = nullptr;
    m_szSystemButtonOffset = CSize(0, 0);
    m_stCaptionFontMapper = tagsQNBDLGLOGFONTMAPPER();
    m_stBackgroundOptions = BackgroundDefaults();
    m_bF1Help = true;
    // The composed picture starts out invalid, so it is not taken as ready before it has been
    // drawn once.
    m_nPaintState = 0x1;
    m_bAsianTemplate = false;
    m_hDialogInitSubstituted = nullptr;
    // This comes last because BuildAsianTemplate reads m_lTemplateId and sets m_bAsianTemplate and
    // m_hDialogInitSubstituted. Done earlier, the resets above would wipe those marks and the
    // built template would not be freed.
    if (creationFlags & CreateAsianTemplateFont)
        BuildAsianTemplate();
}

CQN_BeautyDialog::~CQN_BeautyDialog()
{
    // A template built by the constructor may still be here if the dialog was never run.
    ReleaseAsianTemplate();
    // Destroying the window sends WM_DESTROY, and OnDestroy then calls CleanUp. Without a window
    // that message does not come, so CleanUp is called directly.
    if (m_hWnd)
        DestroyWindow();
    else
        CleanUp();
}

// ---------------------------------------------------------------------------------------------
// The Asian-font template

bool CQN_BeautyDialog::BuildAsianTemplate()
{
    if (m_lpszTemplateName == nullptr && m_lTemplateId != 0)
        m_lpszTemplateName = MAKEINTRESOURCE(m_lTemplateId);
    HGLOBAL built = nullptr;
    HGLOBAL initHandle = nullptr;
    if (!QNGUI_SetAsianDialogTemplateFont(m_lpszTemplateName, built, m_lpDialogTemplate, m_lpDialogInit, initHandle))
        return false;
    m_hDialogTemplate = built;
    m_bAsianTemplate = true;
    m_hDialogInitSubstituted = initHandle;
    return true;
}

// Undoes BuildAsianTemplate. The marks are cleared along with the handles, so a second call does
// nothing; DoModal, Create, OnInitDialog and the destructor can each call it without knowing who
// came first.
void CQN_BeautyDialog::ReleaseAsianTemplate()
{
    if (m_hDialogInitSubstituted && m_lpDialogInit)
    {
        m_lpDialogInit = nullptr;
        m_hDialogInitSubstituted = nullptr;
    }
    // Only a template marked as built here is freed; a handle in m_hDialogTemplate without the
    // mark is left alone.
    if (m_bAsianTemplate)
    {
        if (m_hDialogTemplate)
            ::GlobalFree(m_hDialogTemplate);
        m_hDialogTemplate = nullptr;
        m_bAsianTemplate = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Creation and the modal loop

BOOL CQN_BeautyDialog::Create(UINT templateId, CWnd* parent)
{
    // Drops a reload request left from before, such as the one ReloadDialog sets just before it
    // calls this method.
    m_nPaintState &= ~0x2u;
    m_lTemplateId = static_cast<long>(templateId);
    m_pParent = parent;
    if (m_dwCreationFlags & CreateAsianTemplateFont)
    {
        m_lpszTemplateName = MAKEINTRESOURCE(templateId);
        if (m_nIDHelp == 0)
            m_nIDHelp = templateId;
        // The template at hand may be for another id, for example the one the constructor was
        // given, so it is freed and built again for this one.
        ReleaseAsianTemplate();
        if (BuildAsianTemplate())
        {
            const auto* locked = static_cast<const DLGTEMPLATE*>(::GlobalLock(m_hDialogTemplate));
            const BOOL created = locked ? CreateIndirect(locked, parent, m_lpDialogInit) : FALSE;
            // OnInitDialog runs inside CreateIndirect and may have released the template already,
            // which sets the handle to null. The handle is therefore tested again before the
            // unlock.
            if (m_hDialogTemplate)
                ::GlobalUnlock(m_hDialogTemplate);
            return created;
        }
    }
    // Reached without the Asian flag, and also when building that template failed: the dialog then
    // comes up from the plain resource.
    return CDialog::Create(templateId, parent);
}

// Runs the dialog until a run ends without a reload request. Only the last result is returned: if
// the first run is reloaded and the second ends with IDOK, the IDCANCEL that ReloadDialog used to
// end the first is dropped and the caller gets IDOK.
INT_PTR CQN_BeautyDialog::DoModal()
{
    INT_PTR result = -1;
    do
    {
        m_nPaintState &= ~0x2u;
        // The template name went into the Asian template; every run builds it again from the id.
        if ((m_dwCreationFlags & CreateAsianTemplateFont) && !m_bAsianTemplate)
            BuildAsianTemplate();
        result = CDialog::DoModal();
        // Released here rather than while the modal loop holds the template locked.
        if (m_dwCreationFlags & CreateAsianTemplateFont)
            ReleaseAsianTemplate();
    } while (m_nPaintState & 0x2u);
    return result;
}

BOOL CQN_BeautyDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // While WF_CONTINUEMODAL is set the template is kept, and DoModal releases it once its run has
    // returned.
    if ((m_dwCreationFlags & CreateAsianTemplateFont) && (m_nFlags & WF_CONTINUEMODAL) == 0)
        ReleaseAsianTemplate();
    if (m_dwCreationFlags & CreateAntiBigFonts)
        QNGUI_AntiBigFontsScaling(this);
    return TRUE;
}

// The flags are stored first because later steps, here and in the methods called, go by
// m_dwDialogFlags. Parts that need a window are skipped without one, and the answer is true all
// the same.
bool CQN_BeautyDialog::Init(unsigned long dialogFlags, unsigned long backgroundColor, CQN_DIB* image, CRect* placement)
{
    m_dwDialogFlags = dialogFlags;
    SetBkgndBrsh(backgroundColor);
    SetBkgndDIB(image, placement, 0);
    if (m_hWnd && (dialogFlags & QNBDLG_FLG_APPWINDOW))
        ModifyStyleEx(0, WS_EX_APPWINDOW);
    if (dialogFlags & QNBDLG_FLG_NO_DLGFRAME)
        HideDlgFrame();
    if (dialogFlags & QNBDLG_FLG_NO_NONCLIENT)
        HideNonClientArea();
    if (dialogFlags & QNBDLG_FLG_CREATE_DECORATIONWINDOW)
        CreateDarkeningWnd(this);
    if (IsMemoryDrawingOn())
    {
        MRCDHandlerInitStruct init{};
        init.dwFlags =
            (GetBDDFlags() & QNBDD_FLAG_USE_INI_Z_ORDER) ? DWORD(MRCDHandlerInitStruct::FlagReverseOrder) : 0u;
        InitializeDrawingHandler(init);
        // The drawing surface takes the size of the client area, not of the whole window.
        if (m_hWnd)
        {
            CRect client;
            GetClientRect(&client);
            m_OwnRC.Size = CQNSize<int>(client.Width(), client.Height());
        }
    }
    CreateSystemMenuButtons();
    if (m_hWnd)
    {
        // Read after the frame and non-client steps above, so that any style they changed is seen
        // as it is now. One matching bit of a mask is enough.
        const DWORD style = GetStyle(), exStyle = GetExStyle();
        m_bCaptionPresent = (style & 0xC80000) != 0;
        m_bFramePresent = (style & 0xC40080) != 0 || (exStyle & 0x301) != 0;
    }
    return true;
}

// Steps whose option bit is not set leave the present value alone. The order matters: Init sets
// the flags that the sizing step reads, and it is given no picture because the pictures follow in
// their own loop. The results of the single steps are not passed on, so 1 means only that there
// was a record.
int CQN_BeautyDialog::CreateDefaultDialog(tagsQNBDLGInitProperties* record)
{
    if (!record)
        return 0;
    const DWORD options = record->options;
    if (options & QNBDLG_OPT_PREINITGENERIC)
        PreInitGenericOptions(&record->genericOptions);
    if (options & QNBDLG_OPT_INIT)
        Init(record->dialogFlags, record->backgroundColor, nullptr, nullptr);
    if ((options & QNBDLG_OPT_MOVEWINDOW) && m_hWnd)
    {
        int cx = record->position.right - record->position.left;
        int cy = record->position.bottom - record->position.top;
        // The record gives the size without the hidden frame, so the hidden widths are added. A
        // position 400 wide and 300 high, with 3 hidden at left, right and bottom and 22 at the
        // top, gives a window of 406 by 325. The place in the record is not used, as SWP_NOMOVE
        // shows.
        if (m_dwDialogFlags & QNBDLG_FLG_NO_NONCLIENT)
        {
            cx += m_rcHiddenNonClient.left + m_rcHiddenNonClient.right;
            cy += m_rcHiddenNonClient.top + m_rcHiddenNonClient.bottom;
        }
        SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (options & QNBDLG_OPT_CAPTIONBARHEIGHT)
        SetCaptionBarHeight(record->captionBarHeight);
    if (options & QNBDLG_OPT_CAPTIONFONT)
        SetCaptionFontMapper(&record->captionFontMapper);
    const DWORD backgroundBits[3] = {QNBDLG_OPT_BACKGROUNDDIB, QNBDLG_OPT_SECONDBACKGROUNDDIB,
                                     QNBDLG_OPT_THIRDBACKGROUNDDIB};
    // Bit i of this table belongs to picture slot i. The placement is copied first because
    // SetBkgndDIB takes a pointer it could write through, and the record should stay as it is.
    for (int i = 0; i < 3; ++i)
        if (options & backgroundBits[i])
        {
            CRect placement(record->backgroundPlacement[i]);
            SetBkgndDIB(record->backgroundDib[i], &placement, i);
        }
    if (options & QNBDLG_OPT_REGIONDIB)
        SetRegionDIB(record->regionDib, record->regionGenericOptions);
    if (options & QNBDLG_OPT_REGIONCORNERS)
        SetRoundedRegionCorners(
            SIZE{static_cast<LONG>(record->roundedCorners[0]), static_cast<LONG>(record->roundedCorners[1])});
    if (options & QNBDLG_OPT_REGIONPOINTS)
        m_vecRegionPoints = record->regionPoints;
    if ((options & QNBDLG_OPT_ENABLE_TOOLTIPS) && m_hWnd)
        EnableToolTips(TRUE);
    if (options & QNBDLG_OPT_DARKEN_SURFACE)
        SetOverlayBlendWndData(record->blendInDuration, record->blendInDelay, record->blendOutDuration,
                               record->blendOutDelay, record->targetAlpha, record->blendColor);
    if (options & QNBDLG_OPT_DIALOGBORDER)
        m_rcBorders = record->dialogBorders;
    return 1;
}

// Takes one of two ways. A modal dialog only ends its run and leaves the restart to DoModal; any
// other is destroyed and created again right here. In both, the files are read again after the old
// controls are gone and before new ones are made.
bool CQN_BeautyDialog::ReloadDialog(unsigned int templateId)
{
    if (templateId == 0)
        templateId = static_cast<unsigned int>(m_lTemplateId);
    // Set before the run is ended, since DoModal tests this bit as soon as CDialog::DoModal
    // returns.
    m_nPaintState |= 0x2u;
    if (m_hWnd)
        ShowWindow(SW_HIDE);
    const bool modal = (m_nFlags & WF_CONTINUEMODAL) != 0;
    auto rereadFiles = [this] {
        if (!m_DialogIniPath.IsEmpty())
            CQNGUIUtils::GetCachedIniFileReader(m_DialogIniPath, true);
        ReloadControlTemplateCacheEntries();
    };
    if (modal)
    {
        EndDialog(IDCANCEL);
        // The clean-up runs again when the window is destroyed. That does no harm, because the
        // lists are empty and the pointers null by then.
        CleanUp();
        rereadFiles();
        return true;
    }
    // A child dialog (a drop-down's nested dialog) comes back under the parent it had.
    CWnd* parent = m_hWnd ? GetParent() : m_pParent;
    if (m_hWnd)
        DestroyWindow();
    rereadFiles();
    if (Create(templateId, parent) && m_hWnd)
        ShowWindow(SW_SHOW);
    return true;
}

// Passes a good result through as 1. On failure, flag 0x1 shows both texts joined, cut to 511
// characters, and flag 0x2 ends the dialog with IDCANCEL; the two can be combined. Null texts
// count as empty.
int CQN_BeautyDialog::CheckInitialization(int ok, unsigned long flags, const char* text1, const char* text2)
{
    if (ok)
        return 1;
    if (flags & 0x1)
    {
        char message[512];
        std::snprintf(message, sizeof(message), "%s%s", text1 ? text1 : "", text2 ? text2 : "");
        AfxMessageBox(message, MB_OK);
    }
    if ((flags & 0x2) && m_hWnd)
        EndDialog(IDCANCEL);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Settings and queries

unsigned long CQN_BeautyDialog::SetBeautyDialogFlag(unsigned long mask, bool remove)
{
    const unsigned long previous = m_dwDialogFlags & mask;
    if (remove)
        m_dwDialogFlags &= ~mask;
    else
        m_dwDialogFlags |= mask;
    return previous;
}

unsigned long CQN_BeautyDialog::SetBkgndBrsh(unsigned long color)
{
    const unsigned long previous = m_crBackground;
    m_crBackground = color;
    // The old brush has to go first, as a CBrush can hold only one handle. With 0xFFFFFFFF the
    // object then stays empty.
    m_brBackground.DeleteObject();
    if (color != 0xFFFFFFFF)
        m_brBackground.CreateSolidBrush(color);
    return previous;
}

// The template name may be a resource id or a pointer to a string. Only an id can be returned as a
// number; otherwise the stored id is used.
unsigned int CQN_BeautyDialog::GetResourceTemplate() const
{
    if (m_lpszTemplateName && IS_INTRESOURCE(m_lpszTemplateName))
        return static_cast<unsigned int>(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName));
    return static_cast<unsigned int>(m_lTemplateId);
}

bool CQN_BeautyDialog::RegisterQNControl(CQN_ControlBase* control)
{
    if (!control)
        return false;
    // The search keeps each pointer in the list once, since CleanUp deletes every entry and would
    // otherwise delete a control twice. For the same reason a control must come from new and must
    // not be deleted elsewhere while it is listed.
    for (CQN_ControlBase* registered : m_vecRegisteredControls)
        if (registered == control)
            return true;
    m_vecRegisteredControls.push_back(control);
    return true;
}

// The first call with a window wins and later ones change nothing, so the styles kept are those
// from before any later change. CleanUp does not clear the record, so it outlives a reload.
void CQN_BeautyDialog::StoreOriginalWindowStyle()
{
    if (m_bStylesRecorded || !m_hWnd)
        return;
    m_dwRecordedStyle = GetStyle();
    m_dwRecordedExStyle = GetExStyle();
    m_bStylesRecorded = true;
}

// Without a record it answers the styles the window has now, and 0 when there is no window either.
DWORD CQN_BeautyDialog::GetOriginalWindowStyle(bool extended)
{
    if (m_bStylesRecorded)
        return extended ? m_dwRecordedExStyle : m_dwRecordedStyle;
    if (!m_hWnd)
        return 0;
    return extended ? GetExStyle() : GetStyle();
}

bool CQN_BeautyDialog::SetDragMouseCursor(CursorIdentifierEnum identifier, unsigned int resourceId)
{
    m_mapDragCursors[identifier] = resourceId;
    return true;
}

// Works only after SaveControlInformation has recorded the children. The flags replace the old
// ones and are not added to them.
bool CQN_BeautyDialog::SetControlMovement(unsigned int ctrlId, unsigned int movementFlags)
{
    if (m_vecMovementRecords.size() < 2 || !m_hWnd)
        return false;
    const HWND item = ::GetDlgItem(m_hWnd, static_cast<int>(ctrlId));
    if (!item)
        return false;
    // Record 0 is the dialog itself, so the search starts at 1.
    for (size_t i = 1; i < m_vecMovementRecords.size(); ++i)
        if (m_vecMovementRecords[i].window == item)
        {
            m_vecMovementRecords[i].flags = movementFlags;
            return true;
        }
    return false;
}

void CQN_BeautyDialog::FreeMovementRecords()
{
    m_vecMovementRecords.clear();
}

// Starts the list afresh, so movement flags set earlier return to 0 and SetControlMovement has to
// be called again. Only direct children are recorded.
void CQN_BeautyDialog::SaveControlInformation(char* iniFile)
{
    FreeMovementRecords();
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    m_vecMovementRecords.push_back(SMovementRecord{m_hWnd, client, 0});
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        CRect rect;
        ::GetWindowRect(child, &rect);
        ScreenToClient(&rect);
        m_vecMovementRecords.push_back(SMovementRecord{child, rect, 0});
        if (!iniFile)
            continue;
        char key[512];
        char name[CQNLegacyIniFileSupport::kTextSize] = {};
        // FromHandlePermanent finds only windows that already have a lasting CWnd object. For a
        // plain control the cast gives null, the name stays empty, and a control with id 1005 is
        // written as UNKNOWN1005. Children that end up with the same key overwrite each other, and
        // the last one stays in the file.
        if (auto* control = dynamic_cast<CQN_ControlBase*>(CWnd::FromHandlePermanent(child)))
            control->GetCtrlName(name);
        if (name[0] == '\0')
            std::snprintf(key, sizeof(key), "UNKNOWN%d", ::GetDlgCtrlID(child));
        else
            std::snprintf(key, sizeof(key), "%s", name);
        char value[512];
        std::snprintf(value, sizeof(value), "%ld, %ld, %ld, %ld", rect.left, rect.top, rect.right, rect.bottom);
        ::WritePrivateProfileStringA("Control coordinates", key, value, iniFile);
    }
}

double CQN_BeautyDialog::StartLogging(const char* name)
{
    m_strLogName = name ? name : "";
    return 0.0;
}

double CQN_BeautyDialog::StopLogging(const char* /*name*/, void* /*entries*/, int /*count*/, const char* /*file*/)
{
    return 0.0;
}

bool CQN_BeautyDialog::SetLogMarker(const char* /*name*/, unsigned long /*value*/)
{
    return false;
}

// ---------------------------------------------------------------------------------------------
// Control-base accessors: the dialog window

CQNPoint<int> CQN_BeautyDialog::getPosition()
{
    if (!m_hWnd)
        return CQNPoint<int>(0, 0);
    CRect window;
    GetWindowRect(&window);
    return CQNPoint<int>(window.left, window.top);
}

// Moves without redrawing and drops the old client pixels, so the caller has to see to the
// repaint. setSize works the same way.
void CQN_BeautyDialog::setPosition(CQNPoint<int> position)
{
    if (m_hWnd)
        SetWindowPos(nullptr, position.x, position.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

CQNSize<int> CQN_BeautyDialog::getSize()
{
    if (!m_hWnd)
        return CQNSize<int>(0, 0);
    CRect window;
    GetWindowRect(&window);
    return CQNSize<int>(window.Width(), window.Height());
}

void CQN_BeautyDialog::setSize(CQNSize<int> size)
{
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

// CDialog::OnInitDialog calls this through UpdateData; being empty, it moves no data between
// controls and members unless a derived dialog overrides it.
void CQN_BeautyDialog::DoDataExchange(CDataExchange* /*dx*/) {}

// ---------------------------------------------------------------------------------------------
// Clean-up

int CQN_BeautyDialog::OnCreate(LPCREATESTRUCT /*create*/)
{
    return static_cast<int>(Default());
}

void CQN_BeautyDialog::OnDestroy()
{
    // Done before the base handler, while the window handle and the child windows still exist for
    // the controls being deleted.
    CleanUp();
    CDialog::OnDestroy();
}

// Can run more than once for one window, so each step leaves its member empty or null. The dialog
// flags and the colour value are kept, though the brush itself is deleted.
void CQN_BeautyDialog::CleanUp()
{
    DestroyBeautyDialogDesigner();
    m_rcLastNonClient = RECT{0, 0, 0, 0};
    m_brBackground.DeleteObject();
    DestroyBackgroundCache();
    // Last registered first; a control registered twice is in the list once.
    while (!m_vecRegisteredControls.empty())
    {
        CQN_ControlBase* control = m_vecRegisteredControls.back();
        // The control leaves the list before its destructor runs, so a clean-up started from
        // inside that destructor cannot delete it again.
        m_vecRegisteredControls.pop_back();
        delete control;
    }
    FreeMovementRecords();
    for (CQN_UniButton*& button : m_pSystemButtons)
    {
        delete button;
        button = nullptr;
    }
    for (int i = 0; i < 3; ++i)
    {
        m_pBackground[i].reset();
        m_rcBackgroundPlacement[i] = RECT{0, 0, 0, 0};
    }
    m_pCaptionFontMapper.reset();
    m_pRegionImage.reset();
    // The flag is still there to be tested because nothing above clears m_dwDialogFlags; it
    // mirrors the test in Init that created the window.
    if (m_dwDialogFlags & QNBDLG_FLG_CREATE_DECORATIONWINDOW)
        DestroyDarkeningWnd();
}
