// Painting: the background paints the framed sections, the outline of a shaped tip and the static
// pictures; the paint draws the text and the links and records where the links went. With alpha
// painting both go into layers that the fade blends onto the screen.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstring>

#include "QNGUIGraphicsUtils.h"
#include "QN_ToolTip.h"
#include "detail/ToolTipGeometry.h"
#include "detail/ToolTipTextWalk.h"

using namespace qnlibs::tooltip::detail;

namespace
{
// Fade: the alpha grows by this much every tick until the content is opaque.
const float kFadeStep = 6.375f;
// Milliseconds between two ticks. 255 / 6.375 makes 40 steps, so the content is opaque after about
// 1.6 seconds.
const UINT kFadePeriod = 40;
const COLORREF kMagenta = RGB(255, 0, 255);
// The background of a tip of several lines without a tool.
const COLORREF kDefaultStrip = 0xE1FFFF;

// Fills the block with the border colour and its inside with the background.
void FillFramed(CDC& dc, CRect block, const CQN_ToolTip::SectionRecord& section)
{
    // The border is what remains of the first fill around the second. A block 100 by 20 with a
    // border of 2 gets an inside of 96 by 16; with a border of 0 the background covers it all.
    dc.FillSolidRect(&block, section.crBorder);
    block.DeflateRect(section.nBorderSize, section.nBorderSize);
    dc.FillSolidRect(&block, section.crBackground);
}

// Adds the lines from first up to but not including last. Both ends are held within the measured
// lines, so a negative first, as with more footer lines than lines, starts at 0.
int LinesHeight(const CQN_ToolTip::ToolEntry& tool, int first, int last)
{
    int height = 0;
    for (int j = std::max(first, 0); j < last && j < int(tool.lines.size()); ++j)
        height += tool.lines[size_t(j)].cy;
    return height;
}

} // namespace

// OnEraseBkgnd and OnPaint both choose their route by this test. They have to agree, since the
// paint builds on the background layer that the erase has filled.
bool CQN_ToolTip::UsesAlphaPainting() const
{
    // Without the fade nothing would bring the layers to the screen.
    return m_bAlphaBlending && (m_dwShowFlags & QNTT_FLAG_FADEIN) && QNGUI_GetProcAlphaBlend() != nullptr;
}

BOOL CQN_ToolTip::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    if (UsesAlphaPainting())
    {
        m_screenLayer(dc->GetSafeHdc(), &client);
        m_backgroundLayer(m_screenLayer.getMemHDC(), &client);
        if (CDC* target = CDC::FromHandle(m_backgroundLayer.getMemHDC()))
            static_cast<void>(PaintBackground(*target, client)); // nothing of the tip follows
        // Nothing is drawn to the window here; TRUE just tells Windows that the erasing is done.
        // The first visible change comes with FadeStep.
        return TRUE;
    }
    const CRect& area = client;
    // The background is put together in memory and copied in one go, so its overlapping fills do
    // not flicker on the screen.
    CQNDCLayer local(dc->GetSafeHdc(), &area, false);
    if (CDC* target = CDC::FromHandle(local.getMemHDC()))
        if (!PaintBackground(*target, client))
            return TRUE;
    HDC out = dc->GetSafeHdc();
    local.bltLayerToDC(&out, &client);
    return TRUE;
}

void CQN_ToolTip::OnPaint()
{
    // The paint erases first, and the erase may run the host's colour hook.
    const Watch watch(*this);
    CPaintDC dc(this);
    // From here on no member may be touched if the tip is gone, so the check comes before the
    // client area is read.
    if (!watch.GoesOn())
        return;
    CRect client;
    GetClientRect(&client);
    if (!UsesAlphaPainting())
    {
        // The erase has already brought the background to the window, so the text goes straight on
        // top of it.
        PaintContent(dc, client);
        return;
    }
    m_contentLayer(dc.GetSafeHdc(), &client);
    // The content layer starts from the finished background, so text and links are drawn onto it
    // and the fade brings in the complete tip.
    m_contentLayer << m_backgroundLayer;
    if (CDC* target = CDC::FromHandle(m_contentLayer.getMemHDC()))
        PaintContent(*target, client);
    // Each paint on this route starts the fade again from zero.
    StartFade();
}

// A copy of what the window shows when opaque, into any DC.
LRESULT CQN_ToolTip::OnPrintClient(WPARAM wParam, LPARAM)
{
    const HDC target = reinterpret_cast<HDC>(wParam);
    CRect client;
    GetClientRect(&client);
    const CRect& area = client;
    // Works with a layer of its own and leaves the fade layers and the timer alone, so a print
    // during a fade does not disturb it.
    CQNDCLayer local(target, &area, false);
    if (CDC* buffer = CDC::FromHandle(local.getMemHDC()))
    {
        if (!PaintBackground(*buffer, client))
            return 0;
        PaintContent(*buffer, client);
    }
    HDC out = target;
    local.bltLayerToDC(&out, &client);
    return 0;
}

