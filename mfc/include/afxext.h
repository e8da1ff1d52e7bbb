// Extensions of the window classes. The layer's window classes all live in afxwin.h.
#pragma once

#include <afxwin.h>
