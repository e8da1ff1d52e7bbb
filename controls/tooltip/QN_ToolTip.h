// CQN_ToolTip: the library's rich tool-tip window. A host makes one per window it wants tips for
// (the owner), registers tools (rectangles in the owner's client coordinates, each with a tagged
// text) and relays its mouse moves; the tip shows after the mouse rested on a tool, as a plain
// rectangle, a rounded rectangle or a balloon, fades in when alpha blending is on, and hides when
// the cursor leaves. A tool holds a header, a body and a footer, text and graphic links and static
// pictures, styled from a style file (an INI file read key by key with GetPrivateProfileStringA).
//
// Ownership: every tool owns its text, line table, links (their pictures, texts and the action data
// the library copied) and static pictures; a host's action value for flags 1 to 3 is stored as it
// is and never freed. The default link pictures and the base font are class-wide: the pictures go
// with the last instance, the font at unload. Instances list themselves in m_TooltipList.
// Messages handled: WM_PAINT, WM_PRINTCLIENT, WM_ERASEBKGND, WM_SETTEXT (measures and sizes the
// window), WM_TIMER, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP.
// Sent: QNTT_MSG_LINKCLICKED (through External_GetWindowsMessage), posted to the window given to
// Create when a link is released: wParam the link's action flag, lParam atol of the action text for
// flags above 3, else the action value. Without an owner it goes to the thread's queue.
// Timers: QNTT_TIMER_SHOW (the delay, then the checks while shown), QNTT_TIMER_NONCONTROL (500 ms,
// one shot) and QNTT_TIMER_FADE (40 ms).
// Kept as they always were, although they look odd: a link click without an owner goes to the
// thread's queue; the base font is 4 - MulDiv(11, LOGPIXELSY, 72) high (-11 at 96 dpi); every line
// is drawn in the body's text colour; every paint restarts the fade from 0; every reading operation
// reads the style file again.
// The host's hooks (the External_ and Verify overridables) and the owner's handlers are host code: a
// host may delete the tip or destroy its window in any of them, and the tip touches nothing of itself
// afterwards (QNLifeToken.h); ActionToolTip and ShowToolTip then answer FALSE.
// Thread: the user-interface thread only; the class-wide state is not locked.
#pragma once
#include <windows.h>

#include <afxtempl.h>
#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "QNDCLayer.h"
#include "QNGUIExport.h"
#include "QNLifeToken.h"
#include "QN_DIB.h"
#include "QnPath.h"

// Show flags (SetToolTipFlags, ActionToolTip)
#define QNTT_FLAG_CREATED 0x01    // the window exists
#define QNTT_FLAG_SHOWN 0x02      // state: the tip shows
#define QNTT_FLAG_TIMER 0x04      // the show timer runs: the delay, or the checks while shown
#define QNTT_FLAG_GROWONLY 0x08   // the next sizing keeps the window at least as large
#define QNTT_FLAG_ABOVE 0x10      // place the tip above the cursor
#define QNTT_FLAG_SINGLELINE 0x20 // the whole text on one line, line feeds shown as blanks
#define QNTT_FLAG_SECTIONED 0x40  // state: two lines or more, painted in framed sections
#define QNTT_FLAG_FADEIN 0x80     // fade in (with alpha blending on)

// Section selectors of the section setters
#define QNTT_SECTION_HEADER 1
#define QNTT_SECTION_BODY 2
#define QNTT_SECTION_FOOTER 4
#define QNTT_SECTION_ALL 8
#define QNTT_SECTION_TIP 16 // the outer border and spacing (SetBorderStyle, SetSpacing)

// Tool styles
#define QNTT_STYLE_ROUNDED 1
#define QNTT_STYLE_BALLOON 2 // wins over rounded; both give a balloon with a rounded body

// Timer ids of the tip window
#define QNTT_TIMER_SHOW 739314
#define QNTT_TIMER_NONCONTROL 739315
#define QNTT_TIMER_FADE 739316

// Posted to the owner when a link is released on.
#define QNTT_MSG_LINKCLICKED 0x9025

// Bytes of a parsed tip text that stand for the next link.
#define QNTT_MARKER_GRAPHLINK '\x01'
#define QNTT_MARKER_TEXTLINK '\x02'

