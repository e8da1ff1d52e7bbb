// CQN_Static: the skinned label. Shows a text (plain, 3-D, aligned, path-shortened, wrapped,
// truncated, turned, scrolling or markup) in a font and colour per look (normal, active, disabled),
// an icon, an animated icon and a background (grey, black, a colour, a skin picture cut from a sheet
// or built by the generic drawing options). It is also the end label of the skinned scroll bar, the
// label a combined-fader group lights, and, with QNS_CAPTIONSTATIC, the caption of its skinned dialog:
// it then shows the dialog's title and turns active and inactive with the dialog.
//
// Ownership: owns its drawer (CQN_StaticGUIBase), which holds every appearance value; the label keeps
// none of its own and its appearance accessors read and write the drawer. Shares its pictures.
// Creation: CreateDefaultStatic with a tagsQNSInitProperties record, Init on a window that exists, or
// CreateNormalDisplay from a legacy INI file. A label that takes mouse input needs SS_NOTIFY.
//
// Messages handled besides the window base's: WM_PAINT and WM_PRINTCLIENT (one path), WM_TIMER (the
// scroll timer), WM_DESTROY, WM_SIZE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_ENABLE,
// WM_SETTEXT, WM_GETFONT (a font that stays valid after the message: the drawer's font of the last
// drawn look, else one the label makes from the normal font description and keeps), STM_SETICON
// (answers its own wParam), WM_UPDATEUISTATE (answers 1).
// Notifications: to CQN_StaticListeners (see CQN_StaticListenerAccu): painted, each text output,
// presses, releases and moves (not while frozen). The label sends its parent nothing of its own; a
// click on a label with SS_NOTIFY still reaches the parent as the STATIC class's STN_CLICKED.
// Timers: the scroll timer, whose id is the label's CtrlID (30 ms); the window base's 333 and 666, so
// labels do not use those two ids. The animated icon runs on its own timer window.
// Listeners of the mouse callbacks may delete the label; the handlers do not touch it after a
// notification that did. Listeners of the drawing callbacks must not delete it.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "IQNAnimatedIcon.h"
#include "QNAnimatedIconControl.h"
#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"
#include "QNMemoryRCDrawer.h"
#include "QN_BeautyDialogDesignerListener.h"
#include "QN_SimpleControl.h"
#include "QN_StaticFlags.h"
#include "QN_StaticGUIBaseListener.h"
#include "QN_StaticListenerAccu.h"
#include "detail/QNParentBackground.h"
#include "detail/StaticStateFont.h"

class CIniFile;
class CQN_DIB;
class CQN_StaticGUIBase;

// Option bits of tagsQNSInitProperties: which fields CreateDefaultStatic applies. The bit 0x4
// (extended style) has no name.
constexpr DWORD QNS_OPT_NONE = 0x0;
constexpr DWORD QNS_OPT_SUBCLASS = 0x1;
constexpr DWORD QNS_OPT_CREATE = 0x2;
constexpr DWORD QNS_OPT_MOVEWINDOW = 0x8;
constexpr DWORD QNS_OPT_PREGENERIC = 0x10;
constexpr DWORD QNS_OPT_PREGENERICSTRUCT = 0x20;
constexpr DWORD QNS_OPT_INIT = 0x40;
constexpr DWORD QNS_OPT_BKGCOLOR = 0x80;
constexpr DWORD QNS_OPT_SETFONT = 0x100;
constexpr DWORD QNS_OPT_SETTEXTOFFSET = 0x200;
constexpr DWORD QNS_OPT_DISABLEDCOLOR = 0x400;
constexpr DWORD QNS_OPT_ACTIVECOLOR = 0x800;
constexpr DWORD QNS_OPT_SETACTIVE = 0x1000;
constexpr DWORD QNS_OPT_MINTEXTEXT = 0x2000;
constexpr DWORD QNS_OPT_MAXTEXTEXT = 0x4000;
constexpr DWORD QNS_OPT_CENTERTOMINEXT = 0x8000;
constexpr DWORD QNS_OPT_SETICONDIB = 0x10000;
constexpr DWORD QNS_OPT_SETICONOFFSET = 0x20000;
constexpr DWORD QNS_OPT_SETDRAWTEXTFLAGS = 0x40000;
constexpr DWORD QNS_OPT_SETICONINDEX = 0x80000;
constexpr DWORD QNS_OPT_SETICONANIMATION = 0x100000;
constexpr DWORD QNS_OPT_STARTICONANIMATION = 0x200000;
constexpr DWORD QNS_OPT_SIZETOMINEXT = 0x400000;

