// CQN_UniButtonGUIBaseListener: how a button drawer lets its window take part in painting (the button
// registers itself on its drawer). Each callback gets a sender whose object is the drawer and whose id
// is the button's CtrlID; every body is empty by default. A callback must not destroy the button: it
// runs in the middle of a paint.
#pragma once
#include <windows.h>

#include "QN_Listener.h"
#include "QN_Sender.h"

class CDC;
class CRect;
class IQNMemoryRC;

class CQN_UniButtonGUIBaseListener : public CQN_Listener
{
  public:
    // After the background (fill and picture), on every paint.
    virtual void qnubguiblOnBackgroundDraw(CQN_Sender*, CDC*) {}
    // Before the caption is drawn; the rectangle is (0, 0, width, height) of the button.
    virtual void qnubguiblOnTextDraw(CQN_Sender*, CDC*, CRect&) {}
    // After caption and marker, on every paint; the drawer's Icon (may be null) and IconRect.
    virtual void qnubguiblOnIconDraw(CQN_Sender*, IQNMemoryRC*, HICON, CRect&) {}
};