class QNGUI_API CQN_ToolTip : public CWnd, public CQNLifeToken
{
  public:
    // Index into m_crDef; the style-file key that overrides each is named beside it.
    enum TTooltipColor
    {
        eLnkPlain = 0, // "LNKColor_PLAIN"
        eLnkPress = 1, // "LNKColor_PRESS"
        eLnkMover = 2, // "LNKColor_MOVER"
        eBkgFoot = 3,  // "BKGColor_Foot"
        eBkgHead = 4,  // "BKGColor_Head"
        eBkgBody = 5,  // "BKGColor_Body"
        eTxtFoot = 6,  // "TXTColor_Foot"
        eTxtHead = 7,  // "TXTColor_Head"
        eTxtBody = 8,  // "TXTColor_Body", the text colour of all three sections
        eBorder = 9,   // "BORDERColor"
        eColorCount = 10
    };

    // The default link pictures, as the path hook names them.
    enum TTooltipBitmap
    {
        eBitmapPlain = 1,
        eBitmapMover = 2,
        eBitmapPress = 3
    };

    // One of a tool's three sections (header, body, footer).
    struct SectionRecord
    {
        COLORREF crBackground;
        COLORREF crText; // stored; every line is drawn in the body's
        int nHeight;     // computed by the text layout
        int nNumOfLines; // header: the first lines, footer: the last lines; the body's is stored only
        UINT nAlignment; // TA_LEFT, TA_RIGHT or TA_CENTER; other values start lines at x 0
        COLORREF crBorder;
        int nBorderSize;
        RECT rcSpacing;
    };

    // Style and layout of a tool: what the template carries into every new or reset tool.
    struct ToolLayout
    {
        RECT rect; // in the owner's client coordinates
        UINT nStyle;
        COLORREF crBorder;
        int nBorderSize;
        RECT rcSpacing;
        SIZE szRound; // ellipse of the rounded corners
        SectionRecord header;
        SectionRecord body;
        SectionRecord footer;
        int nForcedWidth; // the window width words wrap at; negative: none
    };

    struct LineRecord
    {
        int cx;
        int cy;
    };

    struct LinkRecord
    {
        RECT rect; // hit area in the tip's client coordinates, written by painting
        bool bGraphic;
        std::unique_ptr<CQN_DIB> pMover, pPress, pPlain; // graphic links: cut-outs
        std::unique_ptr<char[]> pszText;                 // a text link's text, a graphic link's caption
        COLORREF crPlain, crMover, crPress;              // a text link's text colours
        int nLeftSlice, nRightSlice;                     // unstretched ends of a graphic link; -1 none
        UINT nActionFlag;                                // 0: the link does not react
        void* pActionData;                               // posted for flags 1 to 3
        std::unique_ptr<char[]> pOwnedAction;            // the action text the library copied
        UINT nFont;                                      // record of the font table; 0 the base font
        int nState;                                      // 1 plain, 2 mouse over, 3 pressed
    };

    struct StaticDIBRecord
    {
        std::unique_ptr<CQN_DIB> pDIB;
        UINT nArea; // QNTT_SECTION_HEADER, _BODY, _FOOTER; any other value the whole tip
        POINT ptStart;
        bool bFlag;       // stored only
        UINT nAlignment;  // 0 top left ... 8 bottom right, row by row
        POINT ptHStretch; // left and right margin; both negative: no stretching
        POINT ptVStretch; // stored only
    };

    struct ToolEntry : ToolLayout
    {
        UINT id;                         // (UINT)-1 marks a free entry
        std::unique_ptr<char[]> pszText; // the parsed text; null for none
        std::vector<LineRecord> lines;
        std::vector<LinkRecord> links;
        std::vector<StaticDIBRecord> statics;
    };

    struct FontRecord
    {
        CString strName; // the font section; empty for the base font
        std::unique_ptr<CFont> pFont;
    };

    // Construction
    CQN_ToolTip();
    ~CQN_ToolTip() override;
    CQN_ToolTip(const CQN_ToolTip&) = delete;
    CQN_ToolTip& operator=(const CQN_ToolTip&) = delete;

    using CWnd::Create;
    // Creates the window: a topmost tool popup without a platform owner, `parent` its owner for the
    // link messages. A style section styles tool 0 and every later tool. Non-zero on success.
    virtual BOOL Create(CWnd* parent, DWORD classStyle = 0, const char* styleSection = nullptr);

