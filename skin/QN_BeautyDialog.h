// CQN_BeautyDialog: the skinned dialog every host dialog derives from. It paints its own background
// (one of three pictures, plain or nine-grid, over an optional colour), a caption in a bitmap font,
// and gives its window a shape (a region picture, rounded corners or a polygon). It may hide its
// frame and non-client area and then drags and sizes itself by hit testing, carries drawn system
// buttons, composes memory-drawn child controls into one picture, darkens its surface with an
// overlay, and hosts the designer (its listeners, control records and INI path).
//
// Ownership: the dialog owns its pictures (copies cut from the sheets it is given), the caption
// font, the region picture, the background cache, the system buttons and every control handed to it
// with RegisterQNControl, which it deletes at every clean-up (a reload's too): a host registers its
// controls again in OnInitDialog. A region set on the window belongs to the window.
//
// Messages handled: WM_CREATE, WM_DESTROY (clean-up), reflected WM_CTLCOLOR, WM_ERASEBKGND (all the
// painting), WM_PAINT (validation), WM_NCPAINT, WM_LBUTTONDOWN and WM_NCLBUTTONDOWN (focus),
// WM_MOUSEWHEEL (forwarding as 0x4E0), WM_NCHITTEST, WM_SIZE, WM_MOVE, WM_ACTIVATE, WM_GETMINMAXINFO,
// WM_SETTEXT, WM_MEASUREITEM, TTN_NEEDTEXTA, WM_ENABLE, WM_WINDOWPOSCHANGING, WM_STYLECHANGING,
// WM_NCMOUSEMOVE, WM_COMMANDHELP.
//
// Notifications: property changes 7 (moved) and 8 (resized); designer-listener events qnbddSetText,
// qnbddActivate, qnbddWindowProc, qnbddGetMenuItemToolTipText, qnbddToolTipNotify,
// qnbddWindowPosChanging and qnbddMouseWheel, each with the dialog as sender and id 0. System button
// clicks post or send WM_SYSCOMMAND. A listener may delete the dialog or destroy its window from inside
// qnbddWindowProc: the message then goes no further.
//
// The wheel goes on as message 0x4E0 only to windows of the dialog's own thread whose class is not a
// rich edit's: a rich edit takes 0x4E0 as EM_GETZOOM and writes through its arguments.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <map>
#include <memory>
#include <vector>

#include "IQNMemoryRC.h"
#include "QNBDLGInitProperties.h"
#include "QNControlRC.h"
#include "QNGUIExport.h"
#include "QNLifeToken.h"
#include "QNMemoryRCDrawingHandler.h"
#include "QN_BeautyDialogDesigner.h"
#include "QN_ControlBase.h"
#include "QN_DarkenWndProvider.h"
#include "QN_UniButtonListener.h"

class CQNDCLayer;
class CQNTexFontMapper;
class CQN_DIB;
class CQN_SimpleControl;
class CQN_ToolTip;
class CQN_UniButton;

// Message a skinned dialog sends the window under the cursor for a wheel turn: wParam the signed
// wheel delta, lParam the wheel's key flags.
constexpr UINT QNBDLG_WM_MOUSEWHEEL_REFLECT = 0x4E0;

