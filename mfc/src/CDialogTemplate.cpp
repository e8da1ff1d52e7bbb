/*
 * Holds a dialog template as one owned block of global memory and answers questions about it by
 * parsing the raw bytes. ParseTemplate walks a classic or extended template through TemplateReader
 * and records offsets in a TemplateLayout, which the methods use to find the style, font block and
 * items. The constructors and Load pass their source to SetTemplate, which stores a private copy.
 * SetFont builds a new block around a changed font and swaps it in. No layout is cached, so
 * methods parse again at each call.
 */
#include <windows.h>

#include <afxpriv.h>

#include <cstring>
#include <vector>

namespace
{
// Where the parts of a template lie. Offsets are from the template's start.
struct TemplateLayout
{
    bool bEx = false;
    size_t nStyleOffset = 0; // of the style word
    // Copied out of the template; changing it here does not change the template's bytes, which
    // SetFont patches through nStyleOffset.
    DWORD dwStyle = 0;
    size_t nFontOffset = 0;  // where the font block starts (or would start)
    size_t nFontEnd = 0;     // where it ends (nFontOffset without DS_SETFONT)
    size_t nItemsOffset = 0; // the first item, aligned
    // Leaves out any padding after the last item. With no items it equals nItemsOffset.
    size_t nEnd = 0;         // the end of the last item
    WORD cItems = 0;
    short cx = 0;
    short cy = 0;
};

// Reads a template within a limit; every read is checked, so a damaged template fails cleanly.
class TemplateReader
{
  public:
    TemplateReader(const BYTE* pData, size_t cbLimit) : m_pData(pData), m_cbLimit(cbLimit) {}

    size_t Pos() const { return m_pos; }
    bool Skip(size_t cb)
    {
        // m_pos never passes m_cbLimit, so this subtraction cannot wrap, while m_pos + cb could
        // overflow for a huge cb.
        if (cb > m_cbLimit - m_pos)
            return false;
        m_pos += cb;
        return true;
    }
    bool Word(WORD& w)
    {
        if (sizeof(WORD) > m_cbLimit - m_pos)
            return false;
        // Copying bytes avoids any demand on the alignment of the caller's pointer.
        std::memcpy(&w, m_pData + m_pos, sizeof(WORD));
        m_pos += sizeof(WORD);
        return true;
    }
    bool Dword(DWORD& dw)
    {
        if (sizeof(DWORD) > m_cbLimit - m_pos)
            return false;
        std::memcpy(&dw, m_pData + m_pos, sizeof(DWORD));
        m_pos += sizeof(DWORD);
        return true;
    }
    // A zero-terminated UTF-16 string.
    bool String()
    {
        // Only the position moves; a caller that wants the text takes it from the offsets before
        // and after. A string without a terminator fails at the limit.
        WORD w;
        do
        {
            if (!Word(w))
                return false;
        } while (w != 0);
        return true;
    }
    // Empty, an ordinal (0xFFFF and a number) or a string.
    bool StringOrOrdinal()
    {
        WORD w;
        if (!Word(w))
            return false;
        // An empty field takes 2 bytes and an ordinal 4. Any other first word is already the first
        // character of a string.
        if (w == 0)
            return true;
        if (w == 0xFFFF)
            return Skip(sizeof(WORD));
        return String();
    }
    // Alignment counts from the template's start, not from the memory address. At position 38 it
    // skips 2 bytes; at 40 the outer remainder turns 4 into 0.
    bool AlignDword() { return Skip((4 - m_pos % 4) % 4); }

