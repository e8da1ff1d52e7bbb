// CQN_UniButton: the library's universal skinned button: push, check (QNB_STATUS), radio (QNB_RADIO),
// auto-repeat (QNB_PRESS_BUTTON), colour (QNB_COLORBUTTON), close, marker and icon button, and the inner
// button of the scroll bar, combo box, tabs, date-time picker and skinned dialog. The window owns input,
// the State bits, auto-repeat and the notifications; its drawer (CQN_UniButtonGUIBase, made by the
// constructor and owned) owns every picture, colour, font and text setting and paints.
//
// Window: a "Button" window made or subclassed by CreateDefaultButton, or a "Static" window made with
// CStatic::Create(text, WS_CHILD | WS_VISIBLE | SS_NOTIFY, ...) and then given a record without CREATE
// (composites and the settings-file creation do so). Either way the button paints it completely.
//
// State bits (State): 0x01 enabled, 0x02 pressed, 0x04 mouse over, 0x08 left button held, 0x10 right
// button held, 0x20 focus look, 0x40 check mark, 0x80 caption set, 0x400 frozen. Besides, BM_SETSTATE
// TRUE holds the pressed look (a drop-down container keeps its header pressed so) until FALSE; the
// system button class's own BM_SETSTATE messages (sent from its default handling) are ignored.
//
// Messages handled: mouse buttons and moves (through the dialog's drawing manager while memory drawing
// is active), WM_PAINT and WM_PRINTCLIENT (one path), WM_TIMER (auto-repeat, id 64), focus, WM_ENABLE,
// WM_SETTEXT, WM_GETFONT, WM_SIZE, WM_MOVE, WM_DESTROY, WM_STYLECHANGING, WM_GETDLGCODE, BM_GETCHECK,
// BM_SETCHECK, BM_SETSTATE, WM_KEYDOWN, WM_CAPTURECHANGED, "MyListBox.QueryDrop" and "MyListBox.DoDrop".
//
// To the parent window (the handle recorded at creation; WM_COMMAND carries CtrlID and the button's
// handle): an accepted left press sends 0x9029 and WM_COMMAND 0x9002 (posted with
// QNB_POSTMESSAGE_CTRL); every left press the listeners allowed and every right press send
// m_nButtonMsgId (when not 0); a release inside after an accepted press posts WM_COMMAND 0x9003 and
// BN_CLICKED; an auto-repeat tick posts BN_CLICKED; a double click sends BN_DOUBLECLICKED; a right
// click inside sends WM_COMMAND with code 2; the drop messages are relayed as 0x9000 and 0x9001.
// Listeners (CQN_UniButtonListener, registered on the button with registerListener) hear every event
// first; their sender is the button (m_pSender is the CQN_UniButton*) with its dialog control id, but
// with CtrlID for qnbCaptureReleased and qnbMouseLeave. Drop-down containers register as
// IQN_DropDownContainerOpenerListener (CQN_DropDownContainerOpenerListenerAccu::registerListener).
//
// Kept as the library always did, although they look odd: Page Up and Page Down press a button with
// the default keys mask, Space does not; a right click sends code 2; a double click gives a second
// 0x9003 and BN_CLICKED, so a check button toggles twice; qnbLButtonClicked and the click commands come
// only when a parent is recorded; WM_DESTROY clears the check mark (read GetCheck before the window
// goes); BM_SETCHECK removes WS_TABSTOP; auto-repeat reaches interval 0, the platform's shortest.
//
// Settings-file keys: the button composes "<name>_BTNTYPE", "_ANIMATION" and "_MOUSEOVER" for names of
// up to 53 characters (a longer name counts as a missing rectangle). The text keys go through
// CIniFile::ReadButtonControlValue, whose composed keys hold 39 characters: a name longer than 29
// characters may find its rectangle but miss some text keys.
//
// Listeners, the parent and drawing-manager callbacks may delete the button; the handlers do not touch
// it after that. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <memory>

