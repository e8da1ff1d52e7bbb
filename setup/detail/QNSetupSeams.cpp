#include <windows.h>

#include <afxwin.h>

#include "detail/QNSetupSeams.h"

// Stand-ins until the owners exist. Each says what it does now and who takes it over.
namespace qngui::setup::seams
{
namespace
{
int g_rotatingKnobs = 1;
} // namespace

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
