// HeldFrees: what a row's host frees while it destroys is held until the row ends, filled with a
// pattern that no live object holds.
//
// The heap leaves a freed block's old bytes in place and hands the block to the next request of its
// size, so code that reads a deleted control's members would still find their old values and go on
// unnoticed. A held block reads as the pattern instead. Every word of it is an address outside the
// address space (a pointer read from it faults when followed) whose low half is the handle of a
// message-only window, the tripwire: the window system takes a handle by its low half, so a window
// handle read from freed memory names the tripwire, and a message sent or posted to it fails the row.
// Code that writes into a freed block writes into a held one, and the row fails when the blocks are
// checked.
//
// Every block that the C runtime's free gets while a HeldFrees lives on this thread is held: the
// imports of free of the build's own modules (the test program, the library and its DLLs) are pointed
// here the first time, so the library's deletes, its drawers', items' and engine's are held alike.
// The tree list's elements live in pools and never reach free: the pools hand every element given
// back meanwhile to the same holding, and it returns to its pool when the row ends.
//
// The platform's own controls (Wine's edit, list box, rich edit, date-time picker, list view, up-down)
// go on using what they freed when their parent destroyed them inside their own notifications, with
// or without the library. What their modules free meanwhile is kept untouched until the row ends, so
// that their own use of it neither faults nor harms a heap; only the library's frees are checked.
#pragma once
#include <windows.h>

#include <cstddef>

namespace reentry
{
class HeldFrees
{
  public:
    HeldFrees();
    ~HeldFrees();
    HeldFrees(const HeldFrees&) = delete;
    HeldFrees& operator=(const HeldFrees&) = delete;

    // Frees the held blocks and elements; adds a test failure for every one that was written since it
    // was freed, and for the messages that reached the tripwire. Answers how many there were.
    static size_t Release();
};
} // namespace reentry
