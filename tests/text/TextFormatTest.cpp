// Text formats: one format's font, colour, margins and flags, and several texts drawn per state.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "QNMultipleTextFormat.h"
#include "QNTextFormat.h"
#include "QnTestCapture.h"
#include "QnTestImage.h"

using qntest::Image32;
using qntest::Rgb;
using qntest::TestDib;

namespace
{
// White without a fourth byte. The colour checks below mask each pixel with 0xFFFFFF before
// comparing, so whatever the high byte of a 32-bit DIB pixel holds does not count as a difference.
constexpr uint32_t kFormatWhite = 0xFFFFFF;

// Ink on the white the tests draw on.
RECT InkBounds(const Image32& image)
{
    return qntest::InkBounds(image, kFormatWhite);
}

// The tests assert this before they use the other edges, because the edges of a picture without
// ink say nothing about where text was drawn.
bool HasInk(const RECT& ink)
{
    return ink.left < ink.right;
}

// A negative height asks for the character height, a positive one for the cell height.
// Antialiasing is off so that ink has exactly the text colour, which the pixel checks rely on.
// Zeroing the structure also fixes the bytes behind the face name, so that two of them can be
// compared with memcmp. The face name has to fit lfFaceName with its terminator.
LOGFONTA Font(int height, const char* face = "Arial")
{
    LOGFONTA font = {};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfQuality = NONANTIALIASED_QUALITY;
    std::strcpy(font.lfFaceName, face);
    return font;
}

// Each call draws on a fresh white picture, so the result holds the ink of this one draw. DrawText
// takes the rectangle by reference and changes it; pass used to see what became of it.
Image32 DrawFormat(CQNTextFormat& format, const char* text, int width, int height, CRect* used = nullptr)
{
    TestDib dib(width, height, kFormatWhite);
    CDC* dc = CDC::FromHandle(dib.dc());
    CRect rect(0, 0, width, height);
    format.DrawText(dc, CString(text), rect);
    if (used)
        *used = rect;
    return dib.Read();
}
} // namespace

TEST(TextFormat, ANewFormatDrawsCentredOnOneLineInBlack)
{
    CQNTextFormat format;
    EXPECT_EQ(format.GetDrawTextFormat(), UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS));
    EXPECT_EQ(format.GetTextColor(), COLORREF(0));
    EXPECT_TRUE(format.GetMargins().IsRectNull());

    Image32 shown = DrawFormat(format, "Centred", 200, 60);
    RECT ink = InkBounds(shown);
    ASSERT_TRUE(HasInk(ink));
    // Compares the free space on both sides: ink from 78 to 121 leaves 78 on the left and 200 -
    // 121 = 79 on the right. The tolerance allows for the uneven side bearings of the glyphs.
    EXPECT_NEAR(ink.left, 200 - ink.right, 3) << "horizontally centred";
    EXPECT_NEAR(ink.top, 60 - ink.bottom, 4) << "vertically centred";
    int darkest = 255;
    for (uint32_t p : shown.pixels)
        darkest = std::min(darkest, int(p & 0xFF));
    EXPECT_EQ(darkest, 0) << "black text";

    // Text that does not fit is cut and ends in an ellipsis: the same pixels as the cut text the
    // platform measures for that rectangle, drawn whole with the format's own font.
    const char* const caption = "A rather long caption that cannot fit";
    Image32 wide = DrawFormat(format, caption, 60, 30);
    // The font is made by a draw, so the format has to draw before the expected picture can borrow
    // its font.
    ASSERT_NE(format.GetFont(), nullptr);
    TestDib expected(60, 30, kFormatWhite);
    HGDIOBJ old = SelectObject(expected.dc(), format.GetFont()->GetSafeHandle());
    // DT_MODIFYSTRING writes the shortened text back and can make the string a little longer than
    // it was, so the buffer has room well beyond the caption's 37 characters.
    char cut[64] = {};
    std::strcpy(cut, caption);
    RECT measured = {0, 0, 60, 30};
    // DT_CALCRECT measures without drawing; this call only serves to get the cut text into the
    // buffer.
    DrawTextA(expected.dc(), cut, -1, &measured,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING | DT_CALCRECT);
    const std::string shortened = cut;
    ASSERT_LT(shortened.size(), std::strlen(caption));
    ASSERT_EQ(shortened.substr(shortened.size() - 3), "...");
    SetBkMode(expected.dc(), TRANSPARENT);
    SetTextColor(expected.dc(), RGB(0, 0, 0));
    RECT whole = {0, 0, 60, 30};
    // Without DT_END_ELLIPSIS the text that was cut already is drawn as it stands and cannot be
    // shortened a second time.
    DrawTextA(expected.dc(), shortened.c_str(), -1, &whole, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    // The font still belongs to the format, so it is taken out of the DC before either of them is
    // destroyed.
    SelectObject(expected.dc(), old);
    EXPECT_TRUE(qntest::ImagesMatch(wide, expected.Read(), "ellipsis")) << "shown: " << shortened;
}

