// Ctrl and Shift held down in the thread's keyboard state, where GetKeyState reads them, for the
// life of the object: controls that look at the modifiers during a click or a key see them without
// real key presses.
#pragma once
#include <windows.h>

#include <algorithm>
#include <iterator>

namespace qntest
{
class Modifiers
{
  public:
    Modifiers(bool ctrl, bool shift)
    {
        ::GetKeyboardState(m_saved);
        BYTE state[256];
        std::copy(std::begin(m_saved), std::end(m_saved), state);
        const BYTE ctrlState = ctrl ? 0x80 : 0;
        const BYTE shiftState = shift ? 0x80 : 0;
        state[VK_CONTROL] = state[VK_LCONTROL] = ctrlState;
        state[VK_SHIFT] = state[VK_LSHIFT] = shiftState;
        ::SetKeyboardState(state);
    }
    ~Modifiers() { ::SetKeyboardState(m_saved); }
    Modifiers(const Modifiers&) = delete;
    Modifiers& operator=(const Modifiers&) = delete;

  private:
    BYTE m_saved[256] = {};
};
} // namespace qntest
