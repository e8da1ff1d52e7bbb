// The sweep's scenarios of the skinned dialog, the drop-down container and the factory's controls.
#include <windows.h>

#include "SweepScenario.h"

namespace sweep
{
void AddSkinScenarios(std::vector<Scenario>& /*scenarios*/) {}
} // namespace sweep
