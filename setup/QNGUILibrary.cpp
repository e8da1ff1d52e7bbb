/*
 * Defines the library-wide settings and the exported functions around them. Most functions pass
 * straight on to CQNGUIUtils, CQNDialogSupport or CQN_DIBCache, while the tool-tip and font calls
 * work on the globals here. GetMonitorWorkAreaFromRect has logic of its own and falls back to the
 * primary screen at each step that fails.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNGUILibrary.h"

#include <cstring>

#include "QNDialogSupport.h"
#include "QNGUIProperties.h"
#include "QNGUIUtils.h"
#include "QN_DIBCache.h"
#include "QnGetProcAs.h"

BYTE g_DefaultCharSet = DEFAULT_CHARSET;
// lfCharSet stays 0 until the initialisation gives one.
LOGFONTA g_DefaultLogFont = {10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, ANTIALIASED_QUALITY, 0, "Arial"};
bool g_bGlassFrameDialogs = false;
bool g_bTooltipsEnabled = false;
unsigned g_nTooltipDelay = 500;

namespace
{
// The area starts as zeros, so a failed query yields an empty rectangle rather than random values.
RECT PrimaryWorkArea()
{
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}
} // namespace

// CQNGUIProperties takes flags and charset first, so the arguments change places here.
bool QNGUI_InitQNGUILibrary(const char* folder, const char* file, DWORD flags, BYTE charset)
{
    return CQNGUIUtils::InitQNGUILibrary(CQNGUIProperties(flags, charset, folder, file));
}

bool QNGUI_EnableTooltips(bool enable, unsigned delay)
{
    const bool previous = g_bTooltipsEnabled;
    g_nTooltipDelay = delay;
    g_bTooltipsEnabled = enable;
    return previous;
}

bool QNGUI_EnableControlDIBCaching(bool enable)
{
    // The switch must be read before it is set, or the caller could not restore the earlier state.
    const bool previous = CQN_DIBCache::IsCachingEnabled();
    CQN_DIBCache::EnableCaching(enable);
    return previous;
}

void QNGUI_GetDefaultFontDescription(LOGFONTA* out)
{
    if (out)
        *out = g_DefaultLogFont;
}

UINT QNGUI_GetFreeRessourceID(HWND window)
{
    return CQNDialogSupport::GetFreeRessourceID(window);
}

void QNGUI_AlignControls(CWnd* control, CWnd* reference, WORD referenceEdges, WORD controlEdges, int stretch,
                         CSize* offset)
{
    CQNDialogSupport::AlignControls(control, reference, referenceEdges, controlEdges, stretch, offset, 0);
}

bool QNGUI_AntiBigFontsScaling(CDialog* dialog)
{
    return CQNDialogSupport::AntiBigFontsScaling(dialog);
}

bool QNGUI_SetAsianDialogTemplateFont(const char*& templateName, HGLOBAL& dialogTemplate,
                                      const DLGTEMPLATE*& templateData, void*& initData, HGLOBAL& initDataHandle)
{
    try
    {
        return CQNDialogSupport::SetAsianDialogTemplateFont(templateName, dialogTemplate, templateData, initData,
                                                            initDataHandle);
    }
    catch (...)
    {
        // Building the substitute template may run out of memory; the dialog then keeps its own.
        return false;
    }
}

RECT GetMonitorWorkAreaFromRect(const RECT& rect)
{
    using MonitorFromRectFn = HMONITOR(WINAPI*)(LPCRECT, DWORD);
    using GetMonitorInfoFn = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
    // The functions are looked up at run time so that the library still loads where USER32 lacks
    // them. GetModuleHandleA adds no reference, so nothing has to be released.
    const HMODULE user32 = GetModuleHandleA("USER32");
    const auto monitorFromRect = user32 ? QnOSAL::GetProcAs<MonitorFromRectFn>(user32, "MonitorFromRect") : nullptr;
    const auto getMonitorInfo = user32 ? QnOSAL::GetProcAs<GetMonitorInfoFn>(user32, "GetMonitorInfoA") : nullptr;
    if (!monitorFromRect || !getMonitorInfo)
        return PrimaryWorkArea();
    MONITORINFO info = {};
    // GetMonitorInfoA fails unless cbSize is set beforehand.
    info.cbSize = sizeof(info);
    // MONITOR_DEFAULTTONEAREST finds a monitor even for a rectangle off every screen. The work
    // area is in virtual-screen coordinates: on a second monitor starting at x 1920 its left edge
    // is 1920 or more, not 0.
    const HMONITOR monitor = monitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
    if (!monitor || !getMonitorInfo(monitor, &info))
        return PrimaryWorkArea();
    return info.rcWork;
}
