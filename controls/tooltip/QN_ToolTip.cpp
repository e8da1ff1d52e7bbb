// The tool tip's life, its class-wide settings and its tools.
#include <windows.h>

#include <afxwin.h>

#include "QN_ToolTip.h"

#include <algorithm>
#include <cstring>

#include "QNGUIGraphicsUtils.h"
#include "QNGUILibrary.h"
#include "QNIniFileReader.h"
#include "QNLocaleSupport.h"
#include "QnOSVersionInfoWindows.h"
#include "detail/ToolTipClassBrushes.h"

// Constant data; the four objects with constructors are defined with the library's other
// process-wide objects.
COLORREF CQN_ToolTip::m_crDef[CQN_ToolTip::eColorCount] = {0xC82828, 0x323232, 0x646464, 0xFFF0F0, 0xFFF0F0,
                                                           0xE1FFFF, 0,        0,        0,        0};
int CQN_ToolTip::m_nBubbleHeight = 0;
long CQN_ToolTip::m_lInstanceCounter = 0;
CQN_DIB* CQN_ToolTip::m_pDIBPlain = nullptr;
CQN_DIB* CQN_ToolTip::m_pDIBPress = nullptr;
CQN_DIB* CQN_ToolTip::m_pDIBMover = nullptr;
DWORD CQN_ToolTip::m_dwDefaultStyle = 0;

namespace
{
const char kSurfaceIni[] = "Bitmaps\\Default\\surface.ini";
// Tools are added in blocks of this many entries.
const size_t kToolBlock = 16;

// The values are given by position, so their order must follow the fields of SectionRecord.
// Height, line count and border size start at 0, and all three sections take the body's text
// colour.
CQN_ToolTip::SectionRecord DefaultSection(COLORREF background)
{
    return {background, CQN_ToolTip::m_crDef[CQN_ToolTip::eTxtBody], 0, 0,
            TA_CENTER,  CQN_ToolTip::m_crDef[CQN_ToolTip::eBorder],  0, {3, 3, 3, 3}};
}

// Selectors are compared whole, not as bits: header and body combined (1 | 2 = 3) name no section
// and give null.
CQN_ToolTip::SectionRecord* SectionOf(CQN_ToolTip::ToolLayout& tool, UINT selector)
{
    switch (selector)
    {
    case QNTT_SECTION_HEADER:
        return &tool.header;
    case QNTT_SECTION_BODY:
        return &tool.body;
    case QNTT_SECTION_FOOTER:
        return &tool.footer;
    default:
        return nullptr;
    }
}

// Applies `set` to the selected section, or to all three for QNTT_SECTION_ALL; false for any other
// selector.
template <class Setter> bool ForSections(CQN_ToolTip::ToolLayout& tool, UINT selector, Setter set)
{
    // QNTT_SECTION_ALL is the separate value 8, not the three selectors combined, which would be
    // 7.
    if (selector == QNTT_SECTION_ALL)
    {
        set(tool.header);
        set(tool.body);
        set(tool.footer);
        return true;
    }
    CQN_ToolTip::SectionRecord* section = SectionOf(tool, selector);
    if (!section)
        return false;
    set(*section);
    return true;
}

// The same, with QNTT_SECTION_TIP for the tool's own outer fields of the same names.
template <class Setter> bool ForSectionsOrTip(CQN_ToolTip::ToolLayout& tool, UINT selector, Setter set)
{
    // The setter is called with a ToolLayout here and with a SectionRecord otherwise, so it must
    // be generic and touch only fields that both have.
    if (selector != QNTT_SECTION_TIP)
        return ForSections(tool, selector, set);
    set(tool);
    return true;
}

bool DropShadowSupported()
{
    const QnOSAL::QnOSVersionInfoWindows version;
    const auto release = version.GetWindowsVersion();
    return release >= QnOSAL::QnOSVersionInfoWindows::eWindowsXP;
}
} // namespace

