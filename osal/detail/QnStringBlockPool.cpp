#include <windows.h>

#include "QnStringBlockPool.h"

#include <new>

namespace QnOSAL
{
namespace
{
void*& NextOf(void* node)
{
    return *static_cast<void**>(node);
}

// Built before every other static object of the library and destroyed after the last of them, so
// that strings held by other static objects always find their pool.
__attribute__((init_priority(101))) QnStringBlockPool g_pool80(80, 64);
__attribute__((init_priority(101))) QnStringBlockPool g_pool144(144, 64);
__attribute__((init_priority(101))) QnStringBlockPool g_pool272(272, 64);
__attribute__((init_priority(101))) QnStringBlockPool g_pool528(528, 64);
} // namespace

QnStringBlockPool::QnStringBlockPool(size_t blockSize, size_t blocksPerChunk)
    : m_blockSize(blockSize), m_blocksPerChunk(blocksPerChunk)
{
    InitializeCriticalSection(&m_lock);
}

QnStringBlockPool::~QnStringBlockPool()
{
    FreeAll();
    DeleteCriticalSection(&m_lock);
}

void* QnStringBlockPool::Alloc()
{
    Lock lock(m_lock);
    if (!m_freeList)
    {
        char* chunk = static_cast<char*>(::operator new(kChunkHeader + m_blockSize * m_blocksPerChunk));
        NextOf(chunk) = m_chunks;
        m_chunks = chunk;
        // Pushed from the last block to the first, so the chunk's first block is handed out first.
        char* blocks = chunk + kChunkHeader;
        for (size_t i = m_blocksPerChunk; i-- > 0;)
        {
            void* block = blocks + i * m_blockSize;
            NextOf(block) = m_freeList;
            m_freeList = block;
        }
    }
    void* block = m_freeList;
    m_freeList = NextOf(block);
    return block;
}

void QnStringBlockPool::Free(void* block)
{
    if (!block)
        return;
    Lock lock(m_lock);
    NextOf(block) = m_freeList;
    m_freeList = block;
}

void QnStringBlockPool::FreeAll()
{
    Lock lock(m_lock);
    while (m_chunks)
    {
        void* next = NextOf(m_chunks);
        ::operator delete(m_chunks);
        m_chunks = next;
    }
    m_freeList = nullptr;
}

QnStringBlockPool* QnStringBlockPool::ForCapacity(int capacity)
{
    switch (capacity)
    {
    case 64:
        return &g_pool80;
    case 128:
        return &g_pool144;
    case 256:
        return &g_pool272;
    case 512:
        return &g_pool528;
    default:
        return nullptr;
    }
}
} // namespace QnOSAL
