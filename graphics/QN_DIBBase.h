// CQN_DIBBase: the library's picture. A device-independent bitmap in memory (BITMAPINFO block with
// colour table, pixel rows in the Windows DIB layout), the file path and rectangle it was taken
// from, and two flags: owned (header and bits were allocated with QNGUI_TrackedMalloc and are freed
// by the picture) and premultiplied (32-bit colour already multiplied by alpha).
//
// Every creation goes through a loader (IQN_DIBLoader) and every save through a writer
// (IQN_DIBWriter); a failed creation leaves the picture as it was. Rows are addressed with row 0 at
// the top whatever the storage order. 8, 24 and 32 bits per pixel are the working formats; 1-, 4-
// and 16-bit pictures are read and converted with ConvertBitCount.
//
// Borrowed memory: CreateFromWinDIB adopts a caller's header and bits without copying them; the
// caller keeps both alive while the picture uses them and frees them itself afterwards.
//
// Rotation: a positive angle turns the picture the way QNGUI_RotatePoint turns a point, clockwise
// on screen, so knobs and their pictures agree.
//
// Thread: UI thread; a picture is not shared between threads while it changes.
#pragma once
#include <windows.h>

#include <afx.h>

#include <iosfwd>

#include "QNGUIExport.h"
#include "QN_DIBTypes.h"
#include "RGBAColor.h"

class CBitmap;
class CDC;
class IQNMemoryRC;
struct IplImage;
struct TTextRenderOptions;
struct tagsQNGUIGenericOptions;
namespace qnlibs::graphics
{
class CQN_DIBLoaderFromDIB;
}

class QNGUI_API CQN_DIBBase : public CObject
{
    DECLARE_DYNCREATE(CQN_DIBBase)

  public:
    CQN_DIBBase();
    CQN_DIBBase(const CQN_DIBBase& other);
    CQN_DIBBase& operator=(const CQN_DIBBase& other);
    ~CQN_DIBBase() override;

    // Attributes
    BOOL IsEmpty() const { return !m_pHeader || !m_pBits; }
    int GetWidth() const { return m_pHeader ? m_pHeader->bmiHeader.biWidth : -1; }
    int GetHeight() const;
    int GetBitsPerPixel() const { return m_pHeader ? m_pHeader->bmiHeader.biBitCount : 24; }
    int GetNumClrEntries() const { return NumDIBColorEntries(m_pHeader); }
    BOOL IsPremultiplied() const { return (m_dwFlags & QNDIB_FLAG_PREMULTIPLIED) != 0; }
    const char* GetGraphicsSourcePath() const { return m_strPath; }
    const RECT& GetGraphicsSourceRect() const { return m_rcSource; }
    BITMAPINFO* GetBitmapInfo() const { return m_pHeader; }
    BYTE* GetBits() const { return m_pBits; }
    // A number no other picture of the process was made with: a picture made at the address of one
    // that is gone is told from it by this, never by the address. Assignment keeps it.
    unsigned long long GetIdentity() const { return m_identity; }
    RGBQUAD* GetClrTabAddress() const { return GetClrTabAddress(m_pHeader); }
    int GetLineSizeByte() const { return GetLineSizeByte(m_pHeader); }
    DWORD GetBitsSizeByte() const;
    // Row `row` counted from the top; null when the row is outside the picture.
    BYTE* GetLinePtr(int row) const;
    void ReduceRectToDIB(CRect& rect) const;
    void ReduceRectToDIB(CRect* rect) const
    {
        if (rect)
            ReduceRectToDIB(*rect);
    }
    // The COLORREF at the point; magenta (0xFF00FF) outside, when empty or below 8 bits per pixel.
    COLORREF GetColorFromPoint(const CPoint& point) const;
    // The first three bytes of pixel (x, y) read as blue, green, red; no checks.
    COLORREF GetColorFromPointUnguarded(int x, int y) const;

