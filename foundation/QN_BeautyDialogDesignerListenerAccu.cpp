#include <windows.h>

#include <afxwin.h>

#include "QN_BeautyDialogDesignerListenerAccu.h"

using Listener = CQN_BeautyDialogDesignerListener;

CQN_BeautyDialogDesignerListenerAccu::CQN_BeautyDialogDesignerListenerAccu() : m_dwBusyBits(0) {}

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

void CQN_BeautyDialogDesignerListenerAccu::NotifyReserved1(CQN_Sender* sender, INT_PTR value)
{
    NotifyEach(MaskReserved1, [&](Listener* listener) {
        listener->qnbddReserved1(sender, value);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyReserved2(CQN_Sender* sender)
{
    NotifyEach(MaskReserved2, [&](Listener* listener) {
        listener->qnbddReserved2(sender);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyDialogCharacteristicsInitialized(CQN_Sender* sender,
                                                                                  QN_DIALOG_CHARACTERISTICS* dialog,
                                                                                  CQNIniFileReader* reader)
{
    NotifyEach(MaskDialogCharacteristicsInitialized, [&](Listener* listener) {
        listener->qnbddDialogCharacteristicsInitialized(sender, dialog, reader);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyControlTemplatesLoaded(CQN_Sender* sender, CQNIniFileReader* reader,
                                                                        const TemplateEntryPtr& controlTemplates,
                                                                        const TemplateEntryPtr& dialogControlTemplates)
{
    NotifyEach(MaskControlTemplatesLoaded, [&](Listener* listener) {
        listener->qnbddControlTemplatesLoaded(sender, reader, controlTemplates, dialogControlTemplates);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyDialogInitialized(CQN_Sender* sender,
                                                                   QN_DIALOG_CHARACTERISTICS* dialog)
{
    NotifyEach(MaskDialogInitialized, [&](Listener* listener) {
        listener->qnbddDialogInitialized(sender, dialog);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyInstantiateUnknownControl(CQN_Sender* sender, const std::string& name,
                                                                           const CRect& position, bool create,
                                                                           void** control)
{
    NotifyEach(MaskInstantiateUnknownControl, [&](Listener* listener) {
        listener->qnbddInstantiateUnknownControl(sender, name, position, create, control);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyInitializeUnknownControl(CQN_Sender* sender, const std::string& name,
                                                                          const std::string& templateName,
                                                                          const CRect& position, bool create,
                                                                          HWND* window, UINT* id,
                                                                          const TemplateEntryPtr& entry)
{
    NotifyEach(MaskInitializeUnknownControl, [&](Listener* listener) {
        listener->qnbddInitializeUnknownControl(sender, name, templateName, position, create, window, id, entry);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyUnknownControlDeleted(CQN_Sender* sender, const std::string& name,
                                                                       const CRect& position, bool create)
{
    NotifyEach(MaskUnknownControlDeleted, [&](Listener* listener) {
        listener->qnbddUnknownControlDeleted(sender, name, position, create);
        return true;
    });
}

bool CQN_BeautyDialogDesignerListenerAccu::NotifyMayAddControl(CQN_Sender* sender, const std::string& type)
{
    bool result = true;
    NotifyEach(MaskMayAddControl, [&](Listener* listener) {
        result = listener->qnbddMayAddControl(sender, type);
        return result;
    });
    return result;
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyControlRecordAdded(CQN_Sender* sender,
                                                                    QN_CONTROL_CHARACTERISTICS* control,
                                                                    CQNIniFileReader* reader)
{
    NotifyEach(MaskControlRecordAdded, [&](Listener* listener) {
        listener->qnbddControlRecordAdded(sender, control, reader);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyBeforeCreateDefaultButton(CQN_Sender* sender,
                                                                           tagsQNBInitProperties* record, UINT* id,
                                                                           const std::string& name)
{
    NotifyEach(MaskBeforeCreateDefaultButton, [&](Listener* listener) {
        listener->qnbddBeforeCreateDefaultButton(sender, record, id, name);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyBeforeCreateDefaultStatic(CQN_Sender* sender,
                                                                           tagsQNSInitProperties* record, UINT* id,
                                                                           const std::string& name)
{
    NotifyEach(MaskBeforeCreateDefaultStatic, [&](Listener* listener) {
        listener->qnbddBeforeCreateDefaultStatic(sender, record, id, name);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyBeforeCreateDefaultEdit(CQN_Sender* sender,
                                                                         tagsQNEInitProperties* record, UINT* id,
                                                                         const std::string& name)
{
    NotifyEach(MaskBeforeCreateDefaultEdit, [&](Listener* listener) {
        listener->qnbddBeforeCreateDefaultEdit(sender, record, id, name);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyBeforeCreateDefaultFader(CQN_Sender* sender,
                                                                          tagsQNFInitProperties* record, UINT* id,
                                                                          const std::string& name)
{
    NotifyEach(MaskBeforeCreateDefaultFader, [&](Listener* listener) {
        listener->qnbddBeforeCreateDefaultFader(sender, record, id, name);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyLoadFinished(CQN_Sender* sender, CQNIniFileReader* reader)
{
    NotifyEach(MaskLoadFinished, [&](Listener* listener) {
        listener->qnbddLoadFinished(sender, reader);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifySetText(CQN_Sender* sender, CWnd* dialog)
{
    NotifyEach(MaskSetText, [&](Listener* listener) {
        listener->qnbddSetText(sender, dialog);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyActivate(CQN_Sender* sender, CWnd* dialog, UINT state, CWnd* other,
                                                          BOOL minimized)
{
    NotifyEach(MaskActivate, [&](Listener* listener) {
        listener->qnbddActivate(sender, dialog, state, other, minimized);
        return true;
    });
}

bool CQN_BeautyDialogDesignerListenerAccu::NotifyWindowProc(CQN_Sender* sender, LRESULT* result, UINT message,
                                                            WPARAM wParam, LPARAM lParam)
{
    bool taken = false;
    NotifyEach(MaskWindowProc, [&](Listener* listener) {
        taken = listener->qnbddWindowProc(sender, result, message, wParam, lParam);
        return !taken;
    });
    return taken;
}

std::string CQN_BeautyDialogDesignerListenerAccu::NotifyGetMenuItemToolTipText(CQN_Sender* sender, HMENU menu,
                                                                               UINT item, RECT* itemRect)
{
    std::string text;
    NotifyEach(MaskGetMenuItemToolTipText, [&](Listener* listener) {
        text = listener->qnbddGetMenuItemToolTipText(sender, menu, item, itemRect);
        return text.empty();
    });
    return text;
}

bool CQN_BeautyDialogDesignerListenerAccu::NotifyToolTipNotify(CQN_Sender* sender, UINT id, NMHDR* header,
                                                               LRESULT* result)
{
    bool handled = false;
    NotifyEach(MaskToolTipNotify, [&](Listener* listener) {
        if (listener->qnbddToolTipNotify(sender, id, header, result))
            handled = true;
        return true;
    });
    return handled;
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyWindowPosChanging(CQN_Sender* sender, WINDOWPOS* position)
{
    NotifyEach(MaskWindowPosChanging, [&](Listener* listener) {
        listener->qnbddWindowPosChanging(sender, position);
        return true;
    });
}

void CQN_BeautyDialogDesignerListenerAccu::NotifyMouseWheel(CQN_Sender* sender, short delta, CPoint* position)
{
    NotifyEach(MaskMouseWheel, [&](Listener* listener) {
        listener->qnbddMouseWheel(sender, delta, position);
        return true;
    });
}
