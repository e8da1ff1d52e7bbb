// The record passed first to most listener callbacks: which object sent the event and its control id.
// Built on the notifier's stack for each notification; valid only during the call.
#pragma once
#include <windows.h>

class CQN_Sender
{
  public:
    explicit CQN_Sender(void* sender = nullptr, int ctrlId = 0) : m_pSender(sender), m_nCtrlID(ctrlId) {}
    virtual ~CQN_Sender() = default;

    // Attributes
    void* m_pSender; // usually the control; callbacks compare it or cast it back
    int m_nCtrlID;   // 0 where the notifier has no id to give
};
