// The main of every test executable.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include "QnTestHeap.h"

namespace
{
// With QN_HEAP_VALIDATE set (the heap-checked run of the suite), every test is followed by a check
// of all heaps, so that a corruption is reported by the test that made it.
class HeapCheckListener : public ::testing::EmptyTestEventListener
{
  public:
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (qntest::ValidateProcessHeaps())
            return;
        std::fprintf(stderr, "heap check: a heap is corrupt after %s.%s\n", test.test_suite_name(), test.name());
        std::fflush(stderr);
        m_corrupt = true;
    }
    bool m_corrupt = false;
};
} // namespace

int main(int argc, char** argv)
{
    // A crash in a test must end the process with a backtrace, never wait on an error box.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    ::testing::InitGoogleTest(&argc, argv);
    // The desktops are shared by the programs of a run one after another: each program starts with
    // the pointer where a fresh display has it, in the middle of the screen, whatever the one before
    // left under it.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2);
    HeapCheckListener* heapCheck = nullptr;
    const char* validate = std::getenv("QN_HEAP_VALIDATE");
    if (validate && *validate && *validate != '0')
    {
        heapCheck = new HeapCheckListener();
        ::testing::UnitTest::GetInstance()->listeners().Append(heapCheck); // the listener list owns it
    }
    int result = RUN_ALL_TESTS();
    return heapCheck && heapCheck->m_corrupt ? 1 : result;
}