BEGIN_MESSAGE_MAP(CQN_ToolTip, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CQN_ToolTip::CQN_ToolTip()
{
    // The default style and colours are copied now; a later SetDefaultStyle or SetDefaultColor
    // does not by itself change the template of an instance that already exists.
    m_template.rect = {0, 0, 0, 0};
    m_template.nStyle = m_dwDefaultStyle;
    m_template.crBorder = m_crDef[eBorder];
    m_template.nBorderSize = 2;
    m_template.rcSpacing = {3, 3, 3, 3};
    m_template.szRound = {11, 11};
    m_template.header = DefaultSection(m_crDef[eBkgHead]);
    m_template.body = DefaultSection(m_crDef[eBkgBody]);
    m_template.footer = DefaultSection(m_crDef[eBkgFoot]);
    m_template.nForcedWidth = -1;
    ++m_lInstanceCounter;
    m_TooltipList.AddTail(this);
}

CQN_ToolTip::~CQN_ToolTip()
{
    // Taken off the list first, so that StopAllToolTips cannot reach a tip that is being torn
    // down.
    if (POSITION at = m_TooltipList.Find(this))
        m_TooltipList.RemoveAt(at);
    if (m_hWnd)
        KillTimer(QNTT_TIMER_SHOW);
    HideToolTip();
    m_tools.clear();
    m_nToolCount = 0;
    m_fonts.clear();
    // Destroyed here rather than left to CWnd's destructor, which runs when this class's members
    // are already gone.
    if (m_hWnd)
        DestroyWindow();
    if (--m_lInstanceCounter == 0)
    {
        delete m_pDIBPlain;
        delete m_pDIBPress;
        delete m_pDIBMover;
        // Nulled because the slots outlive the instances: a tip made later must find them empty,
        // not pointing at deleted pictures.
        m_pDIBPlain = m_pDIBPress = m_pDIBMover = nullptr;
    }
}

// Registers a window class unless m_strClassName names one, settles the style file's path, creates
// the window and then sets up the base font and tool 0. The class style counts only when the class
// is registered here.
BOOL CQN_ToolTip::Create(CWnd* parent, DWORD classStyle, const char* styleSection)
{
    if ((classStyle & CS_DROPSHADOW) && !DropShadowSupported())
        classStyle &= ~CS_DROPSHADOW;
    CString className = m_strClassName;
    if (className.IsEmpty())
    {
        HBRUSH brush = qnlibs::tooltip::detail::ClassBrush(m_crDef[eBkgBody]);
        // MFC derives the class name from these arguments, so tips with the same style and brush
        // share one class.
        className = AfxRegisterWndClass(classStyle, nullptr, brush, nullptr);
        if (className.IsEmpty())
            return FALSE;
    }

    // The style file lies below the executable's folder; the host may move it.
    const QnOSAL::QnPath folder(QnOSAL::QnPath::eExecutableFolder, nullptr);
    QnOSAL::QnPath combined;
    QnOSAL::QnPath::CombinePath(folder, QnOSAL::QnPath(kSurfaceIni), combined);
    const char* full = combined;
    // At least MAX_PATH bytes give the hook room for another path, and a longer path still fits
    // with its terminator. The zero fill supplies that terminator, as memcpy copies only the
    // characters.
    std::vector<char> buffer(std::max<size_t>(MAX_PATH, strlen(full) + 1), '\0');
    memcpy(buffer.data(), full, strlen(full));
    VerifySurfaceIniPath(buffer.data(), int(buffer.size()), folder.GetRoot(), folder.GetDir(), kSurfaceIni, nullptr);
    // Ends the string even if the hook filled the buffer to its last byte.
    buffer.back() = '\0';
    m_iniPath = buffer.data();

    const BOOL created =
        CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr);
    // The name serves one Create only and is cleared before the result is tested, so a failed
    // attempt uses it up too.
    m_strClassName.Empty();
    if (!created)
    {
        SetOwner(nullptr);
        m_hParent = nullptr;
        m_dwShowFlags &= ~QNTT_FLAG_CREATED;
        return FALSE;
    }
    SetOwner(parent);
    m_hParent = parent ? parent->GetSafeHwnd() : nullptr;
    m_dwShowFlags |= QNTT_FLAG_CREATED;

    // Comes before the style section is read, so that on a new tip the base font takes record 0,
    // the number by which links name it.
    AddBaseFontRecord();
    if (!AddTool(static_cast<const char*>(nullptr), nullptr))
        return FALSE;
    if (styleSection)
    {
        AddTTStyleFromINI(styleSection, 0, m_iniPath);
        // Copies only the ToolLayout part of tool 0; its id, text, links and pictures stay out of
        // the template.
        if (ToolEntry* first = GetEntry(0u))
            m_template = *first;
    }
    return created;
}

