// CSparkleAnimation: the sparkle effect of a universal button (types 3 to 5 with palette 1 to 3).
// The three palette pictures "Palette\blend1.jpg" to "Palette\blend3.jpg" (relative to the process's
// current folder) are shared by all sparkle objects: the first living one loads them, the last one
// to go frees them. A palette that cannot be loaded stays null; the object is made all the same.
//
// The share is guarded by an unnamed mutex created at library load (CreatePaletteLock) and closed at
// unload (ClosePaletteLock), so sparkle objects may be made and destroyed on any thread.
#pragma once
#include <windows.h>

#include "GUIAnimation.h"

class CQN_DIB;

class QNGUI_API CSparkleAnimation : public CGUIAnimation
{
  public:
    // palette 2 and 3 select those palettes, any other number palette 1.
    explicit CSparkleAnimation(int palette);
    ~CSparkleAnimation() override;

    // Attributes
    // The palette this object uses; null when it could not be loaded.
    CQN_DIB* GetPalette() const { return m_pPalette; }
    // The shared palette 1 to 3 while sparkle objects live; null otherwise.
    static CQN_DIB* GetSharedPalette(int palette);

    // Load and unload of the library.
    static void CreatePaletteLock();
    static void ClosePaletteLock();

  private:
    CQN_DIB* m_pPalette; // shared, not owned
};