TEST(TextFormat, MarginsInsetTheCallersRectangle)
{
    CQNTextFormat format;
    LOGFONTA font = Font(-12);
    format.SetLogFont(&font);
    format.SetMargins(CRect(2, 3, 4, 5));
    format.SetDrawTextFormat(DT_LEFT | DT_TOP | DT_SINGLELINE);
    format.SetTextColor(RGB(200, 0, 0));

    CRect used;
    Image32 shown = DrawFormat(format, "Wg", 100, 50, &used);
    // The right and bottom margins count inwards from the far edges: 100 - 4 = 96 and 50 - 5 = 45.
    // The caller sees the inset rectangle because DrawText changes it in place.
    EXPECT_EQ(used, CRect(2, 3, 96, 45));
    RECT ink = InkBounds(shown);
    ASSERT_TRUE(HasInk(ink));
    EXPECT_GE(ink.left, 2);
    // Up to two pixels of side bearing may lie between the left margin and the first ink.
    EXPECT_LE(ink.left, 4);
    EXPECT_GE(ink.top, 3);
    // Every pixel that is not background must have the exact text colour, which holds only for a
    // font without antialiasing.
    for (uint32_t p : shown.pixels)
        if ((p & 0xFFFFFF) != kFormatWhite)
        {
            ASSERT_EQ(p & 0xFFFFFF, Rgb(200, 0, 0));
        }

    // GetMargins hands out the stored margins.
    format.GetMargins().left = 10;
    EXPECT_EQ(format.GetMargins(), CRect(10, 3, 4, 5));
}

TEST(TextFormat, DrawingLeavesTheDCAsItWas)
{
    CQNTextFormat format;
    LOGFONTA font = Font(-20);
    format.SetLogFont(&font);
    format.SetTextColor(RGB(1, 2, 3));
    TestDib dib(100, 40, kFormatWhite);
    CDC* dc = CDC::FromHandle(dib.dc());
    // Values that differ from the format's own text colour and background mode, so that a setting
    // left behind by the draw would show.
    SetTextColor(dib.dc(), RGB(9, 8, 7));
    SetBkMode(dib.dc(), OPAQUE);
    HGDIOBJ before = GetCurrentObject(dib.dc(), OBJ_FONT);

    CRect rect(0, 0, 100, 40);
    int height = format.DrawText(dc, CString("Text"), rect);
    EXPECT_GT(height, 10);
    EXPECT_EQ(GetTextColor(dib.dc()), RGB(9, 8, 7));
    EXPECT_EQ(GetBkMode(dib.dc()), OPAQUE);
    // Comparing the handles shows that the format's font was selected out again; a font still
    // selected into a DC cannot be deleted properly.
    EXPECT_EQ(GetCurrentObject(dib.dc(), OBJ_FONT), before);
    ASSERT_NE(format.GetFont(), nullptr);
    EXPECT_NE(format.GetFont()->GetSafeHandle(), nullptr);

    CRect untouched(0, 0, 10, 10);
    EXPECT_EQ(format.DrawText(nullptr, CString("x"), untouched), 0);
    EXPECT_EQ(untouched, CRect(0, 0, 10, 10));
}

