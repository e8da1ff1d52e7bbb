// The text layer as a host sees it: markup captions wrapped and aligned in rectangles, one caption
// drawn with a text format per control state, a bitmap font cut from a glyph strip made in code,
// and a markup caption drawn into a control context with per-pixel alpha, blended over a nine-grid
// skin, beside the hit mask the caption's ink makes.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "DemoPages.h"
#include "GDIRenderTarget.h"
#include "QNControlRC.h"
#include "QNGUIGenericOptions.h"
#include "QNMarkupTextDocument.h"
#include "QNMultipleTextFormat.h"
#include "QNTexFontMapper.h"
#include "QNTextFormat.h"
#include "QN_DIB.h"

namespace demo_captions_page
{
// The page is laid out in absolute pixels: labels, the meter and the hit mask end at kWidth -
// kMargin, and the lowest section starts at 298 and ends 94 pixels further down, at 392, so a
// height of 400 leaves 8 pixels free.
constexpr int kWidth = 500;
constexpr int kHeight = 400;
constexpr int kMargin = 12;
// Wine's Tahoma shows bold at small sizes only; the large caption takes Arial.
constexpr char kFace[] = "Tahoma";
constexpr char kLargeFace[] = "Arial";

// Callers pass negative heights, which GDI takes as the height of the characters without the
// internal leading; a positive one would mean the whole cell and give smaller text.
LOGFONTA Font(int height, int weight = FW_NORMAL, const char* face = kFace)
{
    // Zeroing the record also ends the face name: strncpy writes no terminator when it fills its
    // 31 characters, and the last byte must then already be 0.
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The weight stays normal here because bold and italic runs in a markup caption come from its own
// tags.
SmartPointer<LOGFONTA> SharedFont(int height, const char* face = kFace)
{
    return SmartPointer<LOGFONTA>(new LOGFONTA(Font(height, FW_NORMAL, face)));
}

// A format of its own for every state, so that each shows what it was given.
std::unique_ptr<CQNTextFormat> MakeFormat(const LOGFONTA& font, COLORREF color, UINT flags,
                                          const CRect& margins = CRect(0, 0, 0, 0))
{
    // The caller owns the result: the page keeps two of these formats itself and passes the others
    // on to m_states with release().
    auto format = std::make_unique<CQNTextFormat>();
    format->SetLogFont(&font);
    format->SetTextColor(color);
    format->SetDrawTextFormat(flags);
    format->SetMargins(margins);
    return format;
}

// Blends each channel in whole numbers, from `a` at num = 0 to exactly `b` at num = den, so den
// must not be 0. The differences are signed, so a channel may fall: 252 towards 215 at 11/23 gives
// 252 + (-407 / 23) = 252 - 17 = 235.
COLORREF Mix(COLORREF a, COLORREF b, int num, int den)
{
    return RGB(GetRValue(a) + (GetRValue(b) - GetRValue(a)) * num / den,
               GetGValue(a) + (GetGValue(b) - GetGValue(a)) * num / den,
               GetBValue(a) + (GetBValue(b) - GetBValue(a)) * num / den);
}

// 24 x 24: a rounded button face (magenta outside the corners), a 1-pixel rim and a vertical
// gradient from `top` to `bottom`.
void MakeButtonSkin(CQN_DIB& dib, COLORREF rim, COLORREF top, COLORREF bottom)
{
    dib.Create(24, 24, 24, 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
        {
            // dx and dy are the distances to the nearest vertical and horizontal side, so one rule
            // serves all four corners.
            const int dx = std::min(x, 23 - x), dy = std::min(y, 23 - y);
            // Three pixels are cut from each corner: (0,0), (1,0) and (0,1). They would also pass
            // the rim test below, so the colour choice has to ask for `outside` first. The rim
            // then turns the corner through (2,0), (1,1) and (0,2), where dx + dy is 2.
            const bool outside = dx + dy < 2;
            const bool edge = dx == 0 || dy == 0 || dx + dy == 2;
            Put(dib, x, y, outside ? RGB(255, 0, 255) : edge ? rim : Mix(top, bottom, y, 23));
        }
}

// 30 x 30: a warm panel with a dark 3-pixel frame, a light bevel and a diagonal sheen in the middle.
void MakePanelSkin(CQN_DIB& dib)
{
    dib.Create(30, 30, 24, 0);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
        {
            // Distance to the nearest of the four sides: 0 to 2 is the frame, 3 the bevel, and
            // from 4 on the gradient shows. PaintAlphaCaption cuts this skin with borders of 8, so
            // frame and bevel lie wholly inside the border strips.
            const int edge = std::min(std::min(x, y), std::min(29 - x, 29 - y));
            COLORREF c = Mix(RGB(255, 236, 190), RGB(240, 170, 80), y, 29);
            if (edge < 3)
                c = RGB(110, 60, 20);
            else if (edge == 3)
                c = RGB(255, 250, 235);
            Put(dib, x, y, c);
        }
}

// A 5 x 7 dot-matrix face for the codes from space to 'Z'; codes without a pattern stay blank.
const char* DotPattern(char c)
{
    // Each pattern is 7 rows of 5 characters run together, '#' for a dot, so the dot at (col, row)
    // is character row * 5 + col. For 'T' the first five, "#####", are the bar, and character 7 is
    // the stem in row 1, column 2. A new pattern must have all 35 characters, since the reader
    // indexes up to 34 without checking the length.
    switch (c)
    {
    case '0':
        return ".###.#...##..###.#.###..##...#.###.";
    case '1':
        return "..#...##....#....#....#....#...###.";
    case '2':
        return ".###.#...#....#...#...#...#...#####";
    case '3':
        return "####.....#....#.###.....#....#####.";
    case '4':
        return "...#...##..#.#.#..#.#####...#....#.";
    case '5':
        return "######....####.....#....##...#.###.";
    case '6':
        return "..##..#...#....####.#...##...#.###.";
    case '7':
        return "#####....#...#...#...#....#....#...";
    case '8':
        return ".###.#...##...#.###.#...##...#.###.";
    case '9':
        return ".###.#...##...#.####....#...#..##..";
    case 'A':
        return ".###.#...##...#######...##...##...#";
    case 'B':
        return "####.#...##...#####.#...##...#####.";
    case 'C':
        return ".###.#...##....#....#....#...#.###.";
    case 'D':
        return "####.#...##...##...##...##...#####.";
    case 'E':
        return "######....#....####.#....#....#####";
    case 'F':
        return "######....#....####.#....#....#....";
    case 'G':
        return ".###.#...##....#.####...##...#.####";
    case 'H':
        return "#...##...##...#######...##...##...#";
    case 'I':
        return ".###...#....#....#....#....#...###.";
    case 'J':
        return "..###...#....#....#....##..#..##...";
    case 'K':
        return "#...##..#.#.#..##...#.#..#..#.#...#";
    case 'L':
        return "#....#....#....#....#....#....#####";
    case 'M':
        return "#...###.###.#.##.#.##...##...##...#";
    case 'N':
        return "#...##...###..##.#.##..###...##...#";
    case 'O':
        return ".###.#...##...##...##...##...#.###.";
    case 'P':
        return "####.#...##...#####.#....#....#....";
    case 'Q':
        return ".###.#...##...##...##.#.##..#..##.#";
    case 'R':
        return "####.#...##...#####.#.#..#..#.#...#";
    case 'S':
        return ".#####....#.....###.....#....#####.";
    case 'T':
        return "#####..#....#....#....#....#....#..";
    case 'U':
        return "#...##...##...##...##...##...#.###.";
    case 'V':
        return "#...##...##...##...##...#.#.#...#..";
    case 'W':
        return "#...##...##...##.#.##.#.##.#.#.#.#.";
    case 'X':
        return "#...##...#.#.#...#...#.#.#...##...#";
    case 'Y':
        return "#...##...#.#.#...#....#....#....#..";
    case 'Z':
        return "#####....#...#...#...#...#....#####";
    case '-':
        return "................###................";
    case '+':
        return ".......#....#..#####..#....#.......";
    case '.':
        return "..........................##...##..";
    case ':':
        return "......##...##........##...##.......";
    case '%':
        return "##...##..#...#...#...#...#..##...##";
    case '/':
        return ".........#...#...#...#...#.........";
    // Space ends here too, along with signs such as '!' or ','. The caller has to test for null
    // before it indexes the pattern.
    default:
        return nullptr;
    }
}

// Writes the dot-matrix face as a glyph strip and its description file under `base` (".bmp" and
// ".bmp.description.txt"): each dot 2 x 2 pixels in a 3-pixel cell, black on white.
bool WriteDotMatrixFont(const std::string& base)
{
    // A glyph is six cells wide, five for dots and one left blank as the gap to the next letter:
    // 18 pixels. A space takes three cells, 9 pixels, and all are 21 high.
    constexpr int kFirst = ' ', kLast = 'Z', kCell = 3, kGlyphWidth = 6 * kCell, kSpaceWidth = 3 * kCell;
    constexpr int kHeightPx = 7 * kCell;
    int total = 0;
    // The strip's width must be known before it is created. The 59 codes give 58 * 18 + 9 = 1053
    // pixels; the width rule here must match the one in the drawing loop, or glyphs would run past
    // the end of the strip.
    for (int code = kFirst; code <= kLast; ++code)
        total += code == ' ' ? kSpaceWidth : kGlyphWidth;
    CQN_DIB strip;
    if (!strip.Create(total, kHeightPx, 24, 0))
        return false;
    std::string description = "Dot matrix\n0\n0\n0\n0\n";
    int left = 0;
    for (int code = kFirst; code <= kLast; ++code)
    {
        const int width = code == ' ' ? kSpaceWidth : kGlyphWidth;
        const char* pattern = DotPattern(char(code));
        for (int y = 0; y < kHeightPx; ++y)
            for (int x = 0; x < width; ++x)
            {
                // Every pixel maps back to its cell, and the third pixel of a cell stays white in
                // both directions: x = 7 is column 2, remainder 1, and can be ink, while x = 8 has
                // remainder 2 and cannot.
                const int col = x / kCell, row = y / kCell;
                // The tests before the index guard it: a code without a pattern has none to read,
                // and column 5, the gap, would otherwise read the first dot of the next row.
                const bool dot = pattern && col < 5 && x % kCell < 2 && y % kCell < 2 && pattern[row * 5 + col] == '#';
                Put(strip, left + x, y, dot ? RGB(0, 0, 0) : RGB(255, 255, 255));
            }
        // The character itself is not written: '.' and ':' are the line's separators.
        char line[32];
        // Code and width are both written in decimal after an 'x': 'A' gives "g.x65:x18" and the
        // space "g.x32:x9".
        std::snprintf(line, sizeof line, "g.x%d:x%d\n", code, width);
        description += line;
        // Glyphs stand side by side in code order with no space between them, so a glyph's
        // position is the sum of the widths listed before it: the space at 0, '!' at 9, the next
        // code at 27.
        left += width;
    }
    if (!strip.SaveBmp((base + ".bmp").c_str()))
        return false;
    // Binary mode keeps the line ends as the single '\n' built above; text mode would turn each
    // into two characters.
    FILE* file = std::fopen((base + ".bmp.description.txt").c_str(), "wb");
    if (!file)
        return false;
    // The result is held back so that the file is closed even after a short write. fclose writes
    // out what is still buffered, so its failure counts as a failed write as well.
    const bool written = std::fwrite(description.data(), 1, description.size(), file) == description.size();
    return std::fclose(file) == 0 && written;
}

// Loads the dot-matrix face through files in the temporary folder, which are gone again afterwards:
// the mapper keeps its glyphs in memory.
bool LoadDotMatrixFont(CQNTexFontMapper& font)
{
    char folder[MAX_PATH];
    // GetTempPathA returns 0 on failure and, when the buffer is too small, the size it would need;
    // in both cases `folder` holds no usable path. On success the path ends in a backslash, so the
    // file name can be added directly.
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH)
        return false;
    // The process id keeps two running copies of the demo from writing or deleting each other's
    // files.
    const std::string base = std::string(folder) + "qngui-demo-dotmatrix-" + std::to_string(GetCurrentProcessId());
    // Load runs only after both files are written, and gets the same base name without an
    // extension that the writer was given.
    const bool loaded = WriteDotMatrixFont(base) && font.Load(base.c_str());
    // Both deletions run whatever the outcome, so a half-finished write leaves nothing behind
    // either. For a file that was never made the call just fails, and the result is ignored.
    DeleteFileA((base + ".bmp").c_str());
    DeleteFileA((base + ".bmp.description.txt").c_str());
    return loaded;
}

// The constructor prepares everything that needs no device context: formats, captions, skins and
// the glyph font. Paint then redraws the whole client area from these members each time, in four
// sections that share only the device context. The one member whose settings change while painting
// is m_dotMatrix, so its section sets what it needs on every pass.
class CCaptionsPage
{
  public:
    CCaptionsPage()
    {
        m_label = MakeFormat(Font(-11, FW_BOLD), RGB(60, 70, 90), DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
        m_note = MakeFormat(Font(-11), RGB(110, 110, 120), DT_CENTER | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);

        // The linebreak tag forces a new line; the other breaks come from wrapping in the box. The
        // second link names its own foreground colour, the first leaves it to the document.
        const char* markup = "<bold>Gain</bold> follows the <italic>fader</italic> and snaps to 0 dB."
                             "<linebreak/>Read the <hyperlink NavigateURL=\"https://example.invalid/manual\">"
                             "manual</hyperlink> or the <hyperlink NavigateURL=\"https://example.invalid/notes\" "
                             "foreground=\"#C04000\">release notes</hyperlink>.";
        const UINT alignments[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
        // Alignment is given along with the text, so showing three alignments takes three
        // documents with the same markup.
        for (int i = 0; i < 3; ++i)
            m_markup[i].SetText(markup, alignments[i], SharedFont(-12));

        // Key 0 is the button's name, key 1 its shortcut at the right; each state has its own look.
        const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        const UINT right = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
        const LOGFONTA name = Font(-12, FW_BOLD), shortcut = Font(-10);
        m_states.SetText(0, "Play");
        m_states.SetText(1, "F5");
        // release() gives up the page's ownership, so from here on the unique_ptr no longer
        // deletes the format and m_states is left holding it.
        m_states.SetTextFormat(0, IQNTextFormat::eTextFormatStandard,
                               MakeFormat(name, RGB(30, 40, 60), centred).release());
        m_states.SetTextFormat(0, IQNTextFormat::eTextFormatPressed,
                               MakeFormat(name, RGB(255, 255, 255), centred, CRect(1, 1, 0, 0)).release());
        m_states.SetTextFormat(0, IQNTextFormat::eTextFormatHilite,
                               MakeFormat(name, RGB(0, 70, 170), centred).release());
        m_states.SetTextFormat(0, IQNTextFormat::eTextFormatDisabled,
                               MakeFormat(Font(-12), RGB(160, 160, 160), centred).release());
        m_states.SetTextFormat(1, IQNTextFormat::eTextFormatStandard,
                               MakeFormat(shortcut, RGB(120, 120, 130), right, CRect(0, 0, 8, 0)).release());
        // Against the standard format the top margin grows by 1 and the right one shrinks from 8
        // to 7, so that the shortcut moves a pixel down and right with the pressed button.
        m_states.SetTextFormat(1, IQNTextFormat::eTextFormatPressed,
                               MakeFormat(shortcut, RGB(220, 230, 255), right, CRect(0, 1, 7, 0)).release());
        // Key 1 gets three formats and none for eTextFormatHilite; the shortcut's look in that
        // state is left to CQNMultipleTextFormat.
        m_states.SetTextFormat(1, IQNTextFormat::eTextFormatDisabled,
                               MakeFormat(shortcut, RGB(190, 190, 190), right, CRect(0, 0, 8, 0)).release());

        // The index is the control state, because PaintStates picks skin, text format and note
        // with one number. The order is standard, pressed, hilite, disabled and must stay that of
        // the `names` table there.
        MakeButtonSkin(m_buttons[0], RGB(90, 100, 120), RGB(252, 252, 252), RGB(215, 220, 228));
        MakeButtonSkin(m_buttons[1], RGB(20, 50, 110), RGB(40, 80, 160), RGB(80, 130, 210));
        MakeButtonSkin(m_buttons[2], RGB(40, 100, 200), RGB(245, 250, 255), RGB(190, 215, 250));
        MakeButtonSkin(m_buttons[3], RGB(190, 190, 195), RGB(240, 240, 240), RGB(232, 232, 232));
        MakePanelSkin(m_panel);

        // A failure here does not stop the page: the flag makes PaintBitmapFont draw its two
        // backgrounds without text.
        m_fontLoaded = LoadDotMatrixFont(m_dotMatrix);
        m_alphaCaption.SetText("<bold>Now playing</bold><linebreak/>Track 3: <italic>Blue in Green</italic>", DT_CENTER,
                               SharedFont(-16, kLargeFace));
    }

    void Paint(CDC& dc, const CRect& client)
    {
        // The background goes first since the sections paint only their own areas. Their fixed
        // tops leave a gap after each one: the first ends at 8 + 118 = 126 and the second starts
        // at 138.
        dc.FillSolidRect(&client, RGB(244, 245, 248));
        PaintMarkup(dc, 8);
        PaintStates(dc, 138);
        PaintBitmapFont(dc, 216);
        PaintAlphaCaption(dc, 298);
    }

  private:
    // A heading takes 16 pixels from `top`; the sections start their content at top + 20. Text too
    // long for the line is cut with an ellipsis by the format's flags.
    void Label(CDC& dc, int top, const char* text)
    {
        CRect rect(kMargin, top, kWidth - kMargin, top + 16);
        m_label->DrawText(&dc, CString(text), rect);
    }

    void PaintMarkup(CDC& dc, int top)
    {
        Label(dc, top, "Markup captions wrapped in a rectangle: left, centred, right");
        // Three boxes and two gaps fill the width between the margins exactly: 3 * 152 + 2 * 10 =
        // 476 = 500 - 2 * 12.
        constexpr int kBox = 152, kGap = 10;
        for (int i = 0; i < 3; ++i)
        {
            const CRect box(kMargin + i * (kBox + kGap), top + 20, kMargin + i * (kBox + kGap) + kBox, top + 118);
            dc.FillSolidRect(&box, RGB(255, 255, 255));
            dc.Draw3dRect(&box, RGB(200, 204, 212), RGB(200, 204, 212));
            CRect text(box);
            // The text keeps clear of the border drawn above, which leaves 152 - 16 = 136 pixels
            // for the lines to wrap in.
            text.DeflateRect(8, 6);
            GDIRenderTarget target(dc.GetSafeHdc(), false);
            m_markup[i].Draw(target, text);
        }
    }

    void PaintStates(CDC& dc, int top)
    {
        Label(dc, top, "One caption, a text format per control state (name and shortcut)");
        const char* names[] = {"Standard", "Pressed", "Hilite", "Disabled"};
        tagsQNGUIGenericOptions skin;
        skin.flags = QNDIB_IMG_FLAG_TRANSPARENT;
        // Borders of 5 hold the cut corners and the rim of the 24-pixel skin, so the rounding
        // keeps its shape while the 14 pixels between them are fitted to the larger button.
        skin.borders = {5, 5, 5, 5};
        skin.center = 1;
        constexpr int kButton = 110, kGap = 12;
        // One index selects the skin, the text formats and the note. A further state would need an
        // entry in `names` and a skin from the constructor.
        for (int state = 0; state < IQNTextFormat::eTextFormatCount; ++state)
        {
            const int left = kMargin + state * (kButton + kGap);
            const CRect button(left, top + 20, left + kButton, top + 50);
            // The skin has to be drawn before the caption, as it covers the whole button
            // rectangle.
            m_buttons[state].DrawGenericStruct(&dc, button, skin);
            m_states.Draw(&dc, &button, state);
            CRect note(left, top + 54, left + kButton, top + 70);
            m_note->DrawText(&dc, CString(names[state]), note);
        }
    }

    void PaintBitmapFont(CDC& dc, int top)
    {
        Label(dc, top, "Bitmap font: a dot-matrix glyph strip made in code, scaled and coloured");
        const CRect display(kMargin, top + 20, kMargin + 290, top + 72);
        const CRect meter(display.right + 10, display.top, kWidth - kMargin, display.bottom);
        dc.FillSolidRect(&display, RGB(16, 28, 20));
        // One filled line per row makes the gradient. The last row is 51 of 52 steps, so it stops
        // just short of the second colour.
        for (int y = meter.top; y < meter.bottom; ++y)
            dc.FillSolidRect(meter.left, y, meter.Width(), 1,
                             Mix(RGB(40, 40, 70), RGB(120, 40, 90), y - meter.top, meter.Height()));
        if (!m_fontLoaded)
            return;
        // The length leaves out the terminator. The texts use capitals, digits and a few signs
        // because the strip ends at 'Z' and has no lower-case letters. A height of 21 is the
        // strip's own size; 12 and 14 scale it down.
        auto draw = [&](const char* text, int x, int y, int height) {
            m_dotMatrix.DrawText(dc.GetSafeHdc(), x, y, reinterpret_cast<const unsigned char*>(text),
                                 int(std::strlen(text)), height);
        };
        // Needed on every paint: the level text at the end of this method leaves blending switched
        // on in the shared font. The background colour equals the display's fill, so the area
        // around the letters does not show.
        m_dotMatrix.SetBlendOverBackground(false);
        m_dotMatrix.SetBackgroundColor(RGB(16, 28, 20));
        m_dotMatrix.SetTextColor(RGB(90, 255, 120));
        draw("CH 1  -12.5 DB", display.left + 12, display.top + 8, 21);
        m_dotMatrix.SetTextColor(RGB(60, 160, 80));
        draw("INPUT 2  48 KHZ", display.left + 12, display.top + 34, 12);

        // Over the gradient: the text's surface blends over what was there before.
        const char* level = "LEVEL 75%";
        const int height = 14;
        // The 9 is the length of "LEVEL 75%" and must change with the text.
        const int width = m_dotMatrix.MeasureText(reinterpret_cast<const unsigned char*>(level), 9, height);
        // The right edge is built from the left edge plus the full width, so an odd width loses
        // nothing to the halving: 101 runs from centre - 50 to centre + 51.
        const CRect text(meter.CenterPoint().x - width / 2, meter.CenterPoint().y - height / 2,
                         meter.CenterPoint().x - width / 2 + width, meter.CenterPoint().y - height / 2 + height);
        // The capture must come after the gradient is painted and before the text is drawn;
        // earlier it would take in what the page showed there before.
        m_dotMatrix.CaptureBackground(dc.GetSafeHdc(), &text);
        m_dotMatrix.SetBlendOverBackground(true);
        m_dotMatrix.SetTextColor(RGB(255, 200, 60));
        draw(level, text.left, text.top, height);
    }

    void PaintAlphaCaption(CDC& dc, int top)
    {
        Label(dc, top, "Caption with per-pixel alpha over a nine-grid skin, and its hit mask");
        const CRect panel(kMargin, top + 20, kMargin + 232, top + 94);
        tagsQNGUIGenericOptions skin;
        skin.borders = {8, 8, 8, 8};
        skin.center = 1;
        m_panel.DrawGenericStruct(&dc, panel, skin);

        // The caption's context has the panel's size; its ink carries alpha and blends onto the panel.
        CQNControlRC rc;
        // Mode and size are set before BeginDrawing, so that drawing starts with the alpha mode
        // and the panel's dimensions already known.
        rc.Flags = CQNControlRC::ModeAlphaChannel;
        rc.Size = CQNSize<int>(panel.Width(), panel.Height());
        rc.BeginDrawing(&dc);
        // Clearing comes before the caption, so that the context holds the caption's ink and
        // nothing left over.
        rc.Clear();
        // These are the context's own coordinates, starting at (0, 0) and not at the panel's place
        // on the page; Blt does the move. The caption gets x from 8 to 224 and y from 14 to 66.
        const RECT inside = {8, 14, panel.Width() - 8, panel.Height() - 8};
        m_alphaCaption.Draw(&rc, &inside);
        rc.EndDrawing();
        rc.Blt(&dc, &panel, IQNMemoryRC::BltAlphaBlend);

        // Where the control would answer a click: the caption's strokes and nothing else.
        const CRect mask(panel.right + 10, panel.top, kWidth - kMargin, panel.bottom);
        dc.FillSolidRect(&mask, RGB(255, 255, 255));
        dc.Draw3dRect(&mask, RGB(200, 204, 212), RGB(200, 204, 212));
        // Centres the 232-pixel context in the 234-pixel mask box, an offset of 1.
        const int offset = (mask.Width() - panel.Width()) / 2;
        for (int y = 0; y < panel.Height(); ++y)
            for (int x = 0; x < panel.Width(); ++x)
                if (rc.IsVisibleAt(x, y))
                    dc.SetPixelV(mask.left + offset + x, mask.top + y, RGB(200, 40, 60));
    }

    // Formats for the section headings and for the notes under the buttons; unlike those given to
    // m_states they stay owned by the page.
    std::unique_ptr<CQNTextFormat> m_label, m_note;
    CQNMarkupTextDocument m_markup[3];
    CQNMultipleTextFormat m_states;
    CQN_DIB m_buttons[IQNTextFormat::eTextFormatCount];
    CQN_DIB m_panel;
    CQNTexFontMapper m_dotMatrix;
    bool m_fontLoaded = false;
    CQNMarkupTextDocument m_alphaCaption;
};

HWND Create(HINSTANCE)
{
    // The lambda holds a copy of the shared pointer, so the page lives as long as the paint
    // function does, and no one has to delete it.
    auto page = std::make_shared<CCaptionsPage>();
    return CreateDemoPaintWindow("Captions: markup, text formats, bitmap fonts", kWidth, kHeight,
                                 [page](CDC& dc, const CRect& client) { page->Paint(dc, client); });
}

// A namespace-scope object, so its constructor runs during static initialisation, without a call
// from elsewhere in this file.
DemoPageRegistration registration("captions", Create);
} // namespace demo_captions_page