  private:
    const BYTE* m_pData;
    size_t m_cbLimit;
    size_t m_pos = 0;
};

bool ParseTemplate(const BYTE* pData, size_t cbLimit, TemplateLayout& layout)
{
    TemplateReader reader(pData, cbLimit);
    WORD wVersion = 0;
    WORD wSignature = 0;
    if (!reader.Word(wVersion) || !reader.Word(wSignature))
        return false;
    // An extended template starts with version 1 and signature 0xFFFF. In a classic one the same
    // four bytes are the style.
    layout.bEx = wVersion == 1 && wSignature == 0xFFFF;
    DWORD dwExStyle = 0;
    if (layout.bEx)
    {
        DWORD dwHelpID = 0;
        // Version and signature (4 bytes), help id (4) and extended style (4) come before the
        // style.
        layout.nStyleOffset = 12;
        if (!reader.Dword(dwHelpID) || !reader.Dword(dwExStyle) || !reader.Dword(layout.dwStyle))
            return false;
    }
    else
    {
        layout.nStyleOffset = 0;
        // The two words read above were the style, so it is taken again from the start; the reader
        // already stands at the extended style.
        std::memcpy(&layout.dwStyle, pData, sizeof(DWORD));
        if (!reader.Dword(dwExStyle))
            return false;
    }
    WORD wX, wY, wCx, wCy;
    if (!reader.Word(layout.cItems) || !reader.Word(wX) || !reader.Word(wY) || !reader.Word(wCx) || !reader.Word(wCy))
        return false;
    layout.cx = short(wCx);
    layout.cy = short(wCy);
    // Menu, class, title.
    if (!reader.StringOrOrdinal() || !reader.StringOrOrdinal() || !reader.String())
        return false;
    layout.nFontOffset = reader.Pos();
    if (layout.dwStyle & DS_SETFONT)
    {
        WORD wPointSize;
        // The extended form has 4 more bytes between point size and face: weight, italic and
        // charset.
        if (!reader.Word(wPointSize) || (layout.bEx && !reader.Skip(4)) || !reader.String())
            return false;
    }
    layout.nFontEnd = reader.Pos();
    if (!reader.AlignDword())
        return false;
    layout.nItemsOffset = reader.Pos();
    layout.nEnd = reader.Pos();
    for (WORD i = 0; i < layout.cItems; ++i)
    {
        // The first item was aligned before the loop. Aligning at the top of later rounds keeps
        // padding after the last item out of nEnd and does not require it to exist.
        if (i > 0 && !reader.AlignDword())
            return false;
        // Help id, extended style, style, position and size, id.
        const size_t cbFixed = layout.bEx ? 4 + 4 + 4 + 8 + 4 : 4 + 4 + 8 + 2;
        WORD cbExtra = 0;
        // The tests run from left to right, which is also the order of the fields: the fixed part,
        // class, title, then the count of extra bytes and those bytes.
        if (!reader.Skip(cbFixed) || !reader.StringOrOrdinal() || !reader.StringOrOrdinal() || !reader.Word(cbExtra) ||
            !reader.Skip(cbExtra))
            return false;
        layout.nEnd = reader.Pos();
    }
    return true;
}

// Templates whose size nobody gave are read as far as their own fields say.
constexpr size_t kUnknownSize = size_t(1) << 30;

HGLOBAL CopyToGlobal(const void* pData, size_t cb)
{
    // GPTR gives fixed memory, whose handle is also its address. That is why other methods cast
    // m_hTemplate to a pointer without locking it.
    HGLOBAL hGlobal = ::GlobalAlloc(GPTR, cb);
    if (hGlobal != NULL)
        std::memcpy(hGlobal, pData, cb);
    return hGlobal;
}
} // namespace

CDialogTemplate::CDialogTemplate(const DLGTEMPLATE* pTemplate)
    : m_hTemplate(NULL), m_dwTemplateSize(0), m_bSystemFont(FALSE)
{
    // The caller must pass a complete template, since no real size bounds the read. If parsing
    // fails the size is 0, which SetTemplate refuses, and the object stays empty.
    if (pTemplate != nullptr)
        SetTemplate(pTemplate, GetTemplateSize(pTemplate, kUnknownSize));
}

