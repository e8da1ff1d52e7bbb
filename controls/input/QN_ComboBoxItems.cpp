/*
 * Gives a combo box items that show a bitmap beside their text, and draws them. Bitmaps arrive
 * ready-made through InsertBitmap or from BMP files that LoadBMPImage checks and converts.
 * LoadBitmaptoList only queues a loaded file; it becomes an item the next time DrawItem runs in
 * bitmap style. Inserting stores the bitmap pointer as item data and in m_itemPictures, and
 * drawing shows a pointer only if it is in that list. The largest width and height so far are
 * shared: they set item heights, answer MeasureItem and place the text.
 */
#include <windows.h>

#include <afxwin.h>

#include "QN_ComboBox.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "QN_DIBTypes.h"
#include "detail/BmpFormat.h"
#include "detail/DIBSizes.h"

using namespace qnlibs::graphics::detail;

/////////////////////////////////////////////////////////////////////////////
// Picture items

int CQN_ComboBox::AddBitmap(const CBitmap* bitmap, const char* text)
{
    return InsertBitmap(m_hWnd ? GetCount() : 0, bitmap, text);
}

int CQN_ComboBox::InsertBitmap(int index, const CBitmap* bitmap, const char* text)
{
    if (!m_hWnd)
        return CB_ERR;
    const int inserted = InsertString(index, text ? text : "");
    if (inserted == CB_ERR || inserted == CB_ERRSPACE)
        return inserted;
    // The item holds the pointer, not a copy of the picture, so the bitmap has to outlive the
    // item.
    SetItemDataPtr(inserted, const_cast<CBitmap*>(bitmap));
    if (!bitmap || !bitmap->GetSafeHandle())
        return inserted;
    m_itemPictures.push_back(bitmap);
    BITMAP info = {};
    ::GetObjectA(bitmap->GetSafeHandle(), sizeof(info), &info);
    m_nPictureWidth = std::max(m_nPictureWidth, int(info.bmWidth));
    m_nPictureHeight = std::max(m_nPictureHeight, int(info.bmHeight));
    const int count = GetCount();
    // Index -1 is the selection field, the list items follow. The maxima only grow, so one tall
    // picture raises them all: if the tallest so far is 24, every height becomes 30.
    for (int item = -1; item < count; ++item)
        SetItemHeight(item, UINT(m_nPictureHeight + 6));
    return inserted;
}

void CQN_ComboBox::LoadBitmaptoList(const char* path, const char*, const char* text)
{
    CBitmap* bitmap = new CBitmap;
    CPalette palette; // only needed while the file's bits are turned into a bitmap
    if (!LoadBMPImage(path, bitmap, &palette))
    {
        delete bitmap;
        return;
    }
    m_loadedPictures.push_back(bitmap);
    m_pendingPictures.push_back(bitmap);
    m_pendingTexts.emplace_back(text ? text : "");
}

void CQN_ComboBox::DrainPendingPictures()
{
    // Swapping empties the queues before the first insertion, so a draw message raised by an
    // insertion finds nothing pending and cannot add the same pictures twice.
    std::vector<CBitmap*> pictures;
    std::vector<std::string> texts;
    pictures.swap(m_pendingPictures);
    texts.swap(m_pendingTexts);
    for (size_t i = 0; i < pictures.size(); ++i)
        InsertBitmap(GetCount(), pictures[i], texts[i].c_str());
}