// The label's init-property record: plain data, copied member by member. Skin templates, the factory
// and the designer fill it, and the scroll bar and the combined-fader group embed it. Pictures are
// the caller's (or the template's); the label shares what it keeps of them.
struct tagsQNSInitProperties
{
    DWORD options = QNS_OPT_NONE;
    DWORD style = 0;          // CREATE: style of the window
    RECT rect = {0, 0, 0, 0}; // CREATE, MOVEWINDOW: in the parent's client coordinates
    DWORD exStyle = 0;        // bit 0x4: added to the window's extended style
    DWORD flags = 0;          // INIT: the QNS_ flags
    char text[2048] = {};     // INIT: the text (empty: none, or the window's with QNS_GETTEXT)
    int fontHeight = 0;       // INIT: lfHeight of the bold default font
    COLORREF textColor = 0;   // INIT: normal and active text colour
    CQN_DIB* dib = nullptr;   // INIT: the sheet the background is cut from
    RECT dibPlacement = {0, 0, 0, 0};
    RECT genericBorders = {0, 0, 0, 0};          // PREGENERIC: borders of the drawer's generic options
    unsigned int genericType = 0;                // PREGENERIC: their type; 0 keeps the drawer's
    tagsQNGUIGenericOptions genericOptions;      // PREGENERICSTRUCT
    COLORREF backgroundColor = 0;                // BKGCOLOR
    LOGFONTA font = {};                          // SETFONT: the font of all three looks
    RECT textOffset = {0, 0, 0, 0};              // SETTEXTOFFSET: insets of the text
    SIZE minTextExtent = {0, 0};                 // MINTEXTEXT
    SIZE maxTextExtent = {0, 0};                 // MAXTEXTEXT
    COLORREF disabledTextColor = 0;              // DISABLEDCOLOR
    COLORREF activeTextColor = 0;                // ACTIVECOLOR
    CQN_DIB* iconDib = nullptr;                  // SETICONDIB: the sheet of the animated icon
    RECT iconPlacement = {0, 0, 0, 0};           // SETICONDIB: the strip in the sheet
    int iconCount = 0;                           // SETICONDIB: frames in the strip
    int iconIndex = 0;                           // SETICONINDEX: the still frame
    int iconFlags = QNICON_FLG_DRAW_TRANSPARENT; // SETICONDIB: QNICON_FLG_ bits
    RECT iconOffset = {0, 0, 0, 0};              // SETICONOFFSET: insets of the icon area
    QNGUI_INFO_ICONANIMATION iconAnimation;      // SETICONANIMATION
    DWORD textFormat = 0;                        // SETDRAWTEXTFLAGS: the drawer's DrawText format
};

