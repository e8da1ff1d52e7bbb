// A dialog file whose controls and dialog name templates of other classes, or templates whose bases
// are of other classes: no record is ever read as another class's. Runs under the heap-checked run,
// which sees a record copied over one of another size or freed through the wrong type.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>

#include "DesignerTestSupport.h"
#include "QNBDDCharacteristics.h"
#include "QNBDLGInitProperties.h"
#include "QNBInitProperties.h"
#include "QNCBInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QN_ComboBox.h"
#include "QN_Static.h"
#include "QN_UniButton.h"

using skintest::DesignerFixture;

namespace
{
// Templates of four classes, and four templates whose bases are of another class.
const char kSkin[] = "[general]\n"
                     "[Button]\ncontrolClass=CQN_UniButton\nflags=QNB_TRANSPARENT\nbackgroundColor=1,2,3\n"
                     "placement=0,0,30,20\n"
                     "[Label]\ncontrolClass=CQN_Static\ntextHeight=30\ntextColor=200,0,0\n"
                     "[Dialog]\ncontrolClass=CQN_BeautyDialog\noptions=QNBDLG_OPT_CAPTIONBARHEIGHT\ncaptionbar=40\n"
                     "[LabelOnButton]\ncontrolClass=CQN_Static\nbaseTemplate=Button\n"
                     "[DialogOnButton]\ncontrolClass=CQN_BeautyDialog\nbaseTemplate=Button\n"
                     "[ComboOnLabel]\ncontrolClass=CQN_ComboBox\nbaseTemplate=Label\n"
                     "[ButtonOnDialog]\ncontrolClass=CQN_UniButton\nbaseTemplate=Dialog\n";

std::string Control(const char* name, const char* type, const char* templateName, int top)
{
    return std::string("[") + name + "]\ntype=" + type + "\ntemplate=" + templateName +
           "\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE\nposition=10," + std::to_string(top) + ",90," +
           std::to_string(top + 20) + "\n";
}

class DesignerTemplateClasses : public DesignerFixture
{
  protected:
    void SetUp() override
    {
        DesignerFixture::SetUp();
        m_folder.Write("skin.ini", kSkin);
        m_skinWritten = true;
    }
    int Index(const char* name) const { return m_dialog.GetControlCharacteristicByControlName(name, nullptr); }
};
} // namespace

