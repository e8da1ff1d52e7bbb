// CQN_DIB: the picture type that controls, templates and caches store and share, usually through
// SmartPointer<CQN_DIB, Deleter<CQN_DIB>>. It adds nothing to CQN_DIBBase but its own destructor;
// its run-time class is CQN_DIBBase's.
#pragma once
#include <windows.h>

#include "QN_DIBBase.h"

class QNGUI_API CQN_DIB : public CQN_DIBBase
{
  public:
    CQN_DIB() = default;
    CQN_DIB(const CQN_DIB& other) : CQN_DIBBase(other) {}
    CQN_DIB& operator=(const CQN_DIB& other)
    {
        CQN_DIBBase::operator=(other);
        return *this;
    }
    ~CQN_DIB() override;
};
