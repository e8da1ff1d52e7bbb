#include <windows.h>

#include <afxwin.h>

#include "detail/QNSetupSeams.h"

#include "QNDialogSupport.h"

// Stand-ins until the owners exist. Each says what it does now and who takes it over.
namespace qngui::setup::seams
{
namespace
{
bool g_dibCaching = false;
int g_rotatingKnobs = 1;
} // namespace

int InitAsianDialogTemplateFontMode(int mode)
{
    return CQNDialogSupport::InitAsianDialogTemplateFontSettings(mode);
}

void InitAsianDialogTemplateFontFace(const char* face, int size)
{
    CQNDialogSupport::InitAsianDialogTemplateFontSettings(face, size);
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

bool SetAsianDialogTemplateFont(const char*& templateName, HGLOBAL& dialogTemplate, const DLGTEMPLATE*& templateData,
                                void*& initData, HGLOBAL& initDataHandle)
{
    return CQNDialogSupport::SetAsianDialogTemplateFont(templateName, dialogTemplate, templateData, initData,
                                                        initDataHandle);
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