TEST_F(DesignerTemplateClasses, ControlsAreMadeFromTheirClassDefaultsOrNotAtAll)
{
    const int captionBar = m_dialog.GetCaptionBarHeight();
    ASSERT_TRUE(Load(
        "[dialog]\ntemplate=DialogOnButton\ncontrolTemplateFile=skin.ini\n" +
        Control("Caption", "CQN_Static", "LabelOnButton", 0) + Control("Choice", "CQN_ComboBox", "ComboOnLabel", 30) +
        Control("Ok", "CQN_UniButton", "ButtonOnDialog", 60) + Control("LabelFromButton", "CQN_Static", "Button", 90) +
        Control("ComboFromLabel", "CQN_ComboBox", "Label", 120) +
        Control("ButtonFromDialog", "CQN_UniButton", "Dialog", 150)));
    const CQNControlTemplateCacheEntryPtr entry = m_dialog.GetActualControlTemplateCacheEntry("Button");
    ASSERT_TRUE(entry);

    // Each refused base leaves its template at the class's defaults, with the ok flag false.
    for (const char* name : {"LabelOnButton", "DialogOnButton", "ComboOnLabel", "ButtonOnDialog"})
        EXPECT_FALSE(entry->GetTemplate(static_cast<unsigned>(entry->GetTemplateForName(name))).ok) << name;
    const auto* label = entry->GetTemplateRecord<tagsQNSInitProperties>("LabelOnButton");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontHeight, tagsQNSInitProperties().fontHeight);
    EXPECT_EQ(label->textColor, tagsQNSInitProperties().textColor);
    const auto* combo = entry->GetTemplateRecord<tagsQNCBInitProperties>("ComboOnLabel");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->comboFlags, tagsQNCBInitProperties().comboFlags);
    EXPECT_EQ(combo->menuBreak, "");
    const auto* button = entry->GetTemplateRecord<tagsQNBInitProperties>("ButtonOnDialog");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->flags, tagsQNBInitProperties().flags);
    EXPECT_EQ(button->multipleTextFormat, nullptr);
    const auto* dialog = entry->GetTemplateRecord<tagsQNBDLGInitProperties>("DialogOnButton");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->captionBarHeight, tagsQNBDLGInitProperties().captionBarHeight);
    EXPECT_EQ(m_dialog.GetCaptionBarHeight(), captionBar) << "a record of defaults sets no caption bar";

    // Those templates make controls of their classes.
    const struct
    {
        const char* name;
        bool made;
    } controls[] = {{"Caption", true},          {"Choice", true},          {"Ok", true},
                    {"LabelFromButton", false}, {"ComboFromLabel", false}, {"ButtonFromDialog", false}};
    for (const auto& control : controls)
    {
        SCOPED_TRACE(control.name);
        const QN_CONTROL_CHARACTERISTICS record = Record(control.name);
        EXPECT_NE(record.object, nullptr) << "the object is made by type";
        EXPECT_EQ(record.window != nullptr, control.made);
        // A template of another class is handled as one that is not there.
        if (!control.made)
        {
            EXPECT_FALSE(m_dialog.InitializeControl(Index(control.name)));
        }
    }
    EXPECT_NE(dynamic_cast<CQN_Static*>(CWnd::FromHandlePermanent(Record("Caption").window)), nullptr);
    EXPECT_NE(dynamic_cast<CQN_ComboBox*>(CWnd::FromHandlePermanent(Record("Choice").window)), nullptr);
    EXPECT_NE(dynamic_cast<CQN_UniButton*>(CWnd::FromHandlePermanent(Record("Ok").window)), nullptr);
}

TEST_F(DesignerTemplateClasses, ADialogTemplateOfAnotherClassLeavesTheDialogAsItIs)
{
    ASSERT_TRUE(Load("[dialog]\ntemplate=Dialog\ncontrolTemplateFile=skin.ini\n"));
    EXPECT_EQ(m_dialog.GetCaptionBarHeight(), 40);

    skintest::TestDialog other;
    ASSERT_TRUE(other.Open(CRect(80, 80, 380, 280)));
    const int before = other.GetCaptionBarHeight();
    m_folder.Write("other.ini", "[dialog]\ntemplate=Button\ncontrolTemplateFile=skin.ini\n" +
                                    Control("Ok", "CQN_UniButton", "Button", 10));
    ASSERT_TRUE(other.BDD_Load(m_folder.Path().c_str(), "other.ini", &other));
    EXPECT_EQ(other.GetCaptionBarHeight(), before) << "a button template dresses no dialog";
    QN_CONTROL_CHARACTERISTICS ok;
    ASSERT_GE(other.GetControlCharacteristicByControlName("Ok", &ok), 0);
    EXPECT_NE(ok.window, nullptr) << "the controls are made all the same";
    other.DestroyWindow();
}

TEST_F(DesignerTemplateClasses, TheCaptionBarOfTheTemplateHoldsForADialogSizedByItsFile)
{
    // A dialog window made without a size (an empty dialog template) takes its size from the file:
    // the template's caption bar fits the sized dialog, not the window it was applied to first.
    skintest::TestDialog tiny;
    ASSERT_TRUE(tiny.Open(CRect(80, 80, 90, 90)));
    m_folder.Write("tiny.ini", "[dialog]\ntemplate=Dialog\ncontrolTemplateFile=skin.ini\nposition=0,0,300,200\n");
    ASSERT_TRUE(tiny.BDD_Load(m_folder.Path().c_str(), "tiny.ini", &tiny));
    CRect client;
    tiny.GetClientRect(&client);
    ASSERT_GE(client.Height(), 40);
    EXPECT_EQ(tiny.GetCaptionBarHeight(), 40);
    tiny.DestroyWindow();
}