CDialogTemplate::CDialogTemplate(HGLOBAL hGlobal) : m_hTemplate(NULL), m_dwTemplateSize(0), m_bSystemFont(FALSE)
{
    if (hGlobal == NULL)
        return;
    const auto* pTemplate = static_cast<const DLGTEMPLATE*>(::GlobalLock(hGlobal));
    if (pTemplate != nullptr)
    {
        // The caller keeps its handle, because SetTemplate works on a copy. The block's size,
        // which may be larger than the template, becomes the limit.
        SetTemplate(pTemplate, UINT(::GlobalSize(hGlobal)));
        ::GlobalUnlock(hGlobal);
    }
}

CDialogTemplate::~CDialogTemplate()
{
    if (m_hTemplate != NULL)
        ::GlobalFree(m_hTemplate);
}

UINT AFX_CDECL CDialogTemplate::GetTemplateSize(const DLGTEMPLATE* pTemplate, size_t cbLimit)
{
    TemplateLayout layout;
    if (pTemplate == nullptr || !ParseTemplate(reinterpret_cast<const BYTE*>(pTemplate), cbLimit, layout))
        return 0;
    return UINT(layout.nEnd);
}

BOOL CDialogTemplate::SetTemplate(const DLGTEMPLATE* pTemplate, UINT cb)
{
    TemplateLayout layout;
    // The whole template is checked before anything is stored, so a refused one leaves the current
    // template in place.
    if (pTemplate == nullptr || cb == 0 || !ParseTemplate(reinterpret_cast<const BYTE*>(pTemplate), cb, layout))
        return FALSE;
    // Copying before freeing the old block also lets pTemplate point into the template held now.
    HGLOBAL hCopy = CopyToGlobal(pTemplate, cb);
    if (hCopy == NULL)
        return FALSE;
    if (m_hTemplate != NULL)
        ::GlobalFree(m_hTemplate);
    m_hTemplate = hCopy;
    m_dwTemplateSize = cb;
    m_bSystemFont = (layout.dwStyle & DS_SETFONT) == 0;
    return TRUE;
}

BOOL CDialogTemplate::Load(LPCTSTR lpDialogTemplateID)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpDialogTemplateID, RT_DIALOG);
    HRSRC hResource = ::FindResourceA(hInst, lpDialogTemplateID, RT_DIALOG);
    if (hResource == NULL)
        return FALSE;
    HGLOBAL hData = ::LoadResource(hInst, hResource);
    // The locked resource belongs to the module and is not freed here; SetTemplate copies it.
    const auto* pTemplate = static_cast<const DLGTEMPLATE*>(hData ? ::LockResource(hData) : nullptr);
    if (pTemplate == nullptr)
        return FALSE;
    return SetTemplate(pTemplate, UINT(::SizeofResource(hInst, hResource)));
}

HGLOBAL CDialogTemplate::Detach()
{
    // Ownership passes to the caller, who must free the block with GlobalFree. The destructor then
    // finds NULL and frees nothing.
    HGLOBAL hTemplate = m_hTemplate;
    m_hTemplate = NULL;
    m_dwTemplateSize = 0;
    return hTemplate;
}

BOOL CDialogTemplate::HasFont() const
{
    TemplateLayout layout;
    if (m_hTemplate == NULL || !ParseTemplate(static_cast<const BYTE*>(m_hTemplate), m_dwTemplateSize, layout))
        return FALSE;
    return (layout.dwStyle & DS_SETFONT) != 0;
}

BOOL AFX_CDECL CDialogTemplate::GetFont(const DLGTEMPLATE* pTemplate, CString& strFaceName, WORD& nFontSize)
{
    TemplateLayout layout;
    const auto* pData = reinterpret_cast<const BYTE*>(pTemplate);
    // A template without DS_SETFONT has no font block; both outputs are then left untouched.
    if (pTemplate == nullptr || !ParseTemplate(pData, kUnknownSize, layout) || !(layout.dwStyle & DS_SETFONT))
        return FALSE;
    std::memcpy(&nFontSize, pData + layout.nFontOffset, sizeof(WORD));
    // The face follows the point size (and, in the extended form, weight, italic and charset).
    const size_t nFaceOffset = layout.nFontOffset + (layout.bEx ? 6 : 2);
    // For "Arial" in an extended template with the font block at 32, the face starts at 38 and
    // ends at 50: 12 bytes, or 6 characters with the zero.
    const size_t cchFace = (layout.nFontEnd - nFaceOffset) / sizeof(WCHAR); // with the terminator
    std::vector<WCHAR> face(cchFace);
    std::memcpy(face.data(), pData + nFaceOffset, cchFace * sizeof(WCHAR));
    strFaceName = CString(face.data());
    return TRUE;
}

