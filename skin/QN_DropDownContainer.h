// CQN_DropDownContainer: shows a skinned dialog in a popup (CQN_DropDownDialog) beside a click header,
// normally a universal button. Hovering over the header (drop option 0x1) or clicking it (0x2) opens the
// popup at one of six places around the header; the popup fades in (0x4) or shows opaque at once (0x8)
// and closes when it loses activation. Containers nest: a control in one popup can be the header of a
// child container, and activation moving between the popups of one chain keeps the chain open, while
// activating any other window closes the chain from the innermost popup outward. Commands of the nested
// dialog's controls can be mapped to container commands, which close the whole chain unless a listener
// answers false.
//
// Ownership:
// - the popup is owned, and it owns the nested dialog (also one the host attached);
// - a container deletes the child containers still in its list; RemoveChildContainer and
//   DeleteAllChildContainer delete nothing;
// - a container leaves its parent's child list when it is deleted, and unregisters from its header in
//   DetachClickHeader and in its destructor; a header the host deleted first is forgotten (the
//   container watches it). The header, the parent window and the host listeners are not owned.
//
// Listens to: the header (IQN_DropDownContainerOpenerListener) and the nested dialog
// (CQN_BeautyDialogDesignerListener: the dialog section read, and its WM_COMMAND messages).
// Notifies: CQN_DropDownContainerListener, with the container and id 0 as sender.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "IQN_DropDownContainerOpenerListener.h"
#include "QNGUIExport.h"
#include "QNLifeToken.h"
#include "QN_BeautyDialogDesignerListener.h"
#include "QN_DropDownContainerListenerAccu.h"
#include "QN_DropDownContainerOpener.h"

class CQN_BeautyDialog;
class CQN_DropDownDialog;

// Drop options.
constexpr int QNDDC_OPT_OPEN_ON_MOUSEOVER = 0x1;
constexpr int QNDDC_OPT_OPEN_ON_CLICK = 0x2;
constexpr int QNDDC_OPT_FADE_IN = 0x4;
constexpr int QNDDC_OPT_OPAQUE = 0x8;
constexpr int QNDDC_OPT_NO_POPUP = 0x10; // tagsQNDDCDefaultProperties only

// Drop alignments (any other value: below the header, left edges aligned).
constexpr int QNDDC_ALIGN_LEFT = 0;
constexpr int QNDDC_ALIGN_RIGHT = 1;
constexpr int QNDDC_ALIGN_ABOVE_LEFT = 2;
constexpr int QNDDC_ALIGN_ABOVE_RIGHT = 4;
constexpr int QNDDC_ALIGN_BELOW_LEFT = 8;
constexpr int QNDDC_ALIGN_BELOW_RIGHT = 16;

// A command mapping: the value reported to qnddclOnCommand, and the notification code the control's
// WM_COMMAND must carry.
struct tagsQNDDCinfoCommand
{
    int command = 0;
    int notifyCode = 0;
};

struct tagsQNDDCDefaultProperties
{
    CQN_ListenerAccu* clickHeader = nullptr;
    CQN_BeautyDialog* dialog = nullptr; // taken over by the popup
    CQN_Listener* listener = nullptr;   // registered on the container with mask 0
    CWnd* parentWindow = nullptr;
    int dropOptions = QNDDC_OPT_OPEN_ON_MOUSEOVER | QNDDC_OPT_FADE_IN;
    int dropAlignment = QNDDC_ALIGN_BELOW_LEFT;
    int dropOffset = 0;
    int fadeDuration = 200; // milliseconds
    int dialogTemplateId = 0;
    int containerId = 0;
    std::string iniFolder; // dialog INI file, used when no dialog is given
    std::string iniFile;
};