    // Attributes (class-wide)
    static COLORREF m_crDef[eColorCount];
    static CFont m_fntFont;         // the base font of all tips; made by the first Create
    static int m_nBubbleHeight;     // one text line of the base font plus borders
    static long m_lInstanceCounter; // live instances
    static CQN_DIB* m_pDIBPlain;    // the default link pictures; owned
    static CQN_DIB* m_pDIBPress;
    static CQN_DIB* m_pDIBMover;
    static DWORD m_dwDefaultStyle;                          // the style of new instances' template
    static CList<CQN_ToolTip*, CQN_ToolTip*> m_TooltipList; // live instances in construction order
    static QnOSAL::QnPath m_iniPath; // the style file; Create sets it below the executable's folder
    static CString m_strClassName;   // the class of the next Create; empty: one is registered

    // Operations (class-wide)
    static void SetDefaultColor(TTooltipColor index, COLORREF color);
    static void ReadDefaultColorsFromIni(const char* file, const char* section);
    static void SetDefaultStyle(DWORD style);
    // Takes each non-null picture and deletes the one it replaces.
    static void SetDefaultLnkBitmaps(CQN_DIB* plain, CQN_DIB* pressed, CQN_DIB* mover);
    static void StopAllToolTips();
    // The numbers of the key as a rectangle; 0 when the key is missing or empty.
    static int InternalReadControlValueFromFile(const char* file, const char* section, const char* key, CRect* out);
    // The same from m_iniPath; a missing key gives (0, 0, 1, 1) and 0.
    static int InternalReadControlValueFromIniFile(const char* section, const char* key, CRect* out, int reserved);

    // Operations
    // Rebuilds the base font of all tips from the font's description.
    void SetFont(CFont* font, BOOL redraw = TRUE);
    // On only when asked for and the platform blends; answers the resulting state.
    bool EnableAlphaBlending(bool enable);
    void SetToolTime(UINT milliseconds);
    // Mask 0 replaces the flags; otherwise only the bits of the mask take the value's.
    void SetToolTipFlags(long value, long mask);

    // Tools. Ids that name no tool make these answer 0 or do nothing.
    // Text from the string resource `id` along the resource chain; 0 when the id is in use.
    BOOL AddTool(UINT id, RECT* rect = nullptr);
    // The smallest free id plus 1; 0 on failure.
    int AddTool(const char* text, RECT* rect = nullptr);
    // Replaces the tool's content and layout (from the template) with the text; 1 and nothing done
    // while non-control notification is on; 0 without tool `id`.
    BOOL SetTool(const char* text, UINT id, const RECT* rect = nullptr);
    // Frees the tool's content; the tool, its id and rectangle stay.
    void DelTool(UINT id);
    void ResetAllTools();
    void ChangeStyle(UINT id, UINT style);
    BOOL SetRange(UINT section, COLORREF background, COLORREF text, int lines, UINT alignment, COLORREF borderColor,
                  UINT borderSize, RECT spacing, UINT id);
    BOOL SetNumOfLines(UINT section, int lines, UINT id);
    BOOL SetBGColor(UINT section, COLORREF color, UINT id);
    BOOL SetTextColor(UINT section, COLORREF color, UINT id);
    BOOL SetAlignment(UINT section, UINT alignment, UINT id);
    BOOL SetBorderStyle(UINT section, COLORREF color, UINT size, UINT id);
    BOOL SetSpacing(UINT section, RECT spacing, UINT id);

    // Content: links and pictures. Each append adds a blank and the link's marker to the tool's text.
    // For flags 1 to 3 the action value is stored as it is; above 3 it is a text the tip copies.
    int AppendTextLnk(UINT id, const char* text, UINT actionFlag, void* actionData, COLORREF* plain = nullptr,
                      COLORREF* pressed = nullptr, COLORREF* mover = nullptr);
    // Null pictures take the default link pictures.
    int AppendGraphLnk(UINT id, RECT* part, UINT actionFlag, void* actionData, CQN_DIB* plain = nullptr,
                       CQN_DIB* pressed = nullptr, CQN_DIB* mover = nullptr);
    int AppendTextLnkFromINI(UINT id, const char* section, const char* file = nullptr, const char* text = nullptr);
    int AppendGraphLnkFromINI(UINT id, const char* section, const char* file = nullptr);
    // A cut-out of `source` (the plain default link picture when null).
    bool AppendStaticDIB(UINT id, UINT area, RECT* part, CQN_DIB* source, CPoint start, bool flag, UINT alignment,
                         CPoint hStretch, CPoint vStretch);
    bool AppendStaticDIBFromINI(const char* section, UINT id);

