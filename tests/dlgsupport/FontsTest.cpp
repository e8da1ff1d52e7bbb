// Font questions: the house font family, the system's font scaling by locale, stock objects.
#include <windows.h>

#include <afx.h>

#include <gtest/gtest.h>
#include <string>

#include "BraskFont.h"
#include "HouseFont.h"
#include "QNDialogSupport.h"

namespace
{
// Restores the switch a test changes.
struct HouseFontSwitch
{
    // DisableQUENORFont answers the setting it replaces. Building the object therefore does two
    // things: it remembers the old setting and switches the house font on for the test.
    bool previous = CQNDialogSupport::DisableQUENORFont(false);
    ~HouseFontSwitch() { CQNDialogSupport::DisableQUENORFont(previous); }
};

TEST(BraskFont, KnowsTheFacesOfTheHouseFamily)
{
    // Upper and lower case are alike, and the bare family name or the name followed by a space and
    // more counts. "Quenorix" fails because the name runs on without a space, and a leading space
    // is not skipped.
    struct Case
    {
        const char* face;
        bool house;
    } cases[] = {
        {"Quenor", true},    {"Quenor Corpid", true}, {"quenor corpid light", true}, {"QUENOR CORPID", true},
        {"Quenorix", false}, {"Arial", false},        {" Quenor Corpid", false},     {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.house, CBraskFont::IsQuenorFont(c.face)) << (c.face ? c.face : "(null)");
}

TEST(BraskFont, FindsTheFamilyOnlyWhenAFaceIsInstalled)
{
    // This holds only on a machine where no face of the house family is installed.
    EXPECT_FALSE(CBraskFont::IsQuenorFontAvailable());
    {
        // The inner block ends the font's life before the last check, so its destructor has taken
        // the face away again by then.
        PrivateHouseFont font;
        ASSERT_TRUE(font.added());
        EXPECT_TRUE(CBraskFont::IsQuenorFontAvailable());
    }
    EXPECT_FALSE(CBraskFont::IsQuenorFontAvailable());
}

TEST(IsFontAvailable, OtherFacesAlwaysHouseFacesWhenInstalledAndNotSwitchedOff)
{
    // Declared before the font, so it is destroyed after it; the old setting comes back even if
    // the ASSERT below leaves the test early.
    HouseFontSwitch restore;
    EXPECT_TRUE(CQNDialogSupport::IsFontAvailable("Arial"));
    EXPECT_FALSE(CQNDialogSupport::IsFontAvailable("Quenor Corpid"));

    PrivateHouseFont font;
    ASSERT_TRUE(font.added());
    EXPECT_TRUE(CQNDialogSupport::IsFontAvailable("Quenor Corpid"));

    // The answer is the setting before the call: FALSE here, since the switch was still off, and
    // TRUE at the call that turns it off again.
    EXPECT_FALSE(CQNDialogSupport::DisableQUENORFont(true));
    EXPECT_TRUE(CQNDialogSupport::m_bDisableQUENORFont);
    EXPECT_FALSE(CQNDialogSupport::IsFontAvailable("Quenor Corpid"));
    EXPECT_TRUE(CQNDialogSupport::IsFontAvailable("Arial"));
    EXPECT_TRUE(CQNDialogSupport::DisableQUENORFont(false));
    EXPECT_TRUE(CQNDialogSupport::IsFontAvailable("Quenor Corpid"));
}

TEST(GetFontsScaling, IsTwoOnChineseJapaneseAndKoreanSystems)
{
    // Read before the locale is overridden, to compare with the answer once the override is gone.
    const int systemScaling = CQNDialogSupport::GetFontsScaling();
    struct Case
    {
        LCID locale;
        int scaling;
    } cases[] = {
        {MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT), 2},
        {MAKELCID(MAKELANGID(LANG_KOREAN, SUBLANG_KOREAN), SORT_DEFAULT), 2},
        {MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT), 2},
        {MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), SORT_DEFAULT), 2},
        {MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT), 1},
        {MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT), 1},
    };
    for (const Case& c : cases)
    {
        qnlibs::dialogsupport::OverrideSystemLocale(c.locale);
        EXPECT_EQ(c.scaling, CQNDialogSupport::GetFontsScaling()) << std::hex << c.locale;
    }
    // Locale 0 lifts the override. It is process-wide state, so leaving the last case in place
    // would reach the tests that run later.
    qnlibs::dialogsupport::OverrideSystemLocale(0);
    EXPECT_EQ(systemScaling, CQNDialogSupport::GetFontsScaling());
}

TEST(AsianDialogTemplateFont, StartsAsTahomaEightAndTakesNewSettings)
{
    // A reference to the shared settings, so the changes made through the calls below show up in
    // it. The first checks need the starting values, which is why the test ends by putting Tahoma
    // 8 back.
    tagsQNDSAsianDialogTemplateFontSettings& settings = CQNDialogSupport::m_stAsianDialogTemplateFont;
    EXPECT_STREQ("Tahoma", settings.m_strFace);
    EXPECT_EQ(8, settings.m_wSize);
    EXPECT_EQ(2, settings.m_nMask);
    EXPECT_EQ(0, settings.m_nMode);

    // The overload taking a number answers the value it replaces: 0 for the first call, then the
    // -1 just set. The second call leaves 0 behind again.
    EXPECT_EQ(0, CQNDialogSupport::InitAsianDialogTemplateFontSettings(-1));
    EXPECT_EQ(-1, CQNDialogSupport::InitAsianDialogTemplateFontSettings(0));
    CQNDialogSupport::InitAsianDialogTemplateFontSettings("MS UI Gothic", 9);
    EXPECT_STREQ("MS UI Gothic", settings.m_strFace);
    EXPECT_EQ(9, settings.m_wSize);
    CQNDialogSupport::InitAsianDialogTemplateFontSettings("Tahoma", 8);
}

TEST(IsStockObject, KnowsEveryStockObjectAndNothingElse)
{
    for (int index : {WHITE_BRUSH, NULL_PEN, SYSTEM_FONT, DEFAULT_PALETTE, DEFAULT_GUI_FONT, DC_BRUSH, DC_PEN})
        EXPECT_TRUE(CQNDialogSupport::IsStockObject(GetStockObject(index))) << index;
    // A pen made by CreatePen is an object of its own, even where it resembles a stock pen, and so
    // must not be recognised.
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_FALSE(CQNDialogSupport::IsStockObject(pen));
    DeleteObject(pen);
    EXPECT_FALSE(CQNDialogSupport::IsStockObject(nullptr));
}
} // namespace