    static int NumDIBColorEntries(const BITMAPINFO* header);
    static bool IsWinDIB(const BITMAPINFO* header) { return header && header->bmiHeader.biSize != 12; }
    static RGBQUAD* GetClrTabAddress(const BITMAPINFO* header);
    static int GetLineSizeByte(const BITMAPINFO* header);
    static BYTE* GetLinePtr(const BITMAPINFO* header, BYTE* bits, int row, int height);

    // Operations: creation (a failed creation keeps the previous picture)
    void Destroy();
    BOOL Create(const SQN_DIBData& data);
    BOOL Create(IQN_DIBLoader& loader);
    BOOL Save(IQN_DIBWriter& writer) const;
    // A blank picture with zeroed pixels and a grey-ramp colour table.
    BOOL Create(int width, int height, int bitCount, int colorsUsed);
    BOOL CreateFromWinDIB(BITMAPINFO* header, BYTE* bits);
    BOOL Create(BITMAPINFO* header, const void* bits);
    BOOL InitFromBitmap(HBITMAP bitmap);
    BOOL LoadRC(long id);
    BOOL LoadGraphics(const char* path, qnlibs::graphics::EPixelFormat format);
    BOOL LoadFromStream(std::istream& stream);
    BOOL Truncate(const RECT* rect);
    int ConvertBitCount(int bitCount);
    BOOL PremultiplyAlpha();

    // Operations: writing
    BOOL SaveBmp(const char* path) const;
    BOOL SaveJpg(const char* path, float quality) const;
    BOOL WriteToStream(std::ostream& stream) const;
    BOOL TransToCBitmap(CBitmap& bitmap, int width, int height, DWORD background);

    // Operations: cut-outs, scaling, nine-grid, rotation
    BOOL Create(CQN_DIBBase* source, const RECT* rect);
    BOOL Create(CQN_DIBBase* source, const RECT* rect, int width, int height, unsigned short mode,
                TStretchQuality quality);
    BOOL GenerateDIB(CQN_DIBBase* source, const CRect& sourceRect, const CRect& borders, int width, int height,
                     unsigned short centreMode, const CRect* edgeModes, TStretchQuality quality);
    // Only the part `part` of what GenerateDIB makes (cut to 0, 0, width, height): a picture never
    // larger than that part, with the pixels the whole picture has there, however large the whole.
    // Sources of fewer than 8 bits a pixel are refused unless the part is the whole picture.
    BOOL GenerateDIBPart(CQN_DIBBase* source, const CRect& sourceRect, const CRect& borders, int width, int height,
                         unsigned short centreMode, const CRect* edgeModes, TStretchQuality quality,
                         const CRect& part);
    void CopyFrom(CQN_DIBBase* source, const CRect& sourceRect, const CRect& destRect, unsigned short mode,
                  TStretchQuality quality);
    // Resizes the whole picture into the destination, whose size and bit count stay.
    void Stretch(CQN_DIBBase* destination, TStretchQuality quality) const;
    // Resizes the whole picture to width x height, of which the destination receives the part whose
    // top-left pixel is (left, top).
    void StretchPart(CQN_DIBBase* destination, TStretchQuality quality, int width, int height, int left,
                     int top) const;
    // This picture becomes `source` turned about (xCentre, yCentre) by `angle` degrees (positive:
    // clockwise on screen); pixels the turned source does not cover keep their value.
    void Rotate(CQN_DIBBase* source, float xCentre, float yCentre, float angle);

