// How the library survives a host that destroys a control, its window, its dialog or a reported item
// from inside any call that runs host code (a notification, a listener, a message sent, a virtual the
// host overrides). The rule:
//   1. Every function that may run host code answers a CQNGoesOn: whether its caller may go on.
//   2. On false the caller touches nothing of its object and answers false in turn (a handler returns).
//   3. At the call into host code, a Watch taken before it gives the answer; a listener walk gives its own.
// What the host answers besides (a value, "handled") comes back through an out-parameter; a call that
// ends a handler may drop the answer, and says so with static_cast<void>. The host's own operations (a
// public setter or command) keep the answer their callers know and stop inside instead; where the
// library calls one, it takes a watch across it. Host code also runs where the library only writes a
// property (its listeners hear it) or moves the focus (the window that loses it hears it).
//
// CQNLifeToken is what the watch asks: an object carries one (as a base or a member), and its
// destructor tells every watch taken of it. An object that is a window ends a watch also when only its
// window goes: after the host destroyed the window, the control sends nothing more. The flag outlives
// the object: the watches share it. Copying an object gives the copy a token of its own. Objects held
// by reference counts (the tree-list engine) keep themselves alive across the call instead, and
// answer the same way. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "SmartPointer.h"

// The answer of a function that may run host code. The answer is a type of its own so that the compiler
// flags every caller that drops it: a [[nodiscard]] on a virtual function alone goes unchecked on the
// calls that dispatch through the object.
class [[nodiscard]] CQNGoesOn
{
  public:
    constexpr CQNGoesOn(bool goesOn) : m_bGoesOn(goesOn) {}
    constexpr operator bool() const { return m_bGoesOn; }

  private:
    bool m_bGoesOn;
};

class CQNLifeToken
{
  public:
    // A watch taken before a call that may run host code.
    class Watch
    {
      public:
        // Taken of the object itself (it derives from the token): an object that is a window and has
        // its handle now is also ended by the loss of the window.
        template <class Self>
        explicit Watch(const Self& self) : m_spAlive(static_cast<const CQNLifeToken&>(self).m_spAlive)
        {
            if constexpr (requires { self.m_hWnd; })
                m_phWnd = self.m_hWnd ? &self.m_hWnd : nullptr;
        }
        // Taken of an object known by its token only, with the window it has now (null: none).
        Watch(const CQNLifeToken& token, const HWND& window)
            : m_spAlive(token.m_spAlive), m_phWnd(window ? &window : nullptr)
        {
        }
        // Whether the caller may go on: the object still exists, and so does its window when it had one
        // as the watch was taken.
        [[nodiscard]] bool GoesOn() const { return *m_spAlive && (!m_phWnd || *m_phWnd); }
        // Whether the object still exists, its window or not: only for putting the object's own
        // bookkeeping back after a call that may have destroyed the window, never for going on.
        [[nodiscard]] bool ObjectLives() const { return *m_spAlive; }

      private:
        SmartPointer<bool> m_spAlive;
        const HWND* m_phWnd = nullptr; // read only while the object lives
    };

    CQNLifeToken() : m_spAlive(new bool(true)) {}
    CQNLifeToken(const CQNLifeToken&) : m_spAlive(new bool(true)) {}
    CQNLifeToken& operator=(const CQNLifeToken&) { return *this; }
    ~CQNLifeToken() { *m_spAlive = false; }

  private:
    SmartPointer<bool> m_spAlive;
};
