#include <windows.h>

#include <afxwin.h>

#include "detail/QNSetupSeams.h"

#include "QNDialogSupport.h"

// Stand-ins until the owners exist. Each says what it does now and who takes it over.
namespace qngui::setup::seams
{
namespace
{
int g_rotatingKnobs = 1;
} // namespace

UINT GetFreeRessourceID(HWND window)
{
    return CQNDialogSupport::GetFreeRessourceID(window);
}

void AlignControls(CWnd* control, CWnd* reference, WORD referenceEdges, WORD controlEdges, int stretch, CSize* offset)
{
    CQNDialogSupport::AlignControls(control, reference, referenceEdges, controlEdges, stretch, offset, 0);
}

bool AntiBigFontsScaling(CDialog* dialog)
{
    return CQNDialogSupport::AntiBigFontsScaling(dialog);
}

// Knob: CQN_Knob::m_bRotatingKnobs.
void SetRotatingKnobs(int rotating)
{
    g_rotatingKnobs = rotating;
}

} // namespace qngui::setup::seams
