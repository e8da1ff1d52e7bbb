// tagsQNSPInitProperties: the spin button's init-property record, with the spin's option and flag
// names. CQN_SpinButtonCtrl::CreateDefaultSpin applies it by its QNSP_OPT_ bits. The designer copies
// records byte for byte: plain values and borrowed pictures only. A fresh record is all zero.
#pragma once
#include <windows.h>

#include <type_traits>

class CQN_DIBBase;

// Option bits of tagsQNSPInitProperties::options (vocabulary rows QNSP_OPT_*); there is no 0x8.
constexpr DWORD QNSP_OPT_NONE = 0x0;
constexpr DWORD QNSP_OPT_SUBCLASS = 0x1;   // the parent's dialog item with the id
constexpr DWORD QNSP_OPT_CREATE = 0x2;     // style, rect
constexpr DWORD QNSP_OPT_MOVEWINDOW = 0x4; // rect
constexpr DWORD QNSP_OPT_INIT = 0x10;      // flags, correction
constexpr DWORD QNSP_OPT_SETDIBS = 0x20;   // pictures, placements, borders

// Flags of CQN_SpinButtonCtrl::Init (vocabulary rows QNSP_FLAG_*).
constexpr DWORD QNSP_FLAG_NONE = 0x0;
constexpr DWORD QNSP_FLAG_OWNERDRAWN = 0x1; // painted from the part pictures, halves tracked
constexpr DWORD QNSP_FLAG_NOOVERLAP = 0x2;  // the buddy is clipped where the spin covers it

// The parts, in the order of the record's arrays.
enum EQNSpinPart : int
{
    QNSP_PART_UP = 0,
    QNSP_PART_DOWN = 1,
    QNSP_PART_UP_PRESSED = 2,
    QNSP_PART_DOWN_PRESSED = 3,
    QNSP_PART_UP_HILITE = 4,
    QNSP_PART_DOWN_HILITE = 5,
    QNSP_PART_COUNT = 6,
};

struct tagsQNSPInitProperties
{
    DWORD options = QNSP_OPT_NONE;
    DWORD style = 0;                                  // CREATE
    RECT rect = {0, 0, 0, 0};                         // CREATE, MOVEWINDOW
    DWORD flags = QNSP_FLAG_NONE;                     // INIT
    RECT correction = {0, 0, 0, 0};                   // INIT: how far the window grows on each side
    CQN_DIBBase* pictures[QNSP_PART_COUNT] = {};      // SETDIBS: borrowed skin pictures
    RECT placements[QNSP_PART_COUNT] = {};            // SETDIBS: the part's piece of its picture
    RECT borders[QNSP_PART_COUNT] = {};               // SETDIBS: nine-grid border widths
};

static_assert(std::is_trivially_copyable<tagsQNSPInitProperties>::value,
              "the designer copies spin records byte for byte");
