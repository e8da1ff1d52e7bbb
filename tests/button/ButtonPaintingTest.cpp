// The button drawer's painting on pixels read back from its render context: the picture, font and
// colour of each look, the background fill, generic drawing, the caption's place, turned, alpha and
// markup captions, the marker, the focus frames, the disabled grey copy, the cached drawing and the
// callbacks to the window.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ButtonTestSupport.h"
#include "QnTestImage.h"

using btntest::Image32;
using btntest::Painter;
using btntest::SlotColor;
using qntest::Rgb;
using Drawer = CQN_UniButtonGUIBase;

namespace
{
constexpr uint32_t kFill = 0x0A141E; // what the render context held before the paint

// Distinct colours for the eight colour slots.
const uint32_t kSlotColors[8] = {Rgb(255, 255, 255), Rgb(255, 255, 0), Rgb(0, 255, 255), Rgb(255, 0, 255),
                                 Rgb(0, 0, 0),       Rgb(30, 60, 90),  Rgb(250, 250, 250), Rgb(255, 30, 30)};

// Unpacks a 0xRRGGBB value into separate channels with full alpha; 0x0A141E becomes 10, 20, 30,
// 255.
RGBAColor<short> Color(uint32_t rgb)
{
    return RGBAColor<short>((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
}

// COLORREF keeps red in the low byte, the reverse of the 0xRRGGBB values used here, so the
// channels are taken apart and packed again: 0x0A141E becomes 0x1E140A. Passing the value straight
// to GDI would swap red and blue.
COLORREF ColorRef(uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Four state fonts that draw without antialiasing, so that a caption's pixels are its colour exactly.
void UseCrispFonts(Drawer& d, int height = 16)
{
    // Copied by value before StandardFont is replaced below. Each state then gets its own
    // LOGFONTA, so no two of the pointers own the same structure.
    LOGFONTA font = *d.StandardFont.Get();
    // A positive height asks GDI for a cell height, internal leading included; a negative one
    // would mean the character height.
    font.lfHeight = height;
    font.lfWeight = FW_BOLD;
    // Smoothed edges would blend the caption with the picture behind it and add colours that the
    // one-colour check in EachLookTakesItsPictureAndTextColour does not allow.
    font.lfQuality = NONANTIALIASED_QUALITY;
    d.StandardFont = Drawer::LogFontPtr(new LOGFONTA(font));
    d.PressedFont = Drawer::LogFontPtr(new LOGFONTA(font));
    d.DisabledFont = Drawer::LogFontPtr(new LOGFONTA(font));
    d.HiliteFont = Drawer::LogFontPtr(new LOGFONTA(font));
}

// Ties each colour property to an index of kSlotColors. The tests name expected colours by that
// index, so the order here and the textSlot column of the look table must change together.
void UseSlotColors(Drawer& d)
{
    d.TextColor = Color(kSlotColors[0]);
    d.PressedHiliteTextColor = Color(kSlotColors[1]);
    d.HiliteTextColor = Color(kSlotColors[2]);
    d.DisabledTextColor = Color(kSlotColors[3]);
    d.PressedTextColor = Color(kSlotColors[4]);
    d.BackgroundColor = Color(kSlotColors[5]);
    d.BorderColor = Color(kSlotColors[6]);
    d.MarkerColor = Color(kSlotColors[7]);
}

// All nine pictures, each a solid block of the painter's size.
void GiveAllPictures(Painter& p, CQN_DIB& sheet)
{
    const CQNSize<int> size = p.control.Size.Get();
    btntest::MakeSheet(sheet, size.cx, size.cy);
    for (int index = 0; index < QNB_COUNT_DIBS; ++index)
    {
        // The pictures lie side by side in the sheet, one control width each. With a 60 x 24
        // control, index 5 is cut from x = 300 up to 360.
        const CRect placement(index * size.cx, 0, (index + 1) * size.cx, size.cy);
        p.drawer.SetDIB(index, &sheet, &placement, &p.control);
    }
}

// Sets the text together with the text-changed state. The markup test assigns Text directly for
// its second caption, so the two ways are not interchangeable there.
void SetCaption(Painter& p, const char* caption)
{
    p.control.Text = CString(caption);
    p.control.AddState(QNSTATE_TEXTCHANGED);
}

// The colours in an image other than `ignore`, counted.
std::vector<std::pair<uint32_t, int>> OtherColors(const Image32& image, uint32_t ignore)
{
    // Kept in order of first appearance, scanning row by row. The search is linear, which suits
    // images expected to hold one or two further colours.
    std::vector<std::pair<uint32_t, int>> found;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const uint32_t c = image.rgb(x, y);
            if (c == ignore)
                continue;
            bool known = false;
            for (auto& f : found)
                if (f.first == c)
                {
                    ++f.second;
                    known = true;
                }
            // Appended only after the search loop has ended, because growing the vector inside it
            // would invalidate the iterators in use.
            if (!known)
                found.push_back({c, 1});
        }
    return found;
}

// The caption as the drawer's font draws it with DrawText into a picture of the background alone.
Image32 ReferenceCaption(Painter& p, const char* caption, const RECT& at, UINT format, uint32_t background,
                         uint32_t color)
{
    const CQNSize<int> size = p.control.Size.Get();
    qntest::TestDib dib(size.cx, size.cy, background | 0xFF000000u);
    // Reads the drawer's Font as it stands at the call. The caption test therefore calls this and
    // Extent after the paint, with the font settings unchanged in between.
    CSelectObject font(dib.dc(), p.drawer.Font.Get()->GetSafeHandle());
    ::SetBkMode(dib.dc(), TRANSPARENT);
    ::SetTextColor(dib.dc(), ColorRef(color));
    // DrawText takes a writable rectangle, while the caller's is const, so a copy is passed.
    RECT r = at;
    ::DrawTextA(dib.dc(), caption, -1, &r, format);
    return dib.Read();
}

// Measures the caption on one line. The 1 x 1 picture only supplies a device context to select the
// font into; measuring text needs no room for pixels.
SIZE Extent(Painter& p, const char* caption)
{
    qntest::TestDib dib(1, 1);
    CSelectObject font(dib.dc(), p.drawer.Font.Get()->GetSafeHandle());
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32A(dib.dc(), caption, int(strlen(caption)), &extent);
    return extent;
}

// Records the drawer's callbacks.
class DrawRecorder : public CQN_UniButtonGUIBaseListener
{
  public:
    void qnubguiblOnBackgroundDraw(CQN_Sender* sender, CDC*) override { Record("background", sender); }
    void qnubguiblOnTextDraw(CQN_Sender* sender, CDC*, CRect& rect) override
    {
        Record("text", sender);
        // The rectangle arrives by reference, so its value is copied to be compared after the
        // paint has returned.
        textRect = rect;
    }
    void qnubguiblOnIconDraw(CQN_Sender* sender, IQNMemoryRC*, HICON icon, CRect& rect) override
    {
        Record("icon", sender);
        iconSeen = icon;
        iconRect = rect;
    }
    // Adds one entry to each of the three vectors per callback, so equal indexes describe the same
    // call as long as the vectors are emptied together.
    void Record(const char* what, CQN_Sender* sender)
    {
        calls.push_back(what);
        senders.push_back(sender->m_pSender);
        ids.push_back(sender->m_nCtrlID);
    }
    std::vector<std::string> calls;
    std::vector<void*> senders;
    std::vector<int> ids;
    CRect textRect;
    HICON iconSeen = nullptr;
    CRect iconRect;
};
} // namespace

TEST(ButtonPainting, EachLookTakesItsPictureAndTextColour)
{
    struct Case
    {
        const char* what;
        btntest::DrawOperation look;
        unsigned int state;
        DWORD flags;
        short checkMarkMouseOver;
        short disabledIndex;
        short checkMarkDisabled;
        // Index of the expected picture in the sheet, turned into its colour by SlotColor;
        // textSlot below is likewise an index into kSlotColors.
        int picture;
        int textSlot;
    };
    const btntest::DrawOperation standard = &Drawer::DrawStandard, pressed = &Drawer::DrawPressed,
                                 hilite = &Drawer::DrawHilite, disabled = &Drawer::DrawDisabled;
    // An index of -1 means no picture is chosen. In the pressed rows checkMarkMouseOver = 3 wins
    // only with QNB_STATUS and state 0x40 | 0x04; dropping the flag or either bit's part of that
    // condition gives picture 5 again. The disabled rows use disabledIndex, unless state 0x40
    // meets a checkMarkDisabled other than -1, as in the row that expects picture 2.
    const Case cases[] = {
        {"standard", standard, 0, 0, -1, 6, -1, 0, 0},
        {"pressed", pressed, 0x02, 0, -1, 6, -1, 5, 4},
        {"pressed, hilite text", pressed, 0x02, QNB_HILITE_PRESSED_TXT, -1, 6, -1, 5, 1},
        {"status button under the mouse", pressed, 0x40 | 0x04, QNB_STATUS, 3, 6, -1, 3, 4},
        {"status button, no index", pressed, 0x40 | 0x04, QNB_STATUS, -1, 6, -1, 5, 4},
        {"status button, not under the mouse", pressed, 0x40, QNB_STATUS, 3, 6, -1, 5, 4},
        {"push button under the mouse", pressed, 0x02 | 0x04, 0, 3, 6, -1, 5, 4},
        {"hilite", hilite, 0x04, 0, -1, 6, -1, 7, 2},
        {"hilite, pressed unchecked", hilite, 0x04 | 0x02, 0, -1, 6, -1, 7, 0},
        {"hilite, pressed checked", hilite, 0x04 | 0x02 | 0x40, 0, -1, 6, -1, 7, 2},
        {"disabled", disabled, 0, 0, -1, 6, -1, 6, 3},
        {"disabled, other index", disabled, 0, 0, -1, 4, -1, 4, 3},
        {"disabled, checked", disabled, 0x40, 0, -1, 6, 2, 2, 3},
        {"disabled, checked, no index", disabled, 0x40, 0, -1, 6, -1, 6, 3},
        {"disabled, unchecked", disabled, 0, 0, -1, 6, 2, 6, 3},
    };
    for (const Case& c : cases)
    {
        // A new painter for each row keeps states, flags and the previously drawn picture from
        // leaking into the next row.
        Painter p(60, 24, kFill);
        CQN_DIB sheet;
        GiveAllPictures(p, sheet);
        UseCrispFonts(p.drawer);
        UseSlotColors(p.drawer);
        SetCaption(p, "HIH");
        p.control.AddState(c.state);
        p.control.Flags = c.flags;
        p.drawer.CheckMarkMouseOverDIBIndex = c.checkMarkMouseOver;
        p.drawer.DisabledDIBIndex = c.disabledIndex;
        p.drawer.CheckMarkDisabledDIBIndex = c.checkMarkDisabled;
        const Image32 image = p.Repaint(c.look);
        // The pixel near the corner stands for the picture; it has to stay clear of the caption.
        EXPECT_EQ(image.rgb(1, 1), SlotColor(c.picture)) << c.what;
        // With the picture's colour left out, only the caption may remain. Background fill showing
        // through, a frame or a smoothed glyph edge would each add a second colour and fail the
        // size check.
        const auto others = OtherColors(image, SlotColor(c.picture));
        ASSERT_EQ(others.size(), 1u) << c.what << ": the caption, in one colour";
        EXPECT_EQ(others[0].first, kSlotColors[c.textSlot]) << c.what;
        // A minimum amount of ink, so that a few stray pixels in the right colour do not pass for
        // a caption.
        EXPECT_GT(others[0].second, 20) << c.what;
    }
}

TEST(ButtonPainting, TheBackgroundIsFilledOnlyUnderAPicture)
{
    // Starts without a picture, so the first paint must leave kFill in place although a background
    // colour is set.
    Painter p(60, 24, kFill);
    UseSlotColors(p.drawer);
    Image32 image = p.Repaint(&Drawer::DrawStandard);
    EXPECT_TRUE(qntest::RegionIs(image, CRect(0, 0, 60, 24), kFill)) << "no picture: no fill";

    // Smaller than the 60 x 24 control on purpose. The two strips checked below, right of the
    // picture and beneath it, together make up the rest of the control and must hold the
    // background colour.
    p.drawer.StandardDIB = btntest::SolidPicture(30, 10, Rgb(1, 99, 2));
    image = p.Repaint(&Drawer::DrawStandard);
    EXPECT_TRUE(qntest::RegionIs(image, CRect(0, 0, 30, 10), Rgb(1, 99, 2)));
    EXPECT_TRUE(qntest::RegionIs(image, CRect(30, 0, 60, 24), kSlotColors[5]));
    EXPECT_TRUE(qntest::RegionIs(image, CRect(0, 10, 30, 24), kSlotColors[5]));
}

TEST(ButtonPainting, GenericDrawingFitsHorizontalPicturesAcrossOnly)
{
    struct Case
    {
        const char* what;
        DWORD extendedFlags;
        unsigned short type;
        uint32_t at5;  // pixel (40, 5)
        uint32_t at20; // pixel (40, 20)
    };
    const uint32_t picture = Rgb(1, 99, 2), fill = kSlotColors[5];
    // The picture is 30 x 10 in a 60 x 24 control, so x = 40 lies beyond its natural width and y =
    // 20 below its natural height. Natural size reaches neither pixel, horizontal fitting widens
    // the picture to cover (40, 5) but keeps its height, and stretching covers both.
    const Case cases[] = {
        {"natural size", 0, QNB_GENERIC_HORIZONTAL, fill, fill},
        {"horizontal", QNB_XFLG_GENERICDRAWING, QNB_GENERIC_HORIZONTAL, picture, fill},
        {"stretched", QNB_XFLG_GENERICDRAWING, QNB_GENERIC_NONE, picture, picture},
    };
    for (const Case& c : cases)
    {
        Painter p(60, 24, kFill);
        UseSlotColors(p.drawer);
        p.control.ExtendedFlags = c.extendedFlags;
        p.drawer.GenericOptions.Get()->type = c.type;
        p.drawer.StandardDIB = btntest::SolidPicture(30, 10, picture);
        const Image32 image = p.Repaint(&Drawer::DrawStandard);
        EXPECT_EQ(image.rgb(40, 5), c.at5) << c.what;
        EXPECT_EQ(image.rgb(40, 20), c.at20) << c.what;
        // A pixel inside the natural size must show the picture in all three rows, which rules out
        // a row passing because nothing was drawn.
        EXPECT_EQ(image.rgb(2, 2), picture) << c.what;
    }
}

TEST(ButtonPainting, CaptionIsPlacedByTheFlagsAndOffsets)
{
    const char* caption = "Gain";
    struct Case
    {
        const char* what;
        DWORD flags;
        DWORD placement;
        RECT offset;
        UINT format;
    };
    // Offsets are left, top, right, bottom. The right and bottom values pull those edges inwards
    // instead of moving the caption. The multi-line rows show that the placement flags have no
    // effect there and that only the DrawText format aligns the text.
    const Case cases[] = {
        {"centred", 0, 0, {0, 0, 0, 0}, 0},
        {"left", 0, QNB_TEXT_LEFT, {0, 0, 0, 0}, 0},
        {"right", 0, QNB_TEXT_RIGHT, {0, 0, 0, 0}, 0},
        {"top", 0, QNB_TEXT_TOP, {0, 0, 0, 0}, 0},
        {"bottom", 0, QNB_TEXT_BOTTOM, {0, 0, 0, 0}, 0},
        {"left and right", 0, QNB_TEXT_LEFT | QNB_TEXT_RIGHT, {0, 0, 0, 0}, 0},
        {"right and bottom, offsets", 0, QNB_TEXT_RIGHT | QNB_TEXT_BOTTOM, {3, 2, 6, 4}, 0},
        {"centred, offsets", 0, 0, {7, 5, 0, 0}, 0},
        {"multi-line", QNB_MULTILINE, QNB_TEXT_RIGHT | QNB_TEXT_BOTTOM, {3, 2, 6, 4}, DT_WORDBREAK},
        {"multi-line, centred format", QNB_MULTILINE, QNB_TEXT_LEFT, {0, 0, 0, 0}, DT_CENTER | DT_WORDBREAK},
    };
    const int w = 90, h = 40;
    for (const Case& c : cases)
    {
        Painter p(w, h, kFill);
        UseCrispFonts(p.drawer);
        UseSlotColors(p.drawer);
        // The picture covers the whole control, so the image has a single plain ground that
        // ReferenceCaption can reproduce.
        p.drawer.StandardDIB = btntest::SolidPicture(w, h, Rgb(1, 99, 2));
        SetCaption(p, caption);
        p.control.Flags = c.flags;
        p.drawer.ButtonFlags = c.placement;
        p.drawer.TextOffset = CQNRect<int>(c.offset.left, c.offset.top, c.offset.right, c.offset.bottom);
        p.drawer.TextFormat = c.format;
        const Image32 image = p.Repaint(&Drawer::DrawStandard);

        // Where the caption belongs, worked out here from its extent in the drawer's font.
        const SIZE e = Extent(p, caption);
        // Multi-line captions keep this full rectangle and are changed only by the offsets below.
        RECT at = {0, 0, w, h};
        if ((c.flags & QNB_MULTILINE) == 0)
        {
            // Each half is rounded down on its own, which differs from halving the difference: an
            // extent of 31 in a width of 90 gives 45 - 15 = 30, while (90 - 31) / 2 gives 29.
            // Rewriting this would move the reference by a pixel.
            at.left = w / 2 - e.cx / 2;
            at.top = h / 2 - e.cy / 2;
            if (c.placement & QNB_TEXT_LEFT)
                at.left = 1;
            // Tested after the left flag, so right wins when both are set, as the "left and right"
            // row expects.
            if (c.placement & QNB_TEXT_RIGHT)
                at.left = w - e.cx;
            // Unlike the other placements, top also closes the rectangle's lower edge, just under
            // the text.
            if (c.placement & QNB_TEXT_TOP)
                at = RECT{at.left, 1, at.right, 1 + e.cy};
            if (c.placement & QNB_TEXT_BOTTOM)
                at.top = h - e.cy;
        }
        // Offsets are applied after placement, and DrawText clips at the rectangle. In the "right
        // and bottom, offsets" row the left edge is 90 - cx + 3 and the right edge 90 - 6 = 84, so
        // the rectangle is 9 pixels narrower than the text and the end of the caption is cut off
        // in the reference too.
        at.left += c.offset.left;
        at.top += c.offset.top;
        at.right -= c.offset.right;
        at.bottom -= c.offset.bottom;
        const Image32 expected = ReferenceCaption(p, caption, at, c.format, Rgb(1, 99, 2), kSlotColors[0]);
        EXPECT_TRUE(qntest::ImagesMatch(image, expected, std::string("caption-") + c.what)) << c.what;
    }
}

TEST(ButtonPainting, TurnedCaptionThroughGdiPlus)
{
    for (int bits : {24, 32})
    {
        Painter p(120, 40, kFill);
        UseSlotColors(p.drawer);
        p.drawer.StandardDIB = btntest::SolidPicture(120, 40, Rgb(1, 99, 2), bits, 255);
        SetCaption(p, "Turned");
        p.drawer.TextRotation = 6;
        const Image32 image = p.Repaint(&Drawer::DrawStandard);
        // Turned text is not compared pixel by pixel; only its presence and a minimum height are
        // checked, for both picture depths.
        const RECT ink = qntest::InkBounds(image, Rgb(1, 99, 2));
        EXPECT_LT(ink.left, ink.right) << bits << "-bit picture: the caption shows";
        EXPECT_GT(ink.bottom - ink.top, 8) << bits;
    }
}

TEST(ButtonPainting, AlphaCaptionOverAPremultipliedPictureKeepsAlphaWhereTheInkIs)
{
    Painter p(90, 30, 0);
    p.drawer.TextColor = RGBAColor<short>(255, 255, 255, 255);
    p.drawer.StandardDIB = btntest::SolidPicture(90, 30, Rgb(0, 0, 0), 32, 0); // transparent
    SetCaption(p, "Alpha");
    const Image32 image = p.Repaint(&Drawer::DrawStandard);
    // The test never switches this on itself, so it must come from painting the 32-bit picture.
    EXPECT_TRUE(p.rc.IsAlphaChannelUsed());
    int inked = 0;
    // Starts inside out, so the first inked pixel sets all four sides: a pixel at (40, 12) gives
    // 40, 12, 41, 13. Right and bottom are exclusive.
    RECT ink = {90, 30, 0, 0};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 90; ++x)
        {
            const uint32_t alpha = image.at(x, y) >> 24;
            if (alpha == 0)
            {
                EXPECT_EQ(image.rgb(x, y), 0u) << "premultiplied: no colour without alpha";
                continue;
            }
            ++inked;
            // The explicit LONG is needed because the RECT members are LONG and x and y are int,
            // from which std::min and std::max cannot deduce one type.
            ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                       std::max<LONG>(ink.bottom, y + 1)};
        }
    EXPECT_GT(inked, 20);
    // Together with the next check this asks for a margin of at least 10 pixels at either side of
    // the 90-pixel width, so a caption pushed to an edge fails.
    EXPECT_GT(ink.left, 10) << "the caption stays where it is centred";
    EXPECT_LT(ink.right, 80);
}