    // Style file
    // The section's layout becomes the template of later tools (tool 0 keeps its own), and the
    // section's default colours are read.
    void SetStdLayoutFromINI(const char* section, const char* file = nullptr);
    // 1 when the key had a value; the colour is stored only when it is valid.
    virtual int ReadControlColorFromFile(const char* file, const char* section, const char* key, COLORREF* out,
                                         int reserved);
    // From m_iniPath; with `offset` the section's "SectionOffset" shifts what was read.
    virtual int ReadControlValueFromIniFile(const char* section, const char* key, CRect* out, int reserved, int offset);

    // Showing and hiding
    // The host's mouse moves, in its client coordinates, with its dialog id (0: the registered tools).
    void RelayMouseMove(CPoint point, UINT dialogId);
    // Shows the text as tool 0 at the screen point (the cursor for null); false when it cannot be set.
    virtual BOOL ShowToolTip(const char* text, CPoint* point, UINT flags);
    // Shows tool `id` at the screen point (the cursor for null) with the show flags.
    virtual BOOL ActionToolTip(UINT id, CPoint* point, UINT flags);
    void StopToolTip();
    // Tips for what is no tool (menu items): the tool under a cursor that rested 500 ms shows.
    void StartNotifyNonControls();
    void StopNotifyNonControls();
    void StopNotifyNonControls(const RECT* rect); // only when a tool has exactly this rectangle
    void CheckNotifyNonControls();
    bool IsOnToolTipLink();

  protected:
    // Overridables: the host's hooks
    // May rewrite the style file's path in the buffer (size bytes).
    virtual void VerifySurfaceIniPath(char* buffer, int size, const char* root, const char* dir,
                                      const char* relativePath, const char* reserved);
    // May rewrite the path of a default link picture in the buffer (size bytes).
    virtual void VerifyDefaultLnkBitmapPath(char* buffer, int size, const char* root, const char* dir,
                                            const char* fileName, const char* extension, TTooltipBitmap kind);
    // Sets *result non-zero when the host has a text at the point (and sets the tip's text itself).
    virtual void External_DLQSetToolTipText(int* result, CPoint point, CWnd* wnd, UINT dialogId, int reserved);
    virtual BOOL External_GetNewStyleDialogIdFromWindow(UINT* id, HWND window);
    // False vetoes relaying (showing false) and showing (showing true).
    virtual bool External_CheckSaveFenwoldToolTipFlag(bool showing);
    virtual void External_CheckToolTipColors(COLORREF* first, COLORREF* second);
    virtual UINT External_GetWindowsMessage(UINT message);

    // Implementation
    void SetCompleteIniPath(const char* path);
    const char* GetCompleteIniPath() const;
    void InitTTElement(ToolEntry* entry, const char* text);
    bool AddTTElement();
    ToolEntry* GetEntry(UINT id);
    ToolEntry* GetEntry(const RECT* rect);
    ToolEntry* GetEntry(CPoint* point);
    bool FindToolByID(UINT id);
    bool SetToolActive(UINT id);
    void HideToolTip();
    void StartTimer();
    void StopTimer(int killShowTimer);
    // Loads the default link pictures that are missing.
    void VerifyDefaultLnkBitmaps();
    int DoHitTest(CPoint point, CWnd* wnd);
    bool CheckMouseOnWindow();
    float GetMinCursorDistanceToUs();
    bool UsesAlphaPainting() const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    // Per instance
    DWORD m_dwShowFlags = 0;
    HWND m_hParent = nullptr; // the window given to Create
    POINT m_ptShown = {0, 0};
    HWND m_hWndUnderShowPoint = nullptr;
    int m_nCheckCount = 0;
    std::vector<ToolEntry> m_tools; // grows by 16 free entries
    UINT m_nToolCount = 0;
    POINT m_ptLastRelayed = {0, 0};
    UINT m_nActiveId = 0;
    bool m_bHostTextMode = false;
    bool m_bStopped = false;
    UINT m_nHostDialogId = 0;
    UINT m_nToolTime = 600;
    bool m_bNotifyNonControls = false;
    POINT m_ptNonControl = {-1, -1};
    std::vector<FontRecord> m_fonts;
    ToolLayout m_template;
    CQNDCLayer m_screenLayer, m_contentLayer, m_backgroundLayer;
    bool m_bFading = false;
    float m_fFadeAlpha = 0.f;
    bool m_bAlphaBlending = false;
    POINT m_ptContentOffset = {0, 0};
    bool m_bButtonDown = false;

