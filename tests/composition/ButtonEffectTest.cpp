// The button effect objects: which class each effect type makes, and the palette pictures that the
// sparkle effects load once, share and free with the last of them.
#include <windows.h>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>

#include "BlitAnimation.h"
#include "ContourAnimation.h"
#include "FCAnimation.h"
#include "FisheyeAnimation.h"
#include "GUIAnimation.h"
#include "HueSatAnimation.h"
#include "LightHueAnimation.h"
#include "LightSatAnimation.h"
#include "QN_DIB.h"
#include "QnTestPaths.h"
#include "SparkleAnimation.h"
#include "StarAnimation.h"

namespace
{
// Runs a test inside a folder of its own with the palette files it asks for, each a grey square of
// its own size so that a test can tell which file a palette came from.
class PaletteFolder
{
  public:
    explicit PaletteFolder(const char* name)
    {
        m_folder = qntest::FreshOutputFolder(name);
        GetCurrentDirectoryA(MAX_PATH, m_previous);
        SetCurrentDirectoryA(m_folder.c_str());
        CreateDirectoryA("Palette", nullptr);
    }
    ~PaletteFolder() { SetCurrentDirectoryA(m_previous); }

    static void Write(int palette, int size)
    {
        CQN_DIB picture;
        ASSERT_TRUE(picture.Create(size, size, 24, 0));
        picture.ColorFill(RGB(90, 90, 90));
        ASSERT_TRUE(picture.SaveJpg(Path(palette).c_str(), 90.0f));
    }
    static void Remove(int palette) { DeleteFileA(Path(palette).c_str()); }

  private:
    static std::string Path(int palette) { return "Palette\\blend" + std::to_string(palette) + ".jpg"; }

    std::string m_folder;
    char m_previous[MAX_PATH] = {};
};

int PaletteWidth(const CSparkleAnimation& sparkle)
{
    return sparkle.GetPalette() ? sparkle.GetPalette()->GetWidth() : 0;
}
} // namespace

TEST(ButtonEffects, EachTypeMakesItsClass)
{
    PaletteFolder folder("effect-types");
    EXPECT_EQ(CGUIAnimation::CreateForType(0), nullptr);
    struct Case
    {
        int type;
        const std::type_info& made;
    };
    const Case cases[] = {
        {1, typeid(CFCAnimation)},        {2, typeid(CFisheyeAnimation)}, {3, typeid(CSparkleAnimation)},
        {4, typeid(CSparkleAnimation)},   {5, typeid(CSparkleAnimation)}, {6, typeid(CContourAnimation)},
        {7, typeid(CHueSatAnimation)},    {8, typeid(CStarAnimation)},    {9, typeid(CLightSatAnimation)},
        {10, typeid(CLightHueAnimation)}, {11, typeid(CBlitAnimation)},   {12, typeid(CFisheyeAnimation)},
        {-1, typeid(CFisheyeAnimation)},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CGUIAnimation> effect(CGUIAnimation::CreateForType(c.type));
        ASSERT_NE(effect, nullptr) << c.type;
        EXPECT_EQ(typeid(*effect), c.made) << c.type;
    }
    std::unique_ptr<CGUIAnimation> fisheye(CGUIAnimation::CreateForType(2));
    EXPECT_TRUE(static_cast<CFisheyeAnimation*>(fisheye.get())->GetMaps().IsEmpty());
}

TEST(ButtonEffects, SparklesLoadThePalettesOnceShareThemAndFreeThemWithTheLast)
{
    PaletteFolder folder("sparkle-share");
    PaletteFolder::Write(1, 4);
    PaletteFolder::Write(2, 5);
    PaletteFolder::Write(3, 6);
    CSparkleAnimation::CreatePaletteLock();

    auto first = std::unique_ptr<CGUIAnimation>(CGUIAnimation::CreateForType(3));
    auto& sparkle1 = static_cast<CSparkleAnimation&>(*first);
    EXPECT_EQ(PaletteWidth(sparkle1), 4);
    ASSERT_NE(CSparkleAnimation::GetSharedPalette(2), nullptr) << "all three are loaded at once";
    EXPECT_EQ(CSparkleAnimation::GetSharedPalette(2)->GetWidth(), 5);
    EXPECT_EQ(CSparkleAnimation::GetSharedPalette(3)->GetWidth(), 6);

    // A second sparkle loads nothing: a changed file is not read again.
    PaletteFolder::Write(1, 7);
    CSparkleAnimation second(1);
    CSparkleAnimation third(3);
    EXPECT_EQ(second.GetPalette(), sparkle1.GetPalette());
    EXPECT_EQ(PaletteWidth(third), 6);
    CSparkleAnimation other(42);
    EXPECT_EQ(other.GetPalette(), sparkle1.GetPalette()) << "any other number takes palette 1";

    first.reset();
    EXPECT_NE(CSparkleAnimation::GetSharedPalette(1), nullptr) << "others still live";
}

TEST(ButtonEffects, TheLastSparkleFreesThePalettesAndTheNextLoadsThemAgain)
{
    PaletteFolder folder("sparkle-reload");
    PaletteFolder::Write(1, 4);
    PaletteFolder::Write(2, 5);
    PaletteFolder::Write(3, 6);
    {
        CSparkleAnimation a(1), b(2);
        EXPECT_EQ(PaletteWidth(a), 4);
        EXPECT_EQ(PaletteWidth(b), 5);
    }
    for (int palette = 1; palette <= 3; ++palette)
        EXPECT_EQ(CSparkleAnimation::GetSharedPalette(palette), nullptr);

    PaletteFolder::Write(1, 7);
    PaletteFolder::Remove(2);
    CSparkleAnimation again(1), missing(2), kept(3);
    EXPECT_EQ(PaletteWidth(again), 7) << "read anew";
    EXPECT_EQ(missing.GetPalette(), nullptr) << "a missing file leaves that palette null";
    EXPECT_EQ(PaletteWidth(kept), 6);

    // The lock can be closed at unload and the share still works afterwards.
    CSparkleAnimation::ClosePaletteLock();
    CSparkleAnimation late(3);
    EXPECT_EQ(PaletteWidth(late), 6);
}
