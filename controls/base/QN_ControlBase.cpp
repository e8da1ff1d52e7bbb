/*
 * Implements the accessors behind the properties of a control and keeps their values in one heap
 * block that lives as long as the object. A read or write of a property goes through the owner
 * pointer to a virtual accessor, so a derived control's override takes part without the property
 * knowing. State changes take a longer path: they meet in StoreState, which compares, stores and
 * then tells the listeners. The accessors that use the block test it for null first, which lets a
 * control without one go on answering defaults.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_ControlBase.h"

#include <new>

#include "QN_Sender.h"
#include "detail/QNControlHooks.h"

namespace
{
// Gives the constructor its block, or null on failure. The nothrow form turns lack of memory into
// null, and the hook tested first forces the same result, so both failures take the one path that
// the accessors handle.
tagsQNControlData* AllocateControlData()
{
    if (qngui::controls::detail::IsControlDataAllocationFailing())
        return nullptr;
    return new (std::nothrow) tagsQNControlData();
}
} // namespace

// The properties are declared before m_pOwner and so are built before it: they may only take its
// address here, not read it. The block comes last, when the pointer is already null.
CQN_ControlBase::CQN_ControlBase()
    : CtrlID(&m_pOwner, &CQN_ControlBase::getCtrlID, &CQN_ControlBase::setCtrlID),
      IsInitialized(&m_pOwner, &CQN_ControlBase::getIsInitialized),
      IsEnabled(&m_pOwner, &CQN_ControlBase::getIsEnabled, &CQN_ControlBase::setIsEnabled),
      TooltipText(&m_pOwner, &CQN_ControlBase::getTooltipText, &CQN_ControlBase::setTooltipText),
      ExtendedFlags(&m_pOwner, &CQN_ControlBase::getExtendedFlags, &CQN_ControlBase::setExtendedFlags),
      Flags(&m_pOwner, &CQN_ControlBase::getFlags, &CQN_ControlBase::setFlags),
      Style(&m_pOwner, &CQN_ControlBase::getStyle, &CQN_ControlBase::setStyle),
      State(&m_pOwner, &CQN_ControlBase::getState, &CQN_ControlBase::setState),
      Position(&m_pOwner, &CQN_ControlBase::getPosition, &CQN_ControlBase::setPosition),
      Margin(&m_pOwner, &CQN_ControlBase::getMargin, &CQN_ControlBase::setMargin),
      Size(&m_pOwner, &CQN_ControlBase::getSize, &CQN_ControlBase::setSize),
      IsVisualRepresentationValid(&m_pOwner, &CQN_ControlBase::getIsVisualRepresentationValid),
      Visibility(&m_pOwner, &CQN_ControlBase::getVisibility, &CQN_ControlBase::setVisibility),
      Alpha(&m_pOwner, &CQN_ControlBase::getAlpha, &CQN_ControlBase::setAlpha),
      BackgroundColor(&m_pOwner, &CQN_ControlBase::getBackgroundColor, &CQN_ControlBase::setBackgroundColor),
      Text(&m_pOwner, &CQN_ControlBase::getText, &CQN_ControlBase::setText),
      TextColor(&m_pOwner, &CQN_ControlBase::getTextColor, &CQN_ControlBase::setTextColor),
      TextOffset(&m_pOwner, &CQN_ControlBase::getTextOffset, &CQN_ControlBase::setTextOffset),
      TextFormat(&m_pOwner, &CQN_ControlBase::getTextFormat, &CQN_ControlBase::setTextFormat),
      TextRotation(&m_pOwner, &CQN_ControlBase::getTextRotation, &CQN_ControlBase::setTextRotation), m_pOwner(nullptr),
      m_pControlData(AllocateControlData())
{
    // Set only now that the block has been allocated; until this line the properties have no owner
    // to reach an accessor through.
    m_pOwner = this;
}

CQN_ControlBase::~CQN_ControlBase()
{
    // The properties go inert before the block goes: a property listener that reads the property
    // while being told of its end gets a default value, never the freed block.
    m_pOwner = nullptr;
    // Deleting null does nothing, so a failed allocation needs no test.
    delete m_pControlData;
    // The property members and the listener base are destroyed after this body; a null pointer
    // makes an accessor called that late take its no-block branch.
    m_pControlData = nullptr;
}

int CQN_ControlBase::GetNotifyCtrlID() const
{
    return m_pControlData ? m_pControlData->notifyId : -1;
}

void CQN_ControlBase::SetNotifyCtrlID(int id)
{
    if (m_pControlData)
        m_pControlData->notifyId = id;
}

void CQN_ControlBase::InvalidateCtrl(int /*reserved*/)
{
    // This class does not derive from CWnd, so the cast looks sideways through the complete object
    // and gives null for a control that is no window.
    CWnd* window = dynamic_cast<CWnd*>(this);
    if (window && window->GetSafeHwnd())
        ::RedrawWindow(window->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

EVisibility CQN_ControlBase::getVisibility()
{
    return m_pControlData ? m_pControlData->visibility : eVisible;
}

// Only stores the value: no window is shown or hidden and no listener is told.
void CQN_ControlBase::setVisibility(EVisibility visibility)
{
    if (m_pControlData)
        m_pControlData->visibility = visibility;
}

int CQN_ControlBase::getIsEnabled()
{
    return m_pControlData ? m_pControlData->enabled : 1;
}

// Leaves the QNSTATE_ENABLED bit of the state alone; the two are stored separately, and the memory
// drawer's hit test reads the bit.
void CQN_ControlBase::setIsEnabled(int enabled)
{
    if (m_pControlData)
        m_pControlData->enabled = enabled;
}

void CQN_ControlBase::OnControlInitialized()
{
    if (!m_pControlData)
        return;
    m_pControlData->initialized = 1;
    // With no control id set yet, 0xFFFFFFFF converts to -1 here, so the notify id stays open and
    // a later setCtrlID can still fill it.
    if (m_pControlData->notifyId == -1)
        m_pControlData->notifyId = static_cast<int>(m_pControlData->ctrlId);
}

unsigned int CQN_ControlBase::getCtrlID()
{
    return m_pControlData ? m_pControlData->ctrlId : 0xFFFFFFFFu;
}

void CQN_ControlBase::setCtrlID(unsigned int id)
{
    if (!m_pControlData)
        return;
    m_pControlData->ctrlId = id;
    // Only the first id sticks: setting 5 and then 9 leaves the control id at 9 and the notify id
    // at 5.
    if (m_pControlData->notifyId == -1)
        m_pControlData->notifyId = static_cast<int>(id);
}

int CQN_ControlBase::getIsInitialized()
{
    return m_pControlData ? m_pControlData->initialized : 1;
}

CString CQN_ControlBase::getTooltipText()
{
    return m_pControlData ? m_pControlData->tooltipText : CString();
}

void CQN_ControlBase::setTooltipText(CString text)
{
    if (m_pControlData)
        m_pControlData->tooltipText = text;
}

unsigned int CQN_ControlBase::getFlags()
{
    return m_pControlData ? m_pControlData->flags : 0;
}

void CQN_ControlBase::setFlags(unsigned int flags)
{
    if (m_pControlData)
        m_pControlData->flags = flags;
}

unsigned int CQN_ControlBase::getExtendedFlags()
{
    return m_pControlData ? m_pControlData->extendedFlags : 0;
}

void CQN_ControlBase::setExtendedFlags(unsigned int flags)
{
    if (m_pControlData)
        m_pControlData->extendedFlags = flags;
}

unsigned int CQN_ControlBase::getStyle()
{
    return m_pControlData ? m_pControlData->style : 0;
}

void CQN_ControlBase::setStyle(unsigned int style)
{
    if (m_pControlData)
        m_pControlData->style = style;
}

unsigned int CQN_ControlBase::getState()
{
    // Without a block even QNSTATE_ENABLED reads as clear, although getIsEnabled then answers 1.
    return m_pControlData ? m_pControlData->state : 0;
}

void CQN_ControlBase::setState(unsigned int state)
{
    // The host's own write: nothing of the control follows it here.
    static_cast<void>(StoreState(state));
}

CQNGoesOn CQN_ControlBase::SetStateBits(unsigned int bits, bool on)
{
    // Reads through the property, so an overridden getState counts, but StoreState writes the
    // block directly and bypasses an overridden setState. From state 0x01, switching 0x04 on
    // stores 0x05; switching it off again stores 0x01.
    const unsigned int state = State.Get();
    return StoreState(on ? (state | bits) : (state & ~bits));
}

CQNGoesOn CQN_ControlBase::StoreState(unsigned int state)
{
    // An unchanged state counts as success and stays silent, so setting the same bits repeatedly
    // does not notify repeatedly.
    if (!m_pControlData || m_pControlData->state == state)
        return true;
    // Stored before the notification, so that a listener reading State sees the new value.
    m_pControlData->state = state;
    // The sender lives on the stack and is valid only during the notification.
    CQN_Sender sender(static_cast<CQN_ControlBase*>(this), 0);
    // A listener may destroy the control, so no member is touched after this call; the result
    // carries the answer up to the caller.
    return NotifyPropertyChanged(&sender, QNPROPERTY_STATE);
}

CQNPoint<int> CQN_ControlBase::getPosition()
{
    return m_pControlData ? m_pControlData->position : CQNPoint<int>();
}

// Records the position without moving a window. The memory drawer builds its rectangle and its hit
// test from this value and the size.
void CQN_ControlBase::setPosition(CQNPoint<int> position)
{
    if (m_pControlData)
        m_pControlData->position = position;
}

CQNSize<int> CQN_ControlBase::getSize()
{
    return m_pControlData ? m_pControlData->size : CQNSize<int>();
}

void CQN_ControlBase::setSize(CQNSize<int> size)
{
    if (m_pControlData)
        m_pControlData->size = size;
}

CQNRect<int> CQN_ControlBase::getMargin()
{
    return m_pControlData ? m_pControlData->margin : CQNRect<int>();
}

void CQN_ControlBase::setMargin(CQNRect<int> margin)
{
    if (m_pControlData)
        m_pControlData->margin = margin;
}

bool CQN_ControlBase::getIsVisualRepresentationValid()
{
    return true;
}

unsigned char CQN_ControlBase::getAlpha()
{
    // Fixed: after setAlpha(100) the base still answers 255.
    return 255;
}

void CQN_ControlBase::setAlpha(unsigned char /*alpha*/) {}

RGBAColor<short> CQN_ControlBase::getBackgroundColor()
{
    return RGBAColor<short>(255, 0, 0, 255);
}

void CQN_ControlBase::setBackgroundColor(RGBAColor<short> /*color*/) {}

CString CQN_ControlBase::getText()
{
    return CString();
}

void CQN_ControlBase::setText(CString /*text*/) {}

RGBAColor<short> CQN_ControlBase::getTextColor()
{
    return RGBAColor<short>(0, 0, 0, 255);
}

void CQN_ControlBase::setTextColor(RGBAColor<short> /*color*/) {}

CQNRect<int> CQN_ControlBase::getTextOffset()
{
    return CQNRect<int>();
}

void CQN_ControlBase::setTextOffset(CQNRect<int> /*offset*/) {}

unsigned int CQN_ControlBase::getTextFormat()
{
    return 0;
}

void CQN_ControlBase::setTextFormat(unsigned int /*format*/) {}

int CQN_ControlBase::getTextRotation()
{
    return 0;
}

void CQN_ControlBase::setTextRotation(int /*rotation*/) {}

// This and the following answers read the properties rather than the block, so the drawing manager
// sees what a derived control's overrides report. The result is an EVisibility value, where 0
// means visible, not a truth value.
int CQN_ControlBase::GetDrawerVisibility()
{
    return Visibility.Get();
}

int CQN_ControlBase::GetDrawerIsEnabled()
{
    return IsEnabled.Get();
}

CQNPoint<int> CQN_ControlBase::GetDrawerPosition()
{
    return Position.Get();
}

CQNSize<int> CQN_ControlBase::GetDrawerSize()
{
    return Size.Get();
}

unsigned char CQN_ControlBase::GetDrawerAlpha()
{
    return Alpha.Get();
}
