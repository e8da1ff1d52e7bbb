/*
 * Connects a control to the manager of its memory drawers. Initialization creates the manager and
 * registers this object as its listener; until then drawer registration, updates and mouse events
 * answer false or null. Calls go down to the manager, and its notices about invalidated areas and
 * child painting come back to hooks that do nothing here. A flag holds those notices back while
 * the control is being set up.
 */
#include <windows.h>

#include "QNMemoryRCDrawingHandler.h"

#include "QNMemoryRCDrawingManager.h"

namespace
{
// The listener list is reached by a cast across from the manager interface; null without a manager
// or when the manager has no such list.
CQN_ListenerAccu* AccuOf(const SmartPointer<IQNMemoryRCDrawingManager>& manager)
{
    return manager ? dynamic_cast<CQN_ListenerAccu*>(manager.GetPtr()) : nullptr;
}
} // namespace

CQNMemoryRCDrawingHandler::CQNMemoryRCDrawingHandler() : m_dwFlags(0) {}

// The copy shares the other handler's manager instead of creating its own.
CQNMemoryRCDrawingHandler::CQNMemoryRCDrawingHandler(const CQNMemoryRCDrawingHandler& other)
    : IQNMemoryRCDrawingHandler(other), IQNMemoryRCDrawingManagerListener(other), m_spManager(other.m_spManager),
      m_dwFlags(other.m_dwFlags)
{
}

CQNMemoryRCDrawingHandler& CQNMemoryRCDrawingHandler::operator=(const CQNMemoryRCDrawingHandler& other)
{
    // Must run before the pointer is replaced, as the old manager cannot be reached afterwards. An
    // equal manager, self-assignment included, leaves the registration alone.
    if (m_spManager != other.m_spManager)
    {
        // No longer this handler's manager: stop listening to it.
        if (CQN_ListenerAccu* accu = AccuOf(m_spManager))
            accu->unregisterListener(static_cast<IQNMemoryRCDrawingManagerListener*>(this));
    }
    m_spManager = other.m_spManager;
    m_dwFlags = other.m_dwFlags;
    return *this;
}

CQNMemoryRCDrawingHandler::~CQNMemoryRCDrawingHandler()
{
    // The manager can outlive this handler when a copy shares it, and would otherwise notify a
    // destroyed listener.
    if (CQN_ListenerAccu* accu = AccuOf(m_spManager))
        accu->unregisterListener(static_cast<IQNMemoryRCDrawingManagerListener*>(this));
}

bool CQNMemoryRCDrawingHandler::InitializeDrawingHandler(const MRCDHandlerInitStruct& init)
{
    // One manager per handler: a second call answers false and keeps the first.
    if (m_spManager)
        return false;
    m_spManager = SmartPointer<IQNMemoryRCDrawingManager>(
        new CQNMemoryRCDrawingManager((init.dwFlags & MRCDHandlerInitStruct::FlagReverseOrder) != 0));
    CQN_ListenerAccu* accu = AccuOf(m_spManager);
    if (!accu)
        return false;
    // Registered under the address of the listener base, the same one that is used to unregister.
    accu->registerListener(static_cast<IQNMemoryRCDrawingManagerListener*>(this), 0);
    return true;
}

bool CQNMemoryRCDrawingHandler::RegisterMemoryRCDrawer(IQNMemoryRCDrawer* drawer)
{
    return m_spManager && m_spManager->RegisterDrawer(drawer);
}

bool CQNMemoryRCDrawingHandler::UnregisterMemoryRCDrawer(IQNMemoryRCDrawer* drawer)
{
    return m_spManager && m_spManager->UnregisterDrawer(drawer);
}

IQNMemoryRCDrawer* CQNMemoryRCDrawingHandler::GetMouseInteractingMemoryRCDrawer()
{
    return m_spManager ? m_spManager->GetMouseInteractingDrawer() : nullptr;
}

bool CQNMemoryRCDrawingHandler::IsMemoryRCDrawingActivated(
    memorydrawing::MemoryDrawingActivationDetails& /*details*/) const
{
    return true;
}

// Sets a flag, not a counter: with nested pairs the first end call already lets notices through
// again.
void CQNMemoryRCDrawingHandler::BeginControlInitialization()
{
    m_dwFlags |= FlagControlInitialization;
}

void CQNMemoryRCDrawingHandler::EndControlInitialization()
{
    // The flag is cleared first, then one full invalidate makes up for the rectangles dropped in
    // between.
    m_dwFlags &= ~DWORD(FlagControlInitialization);
    OnMemoryRCDrawingHandlerInvalidate();
}

bool CQNMemoryRCDrawingHandler::UpdateMemoryRC(IQNMemoryRC* composite, const CRect& rect, IQNMemoryRC::EBltMode mode)
{
    if (!m_spManager)
        return false;
    // The manager stays alive through the update even if a drawer closes the window.
    SmartPointer<IQNMemoryRCDrawingManager> manager = m_spManager;
    return manager->UpdateMemoryRC(composite, rect, mode);
}

IQNMemoryRCDrawer* CQNMemoryRCDrawingHandler::InjectMouseEvent(memorydrawing::MouseActionArgs& args)
{
    if (!m_spManager)
        return nullptr;
    // The local reference keeps the manager alive even if a drawer's reaction to the mouse makes
    // this handler let go of it.
    SmartPointer<IQNMemoryRCDrawingManager> manager = m_spManager;
    return manager->InjectMouseAction(args);
}

void CQNMemoryRCDrawingHandler::OnMemoryRCDrawingHandlerInvalidateRect(const CRect& /*rect*/) {}

void CQNMemoryRCDrawingHandler::OnMemoryRCDrawingHandlerInvalidate() {}

void CQNMemoryRCDrawingHandler::OnMemoryRCDrawingHandlerOnPaintChildControl(CDC* /*dc*/, const CQNRect<int>& /*rect*/)
{
}

void CQNMemoryRCDrawingHandler::qnmrcdmlOnInvalidated(CQN_Sender* /*sender*/, const CQNRect<int>& rect)
{
    if (m_dwFlags & FlagControlInitialization)
        return;
    OnMemoryRCDrawingHandlerInvalidateRect(CRect(rect));
}

void CQNMemoryRCDrawingHandler::qnmrcdmlOnPaintToDeviceContext(CQN_Sender* /*sender*/, CDC* dc,
                                                               const CQNRect<int>& rect)
{
    // Child painting is dropped too, not queued; the invalidate at the end of the initialization
    // asks for a fresh paint.
    if (m_dwFlags & FlagControlInitialization)
        return;
    OnMemoryRCDrawingHandlerOnPaintChildControl(dc, rect);
}

// Not held back by the initialization flag, as the manager needs an answer at once; the default is
// that drawing is active.
bool CQNMemoryRCDrawingHandler::qnmrcdmlOnRCDrawingActivation(CQN_Sender* /*sender*/,
                                                              memorydrawing::MemoryDrawingActivationDetails& details)
{
    return IsMemoryRCDrawingActivated(details);
}