class QNGUI_API CQN_DropDownContainer : public CQN_DropDownContainerListenerAccu,
                                        public IQN_DropDownContainerOpenerListener,
                                        public CQN_BeautyDialogDesignerListener,
                                        public CQNLifeToken
{
  public:
    CQN_DropDownContainer();
    CQN_DropDownContainer(const CQN_DropDownContainer&) = delete;
    CQN_DropDownContainer& operator=(const CQN_DropDownContainer&) = delete;
    ~CQN_DropDownContainer() override;

    // Operations: creation
    // false for a null parent.
    bool CreateEmptyContainer(CWnd* parent, UINT id, bool withPopup);
    // Answers whether the caller may go on: the nested dialog's load tells the listeners, which may
    // delete the container.
    CQNGoesOn CreateDefaultContainer(const tagsQNDDCDefaultProperties& props);
    // A new container made by CreateDefaultContainer; the caller owns it.
    static CQN_DropDownContainer* CreateContainer(const tagsQNDDCDefaultProperties& props);
    // Makes a container like CreateContainer and adopts it as a child.
    bool CreateChildContainer(const tagsQNDDCDefaultProperties& props);

    // Operations: header and dialog
    // Leaves the previous header; false for null. Registers on a CQN_DropDownContainerOpenerListenerAccu
    // and keeps a CQN_DropDownContainerOpener as click header.
    bool AttachClickHeader(CQN_ListenerAccu* header);
    // Unregisters from the header and forgets it; answers it.
    CQN_DropDownContainerOpener* DetachClickHeader();
    // Null also once the host deleted the header.
    CQN_DropDownContainerOpener* GetClickHeader() const;
    // The header's window rectangle; false (rect untouched) without one.
    bool GetClickHeaderRect(CRect* rect) const;
    // The popup takes the dialog (and its ownership); false for null.
    bool AttachDropDownDialog(CQN_BeautyDialog* dialog);
    // Makes the nested dialog from its template (a modeless child of the popup) and loads it from the
    // dialog INI file; answers whether the caller may go on (the load's listeners may delete the
    // container).
    CQNGoesOn InitializeDropDownDialog(const char* folder, const char* file, int templateId);
    // qnddclOnDialogControl for each child window of the dialog, in Z order; answers whether the caller
    // may go on.
    CQNGoesOn IterateDropDownDlgControls(CQN_BeautyDialog* dialog);

    // Operations: commands
    // Enters (name, ctrlId) into the nested dialog's name table and, for notifyCode >= 0, maps ctrlId to
    // the command (ctrlId, notifyCode). Needs a nested dialog, a name and a non-zero id.
    bool AddNameTableCtrlAndCommand(const char* name, int ctrlId, int notifyCode);
    // Replaces an earlier mapping; always true.
    bool AddCommand(const tagsQNDDCinfoCommand& command, int ctrlId);
    // false when not mapped.
    bool RemoveCommand(int ctrlId);
    void ClearAllCommands();

    // Operations: chains
    // false for null; makes this the child's parent container.
    bool AddChildContainer(CQN_DropDownContainer* child);
    // false for null or a container that is not a child; deletes nothing.
    bool RemoveChildContainer(CQN_DropDownContainer* child);
    // Empties the child list; deletes nothing. Always true.
    bool DeleteAllChildContainer();
    CQN_DropDownContainer* GetParentContainer() const { return m_pParentContainer; }
    const std::vector<CQN_DropDownContainer*>& GetChildContainers() const { return m_vecChildren; }

    // Attributes
    UINT GetID() const { return m_nID; }
    CWnd* GetParentWindow() const { return m_pParentWindow; }
    CQN_DropDownDialog* GetDropDownDialog() const { return m_pPopup; }
    // Null without popup.
    CQN_BeautyDialog* GetNestedBeautyDialog() const;
    // The popup's window rectangle; false (rect untouched) without one.
    bool GetDropDownRect(CRect* rect) const;
    void SetDropAlignment(int alignment, int offset);
    int GetDropAlignment() const { return m_nDropAlignment; }
    int GetDropOffset() const { return m_nDropOffset; }
    // Also into the popup.
    void SetDropOptions(int options);
    int GetDropOptions() const { return m_nDropOptions; }

    // Operations: showing
    // The popup's rectangle for the alignment, in screen coordinates (null ignored).
    void CalculateDlgPositionRect(RECT* rect) const;
    // Non-zero: moves the popup to its rectangle and shows it without activating it; 0 hides it.
    void ShowDropDownDialog(int show);
    // Hides the popups from this container up the chain until the activated window's.
    CQNGoesOn CheckParentVisibility(CWnd* activated);
    // Activates the root container's parent window, which closes every popup of the chain.
    CQNGoesOn CloseAllVisibleContainers();
    // ShowWindow on every descendant's popup. Hiding an active popup moves the activation, whose host
    // code may delete containers: false when it took this one.
    CQNGoesOn SetChildrenVisibility(int showCommand);
    // Whether the window is the popup of a direct child container.
    bool HasActiveChild(CWnd* window) const;
    // Hides the popup and shows its header released. These three run host code (the activation, the
    // header's listeners) and answer whether this container is still there.
    CQNGoesOn ClosePopup();

    // Overrides
    // IQN_DropDownContainerOpenerListener
    void qnddcolOnClickHeaderClicked(CQN_Sender* sender, UINT value) override;
    void qnddcolOnClickHeaderMouseOver(CQN_Sender* sender, UINT value) override;
    // CQN_BeautyDialogDesignerListener
    void qnbddDialogCharacteristicsInitialized(CQN_Sender* sender, QN_DIALOG_CHARACTERISTICS* dialog,
                                               CQNIniFileReader* reader) override;
    bool qnbddWindowProc(CQN_Sender* sender, LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;

  protected:
    // Implementation
    void MakePopup();
    // The container is a listener twice over; accumulators take it as the one they notify.
    CQN_Listener* AsHeaderListener() { return static_cast<IQN_DropDownContainerOpenerListener*>(this); }
    CQN_Listener* AsDesignerListener() { return static_cast<CQN_BeautyDialogDesignerListener*>(this); }
    // Activates the parent container's popup, when there is one.
    void ActivateParentPopup();
    // ShowDropDownDialog, answering whether the container and its popup's window are still there.
    CQNGoesOn ShowPopup(int show);

    CWnd* m_pParentWindow = nullptr;
    CQN_DropDownContainerOpener* m_pClickHeader = nullptr;            // read only while the header lives
    CQN_DropDownContainerOpenerListenerAccu* m_pHeaderAccu = nullptr; // where the container is registered
    std::optional<CQNLifeToken::Watch> m_headerLife;                  // of m_pHeaderAccu
    CQN_DropDownDialog* m_pPopup = nullptr;                           // owned
    int m_nDropOptions = QNDDC_OPT_OPEN_ON_MOUSEOVER | QNDDC_OPT_FADE_IN;
    int m_nDropAlignment = QNDDC_ALIGN_BELOW_LEFT;
    int m_nDropOffset = 0;
    UINT m_nID = 0;
    CQN_DropDownContainer* m_pParentContainer = nullptr;
    std::vector<CQN_DropDownContainer*> m_vecChildren;
    std::map<int, tagsQNDDCinfoCommand> m_mapCommands;
};
