// The sample skin as its users load it: the template file with a template of every class, its
// pictures and caption font, and the sample dialog files. Each template is found and makes its
// control; each dialog file loads every one of its controls into a shaped, skinned dialog.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QNBDLGInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"
#include "QN_BeautyDialog.h"
#include "QN_Menu.h"
#include "QN_QNTLCView.h"
#include "QnSampleSkin.h"
#include "QnTestPaths.h"

namespace
{
// The classes a dialog file can create by type.
const std::set<std::string> kDialogClasses = {
    "CQN_UniButton",      "CQN_Static",       "CQN_ColorFrame",    "CQN_Edit",      "CQN_Fader",
    "CQN_ComboBox",       "CQN_ListBox",      "CQN_PeakMeterCtrl", "CQN_ScrollBar", "CQN_SpinButtonCtrl",
    "CQN_RichEditCtrlEx", "CQN_DateTimeCtrl", "CQN_FarbTafelCtrl", "CQN_Knob",      "CQN_ColorWheel"};
// The template file's other classes: the menu, the dialog and the tree-list view.
const std::set<std::string> kOtherClasses = {"CQN_Menu", "CQN_BeautyDialog", "CQN_QNTLCView"};

class SampleSkin : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        m_folder = qntest::FreshOutputFolder(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "\\";
        ASSERT_TRUE(qnsample::WriteSampleFiles(m_folder));
        m_entry = CQNGUIUtils::GetControlTemplateCacheEntry(m_folder.c_str(), qnsample::kTemplateFile, true);
        ASSERT_TRUE(m_entry);
    }
    void TearDown() override
    {
        for (auto& dialog : m_dialogs)
            if (dialog->GetSafeHwnd())
                dialog->DestroyWindow();
        m_dialogs.clear();
        m_entry = CQNControlTemplateCacheEntryPtr();
        CQNGUIUtils::GarbageCollectControlTemplateCacheEntries();
    }

    // A skinned top-level dialog loaded from a dialog file of the folder.
    CQN_BeautyDialog* Load(const std::string& file)
    {
        alignas(4) static WORD emptyTemplate[16] = {};
        auto* t = reinterpret_cast<DLGTEMPLATE*>(emptyTemplate);
        t->style = WS_POPUP | WS_CLIPCHILDREN;
        auto dialog = std::make_unique<CQN_BeautyDialog>();
        if (!dialog->CreateIndirect(t, nullptr))
            return nullptr;
        dialog->SetWindowPos(nullptr, 40, 40, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
        const bool loaded = dialog->BDD_Load(m_folder.c_str(), file.c_str(), dialog.get());
        m_dialogs.push_back(std::move(dialog));
        EXPECT_TRUE(loaded) << file;
        return loaded ? m_dialogs.back().get() : nullptr;
    }

    std::string m_folder;
    CQNControlTemplateCacheEntryPtr m_entry;
    std::vector<std::unique_ptr<CQN_BeautyDialog>> m_dialogs;
};

// The control sections of a dialog file, in file order.
std::vector<std::string> ControlSections(const std::string& text)
{
    std::vector<std::string> names;
    for (size_t at = text.find('['); at != std::string::npos; at = text.find('[', at + 1))
        if (at == 0 || text[at - 1] == '\n')
        {
            const std::string name = text.substr(at + 1, text.find(']', at) - at - 1);
            if (name != "dialog")
                names.push_back(name);
        }
    return names;
}
} // namespace

TEST_F(SampleSkin, EveryTemplateIsFoundWithItsRecord)
{
    const auto& templates = qnsample::SampleTemplates();
    ASSERT_EQ(m_entry->GetNumberOfTemplates(), static_cast<int>(templates.size()));
    std::set<std::string> classes;
    for (const auto& sample : templates)
    {
        SCOPED_TRACE(sample.name);
        const int index = m_entry->GetTemplateForName(sample.name);
        ASSERT_GE(index, 0);
        const QN_TEMPLATE_ENTRY entry = m_entry->GetTemplate(static_cast<unsigned>(index));
        EXPECT_EQ(entry.controlClass, sample.controlClass);
        EXPECT_TRUE(entry.ok) << "a base template or a reference that was not found";
        const bool custom = std::strcmp(sample.controlClass, "CQN_QNTLCView") == 0;
        EXPECT_EQ(entry.record != nullptr, !custom);
        classes.insert(sample.controlClass);
    }
    // Every class of the class table, and the tree-list view.
    std::set<std::string> expected = kDialogClasses;
    expected.insert(kOtherClasses.begin(), kOtherClasses.end());
    EXPECT_EQ(classes, expected);
    // The state pictures load.
    for (int state : {1, 2, 4, 8})
        EXPECT_NE(m_entry->GetDIB(state), nullptr) << state;
}