TEST(ButtonPainting, MarkupCaptionFollowsATextChange)
{
    Painter p(160, 30, kFill);
    UseSlotColors(p.drawer);
    p.drawer.StandardDIB = btntest::SolidPicture(160, 30, Rgb(1, 99, 2));
    p.control.ExtendedFlags = QNB_XFLG_MARKUPTEXTFORMAT;
    SetCaption(p, "I");
    const RECT narrow = qntest::InkBounds(p.Repaint(&Drawer::DrawStandard), Rgb(1, 99, 2));
    ASSERT_LT(narrow.left, narrow.right) << "the markup caption shows";
    // Assigned without SetCaption, so the test does not add the text-changed state again; the new
    // text must still show up in the next paint.
    p.control.Text = CString("WWWWWW");
    const RECT wide = qntest::InkBounds(p.Repaint(&Drawer::DrawStandard), Rgb(1, 99, 2));
    // Six wide letters against one narrow one. A caption left over from the first paint would have
    // the same width and fail.
    EXPECT_GT(wide.right - wide.left, 3 * (narrow.right - narrow.left));
    // The text stays the same from here, so a shift of the left ink edge can only come from the
    // new format.
    p.drawer.TextFormat = DT_RIGHT;
    const RECT right = qntest::InkBounds(p.Repaint(&Drawer::DrawStandard), Rgb(1, 99, 2));
    EXPECT_GT(right.left, wide.left) << "a new format reaches the document too";
}

