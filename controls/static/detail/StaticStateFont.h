// The GDI font of one font description of the label (a state's font, or the font a label hands out
// through WM_GETFONT): made from a copy of the description turned by the text rotation and passed
// through the locale adjustment, and made again only when that copy changes. A handle once given out
// stays valid until the description or the rotation changes or the owner goes.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include "SmartPointer.h"

namespace qngui::statics::detail
{
class CStaticStateFont
{
  public:
    // The font for description turned by rotation degrees (escapement and orientation rotation x 10
    // when not 0; the description itself is left as it is). Empty when the font cannot be made.
    const SmartPointer<CFont>& Get(const LOGFONTA& description, int rotation);
    // The font last made; empty before.
    const SmartPointer<CFont>& Current() const { return m_font; }
    void Reset();

  private:
    static bool SameFont(const LOGFONTA& a, const LOGFONTA& b);

    LOGFONTA m_made = {};
    SmartPointer<CFont> m_font;
};
} // namespace qngui::statics::detail
