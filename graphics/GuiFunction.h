// CGuiFunction: one curve of a star primitive's path (a function of the effect's phase); holds no
// curve until one is set up.
#pragma once
#include <windows.h>

class CGuiFunction
{
};
