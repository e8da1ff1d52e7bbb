// Window messages the value controls share with the skinned dialog.
#pragma once
#include <windows.h>

// The mouse wheel, reflected by a skinned dialog to the value control under the cursor: the signed
// wheel delta in the low word of wParam.
constexpr UINT QNWM_MOUSEWHEEL_REFLECT = 0x4E0;