TEST(ButtonPainting, MarkerFillAndEtchedFrame)
{
    // The marker is 12 x 8 inside a 20 x 14 control, leaving a rim of kFill on every side that
    // would reveal painting outside it.
    const int L = 4, T = 3, R = 16, B = 11, W = R - L, H = B - T;
    const uint32_t dark = Rgb(129, 130, 135), light = Rgb(242, 242, 242);
    for (bool border : {false, true})
    {
        Painter p(20, 14, kFill);
        UseSlotColors(p.drawer);
        p.drawer.MarkerRect = CQNRect<int>(L, T, R, B);
        p.drawer.MarkerStyle = border ? QNB_MST_BORDER : 0;
        const Image32 image = p.Repaint(&Drawer::DrawStandard);
        Image32 expected(20, 14, kFill);
        expected.Fill(RECT{L, T, R, B}, kSlotColors[7]);
        if (border)
        {
            // From the frame's table: dark across the top, down the right, across the bottom, down the
            // left; light down the far right and across the far bottom.
            expected.Fill(RECT{L, T, L + W - 1, T + 1}, dark);
            expected.Fill(RECT{R - 2, T, R - 1, T + H - 1}, dark);
            expected.Fill(RECT{L, B - 2, L + W - 1, B - 1}, dark);
            expected.Fill(RECT{L, T, L + 1, T + H - 1}, dark);
            // The light lines are the outermost ones at right and bottom and start one pixel in.
            // So (15, 3) and (4, 10) keep the marker colour, while (15, 10), where both light
            // lines meet, is light.
            expected.Fill(RECT{R - 1, T + 1, R, T + H}, light);
            expected.Fill(RECT{L + 1, B - 1, L + W, B}, light);
        }
        EXPECT_TRUE(qntest::ImagesMatch(image, expected, border ? "marker-border" : "marker"));
    }

    Painter p(20, 14, kFill);
    p.drawer.MarkerDIB = btntest::SolidPicture(5, 4, Rgb(9, 8, 7));
    p.drawer.MarkerRect = CQNRect<int>(L, T, R, B);
    Image32 image = p.Repaint(&Drawer::DrawStandard);
    EXPECT_TRUE(qntest::RegionIs(image, RECT{L, T, L + 5, T + 4}, Rgb(9, 8, 7))) << "the picture at its own size";
    // Pixel (10, 8) is inside the marker rectangle but outside the 5 x 4 picture. It must keep
    // kFill, so the picture is not stretched and no marker colour is filled in around it.
    EXPECT_EQ(image.rgb(L + 6, T + 5), kFill);
    p.drawer.MarkerRect = CQNRect<int>(L, T, L, B);
    // Clears the marker left by the previous paint; without a picture the drawer does not fill the
    // background and would leave it standing.
    p.Fill(kFill);
    image = p.Repaint(&Drawer::DrawStandard);
    EXPECT_TRUE(qntest::RegionIs(image, RECT{0, 0, 20, 14}, kFill)) << "a marker of no width is not painted";
}