  private:
    // The id of no tool: a free place in the tool table, and no tool active.
    static constexpr UINT kNoTool = UINT(-1);

    // Text layout (QN_ToolTipLayout.cpp)
    // Sizes lines, sections and window for text T of the active tool; answers the window size.
    SIZE MeasureText(CDC& dc, ToolEntry& tool, const char* text);
    std::string WrapText(CDC& dc, ToolEntry& tool);
    static int GetLineBreakNumber(const char* text);
    static bool GetStringWithoutLineBreak(const char* text, int index, char* buffer, int size);

    // Painting (QN_ToolTipPaint.cpp)
    CQNGoesOn PaintBackground(CDC& dc, const CRect& client);
    void PaintStaticPictures(CDC& dc, ToolEntry& tool, const CRect& client);
    void PaintContent(CDC& dc, const CRect& client);
    int DrawLink(CDC& dc, LinkRecord& link, int x, int y, int v);
    CFont* LinkFont(const LinkRecord& link);
    int LinkWidth(CDC& dc, const LinkRecord& link);
    void StartFade();
    void FadeStep();

    // Links (QN_ToolTipLinks.cpp)
    int AddLinkToTT(const char* text, COLORREF plain, COLORREF pressed, COLORREF mover, UINT actionFlag,
                    void* actionData, std::unique_ptr<char[]> ownedAction, UINT id);
    int AddLinkToTT(RECT* part, CQN_DIB* plain, CQN_DIB* pressed, CQN_DIB* mover, UINT actionFlag, void* actionData,
                    std::unique_ptr<char[]> ownedAction, UINT id);
    void AppendMarker(UINT id, char marker);
    CQNGoesOn PostLinkMessage(const LinkRecord& link);
    bool UpdateLinkStates(CPoint point);

    // Parsing (QN_ToolTipParser.cpp)
    std::unique_ptr<char[]> ParseXMLString(const char* text);
    void AddSingleTag(std::string& out, const char* tagStart, const char* tagEnd);
    void AddTag(std::string& out, const char* openStart, const char* openEnd, const char* innerLast,
                const char* closeEnd);
    static std::unique_ptr<char[]> AllocStringBuffer(const char* text);

    // Style file (QN_ToolTipStyleFile.cpp)
    int AddTTStyleFromINI(const char* section, int id, const char* file);
    int AddTextLinkFromINI(const char* section, const char* text, int id, const char* file);
    int AddGrafLinkFromINI(const char* section, const char* text, int id, const char* file);
    int AddTTFontFromINI(const char* fontSection, const char* ignored, int id, const char* file);
    UINT FindOrAddFont(const char* fontSection, const char* file);
    void AddBaseFontRecord();

    // Showing (QN_ToolTipShow.cpp)
    bool ArmTimer(UINT_PTR id, UINT milliseconds);
    CPoint CursorInParent() const;
    // What the public and protected functions of the same purpose do, answering whether the tip may go
    // on; the host's answer comes back through the last parameter.
    CQNGoesOn Relay(CPoint point, UINT dialogId);
    CQNGoesOn Action(UINT id, CPoint* point, UINT flags, BOOL& shown);
    CQNGoesOn HitTest(CPoint point, CWnd* wnd, int& result);
    CQNGoesOn MouseOnWindow(bool& on);
    CQNGoesOn OnShowTimer();
    CQNGoesOn OnNonControlTimer();
    CQNGoesOn CheckWhileShown();
    CQNGoesOn MoveOntoTip(CPoint point);
    void Dismiss();
};