TEST_F(SampleSkin, EveryControlTemplateMakesItsControl)
{
    // One control per template of the classes a dialog file creates, in a dialog file of its own.
    std::string text = std::string("[dialog]\nname = All\ntemplate = ") + qnsample::kDialogTemplate +
                       "\ncontrolTemplateFile = " + qnsample::kTemplateFile + "\nposition = 0, 0, 600, 500\n\n";
    std::vector<std::string> names;
    int y = 30;
    for (const auto& sample : qnsample::SampleTemplates())
        if (kDialogClasses.count(sample.controlClass))
        {
            names.push_back(std::string("Ctl") + sample.name);
            text += "[" + names.back() + "]\ntype = " + sample.controlClass + "\ntemplate = " + sample.name +
                    "\ncreate = create\nstyle = WS_CHILD | WS_VISIBLE\nposition = 10, " + std::to_string(y) +
                    ", 150, " + std::to_string(y + 20) + "\ntext = " + sample.name + "\n\n";
            y += 10;
        }
    FILE* file = std::fopen((m_folder + "all.ini").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs(text.c_str(), file);
    std::fclose(file);
    CQN_BeautyDialog* dialog = Load("all.ini");
    ASSERT_NE(dialog, nullptr);
    for (const std::string& name : names)
    {
        QN_CONTROL_CHARACTERISTICS record;
        ASSERT_GE(dialog->GetControlCharacteristicByControlName(name.c_str(), &record), 0) << name;
        ASSERT_NE(record.object, nullptr) << name;
        EXPECT_TRUE(::IsWindow(record.object->GetSafeHwnd())) << name;
        EXPECT_EQ(::GetParent(record.object->GetSafeHwnd()), dialog->GetSafeHwnd()) << name;
    }
}

TEST_F(SampleSkin, MenuDialogAndViewTemplatesFillTheirRecords)
{
    // The menu's look from its template.
    const auto* menu = m_entry->GetTemplateRecord<QNM_INFO_PROPS>("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->crMenu, RGB(36, 40, 52));
    EXPECT_EQ(menu->crSelMenu, RGB(70, 110, 170));
    // The dialog template: shape, nine-grid background, bitmap-font caption and drawn buttons.
    const auto* dialog = m_entry->GetTemplateRecord<tagsQNBDLGInitProperties>(qnsample::kDialogTemplate);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->regionDib, nullptr);
    EXPECT_NE(dialog->backgroundDib[0], nullptr);
    EXPECT_NE(dialog->backgroundDib[0], dialog->regionDib);
    EXPECT_TRUE(dialog->dialogFlags & QNBDLG_FLG_GENERICDRAWING);
    EXPECT_TRUE(dialog->dialogFlags & QNBDLG_FLG_CLOSE_BUTTON);
    EXPECT_NE(dialog->captionFontMapper.fontPath[0], '\0');
    // The view template is read by the view's own reader.
    tagsQNTLCViewInitProperties view;
    EXPECT_TRUE(CQNControlTemplateCacheEntry::FillQNTLCViewProps(m_entry.GetPtr(), "TrackView", &view));
    EXPECT_EQ(view.itemHeight, 18);
}

TEST_F(SampleSkin, EverySampleDialogLoadsEveryControlIntoAShapedDialog)
{
    for (const auto& sample : qnsample::SampleDialogs())
    {
        SCOPED_TRACE(sample.file);
        CQN_BeautyDialog* dialog = Load(sample.file);
        ASSERT_NE(dialog, nullptr);
        for (const std::string& name : ControlSections(qnsample::SampleDialogText(sample.file)))
        {
            QN_CONTROL_CHARACTERISTICS record;
            ASSERT_GE(dialog->GetControlCharacteristicByControlName(name.c_str(), &record), 0) << name;
            ASSERT_NE(record.object, nullptr) << name;
            EXPECT_TRUE(::IsWindow(record.object->GetSafeHwnd())) << name;
        }
        // The dialog takes the file's size and the region's rounded corners (the popup's plain panel
        // has neither caption nor shape).
        if (std::strcmp(sample.file, "sample_popup.ini") == 0)
            continue;
        CRect window;
        dialog->GetWindowRect(&window);
        EXPECT_GT(window.Width(), 300);
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(::GetWindowRgn(dialog->GetSafeHwnd(), region), ERROR);
        EXPECT_FALSE(::PtInRegion(region, 0, 0)) << "the corner is cut off";
        EXPECT_TRUE(::PtInRegion(region, window.Width() / 2, window.Height() / 2));
        ::DeleteObject(region);
    }
}

TEST(SampleGrid, HasTheAskedNumberOfControls)
{
    for (int count : {0, 1, 300})
        EXPECT_EQ(ControlSections(qnsample::SampleGridDialogText(count)).size(), static_cast<size_t>(count));
}
