// The sweep's scenarios of the tree-list engine, its list box and its view.
#include <windows.h>

#include "SweepScenario.h"

namespace sweep
{
void AddTreeScenarios(std::vector<Scenario>& /*scenarios*/) {}
} // namespace sweep
