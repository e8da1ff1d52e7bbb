// CQN_DIBList: the pictures loaded from skin files, shared by exact path (case matters) and counted
// by hand. Templates and controls take a picture with GetDIB and give it back with ReleaseDIB; the
// last release removes the picture unless it was taken with keep set, in which case it stays (with
// no references) until the list is destroyed. Destroying the list deletes every picture, whatever
// its references. One instance lives while the library is initialised. UI thread only, no locks;
// searches are linear (a few dozen skin files).
#pragma once
#include <windows.h>

#include "QNGUIExport.h"

class CQN_DIB;

class QNGUI_API CQN_DIBList
{
  public:
    CQN_DIBList();
    virtual ~CQN_DIBList();
    CQN_DIBList(const CQN_DIBList&) = delete;
    CQN_DIBList& operator=(const CQN_DIBList&) = delete;

    // Operations
    // The picture of the path, loaded on first use as premultiplied 32-bit where the file has alpha;
    // null when it cannot be loaded (the list then stays as it was) or the path is null.
    CQN_DIB* GetDIB(const char* path, bool keep);
    // Gives one reference back and sets *dib to null; false (leaving *dib) when the list does not
    // hold the picture.
    bool ReleaseDIB(CQN_DIB** dib);

    // Implementation
  private:
    struct SImpl;
    SImpl* m_pImpl;
};
