// The owner-draw messages a parent reflects to a control wrapper, handed to the wrapper's virtual
// DrawItem (and MeasureItem, CompareItem, DeleteItem for the list and combo boxes).
#pragma once

#include <windows.h>

namespace afx_detail
{
template <class T> bool DispatchDrawItem(T* pControl, UINT message, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return false;
    pControl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != nullptr)
        *pResult = TRUE;
    return true;
}

template <class T> bool DispatchOwnerDraw(T* pControl, UINT message, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = TRUE;
    switch (message)
    {
    case WM_DRAWITEM:
        return DispatchDrawItem(pControl, message, lParam, pResult);
    case WM_MEASUREITEM:
        pControl->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        lResult = pControl->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case WM_DELETEITEM:
        pControl->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        return false;
    }
    if (pResult != nullptr)
        *pResult = lResult;
    return true;
}
} // namespace afx_detail
