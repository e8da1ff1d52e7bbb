// CGuiSternPrimitive: the star that the star effect moves along three curves.
#pragma once
#include <windows.h>

#include "GuiFunction.h"

class CGuiSternPrimitive
{
  private:
    CGuiFunction m_functions[3];
};
