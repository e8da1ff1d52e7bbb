#include <windows.h>

#include <afxwin.h>

#include "detail/QNSetupSeams.h"

// Stand-ins until the owners exist. Each says what it does now and who takes it over.
namespace qngui::setup::seams
{
namespace
{
// The dialog support's Asian template font record, as it is after load.
AsianFontSettings g_asianFont{0, "Tahoma", 8};
bool g_dibCaching = false;
int g_rotatingKnobs = 1;
} // namespace

// Dialog support: CQNDialogSupport::InitAsianDialogTemplateFontSettings(mode).
int InitAsianDialogTemplateFontMode(int mode)
{
    const int previous = g_asianFont.mode;
    g_asianFont.mode = mode;
    return previous;
}

// Dialog support: CQNDialogSupport::InitAsianDialogTemplateFontSettings(face, size).
void InitAsianDialogTemplateFontFace(const char* face, int size)
{
    g_asianFont.face = face ? face : "";
    g_asianFont.size = size;
}

AsianFontSettings GetAsianFontSettings()
{
    return g_asianFont;
}

// Dialog support: CQNDialogSupport::GetFreeRessourceID(window). No id until then.
UINT GetFreeRessourceID(HWND)
{
    return 0;
}

// Dialog support: CQNDialogSupport::AlignControls(control, reference, referenceEdges, controlEdges,
// stretch, offset, 0). Moves nothing until then.
void AlignControls(CWnd*, CWnd*, WORD, WORD, int, CSize*) {}

// Dialog support: CQNDialogSupport::AntiBigFontsScaling(dialog). Changes nothing until then, which is
// its answer on a system with standard fonts.
bool AntiBigFontsScaling(CDialog*)
{
    return true;
}

// Dialog support: CQNDialogSupport::SetAsianDialogTemplateFont(...). Replaces no template until then.
bool SetAsianDialogTemplateFont(const char*&, HGLOBAL&, const DLGTEMPLATE*&, void*&, HGLOBAL&)
{
    return false;
}

// Picture list: new CQN_DIBList / delete. No list until then.
CQN_DIBList* CreateDIBList()
{
    return nullptr;
}

void DeleteDIBList(CQN_DIBList*) {}

// Cut-out cache: CQN_DIBCache::IsCachingEnabled / EnableCaching.
bool IsDIBCachingEnabled()
{
    return g_dibCaching;
}

void EnableDIBCaching(bool enable)
{
    g_dibCaching = enable;
}

// Knob: CQN_Knob::m_bRotatingKnobs.
void SetRotatingKnobs(int rotating)
{
    g_rotatingKnobs = rotating;
}

// Image drawing: CQN_DIBBase::Draw(dc, x, y, SRCCOPY, 255). Draws nothing until then.
bool DrawImage(CQN_DIB&, HDC, int, int)
{
    return false;
}
} // namespace qngui::setup::seams
