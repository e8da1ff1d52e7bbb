// Shared pointers count their holders and delete their object exactly once, also across threads.
#include <windows.h>

#include "SmartPointer.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
struct Tally
{
    std::atomic<int> constructed{0};
    std::atomic<int> destroyed{0};
    std::atomic<DWORD> destroyingThread{0};
};

class Counted
{
  public:
    explicit Counted(Tally& tally) : m_tally(tally) { ++m_tally.constructed; }
    virtual ~Counted()
    {
        ++m_tally.destroyed;
        m_tally.destroyingThread = GetCurrentThreadId();
    }
    SmartPointer<Counted> m_child;

  private:
    Tally& m_tally;
};

class DerivedCounted : public Counted
{
  public:
    DerivedCounted(Tally& tally, Tally& own) : Counted(tally), m_own(own) {}
    ~DerivedCounted() override { ++m_own.destroyed; }

  private:
    Tally& m_own;
};
} // namespace

TEST(SmartPointer, CountsHoldersAndDeletesOnce)
{
    Tally tally;
    auto* p = new SmartPointer<Counted>(new Counted(tally));
    auto* q = new SmartPointer<Counted>(*p);
    SmartPointer<Counted> r;
    EXPECT_TRUE(r.IsNull());
    EXPECT_EQ(r.GetRefCount(), 0);
    r = *q;
    EXPECT_EQ(r.GetRefCount(), 3);
    EXPECT_EQ(r, *p);
    delete p;
    delete q;
    EXPECT_EQ(tally.destroyed, 0);
    EXPECT_EQ(r.GetRefCount(), 1);

    // Self-assignment and assignment between holders of one object change nothing.
    SmartPointer<Counted>& alias = r;
    r = alias;
    EXPECT_EQ(r.GetRefCount(), 1);
    SmartPointer<Counted> s(r);
    s = r;
    EXPECT_EQ(r.GetRefCount(), 2);
    s = SmartPointer<Counted>();
    EXPECT_EQ(r.GetRefCount(), 1);

    // A null pointer assigned over the last holder deletes the object.
    r = SmartPointer<Counted>();
    EXPECT_EQ(tally.destroyed, 1);
    EXPECT_TRUE(r.IsNull());
    EXPECT_FALSE(static_cast<bool>(r));

    // Deletion goes through the virtual destructor.
    Tally own;
    {
        SmartPointer<Counted> derived(new DerivedCounted(tally, own));
    }
    EXPECT_EQ(own.destroyed, 1);
    EXPECT_EQ(tally.destroyed, 2);
    EXPECT_EQ(tally.constructed, 2);
}

TEST(SmartPointer, AssignmentTakesNewReferenceBeforeReleasingOld)
{
    // The new object is held only by the old one: releasing the old one first would delete it.
    Tally tally;
    SmartPointer<Counted> parent(new Counted(tally));
    parent->m_child = SmartPointer<Counted>(new Counted(tally));
    Counted* child = parent->m_child.GetPtr();
    parent = parent->m_child;
    EXPECT_EQ(tally.destroyed, 1);
    EXPECT_EQ(parent.GetPtr(), child);
    EXPECT_EQ(parent.GetRefCount(), 1);
}

namespace
{
template <class T> class CountingDeleter
{
  public:
    static inline int calls = 0;
    void operator()(T* object) const
    {
        ++calls;
        delete object;
    }
};
} // namespace

TEST(SmartPointer, DeletesThroughItsDeleter)
{
    {
        SmartPointer<LOGFONTA, CountingDeleter<LOGFONTA>> font(new LOGFONTA());
        SmartPointer<LOGFONTA, CountingDeleter<LOGFONTA>> copy(font);
        SmartPointer<LOGFONTA, CountingDeleter<LOGFONTA>> none;
    }
    EXPECT_EQ(CountingDeleter<LOGFONTA>::calls, 1);
}

TEST(SmartPointer, InterlockedCountsHoldAcrossTwoThreads)
{
    Tally tally;
    auto shared = std::make_unique<InterlockedSmartPointer<Counted>>(new Counted(tally));
    // Both threads start together so that their count changes overlap.
    std::atomic<int> ready{0};
    auto churn = [&] {
        ++ready;
        while (ready < 2)
            YieldProcessor();
        for (int i = 0; i < 200000; ++i)
        {
            InterlockedSmartPointer<Counted> a(*shared);
            InterlockedSmartPointer<Counted> b;
            b = a;
        }
    };
    std::thread first(churn), second(churn);
    first.join();
    second.join();
    EXPECT_EQ(shared->GetRefCount(), 1);
    EXPECT_EQ(tally.destroyed, 0);

    // The last holder may be another thread: it deletes, once.
    InterlockedSmartPointer<Counted> handedOver(*shared);
    shared.reset();
    std::thread last([held = handedOver]() mutable { held = InterlockedSmartPointer<Counted>(); });
    handedOver = InterlockedSmartPointer<Counted>();
    last.join();
    EXPECT_EQ(tally.destroyed, 1);
}

TEST(SmartPointer, PlainPointerHandedToAnotherThreadDeletesOnce)
{
    Tally tally;
    SmartPointer<Counted> mine(new Counted(tally));
    DWORD workerId = 0;
    // Plain counts need the hand-over ordered: the worker lets go only after this thread did.
    HANDLE released = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread worker([held = mine, released, &workerId]() mutable {
        WaitForSingleObject(released, INFINITE);
        workerId = GetCurrentThreadId();
        held = SmartPointer<Counted>();
    });
    mine = SmartPointer<Counted>(); // the worker's copy is now the last holder
    SetEvent(released);
    worker.join();
    CloseHandle(released);
    EXPECT_EQ(tally.destroyed, 1);
    EXPECT_EQ(tally.destroyingThread, workerId);
}
