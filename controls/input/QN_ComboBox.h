// CQN_ComboBox: the library's combo box, a platform combo box that is also a control of the library,
// a listener of its buttons and a notifying object. Its flag word (the Flags property) chooses one
// of three ways of working:
//   skinned face (QNCB_STYLE_OTHER): the native combo box is hidden and a universal button made from
//     the skin sheets stands in its place showing the current item's text; releasing it opens the
//     drop-down, an owner-drawn popup menu (CQN_Menu) built afresh from the items each time;
//   custom combo (QNCB_STYLE_CUSTOMCOMBO): the native combo box keeps its list; a CQN_Edit takes
//     over its edit part, a universal button covers its arrow part and a skin picture its frame;
//   plain owner-drawn list: text items that can be disabled one by one (QNCB_STYLE_ENABLE_DISABLE,
//     item data bit 0x10000000 = enabled) or pictures with optional text (QNCB_STYLE_BITMAP).
//
// Ownership: the face button (which holds the faces), the drop-down menu it made (not an attached one,
// nor a host menu appended to the drop-down), its font, the custom button and edit, the copies of menu
// pictures and the bitmaps LoadBitmaptoList loaded. Bitmaps given to InsertBitmap and AddBitmap stay
// the caller's. The owner-draw styles are added when a window is subclassed; Wine honours them only
// at creation, so combo boxes the library creates get them at creation too, and dialog items to be
// subclassed must carry them already.
//
// Messages: WM_SIZE, WM_MOVE, WM_ENABLE (the face button follows), WM_DESTROY, WM_PAINT (custom
// frame), WM_SETFONT, WM_SETTEXT, WM_CHARTOITEM, CB_ADDSTRING, CB_SETCURSEL, CB_SELECTSTRING,
// CB_GETLBTEXT, CB_GETLBTEXTLEN, reflected CBN_SELENDOK, WM_DRAWITEM and WM_MEASUREITEM (reflected
// through the layer).
//
// Notifications: unless QNCB_DISABLE_MESSAGES, a confirmed selection sends the dialog given to Init
// (else the parent) WM_COMMAND with CBN_SELENDOK, then CBN_SELCHANGE; the reflected CBN_SELENDOK
// sends the parent QNCBWM_SELCHANGE (0x55E, wParam the control id). CQN_ComboBoxListener events as
// CQN_ComboBoxListenerAccu says. The drop-down runs a modal menu loop inside the face button's
// release. Any handler of these may destroy or delete the combo box or its dialog: the combo box
// then sends nothing more and touches neither itself nor its button.
//
// Thread: the user-interface thread only.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "QNCBInitProperties.h"
#include "QNDialogSupportControls.h"
#include "QNGUIExport.h"
#include "QNGUIGenericOptions.h"
#include "QNLifeToken.h"
#include "QN_ComboBoxListenerAccu.h"
#include "QN_ControlBase.h"
#include "QN_DIB.h"
#include "QN_UniButtonListener.h"

class CQN_Edit;
class CQN_Menu;
class CQN_UniButton;
struct tagsQNBInitProperties;
struct tagsQNEInitProperties;

// Combo flags (vocabulary rows QNCB_*).
constexpr DWORD QNCB_STYLE_NONE = 0x0;
constexpr DWORD QNCB_STYLE_ENABLE_DISABLE = 0x1;
constexpr DWORD QNCB_STYLE_BITMAP = 0x2;
constexpr DWORD QNCB_STYLE_OTHER = 0x4;
constexpr DWORD QNCB_DISABLE_MESSAGES = 0x8;
constexpr DWORD QNCB_LEAVE_SELECTION = 0x10;
constexpr DWORD QNCB_FIXED_TEXT = 0x20;
constexpr DWORD QNCB_STYLE_CUSTOMCOMBO = 0x40;
constexpr DWORD QNCB_INTERPRET_MENUBREAK = 0x80;
constexpr DWORD QNCB_INTERPRET_SEPARATOR = 0x100;
constexpr DWORD QNCB_CUSTOM_MENU_PICTURES = 0x200;
constexpr DWORD QNCB_NO_UNIBUTTON_KEYNAVI = 0x400;
constexpr DWORD QNCB_IGNORE_SEPARATORS_ON_SEL = 0x800;
constexpr DWORD QNCB_DEFAULT_BUTTONFLAGS = 0xE8100008;
constexpr DWORD QNCB_DEFAULT_BUTTONXFLAGS = 0x1;