class QNGUI_API CQN_Static : public CQNMemoryRCDrawer<CQN_SimpleControl>,
                             public CQN_StaticListenerAccu,
                             public CQN_BeautyDialogDesignerListener,
                             public CQNAnimatedIconControl,
                             public CQN_StaticGUIBaseListener
{
    DECLARE_DYNAMIC(CQN_Static)

  public:
    CQN_Static();
    ~CQN_Static() override;

    // Attributes
    conceptual::Property<CQN_Static, RGBAColor<short>> DisabledTextColor;
    conceptual::Property<CQN_Static, RGBAColor<short>> ActiveTextColor;
    conceptual::Property<CQN_Static, SmartPointer<LOGFONTA>> DefaultFont;
    conceptual::Property<CQN_Static, SmartPointer<LOGFONTA>> DisabledFont;
    conceptual::Property<CQN_Static, SmartPointer<LOGFONTA>> ActiveFont;
    conceptual::Property<CQN_Static, SmartPointer<tagsQNGUIGenericOptions>, conceptual::PropertyReadOnly>
        GenericOptions;

    // The drawer; null only when it could not be made.
    CQN_StaticGUIBase* GetDrawer() const { return m_pDrawer.get(); }
    // The running scroll timer's id (the control id it was started with); 0 when none runs.
    UINT_PTR GetScrollTimerID() const { return m_bScrollTimerRunning ? m_nScrollTimerID : 0; }
    // The width of a text wider than the label; 0 when the text fits.
    int GetScrollWidth() const { return m_nScrollWidth; }

    // Operations: creation
    // Subclasses or creates the window and applies the record's bits in the label's order; ends with
    // OnControlInitialized. 0 when parent or record is missing or the window cannot be subclassed or
    // created; nothing is applied then.
    int CreateDefaultStatic(CWnd* parent, UINT id, tagsQNSInitProperties* record);
    // Flags, id, normal and active colour, text, caption role, background picture, icon, grey
    // background colour and a bold default font of fontHeight in all three looks.
    void Init(int id, const char* text, int fontHeight, DWORD textColor, DWORD flags, CQN_DIB* picture, CRect placement,
              int initialized);
    // The legacy path: colour, height and rectangle from a private-profile INI file. No window when the
    // height is 0 or less or the rectangle key is missing.
    void CreateNormalDisplay(const char* section, const char* name, UINT id, DWORD flags, int fontHeight,
                             const char* defaultPrefix, CIniFile& ini, CQN_DIB* picture, CWnd* parent);

    // Operations: text
    // With a non-zero refresh the scroll state is refreshed afterwards.
    void SetText(const char* text, int refresh);
    const char* GetText() const;
    // At most size - 1 characters and a terminating zero; nothing for a size of 0 or less.
    void GetText(char* buffer, int size);
    void SetInt(int value);
    // 1 to 4 decimals; any other count shows one.
    void SetFloat(float value, int decimals);

    // Operations: appearance (through the drawer)
    // Bits 2 (active), 1 (normal), 4 (disabled), in that order; answers the previous colour of the
    // last look handled, 0 when none was.
    COLORREF SetTextColor(COLORREF color, WORD states);
    // 2 active, 4 disabled, anything else normal.
    COLORREF GetTextColor(WORD state);
    void SetBackgroundColor(COLORREF color);
    COLORREF GetBackgroundColor() const;
    // state 1 normal, 2 active, 4 disabled or 7 all three; any other sets nothing.
    void SetFont(const LOGFONTA* font, WORD state);
    // Copies the normal (1) or active (2) description when one is set; always answers 0.
    int GetFont(LOGFONTA* font, WORD state);
    CRect SetTextOffset(const CRect& offset);
    CRect GetTextOffset();
    // -1 sets no explicit format. Answers the previous format (-1 without a drawer).
    int SetDrawTextFlags(int format, bool redraw);
    CSize SetMinimumTextExtend(const CSize& size);
    CSize SetMaximumTextExtend(const CSize& size);
    // The extent the text needs (the client size without a window or drawer).
    CSize GetCurrentMinExtend();
    // Takes the current minimum extent, keeping the centre with centre, else the top-left corner.
    void SizeToCurrentMinExtend(bool centre);
    // The placement of source becomes the background (built by the generic options with
    // QNS_GENERIC_GRAPHICS); then QNS_BITMAP_SIZE_CENTERED and QNS_BITMAP_SIZE place and size the label.
    // 0 for a missing source or a placement outside it (nothing changes), and when a listener of the
    // place or size took the label or its window away; 1 otherwise, also when the picture could not be
    // made (the previous one stays, and the label is not placed).
    int SetBackgroundDIB(CQN_DIB* source, CRect* placement);
    CQN_DIB* GetBackgroundDIB();
    // A copy becomes the drawer's generic options; null does nothing.
    void PreInitGenericOptions(tagsQNGUIGenericOptions* options);
    // Type (when not 0) and borders of the drawer's current options.
    void PreInitGenericOptions(CRect rect, unsigned int type);

    // Operations: state
    void SetActive(int active);
    void SetDisabled(int disabled);
    // A frozen label invalidates no window and reports no moves (presses and releases still).
    void Freeze(int freeze);
    void Invalidate(int erase);

    // Operations: scrolling
    void RefreshScrollState();
    // false keeps a running scroll timer and the offset through later refreshes.
    void ResetScrollTimer(bool reset);
    // How many "w" fit the client width with the font selected in dc (see MatchingCharacters).
    long GetMatchingCharacters(CDC* dc);

    // Overrides
    CQNGoesOn NotifyPropertyChanged(CQN_Sender* sender, int propertyId) override;
    void OnControlInitialized() override;
    unsigned int getStyle() override;
    // Only adds bits.
    void setStyle(unsigned int style) override;
    unsigned char getAlpha() override;
    void setAlpha(unsigned char alpha) override;
    RGBAColor<short> getBackgroundColor() override;
    void setBackgroundColor(RGBAColor<short> color) override;
    // The colour setters do nothing when red, green and blue stay.
    RGBAColor<short> getTextColor() override;
    void setTextColor(RGBAColor<short> color) override;
    CQNRect<int> getTextOffset() override;
    void setTextOffset(CQNRect<int> offset) override;
    unsigned int getTextFormat() override;
    void setTextFormat(unsigned int format) override;
    int getTextRotation() override;
    void setTextRotation(int rotation) override;
    virtual SmartPointer<tagsQNGUIGenericOptions> getGenericOptions();
    virtual RGBAColor<short> getDisabledTextColor();
    virtual void setDisabledTextColor(RGBAColor<short> color);
    virtual RGBAColor<short> getActiveTextColor();
    virtual void setActiveTextColor(RGBAColor<short> color);
    virtual SmartPointer<LOGFONTA> getActiveFont();
    virtual void setActiveFont(SmartPointer<LOGFONTA> font);
    virtual SmartPointer<LOGFONTA> getDefaultFont();
    virtual void setDefaultFont(SmartPointer<LOGFONTA> font);
    virtual SmartPointer<LOGFONTA> getDisabledFont();
    virtual void setDisabledFont(SmartPointer<LOGFONTA> font);

    // The icon's timer ticks (the window's WM_TIMER is OnTimer(UINT_PTR) below).
    using CQNAnimatedIconControl::OnTimer;

    // IQNMemoryRCDrawer
    void DrawToMemoryRC(IQNMemoryRC* rc) override;
    void DoMouseAction(const memorydrawing::MouseActionArgs& args, bool routed) override;
    // IQNAnimatedIconControl: the client rectangle shrunk by the icon offset.
    int GetAnimatedIconRect(RECT* rect) override;
    int InvalidateAnimatedIconRect() override;
    // CQN_BeautyDialogDesignerListener: only for a caption label.
    void qnbddSetText(CQN_Sender* sender, CWnd* dialog) override;
    void qnbddActivate(CQN_Sender* sender, CWnd* dialog, UINT state, CWnd* other, BOOL minimized) override;
    // CQN_StaticGUIBaseListener: the painted notice and the text offers go on to the label's
    // listeners; the icon callback draws the animated icon.
    bool qnsguibBackgroundDraw(CQN_Sender* sender, IQNMemoryRC* rc) override;
    bool qnsguibIconDraw(CQN_Sender* sender, IQNMemoryRC* rc, HICON icon, const CRect& rect) override;
    bool qnsguibDrawText(CQN_Sender* sender, const SDrawTextInfo& info) override;

  protected:
    // Implementation
    // Draws into the memory context; answers whether the caller may go on (the drawer tells listeners).
    virtual CQNGoesOn DrawStatic(CDC* dc);
    // Invalidate for the label's own steps; answers whether the caller may go on.
    CQNGoesOn Repaint(int erase);
    bool InitCaptionStatic();
    bool DeInitCaptionStatic();
    void CreateDrawer();
    void ReleaseDrawer();
    void InternLBtnDown(UINT flags, const CPoint& point);
    void InternLBtnUp(UINT flags, const CPoint& point);
    void InternMouseMove(UINT flags, const CPoint& point);

    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    bool IsMemoryDrawingActive();
    // Whether the label paints no fill of its own and its parent shows through.
    bool ShowsParent();
    void PaintTo(CDC* dc);
    void SetColorOfState(RGBAColor<short> color, int slot);
    RGBAColor<short> ColorOfState(int slot);
    void KillScrollTimer();
    void SendMouseAction(int action, UINT flags, const CPoint& point, int button);

    CQN_Static* m_pStaticOwner; // the properties reach their accessors through it
    std::unique_ptr<CQN_StaticGUIBase> m_pDrawer;
    qngui::controls::detail::CQNParentBackground m_ParentBackground; // what shows through
    UINT_PTR m_nScrollTimerID;  // the id the running scroll timer was started with
    bool m_bScrollTimerRunning; // the id alone cannot tell: a label's id may be 0
    int m_nScrollTime;          // ms the scroll timer has counted; the pause ends above 2000
    int m_nScrollWidth;         // width of a text wider than the label; 0 when it fits
    DWORD m_dwLastTick;         // clock of the last scroll bookkeeping
    int m_nFontHeight;          // the height given to Init
    bool m_bResetScroll;
    HWND m_hWndCaptionDialog; // the skinned dialog a caption label listens to; null when none
    qngui::statics::detail::CStaticStateFont m_fallbackFont; // WM_GETFONT's when the drawer has none
};