void CDialogTemplate::GetSizeInDialogUnits(SIZE* pSize) const
{
    TemplateLayout layout;
    if (m_hTemplate == NULL || !ParseTemplate(static_cast<const BYTE*>(m_hTemplate), m_dwTemplateSize, layout))
    {
        // Without a readable template the size is 0 by 0. pSize itself must not be null.
        pSize->cx = pSize->cy = 0;
        return;
    }
    pSize->cx = layout.cx;
    pSize->cy = layout.cy;
}

BOOL CDialogTemplate::SetFont(LPCTSTR lpFaceName, WORD nFontSize)
{
    TemplateLayout layout;
    const auto* pOld = static_cast<const BYTE*>(m_hTemplate);
    if (pOld == nullptr || lpFaceName == nullptr || !ParseTemplate(pOld, m_dwTemplateSize, layout))
        return FALSE;

    // The length -1 makes the count include the terminator, which the template needs too.
    const int cchFace = ::MultiByteToWideChar(CP_ACP, 0, lpFaceName, -1, nullptr, 0);
    if (cchFace <= 0)
        return FALSE;
    std::vector<WCHAR> face(static_cast<size_t>(cchFace));
    ::MultiByteToWideChar(CP_ACP, 0, lpFaceName, -1, face.data(), cchFace);

    // The extended font block keeps the template's weight, italic flag and charset.
    WORD wWeight = FW_NORMAL;
    BYTE bItalic = 0;
    BYTE bCharSet = DEFAULT_CHARSET;
    if (layout.bEx && (layout.dwStyle & DS_SETFONT))
    {
        // The weight follows the 2-byte point size; italic and charset are one byte each after it.
        // A template without a font block uses the defaults above.
        std::memcpy(&wWeight, pOld + layout.nFontOffset + 2, sizeof(WORD));
        bItalic = pOld[layout.nFontOffset + 4];
        bCharSet = pOld[layout.nFontOffset + 5];
    }

    // Everything before the font block is kept as it is, apart from the style, which must gain
    // DS_SETFONT or the new block would be read as items.
    std::vector<BYTE> result(pOld, pOld + layout.nFontOffset);
    const DWORD dwStyle = layout.dwStyle | DS_SETFONT;
    std::memcpy(result.data() + layout.nStyleOffset, &dwStyle, sizeof(DWORD));
    auto append = [&result](const void* p, size_t cb) {
        const auto* pBytes = static_cast<const BYTE*>(p);
        result.insert(result.end(), pBytes, pBytes + cb);
    };
    append(&nFontSize, sizeof(WORD));
    if (layout.bEx)
    {
        append(&wWeight, sizeof(WORD));
        append(&bItalic, 1);
        append(&bCharSet, 1);
    }
    append(face.data(), face.size() * sizeof(WCHAR));
    // The items keep their alignment: they move by a multiple of four bytes.
    result.resize((result.size() + 3) & ~size_t(3), 0);
    // With empty menu, class and title, a classic font block starts at 24. "Arial" ends it at 24 +
    // 2 + 12 = 38, padded to 40, where the items go. Bytes after the last item are dropped.
    append(pOld + layout.nItemsOffset, layout.nEnd - layout.nItemsOffset);

    // The old block is freed only once the new one exists, so a failed allocation leaves the
    // template unchanged.
    HGLOBAL hNew = CopyToGlobal(result.data(), result.size());
    if (hNew == NULL)
        return FALSE;
    ::GlobalFree(m_hTemplate);
    m_hTemplate = hNew;
    m_dwTemplateSize = DWORD(result.size());
    m_bSystemFont = FALSE;
    return TRUE;
}