TEST(TextFormat, TheFontIsMadeOnceFromTheFirstDraw)
{
    LOGFONTA small = Font(-10);
    LOGFONTA large = Font(-30);
    CQNTextFormat format;
    format.SetLogFont(&small);
    RECT first = InkBounds(DrawFormat(format, "H", 80, 60));
    // The format already holds the font of its first draw, so a later SetLogFont does not change
    // the size of what it draws.
    format.SetLogFont(&large);
    RECT again = InkBounds(DrawFormat(format, "H", 80, 60));
    EXPECT_EQ(again.bottom - again.top, first.bottom - first.top);

    // The counterpart: a format that gets the large font before its first draw does use it. A
    // capital is about 0.7 of the character height, so roughly 21 pixels against 7, well over the
    // margin of 8.
    CQNTextFormat fresh;
    fresh.SetLogFont(&large);
    RECT big = InkBounds(DrawFormat(fresh, "H", 80, 60));
    EXPECT_GT(big.bottom - big.top, first.bottom - first.top + 8);
}

TEST(TextFormat, ACloneDrawsOnItsOwnAfterTheSourceIsGone)
{
    auto source = std::make_unique<CQNTextFormat>();
    LOGFONTA font = Font(-16);
    source->SetLogFont(&font);
    source->SetTextColor(RGB(0, 0, 200));
    source->SetMargins(CRect(1, 2, 3, 4));
    source->SetDrawTextFormat(DT_LEFT | DT_TOP | DT_SINGLELINE);
    // This draw gives the source a font, which decides whether the clone makes its own at once or
    // waits for its first draw, as the undrawn format at the end does.
    Image32 original = DrawFormat(*source, "Clone", 100, 40);

    std::unique_ptr<IQNTextFormat> clone(source->Clone());
    auto* copy = dynamic_cast<CQNTextFormat*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetFont(), nullptr) << "a clone of a drawn format makes its font at once";
    // Two separate font objects, so that the source can delete its own without taking the clone's
    // away.
    EXPECT_NE(copy->GetFont(), source->GetFont());
    EXPECT_EQ(copy->GetTextColor(), RGB(0, 0, 200));
    EXPECT_EQ(copy->GetMargins(), CRect(1, 2, 3, 4));
    EXPECT_EQ(copy->GetDrawTextFormat(), UINT(DT_LEFT | DT_TOP | DT_SINGLELINE));
    EXPECT_EQ(std::memcmp(&copy->GetLogFont(), &font, sizeof font), 0);
    // The source goes before the clone draws, so a clone that borrowed anything from it could not
    // give the same picture.
    source.reset();

    EXPECT_TRUE(qntest::ImagesMatch(DrawFormat(*copy, "Clone", 100, 40), original, "text_format_clone"));

    CQNTextFormat undrawn;
    std::unique_ptr<IQNTextFormat> lazy(undrawn.Clone());
    EXPECT_EQ(dynamic_cast<CQNTextFormat*>(lazy.get())->GetFont(), nullptr);
}

