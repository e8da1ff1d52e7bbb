// Access violations counted as they are raised, before anybody handles them: the window system
// swallows a fault inside a paint or a message handler, so a read of freed memory there would
// otherwise go unseen.
#pragma once
#include <windows.h>

#include <string>

namespace reentry
{
// The folder of the test program, where the build's modules lie.
const std::string& ProgramFolder();

// The calls on the thread's stack from the caller of this function outwards, as "module+0xoffset"
// lines (tools/symbolize.sh names them), at most `frames` of them.
std::string StackHere(int frames = 24);

// Which faults count.
enum class FaultsCounted
{
    All,     // every access violation of the thread
    Library, // only those raised in the build's own modules: for controls of the platform that fault
             // by themselves (Wine's rich edit inside EN_UPDATE, on a block of its own heap)
};

// Counts from its making to its end; one at a time.
class FaultCount
{
  public:
    explicit FaultCount(FaultsCounted counted = FaultsCounted::All);
    ~FaultCount();
    FaultCount(const FaultCount&) = delete;
    FaultCount& operator=(const FaultCount&) = delete;

    LONG Faults() const;
    // Where the first counted fault was raised ("qngui.dll+0x1234"), empty when none.
    const char* FirstAt() const;
    // The stack of the first counted fault, as StackHere gives it.
    const std::string& FirstStack() const;

  private:
    void* m_handler = nullptr;
};
} // namespace reentry