// Class-wide settings

void CQN_ToolTip::SetDefaultColor(TTooltipColor index, COLORREF color)
{
    if (index >= 0 && index < eColorCount)
        m_crDef[index] = color;
}

void CQN_ToolTip::SetDefaultStyle(DWORD style)
{
    m_dwDefaultStyle = style;
}

void CQN_ToolTip::SetDefaultLnkBitmaps(CQN_DIB* plain, CQN_DIB* pressed, CQN_DIB* mover)
{
    auto replace = [](CQN_DIB*& slot, CQN_DIB* picture) {
        // Passing the picture already in the slot must do nothing, or it would be deleted and then
        // kept. Each slot deletes its own picture, so one object must not fill two slots.
        if (!picture || picture == slot)
            return;
        delete slot;
        slot = picture;
    };
    replace(m_pDIBPlain, plain);
    replace(m_pDIBPress, pressed);
    replace(m_pDIBMover, mover);
}

void CQN_ToolTip::StopAllToolTips()
{
    // GetNext moves the position on before the tip is stopped, so the walk does not need the
    // current entry to stay listed.
    for (POSITION at = m_TooltipList.GetHeadPosition(); at;)
        m_TooltipList.GetNext(at)->StopToolTip();
}

void CQN_ToolTip::SetFont(CFont* font, BOOL redraw)
{
    LOGFONTA description;
    // The description is read before the old font is deleted, so even m_fntFont itself may be
    // passed. A null or unreadable font changes nothing.
    if (!font || !font->GetLogFont(&description))
        return;
    qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &description, true, 0, 0);
    m_fntFont.DeleteObject();
    if (!m_fntFont.CreateFontIndirect(&description))
        return;
    // Measuring takes the window's DC, so without a window the bubble height keeps its former
    // value. A font 14 high without external leading and a border of 1 give 14 + 0 + 6 = 20.
    if (m_hWnd)
    {
        CClientDC dc(this);
        CSelectObject selection(dc, &m_fntFont);
        TEXTMETRICA metrics = {};
        dc.GetTextMetrics(&metrics);
        m_nBubbleHeight = metrics.tmHeight + metrics.tmExternalLeading + 6 * GetSystemMetrics(SM_CYBORDER);
        if (redraw)
            RedrawWindow();
    }
}

bool CQN_ToolTip::EnableAlphaBlending(bool enable)
{
    m_bAlphaBlending = enable && QNGUI_GetProcAlphaBlend() != nullptr;
    return m_bAlphaBlending;
}

void CQN_ToolTip::SetToolTime(UINT milliseconds)
{
    m_nToolTime = milliseconds;
}

void CQN_ToolTip::SetToolTipFlags(long value, long mask)
{
    // Flags 0x05 with value 0x10 and mask 0x14 become 0x10 | 0x01 = 0x11: the timer bit goes, the
    // created bit stays. Mask 0 overwrites the state bits as well, QNTT_FLAG_CREATED included.
    if (mask == 0)
        m_dwShowFlags = DWORD(value);
    else
        m_dwShowFlags = (DWORD(value) & DWORD(mask)) | (m_dwShowFlags & ~DWORD(mask));
}

