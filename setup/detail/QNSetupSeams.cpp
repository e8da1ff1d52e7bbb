#include <windows.h>

#include "detail/QNSetupSeams.h"

// Stand-ins until the owners exist. Each says what it does now and who takes it over.
namespace qngui::setup::seams
{
namespace
{
int g_rotatingKnobs = 1;
} // namespace

// Knob: CQN_Knob::m_bRotatingKnobs (1 after load), which the knob reads through its
// DoWeHaveRotatingKnobs. Kept here until the knob exists.
void SetRotatingKnobs(int rotating)
{
    g_rotatingKnobs = rotating;
}
} // namespace qngui::setup::seams
