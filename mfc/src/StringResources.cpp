#include <windows.h>

#include "detail/StringResources.h"

StringResource FindStringResource(HINSTANCE hInstance, UINT nID)
{
    StringResource result = {NULL, 0};
    if (hInstance == NULL || nID > 0xFFFF)
        return result;
    // A string table is stored in blocks of 16 entries; each entry is a length word then UTF-16 text.
    HRSRC hResource = FindResourceA(hInstance, MAKEINTRESOURCEA((nID >> 4) + 1), MAKEINTRESOURCEA(6));
    if (hResource == NULL)
        return result;
    HGLOBAL hGlobal = LoadResource(hInstance, hResource);
    const DWORD cbBlock = SizeofResource(hInstance, hResource);
    const WORD* pWords = hGlobal == NULL ? NULL : static_cast<const WORD*>(LockResource(hGlobal));
    if (pWords == NULL)
        return result;
    const DWORD nWords = cbBlock / sizeof(WORD);
    DWORD nPos = 0;
    for (UINT nEntry = nID & 0x0F; nEntry > 0; --nEntry)
    {
        if (nPos >= nWords)
            return result;
        nPos += 1u + pWords[nPos];
    }
    if (nPos >= nWords || pWords[nPos] > nWords - nPos - 1)
        return result; // a damaged block: the entry would run past the resource
    result.nLength = pWords[nPos];
    result.pText = reinterpret_cast<LPCWSTR>(pWords + nPos + 1);
    return result;
}
