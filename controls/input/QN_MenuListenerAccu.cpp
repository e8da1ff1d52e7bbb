/*
 * Passes a drawn item to the menu's listeners through the base's Notify, with this event's mask
 * and its busy bit in m_dwBusy.
 */
#include <windows.h>

#include "QN_MenuListenerAccu.h"

CQN_MenuListenerAccu::CQN_MenuListenerAccu() = default;
CQN_MenuListenerAccu::~CQN_MenuListenerAccu() = default;

CQNGoesOn CQN_MenuListenerAccu::NotifyItemDrawn(CQN_Sender* sender, CDC* dc, DRAWITEMSTRUCT* dis, CQN_MenuItem* item)
{
    return Notify<CQN_MenuListener>(m_dwBusy, DWORD(MaskItemDrawn), MaskItemDrawn, [&](CQN_MenuListener* listener) {
        listener->qnmItemDrawn(sender, dc, dis, item);
        return true;
    });
}
