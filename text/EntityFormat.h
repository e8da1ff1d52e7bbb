// The formatting record of the markup engine: a font description in the order CreateFontA takes
// it, and a text colour. Copied by value down the markup tree; each element may change it for its
// descendants.
#pragma once
#include <windows.h>

#include <string>

struct EntityFormat
{
    int height = 16; // LOGFONT units; negative means character height
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = FW_NORMAL;
    BYTE italic = 0;
    BYTE underline = 0;
    BYTE strikeOut = 0;
    BYTE charSet = DEFAULT_CHARSET;
    BYTE outPrecision = 0;
    BYTE clipPrecision = 0;
    BYTE quality = CLEARTYPE_QUALITY;
    BYTE pitchAndFamily = 0;
    std::string faceName = "Arial";
    BYTE red = 0;
    BYTE green = 0;
    BYTE blue = 0;

    COLORREF GetColor() const { return RGB(red, green, blue); }
    void SetColor(BYTE r, BYTE g, BYTE b)
    {
        red = r;
        green = g;
        blue = b;
    }
};