// Returns false only when the host's colour hook took the tip away; callers must then stop without
// touching it. The hook runs only for a sectioned tip without a tool.
CQNGoesOn CQN_ToolTip::PaintBackground(CDC& dc, const CRect& client)
{
    ToolEntry* tool = GetEntry(m_nActiveId);
    if ((m_dwShowFlags & QNTT_FLAG_SECTIONED) && tool)
    {
        // The tool's frame comes about like that of a section: all in the border colour, then the
        // inside in the body's background.
        dc.FillSolidRect(&client, tool->crBorder);
        CRect inner = client;
        inner.DeflateRect(tool->nBorderSize, tool->nBorderSize);
        dc.FillSolidRect(&inner, tool->body.crBackground);
        CRect content = inner;
        content.DeflateRect(&tool->rcSpacing);
        // The blocks move with the content, as the text does.
        int y = content.top + m_ptContentOffset.y;
        const int count = int(tool->lines.size());
        const int headerLines = std::max(tool->header.nNumOfLines, 0);
        const int footerLines = std::max(tool->footer.nNumOfLines, 0);
        if (headerLines > 0)
        {
            // Each block ends where the next one begins. With y at 5, an extra height of 6 and one
            // header line of 16, the header ends at 27 and the body starts there.
            const int bottom = y + SectionExtraHeight(tool->header) + LinesHeight(*tool, 0, headerLines);
            FillFramed(dc, CRect(content.left, y, content.right, bottom), tool->header);
            y = bottom;
        }
        const int bodyBottom =
            y + SectionExtraHeight(tool->body) + LinesHeight(*tool, headerLines, count - footerLines);
        FillFramed(dc, CRect(content.left, y, content.right, bodyBottom), tool->body);
        if (footerLines > 0)
        {
            const int bottom =
                bodyBottom + SectionExtraHeight(tool->footer) + LinesHeight(*tool, count - footerLines, count);
            FillFramed(dc, CRect(content.left, bodyBottom, content.right, bottom), tool->footer);
        }
    }
    else if (m_dwShowFlags & QNTT_FLAG_SECTIONED)
    {
        // COLORREF(-1) marks a colour the hook did not set, in which case the default is used
        // below.
        COLORREF first = COLORREF(-1), second = COLORREF(-1);
        const Watch watch(*this);
        External_CheckToolTipColors(&first, &second);
        if (!watch.GoesOn())
            return false;
        dc.FillSolidRect(client.left, client.top, client.Width(), m_nBubbleHeight, kDefaultStrip);
        const CRect rest(client.left, client.top + m_nBubbleHeight + 1, client.right, client.bottom);
        dc.FillSolidRect(&rest, first == COLORREF(-1) ? kDefaultStrip : first);
    }
    else
        dc.FillSolidRect(&client, tool ? tool->body.crBackground : m_crDef[eBkgBody]);

    CRgn region;
    // GetWindowRgn copies into a region that must already exist, hence the empty one. For a window
    // without a region it returns ERROR, and a plain rectangular tip gets no outline here.
    if (region.CreateRectRgn(0, 0, 0, 0) && GetWindowRgn(region) != ERROR)
    {
        CBrush brush(tool ? tool->crBorder : m_crDef[eBorder]);
        const int size = tool ? tool->nBorderSize : 1;
        dc.FrameRgn(&region, &brush, size, size);
    }
    // Last in the background, so the pictures cover the fills while the text, drawn later by
    // PaintContent, covers the pictures.
    if (tool)
        PaintStaticPictures(dc, *tool, client);
    return true;
}