class QNGUI_API CQN_BeautyDialog : public CDialog,
                                   public CQN_UniButtonListener,
                                   public CQN_ControlBase,
                                   public CQN_BeautyDialogDesigner,
                                   public CQNMemoryRCDrawingHandler,
                                   public CQN_DarkenWndProvider
{
    DECLARE_DYNAMIC(CQN_BeautyDialog)

  public:
    // Cursors a dialog may show while it is dragged.
    enum CursorIdentifierEnum : int
    {
        CursorDragEverywhere = 1, // over the non-client area of a QNBDLG_FLG_DRAGNDROP_EVERYWHERE dialog
    };

    // Creation flags.
    enum : unsigned long
    {
        CreateAsianTemplateFont = 0x1, // the template again, with the Asian template font
        CreateAntiBigFonts = 0x2,      // undo large-font growth in OnInitDialog
    };

    // One recorded child (the first record is the dialog itself) and how it follows resizes:
    // 0x1 across, 0x2 down, 0x4 wider, 0x8 taller.
    struct SMovementRecord
    {
        HWND window;
        RECT rect; // in the dialog's client coordinates when recorded
        unsigned int flags;
    };

    CQN_BeautyDialog();
    CQN_BeautyDialog(long templateId, CWnd* parent, unsigned long creationFlags);
    ~CQN_BeautyDialog() override;

    // Operations: creation and set-up
    using CDialog::Create;
    BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
    INT_PTR DoModal() override;
    // After the window exists: flags, background colour and the first background picture.
    bool Init(unsigned long dialogFlags, unsigned long backgroundColor, CQN_DIB* image, CRect* placement);
    // Applies a record in the fixed order of its option bits; 0 for null.
    int CreateDefaultDialog(tagsQNBDLGInitProperties* record);
    // Runs the dialog again from re-read files (templateId 0: its own template); always true.
    bool ReloadDialog(unsigned int templateId);
    virtual int CheckInitialization(int ok, unsigned long flags, const char* text1, const char* text2);

    // Operations: settings and queries
    // Answers the previous value of the mask bits.
    unsigned long SetBeautyDialogFlag(unsigned long mask, bool remove);
    unsigned long GetBeautyDialogFlags() const { return m_dwDialogFlags; }
    // 0xFFFFFFFF: no brush. Answers the previous colour.
    unsigned long SetBkgndBrsh(unsigned long color);
    unsigned long GetBkgndBrsh() const { return m_crBackground; }
    unsigned int GetResourceTemplate() const;
    // false for null; the dialog owns the control from now on (once, however often it is given).
    bool RegisterQNControl(CQN_ControlBase* control);
    void StoreOriginalWindowStyle();
    DWORD GetOriginalWindowStyle(bool extended);
    void EnableF1ContextHelp(bool enable) { m_bF1Help = enable; }
    bool SetDragMouseCursor(CursorIdentifierEnum identifier, unsigned int resourceId);
    bool SetControlMovement(unsigned int ctrlId, unsigned int movementFlags);
    // Records every child for resizing; with a file, writes "Control coordinates" too.
    void SaveControlInformation(char* iniFile);
    // Inert hooks.
    double StartLogging(const char* name);
    double StopLogging(const char* name, void* entries, int count, const char* file);
    bool SetLogMarker(const char* name, unsigned long value);

    // Operations: painting (the erase handler paints everything)
    virtual void DrawDialog(CDC* dc, const CRect& target, IQNMemoryRC::EBltMode mode);
    virtual void DrawBackground(CDC* dc, const CRect& rect, const CRect* source, const CPoint* destination,
                                bool drawCaption);
    virtual void DrawBeautyDialogBackbuffered(CDC* dc, const CRect& client, const CRect& clip);
    // Null: the dialog's window DC.
    virtual void DrawCaptionFontMapper(CDC* dc);
    int SetCaptionFontMapper(tagsQNBDLGLOGFONTMAPPER* const record);
    int SetCaptionFontMapper(char* fontPath, unsigned long color, int height, CPoint& position);
    // Index 0 to 2; anything else changes nothing and answers null.
    void SetBkgndDIB(CQN_DIB* sheet, CRect* placement, int index);
    CQN_DIB* GetBkgndDIB(CRect* placement, int index);
    // Answers the previous index (the current one when unchanged or out of range).
    int SelectCurrentBkgndDIB(int index);
    void PreInitGenericOptions(tagsQNGUIGenericOptions* options);
    bool CreateBackgroundCache(CDC* dc, const CRect* rect, bool copyContent);
    void DestroyBackgroundCache();
    void InternBltBackground(CDC* dc, const CRect& rect);
    // The memory-drawn control the mouse interacts with; null without memory drawing.
    CQN_SimpleControl* GetControlUnderMousePointer();

    // Operations: shape
    bool SetRegionDIB(CQN_DIB* image, const tagsQNGUIGenericOptions& options);
    bool SetRoundedRegionCorners(const SIZE& size);
    bool GetRoundedRegionCorners(SIZE* size);
    bool SetWindowRegionPoints(const std::vector<CRect>* points);
    void AdjustDIBRegion();
    void HideNonClientArea();

    // Operations: frame, caption and borders
    void SetCaptionBarHeight(int height);
    void SetCaptionBarHeight(CWnd* window);
    int GetCaptionBarHeight() const { return m_nCaptionBarHeight; }
    // Answers the previous widths.
    CRect SetDialogBorderDimensions(const CRect& borders);
    virtual bool IsResizable();
    int IsNcVisible();
    void HideDlgFrame();
    BOOL SetRegionPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void GetRegionRect(RECT* rect);
    CRect GetHiddenNonClientWidths() const { return CRect(m_rcHiddenNonClient); }

    // Operations: system buttons
    void CreateSystemMenuButtons();
    CQNGoesOn AlignSystemMenuButtons();
    void SetSystemButtonAlignment(CSize* offset);
    // which: 32 close, 64 maximise, 128 restore, 256 minimise.
    bool GetButton(long which, CQN_UniButton** button, long* ctrlId);

    // Operations: tool tips and keys
    void ShowBeautyDialogToolTipForMenu(CQN_ToolTip* tip, const char* text, const CRect& rect);
    void ShowBeautyDialogToolTipForMenu(CQN_ToolTip* tip, UINT itemId, UINT menuFlags, HMENU menu);
    virtual int ProcPreKeyDown(unsigned int key);
    virtual int PreTranslateSpacePressed(int ctrlId);

    // Operations: resizing
    // `laidOut`: the designer laid the controls out, or the dialog draws generically.
    CQNGoesOn DoResize(UINT type, CSize& size, bool& laidOut);
    CQNGoesOn MoveControlsOnSize(int cx, int cy);

    // Overrides
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // CQN_UniButtonListener: the system buttons.
    void qnbLButtonClicked(CQN_Sender* sender, UINT flags, CPoint* point) override;
    // CQN_ControlBase: position and size are the dialog window's.
    CQNPoint<int> getPosition() override;
    void setPosition(CQNPoint<int> position) override;
    CQNSize<int> getSize() override;
    void setSize(CQNSize<int> size) override;
    // CQNMemoryRCDrawingHandler
    bool IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails& details) const override;
    void OnMemoryRCDrawingHandlerInvalidateRect(const CRect& rect) override;
    void OnMemoryRCDrawingHandlerInvalidate() override;
    void OnMemoryRCDrawingHandlerOnPaintChildControl(CDC* dc, const CQNRect<int>& rect) override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The Size property of the control base; the designer's Size(type, cx, cy) is reached by its
    // class name.
    using CQN_ControlBase::Size;

  protected:
    void DoDataExchange(CDataExchange* dx) override;

    // Implementation
    void ConstructObject(long templateId, CWnd* parent, unsigned long creationFlags);
    void CleanUp();
    void ReleaseAsianTemplate();
    bool BuildAsianTemplate();
    void FreeMovementRecords();
    // The maximise or restore button's click: the dialog and the button that shows change.
    CQNGoesOn ShowMaximised(bool maximised);
    // A press on the dialog or its frame takes the focus when the flags say so.
    CQNGoesOn TakeFocusOnPress();
    bool IsMemoryDrawingOn() const;
    bool InternDrawBackground(CDC* dc, const CRect& rect);
    // What the default erase leaves under the background, for pictures no default erase ran on.
    void InternEraseBackground(CDC* dc, const CRect& rect);
    bool InternUpdateBackground(const CRect& rect);
    // Makes the background cache again when another part of its layout shows than the one it holds
    // (the dialog or a parent moved or scrolled, or a move brought more of the dialog onto the
    // screens).
    void FollowBackgroundCache();
    // With the cache on: follows it, and answers whether there is one to copy from.
    bool BackgroundCacheServes();
    // The background of src at at: what the cache holds copied from it, the rest drawn.
    void CopyCachedBackground(CDC* dc, const CRect& src, const CPoint& at);
    CQNGoesOn InternInvalidateMemoryRC(CDC* dc, const CRect& rect);
    void InternCaptionColor(bool active);
    DWORD RecordedOrCurrentStyle();

    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    afx_msg BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnStyleChanging(int type, LPSTYLESTRUCT styles);
    afx_msg void OnNcMouseMove(UINT hitTest, CPoint point);
    afx_msg LRESULT OnQNCommandHelp(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    long m_lTemplateId;
    CWnd* m_pParent;
    unsigned long m_dwCreationFlags;
    unsigned long m_dwDialogFlags;
    bool m_bStylesRecorded;
    DWORD m_dwRecordedStyle;
    DWORD m_dwRecordedExStyle;
    std::vector<CQN_ControlBase*> m_vecRegisteredControls;
    std::vector<SMovementRecord> m_vecMovementRecords;
    CBrush m_brBackground;
    COLORREF m_crBackground;
    int m_nCurrentBackground;
    std::unique_ptr<CQN_DIB> m_pBackground[3];
    RECT m_rcBackgroundPlacement[3];
    RECT m_rcLastNonClient;
    RECT m_rcHiddenNonClient;
    std::unique_ptr<CQN_DIB> m_pRegionImage;
    tagsQNGUIGenericOptions m_stRegionOptions;
    SIZE m_szRoundedCorners;
    std::vector<CRect> m_vecRegionPoints;
    int m_nCaptionBarHeight;
    RECT m_rcBorders;
    bool m_bCaptionPresent;
    bool m_bFramePresent;
    CQN_UniButton* m_pSystemButtons[4]; // close, maximise, restore, minimise; owned
    CSize m_szSystemButtonOffset;
    tagsQNBDLGLOGFONTMAPPER m_stCaptionFontMapper;
    std::unique_ptr<CQNTexFontMapper> m_pCaptionFontMapper;
    tagsQNGUIGenericOptions m_stBackgroundOptions;
    bool m_bF1Help;
    std::unique_ptr<CQNDCLayer> m_pBackgroundCache;
    CRect m_rcBackgroundLayout; // what the cached background is laid out over; empty without a cache
    CRect m_rcBackgroundCache;  // the part of it the cache holds: what showed when it was made
    // What the cache was drawn with: the colour and the flags of the look.
    COLORREF m_crBackgroundCache;
    unsigned long m_dwBackgroundCacheFlags;
    CQNControlRC m_OwnRC;
    unsigned int m_nPaintState; // 0x1 the composed picture is invalid; 0x2 a reload was asked for
    bool m_bAsianTemplate;      // m_hDialogTemplate is an own copy, to be freed
    HGLOBAL m_hDialogInitSubstituted; // the init data the Asian template builder put in
    CString m_strLogName;
    std::map<CursorIdentifierEnum, unsigned int> m_mapDragCursors;
};
