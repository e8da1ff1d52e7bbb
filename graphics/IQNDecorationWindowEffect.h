// IQNDecorationWindowEffect: how an overlay window comes and goes.
#pragma once
#include <windows.h>

class IQNDecorationWindowEffect
{
  public:
    virtual ~IQNDecorationWindowEffect() = default;
    virtual void BlendIn() = 0;
    virtual void BlendOut() = 0;
};
