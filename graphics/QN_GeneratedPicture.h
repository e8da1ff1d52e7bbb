// CQN_GeneratedPicture: what a control keeps of a skin picture it generates at its own size (a piece
// of a sheet laid out as a nine-grid, tiled or stretched) so that a control far larger than what can
// be seen of it holds only the part that shows. It owns a copy of the sheet while the picture it
// built holds a part, and builds the part a drawing needs again when another part shows. A control
// that shows whole gets the whole picture, as GenerateDIB makes it. A control may lay the picture out
// its own way (a builder of any part) and draw it stretched to another size than the picture's.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>

#include "QN_DIB.h"
#include "SmartPointer.h"

class QNGUI_API CQN_GeneratedPicture
{
  public:
    // How the picture is laid out: GenerateDIB's arguments.
    struct SLayout
    {
        CRect placement; // the piece of the sheet
        CRect borders;
        CSize whole; // the whole picture's size
        unsigned short centre = 0;
        CRect modes;         // the edges' modes, when anyMode
        bool anyMode = false;
        TStretchQuality quality = eStretchLinear;
        // When set, builds `part` of the whole picture (the whole included) from the sheet into
        // target, in place of the nine-grid above.
        std::function<bool(CQN_DIB& target, CQN_DIBBase& sheet, const CRect& part)> buildPart;
        // The size the window draws the whole picture at, when it stretches it to another size than
        // `whole`; empty for the picture's own size.
        CSize drawnAt;
    };

    // Builds target from source: the whole picture when all of it can be seen of window's client area
    // (without a window: when it fits the virtual screen), else only the part that can be seen (at
    // least a pixel). `origin` is where the picture's top-left lies in the window's client area.
    // False when the building fails; what this held before then stays.
    bool Build(CQN_DIB* target, CQN_DIBBase* source, const SLayout& layout, HWND window, CPoint origin = CPoint(0, 0));
    // True when picture is the one the last Build made and holds only a part of the whole.
    bool HoldsPart(const CQN_DIB* picture) const;
    // The whole picture's size when picture is the one the last Build made; else picture's own size.
    CSize Extent(const CQN_DIB* picture) const;
    // For a picture that holds a part: builds in it the part of the whole that `need` (the
    // control's coordinates) asks for when the picture holds another one. The part the picture
    // holds afterwards, in the control's coordinates; empty when nothing of it is to be drawn. Asked
    // for the whole, it builds the whole picture and holds no part any more.
    CRect Cover(CQN_DIB* picture, const CRect& need);
    // Forgets the picture (when the control lets it go).
    void Reset();
    // What `area` (in the coordinates of drawnOn, over which a picture of size `picture` is drawn
    // stretched) covers of the picture, in its pixels, rounded outwards.
    static CRect PictureArea(const CRect& area, const CRect& drawnOn, CSize picture);

  private:
    static bool Make(const SLayout& layout, CQN_DIB& target, CQN_DIBBase& sheet, const CRect& part);
    // Whether picture is the one the last Build made: the same picture, not only the same address.
    bool Built(const CQN_DIB* picture) const;

    const CQN_DIB* m_picture = nullptr;
    unsigned long long m_identity = 0; // m_picture's
    SmartPointer<CQN_DIB> m_source; // a copy of the sheet, while m_picture holds a part
    SLayout m_layout;
    CRect m_part;
};
