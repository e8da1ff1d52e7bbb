// CQN_QNTLCBaseListbox: sorting the view's items by the host's comparison, the sort mark in the
// header, where a new item belongs in the current order, and the host-built header menu that shows
// and hides optional columns.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <new>
#include <vector>

#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCViewItem.h"
#include "detail/QNTreeMergeSort.h"

namespace
{
// Header columns 0 and 1 are the fixed ones; a header menu neither deletes nor offers them.
constexpr int kFirstOptionalColumn = 2;
// Width of a column the header menu appends.
constexpr int kAppendedColumnWidth = 100;
// Texts read from the menu: by position when renumbering, by command when appending a column.
constexpr int kMenuTextByPosition = 128;
constexpr int kMenuTextByCommand = 256;
// Sort marks of the header: the upward triangle for A to Z, the downward one for Z to A.
constexpr int kMarkAscending = 2;
constexpr int kMarkDescending = 1;

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// The lParam of a header column (its id); false when the column cannot be read.
bool ColumnId(CQN_QNTLCView* view, int index, LPARAM& id)
{
    HDITEMA item = {};
    item.mask = HDI_LPARAM;
    if (!view->GetHeaderCtrlItem(index, &item))
        return false;
    id = item.lParam;
    return true;
}

// The index of the header column with that id; -1 when there is none.
int FindColumn(CQN_QNTLCView* view, LPARAM id)
{
    const int count = view->GetNumOfHeaderCtrlItems();
    for (int index = 0; index < count; ++index)
    {
        LPARAM columnId = 0;
        if (ColumnId(view, index, columnId) && columnId == id)
            return index;
    }
    return -1;
}
} // namespace

// --- Order -------------------------------------------------------------------------------------

int CQN_QNTLCBaseListbox::CompareItems(CQN_QNTLCViewItem* a, CQN_QNTLCViewItem* b, int, int)
{
    if (!a || !b)
        return 0;
    return _stricoll(a->GetItemName(), b->GetItemName());
}

void CQN_QNTLCBaseListbox::SortAllItems(int criteria, int reverse)
{
    SortAllItemsEx(criteria, reverse, 0);
}

void CQN_QNTLCBaseListbox::SortAllItemsEx(int criteria, int reverse, int temporary)
{
    if (criteria == m_nSortCriteria && reverse == m_bSortReverse && !m_bTemporarySort)
        return;
    const int storedCriteria = m_nSortCriteria;
    const int storedReverse = m_bSortReverse;
    m_bTemporarySort = 0;
    m_nSortCriteria = criteria;
    m_bSortReverse = reverse;
    // The sort tells the host (InternSort may be the host's own); so may the scroll into view, which
    // opens folders.
    const CHostWatch watch(*this);
    {
        CWaitCursor wait;
        InternSort(nullptr);
    }
    if (!watch.GoesOn())
        return;
    SetHeaderItemStateIdx(criteria, reverse == 0 ? kMarkAscending : kMarkDescending, 0);
    if (m_pView)
    {
        CQN_QNTLCViewItem* first = m_pView->GetFirstSelectedItem();
        if (first && Control() && Control()->GetSafeHwnd())
            m_pView->EnsureVisible(first);
        if (!watch.GoesOn())
            return;
    }
    if (temporary)
    {
        // The list stands in the temporary order; expansions and header clicks return to the stored one.
        m_nSortCriteria = storedCriteria;
        m_bSortReverse = storedReverse;
        m_bTemporarySort = 1;
    }
}

void CQN_QNTLCBaseListbox::InternSort(CQN_QNTLCViewItem* parent)
{
    // The start and end hooks tell the host, which a derived list box may do in its own way.
    const CQNLifeToken::Watch watch(*this);
    const unsigned removals = m_pView ? m_pView->GetRemovalCount() : 0;
    OnStartSorting();
    if (!watch.GoesOn())
        return;
    // The host may have deleted the folder to sort (with items it deleted): the whole list is sorted.
    if (m_pView && m_pView->GetRemovalCount() != removals)
        parent = nullptr;
    if (m_bTemporarySort)
    {
        // The temporary order gives way to the stored one, over the whole list.
        SortAllItems(m_nSortCriteria, m_bSortReverse);
        if (watch.GoesOn())
            OnEndSorting();
        return;
    }
    if (m_pView && GetCount() > 1 && !SortBranch(parent))
        return;
    OnEndSorting();
}

