// The markup caption of a control: wrapping, parsing, keeping the previous caption on failure,
// laying out once per SetText.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <objbase.h>
#include <string>
#include <thread>
#include <vector>

#include "IQNMemoryRC.h"
#include "MarkupTestSupport.h"
#include "QNControlRC.h"
#include "QNMarkupTextDocument.h"
#include "QnTestCapture.h"

using qntest::FakeRenderTarget;

namespace
{
SmartPointer<LOGFONTA> Font(const char* face, int height)
{
    SmartPointer<LOGFONTA> font(new LOGFONTA());
    std::memset(font.GetPtr(), 0, sizeof(LOGFONTA));
    font->lfHeight = height;
    // Copying at most 31 of the 32 characters leaves the last byte zero, so a long face name is
    // cut but still terminated.
    std::strncpy(font->lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// Returns the texts as the fake target recorded them, in drawing order. Drawing also lays the
// document out if its layout is not valid, so a call to this helper changes what IsLayoutValid
// answers afterwards.
std::vector<std::string> DrawnTexts(CQNMarkupTextDocument& document, const RECT& rect)
{
    FakeRenderTarget target;
    document.Draw(target, rect);
    std::vector<std::string> texts;
    for (const auto& d : target.drawn)
        texts.push_back(d.text);
    return texts;
}
} // namespace

TEST(MarkupDocument, WrapsTheCaptionWithFontAndAlignment)
{
    LOGFONTA tahoma = {};
    tahoma.lfHeight = -11;
    std::strcpy(tahoma.lfFaceName, "Tahoma");
    struct Case
    {
        UINT flags;
        const LOGFONTA* font;
        const char* wrapped;
    };
    // Centre wins when DT_CENTER and DT_RIGHT are both set, and right and bottom are joined by
    // "|". DT_VCENTER, DT_SINGLELINE and DT_END_ELLIPSIS add no attribute. Without a font the face
    // and size fall back to built-in values.
    const Case cases[] = {
        {0, nullptr, "<textblock fontfamily=\"Quenor Corpid\" fontsize=\"14\"  >x</textblock>"},
        {DT_CENTER, &tahoma,
         "<textblock fontfamily=\"Tahoma\" fontsize=\"-11\" textalignment=\"center\" >x</textblock>"},
        {DT_CENTER | DT_RIGHT, nullptr,
         "<textblock fontfamily=\"Quenor Corpid\" fontsize=\"14\" textalignment=\"center\" >x</textblock>"},
        {DT_RIGHT | DT_BOTTOM, nullptr,
         "<textblock fontfamily=\"Quenor Corpid\" fontsize=\"14\" textalignment=\"right|bottom\" >x</textblock>"},
        {DT_BOTTOM, nullptr,
         "<textblock fontfamily=\"Quenor Corpid\" fontsize=\"14\" textalignment=\"bottom\" >x</textblock>"},
        {DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS, nullptr,
         "<textblock fontfamily=\"Quenor Corpid\" fontsize=\"14\"  >x</textblock>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CQNMarkupTextDocument::WrapCaption("x", c.flags, c.font), c.wrapped) << c.flags;

    // A face that fills its whole array is not read past its end.
    LOGFONTA full = {};
    // This leaves no terminating zero, so the length has to be bounded by the array: exactly
    // LF_FACESIZE letters are expected. The zero height is written as 0 and not replaced by the
    // default size.
    std::memset(full.lfFaceName, 'F', LF_FACESIZE);
    EXPECT_EQ(CQNMarkupTextDocument::WrapCaption("", 0, &full),
              "<textblock fontfamily=\"" + std::string(LF_FACESIZE, 'F') + "\" fontsize=\"0\"  ></textblock>");
}

TEST(MarkupDocument, ParsesWithTheControlsFontAndAlignment)
{
    CQNMarkupTextDocument document;
    // SetText answers 0 for success; markup that cannot be parsed gives 1.
    EXPECT_EQ(document.SetText("Hello <bold>big</bold> world", DT_CENTER | DT_BOTTOM, Font("Tahoma", 20)), 0);
    GraphicalEntityPtr root = document.GetParsedRoot();
    ASSERT_TRUE(root);
    std::vector<std::string> expected = {"Hello", "_", "big/b", "", "_", "world"};
    EXPECT_EQ(qntest::DescribeChildren(root), expected);
    auto* word = dynamic_cast<SimpleString*>(root->GetChild(0).GetPtr());
    EXPECT_EQ(word->GetFormat().faceName, "Tahoma");
    EXPECT_EQ(word->GetFormat().height, 20);

    // Centred in 100: "Hello big " fills the first line exactly, "world" (50) goes to the next.
    FakeRenderTarget target;
    document.Draw(target, RECT{5, 7, 105, 200});
    // Six entities lead to five draws, because the empty word after "big" is not drawn. That puts
    // "world" at index 4.
    ASSERT_EQ(target.drawn.size(), 5u);
    EXPECT_EQ(target.drawn[0].text, "Hello");
    EXPECT_EQ(target.drawn[0].rect.left, 5 + 0);
    EXPECT_EQ(target.drawn[0].rect.top, 7);
    EXPECT_EQ(target.drawn[4].text, "world");
    // The fake target makes a character half the font height wide, so "world" takes 5 * 10 = 50
    // and centring leaves (100 - 50) / 2 = 25 before it. The second line begins one font height,
    // 20, further down.
    EXPECT_EQ(target.drawn[4].rect.left, 5 + 25);
    EXPECT_EQ(target.drawn[4].rect.top, 7 + 20);
}

TEST(MarkupDocument, LaysOutForTheFirstRectangleAfterSetText)
{
    CQNMarkupTextDocument document;
    ASSERT_EQ(document.SetText("aa bb", 0, Font("Arial", 10)), 0);
    EXPECT_FALSE(document.IsLayoutValid());

    FakeRenderTarget wide;
    document.Draw(wide, RECT{0, 0, 100, 50});
    EXPECT_TRUE(document.IsLayoutValid());
    FakeRenderTarget narrow;
    // This rectangle is 10 wide, too narrow for the whole text of 5 * 5 = 25, so a new layout
    // would have wrapped it.
    document.Draw(narrow, RECT{30, 40, 40, 90});
    ASSERT_EQ(narrow.drawn.size(), 3u);
    // Still on one line: only the offset follows the new rectangle.
    EXPECT_EQ(narrow.drawn[2].rect.left, 30 + 15);
    // At font height 10 a character is 5 wide, so "aa" and the blank put "bb" at 3 * 5 = 15 from
    // the left edge.
    EXPECT_EQ(narrow.drawn[2].rect.top, 40);

    document.SetText("aa bb", 0, Font("Arial", 10));
    FakeRenderTarget relaid;
    document.Draw(relaid, RECT{0, 0, 10, 90});
    ASSERT_EQ(relaid.drawn.size(), 3u);
    // In a width of 10 "aa" fills the first line, the blank takes the second and "bb" lands on the
    // third, at 2 * 10 = 20.
    EXPECT_EQ(relaid.drawn[2].rect.top, 20) << "a new SetText lays out for the next rectangle";
}

TEST(MarkupDocument, MalformedMarkupKeepsThePreviousCaption)
{
    CQNMarkupTextDocument document;
    ASSERT_EQ(document.SetText("first caption", 0, SmartPointer<LOGFONTA>()), 0);
    EXPECT_EQ(DrawnTexts(document, RECT{0, 0, 500, 50}), (std::vector<std::string>{"first", " ", "caption"}));
    // Held for comparing pointers: after each failure the document must still have this very tree,
    // not an equal one.
    GraphicalEntityPtr parsed = document.GetParsedRoot();

    // The last entry is balanced by itself only inside the wrapping element: it closes that
    // textblock and opens another, which makes two roots and so no well-formed document.
    for (const char* bad : {"a < b", "<bold>open", "</bold>", "<a b>", "x</textblock><textblock>y"})
    {
        EXPECT_EQ(document.SetText(bad, 0, SmartPointer<LOGFONTA>()), 1) << bad;
        EXPECT_EQ(document.GetParsedRoot().GetPtr(), parsed.GetPtr());
        // Drawing had made the layout valid, so false here shows that SetText clears it even when
        // parsing fails.
        EXPECT_FALSE(document.IsLayoutValid()) << "the layout is redone after a failure too";
        EXPECT_EQ(DrawnTexts(document, RECT{0, 0, 500, 50}), (std::vector<std::string>{"first", " ", "caption"}))
            << bad;
    }
}

TEST(MarkupDocument, EmptyAndUnsetCaptionsDrawNothing)
{
    CQNMarkupTextDocument unset;
    // A document that was never given a caption can be drawn; it draws nothing and gets no layout
    // root.
    EXPECT_TRUE(DrawnTexts(unset, RECT{0, 0, 50, 50}).empty());
    EXPECT_FALSE(unset.GetLayoutRoot());

    CQNMarkupTextDocument empty;
    EXPECT_EQ(empty.SetText("", 0, SmartPointer<LOGFONTA>()), 0);
    // An empty caption is a successful parse with a root that has no children, whereas the failed
    // document below has no root at all.
    ASSERT_TRUE(empty.GetParsedRoot());
    EXPECT_EQ(empty.GetParsedRoot()->GetChildCount(), 0u);
    EXPECT_TRUE(DrawnTexts(empty, RECT{0, 0, 50, 50}).empty());

    // A failure with nothing parsed before leaves nothing to draw.
    CQNMarkupTextDocument failed;
    EXPECT_EQ(failed.SetText("<", 0, SmartPointer<LOGFONTA>()), 1);
    EXPECT_FALSE(failed.GetParsedRoot());
    EXPECT_TRUE(DrawnTexts(failed, RECT{0, 0, 50, 50}).empty());
}

TEST(MarkupDocument, CopiesShareOneState)
{
    CQNMarkupTextDocument document(7);
    // The copy refers to the same state as the original, so a caption set through one is seen
    // through the other, and both hand out the same tree.
    CQNMarkupTextDocument copy = document;
    copy.SetText("shared", 0, SmartPointer<LOGFONTA>());
    EXPECT_EQ(document.GetParameter(), 7);
    EXPECT_EQ(document.GetParsedRoot().GetPtr(), copy.GetParsedRoot().GetPtr());
}

TEST(MarkupDocument, LeavesComBalanced)
{
    // COM initialisation is counted per thread, so the check runs on a fresh thread with nothing
    // initialised before. Both a good and a bad caption are parsed, to cover the success and the
    // failure path.
    std::thread worker([] {
        CQNMarkupTextDocument document;
        EXPECT_EQ(document.SetText("good", 0, SmartPointer<LOGFONTA>()), 0);
        EXPECT_EQ(document.SetText("bad <", 0, SmartPointer<LOGFONTA>()), 1);
        // CoInitialize answers S_OK only if the thread had no initialisation outstanding; a
        // leftover one would give S_FALSE.
        HRESULT hr = CoInitialize(nullptr);
        EXPECT_EQ(hr, S_OK) << "COM was left initialised on the thread";
        // S_FALSE is a success as well and also needs its matching CoUninitialize.
        if (SUCCEEDED(hr))
            CoUninitialize();
    });
    worker.join();
}

namespace
{
// A render context of the test's own over a 32-bit DIB: no buffering of its own, the DIB is the DC.
class DibRenderContext : public IQNMemoryRC
{
  public:
    DibRenderContext(int width, int height, bool alpha, uint32_t fill) : m_dib(width, height, fill), m_alpha(alpha) {}
    void BeginDrawing(CDC*) override {}
    void EndDrawing() override {}
    bool Blt(CDC*, const CRect*, const BltParams*) override { return false; }
    bool Blt(CDC*, const CRect*, EBltMode) override { return false; }
    // FromHandle may return a temporary MFC wrapper, which callers must neither keep nor delete.
    CDC* GetDC() override { return m_noDC ? nullptr : CDC::FromHandle(m_dib.dc()); }
    bool IsBuffered() override { return true; }
    void SetAlphaChannelUsed(bool used) override { m_alpha = used; }
    bool IsAlphaChannelUsed() override { return m_alpha; }
    void Clear() override {}

    qntest::TestDib m_dib;
    bool m_alpha;
    // When set, GetDC answers null, which stands for a context with nothing to draw on.
    bool m_noDC = false;
};

// Pixels that differ from the fill (colour or alpha), and how many of them carry alpha.
struct Ink
{
    // The bounds start inside out, so the first inked pixel replaces all four edges. With no ink
    // they stay that way, so look at count before using them.
    RECT bounds = {1 << 30, 1 << 30, -1, -1};
    int count = 0;
    int withAlpha = 0;
};

Ink InkOf(const qntest::Image32& image, uint32_t fill)
{
    Ink ink;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.at(x, y) != fill)
            {
                ++ink.count;
                if (image.at(x, y) >> 24)
                    ++ink.withAlpha;
                ink.bounds.left = std::min<LONG>(ink.bounds.left, x);
                ink.bounds.top = std::min<LONG>(ink.bounds.top, y);
                // Right and bottom lie one past the last inked pixel: ink at x = 7 alone gives
                // left 7 and right 8.
                ink.bounds.right = std::max<LONG>(ink.bounds.right, x + 1);
                ink.bounds.bottom = std::max<LONG>(ink.bounds.bottom, y + 1);
            }
    return ink;
}
} // namespace

TEST(MarkupDocument, DrawsIntoARenderContextOnThePlainAndTheAlphaPath)
{
    for (bool alpha : {false, true})
    {
        // The caption sets no colour, so its text is black. On the plain path it needs a white
        // ground to show; on the alpha path it differs from the fill of 0 through its alpha.
        const uint32_t fill = alpha ? 0 : 0xFFFFFF;
        DibRenderContext rc(200, 60, alpha, fill);
        CQNMarkupTextDocument document;
        ASSERT_EQ(document.SetText("<bold>Hi</bold> there", DT_CENTER, Font("Arial", -16)), 0);
        const RECT rect = {20, 10, 180, 50};
        document.Draw(&rc, &rect);
        Ink ink = InkOf(rc.m_dib.Read(), fill);
        ASSERT_GT(ink.count, 30) << alpha;
        EXPECT_GE(ink.bounds.left, 20);
        EXPECT_GE(ink.bounds.top, 10);
        EXPECT_LE(ink.bounds.right, 180);
        EXPECT_LE(ink.bounds.bottom, 50);
        // Centred within the rectangle.
        EXPECT_NEAR(ink.bounds.left - 20, 180 - ink.bounds.right, 4) << alpha;
        // On the alpha path each inked pixel has to carry alpha; on the plain path none may.
        if (alpha)
            EXPECT_EQ(ink.withAlpha, ink.count);
        else
            EXPECT_EQ(ink.withAlpha, 0);
    }
}

TEST(MarkupDocument, DrawsNothingWithoutAContextOrDC)
{
    CQNMarkupTextDocument document;
    ASSERT_EQ(document.SetText("text", 0, SmartPointer<LOGFONTA>()), 0);
    RECT rect = {0, 0, 50, 20};
    document.Draw(static_cast<IQNMemoryRC*>(nullptr), &rect);
    DibRenderContext rc(50, 20, false, 0xFFFFFF);
    rc.m_noDC = true;
    document.Draw(&rc, &rect);
    // The layout stays pending, so a later Draw with a usable context still lays out for its own
    // rectangle.
    EXPECT_FALSE(document.IsLayoutValid()) << "nothing was laid out";
    EXPECT_EQ(InkOf(rc.m_dib.Read(), 0xFFFFFF).count, 0);
}

// A caption drawn into the render context of a memory-drawn control with per-pixel alpha: the
// caption's ink becomes the control's hit mask, and blending the context onto a surface shows it
// where it was laid out.
TEST(MarkupDocument, ACaptionInAnAlphaControlContextIsItsHitMask)
{
    // The screen is not black, so black caption text remains visible once it is blended on.
    qntest::TestDib screen(200, 60, 0x000080);
    CQNControlRC rc;
    rc.Flags = CQNControlRC::ModeAlphaChannel;
    rc.Size = CQNSize<int>(200, 60);
    rc.BeginDrawing(CDC::FromHandle(screen.dc()));
    // Clear comes before Draw, as clearing later would wipe the caption. Blending and the hit
    // tests follow EndDrawing.
    rc.Clear();
    CQNMarkupTextDocument document;
    ASSERT_EQ(document.SetText("<bold>Hit</bold> me", DT_CENTER, Font("Arial", -20)), 0);
    const RECT rect = {20, 10, 180, 50};
    document.Draw(&rc, &rect);
    rc.EndDrawing();

    const CRect all(0, 0, 200, 60);
    ASSERT_TRUE(rc.Blt(CDC::FromHandle(screen.dc()), &all, IQNMemoryRC::BltAlphaBlend));
    const qntest::Image32 shown = screen.Read();
    int inked = 0, hits = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
        {
            const bool ink = shown.rgb(x, y) != 0x000080;
            inked += ink;
            hits += rc.IsVisibleAt(x, y);
            // The check runs one way: a pixel without ink must not be a hit, while an inked pixel
            // that is no hit is let through. The totals after the loop make sure that enough hits
            // exist.
            if (!ink)
            {
                EXPECT_FALSE(rc.IsVisibleAt(x, y)) << "no ink, no hit at " << x << "," << y;
            }
            else
            {
                EXPECT_TRUE(x >= 20 && x < 180 && y >= 10 && y < 50) << x << "," << y;
            }
        }
    EXPECT_GT(inked, 40);
    EXPECT_GT(hits, 20) << "the caption's strokes are hits";
    // This point lies outside the caption's rectangle, which starts at 20,10.
    EXPECT_FALSE(rc.IsVisibleAt(5, 5));
}