void CQN_ToolTip::PaintStaticPictures(CDC& dc, ToolEntry& tool, const CRect& client)
{
    POINT previous = {0, 0};
    for (StaticDIBRecord& picture : tool.statics)
    {
        if (!picture.pDIB || picture.pDIB->IsEmpty())
            continue;
        CRect area = client;
        const SectionRecord* section = nullptr;
        // The strips come from the heights MeasureText stored. In a client area 100 high with a
        // header of 20 and a footer of 15, the body runs from 20 to 85. Any other area value means
        // the whole client area, without a section border.
        switch (picture.nArea)
        {
        case QNTT_SECTION_HEADER:
            area.bottom -= tool.body.nHeight + tool.footer.nHeight;
            section = &tool.header;
            break;
        case QNTT_SECTION_BODY:
            area.top += tool.header.nHeight;
            area.bottom -= tool.footer.nHeight;
            section = &tool.body;
            break;
        case QNTT_SECTION_FOOTER:
            area.top += tool.body.nHeight + tool.header.nHeight;
            section = &tool.footer;
            break;
        default:
            break;
        }
        if (section)
            area.DeflateRect(section->nBorderSize, section->nBorderSize);
        area.OffsetRect(m_ptContentOffset);
        // Negative starts become 0, and the corrected value stays in the record.
        picture.ptStart.x = std::max<LONG>(picture.ptStart.x, 0);
        picture.ptStart.y = std::max<LONG>(picture.ptStart.y, 0);
        CQN_DIB& dib = *picture.pDIB;
        const SIZE size = {dib.GetWidth(), std::abs(dib.GetHeight())};
        // Gets the position of the picture drawn before it, or 0, 0 for the first. Empty pictures
        // are skipped above and do not change it.
        const POINT at = StaticPicturePosition(picture.nAlignment, area, size, picture.ptStart, previous);
        previous = at;
        // Two negative values mean no stretching, so the picture keeps its own size.
        if (picture.ptHStretch.x < 0 && picture.ptHStretch.y < 0)
        {
            dib.DrawTransparent(&dc, at.x, at.y);
            continue;
        }
        if (section)
            area.DeflateRect(&section->rcSpacing);
        // The two stretch values are distances from the left and right edge. For an area from 10
        // to 200 with 5 and 15, the picture starts at 15 and is 170 wide. Its height is not
        // stretched, and if no width is left nothing is drawn.
        const int left = area.left + picture.ptHStretch.x;
        const int width = area.right - picture.ptHStretch.y - left;
        if (width > 0)
            dib.Draw(&dc, left, at.y, width, size.cy, 0, 0, size.cx, size.cy, SRCCOPY, 255);
    }
}

void CQN_ToolTip::PaintContent(CDC& dc, const CRect& client)
{
    CSelectObject font(dc, &m_fntFont);
    dc.SetTextAlign(TA_LEFT);
    dc.SetBkMode(TRANSPARENT);
    // In host text mode an active id of UINT(-1) is replaced by 0, so the entry under that id is
    // painted.
    if (m_bHostTextMode && m_nActiveId == UINT(-1))
        m_nActiveId = 0;
    ToolEntry* tool = GetEntry(m_nActiveId);
    if (!tool)
        return;
    dc.SetTextColor(tool->body.crText);
    // The same conversion as in MeasureText, so that the lines and links met here are the ones
    // that were measured.
    const std::string text = LayoutText(tool->pszText.get(), (m_dwShowFlags & QNTT_FLAG_SINGLELINE) != 0);
    SIZE whole = {0, 0};
    GetTextExtentPoint32A(dc.GetSafeHdc(), text.c_str(), int(text.size()), &whole);

    struct Painter
    {
        CQN_ToolTip& tip;
        CDC& dc;
        ToolEntry& tool;
        const CRect& client;
        int cy;
        // Line breaks not yet passed; LineEnd compares it with the number of footer lines to find
        // where the footer starts.
        int remaining;
        const SectionRecord* section;
        size_t line = 0;
        int x = 0, y = 0, v = 0;

        // A line beyond the measured ones counts as 0 wide and as high as plain text.
        int LineWidth() const { return line < tool.lines.size() ? tool.lines[line].cx : 0; }
        int LineHeight() const { return line < tool.lines.size() ? tool.lines[line].cy : cy; }
        void StartLine()
        {
            x = LineStartX(section->nAlignment, LineWidth(), client.left, client.right, tool, *section);
            // Centres the text in a line that a picture has made higher: for a line of 32 and text
            // of 16, v is 8. Pictures are drawn at y, text at y + v.
            v = (LineHeight() - cy) / 2;
        }
        void Run(const char* bytes, int count)
        {
            if (count <= 0)
                return;
            dc.TextOut(x, y + v, bytes, count);
            x += dc.GetTextExtent(bytes, count).cx;
        }
        void Link(size_t index)
        {
            LinkRecord& link = tool.links[index];
            const int advance = tip.DrawLink(dc, link, x, y, v);
            // The rectangle from measuring is replaced by the place in client coordinates, so it
            // is current only after a paint.
            link.rect = {x, y + v, x + advance, y + v + cy};
            x += advance;
        }
        void LineEnd()
        {
            y += LineHeight();
            ++line;
            // A header of 0 lines is not met here, because line is at least 1 by now. With three
            // lines, one of them header and one footer, the first break leads to the body, and the
            // second, with remaining at 1, to the footer.
            if (tool.header.nNumOfLines == int(line))
            {
                // Crossing into the next section passes the lower spacing and border of the one
                // above and the upper ones of the one below.
                y += tool.body.rcSpacing.top + tool.body.nBorderSize + tool.header.rcSpacing.bottom +
                     tool.header.nBorderSize + 1;
                section = &tool.body;
            }
            if (tool.footer.nNumOfLines > 0 && tool.footer.nNumOfLines == remaining)
            {
                y += tool.footer.rcSpacing.top + tool.footer.nBorderSize + tool.body.rcSpacing.bottom +
                     tool.body.nBorderSize + 1;
                section = &tool.footer;
            }
            --remaining;
            StartLine();
        }
    };
    Painter painter{*this,
                    dc,
                    *tool,
                    client,
                    int(whole.cy),
                    int(std::count(text.begin(), text.end(), '\n')),
                    tool->header.nNumOfLines > 0 ? &tool->header : &tool->body};
    // The first line starts inside two frames, the tool's and the section's. With spacings of 4
    // and 2, borders of 1 each and no content offset, y is 8.
    painter.y = painter.section->rcSpacing.top + painter.section->nBorderSize + m_ptContentOffset.y +
                tool->rcSpacing.top + tool->nBorderSize;
    // Has to follow the choice of the section, whose alignment and spacing decide x. LineEnd
    // repeats it for each later line.
    painter.StartLine();
    WalkTipText(text, tool->links.size(), painter);
}