void CQN_ToolTip::SetCompleteIniPath(const char* path)
{
    // The path is class-wide, so this changes the style file for every tip, until the next Create
    // sets it again. Null is stored as an empty path.
    m_iniPath = path ? path : "";
}

const char* CQN_ToolTip::GetCompleteIniPath() const
{
    return m_iniPath;
}

// The font table's record of the base font: the first Create also makes the base font itself.
void CQN_ToolTip::AddBaseFontRecord()
{
    FontRecord record;
    record.pFont = std::make_unique<CFont>();
    LOGFONTA description = {};
    // When the shared base font exists already, from an earlier Create or SetFont, the record gets
    // a font of its own made from the same description, so that it can be freed with this tip.
    if (m_fntFont.GetSafeHandle() && m_fntFont.GetLogFont(&description))
    {
        qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &description, true, 0, 0);
        record.pFont->CreateFontIndirect(&description);
    }
    else
    {
        CClientDC dc(this);
        // A negative height asks for a character height rather than a cell height; at 144 dpi this
        // gives 4 - 22 = -18.
        description.lfHeight = 4 - MulDiv(11, dc.GetDeviceCaps(LOGPIXELSY), 72);
        description.lfCharSet = g_DefaultCharSet;
        description.lfQuality = DEFAULT_QUALITY;
        description.lfClipPrecision = 0x12;
        description.lfPitchAndFamily = 0x20;
        lstrcpynA(description.lfFaceName, "Quenor Corpid", LF_FACESIZE);
        qngui::locale::CQNLocaleSupport::AdjustLogFont(nullptr, &description, true, 0, 0);
        m_fntFont.DeleteObject();
        m_fntFont.CreateFontIndirect(&description);
        record.pFont->CreateFontIndirect(&description);
        // GetTextMetrics describes the font selected into the DC, so the new font must be selected
        // first.
        CSelectObject selection(dc, &m_fntFont);
        TEXTMETRICA metrics = {};
        dc.GetTextMetrics(&metrics);
        m_nBubbleHeight = metrics.tmHeight + metrics.tmExternalLeading + 6 * GetSystemMetrics(SM_CYBORDER);
    }
    m_fonts.push_back(std::move(record));
}

// Tools

bool CQN_ToolTip::AddTTElement()
{
    // Tools in use fill the first m_nToolCount places. When these are used up the table grows by a
    // block, so the 17th tool takes it from 16 to 32 places. Growing may move the entries: a
    // ToolEntry pointer or reference must not be kept across this call.
    if (m_nToolCount >= m_tools.size())
    {
        const size_t size = m_tools.size() + kToolBlock;
        m_tools.resize(size);
        // New entries start with id 0, which is a valid id, so they have to be marked free.
        for (size_t i = m_nToolCount; i < size; ++i)
            m_tools[i].id = kNoTool;
    }
    ++m_nToolCount;
    return true;
}

// The caller must set the id before this call, since it becomes the active one, and the rectangle
// after it, since the template's rectangle overwrites the entry's. Lines, links and pictures are
// not cleared here.
void CQN_ToolTip::InitTTElement(ToolEntry* entry, const char* text)
{
    static_cast<ToolLayout&>(*entry) = m_template;
    m_nActiveId = entry->id;
    entry->pszText = ParseXMLString(text);
}

BOOL CQN_ToolTip::AddTool(UINT id, RECT* rect)
{
    if (id == kNoTool || GetEntry(id))
        return FALSE;
    CString text;
    // A missing string resource is no failure: the tool is added all the same, with a null text.
    const bool hasText = text.LoadString(id) != FALSE;
    AddTTElement();
    ToolEntry& entry = m_tools[m_nToolCount - 1];
    entry.id = id;
    InitTTElement(&entry, hasText ? static_cast<const char*>(text) : nullptr);
    if (rect)
        entry.rect = *rect;
    return TRUE;
}