TEST(ButtonPainting, DottedFocusFrame)
{
    Painter p(4, 3, 0);
    p.control.AddState(QNSTATE_FOCUSLOOK);
    const Image32 image = p.Repaint(&Drawer::DrawStandard);
    Image32 expected(4, 3, 0);
    // These are the border pixels whose x + y is odd. (3, 1) has an even sum and stays dark, and
    // (2, 1) is odd but not on the border.
    for (POINT dot : {POINT{1, 0}, POINT{3, 0}, POINT{0, 1}, POINT{3, 2}, POINT{1, 2}})
        expected.at(dot.x, dot.y) = Rgb(255, 255, 255);
    EXPECT_TRUE(qntest::ImagesMatch(image, expected, "dotted"));

    // Insets move it in; on a context holding alpha the outline is drawn opaque.
    Painter q(30, 20, 0);
    q.control.AddState(QNSTATE_FOCUSLOOK);
    tagsQNBBorderStyle style = q.drawer.BorderStyle.Get();
    // In a 30 x 20 control these insets put the frame from 5 to 25 across and from 4 to 16 down,
    // the bounds checked below with one pixel of tolerance.
    style.insets = RECT{5, 4, 5, 4};
    style.color = RGB(255, 255, 255);
    q.drawer.BorderStyle = style;
    q.rc.SetAlphaChannelUsed(true);
    const Image32 alpha = q.Repaint(&Drawer::DrawStandard);
    const RECT ink = qntest::InkBounds(alpha, 0);
    EXPECT_NEAR(ink.left, 5, 1);
    EXPECT_NEAR(ink.top, 4, 1);
    EXPECT_NEAR(ink.right, 25, 1);
    EXPECT_NEAR(ink.bottom, 16, 1);
    int opaque = 0;
    // Counts pixels that have both a colour and full alpha, so an outline written with zero alpha
    // would not be counted.
    for (uint32_t px : alpha.pixels)
        opaque += (px & 0xFFFFFF) != 0 && (px >> 24) == 0xFF ? 1 : 0;
    EXPECT_GT(opaque, 20);
}

