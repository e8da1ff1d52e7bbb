// Where library set-up meets parts of the library that are built later: dialog placement and
// alignment and the knob. Each function here forwards to its owner once the owner
// exists; until then it holds the stand-in behaviour documented in QNSetupSeams.cpp. Only set-up
// code calls these.
#pragma once
#include <windows.h>

class CDialog;
class CSize;
class CWnd;

namespace qngui::setup::seams
{
UINT GetFreeRessourceID(HWND window);
void AlignControls(CWnd* control, CWnd* reference, WORD referenceEdges, WORD controlEdges, int stretch, CSize* offset);
bool AntiBigFontsScaling(CDialog* dialog);

// The knob's rotating switch.
void SetRotatingKnobs(int rotating);
} // namespace qngui::setup::seams