int CQN_ToolTip::AddTool(const char* text, RECT* rect)
{
    // With ids 0, 1 and 3 in use the loop stops at 2 and the answer is 3. Adding 1 keeps the valid
    // id 0 apart from a failure.
    UINT id = 0;
    while (GetEntry(id))
        ++id;
    AddTTElement();
    ToolEntry& entry = m_tools[m_nToolCount - 1];
    entry.id = id;
    InitTTElement(&entry, text);
    if (rect)
        entry.rect = *rect;
    return int(id) + 1;
}

BOOL CQN_ToolTip::SetTool(const char* text, UINT id, const RECT* rect)
{
    if (m_bNotifyNonControls)
        return TRUE;
    // The first place answers to id 0 from here on, whatever id it had, so id 0 can be set as soon
    // as there is a tool.
    if (m_nToolCount > 0)
        m_tools[0].id = 0;
    ToolEntry* entry = GetEntry(id);
    if (!entry)
        return FALSE;
    SetToolActive(id);
    // Must come before InitTTElement, which replaces only layout and text; the old links and
    // pictures would otherwise stay with the new text. The entry pointer stays valid, as the table
    // itself does not change.
    DelTool(id);
    InitTTElement(entry, text);
    // Without a rectangle the tool is left with the template's, not with its former one.
    if (rect)
        entry->rect = *rect;
    return TRUE;
}

void CQN_ToolTip::DelTool(UINT id)
{
    ToolEntry* entry = GetEntry(id);
    if (!entry)
        return;
    entry->pszText.reset();
    entry->lines.clear();
    entry->links.clear();
    entry->statics.clear();
}

void CQN_ToolTip::ResetAllTools()
{
    for (UINT i = 0; i < m_nToolCount; ++i)
    {
        // DelTool finds the tool by its id, so the id may be cleared only afterwards. The table
        // keeps its size, and later tools use the places again.
        DelTool(m_tools[i].id);
        m_tools[i].id = kNoTool;
    }
    m_nToolCount = 0;
}

void CQN_ToolTip::ChangeStyle(UINT id, UINT style)
{
    ToolEntry* entry = GetEntry(id);
    // Takes 0, 1 or 2; a greater value, such as both styles combined (3), leaves the style as it
    // is.
    if (entry && style <= QNTT_STYLE_BALLOON)
        entry->nStyle = style;
}

CQN_ToolTip::ToolEntry* CQN_ToolTip::GetEntry(UINT id)
{
    // Free places carry this id, so it must never be looked up as if it were a tool.
    if (id == kNoTool)
        return nullptr;
    for (UINT i = 0; i < m_nToolCount; ++i)
    {
        if (m_tools[i].id == id)
            return &m_tools[i];
    }
    return nullptr;
}

CQN_ToolTip::ToolEntry* CQN_ToolTip::GetEntry(const RECT* rect)
{
    if (!rect)
        return nullptr;
    for (UINT i = 0; i < m_nToolCount; ++i)
    {
        // All four coordinates must be equal; of several tools with the same rectangle the first
        // in the table is found.
        if (EqualRect(&m_tools[i].rect, rect))
            return &m_tools[i];
    }
    return nullptr;
}

CQN_ToolTip::ToolEntry* CQN_ToolTip::GetEntry(CPoint* point)
{
    if (!point)
        return nullptr;
    for (UINT i = 0; i < m_nToolCount; ++i)
    {
        const RECT& r = m_tools[i].rect;
        // Right and bottom edges count as inside, unlike with PtInRect: a rectangle from (0, 0) to
        // (10, 10) contains (10, 10). Where tools overlap, the one earlier in the table wins.
        if (point->x >= r.left && point->x <= r.right && point->y >= r.top && point->y <= r.bottom)
            return &m_tools[i];
    }
    return nullptr;
}

bool CQN_ToolTip::FindToolByID(UINT id)
{
    return GetEntry(id) != nullptr;
}

bool CQN_ToolTip::SetToolActive(UINT id)
{
    // An unknown id leaves the active tool as it was.
    if (!GetEntry(id))
        return false;
    m_nActiveId = id;
    return true;
}