CQNGoesOn CQN_QNTLCBaseListbox::SortBranch(CQN_QNTLCViewItem* parent)
{
    const int criteria = m_nSortCriteria;
    const int reverse = m_bSortReverse;
    // Ascending puts an item first when the comparison says it is less; descending turns the
    // comparison round. The merge sort keeps equal items in their order either way.
    auto order = [this, criteria, reverse](CQN_QNTLCViewItem* a, CQN_QNTLCViewItem* b) {
        const int sign = Sign(CompareItems(a, b, criteria, reverse));
        return reverse ? -sign : sign;
    };

    // The view's current item, taken as it is: looking for another selected one would walk the list
    // at every folder a user opens. The sort keeps every item's selection; only the current item
    // is forgotten when its branch goes out and comes back.
    CQN_QNTLCViewItem* selected = m_pView->GetCurrentSelectedItem();
    m_pView->SetRedraw(0);
    bool moved = false;
    // The folders still to sort, walked without recursion so that deep trees cost no stack.
    std::vector<CQN_QNTLCViewItem*> pending{parent};
    std::vector<CQN_QNTLCViewItem*> children;
    std::vector<CQN_QNTLCViewItem*> sorted;
    while (!pending.empty())
    {
        CQN_QNTLCViewItem* folder = pending.back();
        pending.pop_back();
        children.clear();
        for (CQN_QNTLCViewItem* child = m_pView->GetFirstItem(folder); child;
             child = m_pView->GetNextSiblingItem(child))
        {
            children.push_back(child);
            if (m_pView->IsExpanded(child) && m_pView->HasChildren(child))
                pending.push_back(child);
        }
        sorted = children;
        qnlibs::treelist::StableMergeSort(sorted, order);
        if (sorted == children)
            continue;
        // Out and back in at the end, in order: the items and their branches stay alive meanwhile.
        for (CQN_QNTLCViewItem* child : children)
            m_pView->RemoveItem(child, 1, 1);
        for (CQN_QNTLCViewItem* child : sorted)
            m_pView->InsertItem(child, folder, static_cast<CQN_QNTLCViewItem*>(nullptr));
        moved = true;
    }
    m_pView->SetRedraw(1);
    if (!moved)
        return true;
    // Taking a branch out makes the view forget its current element when it lay inside.
    if (selected)
    {
        const CHostWatch watch(*this);
        SelectItem(selected, 1, 1);
        if (!watch.GoesOn())
            return false;
    }
    m_pView->RedrawItem(nullptr);
    return true;
}

void CQN_QNTLCBaseListbox::OnStartSorting()
{
    const CQN_Sender sender(this, 0);
    static_cast<void>(NotifyStartSorting(&sender));
}

void CQN_QNTLCBaseListbox::OnEndSorting()
{
    const CQN_Sender sender(this, 0);
    static_cast<void>(NotifyEndSorting(&sender));
}

void CQN_QNTLCBaseListbox::OnExpand(CQN_QNTLCViewItem* item)
{
    if (m_bOpenOrCloseAllRunning)
        return;
    CWaitCursor wait;
    // The sort takes the folder's children out and back in: the control need not report that.
    if (m_pView)
        m_pView->RegisterNotifyMessage(0, nullptr);
    const CQNLifeToken::Watch watch(*this);
    InternSort(item);
    // The sort's listeners may have deleted the list box; one whose window went keeps its bookkeeping.
    if (watch.ObjectLives() && m_pView)
        m_pView->RegisterNotifyMessage(static_cast<int>(m_nQntlcMsgID), this);
}

void CQN_QNTLCBaseListbox::OpenOrCloseAllFolders(int open, CQN_QNTLCViewItem* item)
{
    // Every folder opens or closes first; one sort at the end orders what became visible. Each
    // folder is reported, and the host may delete items or the list box there.
    m_bOpenOrCloseAllRunning = 1;
    const CHostWatch watch(*this);
    if (m_pView)
        m_pView->OpenOrCloseAllFolders(open, item);
    if (!watch.GoesOn())
        return;
    m_bOpenOrCloseAllRunning = 0;
    if (!watch.ItemsStay())
        item = nullptr;
    CWaitCursor wait;
    InternSort(item);
}

// --- Header clicks and the sort mark ---------------------------------------------------------

void CQN_QNTLCBaseListbox::OnQNTLC_HeadClicked(NMHDR* header)
{
    if (!header)
        return;
    const CQN_Sender sender = MakeSender();
    bool handled = false;
    if (!NotifyHeadClicked(&sender, header, handled) || handled)
        return;
    OnHeaderItemClicked(reinterpret_cast<NMHEADER*>(header));
}

void CQN_QNTLCBaseListbox::OnHeaderItemClicked(NMHEADER* header)
{
    if (!header || !m_pView)
        return;
    LPARAM id = 0;
    if (!ColumnId(m_pView, header->iItem, id))
        return;
    const int columnId = static_cast<int>(id);
    // The same column again turns the order round; any other column starts ascending.
    SortAllItems(columnId, columnId == m_nSortCriteria && m_bSortReverse == 0 ? 1 : 0);
}