// Item data bit of an enabled item (QNCB_STYLE_ENABLE_DISABLE).
constexpr DWORD_PTR QNCB_ITEM_ENABLED = 0x10000000;
// To the parent when a selection is confirmed: wParam the control id, lParam 0.
constexpr UINT QNCBWM_SELCHANGE = 0x55E;
// The custom drop-down button's id in the combo box.
constexpr UINT QNCB_CUSTOM_BUTTON_ID = 101;

enum ENQNCBMenuAlignment : DWORD
{
    QNCB_MENUALIGN_BUTTONTOPLEFT = 0,
    QNCB_MENUALIGN_BUTTONBOTTOMRIGHT = 1,
    QNCB_MENUALIGN_BOTTOMLEFT = 2,
};

class QNGUI_API CQN_ComboBox : public CComboBox,
                               public CQN_UniButtonListener,
                               public CQN_ComboBoxListenerAccu,
                               public CQN_ControlBase,
                               public IQNDlgSupportComboBox,
                               public CQNLifeToken
{
    DECLARE_DYNAMIC(CQN_ComboBox)

  public:
    // Menu flags: who holds the drop-down.
    enum : DWORD
    {
        MenuOwned = 0x1,      // made by the combo box
        MenuFromRecord = 0x2, // its look came from the record
        MenuAttached = 0x8,   // a host's menu stands for the list
    };

    CQN_ComboBox();
    ~CQN_ComboBox() override;

    // Listeners register on the combo box's own accumulator (CQN_ComboBoxListener).
    void registerListener(CQN_Listener* listener, long mask)
    {
        CQN_ComboBoxListenerAccu::registerListener(listener, mask);
    }
    void unregisterListener(CQN_Listener* listener) { CQN_ComboBoxListenerAccu::unregisterListener(listener); }

    // Operations: creation (QN_ComboBoxFace.cpp)
    // Applies the record's QNCB_OPT_ bits in their order; 1, or 0 for a null parent or record, a
    // missing or unsubclassable item or a failed creation (the steps done stay done). The combo box
    // is not marked initialised.
    int CreateDefaultCombo(CWnd* parent, UINT id, tagsQNCBInitProperties* record);
    // The skinned face: composites from both sheets, the face button and the drop-down menu. Nothing
    // without both pictures, or when a placement does not lie inside its picture; without
    // QNCB_STYLE_OTHER only the flags and the dialog are set. Without a dialog the parent serves.
    void Init(CWnd* dialog, CQN_DIB* standard, CQN_DIB* pressed, RECT comboPlacement, RECT buttonPlacement,
              long buttonId, long comboFlags, long buttonFlags, long buttonXFlags, DWORD menuFlags);
    // The custom combo: its edit over the native edit part (with a record), its button over the arrow.
    bool InitCustomCombo(tagsQNBInitProperties* button, tagsQNEInitProperties* edit);
    // Before Init: answers the previous left pixels.
    UINT PreInitLeftPixels(UINT pixels);
    // false without a picture or for a source rectangle that is empty or leaves the picture.
    bool SetCustomDIB(CQN_DIB* picture, const tagsQNGUIGenericOptions& options);

    // Operations: flags, colours, fonts
    void SetFlags(long flags) { setFlags(unsigned(flags)); }
    long GetFlags() { return long(getFlags()); }
    void setMenuColor(DWORD menu, DWORD selected);
    DWORD getMenuColor(bool selected) const;
    // The control base's colour properties stay reachable beside the combo box's own colours.
    using CQN_ControlBase::getTextColor;
    using CQN_ControlBase::setTextColor;
    // A disabled colour of -1 takes the menu colour.
    void setTextColor(DWORD text, DWORD selected, DWORD disabled);
    DWORD getTextColor(bool selected) const;
    DWORD getTextColorDisabled() const;
    void setEditBackgroundColor(const RGBAColor<short>& color);
    RGBAColor<short> getEditBackgroundColor();
    void changeFont(LOGFONTA& font);
    void getFont(LOGFONTA& font);

    // Operations: the face button
    CQN_UniButton* getButtonWnd() const { return m_pButton; }
    // Answers the previous button (one the combo box made now belongs to the caller); the combo box
    // listens to the new one, which it does not own.
    CQN_UniButton* attachButtonWnd(CQN_UniButton* button);
    UINT getButtonCtrlID();
    BOOL ShowWindow(int command) override;
    BOOL IsWindowVisible() const override;
    BOOL DestroyWindow() override;
    void SetWindowTextID(UINT id);
    void InvalidateCtrl(int reserved) override;

    // Operations: items (QN_ComboBoxItems.cpp)
    int AddBitmap(const CBitmap* bitmap, const char* text);
    // The new index or the platform's error; every item becomes the largest picture's height + 6.
    int InsertBitmap(int index, const CBitmap* bitmap, const char* text);
    // Loads the file and queues it for the next owner draw; the combo box owns the bitmap.
    void LoadBitmaptoList(const char* path, const char* second, const char* text);
    // 1 with the file's picture in the bitmap (and its palette, for at most 256 colours), else 0 with
    // nothing created.
    static int LoadBMPImage(const char* path, CBitmap* bitmap, CPalette* palette);
    // Items past the end, and every item without QNCB_STYLE_ENABLE_DISABLE, count as enabled.
    virtual bool IsItemEnabled(UINT index);
    void EnableItem(UINT index, BOOL enable);
    void ResetContent();

    // Operations: selection and drop-down (QN_ComboBoxDropDown.cpp)
    // With QNCB_IGNORE_SEPARATORS_ON_SEL and QNCB_INTERPRET_SEPARATOR the indices skip separators.
    int SetCurSel(int selection);
    int GetCurSel();
    void LeftMouseButtonReleased(CQN_Sender* sender);
    void NextItems(CQN_Sender* sender, UINT count);
    void PrevItems(CQN_Sender* sender, UINT count);
    // CBN_SELENDOK and CBN_SELCHANGE to the dialog (unless QNCB_DISABLE_MESSAGES), then the
    // listeners. Each answers whether the caller may go on.
    CQNGoesOn SendSelChangeNotify();
    CQNGoesOn SendCustomMenuCommandNotify(UINT command);
    // holder: the menu's first submenu is the one appended. Not owned.
    void addMenu(CMenu* menu, bool holder);
    CMenu* getCustomMenu() const { return m_pCustomMenu; }
    void AppendCustomMenu(CQN_Menu* target, CMenu* source);
    void setMenuCommandBase(UINT base) { m_nCommandBase = base; }
    // The largest command id of the host menu's top-level commands (popups and separators skipped).
    void setMenuCommandBase();
    UINT getMenuCommandBase() const { return m_nCommandBase; }
    DWORD SetMenuAlignment(ENQNCBMenuAlignment alignment);
    // new = (old | add) & ~remove; answers the previous flags.
    UINT SetMenuPopupFlags(UINT add, UINT remove);
    CQN_Menu* getMenuPopup() const { return m_pMenu; }
    void SetMenuSeparatorString(const char* separator);
    const char* GetMenuSeparatorString() const { return m_strSeparator.c_str(); }
    void SetMenuBreakString(const std::string& marker) { m_strMenuBreak = marker; }
    const std::string& GetMenuBreakString() const { return m_strMenuBreak; }
    // A host's menu stands for the list (not owned); an owned menu goes first.
    void AttachCQNMenu(CQN_Menu* menu);
    void DestroyInternalMenu();
    // Copies of the pictures for the menu (owned); false for null or without a menu.
    bool SetMenuPictures(std::vector<CQN_DIB*>* pictures);
    void SetCustomMenuPictureInfo(const CSize& offset, UINT mode);

    // Overrides
    // CQN_UniButtonListener, for the face button and the custom drop-down button.
    int qnbPreTranslateKeyDown(CQN_Sender* sender, MSG* msg) override;
    void qnbLButtonDown(CQN_Sender* sender, UINT flags, CPoint* point) override;
    void qnbLButtonUp(CQN_Sender* sender, UINT flags, CPoint* point) override;
    void qnbBackgroundDraw(CQN_Sender* sender, CDC* dc, const CRect& rect) override;
    int qnbMove(CQN_Sender* sender, int x, int y) override;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;

  protected:
    // Implementation
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCharToItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAddString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetLBText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetLBTextLen(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnReflectSelEndOk();
    DECLARE_MESSAGE_MAP()

    // Custom combo geometry (client coordinates).
    CRect ClientToInner(const CRect& client) const;
    CRect DropDownRect() const;
    CRect DropDownToClient(const CRect& rect) const;
    void AdjustCustomDropDownButton();
    void PaintClientEdge();
    void ValidateEdges(const CRect& client, const CRect& inner);
    void DrawBkgDIB(CDC* dc, const CRect& rect);

  private:
    using LifeWatch = CQNLifeToken::Watch;
    // Init, answering whether the caller may go on: the face button's property listeners may be the
    // host's.
    CQNGoesOn MakeFace(CWnd* dialog, CQN_DIB* standard, CQN_DIB* pressed, RECT comboPlacement, RECT buttonPlacement,
                       long buttonId, long comboFlags, long buttonFlags, long buttonXFlags, DWORD menuFlags);
    bool Has(DWORD flag) { return (getFlags() & flag) != 0; }
    bool IsSkinnedFace() { return Has(QNCB_STYLE_OTHER); }
    bool IsCustom() { return Has(QNCB_STYLE_CUSTOMCOMBO); }
    bool SkipsSeparators() { return Has(QNCB_IGNORE_SEPARATORS_ON_SEL) && Has(QNCB_INTERPRET_SEPARATOR); }
    bool OwnerDrawStyle() const;
    CWnd* Target() const; // the dialog, else the parent
    // The combo box's top left in the client coordinates of the face button's parent (the dialog,
    // which need not be the combo box's parent).
    CPoint FaceTopLeft() const;
    CQN_Sender MakeSender();
    // The list item's text (empty without one); false when there is no such item.
    bool ListText(int index, std::string& text);
    bool IsSeparatorText(const std::string& text) const { return text == m_strSeparator; }
    // The attached menu's text for an index; 0 when a text was found, 1 otherwise.
    int AttachedMenuText(int index, std::string& text);
    // The face button shows the text after the listeners' say; answers whether the caller may go on.
    CQNGoesOn ShowFaceText(UINT index, std::string text);
    // The real selection of the platform.
    int RealCurSel() const;
    void ApplyFont(const LOGFONTA& font);
    // Makes the font; passOn tells whether the combo box should take it itself (neither face nor
    // custom). Answers whether the caller may go on: the face's and the edit's listeners hear of it.
    CQNGoesOn InternalFontChange(const LOGFONTA& font, bool& passOn);
    // Inserts the queued pictures at the end.
    void DrainPendingPictures();
    void OutputBitmap(CDC* dc, const DRAWITEMSTRUCT* dis);
    void DrawTextItem(CDC* dc, const DRAWITEMSTRUCT* dis);
    void DestroyPictures();
    void Step(CQN_Sender* sender, UINT count, int direction);
    // The combo box goes while its drop-down is tracked: the menu loop ends, and what the platform
    // still draws of the drop-down no longer reaches the menu object (nor its listeners).
    void EndDropDown();
    // LeftMouseButtonReleased's work: the listeners, the menu loop and the chosen item's
    // notifications run host code; answers whether the caller may go on.
    CQNGoesOn DropDown(CQN_Sender* sender);

    CWnd* m_pDialog;
    std::string m_strConfirmedText;
    int m_nPictureWidth;
    int m_nPictureHeight;
    std::vector<CBitmap*> m_pendingPictures;
    std::vector<std::string> m_pendingTexts;
    std::vector<CBitmap*> m_loadedPictures;     // every bitmap LoadBitmaptoList made, queued or inserted
    std::vector<const CBitmap*> m_itemPictures; // every bitmap inserted as an item's data
    COLORREF m_crDisabledText;
    COLORREF m_crSelectedText;
    COLORREF m_crText;
    COLORREF m_crSelectedMenu;
    COLORREF m_crMenu;
    CFont* m_pFont;
    CQN_UniButton* m_pButton;
    bool m_bButtonOwned;
    int m_nArrowWidth;
    int m_nLeftPixels;
    CQN_Menu* m_pMenu;
    bool m_bDroppedDown = false; // the drop-down is tracked now
    HMENU m_hEndedDropDown = nullptr; // the drop-down's handle, taken from its object by EndDropDown
    DWORD m_dwMenuFlags;
    int m_nAttachedSelection;
    CMenu* m_pCustomMenu;
    bool m_bCustomMenuHolder;
    UINT m_nCommandBase;
    DWORD m_dwMenuAlignment;
    UINT m_nPopupFlags;
    std::string m_strMenuBreak;
    std::string m_strSeparator;
    std::vector<CQN_DIB*> m_menuPictures;
    CSize m_szCustomPictureOffset;
    UINT m_nCustomPictureSizeMode;
    DWORD m_dwStyleBeforeSubclass;
    // WS_VISIBLE while a box made for a face is kept hidden until Init makes the face: the face shows
    // in its place, so the box is never shown only to be hidden again.
    DWORD m_dwVisibleForFace;
    CQN_UniButton* m_pCustomButton;
    CQN_Edit* m_pCustomEdit;
    CQN_DIB m_customBackground;
    tagsQNGUIGenericOptions m_customBackgroundOptions;
};
