/*
 * A plain global pointer picks the table of composition functions anew on each call, so a
 * reference kept from before a switch still leads to the earlier table.
 */
#include <windows.h>

#include "QNDesktopComposition.h"

#include "DesktopWindowManager.h"

namespace qngui::skin::detail
{
namespace
{
const SDesktopComposition kGlazier = {&DesktopWindowManager::IsDesktopWindowManagerAvailable,
                                      &DesktopWindowManager::GetExtendedFrameBounds};
const SDesktopComposition* g_standIn = nullptr;
} // namespace

const SDesktopComposition& DesktopComposition()
{
    return g_standIn ? *g_standIn : kGlazier;
}

void SetDesktopCompositionForTesting(const SDesktopComposition* standIn)
{
    g_standIn = standIn;
}
} // namespace qngui::skin::detail