#include "IQNTextFormat.h"
#include "QNAnimatedIconControl.h"
#include "QNBInitProperties.h"
#include "QNDialogSupportControls.h"
#include "QNGUIExport.h"
#include "QNMemoryRCDrawer.h"
#include "QNUniButtonTypes.h"
#include "QN_DropDownContainerOpener.h"
#include "QN_UniButtonGUIBase.h"
#include "QN_UniButtonGUIBaseListener.h"
#include "QN_UniButtonListenerAccu.h"

class CIniFile;
class CQN_DIB;
class IQNMultipleTextFormat;

// Messages the button sends or posts to its parent besides WM_COMMAND.
constexpr UINT QNWM_BUTTON_PRESSED = 0x9029;   // an accepted left press
constexpr UINT QNWM_BUTTON_QUERYDROP = 0x9000; // relayed "MyListBox.QueryDrop"
constexpr UINT QNWM_BUTTON_DROP = 0x9001;      // relayed "MyListBox.DoDrop"
// WM_COMMAND codes of the button.
constexpr UINT QNBN_PRESSED = 0x9002;  // an accepted left press
constexpr UINT QNBN_RELEASED = 0x9003; // a release inside after an accepted press, before BN_CLICKED
constexpr UINT QNBN_RCLICKED = 2;      // a right click inside

