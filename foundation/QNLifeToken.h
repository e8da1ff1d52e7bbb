// CQNLifeToken: lets code that calls out to a host (listeners, a parent window's handler) learn
// whether the object it works for still exists when the call returns. A host may delete a control,
// its dialog or the whole window tree from inside any notification; the handler that sent it then
// stands on a freed object. The object carries a token (as a base or a member); before the call the
// handler takes a Watch of it, and after the call it asks the watch before it touches a member.
//
// The token's flag outlives the object: the watch shares it, and the token's destructor clears it.
// Copying an object gives the copy a token of its own. Thread: the user-interface thread.
#pragma once
#include <windows.h>

#include "SmartPointer.h"

class CQNLifeToken
{
  public:
    // A watch taken before a call that may delete the object.
    class Watch
    {
      public:
        explicit Watch(const CQNLifeToken& token) : m_spAlive(token.m_spAlive) {}
        // Whether the object still exists.
        bool IsAlive() const { return *m_spAlive; }
        // Whether the object still exists and so does its window: a host may also destroy only the
        // window, after which the control sends nothing more.
        template <class Wnd> bool IsAliveWithWindow(const Wnd& window) const
        {
            return IsAlive() && window.m_hWnd != nullptr;
        }

      private:
        SmartPointer<bool> m_spAlive;
    };

    CQNLifeToken() : m_spAlive(new bool(true)) {}
    CQNLifeToken(const CQNLifeToken&) : m_spAlive(new bool(true)) {}
    CQNLifeToken& operator=(const CQNLifeToken&) { return *this; }
    ~CQNLifeToken() { *m_spAlive = false; }

  private:
    SmartPointer<bool> m_spAlive;
};