namespace
{
// Bigger files cannot hold a picture the library accepts.
constexpr unsigned long long kMaxFileBytes = QNDIB_MAX_BITS_BYTES + 4096;

DWORD ReadDword(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

// The file whole, or empty when it cannot be read or is too big to be a picture.
std::vector<BYTE> ReadWholeFile(const char* path)
{
    std::vector<BYTE> bytes;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return bytes;
    // Opening with ate put the position at the end, so this is the size; a failed tellg gives -1
    // and leaves with the empty result.
    const std::streamoff size = file.tellg();
    if (size <= 0 || static_cast<unsigned long long>(size) > kMaxFileBytes)
        return bytes;
    bytes.resize(size_t(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
        bytes.clear();
    return bytes;
}
} // namespace

// Returns 1 on success and 0 on any refusal. The caller's bitmap and palette are changed only
// after the new bitmap exists, so a failed load leaves both as they were. A null palette just
// skips the palette.
int CQN_ComboBox::LoadBMPImage(const char* path, CBitmap* bitmap, CPalette* palette)
{
    if (!path || !bitmap)
        return 0;
    const std::vector<BYTE> file = ReadWholeFile(path);
    if (file.size() < kFileHeaderBytes + sizeof(BITMAPINFOHEADER))
        return 0;
    BYTE headerBytes[kFileHeaderBytes];
    std::memcpy(headerBytes, file.data(), kFileHeaderBytes);
    const BmpFileHeader fileHeader = ParseFileHeader(headerBytes);
    if (fileHeader.type != kBmpType)
        return 0;

    // Info, V4 and V5 headers all begin with the info header's fields; the later ones carry the
    // bit-field masks inside them.
    const BYTE* infoBytes = file.data() + kFileHeaderBytes;
    const DWORD headerSize = ReadDword(infoBytes);
    if (headerSize != sizeof(BITMAPINFOHEADER) && headerSize != sizeof(BITMAPV4HEADER) &&
        headerSize != sizeof(BITMAPV5HEADER))
        return 0;
    BITMAPINFOHEADER info;
    std::memcpy(&info, infoBytes, sizeof(info));
    info.biSize = sizeof(BITMAPINFOHEADER);
    if (!IsAcceptableInfoHeader(info, true))
        return 0;
    const bool bitFields = info.biCompression == BI_BITFIELDS;
    // Up to 8 bits per pixel the table size comes from TableEntriesOf, above that from biClrUsed.
    // The 64-bit type keeps a huge count from wrapping when it is multiplied by 4 below, so the
    // size check sees the true end.
    const unsigned long long tableEntries = info.biBitCount <= 8 ? unsigned(TableEntriesOf(info)) : info.biClrUsed;
    // After a plain 40-byte header the three bit-field masks follow as 12 extra bytes; V4 and V5
    // headers hold them at offset 40, so nothing is added.
    const unsigned long long maskBytes = bitFields && headerSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
    const unsigned long long headerEnd = kFileHeaderBytes + headerSize;
    const unsigned long long tableEnd = headerEnd + maskBytes + tableEntries * 4;
    // Also covers the longer headers: until here only 40 bytes of info header were known to be
    // present. A 40-byte header with 256 colours needs 40 + 1024 = 1064 bytes after the file
    // header.
    if (tableEnd > file.size())
        return 0;
    const unsigned long long bitsBytes = BitsBytesOf(info.biWidth, info.biHeight, info.biBitCount);
    unsigned long long offset = fileHeader.offset;
    if (offset < tableEnd || offset >= file.size())
        offset = tableEnd;
    if (bitsBytes == 0 || offset + bitsBytes > file.size())
        return 0;

    // The header handed to the platform: the info header, the masks and the colour table.
    std::vector<BYTE> header(sizeof(BITMAPINFOHEADER) + 12 + size_t(tableEntries) * 4, 0);
    std::memcpy(header.data(), &info, sizeof(info));
    if (bitFields)
        std::memcpy(header.data() + sizeof(info), headerSize == sizeof(BITMAPINFOHEADER) ? file.data() + headerEnd
                                                                                         : infoBytes + 40,
                    12);
    const BYTE* table = file.data() + headerEnd + maskBytes;
    // Without bit fields the table must directly follow the info header, so the 12 bytes reserved
    // for masks end up as unused zeros at the buffer's end.
    std::memcpy(header.data() + sizeof(info) + (bitFields ? 12 : 0), table, size_t(tableEntries) * 4);
    const BITMAPINFO* bitmapInfo = reinterpret_cast<const BITMAPINFO*>(header.data());

    HDC screen = ::GetDC(nullptr);
    if (!screen)
        return 0;
    HPALETTE made = nullptr;
    HPALETTE previous = nullptr;
    if (palette && info.biBitCount <= 8 && tableEntries > 0 && tableEntries <= 256)
    {
        std::vector<BYTE> logical(sizeof(LOGPALETTE) + size_t(tableEntries) * sizeof(PALETTEENTRY), 0);
        LOGPALETTE* lp = reinterpret_cast<LOGPALETTE*>(logical.data());
        lp->palVersion = 0x300;
        lp->palNumEntries = WORD(tableEntries);
        // Colour table entries are stored blue, green, red, while PALETTEENTRY wants red first:
        // bytes 10 20 30 become red 30, green 20, blue 10.
        for (size_t i = 0; i < tableEntries; ++i)
            lp->palPalEntry[i] = {table[4 * i + 2], table[4 * i + 1], table[4 * i], 0};
        made = ::CreatePalette(lp);
        if (made)
        {
            // The palette has to be selected and realized before CreateDIBitmap, which converts
            // the pixels to colours of this device context. The old one is kept to be put back,
            // since a selected palette cannot be deleted.
            previous = ::SelectPalette(screen, made, FALSE);
            ::RealizePalette(screen);
        }
    }
    HBITMAP created = ::CreateDIBitmap(screen, &bitmapInfo->bmiHeader, CBM_INIT, file.data() + offset, bitmapInfo,
                                       DIB_RGB_COLORS);
    if (made)
        ::SelectPalette(screen, previous, FALSE);
    ::ReleaseDC(nullptr, screen);
    if (!created)
    {
        if (made)
            ::DeleteObject(made);
        return 0;
    }
    bitmap->DeleteObject();
    bitmap->Attach(created);
    if (made)
    {
        palette->DeleteObject();
        palette->Attach(made);
    }
    return 1;
}

/////////////////////////////////////////////////////////////////////////////
// Owner drawing

void CQN_ComboBox::MeasureItem(LPMEASUREITEMSTRUCT mis)
{
    if (!mis || !Has(QNCB_STYLE_BITMAP))
        return;
    mis->itemWidth = UINT(m_nPictureWidth + 2);
    mis->itemHeight = UINT(m_nPictureHeight + 2);
}

// The enable/disable style wins over the bitmap style, and with neither nothing is drawn. In
// bitmap style a disabled window gets picture and text without the background fill or the focus
// rectangle.
void CQN_ComboBox::DrawItem(LPDRAWITEMSTRUCT dis)
{
    if (!dis || !dis->hDC)
        return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    if (Has(QNCB_STYLE_ENABLE_DISABLE))
    {
        DrawTextItem(dc, dis);
        return;
    }
    if (!Has(QNCB_STYLE_BITMAP))
        return;
    DrainPendingPictures();
    if (!IsWindowEnabled())
    {
        OutputBitmap(dc, dis);
        return;
    }
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const COLORREF oldText = dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const COLORREF oldBack = dc->SetBkColor(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    dc->FillSolidRect(&dis->rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    OutputBitmap(dc, dis);
    if ((dis->itemAction & ODA_FOCUS) != 0)
        dc->DrawFocusRect(&dis->rcItem);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

void CQN_ComboBox::DrawTextItem(CDC* dc, const DRAWITEMSTRUCT* dis)
{
    if ((dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0)
    {
        std::string text;
        if (dis->itemID == UINT(-1))
        {
            CString window;
            GetWindowText(window);
            text = static_cast<const char*>(window);
        }
        else
            ListText(int(dis->itemID), text);
        // Item -1 has no enable state of its own, so only the window decides for it; an unusable
        // item is not shown as selected either.
        const bool usable = IsWindowEnabled() && (dis->itemID == UINT(-1) || IsItemEnabled(dis->itemID));
        const bool selected = usable && (dis->itemState & ODS_SELECTED) != 0;
        COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
        COLORREF paper = GetSysColor(COLOR_WINDOW);
        if (!usable)
            ink = RGB(0x80, 0x80, 0x80);
        else if (selected)
        {
            ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
            paper = GetSysColor(COLOR_HIGHLIGHT);
        }
        const COLORREF oldText = dc->SetTextColor(ink);
        const COLORREF oldBack = dc->SetBkColor(paper);
        dc->ExtTextOut(dis->rcItem.left + 2, dis->rcItem.top + 2, ETO_OPAQUE | ETO_CLIPPED, &dis->rcItem,
                       text.c_str(), UINT(text.size()), nullptr);
        dc->SetTextColor(oldText);
        dc->SetBkColor(oldBack);
    }
    // DrawFocusRect inverts pixels, so a focus-only action toggles the rectangle over text drawn
    // earlier; that is why the text block above is skipped then.
    if ((dis->itemAction & ODA_FOCUS) != 0)
        dc->DrawFocusRect(&dis->rcItem);
}

void CQN_ComboBox::OutputBitmap(CDC* dc, const DRAWITEMSTRUCT* dis)
{
    // Only bitmaps this combo box inserted are drawn: other item data (the enable bit, a host's
    // value) is no picture.
    const CBitmap* bitmap = reinterpret_cast<const CBitmap*>(dis->itemData);
    if (!bitmap || std::find(m_itemPictures.begin(), m_itemPictures.end(), bitmap) == m_itemPictures.end())
        return;
    BITMAP info = {};
    if (!::GetObjectA(bitmap->GetSafeHandle(), sizeof(info), &info))
        return;
    std::string text;
    if (dis->itemID != UINT(-1))
        ListText(int(dis->itemID), text);
    const CRect item(dis->rcItem);
    CPoint at;
    if (text.empty())
        at = CPoint(item.left + (item.Width() - info.bmWidth) / 2, item.top + (item.Height() - info.bmHeight) / 2);
    else
        at = CPoint(item.left + 2, item.top + item.Height() / 2 - info.bmHeight / 2);
    CDC memory;
    if (memory.CreateCompatibleDC(dc))
    {
        CSelectObject select(memory.GetSafeHdc(), bitmap->GetSafeHandle());
        dc->BitBlt(at.x, at.y, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    }
    if (!text.empty())
    {
        // Starts behind the widest picture, not this one, so the texts of all items line up: a
        // widest picture of 32 gives left + 36.
        CRect textRect(item.left + m_nPictureWidth + 4, item.top, item.right, item.bottom);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        dc->DrawText(text.c_str(), int(text.size()), &textRect, DT_VCENTER | DT_SINGLELINE);
        dc->SetBkMode(oldMode);
    }
}