    // Operations: pixels (positions count row 0 from the top and are clipped at all four edges)
    void Copy(CQN_DIBBase* destination, int x, int y) const;
    void CopyTransparent(CQN_DIBBase* destination, int x, int y, DWORD key, UINT tolerance) const;
    void CopyAlpha(CQN_DIBBase* destination, int x, int y, const CQN_DIBBase* alpha) const;
    void ColorFill(DWORD color);
    void FillRect(const RECT* rect, DWORD color);
    void FrameRect(const RECT* rect, DWORD color);
    // A one-pixel line on a 24-bit picture in storage rows; `color` reads as 0x00RRGGBB.
    void DrawLine(int x1, int y1, int x2, int y2, DWORD color);
    void ZeroOutPixel();
    void FillMask8FromTransparent(CQN_DIBBase* mask, int x, int y, BYTE value, DWORD key, UINT tolerance) const;
    void AddToAlphaFromTransparent(CQN_DIBBase* alpha, int x, int y, DWORD key, UINT tolerance) const;
    void FillMask8FromAlpha(CQN_DIBBase* mask, int x, int y, BYTE value, BYTE threshold) const;
    void SetBitsFromMask8(const CQN_DIBBase* mask, float opacity, int x, int y, BYTE gray);
    void SetBitsFromMask24(const CQN_DIBBase* mask, float opacity, int x, int y, DWORD color);
    void SetDIBitsWithMask8(const CQN_DIBBase* mask, const CQN_DIBBase* picture, float opacity, int x, int y);
    void SetDIBitsWithMask24(const CQN_DIBBase* mask, const CQN_DIBBase* picture, float opacity, int x, int y);

    // Conversions between packed rows (rows in memory order; nonzero on success).
    static int Convert1To24(BYTE* dst, BYTE* src, int width, int height, const RGBQUAD* table = nullptr);
    static int Convert4To24(BYTE* dst, BYTE* src, RGBQUAD* table, int width, int height);
    static int Convert8To24(BYTE* dst, BYTE* src, RGBQUAD* table, int width, int height);
    static int Convert16To24(BYTE* dst, BYTE* src, int width, int height, WORD redMask, WORD greenMask, WORD blueMask);
    static int Convert32To24(BYTE* dst, BYTE* src, const DWORD* masks, int width, int height);
    static int Convert24To8(BYTE* dst, RGBQUAD* table, BYTE* src, int width, int height);
    // The same on packed DIBs (header, table, bits in one block); sizes must agree.
    static int Convert1To24(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src);
    static int Convert4To24(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src);
    static int Convert8To24(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src);
    static int Convert16To24(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src);
    static int Convert32To24(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src);
    static int Convert24To8(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src);
    static int Convert24To32(CQN_DIBBase* dst, CQN_DIBBase* src, BYTE alpha, bool premultiply);

    // Operations: drawing onto a DC (QN_DIBBaseDrawing.cpp). Nothing is drawn without a DC or
    // without header and bits. Source y follows StretchDIBits (a bottom-up picture counts from its
    // bottom row). Premultiplied pictures are blended with the constant alpha and ignore the raster
    // operation; all others are copied with it and ignore the alpha.
    void Draw(CDC* dc, int x, int y, DWORD rop, short alpha);
    void Draw(CDC* dc, int x, int y, int w, int h, int sx, int sy, short alpha);
    void Draw(CDC* dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, DWORD rop, short alpha);
    // Premultiplied 32-bit pictures only; sy counts from the top row here. Blends whatever the
    // host's blending switch says.
    void DrawPerPixelAlpha(CDC* dc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, short alpha);
    // The picture fills dst as the options say (nine-grid, modes, inner piece, centre colour, key,
    // raster operation, alpha). A zero source rectangle is the whole picture.
    void DrawGenericStruct(CDC* dc, const CRect& dst, const tagsQNGUIGenericOptions& options);
    void DrawGenericStructTransparent(CDC* dc, const CRect& dst, const tagsQNGUIGenericOptions& options);
    // Edge modes null: the centre mode on all four edges; inner null: none; centreColor -1: none.
    void DrawGeneric(CDC* dc, const CRect& dst, const CRect& src, const CRect& borders, unsigned short centreMode,
                     CRect* edgeModes, CRect* inner, DWORD centreColor);
    // 24-bit pictures leave out magenta exactly; other pictures are drawn opaque.
    void DrawTransparent(CDC* dc, int x, int y);
    // 24-bit pictures leave out colours whose squared distance to the key is below the tolerance
    // (through the platform's colour key; with noBlt or without it, pixels farther than the
    // tolerance are drawn); the picture itself is not changed. Other pictures are drawn opaque.
    void DrawTransparent(CDC* dc, int x, int y, DWORD key, UINT tolerance, bool noBlt);
    // Storage rows sy.. of a 24-bit picture, the key left out exactly; -1 for the width or height
    // takes the picture's. A part that leaves the picture draws nothing.
    void DrawTransparent(CDC* dc, int x, int y, int sx, int sy, int w, int h, DWORD key);
    // A 24-bit picture, the key left out, blended with what the DC shows unless alpha is 255.
    void DrawTransparent24Bit(HDC dc, int x, int y, DWORD key, int alpha);
    // 24-bit pictures drawn toward grey: factor -1 or less pure grey, 0 unchanged.
    void DrawGrayed(CDC* dc, int x, int y, float factor) const;
    // Debugging: draws onto the display.
    void DrawToScreen(int x, int y);
    // Into a memory render context: the context learns whether the picture carries alpha (an opaque
    // picture marks it as holding none), then the picture is drawn into the context's DC as the
    // DC forms above draw. Nothing without a context.
    void Draw(IQNMemoryRC* rc, int x, int y, DWORD rop);
    void Draw(IQNMemoryRC* rc, int x, int y, int w, int h, int sx, int sy, short alpha);
    void Draw(IQNMemoryRC* rc, int x, int y, int w, int h, int sx, int sy, int sw, int sh, DWORD rop, short alpha);
    void DrawGenericStruct(IQNMemoryRC* rc, const CRect& dst, const tagsQNGUIGenericOptions& options);

