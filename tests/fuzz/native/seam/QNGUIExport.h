// Nothing is exported or imported in the native build of the cores (see windows.h here).
#pragma once

#define QNGUI_API
