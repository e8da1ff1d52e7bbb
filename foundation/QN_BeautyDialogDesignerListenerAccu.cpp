/*
 * Passes the steps of a dialog load and some of the dialog's window messages on to the registered
 * CQN_BeautyDialogDesignerListener objects. Each notifier hands NotifyEach the event's mask bit
 * and a lambda that calls the matching callback, and the lambda's answer says whether the next
 * listener is to be asked. Most events go to all listeners in turn. Questions bring their answer
 * back through a reference parameter that is given a default before the walk, while the returned
 * CQNGoesOn tells the caller whether it may go on.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_BeautyDialogDesignerListenerAccu.h"

using Listener = CQN_BeautyDialogDesignerListener;

CQN_BeautyDialogDesignerListenerAccu::CQN_BeautyDialogDesignerListenerAccu() : m_dwBusyBits(0) {}

// The copy starts with no event marked as busy, since no walk is running on it yet.
CQN_BeautyDialogDesignerListenerAccu::CQN_BeautyDialogDesignerListenerAccu(
    const CQN_BeautyDialogDesignerListenerAccu& other)
    : CQN_ListenerAccu(other), m_dwBusyBits(0)
{
}

CQN_BeautyDialogDesignerListenerAccu::~CQN_BeautyDialogDesignerListenerAccu() = default;

// The busy bits stay this object's own: they describe walks running on it, not on the source.
CQN_BeautyDialogDesignerListenerAccu& CQN_BeautyDialogDesignerListenerAccu::operator=(
    const CQN_BeautyDialogDesignerListenerAccu& other)
{
    CQN_ListenerAccu::operator=(other);
    return *this;
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyReserved1(CQN_Sender* sender, INT_PTR value)
{
    return NotifyEach(MaskReserved1, [&](Listener* listener) {
        listener->qnbddReserved1(sender, value);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyReserved2(CQN_Sender* sender)
{
    return NotifyEach(MaskReserved2, [&](Listener* listener) {
        listener->qnbddReserved2(sender);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyDialogCharacteristicsInitialized(
    CQN_Sender* sender, QN_DIALOG_CHARACTERISTICS* dialog, CQNIniFileReader* reader)
{
    return NotifyEach(MaskDialogCharacteristicsInitialized, [&](Listener* listener) {
        // The listeners share one record, so each sees the changes made by those called before it,
        // and the load uses the sum of them.
        listener->qnbddDialogCharacteristicsInitialized(sender, dialog, reader);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyControlTemplatesLoaded(
    CQN_Sender* sender, CQNIniFileReader* reader, const TemplateEntryPtr& controlTemplates,
    const TemplateEntryPtr& dialogControlTemplates)
{
    return NotifyEach(MaskControlTemplatesLoaded, [&](Listener* listener) {
        // Both entries are handed on as references to the caller's smart pointers, so they are
        // good only while the caller keeps those alive.
        listener->qnbddControlTemplatesLoaded(sender, reader, controlTemplates, dialogControlTemplates);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyDialogInitialized(CQN_Sender* sender,
                                                                        QN_DIALOG_CHARACTERISTICS* dialog)
{
    return NotifyEach(MaskDialogInitialized, [&](Listener* listener) {
        listener->qnbddDialogInitialized(sender, dialog);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyInstantiateUnknownControl(CQN_Sender* sender,
                                                                                const std::string& name,
                                                                                const CRect& position, bool create,
                                                                                void** control)
{
    return NotifyEach(MaskInstantiateUnknownControl, [&](Listener* listener) {
        // Name and position are copied afresh for each call, so a listener cannot alter what the
        // next one gets. The control slot is shared: a later listener that stores an object
        // replaces an earlier one's, so a listener should write only for names it knows.
        listener->qnbddInstantiateUnknownControl(sender, name, position, create, control);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyInitializeUnknownControl(
    CQN_Sender* sender, const std::string& name, const std::string& templateName, const CRect& position, bool create,
    HWND* window, UINT* id, const TemplateEntryPtr& entry)
{
    return NotifyEach(MaskInitializeUnknownControl, [&](Listener* listener) {
        // Window and id are shared output slots like the control slot above: the last listener to
        // write them decides what the caller finds.
        listener->qnbddInitializeUnknownControl(sender, name, templateName, position, create, window, id, entry);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyUnknownControlDeleted(CQN_Sender* sender, const std::string& name,
                                                                            const CRect& position, bool create)
{
    return NotifyEach(MaskUnknownControlDeleted, [&](Listener* listener) {
        // Neither the object nor its window is passed, so a listener that keeps its own has to
        // find it by name, position and create flag.
        listener->qnbddUnknownControlDeleted(sender, name, position, create);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyMayAddControl(CQN_Sender* sender, const std::string& type,
                                                                    bool& allowed)
{
    // With no listener to object, the control is allowed.
    allowed = true;
    return NotifyEach(MaskMayAddControl, [&](Listener* listener) {
        allowed = listener->qnbddMayAddControl(sender, type);
        // One refusal is final. With the answers true, false, true the walk stops at the second
        // listener, so the third cannot turn allowed back to true.
        return allowed;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyControlRecordAdded(CQN_Sender* sender,
                                                                         QN_CONTROL_CHARACTERISTICS* control,
                                                                         CQNIniFileReader* reader)
{
    return NotifyEach(MaskControlRecordAdded, [&](Listener* listener) {
        // Changes made through this pointer land in the record the designer keeps, and the
        // listeners called later see them.
        listener->qnbddControlRecordAdded(sender, control, reader);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyBeforeCreateDefaultButton(CQN_Sender* sender,
                                                                                tagsQNBInitProperties* record, UINT* id,
                                                                                const std::string& name)
{
    return NotifyEach(MaskBeforeCreateDefaultButton, [&](Listener* listener) {
        // Record and id are the caller's own, so edits add up in the order of the calls and the
        // button is created from the result. The name is constant and serves to tell which button
        // is meant.
        listener->qnbddBeforeCreateDefaultButton(sender, record, id, name);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyBeforeCreateDefaultStatic(CQN_Sender* sender,
                                                                                tagsQNSInitProperties* record, UINT* id,
                                                                                const std::string& name)
{
    return NotifyEach(MaskBeforeCreateDefaultStatic, [&](Listener* listener) {
        // As for the button, a later listener works on the record and id that the earlier ones
        // left.
        listener->qnbddBeforeCreateDefaultStatic(sender, record, id, name);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyBeforeCreateDefaultEdit(CQN_Sender* sender,
                                                                              tagsQNEInitProperties* record, UINT* id,
                                                                              const std::string& name)
{
    return NotifyEach(MaskBeforeCreateDefaultEdit, [&](Listener* listener) {
        // Two listeners that change the same field do not merge: the later value stays.
        listener->qnbddBeforeCreateDefaultEdit(sender, record, id, name);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyBeforeCreateDefaultFader(CQN_Sender* sender,
                                                                               tagsQNFInitProperties* record, UINT* id,
                                                                               const std::string& name)
{
    return NotifyEach(MaskBeforeCreateDefaultFader, [&](Listener* listener) {
        // The id is changed through its pointer, separately from the record, so a listener may
        // replace either one alone.
        listener->qnbddBeforeCreateDefaultFader(sender, record, id, name);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyLoadFinished(CQN_Sender* sender, CQNIniFileReader* reader)
{
    return NotifyEach(MaskLoadFinished, [&](Listener* listener) {
        listener->qnbddLoadFinished(sender, reader);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifySetText(CQN_Sender* sender, CWnd* dialog)
{
    return NotifyEach(MaskSetText, [&](Listener* listener) {
        // The new title is not passed along; a listener that needs it reads it from the dialog
        // window.
        listener->qnbddSetText(sender, dialog);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyActivate(CQN_Sender* sender, CWnd* dialog, UINT state,
                                                               CWnd* other, BOOL minimized)
{
    return NotifyEach(MaskActivate, [&](Listener* listener) {
        // The other window can be null, as MFC allows for WM_ACTIVATE, and is handed on as it
        // comes, so listeners have to check it before use.
        listener->qnbddActivate(sender, dialog, state, other, minimized);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyWindowProc(CQN_Sender* sender, LRESULT* result, UINT message,
                                                                 WPARAM wParam, LPARAM lParam, bool& taken)
{
    // Stays false when no listener is called, so that the dialog handles the message itself.
    taken = false;
    return NotifyEach(MaskWindowProc, [&](Listener* listener) {
        taken = listener->qnbddWindowProc(sender, result, message, wParam, lParam);
        // The first listener to take the message ends the walk, which keeps its *result from being
        // overwritten by a later one. While taken is false, *result carries no answer for the
        // caller.
        return !taken;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyGetMenuItemToolTipText(CQN_Sender* sender, HMENU menu, UINT item,
                                                                             RECT* itemRect, std::string& text)
{
    // Clears what the caller's string held before, so that old text cannot pass for an answer when
    // no listener supplies one.
    text.clear();
    return NotifyEach(MaskGetMenuItemToolTipText, [&](Listener* listener) {
        text = listener->qnbddGetMenuItemToolTipText(sender, menu, item, itemRect);
        // An empty text means no answer, so the search goes on until a listener gives one. With
        // the answers "", "Open", "Close" the caller gets "Open" and the third listener is not
        // asked.
        return text.empty();
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyToolTipNotify(CQN_Sender* sender, UINT id, NMHDR* header,
                                                                    LRESULT* result, bool& handled)
{
    handled = false;
    return NotifyEach(MaskToolTipNotify, [&](Listener* listener) {
        // Only ever raises the flag. All listeners hear the notification even after one has
        // handled it, so assigning each answer directly would let a later false wipe out an
        // earlier true: false, true, false has to end as true. As *result is shared, the last
        // listener to write it decides its value.
        if (listener->qnbddToolTipNotify(sender, id, header, result))
            handled = true;
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyWindowPosChanging(CQN_Sender* sender, WINDOWPOS* position)
{
    return NotifyEach(MaskWindowPosChanging, [&](Listener* listener) {
        // All listeners adjust the same WINDOWPOS, so each starts from the values the one before
        // it left, and the caller gets the final ones.
        listener->qnbddWindowPosChanging(sender, position);
        return true;
    });
}

CQNGoesOn CQN_BeautyDialogDesignerListenerAccu::NotifyMouseWheel(CQN_Sender* sender, short delta, CPoint* position)
{
    return NotifyEach(MaskMouseWheel, [&](Listener* listener) {
        // Position points to the caller's own point, so a change by one listener reaches the next
        // one and the caller; delta is a copy.
        listener->qnbddMouseWheel(sender, delta, position);
        return true;
    });
}