    // Operations: text (QN_DIBBaseText.cpp)
    // Draws text into this 8- or 24-bit picture inside rect with the options' font, colour,
    // alignment, transparency and shadow; with effects also the glow and the extrusion. False when
    // the picture is not 8- or 24-bit, text or options are missing, or the GDI objects cannot be made.
    bool RenderText(const RECT* rect, const char* text, const TTextRenderOptions* options, bool effects);

    // Overrides
    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    // Implementation
  private:
    friend class qnlibs::graphics::CQN_DIBLoaderFromDIB;
    // Hands header, bits and the premultiplied flag over to a record; the picture is empty after.
    void DetachTo(SQN_DIBData& data);
    int DibWidth() const { return GetWidth(); }
    int DibHeight() const { return m_pHeader ? m_pHeader->bmiHeader.biHeight : -1; }
    void InitializeDIB(BITMAPINFO* header, BYTE* bits, bool owned, bool premultiplied);
    void FreeBitsBuffer();
    BOOL LoadBmp(const char* path);
    BOOL LoadJpg(const char* path);
    BOOL LoadPng(const char* path, qnlibs::graphics::EPixelFormat format);
    int FillIplImageHeader(IplImage* image) const;
    void SetPremultiplied(bool premultiplied);

    BITMAPINFO* m_pHeader = nullptr;
    BYTE* m_pBits = nullptr;
    HBITMAP m_hTempBitmap = nullptr; // only while a per-pixel-alpha draw runs
    DWORD m_dwFlags = 0;
    CString m_strPath;
    RECT m_rcSource = {0, 0, 0, 0};
    unsigned long long m_identity = NextIdentity();

    static unsigned long long NextIdentity();
};

namespace qnlibs::graphics
{
// 32-bit kernels on a header and bits; false (changing nothing) without bits or below 32 bits.
QNGUI_API bool PremultiplyAlpha32(const BITMAPINFO* header, BYTE* bits);
QNGUI_API bool AlphaFromColorKey32(const BITMAPINFO* header, BYTE* bits, BYTE keyAlpha, COLORREF key, BYTE otherAlpha);
// Alpha becomes the pixel's grey level (blue + green + red) / 3; the colour becomes the low bytes of
// the colour's blue, green and red.
QNGUI_API bool AlphaFromGrayLevel32(const BITMAPINFO* header, BYTE* bits, const RGBAColor<short>& color);
} // namespace qnlibs::graphics
