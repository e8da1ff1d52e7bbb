/*
 * Builds a menu item, tells head lines from other kinds and keeps a private picture copy that goes
 * with the item.
 */
#include <windows.h>

#include "QN_MenuItem.h"

#include "QN_DIB.h"

CQN_MenuItem::CQN_MenuItem(UINT id, const char* text, UINT kind)
    : m_nID(id), m_strText(text != nullptr ? text : ""), m_hIcon(nullptr), m_nIconSize(0), m_nKind(kind),
      m_pPicture(nullptr), m_bKindHoldsMenuFlags(false)
{
}

CQN_MenuItem::~CQN_MenuItem()
{
    delete m_pPicture;
}

bool CQN_MenuItem::IsHeadLine() const
{
    // Recorded menu flags share the number range: MF_DISABLED is 2, like KindHeadLine, so the
    // marker is tested first.
    return !m_bKindHoldsMenuFlags && (m_nKind == KindHeadLine || m_nKind == KindUnderlinedHeadLine);
}

bool CQN_MenuItem::IsUnderlinedHeadLine() const
{
    return !m_bKindHoldsMenuFlags && m_nKind == KindUnderlinedHeadLine;
}

void CQN_MenuItem::SetPicture(const CQN_DIB* picture)
{
    delete m_pPicture;
    m_pPicture = picture != nullptr ? new CQN_DIB(*picture) : nullptr;
}
