// The loader that makes a picture from another picture: a plain cut-out of a rectangle, a cut-out
// brought to a size by stretching or tiling, or a nine-grid build.
#pragma once
#include <windows.h>

#include <afx.h>

#include "QN_DIBTypes.h"

class CQN_DIBBase;

namespace qnlibs::graphics
{
class CQN_DIBLoaderFromDIB : public IQN_DIBLoader
{
  public:
    // Plain cut-out.
    CQN_DIBLoaderFromDIB(CQN_DIBBase* source, const RECT* rect)
        : m_source(source), m_rect(rect), m_width(0), m_height(0), m_centreMode(0), m_edgeModes(nullptr),
          m_borders(nullptr), m_quality(eStretchLinear)
    {
    }
    // Scaled cut-out.
    CQN_DIBLoaderFromDIB(CQN_DIBBase* source, const RECT* rect, int width, int height, unsigned short mode,
                         TStretchQuality quality)
        : m_source(source), m_rect(rect), m_width(width), m_height(height), m_centreMode(mode), m_edgeModes(nullptr),
          m_borders(nullptr), m_quality(quality)
    {
    }
    // Nine-grid build.
    CQN_DIBLoaderFromDIB(CQN_DIBBase* source, const RECT* rect, int width, int height, unsigned short centreMode,
                         const CRect* edgeModes, const CRect* borders, TStretchQuality quality)
        : m_source(source), m_rect(rect), m_width(width), m_height(height), m_centreMode(centreMode),
          m_edgeModes(edgeModes), m_borders(borders), m_quality(quality)
    {
    }

    // Makes only the part `part` (in the made picture's coordinates) of a scaled cut-out or nine-grid
    // build; the caller keeps `part` alive until Load.
    void SetPart(const CRect* part) { m_part = part; }

    bool Load(SQN_DIBData& data) override;

    // Builds target as GenerateDIB does, or only `part` of it when part is given; target keeps the
    // source's path and the piece it was cut from.
    static BOOL Generate(CQN_DIBBase& target, CQN_DIBBase* source, const CRect& sourceRect, const CRect& borders,
                         int width, int height, unsigned short centreMode, const CRect* edgeModes,
                         TStretchQuality quality, const CRect* part);

  private:
    CQN_DIBBase* m_source;
    const RECT* m_rect;
    int m_width, m_height;
    int m_centreMode;
    const CRect* m_edgeModes;
    const CRect* m_borders;
    TStretchQuality m_quality;
    const CRect* m_part = nullptr;
};
} // namespace qnlibs::graphics
