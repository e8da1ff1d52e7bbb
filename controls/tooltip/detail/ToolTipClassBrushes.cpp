#include <windows.h>

#include <afxwin.h>

#include "detail/ToolTipClassBrushes.h"

#include <map>

namespace qnlibs::tooltip::detail
{
namespace
{
// Made by the first tip; the brushes are the layer's wrappers, so its counters see them.
std::map<COLORREF, CBrush>* g_brushes = nullptr;
} // namespace

HBRUSH ClassBrush(COLORREF color)
{
    if (!g_brushes)
        g_brushes = new std::map<COLORREF, CBrush>();
    CBrush& brush = (*g_brushes)[color];
    if (!brush.GetSafeHandle())
        brush.CreateSolidBrush(color);
    return static_cast<HBRUSH>(brush.GetSafeHandle());
}

void ReleaseClassBrushes()
{
    delete g_brushes;
    g_brushes = nullptr;
}
} // namespace qnlibs::tooltip::detail
