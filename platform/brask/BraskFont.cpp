#include <windows.h>

#include "BraskFont.h"

#include <memory>

namespace
{
const char kFamily[] = "Quenor";

int CALLBACK StopAtHouseFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM found)
{
    if (!CBraskFont::IsQuenorFont(font->lfFaceName))
        return 1;
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}
} // namespace

bool CBraskFont::IsQuenorFont(const char* face)
{
    if (face == nullptr)
        return false;
    const size_t length = sizeof(kFamily) - 1;
    if (_strnicmp(face, kFamily, length) != 0)
        return false;
    // "Quenorix" is another family; only the bare name or the name and a style word belong.
    return face[length] == '\0' || face[length] == ' ';
}

bool CBraskFont::IsQuenorFontAvailable()
{
    const std::unique_ptr<HDC__, void (*)(HDC)> screen(GetDC(nullptr), [](HDC dc) { ReleaseDC(nullptr, dc); });
    if (!screen)
        return false;
    // Enumerating every family (empty face, any charset) also finds fonts the process added privately.
    LOGFONTA query = {};
    query.lfCharSet = DEFAULT_CHARSET;
    bool found = false;
    EnumFontFamiliesExA(screen.get(), &query, StopAtHouseFace, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}