TEST(ButtonPainting, FilledAndPenDrawnFocusFrames)
{
    const uint32_t frame = kSlotColors[6], pen = Rgb(0, 0, 255);
    struct Case
    {
        const char* what;
        WORD style;
        SIZE corner;
        std::vector<RECT> framed; // pixels in the frame colour
        std::vector<RECT> clear;  // pixels left alone
    };
    // Corner sizes are pixels in the absolute row: bars 5 long across and 3 down, 2 thick. In the
    // relative row, 4 and 2 give bars of 5 both ways, matching 20 / 4 and 10 / 2. The complete row
    // expects the full edges despite its corner size.
    const Case cases[] = {
        {"absolute corners", QNB_BST_FILLSOLID | QNB_BST_ABSOLUTE, {5, 3},
         {{0, 8, 5, 10}, {0, 7, 2, 10}, {15, 8, 20, 10}, {18, 0, 20, 3}, {0, 0, 5, 2}},
         {{5, 2, 15, 8}, {6, 0, 14, 2}, {2, 3, 18, 7}}},
        {"complete", QNB_BST_FILLSOLID | QNB_BST_COMPLETE, {6, 6}, {{0, 0, 20, 2}, {0, 8, 20, 10}, {0, 0, 2, 10}},
         {{2, 2, 18, 8}}},
        {"relative", QNB_BST_FILLSOLID | QNB_BST_RELATIVE, {4, 2}, {{0, 0, 5, 2}, {15, 8, 20, 10}, {0, 0, 2, 5}},
         {{5, 0, 15, 2}, {2, 5, 18, 8}}},
    };
    for (const Case& c : cases)
    {
        Painter p(20, 10, kFill);
        UseSlotColors(p.drawer);
        p.control.AddState(QNSTATE_FOCUSLOOK);
        tagsQNBBorderStyle style;
        style.style = c.style;
        style.lineWidth = 2;
        style.cornerSize = c.corner;
        // Differs from the frame colour, so the checks show which of the two colours the bars
        // took.
        style.color = RGB(0, 0, 255);
        p.drawer.BorderStyle = style;
        p.drawer.BorderColor = Color(frame); // set afterwards: it wins for the bars
        const Image32 image = p.Repaint(&Drawer::DrawStandard);
        for (const RECT& r : c.framed)
            EXPECT_TRUE(qntest::RegionIs(image, r, frame)) << c.what;
        for (const RECT& r : c.clear)
            EXPECT_TRUE(qntest::RegionIs(image, r, kFill)) << c.what;
    }

    // Pen corners in the style's own colour, also when the frame colour was set afterwards.
    Painter p(20, 10, kFill);
    // Set both before and after the style, so the pen corners must keep the style's blue whichever
    // assignment came last.
    p.drawer.BorderColor = Color(frame);
    p.control.AddState(QNSTATE_FOCUSLOOK);
    tagsQNBBorderStyle style;
    style.style = QNB_BST_PENCORNERS | QNB_BST_ABSOLUTE;
    style.lineWidth = 1;
    style.cornerSize = SIZE{4, 3};
    style.color = RGB(0, 0, 255);
    p.drawer.BorderStyle = style;
    p.drawer.BorderColor = Color(frame);
    const Image32 image = p.Repaint(&Drawer::DrawStandard);
    // One-pixel pen, its middle at 1 pixel in: bottom-left from (5, 9) to (1, 9) to (1, 6).
    EXPECT_TRUE(qntest::RegionIs(image, RECT{2, 9, 5, 10}, pen));
    EXPECT_TRUE(qntest::RegionIs(image, RECT{1, 7, 2, 9}, pen));
    EXPECT_TRUE(qntest::RegionIs(image, RECT{16, 1, 19, 2}, pen)) << "top-right";
    // The middle of the control must stay untouched, so the pen draws corners only and fills
    // nothing.
    EXPECT_TRUE(qntest::RegionIs(image, RECT{6, 3, 14, 8}, kFill));
}