void CQN_QNTLCBaseListbox::SetHeaderItemStateIdx(int columnId, int state, int c)
{
    if (!m_pView)
        return;
    const int index = FindColumn(m_pView, columnId);
    if (index >= 0)
        m_pView->SetHeaderItemState(index, static_cast<UINT>(state), c);
    else
        m_pView->SetHeaderItemState(0, 0, 0);
}

// --- Insertion points --------------------------------------------------------------------------

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::GetInsertionItem(const char* name)
{
    if (!m_pView || !name)
        return nullptr;
    for (CQN_QNTLCViewItem* at = m_pView->GetFirstItem(nullptr); at; at = m_pView->GetNextItem(at))
    {
        if (_stricmp(at->GetItemName(), name) >= 0)
            return at;
    }
    return nullptr;
}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::GetInsertionItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent)
{
    return GetInsertionItem(item, parent, m_nSortCriteria);
}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::GetInsertionItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem* parent,
                                                          int criteria)
{
    if (!m_pView || !item)
        return nullptr;
    const int match = m_bSortReverse ? 1 : -1;
    CQN_QNTLCViewItem* start = GetInsertionItem(item, parent, criteria, m_pView->GetFirstItem(parent), GetCount() - 1);
    for (CQN_QNTLCViewItem* sibling = start; sibling; sibling = m_pView->GetNextSiblingItem(sibling))
    {
        // Signs, not values: a comparison may answer any negative or positive number.
        if (Sign(CompareItems(item, sibling, criteria, m_bSortReverse)) == match)
            return sibling;
    }
    return nullptr;
}

CQN_QNTLCViewItem* CQN_QNTLCBaseListbox::GetInsertionItem(CQN_QNTLCViewItem* item, CQN_QNTLCViewItem*, int criteria,
                                                          CQN_QNTLCViewItem* start, long count)
{
    if (!m_pView || !item)
        return start;
    const int match = m_bSortReverse ? 1 : -1;
    while (count > 1)
    {
        if (!start)
            return nullptr;
        const long half = count / 2;
        CQN_QNTLCViewItem* probe = start;
        for (long step = 0; step <= half; ++step)
        {
            CQN_QNTLCViewItem* next = m_pView->GetNextSiblingItem(probe);
            if (!next)
                break;
            probe = next;
        }
        if (Sign(CompareItems(item, probe, criteria, m_bSortReverse)) != match)
            start = probe;
        count = half;
    }
    return start;
}

// --- Header menu -------------------------------------------------------------------------------

int CQN_QNTLCBaseListbox::OnRButtonUp(CPoint screenPoint)
{
    const CQN_Sender sender = MakeSender();
    POINT point = screenPoint;
    bool handled = false;
    if (!NotifyRButtonUp(&sender, &point, handled) || handled)
        return 1;
    if (m_pView && m_pView->PointInRect(point) == QNTLCV_AREA_HEADER)
    {
        InvokeHeaderCtrlMenu(&point);
        return 1;
    }
    return 0;
}

CMenu* CQN_QNTLCBaseListbox::CreateHeaderCtrlMenu()
{
    return nullptr;
}

void CQN_QNTLCBaseListbox::FreeHeaderMenu()
{
    delete[] m_pHeaderMenuIds;
    m_pHeaderMenuIds = nullptr;
    m_nHeaderMenuIds = 0;
    delete m_pHeaderMenu;
    m_pHeaderMenu = nullptr;
}

