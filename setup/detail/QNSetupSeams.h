// Where library set-up meets parts of the library that are built later: the dialog support, the
// picture list and the cut-out cache, the knob, and image drawing. Each function here forwards to its
// owner once the owner exists; until then it holds the documented stand-in behaviour in
// QNSetupSeams.cpp. Only set-up code calls these.
#pragma once
#include <windows.h>

class CDialog;
class CQN_DIB;
class CQN_DIBList;
class CSize;
class CWnd;

namespace qngui::setup::seams
{
// Dialog support: the Asian dialog-template font settings.
int InitAsianDialogTemplateFontMode(int mode);
void InitAsianDialogTemplateFontFace(const char* face, int size);
UINT GetFreeRessourceID(HWND window);
void AlignControls(CWnd* control, CWnd* reference, WORD referenceEdges, WORD controlEdges, int stretch, CSize* offset);
bool AntiBigFontsScaling(CDialog* dialog);
bool SetAsianDialogTemplateFont(const char*& templateName, HGLOBAL& dialogTemplate, const DLGTEMPLATE*& templateData,
                                void*& initData, HGLOBAL& initDataHandle);

// The picture list and the cut-out cache switch.
CQN_DIBList* CreateDIBList();
void DeleteDIBList(CQN_DIBList* list);
bool IsDIBCachingEnabled();
void EnableDIBCaching(bool enable);

// The knob's rotating switch.
void SetRotatingKnobs(int rotating);

// Draws an image at (x, y) with SRCCOPY and full alpha; false when it cannot.
bool DrawImage(CQN_DIB& image, HDC dc, int x, int y);
} // namespace qngui::setup::seams