// Sections

BOOL CQN_ToolTip::SetRange(UINT section, COLORREF background, COLORREF text, int lines, UINT alignment,
                           COLORREF borderColor, UINT borderSize, RECT spacing, UINT id)
{
    ToolEntry* entry = GetEntry(id);
    // An unknown tool or selector gives FALSE and changes nothing; QNTT_SECTION_TIP is refused
    // too, as the outer frame lacks most of these fields. The section's height is not set, since
    // the text layout computes it.
    return entry && ForSections(*entry, section, [&](SectionRecord& s) {
               s.crBackground = background;
               s.crText = text;
               s.nNumOfLines = lines;
               s.nAlignment = alignment;
               s.crBorder = borderColor;
               s.nBorderSize = int(borderSize);
               s.rcSpacing = spacing;
           });
}

BOOL CQN_ToolTip::SetNumOfLines(UINT section, int lines, UINT id)
{
    ToolEntry* entry = GetEntry(id);
    return entry && ForSections(*entry, section, [lines](SectionRecord& s) { s.nNumOfLines = lines; });
}

BOOL CQN_ToolTip::SetBGColor(UINT section, COLORREF color, UINT id)
{
    ToolEntry* entry = GetEntry(id);
    return entry && ForSections(*entry, section, [color](SectionRecord& s) { s.crBackground = color; });
}

BOOL CQN_ToolTip::SetTextColor(UINT section, COLORREF color, UINT id)
{
    ToolEntry* entry = GetEntry(id);
    return entry && ForSections(*entry, section, [color](SectionRecord& s) { s.crText = color; });
}

BOOL CQN_ToolTip::SetAlignment(UINT section, UINT alignment, UINT id)
{
    ToolEntry* entry = GetEntry(id);
    return entry && ForSections(*entry, section, [alignment](SectionRecord& s) { s.nAlignment = alignment; });
}

BOOL CQN_ToolTip::SetBorderStyle(UINT section, COLORREF color, UINT size, UINT id)
{
    // Generic because it is applied to sections and to the tool itself. QNTT_SECTION_ALL sets the
    // three sections but not the outer border, which takes a call with QNTT_SECTION_TIP.
    auto set = [&](auto& target) {
        target.crBorder = color;
        target.nBorderSize = int(size);
    };
    ToolEntry* entry = GetEntry(id);
    return entry && ForSectionsOrTip(*entry, section, set);
}

BOOL CQN_ToolTip::SetSpacing(UINT section, RECT spacing, UINT id)
{
    auto set = [&spacing](auto& target) { target.rcSpacing = spacing; };
    ToolEntry* entry = GetEntry(id);
    return entry && ForSectionsOrTip(*entry, section, set);
}

// The host's hooks do nothing by default.

void CQN_ToolTip::VerifySurfaceIniPath(char*, int, const char*, const char*, const char*, const char*) {}

void CQN_ToolTip::VerifyDefaultLnkBitmapPath(char*, int, const char*, const char*, const char*, const char*,
                                             TTooltipBitmap)
{
}

// Leaves the result untouched, so a caller must set it to 0 beforehand to read the default as no
// text.
void CQN_ToolTip::External_DLQSetToolTipText(int*, CPoint, CWnd*, UINT, int) {}

BOOL CQN_ToolTip::External_GetNewStyleDialogIdFromWindow(UINT*, HWND)
{
    return FALSE;
}

bool CQN_ToolTip::External_CheckSaveFenwoldToolTipFlag(bool)
{
    // True lets relaying and showing go ahead; an override answers false to veto them.
    return true;
}

void CQN_ToolTip::External_CheckToolTipColors(COLORREF*, COLORREF*) {}

UINT CQN_ToolTip::External_GetWindowsMessage(UINT message)
{
    // An override can give the message another number here, for instance when the default one
    // clashes with a message of the host.
    return message;
}