TEST(ButtonPainting, NoFocusFrameWithoutTheFocusLookOrWithItsFlag)
{
    // Variant 0 has the focus look and the flag, variant 1 the flag without the look, variant 2
    // the look without the flag. Only variant 2 may change any pixel.
    for (int variant = 0; variant < 3; ++variant)
    {
        Painter p(20, 10, kFill);
        if (variant != 1)
            p.control.AddState(QNSTATE_FOCUSLOOK);
        if (variant != 2)
            p.control.Flags = QNB_NO_FOCUSFRAME;
        if (variant == 2)
            p.control.Flags = 0;
        const Image32 image = p.Repaint(&Drawer::DrawStandard);
        EXPECT_EQ(qntest::RegionIs(image, RECT{0, 0, 20, 10}, kFill), variant != 2) << variant;
    }
}

TEST(ButtonPainting, DisabledGreyCopy)
{
    // Plain average of the three channels, rounded down: (30, 60, 90) gives 60 in each channel.
    auto grey = [](uint32_t rgb) {
        const int g = (((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF)) / 3;
        return Rgb(g, g, g);
    };
    Painter p(30, 12, kFill);
    CQN_DIB sheet;
    GiveAllPictures(p, sheet);
    UseSlotColors(p.drawer);
    // Removes the disabled picture that GiveAllPictures has just set, which is the condition for
    // the grey copy being made from another picture.
    p.drawer.DisabledDIB = Drawer::DIBPtr();

    // Under the mouse: the hover picture.
    p.control.AddState(QNSTATE_MOUSEOVER);
    EXPECT_EQ(p.Repaint(&Drawer::DrawDisabled).rgb(5, 5), grey(SlotColor(7)));
    // Must go before the next checks, otherwise the hover picture would be chosen again.
    p.control.RemoveState(QNSTATE_MOUSEOVER);

    // Otherwise the picture of the previous paint, then, with none left, the standard picture.
    p.Repaint(&Drawer::DrawPressed);
    EXPECT_EQ(p.Repaint(&Drawer::DrawDisabled).rgb(5, 5), grey(SlotColor(5)));
    // The disabled paint leaves no current picture behind, so the same call repeated below falls
    // back to picture 0 instead of giving picture 5 again.
    EXPECT_FALSE(p.drawer.CurrentDIB.Get());
    EXPECT_EQ(p.Repaint(&Drawer::DrawDisabled).rgb(5, 5), grey(SlotColor(0)));

    // A grey level of 0 keeps the colours.
    const float previous = CQN_UniButtonGUIBase::SetGreyLevel(0.0f);
    EXPECT_EQ(p.Repaint(&Drawer::DrawDisabled).rgb(5, 5), SlotColor(0));
    EXPECT_EQ(CQN_UniButtonGUIBase::SetGreyLevel(previous), 0.0f);

    // The check mark's disabled picture is a picture of its own: no grey copy.
    p.control.AddState(QNSTATE_CHECKED);
    p.drawer.CheckMarkDisabledDIBIndex = 2;
    EXPECT_EQ(p.Repaint(&Drawer::DrawDisabled).rgb(5, 5), SlotColor(2));
    p.control.RemoveState(QNSTATE_CHECKED);

    // An emptied disabled picture shows the background fill, not the grey copy.
    Painter q(30, 12, kFill);
    CQN_DIB qSheet;
    GiveAllPictures(q, qSheet);
    UseSlotColors(q.drawer);
    // Unlike assigning an empty DIBPtr above, loading with 0 counts as a deliberate empty picture,
    // so no grey copy takes its place.
    ASSERT_EQ(q.drawer.LoadDIB(QNB_DIB_DISABLED, 0), 1);
    EXPECT_EQ(q.Repaint(&Drawer::DrawDisabled).rgb(5, 5), kSlotColors[5]);
}

TEST(ButtonPainting, AValidDrawingLeavesABufferedContextAlone)
{
    // A second disabled paint without invalidation keeps caption, marker and frame on the grey copy.
    Painter p(60, 24, kFill);
    CQN_DIB sheet;
    GiveAllPictures(p, sheet);
    UseCrispFonts(p.drawer);
    UseSlotColors(p.drawer);
    p.drawer.DisabledDIB = Drawer::DIBPtr();
    SetCaption(p, "Off");
    p.control.AddState(QNSTATE_FOCUSLOOK);
    p.drawer.MarkerRect = CQNRect<int>(2, 2, 8, 8);
    const Image32 first = p.Repaint(&Drawer::DrawDisabled);
    EXPECT_EQ(first.rgb(4, 4), SlotColor(QNB_DIB_MARKER)) << "the marker picture";
    // Paint, unlike Repaint, does not invalidate first, so the image must equal the one already in
    // the context.
    const Image32 second = p.Paint(&Drawer::DrawDisabled);
    EXPECT_TRUE(qntest::ImagesMatch(second, first, "disabled-repaint"));

    // Buffered and valid: nothing is painted at all.
    p.Fill(kFill);
    EXPECT_TRUE(qntest::RegionIs(p.Paint(&Drawer::DrawDisabled), RECT{0, 0, 60, 24}, kFill));

    // Unbuffered (virtual blitting): every call paints, into the reference DC.
    Painter u(30, 12, kFill);
    u.rc.Flags = CQNControlRC::ModeVirtualBlitting;
    u.drawer.StandardDIB = btntest::SolidPicture(30, 12, Rgb(1, 99, 2));
    for (int round = 0; round < 2; ++round)
    {
        // A new target for each round, so the second round cannot pass on pixels left by the
        // first.
        qntest::TestDib target(30, 12, kFill);
        u.rc.BeginDrawing(CDC::FromHandle(target.dc()));
        u.drawer.DrawStandard(&u.rc, &u.control);
        // Drawing is closed before the target is read back.
        u.rc.EndDrawing();
        EXPECT_EQ(target.Read().rgb(15, 6), Rgb(1, 99, 2)) << "round " << round;
        // The drawing is reported valid after the first round, yet the second must paint again:
        // validity alone does not allow skipping when nothing is buffered.
        EXPECT_TRUE(u.drawer.getIsVisualRepresentationValid());
    }
}

TEST(ButtonPainting, CallbacksToTheWindow)
{
    Painter p(40, 16, kFill);
    DrawRecorder recorder;
    // A mask of 0 does not filter: background, text and icon callbacks all arrive below.
    p.drawer.CQN_UniButtonGUIBaseListenerAccu::registerListener(&recorder, 0);
    p.control.CtrlID = 812;
    // A made-up handle that the test only compares and the listener never draws.
    p.drawer.Icon = reinterpret_cast<HICON>(0x77);
    p.drawer.IconRect = CQNRect<int>(1, 2, 3, 4);
    p.Repaint(&Drawer::DrawStandard);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"background", "icon"})) << "no caption: no text callback";
    EXPECT_EQ(recorder.iconSeen, reinterpret_cast<HICON>(0x77));
    EXPECT_EQ(recorder.iconRect, CRect(1, 2, 3, 4));
    // Runs before the first clear of calls. Later only calls is emptied, so senders and ids would
    // no longer line up with it.
    for (size_t i = 0; i < recorder.calls.size(); ++i)
    {
        EXPECT_EQ(recorder.senders[i], static_cast<void*>(&p.drawer));
        EXPECT_EQ(recorder.ids[i], 812);
    }

    recorder.calls.clear();
    SetCaption(p, "Cap");
    p.Repaint(&Drawer::DrawPressed);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"background", "text", "icon"}));
    // The text callback receives the whole control here, not the extent of the caption.
    EXPECT_EQ(recorder.textRect, CRect(0, 0, 40, 16));

    // A valid buffered drawing calls nobody; a mask limits the callbacks.
    recorder.calls.clear();
    p.Paint(&Drawer::DrawPressed);
    EXPECT_TRUE(recorder.calls.empty());
    // Registers the same listener again, now with a mask. The single "icon" entry below shows that
    // this replaces the earlier registration instead of adding to it.
    p.drawer.CQN_UniButtonGUIBaseListenerAccu::registerListener(&recorder, CQN_UniButtonGUIBaseListenerAccu::MaskIconDraw);
    p.Repaint(&Drawer::DrawPressed);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"icon"}));
    // The recorder is declared after the painter and so is destroyed first; unregistering keeps
    // the drawer from holding a pointer to it.
    p.drawer.CQN_UniButtonGUIBaseListenerAccu::unregisterListener(&recorder);
}
