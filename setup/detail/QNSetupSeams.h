// Where library set-up meets a part of the library that is built later: the knob. The function here
// forwards to its owner once the owner exists; until then it holds the stand-in behaviour documented
// in QNSetupSeams.cpp. Only set-up code calls it.
#pragma once
#include <windows.h>

namespace qngui::setup::seams
{
// The knob's rotating switch.
void SetRotatingKnobs(int rotating);
} // namespace qngui::setup::seams
