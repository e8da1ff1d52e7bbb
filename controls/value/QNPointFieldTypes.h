// What the point field, its host hook interface and its listeners share: a point's value and record,
// the creation record, the option and behaviour flags (each equal to its row of the library's
// vocabulary, so skin files may name them) and the messages the field sends its host.
#pragma once
#include <windows.h>

class CQN_DIB;
class CWnd;

// A point in axis units; y grows upwards.
struct QNPF_VALUE_POINT
{
    double x;
    double y;
};
// The form the host hook interface's inspector takes.
using A_POINT = QNPF_VALUE_POINT;

// Texts of the information box, terminated, cut to fit.
constexpr size_t QNPF_INFO_TEXT_SIZE = 64;

// Bits of a point's flags; the others are the host's.
constexpr long QNPF_POINT_NOHIT = 0x2;             // never hit
constexpr long QNPF_POINT_MOUSE_DRAGGABLE = 0x4;   // dragged with the mouse (every new point)
constexpr long QNPF_POINT_JOYSTICK_DRAGGABLE = 0x8; // moved with the joystick

// One point of the field; the field owns its records.
struct QNPF_DialogPointStructure
{
    double x;        // kept inside the axis ranges by SetPoint
    double y;
    double defaultX; // where a left double click puts it back; 0 when never set
    double defaultY;
    int type;        // picture number from 1
    int hidden;      // non-zero: neither drawn, hit nor found as a neighbour
    int wheelSum;    // wheel deltas received over the point
    char infoText1[QNPF_INFO_TEXT_SIZE];
    char infoText2[QNPF_INFO_TEXT_SIZE];
    char infoText3[QNPF_INFO_TEXT_SIZE];
    char infoValue1[QNPF_INFO_TEXT_SIZE];
    char infoValue2[QNPF_INFO_TEXT_SIZE];
    BYTE infoRequested; // set while hit or dragged; the next paint shows its box and clears it
    long flags;         // QNPF_POINT_ bits and the host's
    unsigned priority;  // weight in the hit test, at least 1
    float z;            // drawing order: ascending z is drawn first
    int number;         // its index when it was added; given to the point-drawn hooks
};

// Option bits of tagsQNPFInitProperties: which fields CreateDefaultPointField applies.
constexpr DWORD QNPF_OPT_NONE = 0x0;
constexpr DWORD QNPF_OPT_SUBCLASS = 0x1;
constexpr DWORD QNPF_OPT_CREATE = 0x2;
constexpr DWORD QNPF_OPT_MOVEWINDOW = 0x4;
constexpr DWORD QNPF_OPT_INIT = 0x8;
constexpr DWORD QNPF_OPT_BKGDIB = 0x10;
constexpr DWORD QNPF_OPT_CLIPPING = 0x20;
constexpr DWORD QNPF_OPT_INITPICTURES = 0x40;
constexpr DWORD QNPF_OPT_DRAGGABLERGN = 0x80;

// Field flags given to Init. QNPF_POINT_DRAWNUMBER, QNPF_INFO_LINES1, QNPF_INFO_LINES2 and
// QNPF_NO_BACKGROUND are accepted and have no effect.
constexpr long QNPF_POINT_DRAWNUMBER = 0x1;
constexpr long QNPF_INFO_NOINFO = 0x2;          // no information box
constexpr long QNPF_INFO_LINES1 = 0x4;
constexpr long QNPF_INFO_LINES2 = 0x8;
constexpr long QNPF_INFO_LINES3 = 0x10;         // the box is 14 pixels taller for a third line
constexpr long QNPF_ENABLE_RIGHTCLICK = 0x20;
constexpr long QNPF_ENABLE_LEFTDBCLICK = 0x40;  // a double click puts a point back to its default
constexpr long QNPF_ENABLE_LOCK_MOVE_X = 0x80;  // drags keep x
constexpr long QNPF_ENABLE_LOCK_MOVE_Y = 0x100; // drags keep y
constexpr long QNPF_NO_BACKGROUND = 0x200;
constexpr long QNPF_ENABLE_JOYSTICK = 0x400;
constexpr long QNPF_DISABLE_MESSAGES = 0x800;   // no window messages; hooks and listeners still run
constexpr long QNPF_USE_MULTI_LAYER_MODEL = 0x1000;

// Layer types of the multi-layer model.
constexpr long QNPF_LAYER_BACKGROUND = 1;         // background colour and picture
constexpr long QNPF_LAYER_BACKGROUND_DRAWING = 2; // the host's and listeners' background
constexpr long QNPF_LAYER_FUNCTION = 4;           // the host's and listeners' function drawing
constexpr long QNPF_LAYER_POINTS = 8;
constexpr long QNPF_LAYER_FOREGROUND = 16;

// To the field's first ancestor that is not a child window: a point was pressed, dragged, released,
// put back or wheeled over. wParam: the point index as an unsigned 16-bit value, 0xFFFF for none (read
// it as (short)LOWORD(wParam)); lParam 0. Sent during drag steps, posted otherwise.
constexpr UINT QNWM_POINTFIELD_POINT = 0x476;
// Posted to the host window given as the field's user data: the right button went down on a point.
// wParam: the point index; lParam: MAKELONG(x, y) of the point's screen position.
constexpr UINT QNWM_POINTFIELD_RBUTTON = 0x5400;

// The point field's creation record: plain data. Pictures and windows are the caller's.
struct tagsQNPFInitProperties
{
    DWORD options;                 // QNPF_OPT_ bits
    DWORD style;                   // CREATE: style of the window (SS_NOTIFY for mouse input)
    RECT rect;                     // CREATE, MOVEWINDOW: in the parent's client coordinates
    long flags;                    // INIT: QNPF_ field flags
    CWnd* placementWindow;         // INIT: its screen rectangle becomes the draw rectangle
    long reserved;                 // INIT: passed on, no effect
    long alpha;                    // INIT: alpha of the point pictures, -1 for 255
    CQN_DIB* backgroundImage;      // BKGDIB
    RECT backgroundPlacement;      // BKGDIB: the part of the background image
    int clipLeft;                  // CLIPPING: the clip region
    int clipTop;
    int clipRight;
    int clipBottom;
    CQN_DIB** pictures;            // INITPICTURES: picture pointers, type n uses pictures[n - 1]
    long pictureCount;
    RECT draggableRegion;          // DRAGGABLERGN: in client coordinates
};
