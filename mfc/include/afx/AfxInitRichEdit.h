// Loading the rich edit modules: "RICHED32.DLL" (AfxInitRichEdit) and "RICHED20.DLL", which
// registers "RichEdit20A" (AfxInitRichEdit2). Each is loaded from the system folder only, once per
// process, and stays until the layer is unloaded, which frees it (a process that ends with the
// layer loaded leaves that to the system). Both answer whether their module is loaded.
#pragma once

#include <afxver_.h>

AFX_CORE_API BOOL AFXAPI AfxInitRichEdit();
AFX_CORE_API BOOL AFXAPI AfxInitRichEdit2();
