// CQN_BeautyDialogDesignerListenerAccu: fans a skinned dialog's and its designer's events out to their
// CQN_BeautyDialogDesignerListeners. A base of the designer (and so of every skinned dialog): listeners
// register on the dialog, with a mask of the bits below (0: all). Controls find a skinned parent by
// casting the parent's window object to this class.
//
// Each event has its own busy bit (its mask bit): an event raised again while it runs (a listener that
// changes the dialog's title inside qnbddSetText) reaches nobody. Without listeners, or when busy, each
// notifier answers its neutral result at once. Every notifier answers whether its caller may go on
// (QNLifeToken.h); the listeners' answers come back through the last argument:
// - NotifyMayAddControl: true until a called listener answers false, which ends the walk;
// - NotifyWindowProc: true at the first listener that answers true, which ends the walk;
// - NotifyGetMenuItemToolTipText: the first non-empty text, which ends the walk; else empty;
// - NotifyToolTipNotify: every called listener is called; true when any answered true.
// Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include <string>

#include "QNGUIExport.h"
#include "QN_BeautyDialogDesignerListener.h"
#include "QN_ListenerAccu.h"

class QNGUI_API CQN_BeautyDialogDesignerListenerAccu : public CQN_ListenerAccu
{
  public:
    // Mask and busy bits of the events
    enum : long
    {
        MaskReserved2 = 0x1,
        MaskReserved1 = 0x2,
        MaskInstantiateUnknownControl = 0x4,
        MaskInitializeUnknownControl = 0x8,
        MaskUnknownControlDeleted = 0x10,
        MaskMayAddControl = 0x20,
        MaskBeforeCreateDefaultButton = 0x40,
        MaskControlTemplatesLoaded = 0x80,
        MaskSetText = 0x100,
        MaskActivate = 0x200,
        MaskBeforeCreateDefaultStatic = 0x400,
        MaskLoadFinished = 0x800,
        MaskBeforeCreateDefaultEdit = 0x1000,
        MaskBeforeCreateDefaultFader = 0x2000,
        MaskDialogCharacteristicsInitialized = 0x4000,
        MaskControlRecordAdded = 0x8000,
        MaskWindowProc = 0x10000,
        MaskGetMenuItemToolTipText = 0x20000,
        MaskToolTipNotify = 0x40000,
        MaskWindowPosChanging = 0x80000,
        MaskDialogInitialized = 0x100000,
        MaskMouseWheel = 0x200000,
    };

    using TemplateEntryPtr = CQN_BeautyDialogDesignerListener::TemplateEntryPtr;

    CQN_BeautyDialogDesignerListenerAccu();
    CQN_BeautyDialogDesignerListenerAccu(const CQN_BeautyDialogDesignerListenerAccu& other);
    ~CQN_BeautyDialogDesignerListenerAccu() override;
    CQN_BeautyDialogDesignerListenerAccu& operator=(const CQN_BeautyDialogDesignerListenerAccu& other);

    // Operations
    virtual CQNGoesOn NotifyReserved1(CQN_Sender* sender, INT_PTR value);
    virtual CQNGoesOn NotifyReserved2(CQN_Sender* sender);
    virtual CQNGoesOn NotifyDialogCharacteristicsInitialized(CQN_Sender* sender, QN_DIALOG_CHARACTERISTICS* dialog,
                                                             CQNIniFileReader* reader);
    virtual CQNGoesOn NotifyControlTemplatesLoaded(CQN_Sender* sender, CQNIniFileReader* reader,
                                                   const TemplateEntryPtr& controlTemplates,
                                                   const TemplateEntryPtr& dialogControlTemplates);
    virtual CQNGoesOn NotifyDialogInitialized(CQN_Sender* sender, QN_DIALOG_CHARACTERISTICS* dialog);
    virtual CQNGoesOn NotifyInstantiateUnknownControl(CQN_Sender* sender, const std::string& name,
                                                      const CRect& position, bool create, void** control);
    virtual CQNGoesOn NotifyInitializeUnknownControl(CQN_Sender* sender, const std::string& name,
                                                     const std::string& templateName, const CRect& position,
                                                     bool create, HWND* window, UINT* id,
                                                     const TemplateEntryPtr& entry);
    virtual CQNGoesOn NotifyUnknownControlDeleted(CQN_Sender* sender, const std::string& name, const CRect& position,
                                                  bool create);
    virtual CQNGoesOn NotifyMayAddControl(CQN_Sender* sender, const std::string& type, bool& allowed);
    virtual CQNGoesOn NotifyControlRecordAdded(CQN_Sender* sender, QN_CONTROL_CHARACTERISTICS* control,
                                               CQNIniFileReader* reader);
    virtual CQNGoesOn NotifyBeforeCreateDefaultButton(CQN_Sender* sender, tagsQNBInitProperties* record, UINT* id,
                                                      const std::string& name);
    virtual CQNGoesOn NotifyBeforeCreateDefaultStatic(CQN_Sender* sender, tagsQNSInitProperties* record, UINT* id,
                                                      const std::string& name);
    virtual CQNGoesOn NotifyBeforeCreateDefaultEdit(CQN_Sender* sender, tagsQNEInitProperties* record, UINT* id,
                                                    const std::string& name);
    virtual CQNGoesOn NotifyBeforeCreateDefaultFader(CQN_Sender* sender, tagsQNFInitProperties* record, UINT* id,
                                                     const std::string& name);
    virtual CQNGoesOn NotifyLoadFinished(CQN_Sender* sender, CQNIniFileReader* reader);
    virtual CQNGoesOn NotifySetText(CQN_Sender* sender, CWnd* dialog);
    virtual CQNGoesOn NotifyActivate(CQN_Sender* sender, CWnd* dialog, UINT state, CWnd* other, BOOL minimized);
    virtual CQNGoesOn NotifyWindowProc(CQN_Sender* sender, LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam,
                                       bool& taken);
    virtual CQNGoesOn NotifyGetMenuItemToolTipText(CQN_Sender* sender, HMENU menu, UINT item, RECT* itemRect,
                                                   std::string& text);
    virtual CQNGoesOn NotifyToolTipNotify(CQN_Sender* sender, UINT id, NMHDR* header, LRESULT* result, bool& handled);
    virtual CQNGoesOn NotifyWindowPosChanging(CQN_Sender* sender, WINDOWPOS* position);
    virtual CQNGoesOn NotifyMouseWheel(CQN_Sender* sender, short delta, CPoint* position);

  protected:
    // Implementation
    DWORD m_dwBusyBits; // one bit per event

  private:
    template <class Fn> bool NotifyEach(long bit, Fn&& call)
    {
        return Notify<CQN_BeautyDialogDesignerListener>(m_dwBusyBits, DWORD(bit), bit, call);
    }
};
