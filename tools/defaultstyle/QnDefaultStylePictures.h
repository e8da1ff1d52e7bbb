// The three pictures of the built-in default style ("qngui.4.0\v8_style_default.bmp" and its "_down"
// and "_dis" companions), drawn in code: every placement the factory's built-in sheet names holds a
// piece of the look it is named after (button faces, check boxes and radios, fader tracks and thumbs,
// combo faces, the level meter's LEDs, frames, the edit field and the knob), in the state of its
// picture. Hosts of the demo and the tests write them into a folder and hand that folder to the
// factory; a host with a skin of its own never needs them.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace qnstyle
{
constexpr int kDefaultStyleWidth = 100;
constexpr int kDefaultStyleHeight = 830;
// The factory's background colour of dialogs, which fills what no placement covers.
constexpr COLORREF kDefaultStyleBackground = RGB(222, 225, 230);

enum class EDefaultStyleState
{
    Standard,
    Pressed,
    Disabled,
};

// The file name below the folder, as the built-in sheet names it.
const char* DefaultStylePictureName(EDefaultStyleState state);

// One state's picture: 24-bit pixels, rows top-down, three bytes blue, green, red per pixel.
std::vector<BYTE> DrawDefaultStylePicture(EDefaultStyleState state);

// Writes the three pictures below the folder (which ends with a separator), making the
// "qngui.4.0" folder; false when a file cannot be written.
bool WriteDefaultStylePictures(const std::string& folder);
} // namespace qnstyle
