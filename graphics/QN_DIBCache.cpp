/*
 * Cuts rectangles out of pictures and, while a process-wide switch is on, keeps them in a map
 * ordered by path and then rectangle. The map sits in a counted block: copying and assigning
 * caches raise its count, and Detach lowers it and frees the block at zero. GetDIB looks there
 * first and cuts only on a miss.
 */
#include <windows.h>

#include "QN_DIBCache.h"

#include <map>
#include <tuple>

namespace
{
bool g_cachingEnabled = false;

struct SKey
{
    QnOSAL::QnString path; // the source picture's path text, compared case-sensitively
    RECT rect;

    bool operator<(const SKey& other) const
    {
        if (const int order = path.Compare(other.path); order != 0)
            return order < 0;
        return std::tie(rect.left, rect.top, rect.right, rect.bottom) <
               std::tie(other.rect.left, other.rect.top, other.rect.right, other.rect.bottom);
    }
};
} // namespace

struct CQN_DIBCache::SImpl
{
    LONG holders = 1; // caches sharing this map
    std::map<SKey, DIBPtr> cutOuts;
};

CQN_DIBCache::CQN_DIBCache() : m_pImpl(new SImpl) {}

CQN_DIBCache::CQN_DIBCache(const CQN_DIBCache& other) : m_pImpl(other.m_pImpl)
{
    ++m_pImpl->holders;
}

CQN_DIBCache& CQN_DIBCache::operator=(const CQN_DIBCache& other)
{
    // Caches already sharing a map, a cache and itself included, need no change of count.
    if (other.m_pImpl != m_pImpl)
    {
        ++other.m_pImpl->holders;
        Detach();
        m_pImpl = other.m_pImpl;
    }
    return *this;
}

CQN_DIBCache::~CQN_DIBCache()
{
    Detach();
}

void CQN_DIBCache::Detach()
{
    if (--m_pImpl->holders == 0)
        delete m_pImpl;
    m_pImpl = nullptr;
}

CQN_DIBCache::DIBPtr CQN_DIBCache::GetDIB(CQN_DIB* source, const CRect& rect)
{
    if (!source || rect.IsRectEmpty())
        return DIBPtr();
    const SKey key = {QnOSAL::QnString(static_cast<const char*>(QnOSAL::QnPath(source->GetGraphicsSourcePath()))),
                      rect};
    if (g_cachingEnabled)
    {
        auto found = m_pImpl->cutOuts.find(key);
        if (found != m_pImpl->cutOuts.end())
            return found->second;
    }
    DIBPtr cutOut(new CQN_DIB);
    // A failed cut is not stored, so the next request tries again.
    if (!cutOut->Create(source, &rect))
        return DIBPtr();
    // The caller and the map refer to the same picture, so changing it changes what later requests
    // receive.
    if (g_cachingEnabled)
        m_pImpl->cutOuts[key] = cutOut;
    return cutOut;
}

CQN_DIBCache::DIBPtr CQN_DIBCache::GetDIB(DIBPtr, const CRect&)
{
    return DIBPtr();
}

CQN_DIBCache::DIBPtr CQN_DIBCache::GetDIB(const QnOSAL::QnPath&)
{
    return DIBPtr();
}

CQN_DIBCache::DIBPtr CQN_DIBCache::GetDIB(const QnOSAL::QnPath&, const CRect&)
{
    return DIBPtr();
}

CQN_DIBCache::DIBPtr CQN_DIBCache::GetDIB(const QnOSAL::QnString&)
{
    return DIBPtr();
}

bool CQN_DIBCache::SetDIB(const QnOSAL::QnString&, DIBPtr)
{
    return false;
}

void CQN_DIBCache::EnableCaching(bool enable)
{
    g_cachingEnabled = enable;
}

bool CQN_DIBCache::IsCachingEnabled()
{
    return g_cachingEnabled;
}

CQN_DIBCache& CQN_DIBCache::GetProcessCache()
{
    return m_processCache;
}