class QNGUI_API CQN_UniButton : public CQNMemoryRCDrawer<CQN_SimpleControl>,
                                public CQN_UniButtonListenerAccu,
                                public CQNAnimatedIconControl,
                                public CQN_UniButtonGUIBaseListener,
                                public CQN_DropDownContainerOpener,
                                public IQNDlgSupportListenerHost
{
    DECLARE_DYNAMIC(CQN_UniButton)

  public:
    enum : UINT_PTR
    {
        TimerIdRepeat = 64,
    };

    CQN_UniButton();
    ~CQN_UniButton() override;

    // Attributes (class-wide)
    // "MyListBox.DoDrop" and "MyListBox.QueryDrop"; 0 when a message could not be registered.
    static unsigned int regDoDropMsgID;
    static unsigned int regQueryDropMsgID;
    // While 0 no button draws anything.
    static int DrawAllowed;
    // Kept for hosts; effects are not animated.
    static int AnimationAllowed;

    // Attributes
    conceptual::Property<CQN_UniButton, CQN_UniButtonGUIBase::GenericOptionsPtr, conceptual::PropertyReadOnly>
        GenericOptions;
    // The drawer, for reading the button's appearance; null only when it could not be made.
    CQN_UniButtonGUIBase* GetDrawer() const { return m_pDrawer.get(); }

    // Listeners register on the button's own accumulator (CQN_UniButtonListener) unless they name
    // another base's.
    void registerListener(CQN_Listener* listener, long mask)
    {
        CQN_UniButtonListenerAccu::registerListener(listener, mask);
    }
    void unregisterListener(CQN_Listener* listener) { CQN_UniButtonListenerAccu::unregisterListener(listener); }

    // Operations: creation (QN_UniButtonCreation.cpp)
    // Applies the record's QNB_OPT_ bits in their steps; ends with OnControlInitialized. 0 for a null
    // argument, a failed subclassing (also of a missing item) or a failed creation.
    int CreateDefaultButton(CWnd* parent, UINT id, tagsQNBInitProperties* record);
    // On an existing window: the button's identity, flags and caption, then the pictures (standard 0,
    // second 1, third 2, pressed 5, disabled 6, all cut at placement). Mask and mask point are ignored.
    void Init(int id, CQN_DIB* standard, CQN_DIB* pressed, const char* text, DWORD flags, CQN_DIB* second,
              CQN_DIB* third, CQN_DIB* disabled, CRect placement, const CQN_DIB* mask, const POINT* maskPoint,
              DWORD extendedFlags, int initialized);
    // The same from bitmap resources (0: none); a second state without a resource stays unset.
    void Init(int id, int standard, int pressed, CString text, DWORD flags, int second, int third, int disabled,
              int mask, const POINT* maskPoint, DWORD extendedFlags, int initialized);
    void CreateNormalButton(CWnd* parent, UINT id, tagsQNBNormalButtonProperties* record);
    void CreateNormalButton(const char* section, const char* name, UINT id, DWORD flags, const char* text,
                            const char* defaultPrefix, CIniFile& ini, CQN_DIB* standard, CQN_DIB* pressed,
                            CQN_DIB* mouseOver, CQN_DIB* mask, CWnd* parent, DWORD extendedFlags, CQN_DIB* disabled);
    void CreateSampleButton(const char* section, const char* name, UINT id, DWORD flags, CIniFile& ini,
                            CQN_DIB* standard, CQN_DIB* pressed, CQN_DIB* second, CQN_DIB* third, CQN_DIB* mask,
                            CWnd* parent, DWORD extendedFlags, CQN_DIB* disabled);
    // 1 when the button's key was found; otherwise 0 with the rectangle (0, 0, 1, 1).
    static int GetParamsFromIni(const char* section, const char* name, QN_UNI_INIT_PARAMS& params, CIniFile& ini);

    // Operations: the window
    int GetCheck();
    // 2 counts as 1; unchecks the radio group when the mark goes on.
    void SetCheck(int check, int redraw);
    void Freeze(int freeze);
    void HiliteButton(int on);
    // A press and a release at the client rectangle's centre.
    void PressButton();
    // QNB_HANDLE_ bits of the keys that press the button.
    void HandleKeys(DWORD mask);
    // A rectangle whose size, when not empty, limits the copy of a paint.
    void SetClippingRegion(CRect& rect);
    // Which picture is the standard look (see CQN_UniButtonGUIBase::ChangeState); repaints with erase.
    void ChangeState(int state);
    int GetChangeState();
    DWORD GetButtonFlags(int extended);
    // new = (old AND NOT remove) OR add; answers 1 when the word changed. No repaint.
    int SetButtonFlags(DWORD add, DWORD remove, int extended);
    UINT GetCtrlID();
    int GetAutoAskUser();
    void SetAutoAskUser(int ask);
    void SetText(const char* text);
    CString GetText();
    // Nothing before initialisation; a frozen button's window is not invalidated.
    void Invalidate(int erase = TRUE);
    void InvalidateRect(const RECT* rect, int erase = TRUE);
    using CQNMemoryRCDrawer<CQN_SimpleControl>::SetParent;

    // Operations: appearance (QN_UniButtonAppearance.cpp)
    int SetDIB(int index, CQN_DIB* sheet, CRect* placement);
    int SetDIB(int index, int resourceId);
    // A picture laid out by its maker (a combo box's face): see CQN_UniButtonGUIBase::SetLaidOutDIB.
    // The standard picture sizes the button as SetDIB's does.
    int SetLaidOutDIB(int index, CQN_DIB* sheet, const CQN_GeneratedPicture::SLayout& layout);
    // A look identical to look `from`: see CQN_UniButtonGUIBase::ShareLaidOutDIB.
    int ShareLaidOutDIB(int index, int from);
    // The placement argument is not filled.
    CQN_DIB* GetDIB(int index, CRect* placement);
    void SetMouseOverState(CQN_DIB* sheet, CRect placement);
    // Sets state bit 0x04 when the resource loaded, else clears it; no repaint.
    void SetMouseOverState(UINT resourceId);
    // Each index other than -1 must name a picture; false, storing nothing, otherwise.
    bool SetMouseOverDIBs(short normal, short pressed);
    bool SetDisabledDIBs(short normal, short whileChecked);
    bool SetAnimationDIBs(short first, short second);
    // The text-colour forms repaint while a caption is set; 0xFFFFFFFF keeps a colour of the five form.
    COLORREF SetTextColor(COLORREF color);
    void SetTextColor(COLORREF standard, COLORREF pressed, COLORREF hilite, bool redraw);
    void SetTextColor(COLORREF standard, COLORREF pressed, COLORREF hilite, COLORREF pressedHilite, COLORREF disabled,
                      bool redraw);
    // type: one bit of 1 standard text, 2 pressed hilite text, 4 disabled text, 8 pressed text, 16 hilite
    // text, 32 background, 64 frame, 128 marker.
    bool SetColor(COLORREF color, UINT type, bool redraw);
    // 0xFFFFFFFF for an unknown type.
    COLORREF GetColor(UINT type);
    // state: 1 standard, 2 pressed, 4 disabled, 8 hilite; any other value sets all four.
    bool SetFont(const LOGFONTA* font, WORD state, bool redraw);
    UINT GetFont(LOGFONTA* out, WORD state);
    // A font made from the state's description, owned by the button and replaced by the next call.
    CFont* GetFont(WORD state);
    WORD GetButtonStateFont();
    IQNTextFormat::eTextFormats GetButtonStateTextFormat();
    // A format of 0 or more is also set.
    void SetTextOffset(const CRect& offset, int format);
    void SetTextOffset(int left, int top, int right, int bottom);
    CRect GetTextOffset();
    // Answers the previous format; after it the creation code chooses none.
    UINT SetTextFormat(UINT format);
    UINT GetTextFormat();
    CSize SetMinimumTextExtend(CSize& size);
    CSize SetMaximumTextExtend(CSize& size);
    CSize GetCurrentMinExtend(WORD reserved);
    void SizeToCurrentMinExtend(WORD reserved);
    void SetBorderStyle(tagsQNBBorderStyle* style);
    void SetBorderStyle(UINT style, CRect insets, WORD lineWidth, CSize corner, int penStyle, DWORD color);
    CRect GetBorderRect();
    void SetMarker(COLORREF color, CRect rect, UINT style);
    void PreInitGenericOptions(tagsQNGUIGenericOptions* options);
    void PreInitGenericOptions(CRect border, UINT type);
    // The colour dialog for the marker colour (it opens with it); 0xFFFFFFFF when cancelled.
    COLORREF ChangeColor(CWnd* owner);
    // The colour dialog with colour preset and the title as its caption; 1 with the chosen colour.
    static int AskUserForColor(CWnd* owner, COLORREF& color, CString* title);
    // Answers the previous level.
    static float SetGreyLevelForDisabled(float level);
    // Effects are recorded, not animated: Start and Stop answer false.
    void SetAnimation(DWORD type, int period, int parameter1, int parameter2, bool hover);
    void SetAnimation(QN_UNI_INIT_PARAMS params);
    bool StartAnimation(bool loop);
    bool StopAnimation();
    void FlashButton(UINT elapse);

    // Overrides
    CQNGoesOn NotifyPropertyChanged(CQN_Sender* sender, int propertyId) override;
    unsigned char getAlpha() override;
    void setAlpha(unsigned char alpha) override;
    CQNRect<int> getTextOffset() override;
    void setTextOffset(CQNRect<int> offset) override;
    unsigned int getTextFormat() override;
    void setTextFormat(unsigned int format) override;
    int getTextRotation() override;
    void setTextRotation(int rotation) override;
    bool getIsVisualRepresentationValid() override;
    virtual CQN_UniButtonGUIBase::GenericOptionsPtr getGenericOptions();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool IsMouseOnControl() override;
    void MouseLeave() override;
    // IQNMemoryRCDrawer
    void DrawToMemoryRC(IQNMemoryRC* rc) override;
    void DoMouseAction(const memorydrawing::MouseActionArgs& args, bool routed) override;
    bool IsHitByMouse(const CQNPoint<int>& point) override;
    // IQNAnimatedIconControl: the client rectangle shrunk by the icon offset.
    int GetAnimatedIconRect(RECT* rect) override;
    int InvalidateAnimatedIconRect() override;
    // CQN_UniButtonGUIBaseListener
    void qnubguiblOnBackgroundDraw(CQN_Sender* sender, CDC* dc) override;
    void qnubguiblOnIconDraw(CQN_Sender* sender, IQNMemoryRC* rc, HICON icon, CRect& rect) override;
    // IQNDlgSupportListenerHost: the button's accumulator for a CQN_UniButtonListener.
    CQN_ListenerAccu* GetListenerAccuFor(CQN_Listener* listener) override;

  protected:
    // Implementation
    CQNGoesOn InitBtnSettings(int id, const char* text, DWORD flags, DWORD extendedFlags);
    bool InitCloseButton();
    // The key press rule alone: presses the button for a key of the keys mask and answers 1.
    int KeyDown(UINT key);
    // The other buttons of the group hear BM_SETCHECK, and a host's may answer it.
    CQNGoesOn UncheckRadioButtons();
    // -1: the next interval of the series; any other value: that interval.
    void SetPressBtnTimer(int interval);
    void KillPressBtnTimer();
    // The end of every hold; answers whether the caller may go on.
    CQNGoesOn ReleaseButtonCapture();
    // Invalidate and InvalidateRect for the button's own steps; answer whether the caller may go on.
    CQNGoesOn Repaint(int erase);
    CQNGoesOn RepaintRect(const RECT* rect, int erase);
    // What both do after the window's invalidation: the drawer's, the drawing manager's, the paint at once.
    CQNGoesOn Refresh();
    virtual void LBtnDown(UINT flags, CPoint point, int fromWindow);
    virtual void LBtnUp(UINT flags, CPoint point, int fromWindow);
    virtual void LBtnDblClicked(UINT flags, CPoint point, int fromWindow);
    virtual void RBtnDown(UINT flags, CPoint point, int fromWindow);
    virtual void RBtnUp(UINT flags, CPoint point, int fromWindow);
    virtual void RBtnDblClicked(UINT flags, CPoint point, int fromWindow);
    virtual void MouseMoved(UINT flags, CPoint point, int fromWindow);
    // Answers whether the caller may go on: the drawer's callbacks reach the host.
    CQNGoesOn DrawButton(CDC* dc, const CRect& rect, IQNMemoryRC* rc);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    using CQNAnimatedIconControl::OnTimer; // the icon's timer ticks
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetFont(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnDestroy();
    afx_msg void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetState(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg LRESULT queryDrop(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT dropIt(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The effect settings SetAnimation records.
    struct SEffect
    {
        DWORD type = 0;
        int period = 500;
        int parameter1 = 0;
        int parameter2 = 0;
        bool hover = false;
    };

    UINT_PTR m_nRepeatTimerID; // 0 while no repeat timer runs
    int m_nRepeatInterval;     // of the next auto-repeat tick, ms
    SEffect m_effect;
    CPoint m_ptLastMouse; // of the previous move (the focus-on-mouse-over rule)
    CRect m_rcClipping;
    DWORD m_dwKeys;        // QNB_HANDLE_ bits
    bool m_bTextFormatSet; // SetTextFormat ran: creation chooses no format
    short m_nAnimationDIBs[2];
    int m_nAutoAskUser;
    short m_nDisabledIconAlpha;
    bool m_bPushed; // held pressed by BM_SETSTATE

  private:
    // SetCheck, answering whether the caller may go on (the state's listeners may be the host's).
    CQNGoesOn ChangeCheck(int check, int redraw);
    void CreateDrawer();
    void ReleaseDrawer();
    void Paint(CDC* dc);
    bool IsVirtualBlitting();
    bool IsMemoryDrawingActive();
    bool HasParent() const;
    // Sends (or posts) a message or a WM_COMMAND code to the recorded parent; answers whether the
    // caller may go on.
    CQNGoesOn ToParent(UINT message, WPARAM wParam, LPARAM lParam, bool post);
    CQNGoesOn CommandToParent(UINT code, bool post);
    CRect ClientRect() const;
    bool Inside(const CPoint& point) const;
    using MouseHandler = void (CQN_UniButton::*)(UINT, CPoint, int);
    void RouteMouse(int action, int button, UINT flags, CPoint point);
    void RouteOrHandle(int action, int button, UINT flags, CPoint point, MouseHandler handler);
    void RepaintIfCaptioned();
    // With QNB_BITMAP_SIZE, a new standard picture (index 0) sizes the button to it.
    void SizeToStandardPicture(int index);
    // Loads a bitmap resource into a picture slot; an empty slot gets a picture object first.
    int LoadResourcePicture(int index, long resourceId);
    bool SetDrawerFont(const CQN_UniButtonGUIBase::LogFontPtr& font, WORD state);

    CQN_UniButton* m_pButtonOwner; // GenericOptions reaches its getter through it
    std::unique_ptr<CQN_UniButtonGUIBase> m_pDrawer;
    std::unique_ptr<CFont> m_pCachedFont;    // GetFont(WORD)
    int m_nDefaultDepth;                     // inside the window's default procedure
    CQN_UniButtonListener* m_pCloseListener; // the parent registered by InitCloseButton
};
