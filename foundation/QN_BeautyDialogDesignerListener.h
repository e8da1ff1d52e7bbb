// CQN_BeautyDialogDesignerListener: follows a skinned dialog and its designer. A listener hears each
// step of a dialog load (section "dialog" read, template files held, dialog template applied, control
// records added, load finished), takes part in it (refuses a control, changes a record or an id before
// a control is created, makes the object and window of controls of type "unknown"), and receives some
// of the dialog's window messages (title, activation, every message before the dialog handles it,
// menu tool tips, tool-tip notifications, position changes, the mouse wheel).
//
// Every callback gets the sender first (the designer or the dialog, id 0) and has a harmless default,
// so a listener overrides only what it needs: the caption label overrides qnbddSetText and
// qnbddActivate, the drop-down container the characteristics and window-procedure callbacks.
// Listeners register on the dialog (CQN_BeautyDialogDesignerListenerAccu) with a mask of its bits.
// Strings and rectangles passed by value are the listener's own copies; template entries come by
// constant reference (a listener that keeps one copies the pointer), so that this interface needs no
// more of the entry than its name.
#pragma once
#include <windows.h>

#include <string>

#include "QN_Listener.h"
#include "QN_Sender.h"
#include "SmartPointer.h"

class CPoint;
class CRect;
class CWnd;
class CQNControlTemplateCacheEntry;
class CQNIniFileReader;
struct QN_CONTROL_CHARACTERISTICS;
struct QN_DIALOG_CHARACTERISTICS;
struct tagsQNBInitProperties;
struct tagsQNEInitProperties;
struct tagsQNFInitProperties;
struct tagsQNSInitProperties;

class CQN_BeautyDialogDesignerListener : public CQN_Listener
{
  public:
    // How template cache entries are shared (CQNControlTemplateCacheEntryPtr).
    using TemplateEntryPtr = SmartPointer<CQNControlTemplateCacheEntry, Deleter<CQNControlTemplateCacheEntry>>;

    // Kept in the interface; nothing in the library sends them.
    virtual void qnbddReserved1(CQN_Sender* /*sender*/, INT_PTR /*value*/) {}
    virtual void qnbddReserved2(CQN_Sender* /*sender*/) {}

    // Dialog load. The records may be changed by the listener before the load uses them.
    virtual void qnbddDialogCharacteristicsInitialized(CQN_Sender* /*sender*/, QN_DIALOG_CHARACTERISTICS* /*dialog*/,
                                                       CQNIniFileReader* /*reader*/)
    {
    }
    // Either entry may be empty.
    virtual void qnbddControlTemplatesLoaded(CQN_Sender* /*sender*/, CQNIniFileReader* /*reader*/,
                                             const TemplateEntryPtr& /*controlTemplates*/,
                                             const TemplateEntryPtr& /*dialogControlTemplates*/)
    {
    }
    virtual void qnbddDialogInitialized(CQN_Sender* /*sender*/, QN_DIALOG_CHARACTERISTICS* /*dialog*/) {}
    // A control of type "unknown": the listener may store the object it made in *control.
    virtual void qnbddInstantiateUnknownControl(CQN_Sender* /*sender*/, std::string /*name*/, CRect /*position*/,
                                                bool /*create*/, void** /*control*/)
    {
    }
    // ... and its window and id; the entry (which may be empty) holds the control's template.
    virtual void qnbddInitializeUnknownControl(CQN_Sender* /*sender*/, std::string /*name*/,
                                               std::string /*templateName*/, CRect /*position*/, bool /*create*/,
                                               HWND* /*window*/, UINT* /*id*/, const TemplateEntryPtr& /*entry*/)
    {
    }
    virtual void qnbddUnknownControlDeleted(CQN_Sender* /*sender*/, std::string /*name*/, CRect /*position*/,
                                            bool /*create*/)
    {
    }
    // false drops the control section of this type.
    virtual bool qnbddMayAddControl(CQN_Sender* /*sender*/, std::string /*type*/) { return true; }
    // The record is the one in the designer's list.
    virtual void qnbddControlRecordAdded(CQN_Sender* /*sender*/, QN_CONTROL_CHARACTERISTICS* /*control*/,
                                         CQNIniFileReader* /*reader*/)
    {
    }
    // Just before a control is created from its record; record and id may be changed.
    virtual void qnbddBeforeCreateDefaultButton(CQN_Sender* /*sender*/, tagsQNBInitProperties* /*record*/, UINT* /*id*/,
                                                const std::string& /*name*/)
    {
    }
    virtual void qnbddBeforeCreateDefaultStatic(CQN_Sender* /*sender*/, tagsQNSInitProperties* /*record*/, UINT* /*id*/,
                                                const std::string& /*name*/)
    {
    }
    virtual void qnbddBeforeCreateDefaultEdit(CQN_Sender* /*sender*/, tagsQNEInitProperties* /*record*/, UINT* /*id*/,
                                              const std::string& /*name*/)
    {
    }
    virtual void qnbddBeforeCreateDefaultFader(CQN_Sender* /*sender*/, tagsQNFInitProperties* /*record*/, UINT* /*id*/,
                                               const std::string& /*name*/)
    {
    }
    virtual void qnbddLoadFinished(CQN_Sender* /*sender*/, CQNIniFileReader* /*reader*/) {}

    // Window messages of the dialog.
    // After the dialog's title changed.
    virtual void qnbddSetText(CQN_Sender* /*sender*/, CWnd* /*dialog*/) {}
    // WM_ACTIVATE's state (WA_INACTIVE, WA_ACTIVE, WA_CLICKACTIVE), other window and minimised flag.
    virtual void qnbddActivate(CQN_Sender* /*sender*/, CWnd* /*dialog*/, UINT /*state*/, CWnd* /*other*/,
                               BOOL /*minimized*/)
    {
    }
    // Every message, before the dialog handles it: true takes the message over, and *result is what
    // the dialog's window procedure answers.
    virtual bool qnbddWindowProc(CQN_Sender* /*sender*/, LRESULT* /*result*/, UINT /*message*/, WPARAM /*wParam*/,
                                 LPARAM /*lParam*/)
    {
        return false;
    }
    // The tool-tip text of a menu item; empty for none.
    virtual std::string qnbddGetMenuItemToolTipText(CQN_Sender* /*sender*/, HMENU /*menu*/, UINT /*item*/,
                                                    RECT* /*itemRect*/)
    {
        return std::string();
    }
    // true when the listener handled the notification and stored *result.
    virtual bool qnbddToolTipNotify(CQN_Sender* /*sender*/, UINT /*id*/, NMHDR* /*header*/, LRESULT* /*result*/)
    {
        return false;
    }
    // After the dialog's own adjustments; the listener may adjust further.
    virtual void qnbddWindowPosChanging(CQN_Sender* /*sender*/, WINDOWPOS* /*position*/) {}
    // Before the dialog forwards the wheel; the position is the cursor's.
    virtual void qnbddMouseWheel(CQN_Sender* /*sender*/, short /*delta*/, CPoint* /*position*/) {}
};
