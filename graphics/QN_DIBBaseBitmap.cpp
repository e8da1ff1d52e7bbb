// The writer into a device-dependent bitmap: the picture fitted into a size, keeping its aspect
// ratio, on a background colour.
#include <windows.h>

#include <afxwin.h>

#include <cstdlib>

#include "QN_DIBBase.h"
#include "detail/DIBLoaders.h"
#include "detail/GdiHandles.h"

using namespace qnlibs::graphics;
using namespace qnlibs::graphics::detail;

// The caller's bitmap is touched only once its replacement exists: a failure up to the creation of
// the target leaves it as it was, while a failed final blit answers false with the new bitmap
// already attached.
bool CQN_DIBWriterToBitmap::Write(const SQN_DIBData& data)
{
    if (!data.header || !data.bits)
        return false;
    CClientDC screen(nullptr);
    if (!screen.GetSafeHdc())
        return false;
    CMemoryDC memory(screen.GetSafeHdc());
    if (!memory)
        return false;
    const int sourceWidth = data.header->bmiHeader.biWidth;
    const int sourceHeight = std::abs(data.header->bmiHeader.biHeight);
    if (sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    const int width = m_width < 0 ? sourceWidth : m_width;
    const int height = m_height < 0 ? sourceHeight : m_height;

    // Fit the picture inside the target, keeping its aspect ratio.
    int drawnWidth = width, drawnHeight = height;
    // Cross products compare the two aspect ratios without division, in 64 bits so that large
    // sizes cannot overflow. A 200 x 100 picture into 100 x 100 gives 20000 against 10000: it is
    // relatively wider, so it keeps the width and is drawn 100 x 50.
    const long long across = 1ll * sourceWidth * height, down = 1ll * sourceHeight * width;
    if (across > down)
        drawnHeight = int(1ll * sourceHeight * width / sourceWidth);
    else if (across < down)
        drawnWidth = int(1ll * sourceWidth * height / sourceHeight);

    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would yield a
    // monochrome target.
    HBITMAP target = ::CreateCompatibleBitmap(screen.GetSafeHdc(), width, height);
    if (!target)
        return false;
    m_bitmap->DeleteObject();
    // From here the CBitmap owns the handle; if it refuses, the handle is freed here.
    if (!m_bitmap->Attach(target))
    {
        ::DeleteObject(target);
        return false;
    }
    // Selection, stretch mode and brush origin come back with the saved state.
    CSavedDC saved(memory.get());
    ::SelectObject(memory.get(), target);
    ::SetStretchBltMode(memory.get(), HALFTONE);
    ::SetBrushOrgEx(memory.get(), 0, 0, nullptr);
    // The picture sits at the top left, so a strip at the right or bottom stays uncovered and
    // needs the background.
    if (drawnWidth != width || drawnHeight != height)
    {
        CBrushOwner brush(::CreateSolidBrush(m_background));
        const RECT all = {0, 0, width, height};
        ::FillRect(memory.get(), &all, brush.get());
    }
    return ::StretchDIBits(memory.get(), 0, 0, drawnWidth, drawnHeight, 0, 0, sourceWidth, sourceHeight, data.bits,
                           data.header, DIB_RGB_COLORS, SRCCOPY) > 0;
}

BOOL CQN_DIBBase::TransToCBitmap(CBitmap& bitmap, int width, int height, DWORD background)
{
    CQN_DIBWriterToBitmap writer(bitmap, width, height, background);
    return Save(writer);
}
