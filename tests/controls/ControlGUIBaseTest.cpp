// The drawer base: text shortened to a control's width on a real font, checked against the
// step-by-step rule, and the rotation of a drawer that does not turn its text.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "QNControlRC.h"
#include "QN_ControlBase.h"
#include "QN_ControlGUIBase.h"

namespace
{
class PlainDrawer : public CQN_ControlGUIBase
{
  public:
    void InvalidateVisualRepresentation(CQN_ControlBase*) override { valid = false; }
    bool getIsVisualRepresentationValid() override { return valid; }
    void DrawStandard(IQNMemoryRC*, CQN_ControlBase*) override {}
    void DrawDisabled(IQNMemoryRC*, CQN_ControlBase*) override {}
    void DrawHilite(IQNMemoryRC*, CQN_ControlBase*) override {}
    void DrawPressed(IQNMemoryRC*, CQN_ControlBase*) override {}
    unsigned char getAlpha() override { return alpha; }
    void setAlpha(unsigned char a) override { alpha = a; }
    RGBAColor<short> getTextColor() override { return RGBAColor<short>(); }
    void setTextColor(RGBAColor<short>) override {}
    CQNRect<int> getTextOffset() override { return CQNRect<int>(); }
    void setTextOffset(CQNRect<int>) override {}
    unsigned int getTextFormat() override { return 0; }
    void setTextFormat(unsigned int) override {}

    bool valid = true;
    unsigned char alpha = 255;
};

// A render context whose DC has the dialog font selected, and a control of a chosen width.
class Truncation : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        rc.Size = CQNSize<int>(8, 8);
        dc = rc.GetDC();
        ASSERT_NE(dc, nullptr);
        ::SelectObject(dc->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
    }

    int Width(const std::string& text) const
    {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(dc->GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &extent);
        return extent.cx;
    }

    std::string Truncate(const std::string& text, int limit, bool ellipsis)
    {
        control.Size = CQNSize<int>(limit, 10);
        std::string buffer = text;
        drawer.TruncateTextToWidth(&rc, &control, buffer.data(), ellipsis);
        return std::string(buffer.c_str());
    }

    // The rule pass by pass, as the drawers of labels have always applied it.
    std::string StepByStep(const std::string& text, int limit, bool ellipsis) const
    {
        std::string buffer = text;
        int width = Width(buffer);
        if (width <= limit)
            return buffer;
        for (size_t n = buffer.size(); width != 0 && n > 3; --n)
        {
            if (ellipsis)
                buffer.replace(n - 3, 3, "...");
            buffer.resize(n);
            width = Width(buffer);
            if (width < limit)
                break;
        }
        return buffer;
    }

    CQNControlRC rc;
    CDC* dc = nullptr;
    CQN_ControlBase control;
    PlainDrawer drawer;
};
} // namespace

TEST_F(Truncation, EqualsTheStepByStepRuleOnARealFont)
{
    const std::string texts[] = {"Master volume", "WWW iii WWW", "abcd", "a b c d e f g h i j k l m n o p"};
    for (const std::string& text : texts)
    {
        // Every width where a step could end, one pixel either side, and the extremes.
        std::vector<int> limits = {0, 1, Width(text) + 5};
        for (size_t n = 1; n <= text.size(); ++n)
            for (const std::string& piece : {text.substr(0, n), text.substr(0, n > 3 ? n - 3 : 0) + "..."})
                for (int d = -1; d <= 1; ++d)
                    limits.push_back(Width(piece) + d);
        for (int limit : limits)
            for (bool ellipsis : {true, false})
                ASSERT_EQ(Truncate(text, limit, ellipsis), StepByStep(text, limit, ellipsis))
                    << '"' << text << "\" limit " << limit << (ellipsis ? " with" : " without") << " ellipsis";
    }
}

TEST_F(Truncation, EdgeCases)
{
    const std::string six = "abcdef";
    EXPECT_EQ(Truncate(six, Width(six), true), six) << "a text exactly as wide as the control stays";
    EXPECT_EQ(Truncate(six, 1, true), "a...") << "never narrower: stops at four characters";
    EXPECT_EQ(Truncate(six, 1, false), "abcd");
    EXPECT_EQ(Truncate("abc", 1, true), "abc") << "three characters or fewer are never cut";
    EXPECT_EQ(Truncate("", 0, true), "");
    // One pass: the last three characters become the ellipsis, the length stays.
    EXPECT_EQ(Truncate(six, Width("abc...") + 1, true), "abc...");
    EXPECT_EQ(Truncate(six, Width("ab...") + 1, true), "ab...");
}

TEST_F(Truncation, NothingHappensWithoutAContextAControlOrAText)
{
    std::string text = "abcdefgh";
    control.Size = CQNSize<int>(1, 1);
    drawer.TruncateTextToWidth(nullptr, &control, text.data(), true);
    drawer.TruncateTextToWidth(&rc, nullptr, text.data(), true);
    drawer.TruncateTextToWidth(&rc, &control, nullptr, true);
    CQNControlRC noDC; // no size: no back buffer, no DC
    drawer.TruncateTextToWidth(&noDC, &control, text.data(), true);
    EXPECT_EQ(text, "abcdefgh");
}

TEST(ControlGUIBase, PropertiesReachTheDrawersAccessorsAndTheRotationIsFixedUnlessOverridden)
{
    PlainDrawer drawer;
    drawer.Alpha = 7;
    EXPECT_EQ(drawer.alpha, 7);
    EXPECT_EQ(drawer.Alpha.Get(), 7);
    drawer.TextRotation = 45;
    EXPECT_EQ(drawer.TextRotation.Get(), 0);
}
