// Arranges the entities of a source container into the container that owns the formatter.
// The owner is a plain pointer set by the owning FormattingEntity; the formatter does not own it.
#pragma once
#include <windows.h>

#include "QNGUIExport.h"
#include "SmartPointer.h"

class FormattingEntity;
class IGraphicalEntity;
class IRenderTarget;

class QNGUI_API IFormatter
{
  public:
    virtual ~IFormatter() = default;

    // Replaces the owner's children by an arrangement of the source's children within `available`.
    virtual void Format(IRenderTarget& target, const RECT& available, const SmartPointer<IGraphicalEntity>& source) = 0;
    virtual void SetOwner(FormattingEntity* owner) = 0;
    virtual FormattingEntity* GetOwner() = 0;
    // 0 left, 1 centre, 2 right.
    virtual void SetHorizontalAlignment(int alignment) = 0;
    // Kept and copied; the arrangement does not use it.
    virtual void SetVerticalAlignment(int alignment) = 0;
    virtual int GetHorizontalAlignment() = 0;
    virtual int GetVerticalAlignment() = 0;
};