// Draws the link at x and answers how far the text goes on after it.
int CQN_ToolTip::DrawLink(CDC& dc, LinkRecord& link, int x, int y, int v)
{
    CFont* font = LinkFont(link);
    CSelectObject selection(dc.GetSafeHdc(), font ? font->GetSafeHandle() : nullptr);
    const char* text = link.pszText.get();
    const int textLength = text ? int(strlen(text)) : 0;
    const int textWidth = textLength ? dc.GetTextExtent(text, textLength).cx : 0;
    if (!link.bGraphic)
    {
        const COLORREF color = link.nState == 3 ? link.crPress : link.nState == 2 ? link.crMover : link.crPlain;
        const COLORREF old = dc.SetTextColor(color);
        if (textLength)
            dc.TextOut(x, y + v, text, textLength);
        // The text after the link goes on in the body's colour, so the former one is put back.
        dc.SetTextColor(old);
        return textWidth;
    }
    CQN_DIB* picture = link.nState == 1   ? link.pPlain.get()
                       : link.nState == 2 ? link.pMover.get()
                       : link.nState == 3 ? link.pPress.get()
                                          : nullptr;
    // An unknown state or an empty picture takes no room, so the following text starts at the same
    // x.
    if (!picture || picture->IsEmpty())
        return 0;
    const int width = picture->GetWidth(), height = std::abs(picture->GetHeight());
    const int left = link.nLeftSlice, right = link.nRightSlice;
    // A picture without a caption, or with a slice still at -1, is drawn uncut.
    if (!text || left < 0 || right < 0)
    {
        picture->DrawTransparent(&dc, x, y);
        return width;
    }
    // The ends keep their size; the middle stretches under the caption.
    picture->DrawTransparent(&dc, x, y, 0, 0, left, -1, kMagenta);
    // For a picture 30 wide with slices of 8 and 8 and a caption of 50, the 14 columns between are
    // stretched to 50. The right end is then taken from column 22 and drawn at x + 58, and the
    // link advances by 66.
    const int middle = width - left - right;
    if (middle > 0 && textWidth > 0)
        picture->Draw(&dc, x + left, y, textWidth, height, left, 0, middle, height, SRCCOPY, 255);
    picture->DrawTransparent(&dc, x + left + textWidth, y, width - right, 0, right, -1, kMagenta);
    // Drawn after the three picture parts, which would otherwise cover it.
    dc.TextOut(x + left, y + v, text, textLength);
    return left + textWidth + right;
}

void CQN_ToolTip::StartFade()
{
    // A fade still running is stopped first, so that the new one gets a full period before its
    // first step.
    KillTimer(QNTT_TIMER_FADE);
    m_fFadeAlpha = 0.f;
    m_bFading = true;
    SetTimer(QNTT_TIMER_FADE, kFadePeriod);
}

void CQN_ToolTip::FadeStep()
{
    // The step that reaches 255 is still drawn; the timer stops one tick later, so the last
    // picture shown is the opaque one.
    if (m_fFadeAlpha >= 255.f)
    {
        KillTimer(QNTT_TIMER_FADE);
        m_bFading = false;
        m_fFadeAlpha = 0.f;
        return;
    }
    m_fFadeAlpha = std::min(m_fFadeAlpha + kFadeStep, 255.f);
    // The fraction is kept in m_fFadeAlpha and dropped only for the layer: the first two steps set
    // 6 and 12.
    m_contentLayer.setAlpha(BYTE(m_fFadeAlpha));
    // The screen layer is not refilled between ticks, so each step blends over the result of the
    // one before.
    m_screenLayer << m_contentLayer;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    HDC out = dc.GetSafeHdc();
    // Copied straight to the window without invalidating it, since a new paint would start the
    // fade over.
    m_screenLayer.bltLayerToDC(&out, &client);
}
