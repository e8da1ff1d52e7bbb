// QnOSAL::QnStringBlockPool: fixed-size blocks for short string texts, handed out from chunks of 64
// blocks so that most strings cost no heap call. Blocks return to their pool and are freed with it.
// Four process-wide pools (80, 144, 272 and 528 bytes) exist from before any other static object of
// the library until after the last one is gone. Thread: any; both lists are guarded by the pool's lock.
#pragma once
#include <windows.h>

#include <cstddef>

namespace QnOSAL
{
class QnStringBlockPool
{
  public:
    QnStringBlockPool(size_t blockSize, size_t blocksPerChunk);
    ~QnStringBlockPool();
    QnStringBlockPool(const QnStringBlockPool&) = delete;
    QnStringBlockPool& operator=(const QnStringBlockPool&) = delete;

    // Operations
    // A block of the pool's size; allocation failures propagate as std::bad_alloc.
    void* Alloc();
    void Free(void* block);
    // Frees every chunk; blocks handed out before become invalid.
    void FreeAll();

    size_t GetBlockSize() const { return m_blockSize; }

    // The pool whose blocks hold texts of up to `capacity` bytes, or null for heap blocks.
    static QnStringBlockPool* ForCapacity(int capacity);

    // Implementation
  private:
    // Each chunk starts with a header of this size whose first pointer links the next chunk.
    static constexpr size_t kChunkHeader = 16;

    class Lock
    {
      public:
        explicit Lock(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
        ~Lock() { LeaveCriticalSection(&m_cs); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        CRITICAL_SECTION& m_cs;
    };

    size_t m_blockSize;
    size_t m_blocksPerChunk;
    void* m_chunks = nullptr;
    void* m_freeList = nullptr;
    CRITICAL_SECTION m_lock;
};
} // namespace QnOSAL
