// IPropertyListener: told when a property it registered on goes away, so that it stops using it
// (an animation drops its target). Value changes are not told here; owners announce those.
#pragma once
#include <windows.h>

class IPropertyListener
{
  public:
    virtual ~IPropertyListener() = default;
    // Called while the property is being destroyed; the property must not be read or written any more.
    virtual void OnPropertyDestroyed() = 0;
};