void CQN_QNTLCBaseListbox::InvokeHeaderCtrlMenu(POINT* screenPoint)
{
    FreeHeaderMenu();
    if (!m_pView || !screenPoint)
        return;
    // The click relative to the header, for the host's menu.
    POINT point = *screenPoint;
    m_pView->ScreenToClient(&point);
    const RECT header = m_pView->GetHeadCtrlRect();
    RECT window = {};
    if (!IsRectEmpty(&header) && m_pView->GetWindowRect(&window))
    {
        point.x += window.left - header.left;
        point.y += window.top - header.top;
    }
    m_ptHeaderMenu = point;

    CMenu* menu = CreateHeaderCtrlMenu();
    if (!menu)
        return;
    const UINT reported = menu->GetMenuItemCount();
    const int count = reported == static_cast<UINT>(-1) ? 0 : static_cast<int>(reported);
    UINT* ids = new (std::nothrow) UINT[count > 0 ? count : 1];
    if (!ids)
    {
        delete menu;
        return;
    }
    m_pHeaderMenu = menu;
    m_pHeaderMenuIds = ids;
    m_nHeaderMenuIds = count;

    // Commands are renumbered from m_nMenuMsgStartID by position, so OnMenuItem maps them back to
    // the host's ids; separators and submenus keep what they are.
    std::vector<bool> command(static_cast<size_t>(count), false);
    for (int position = 0; position < count; ++position)
    {
        const UINT p = static_cast<UINT>(position);
        ids[position] = menu->GetMenuItemID(position);
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_DATA;
        if (!menu->GetMenuItemInfo(p, &info, TRUE))
            continue;
        const UINT state = menu->GetMenuState(p, MF_BYPOSITION);
        if ((info.fType & MFT_SEPARATOR) != 0 || (state & MF_POPUP) != 0)
            continue;
        // A host's disabled item stays disabled; the check marks are the list box's.
        const UINT keep = state & (MF_GRAYED | MF_DISABLED);
        const UINT newId = m_nMenuMsgStartID + p;
        if ((info.fType & MFT_OWNERDRAW) != 0)
        {
            // An owner-drawn item's data is what its drawing reads; it goes back unchanged.
            menu->ModifyMenu(p, MF_BYPOSITION | MF_OWNERDRAW | keep, newId, reinterpret_cast<LPCTSTR>(info.dwItemData));
        }
        else
        {
            char text[kMenuTextByPosition + 1] = {};
            menu->GetMenuString(p, text, sizeof(text), MF_BYPOSITION);
            menu->ModifyMenu(p, MF_BYPOSITION | MF_STRING | keep, newId, text);
        }
        command[static_cast<size_t>(position)] = true;
    }

    // The optional columns on show are checked.
    const int columns = m_pView->GetNumOfHeaderCtrlItems();
    for (int column = kFirstOptionalColumn; column < columns; ++column)
    {
        LPARAM id = 0;
        if (!ColumnId(m_pView, column, id))
            continue;
        for (int position = 0; position < count; ++position)
        {
            if (command[static_cast<size_t>(position)] && ids[position] == static_cast<UINT>(id))
                menu->CheckMenuItem(static_cast<UINT>(position), MF_BYPOSITION | MF_CHECKED);
        }
    }
    menu->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screenPoint->x, screenPoint->y, this);
}

void CQN_QNTLCBaseListbox::OnMenuItem(UINT id)
{
    if (!m_pView || !m_pHeaderMenu || !m_pHeaderMenuIds)
        return;
    const long index = static_cast<long>(id) - static_cast<long>(m_nMenuMsgStartID);
    if (index < 0 || index >= m_nHeaderMenuIds)
        return;
    const UINT recorded = m_pHeaderMenuIds[index];
    const int column = FindColumn(m_pView, static_cast<LPARAM>(static_cast<int>(recorded)));
    if (column >= 0)
    {
        if (column >= kFirstOptionalColumn)
            m_pView->DeleteHeaderCtrlItem(column);
        return;
    }
    char text[kMenuTextByCommand + 1] = {};
    if (m_pHeaderMenu->GetMenuString(id, text, sizeof(text), MF_BYCOMMAND) <= 0)
        return;
    HDITEMA item = {};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_LPARAM;
    item.cxy = kAppendedColumnWidth;
    item.pszText = text;
    item.cchTextMax = static_cast<int>(std::strlen(text) + 1);
    item.lParam = static_cast<LPARAM>(static_cast<int>(recorded));
    m_pView->InsertHeaderCtrlItem(m_pView->GetNumOfHeaderCtrlItems(), &item);
}

LRESULT CQN_QNTLCBaseListbox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
    {
        const UINT id = LOWORD(wParam);
        if (id >= m_nMenuMsgStartID && id < m_nMenuMsgEndID)
        {
            OnMenuItem(id);
            return 0;
        }
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

// --- Columns -----------------------------------------------------------------------------------

BOOL CQN_QNTLCBaseListbox::GetClickedColumn(CPoint point, long& columnId, CRect& rect)
{
    if (!m_pView)
        return FALSE;
    const RECT header = m_pView->GetHeadCtrlRect();
    RECT window = {};
    const bool shifted = !IsRectEmpty(&header) && m_pView->GetWindowRect(&window);
    POINT at = point;
    if (shifted)
        at.x += window.left - header.left;
    // Any height inside the header row: only the column under x counts.
    at.y = 1;
    const int count = m_pView->GetNumOfHeaderCtrlItems();
    for (int index = 0; index < count; ++index)
    {
        RECT column = {};
        if (!m_pView->GetHeaderItemRect(index, &column) || !PtInRect(&column, at))
            continue;
        LPARAM id = 0;
        ColumnId(m_pView, index, id);
        columnId = static_cast<long>(id);
        if (shifted)
            OffsetRect(&column, header.left - window.left, 0);
        rect = column;
        return TRUE;
    }
    return FALSE;
}

BOOL CQN_QNTLCBaseListbox::ColumnVisible(int columnId)
{
    if (!m_pView)
        return FALSE;
    const TQNTLCViewMode mode = m_pView->GetViewMode();
    if (mode != eQNTLCViewColumns && mode != eQNTLCViewColumnsVariable)
        return FALSE;
    return FindColumn(m_pView, columnId) >= 0 ? TRUE : FALSE;
}
