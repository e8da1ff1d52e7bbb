// CQN_DIBCache: cut-outs of skin pictures shared by the source picture's path and the rectangle, so
// that controls showing one state of one sheet do not each cut it again. Caching is off by default
// (the host switches it with EnableCaching); while it is off every request makes a fresh cut-out
// that belongs to the caller alone, and switching it on again finds what was stored before.
//
// Ownership: the cache holds one reference to every stored cut-out. Copies of a cache share its map
// (counted), so the map is freed once, by the last copy. One process-wide instance lives from library
// load to unload (GetProcessCache). UI thread only, no locks; look-ups are logarithmic.
#pragma once
#include <windows.h>

#include <afx.h>

#include "QNGUIExport.h"
#include "QN_DIB.h"
#include "QnPath.h"
#include "QnString.h"
#include "SmartPointer.h"

class QNGUI_API CQN_DIBCache
{
  public:
    typedef SmartPointer<CQN_DIB, Deleter<CQN_DIB>> DIBPtr;

    CQN_DIBCache();
    CQN_DIBCache(const CQN_DIBCache& other);
    CQN_DIBCache& operator=(const CQN_DIBCache& other);
    virtual ~CQN_DIBCache();

    // Operations
    // The cut-out of rect from source; empty for a null source, an empty rectangle or a rectangle
    // that leaves the picture.
    virtual DIBPtr GetDIB(CQN_DIB* source, const CRect& rect);
    // The remaining look-ups and the store are part of the interface and keep nothing: each answers
    // an empty pointer (SetDIB false).
    virtual DIBPtr GetDIB(DIBPtr source, const CRect& rect);
    virtual DIBPtr GetDIB(const QnOSAL::QnPath& path);
    virtual DIBPtr GetDIB(const QnOSAL::QnPath& path, const CRect& rect);
    virtual DIBPtr GetDIB(const QnOSAL::QnString& key);
    virtual bool SetDIB(const QnOSAL::QnString& key, DIBPtr dib);

    static void EnableCaching(bool enable);
    static bool IsCachingEnabled();
    // The process-wide cache.
    static CQN_DIBCache& GetProcessCache();

    // Implementation
  private:
    struct SImpl;
    void Detach();
    SImpl* m_pImpl;

    // The process-wide cache: defined with the library's other process-wide objects, so that library
    // load can order it.
    static CQN_DIBCache m_processCache;
};