namespace
{
// A format that records what it is asked to draw and when it goes.
class RecordingFormat : public IQNTextFormat
{
  public:
    // The log is held by reference and is written to even by the destructor, so it has to be
    // declared before whatever owns the format.
    RecordingFormat(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    ~RecordingFormat() override { m_log.push_back("~" + m_name); }

    int DrawText(CDC*, const CString& text, CRect& rect) override
    {
        m_log.push_back(m_name + ":" + std::string(static_cast<const char*>(text)) + "@" + std::to_string(rect.left) +
                        "," + std::to_string(rect.top));
        // Spoils the rectangle on purpose, as margins would. If one rectangle were passed on from
        // text to text, the second entry would read @15,25 instead of @10,20.
        rect.DeflateRect(5, 5);
        return 1;
    }
    // The copy writes to the same log under a name with an apostrophe, so "b" becomes "b'" and
    // entries of copies can be told from those of their sources.
    IQNTextFormat* Clone() override { return new RecordingFormat(m_name + "'", m_log); }

  private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

using Log = std::vector<std::string>;
} // namespace

TEST(MultipleTextFormat, DrawsEveryKeyWithItsStatesFormatOrTheStandardOne)
{
    Log log;
    CQNMultipleTextFormat multi;
    // Text and format of a key may come in either order, and the keys are set as 3, 1, 2 to show
    // that drawing goes by ascending key.
    ASSERT_TRUE(multi.SetText(3, "three"));
    ASSERT_TRUE(multi.SetTextFormat(3, 0, new RecordingFormat("k3s0", log)));
    ASSERT_TRUE(multi.SetTextFormat(1, 2, new RecordingFormat("k1s2", log)));
    ASSERT_TRUE(multi.SetTextFormat(1, 0, new RecordingFormat("k1s0", log)));
    ASSERT_TRUE(multi.SetText(1, "one"));
    ASSERT_TRUE(multi.SetText(2, "no format"));

    TestDib dib(10, 10);
    RECT rect = {10, 20, 100, 80};
    // In state 2 key 1 has a format of its own, key 3 falls back to its state 0 format, and key 2
    // is skipped because it has text but no format.
    ASSERT_TRUE(multi.Draw(CDC::FromHandle(dib.dc()), &rect, 2));
    // Each text is inset from the rectangle given, not from the previous text's.
    EXPECT_EQ(log, (Log{"k1s2:one@10,20", "k3s0:three@10,20"}));
    EXPECT_EQ(rect.left, 10);

    log.clear();
    multi.Draw(CDC::FromHandle(dib.dc()), &rect, 0);
    // State 9 lies outside the states a format can be stored for and draws with the state 0
    // formats too.
    multi.Draw(CDC::FromHandle(dib.dc()), &rect, 9);
    EXPECT_EQ(log, (Log{"k1s0:one@10,20", "k3s0:three@10,20", "k1s0:one@10,20", "k3s0:three@10,20"}));

    EXPECT_FALSE(multi.Draw(nullptr, &rect, 0));
    EXPECT_FALSE(multi.Draw(CDC::FromHandle(dib.dc()), nullptr, 0));
}

TEST(MultipleTextFormat, OwnsItsFormats)
{
    Log log;
    {
        CQNMultipleTextFormat multi;
        // The container takes ownership when it accepts the format; the plain pointer is kept only
        // to hand the same format in again.
        auto* first = new RecordingFormat("first", log);
        ASSERT_TRUE(multi.SetTextFormat(1, 1, first));
        // The stored format handed in again stays.
        ASSERT_TRUE(multi.SetTextFormat(1, 1, first));
        // No destructor has run. Deleting the old format without first comparing it with the new
        // one would leave the container holding a dead pointer.
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(multi.GetTextFormat(1, 1), first);
        // A second format for the key and state replaces and deletes the first.
        ASSERT_TRUE(multi.SetTextFormat(1, 1, new RecordingFormat("second", log)));
        EXPECT_EQ(log, (Log{"~first"}));
        // A key that was made by its format alone answers an empty text, not a null pointer.
        EXPECT_EQ(multi.GetText(1)->GetLength(), 0);

        // Refused formats stay the caller's.
        RecordingFormat refused("refused", log);
        // States run from 0 to 3. The refused format lives on the stack, so the container must
        // neither keep nor delete it.
        EXPECT_FALSE(multi.SetTextFormat(1, 4, &refused));
        EXPECT_FALSE(multi.SetTextFormat(1, -1, &refused));
        EXPECT_FALSE(multi.SetTextFormat(2, 0, nullptr));
        EXPECT_FALSE(multi.SetText(2, nullptr));
        // The refused calls for key 2 have not left an empty entry behind.
        EXPECT_EQ(multi.GetCount(), 1u);
    }
    // Locals go in reverse order of declaration: first the refused format, then the container,
    // which deletes the second format.
    EXPECT_EQ(log, (Log{"~first", "~refused", "~second"}));
}

TEST(MultipleTextFormat, ACloneIsDeep)
{
    Log log;
    auto source = std::make_unique<CQNMultipleTextFormat>();
    source->SetTextFormat(5, 0, new RecordingFormat("a", log));
    source->SetTextFormat(5, 3, new RecordingFormat("b", log));
    source->SetText(5, "five");
    source->SetText(6, "six");
    std::unique_ptr<IQNMultipleTextFormat> clone(source->Clone());
    source.reset();
    // Only the source's formats are gone, with no entry for a copy. The order in which they are
    // deleted is not part of the test.
    EXPECT_THAT(log, ::testing::UnorderedElementsAre("~a", "~b"));

    log.clear();
    TestDib dib(10, 10);
    RECT rect = {0, 0, 50, 50};
    clone->Draw(CDC::FromHandle(dib.dc()), &rect, 3);
    // The apostrophe shows that the clone drew with its own copy of the state 3 format.
    EXPECT_EQ(log, (Log{"b':five@0,0"}));
    auto* copy = dynamic_cast<CQNMultipleTextFormat*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetCount(), 2u);
    // Key 6 was copied with its text although it has no format.
    EXPECT_EQ(copy->GetTextFormat(6, 0), nullptr);
}

TEST(MultipleTextFormat, DrawsRealFormatsIntoTheirOwnInsets)
{
    CQNMultipleTextFormat multi;
    auto* left = new CQNTextFormat();
    auto* right = new CQNTextFormat();
    LOGFONTA font = Font(-14);
    left->SetLogFont(&font);
    right->SetLogFont(&font);
    left->SetDrawTextFormat(DT_LEFT | DT_TOP | DT_SINGLELINE);
    right->SetDrawTextFormat(DT_LEFT | DT_TOP | DT_SINGLELINE);
    left->SetTextColor(RGB(255, 0, 0));
    right->SetTextColor(RGB(0, 0, 255));
    // Only the left margin is set, which moves this text to x = 60, clear of the other one.
    right->SetMargins(CRect(60, 0, 0, 0));
    multi.SetTextFormat(1, 0, left);
    multi.SetTextFormat(2, 0, right);
    multi.SetText(1, "L");
    multi.SetText(2, "R");

    TestDib dib(100, 30, kFormatWhite);
    RECT rect = {0, 0, 100, 30};
    // State 1 has no format for either key, so both fall back to state 0.
    ASSERT_TRUE(multi.Draw(CDC::FromHandle(dib.dc()), &rect, 1));
    Image32 shown = dib.Read();
    Image32 leftHalf(60, 30), rightHalf(40, 30);
    // Splits the picture at the right text's margin: column 59 is the last of the left part,
    // column 60 becomes column 0 of the right part. Each part may then hold one text colour only.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            (x < 60 ? leftHalf.at(x, y) : rightHalf.at(x - 60, y)) = shown.at(x, y);
    EXPECT_TRUE(HasInk(InkBounds(leftHalf)));
    EXPECT_TRUE(HasInk(InkBounds(rightHalf)));
    for (uint32_t p : leftHalf.pixels)
        EXPECT_TRUE((p & 0xFFFFFF) == kFormatWhite || (p & 0xFFFFFF) == Rgb(255, 0, 0));
    for (uint32_t p : rightHalf.pixels)
        EXPECT_TRUE((p & 0xFFFFFF) == kFormatWhite || (p & 0xFFFFFF) == Rgb(0, 0, 255));
}
