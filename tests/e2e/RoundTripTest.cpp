// The designer's round trip on every sample dialog: a dialog loaded from its file, written back with
// SaveCharacteristics and loaded again gives the same records and the same pixels; a dialog whose
// controls were moved and taken into the records comes back as it stood before the save.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QNBDDCharacteristics.h"
#include "QNGUIUtils.h"
#include "QN_BeautyDialog.h"
#include "QnDesignerRecords.h"
#include "QnSampleSkin.h"
#include "QnTestCapture.h"
#include "QnTestImage.h"
#include "QnTestPaths.h"
#include "QnTestWindow.h"

namespace
{
// Where the dialogs are shown: clear of the corner the popups of other test programs use.
const POINT kAt = {40, 40};

// A skinned top-level dialog, shown without activation (no focus, so no caret to blink) and loaded
// from a dialog file.
class ShownDialog
{
  public:
    ShownDialog(const std::string& folder, const std::string& file)
    {
        alignas(4) WORD emptyTemplate[16] = {};
        reinterpret_cast<DLGTEMPLATE*>(emptyTemplate)->style = WS_POPUP | WS_CLIPCHILDREN;
        if (!m_dialog.CreateIndirect(reinterpret_cast<DLGTEMPLATE*>(emptyTemplate), nullptr))
            return;
        m_loaded = m_dialog.BDD_Load(folder.c_str(), file.c_str(), &m_dialog);
        m_dialog.SetWindowPos(nullptr, kAt.x, kAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    ~ShownDialog()
    {
        if (m_dialog.GetSafeHwnd())
            m_dialog.DestroyWindow();
    }
    bool Loaded() const { return m_loaded; }
    CQN_BeautyDialog& Dialog() { return m_dialog; }
    // The client area once every window has painted what it has to.
    qntest::Image32 Pixels()
    {
        m_dialog.RedrawWindow(nullptr, nullptr,
                              RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        qntest::Image32 pixels = qntest::CaptureWindow(m_dialog.m_hWnd);
        // The caption's text takes the activation colour, and other programs on the display move
        // the activation: the caption bar is left out of the comparison.
        pixels.Fill(RECT{0, 0, pixels.width, m_dialog.GetCaptionBarHeight()}, 0);
        return pixels;
    }

  private:
    CQN_BeautyDialog m_dialog;
    bool m_loaded = false;
};

// Where a moved control stood and stands on the dialog, with its kind, for a report of the pixels that
// differ.
struct SMovedControl
{
    std::string type;
    RECT before, after;
};

// How many pixels differ where each moved control stood or stands, summed per kind ("CQN_Knob: 12");
// empty when none differ there.
std::string DifferencesByKind(const qntest::Image32& actual, const qntest::Image32& expected,
                              const std::vector<SMovedControl>& moved)
{
    if (actual.width != expected.width || actual.height != expected.height)
        return "the pictures differ in size";
    std::map<std::string, int> counts;
    for (const SMovedControl& control : moved)
    {
        RECT r;
        ::UnionRect(&r, &control.before, &control.after);
        r.left = std::max<LONG>(r.left, 0);
        r.top = std::max<LONG>(r.top, 0);
        r.right = std::min<LONG>(r.right, actual.width);
        r.bottom = std::min<LONG>(r.bottom, actual.height);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
            {
                const POINT at = {x, y};
                if ((::PtInRect(&control.before, at) || ::PtInRect(&control.after, at)) &&
                    actual.rgb(x, y) != expected.rgb(x, y))
                    ++counts[control.type];
            }
    }
    std::string text;
    for (const auto& count : counts)
        text += (text.empty() ? "" : ", ") + count.first + ": " + std::to_string(count.second);
    return text;
}

class RoundTrip : public ::testing::TestWithParam<qnsample::SSampleDialog>
{
  protected:
    void SetUp() override
    {
        std::string name = GetParam().file;
        name = name.substr(0, name.find('.'));
        m_name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_name = m_name.substr(0, m_name.find('/')) + "-" + name;
        m_folder = qntest::FreshOutputFolder(m_name) + "\\";
        ASSERT_TRUE(qnsample::WriteSampleFiles(m_folder));
        // The pointer as an earlier program on this display left it may stand over a control, which
        // then shows its hover look in one of the two pictures: it waits in the far corner.
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    void TearDown() override { CQNGUIUtils::GarbageCollectControlTemplateCacheEntries(); }
    // Writes the dialog back over its file.
    ::testing::AssertionResult Save(ShownDialog& shown)
    {
        char saved[MAX_PATH] = {};
        if (!shown.Dialog().SaveCharacteristics(nullptr, saved, nullptr))
            return ::testing::AssertionFailure() << "the save failed";
        if (m_folder + GetParam().file != saved)
            return ::testing::AssertionFailure() << "saved as " << saved;
        return ::testing::AssertionSuccess();
    }

    void MoveEveryControlSaveAndReload();

    qntest::CursorKeeper m_cursor;
    std::string m_name;
    std::string m_folder;
};

TEST_P(RoundTrip, AWrittenDialogLoadsToTheSameRecordsAndPixels)
{
    const char* file = GetParam().file;
    qntest::DesignerRecords records;
    qntest::Image32 pixels;
    {
        ShownDialog first(m_folder, file);
        ASSERT_TRUE(first.Loaded());
        records = qntest::RecordsOf(first.Dialog());
        ASSERT_FALSE(records.controls.empty());
        pixels = first.Pixels();
        // The dialog shows its skin: more than one colour, over the whole of it.
        const RECT ink = qntest::InkBounds(pixels, pixels.rgb(pixels.width / 2, 1));
        ASSERT_LT(ink.left, ink.right);
        qntest::SaveBmp(qntest::OutputPath(m_name + ".bmp"), pixels);
        ASSERT_TRUE(Save(first));
    }
    ShownDialog again(m_folder, file);
    ASSERT_TRUE(again.Loaded());
    EXPECT_EQ("", qntest::FirstDifference(records, qntest::RecordsOf(again.Dialog())));
    EXPECT_TRUE(qntest::ImagesMatch(again.Pixels(), pixels, m_name));
}

void RoundTrip::MoveEveryControlSaveAndReload()
{
    const char* file = GetParam().file;
    qntest::DesignerRecords records;
    qntest::Image32 pixels;
    std::vector<SMovedControl> moved;
    {
        ShownDialog first(m_folder, file);
        ASSERT_TRUE(first.Loaded());
        CQN_BeautyDialog& dialog = first.Dialog();
        const qntest::Image32 asLoaded = first.Pixels();
        for (int i = 0; i < dialog.GetControlCount(); ++i)
        {
            QN_CONTROL_CHARACTERISTICS record;
            ASSERT_TRUE(dialog.GetControlCharacteristics(i, &record));
            ASSERT_TRUE(record.window) << record.name;
            CRect place;
            ::GetWindowRect(record.window, &place);
            ::MapWindowPoints(nullptr, ::GetParent(record.window), reinterpret_cast<POINT*>(&place), 2);
            const RECT before = place;
            place.OffsetRect(7 + i, 5);
            ::MoveWindow(record.window, place.left, place.top, place.Width(), place.Height(), TRUE);
            moved.push_back({record.type, before, place});
        }
        ASSERT_EQ(dialog.GetControlCount(), dialog.GetControlWindows());
        records = qntest::RecordsOf(dialog);
        pixels = first.Pixels();
        ASSERT_NE(asLoaded.pixels, pixels.pixels) << "the moves do not show";
        ASSERT_TRUE(Save(first));
    }
    ShownDialog again(m_folder, file);
    ASSERT_TRUE(again.Loaded());
    qntest::DesignerRecords reloaded = qntest::RecordsOf(again.Dialog());
    // The client rectangle GetControlWindows records is written only for dialogs that ask for it.
    reloaded.clientPosition = records.clientPosition;
    EXPECT_EQ("", qntest::FirstDifference(records, reloaded));
    const qntest::Image32 reloadedPixels = again.Pixels();
    EXPECT_EQ("", DifferencesByKind(reloadedPixels, pixels, moved));
    EXPECT_TRUE(qntest::ImagesMatch(reloadedPixels, pixels, m_name));
}

TEST_P(RoundTrip, MovedControlsComeBackWhereTheyWereMoved)
{
    MoveEveryControlSaveAndReload();
}

// The same on dialogs that compose their memory-drawn controls into one picture, out of which each
// control copies its own place (the plain popup panel also fills its colour into that picture).
TEST_P(RoundTrip, MovedControlsComeBackOnADialogThatComposesThem)
{
    std::string skin = qnsample::SampleTemplateText();
    for (size_t at = skin.find("controlClass = CQN_BeautyDialog\n"); at != std::string::npos;
         at = skin.find("controlClass = CQN_BeautyDialog\n", at + 1))
    {
        const size_t flags = skin.find("flags = ", at);
        ASSERT_NE(std::string::npos, flags);
        skin.insert(flags + 8, "QNBDLG_FLG_USE_CONTROL_BLITTING | QNBDLG_FLG_SOLIDERASEBKGND | ");
    }
    std::ofstream out(m_folder + qnsample::kTemplateFile, std::ios::binary | std::ios::trunc);
    out << skin;
    out.close();
    ASSERT_TRUE(out.good());
    MoveEveryControlSaveAndReload();
}

INSTANTIATE_TEST_SUITE_P(SampleDialogs, RoundTrip, ::testing::ValuesIn(qnsample::SampleDialogs()),
                         [](const ::testing::TestParamInfo<qnsample::SSampleDialog>& param) {
                             std::string name = param.param.file;
                             return name.substr(0, name.find('.'));
                         });
} // namespace

// The fuzz rows of the dialog and template files start from copies of the sample files; a generator
// that changes leaves them behind until they are written again.
TEST(SampleFiles, TheFuzzSeedsAreTheSampleFilesAsWritten)
{
    const char* source = std::getenv("QN_TEST_SOURCE");
    const std::string seeds = std::string(source ? source : ".") + "\\..\\fuzz\\seeds\\";
    auto read = [](const std::string& path) {
        std::string text;
        if (FILE* file = std::fopen(path.c_str(), "rb"))
        {
            char buffer[4096];
            for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
                text.append(buffer, n);
            std::fclose(file);
        }
        return text;
    };
    for (const auto& dialog : qnsample::SampleDialogs())
        EXPECT_EQ(qnsample::SampleDialogText(dialog.file), read(seeds + "dialogini\\" + dialog.file)) << dialog.file;
    EXPECT_EQ(qnsample::SampleTemplateText(), read(seeds + "template\\" + qnsample::kTemplateFile));
}
