// The per-class template readers: every key of every class's table with and without its option bit,
// then the keys with rules of their own, the menu group and the classes' templates in one file.
#include <windows.h>

#include <afxwin.h>

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "ClassTemplatesFixture.h"
#include "QNBDLGInitProperties.h"
#include "QNBInitProperties.h"
#include "QNCBInitProperties.h"
#include "QNCOLFInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNDTCInfoCreate.h"
#include "QNEInitProperties.h"
#include "QNFInitProperties.h"
#include "QNKInitProperties.h"
#include "QNLInitProperties.h"
#include "QNMultipleTextFormat.h"
#include "QNPMInitProperties.h"
#include "QNREInitProperties.h"
#include "QNSBInitProperties.h"
#include "QNSPInitProperties.h"
#include "QNTextFormat.h"
#include "QN_ColorWheel.h"
#include "QN_DIB.h"
#include "QN_FarbTafelCtrl.h"
#include "QN_Menu.h"
#include "QN_ScrollBar.h"
#include "QN_Static.h"
#include "SkinTestFiles.h"
#include "detail/QNTemplateClassTable.h"
#include "detail/QNTemplateKeys.h"

using qngui::skin::detail::EKeyForm;
using qngui::skin::detail::FindTemplateClass;
using qngui::skin::detail::SKeyRow;
using qngui::skin::detail::STemplateClass;
using skintest::SkinFolder;
using Entry = CQNControlTemplateCacheEntry;

namespace
{
// A value of the row's form that no record holds before reading.
std::string SampleLines(const SKeyRow& row)
{
    // Form by form, the text is one key line ending in a newline. Font and Generic are groups, so
    // their sample sets one member (.name, .center) instead of the key itself.
    const std::string key = row.key;
    switch (row.form)
    {
    case EKeyForm::Flags:
        return key + "=WS_CHILD | WS_VISIBLE\n";
    case EKeyForm::Flags16:
        return key + "=DT_RIGHT | DT_BOTTOM\n";
    case EKeyForm::Int:
        return key + "=4242\n";
    case EKeyForm::Int16:
        return key + "=42\n";
    case EKeyForm::Colour:
        return key + "=1,2,3\n";
    case EKeyForm::ColourNumber16:
        return key + "=77\n";
    case EKeyForm::Rect:
        return key + "=1,2,3,4\n";
    case EKeyForm::Size:
        return key + "=5,6\n";
    case EKeyForm::Font:
        return key + ".name=Arial\n";
    case EKeyForm::Generic:
        return key + ".center=QNDIB_IMG_TILEX\n";
    case EKeyForm::IconAnimation:
        return key + "=1,2,3,4\n";
    }
    // Only a form without a case above gets here. Its empty sample makes the two records of the
    // first comparison in EveryKeyIsReadUnderItsOptionBitOnly alike, so that test fails for the
    // key instead of passing over it.
    return "";
}

// Where a record keeps its option bits: the first word, except in the colour wheel's record.
size_t OptionsOffset(const STemplateClass& cls)
{
    // The offset is in bytes and is added to a char pointer by ReadRecord. A class whose record
    // does not begin with its option bits needs a case here, or the bits would be written over
    // another field.
    return std::strcmp(cls.name, "CQN_ColorWheel") == 0 ? offsetof(tagsQNCWInitProperties, options) : 0;
}

// A fresh record of the class with the option bits set, read from the text, freed with the row.
struct ReadRecord
{
    // Only a reference to the class row is kept, so the row must outlive this object; the
    // destructor still calls through it.
    ReadRecord(const STemplateClass& cls, DWORD options, const std::string& text) : row(cls)
    {
        record = row.make();
        // The record is untyped here, so the bits are copied in as raw bytes. This has to come
        // after make, which supplies the record, and before read, which goes by these bits when it
        // meets a gated key.
        std::memcpy(static_cast<char*>(record) + OptionsOffset(cls), &options, sizeof(options));
        // The section header is added here, so callers pass bare key lines. An empty text gives an
        // empty section, and reading that yields the baseline the tests compare against.
        auto reader = skintest::ReaderOf("[T]\n" + text);
        Entry entry;
        row.read(reader.get(), "T", record, &entry);
    }
    ~ReadRecord() { row.destroy(record); }
    // A copy would hold the same record pointer, and the row's destroy would then run twice on one
    // record.
    ReadRecord(const ReadRecord&) = delete;
    ReadRecord& operator=(const ReadRecord&) = delete;

    const STemplateClass& row;
    void* record = nullptr;
};

// Compares the raw bytes of one field, key.size of them, at the place the row gives for each
// record. Both records must be of the class the key belongs to.
bool SameField(const SKeyRow& key, ReadRecord& a, ReadRecord& b)
{
    return std::memcmp(key.field(a.record), key.field(b.record), key.size) == 0;
}
} // namespace

// Each check compares two records with identical option bits, one read from an empty section and
// one from the sample line, so a difference can only come from the key. A gated key takes three
// such pairs: its own bit, no bits, and all bits but its own.
TEST(ClassReaders, EveryKeyIsReadUnderItsOptionBitOnly)
{
    // These are control classes only; menus and dialogs are not in the list. Menu keys are checked
    // one by one in the FillMenuProps and menu template tests below.
    for (const char* name :
         {"CQN_UniButton", "CQN_Static", "CQN_ColorFrame", "CQN_Edit", "CQN_Fader", "CQN_ComboBox", "CQN_ListBox",
          "CQN_PeakMeterCtrl", "CQN_ScrollBar", "CQN_SpinButtonCtrl", "CQN_RichEditCtrlEx", "CQN_DateTimeCtrl",
          "CQN_FarbTafelCtrl", "CQN_Knob", "CQN_ColorWheel"})
    {
        const STemplateClass* cls = FindTemplateClass(name);
        // The lines below dereference cls and its key table, so a missing one has to end the test.
        // An ASSERT returns from the whole test, which leaves the remaining classes unchecked in
        // that run.
        ASSERT_NE(cls, nullptr) << name;
        ASSERT_NE(cls->keys, nullptr) << name;
        // An empty table would let the loop below finish without a single check and the class
        // would seem to pass.
        ASSERT_GT(cls->keys->count, 0u) << name;
        for (const SKeyRow* key = cls->keys->rows; key != cls->keys->rows + cls->keys->count; ++key)
        {
            // Adds the class and the key to every failure reported in this pass, since the
            // expectations themselves do not say which row they were working on.
            SCOPED_TRACE(std::string(name) + " " + key->key);
            const std::string sample = SampleLines(*key);
            ReadRecord untouched(*cls, key->gate, "");
            ReadRecord open(*cls, key->gate, sample);
            // This also depends on the sample differing from the field's start value. If a class
            // began with the sample's value, the key would be reported as not read although it
            // was.
            EXPECT_FALSE(SameField(*key, untouched, open)) << "not read with its option bit";
            // A gate of 0 means the key is read whatever the options are, so there is no closed
            // state to check.
            if (key->gate)
            {
                ReadRecord closedBefore(*cls, 0, "");
                ReadRecord closed(*cls, 0, sample);
                EXPECT_TRUE(SameField(*key, closedBefore, closed)) << "read without its option bit";
                // Every other bit leaves it closed too.
                ReadRecord othersBefore(*cls, ~key->gate, "");
                // With a gate of 0x4, for example, the options are 0xFFFFFFFB: everything is set
                // except the bit that matters. This catches a row tied to the wrong bit, which the
                // run with options 0 cannot show.
                ReadRecord others(*cls, ~key->gate, sample);
                EXPECT_TRUE(SameField(*key, othersBefore, others)) << "read under another option bit";
            }
        }
    }
}

TEST_F(ClassTemplates, LabelIconPictureCountAndABaseWhosePictureWins)
{
    // The pictures differ in width, 4 and 6, so the width found in a record tells which alias it
    // was loaded through.
    m_skin.Picture("a.bmp", 4, 4, RGB(1, 1, 1));
    m_skin.Picture("b.bmp", 6, 6, RGB(2, 2, 2));
    Load("[general]\ndibStandard=a.bmp\ndib1=b.bmp\nhouse.name=Arial\nhouse.height=-15\n"
         "[Base]\ncontrolClass=CQN_Static\nbackgroundStaticDib=dib1\ntextColor=9,9,9\n"
         "[Derived]\ncontrolClass=cqn_static\nbaseTemplate=Base\nbackgroundStaticDib=dibStandard\n"
         "[Icon]\ncontrolClass=CQN_Static\noptions=QNS_OPT_SETICONDIB\niconPlacement=0,0,4,2\n"
         "iconStaticDib=dib1\n"
         "[NoPlacement]\ncontrolClass=CQN_Static\noptions=QNS_OPT_SETICONDIB\niconStaticDib=dib1\n"
         "iconFlags=QNICON_FLG_DRAW_PERPIXELALPHA\n"
         "[Counted]\ncontrolClass=CQN_Static\noptions=QNS_OPT_SETICONDIB\niconCount=5\n"
         "[Font]\ncontrolClass=CQN_Static\noptions=QNS_OPT_SETFONT\nfont=house\n");
    const auto& derived = Get<tagsQNSInitProperties>("Derived");
    ASSERT_NE(derived.dib, nullptr);
    EXPECT_EQ(derived.dib->GetWidth(), 6) << "the base's picture replaces the template's own key";
    // Derived has no textColor key, so 9,9,9 can only have come from Base.
    EXPECT_EQ(derived.textColor, RGB(9, 9, 9));
    // The template spells its class cqn_static. The lookup ignores case, and the entry reports the
    // class in its regular spelling.
    EXPECT_EQ(m_entry->GetTemplate(static_cast<unsigned>(m_entry->GetTemplateForName("Derived"))).controlClass,
              "CQN_Static");

    const auto& icon = Get<tagsQNSInitProperties>("Icon");
    ASSERT_NE(icon.iconDib, nullptr);
    EXPECT_EQ(icon.iconDib->GetWidth(), 6);
    EXPECT_EQ(CRect(icon.iconPlacement), CRect(0, 0, 4, 2));
    EXPECT_EQ(icon.iconCount, 1) << "a count of 0 becomes 1";

    const auto& noPlacement = Get<tagsQNSInitProperties>("NoPlacement");
    EXPECT_EQ(noPlacement.iconDib, nullptr) << "the picture is read only with a placement";
    EXPECT_EQ(noPlacement.iconCount, 1);
    // The missing placement holds back only the picture; the flags next to it are still read.
    EXPECT_EQ(noPlacement.iconFlags, QNICON_FLG_DRAW_PERPIXELALPHA);
    // A count given in the template is kept even though this template has neither a placement nor
    // a picture.
    EXPECT_EQ(Get<tagsQNSInitProperties>("Counted").iconCount, 5);

    const auto& font = Get<tagsQNSInitProperties>("Font");
    EXPECT_STREQ(font.font.lfFaceName, "Arial") << "a font value names a font alias of general";
    EXPECT_EQ(font.font.lfHeight, -15);
}

TEST_F(ClassTemplates, EditBackgroundKeysInOrderAndScrollBarReferences)
{
    Load("[general]\n"
         "[Edit]\ncontrolClass=CQN_Edit\noptions=QNE_OPT_BACKGROUND | QNE_OPT_LEVELDISPLAY\n"
         "framePlacement=0,0,20,10\nframeMargins=2,2,2,2\nbackground.center=QNDIB_IMG_TILEY\n"
         "levelOffset=300\nlevelBarHeight=6\n"
         "[Margins]\ncontrolClass=CQN_Edit\noptions=QNE_OPT_BACKGROUND\nframeMargins=3,3,3,3\n"
         "[Bars]\ncontrolClass=CQN_Edit\noptions=QNE_OPT_QNSCROLLBARH | QNE_OPT_QNSCROLLBARV\n"
         "scrollBarH.template=Label\nscrollBarV.template=Nowhere\n"
         "[NoBars]\ncontrolClass=CQN_Edit\noptions=QNE_OPT_QNSCROLLBARH\n"
         "[Label]\ncontrolClass=CQN_Static\n");
    const auto& edit = Get<tagsQNEInitProperties>("Edit");
    // The two frame keys end up in the background's generic options: framePlacement as the source
    // rectangle and frameMargins as the borders.
    EXPECT_EQ(CRect(edit.backgroundOptions.source), CRect(0, 0, 20, 10));
    EXPECT_EQ(CRect(edit.backgroundOptions.borders), CRect(2, 2, 2, 2));
    EXPECT_EQ(edit.backgroundOptions.center, 4) << "the group's keys come last and win";
    // 300 is 256 + 44, so only 44 is left after the cut to the low byte.
    EXPECT_EQ(edit.levelOffset, 300 & 0xFF) << "read as a colour's red";
    EXPECT_EQ(edit.levelBarHeight, 6);
    EXPECT_TRUE(Ok("Edit"));

    const auto& margins = Get<tagsQNEInitProperties>("Margins");
    // Margins alone switch the centre to 1 and leave the sides at 0. In the Edit template above,
    // the same 1 is then overwritten by background.center, which is why 4 is expected there.
    EXPECT_EQ(margins.backgroundOptions.center, 1);
    EXPECT_EQ(margins.backgroundOptions.left, 0);

    // A reference to a template of another class, or to none, yields no scroll bar and says so.
    const auto& bars = Get<tagsQNEInitProperties>("Bars");
    EXPECT_EQ(bars.scrollBarH, nullptr);
    EXPECT_EQ(bars.scrollBarV, nullptr);
    // Label exists but is a CQN_Static, and Nowhere does not exist at all. Both cases leave a null
    // pointer and mark the template as not in order.
    EXPECT_FALSE(Ok("Bars"));
    EXPECT_TRUE(Ok("NoBars")) << "a missing key is no failed reference";
}

TEST_F(ClassTemplates, FaderPicturesAndMeterRange)
{
    // Widths 3, 5 and 7 stand for the standard, pressed and disabled picture in the checks below.
    m_skin.Picture("std.bmp", 3, 3, RGB(1, 1, 1));
    m_skin.Picture("pressed.bmp", 5, 5, RGB(2, 2, 2));
    m_skin.Picture("disabled.bmp", 7, 7, RGB(3, 3, 3));
    // Neither the fader nor the meter names a picture. What their records hold comes from the
    // pictures of the general section, once the option bit and the placement are given.
    Load("[general]\ndibStandard=std.bmp\ndibPressed=pressed.bmp\ndibDisabled=disabled.bmp\n"
         "[Fader]\ncontrolClass=CQN_Fader\noptions=QNF_OPT_THUMBDIB\nthumbDIB.placement=0,0,5,2\n"
         "[MeterBase]\ncontrolClass=CQN_PeakMeterCtrl\nrange=60\n"
         "[Meter]\ncontrolClass=CQN_PeakMeterCtrl\nbaseTemplate=MeterBase\nrange=0\n"
         "options=QNPM_OPT_PROGRESSINDICATION\nprogressIndicationDibPlacement=1,1,2,2\n"
         "[Plain]\ncontrolClass=CQN_PeakMeterCtrl\n");
    const auto& fader = Get<tagsQNFInitProperties>("Fader");
    ASSERT_TRUE(fader.background && fader.thumb && fader.disabledThumb && fader.positionIndicator);
    EXPECT_EQ(fader.background->GetWidth(), 3);
    // 5 is the width of dibPressed, so the thumb takes the pressed picture while the background
    // takes the standard one.
    EXPECT_EQ(fader.thumb->GetWidth(), 5);
    EXPECT_EQ(fader.disabledThumb->GetWidth(), 7);
    EXPECT_EQ(fader.thumbPlacement, CRect(0, 0, 5, 2));

    EXPECT_EQ(Get<tagsQNPMInitProperties>("MeterBase").range, 60.0f);
    const auto& meter = Get<tagsQNPMInitProperties>("Meter");
    // Three cases belong together here: 60 is taken as written, 0 counts as not given and leaves
    // the 60 of MeterBase, and a template without the key keeps the class default of 100.
    EXPECT_EQ(meter.range, 60.0f) << "a range of 0 keeps the base's";
    ASSERT_NE(meter.progress, nullptr);
    EXPECT_EQ(meter.progress->GetWidth(), 5);
    EXPECT_EQ(Get<tagsQNPMInitProperties>("Plain").range, 100.0f);
    EXPECT_EQ(Get<tagsQNPMInitProperties>("Plain").progress, nullptr);
}

// Templates whose base is of another class are read from their class's defaults.
TEST_F(ClassTemplates, BasesOfAnotherClassAreRefusedForEveryClass)
{
    // The bases carry values that would show if they leaked into a derived record, such as
    // textHeight=30 and captionbar=40. MeterOnFader and SpinOnCombo go one step further: their
    // base is itself a template whose own base was refused.
    Load("[general]\n"
         "[Label]\ncontrolClass=CQN_Static\nflags=QNS_NO_BACKGRND\ntextHeight=30\n"
         "[Dialog]\ncontrolClass=CQN_BeautyDialog\noptions=QNBDLG_OPT_CAPTIONBARHEIGHT\ncaptionbar=40\n"
         "[Menu]\ncontrolClass=CQN_Menu\nTextHeight=20\n"
         "[EditOnLabel]\ncontrolClass=CQN_Edit\nbaseTemplate=Label\n"
         "[LabelOnDialog]\ncontrolClass=CQN_Static\nbaseTemplate=Dialog\n"
         "[DialogOnLabel]\ncontrolClass=CQN_BeautyDialog\nbaseTemplate=Label\n"
         "[FaderOnMenu]\ncontrolClass=CQN_Fader\nbaseTemplate=Menu\n"
         "[MeterOnFader]\ncontrolClass=CQN_PeakMeterCtrl\nbaseTemplate=FaderOnMenu\n"
         "[ComboOnLabel]\ncontrolClass=CQN_ComboBox\nbaseTemplate=Label\n"
         "[SpinOnCombo]\ncontrolClass=CQN_SpinButtonCtrl\nbaseTemplate=ComboOnLabel\n"
         "[LabelOnLabel]\ncontrolClass=CQN_Static\nbaseTemplate=Label\n");
    for (const char* name : {"EditOnLabel", "LabelOnDialog", "DialogOnLabel", "FaderOnMenu", "MeterOnFader",
                             "ComboOnLabel", "SpinOnCombo"})
        EXPECT_FALSE(Ok(name)) << name;
    // A refused base is reported through Ok, yet the template still gets a record, filled with the
    // defaults of its own class. The checks down to the meter's range show this class by class.
    EXPECT_EQ(Get<tagsQNCBInitProperties>("ComboOnLabel").comboFlags, 0u);
    EXPECT_EQ(Get<tagsQNSPInitProperties>("SpinOnCombo").options, 0u);
    EXPECT_EQ(Get<tagsQNEInitProperties>("EditOnLabel").flags, 0u);
    EXPECT_EQ(Get<tagsQNSInitProperties>("LabelOnDialog").fontHeight, 0);
    EXPECT_EQ(Get<tagsQNBDLGInitProperties>("DialogOnLabel").captionBarHeight, 0);
    EXPECT_EQ(Get<tagsQNFInitProperties>("FaderOnMenu").flags, 0u);
    EXPECT_EQ(Get<tagsQNPMInitProperties>("MeterOnFader").range, 100.0f);
    // The counterpart to the refusals: the same base works for a template of its own class, and
    // textHeight=30 arrives as fontHeight.
    EXPECT_TRUE(Ok("LabelOnLabel"));
    EXPECT_EQ(Get<tagsQNSInitProperties>("LabelOnLabel").fontHeight, 30);
    // Asking for a record by the wrong type gives null; the dialog's record is not handed out as a
    // label's.
    EXPECT_EQ(m_entry->GetTemplateRecord<tagsQNSInitProperties>("Dialog"), nullptr);
}

TEST(FillMenuProps, PrefixedKeysAndTheTwoThatNeverTakeAPrefix)
{
    // The section holds competing spellings on purpose. TextColor without the prefix is a decoy
    // that must lose to menu.TextColor, while TextColorDisabled appears both ways and the plain
    // one has to win.
    auto reader = skintest::ReaderOf("[M]\n"
                                     "menu.options=QNM_OPT_TEXTCOLORDISABLED | QNM_OPT_PICTUREALIGNMENT\n"
                                     "menu.flags=QNM_FLG_OWNERDRAW | QNM_FLG_NOPREFIX\n"
                                     "menu.ItemMargins=1,2,3,4\n"
                                     "menu.TextHeight=14\n"
                                     "menu.SelTextHeight=15\n"
                                     "menu.TextColor=1,0,0\n"
                                     "menu.SelBkgColor=2,0,0\n"
                                     "menu.HeadULColor=3,0,0\n"
                                     "menu.SelDefaultItemColor=4,0,0\n"
                                     "TextColor=99,99,99\n"
                                     "TextColorDisabled=5,0,0\n"
                                     "menu.TextColorDisabled=6,0,0\n"
                                     "pictureAlignment=QNM_CUSTOM_PICTURE_ALIGN_HRIGHT\n"
                                     "menu.fontHeadline.name=Arial\n"
                                     "menu.fontHeadline.weight=700\n"
                                     "[Plain]\n"
                                     "TextColor=7,0,0\n"
                                     "TextColorDisabled=8,0,0\n");
    QNM_INFO_PROPS props;
    ASSERT_TRUE(Entry::FillMenuProps(reader.get(), "M", "menu", &props, nullptr));
    EXPECT_EQ(props.dwOptions, static_cast<DWORD>(QNM_OPT_TEXTCOLORDISABLED | QNM_OPT_PICTUREALIGNMENT));
    EXPECT_EQ(props.dwFlags, static_cast<DWORD>(QNM_FLG_OWNERDRAW | QNM_FLG_NOPREFIX));
    EXPECT_EQ(CRect(props.rcItemMargins), CRect(1, 2, 3, 4));
    EXPECT_EQ(props.nTextHeight, 14);
    EXPECT_EQ(props.nSelTextHeight, 15);
    EXPECT_EQ(props.crText, RGB(1, 0, 0));
    EXPECT_EQ(props.crSelMenu, RGB(2, 0, 0));
    EXPECT_EQ(props.crHeadLineLine, RGB(3, 0, 0));
    EXPECT_EQ(props.crSelDefaultItem, RGB(4, 0, 0));
    // 5 comes from the plain key and 6 would be the prefixed one. This key and pictureAlignment
    // are looked up without the prefix even when one is passed.
    EXPECT_EQ(props.crDisabledText, RGB(5, 0, 0));
    EXPECT_EQ(props.dwPictureAlignment, static_cast<DWORD>(QNM_CUSTOM_PICTURE_ALIGN_HRIGHT));
    EXPECT_STREQ(props.lfHeadLineFont.lfFaceName, "Arial");
    EXPECT_EQ(props.lfHeadLineFont.lfWeight, 700);
    // Only the headline font has keys here, so the normal font's face name stays empty.
    EXPECT_EQ(props.lfFont.lfFaceName[0], '\0');

    // Without the option bit the disabled colour stays; without a prefix the plain names count.
    QNM_INFO_PROPS plain;
    ASSERT_TRUE(Entry::FillMenuProps(reader.get(), "Plain", nullptr, &plain, nullptr));
    EXPECT_EQ(plain.crText, RGB(7, 0, 0));
    // The section does contain TextColorDisabled=8,0,0, but it has no options key, so the value is
    // passed over and the built-in colour remains.
    EXPECT_EQ(plain.crDisabledText, QNM_BUILTIN_LAYOUT.crDisabledText);
    EXPECT_EQ(plain.dwFlags, static_cast<DWORD>(QNM_DEFAULT_FLAGS));
    // A null reader or a null target is answered with false.
    EXPECT_FALSE(Entry::FillMenuProps(nullptr, "Plain", nullptr, &plain, nullptr));
    EXPECT_FALSE(Entry::FillMenuProps(reader.get(), "Plain", nullptr, nullptr, nullptr));
}

TEST(MenuDefaultLayout, ComesFromAFileOfItsOwnOrStaysBuiltIn)
{
    SkinFolder folder;
    const std::string path = folder.Write("menus.ini", "[Look]\nm.TextHeight=17\nm.BkgColor=10,20,30\n");
    // The default layout is shared by all menus of the process, so it is saved here and put back
    // on the last line. The checks in between are EXPECTs, which carry on after a failure; an
    // ASSERT would return before the layout is restored.
    QNM_INFO_LAYOUT saved;
    CQN_Menu::QNM_GetDefaultLayout(&saved);

    QNM_INFO_LAYOUT layout = QNM_BUILTIN_LAYOUT;
    Entry::QNM_GetDefaultLayout(&layout, path.c_str(), "Look", "m");
    EXPECT_EQ(layout.nTextHeight, 17);
    EXPECT_EQ(layout.crMenu, RGB(10, 20, 30));
    // The copy starts from the layout already changed by the file, not from the built-in one, so a
    // call that fell back to built-in values for a missing file would be noticed.
    QNM_INFO_LAYOUT untouched = layout;
    Entry::QNM_GetDefaultLayout(&untouched, (folder.Path() + "missing.ini").c_str(), "Look", "m");
    EXPECT_EQ(std::memcmp(&untouched, &layout, sizeof(layout)), 0);

    Entry::QNM_SetDefaultLayout(path.c_str(), "Look", "m");
    QNM_INFO_LAYOUT applied;
    CQN_Menu::QNM_GetDefaultLayout(&applied);
    EXPECT_EQ(applied.nTextHeight, 17);
    // The file does not name the text colour, so the applied layout takes it from the built-in
    // one.
    EXPECT_EQ(applied.crText, QNM_BUILTIN_LAYOUT.crText);
    // Setting differs from getting here: with a missing file the earlier 17 is not kept, and the
    // menus' default returns to the built-in layout.
    Entry::QNM_SetDefaultLayout((folder.Path() + "missing.ini").c_str(), "Look", "m");
    CQN_Menu::QNM_GetDefaultLayout(&applied);
    EXPECT_EQ(applied.nTextHeight, QNM_BUILTIN_LAYOUT.nTextHeight);
    CQN_Menu::QNM_SetDefaultLayout(saved);
}

TEST_F(ClassTemplates, AMenuTemplateIsReadWithoutPrefix)
{
    Load("[general]\n[Menu]\ncontrolClass=CQN_Menu\nTextHeight=20\nmenu.TextHeight=30\n"
         "[Derived]\ncontrolClass=CQN_Menu\nbaseTemplate=Menu\n");
    const auto& menu = Get<QNM_INFO_PROPS>("Menu");
    // Both spellings are in the section. As a template of its own the menu uses the plain key, so
    // 20 counts and menu.TextHeight=30 is ignored.
    EXPECT_EQ(menu.nTextHeight, 20);
    EXPECT_EQ(menu.dwFlags, static_cast<DWORD>(QNM_DEFAULT_FLAGS));
    EXPECT_EQ(menu.dwOptions, static_cast<DWORD>(QNM_OPT_NONE));
    // The baseTemplate key has no effect for a menu: the height is the built-in one and not the 20
    // of Menu.
    EXPECT_EQ(Get<QNM_INFO_PROPS>("Derived").nTextHeight, QNM_BUILTIN_LAYOUT.nTextHeight) << "menu groups name no base";
}

TEST_F(ClassTemplates, ButtonPicturesBordersAnimationAndMultiFormatTexts)
{
    m_skin.Picture("a.bmp", 4, 4, RGB(1, 1, 1));
    m_skin.Picture("b.bmp", 6, 6, RGB(2, 2, 2));
    Load("[general]\ndibStandard=a.bmp\ndib1=b.bmp\n"
         "[Base]\ncontrolClass=CQN_UniButton\nstandardButtonDib=dib1\nplacement=0,0,3,3\n"
         "options=QNB_OPT_MARKUPTEXTFORMAT | QNB_OPT_BORDERSTYLESTRUCT | QNB_OPT_SETANIMATION | QNB_OPT_MARKERDIB\n"
         "multiFormat01.default.index=2\nmultiFormat01.default.color=5,6,7\n"
         "borderStyle.style=QNB_BST_ABSOLUTE\nborderStyle.nBorder=3\nborderStyle.borderRect=1,2,3,4\n"
         "borderStyle.borderColor=8,9,10\nanimationType=2,300,4,5\nmarkerButtonDib=dib1\n"
         "[Derived]\ncontrolClass=CQN_UniButton\nbaseTemplate=Base\nstandardButtonDib=dibStandard\n"
         "[Icon]\ncontrolClass=CQN_UniButton\noptions=QNB_OPT_SETICONDIB\niconPlacement=0,0,6,2\n"
         "iconStaticDib=dib1\niconAlphaInDisabledState=80\n"
         "[NoPlacement]\ncontrolClass=CQN_UniButton\noptions=QNB_OPT_SETICONDIB\n"
         "iconFlags=QNICON_FLG_DRAW_PERPIXELALPHA\niconAlphaInDisabledState=80\n");
    const auto& base = Get<tagsQNBInitProperties>("Base");
    ASSERT_NE(base.standardDIB, nullptr);
    EXPECT_EQ(base.standardDIB->GetWidth(), 6);
    // The template gives only the key placement, and its rectangle is found in mouseOverPlacement.
    EXPECT_EQ(CRect(base.mouseOverPlacement), CRect(0, 0, 3, 3)) << "the highlighted picture's placement";
    EXPECT_EQ(base.borderStyleRecord.lineWidth, 3);
    EXPECT_EQ(CRect(base.borderStyleRecord.insets), CRect(1, 2, 3, 4));
    EXPECT_EQ(base.borderStyleRecord.color, RGB(8, 9, 10));
    EXPECT_NE(base.borderStyleRecord.style, 0);
    // The four numbers of animationType=2,300,4,5 are spread in order over type, period and the
    // two parameters.
    EXPECT_EQ(base.effectType, 2);
    EXPECT_EQ(base.effectPeriod, 300);
    EXPECT_EQ(base.effectParameter1, 4);
    EXPECT_EQ(base.effectParameter2, 5);
    ASSERT_NE(base.markerDIB, nullptr);
    EXPECT_EQ(base.markerDIB->GetWidth(), 6);
    // The record holds the texts through an interface pointer, so the concrete types are needed to
    // read a colour back. The format is looked up by the index value 2, not by the 01 in the key's
    // name.
    auto* texts = dynamic_cast<CQNMultipleTextFormat*>(base.multipleTextFormat);
    ASSERT_NE(texts, nullptr);
    auto* format = dynamic_cast<CQNTextFormat*>(texts->GetTextFormat(2, IQNTextFormat::eTextFormatStandard));
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->GetTextColor(), RGB(5, 6, 7));

    // The derived button keeps the base's picture over its own key, and its own copy of the texts.
    const auto& derived = Get<tagsQNBInitProperties>("Derived");
    // Equal pointers mean that both records share one picture object. The texts below are
    // different: each record has an object of its own.
    EXPECT_EQ(derived.standardDIB, base.standardDIB);
    ASSERT_NE(derived.multipleTextFormat, nullptr);
    EXPECT_NE(derived.multipleTextFormat, base.multipleTextFormat);

    const auto& icon = Get<tagsQNBInitProperties>("Icon");
    ASSERT_NE(icon.iconDIB, nullptr);
    EXPECT_EQ(icon.iconDIB->GetWidth(), 6);
    // 80 is read here because iconPlacement is present. NoPlacement below gives the same 80 and
    // keeps the start value of 255.
    EXPECT_EQ(icon.disabledIconAlpha, 80);
    EXPECT_EQ(icon.iconCount, 1);
    const auto& noPlacement = Get<tagsQNBInitProperties>("NoPlacement");
    EXPECT_EQ(noPlacement.iconDIB, nullptr);
    EXPECT_EQ(noPlacement.disabledIconAlpha, 255) << "read only with a placement";
    EXPECT_EQ(noPlacement.iconCount, 1);
    EXPECT_EQ(noPlacement.iconFlags, QNICON_FLG_DRAW_PERPIXELALPHA);
}

TEST_F(ClassTemplates, KnobStartValuesAndFilmStripCount)
{
    Load("[general]\n"
         "[Knob]\ncontrolClass=CQN_Knob\n"
         "[Cinema]\ncontrolClass=CQN_Knob\noptions=QNK_OPT_CINEMA\n"
         "[Counted]\ncontrolClass=CQN_Knob\nbaseTemplate=Cinema\ncinemadib.count=4\n"
         "[Pivot]\ncontrolClass=CQN_Knob\noptions=QNK_OPT_PIVOTPOINT\npivotPoint=7\n");
    // The section names nothing but the class, so these are the start values of a knob.
    const auto& knob = Get<tagsQNKInitProperties>("Knob");
    EXPECT_EQ(knob.range, 100);
    EXPECT_EQ(knob.position, 0);
    EXPECT_EQ(knob.defaultPosition, 50);
    // A film strip without a count stays at 0, unlike iconCount of labels and buttons, which is
    // raised to 1.
    EXPECT_EQ(Get<tagsQNKInitProperties>("Cinema").imageCount.cx, 0);
    // A single number fills only the first part of a size: 4 becomes 4 x 0, and pivotPoint=7 below
    // becomes 7 x 0.
    EXPECT_EQ(Get<tagsQNKInitProperties>("Counted").imageCount.cx, 4);
    EXPECT_EQ(Get<tagsQNKInitProperties>("Counted").imageCount.cy, 0);
    EXPECT_EQ(Get<tagsQNKInitProperties>("Pivot").pivot.cx, 7);
    EXPECT_EQ(Get<tagsQNKInitProperties>("Pivot").pivot.cy, 0);
}

TEST_F(ClassTemplates, ScrollBarChildrenAreReferencesOfTheirClasses)
{
    // buttonMore and the fader of Refused deliberately name templates of the wrong class, so valid
    // and refused references can be compared within one file.
    Load("[general]\n"
         "[Arrow]\ncontrolClass=CQN_UniButton\nflags=QNB_TRANSPARENT\n"
         "[Track]\ncontrolClass=CQN_Fader\n"
         "[End]\ncontrolClass=CQN_Static\n"
         "[Bar]\ncontrolClass=CQN_ScrollBar\noptions=QNSB_OPT_INIT | QNSB_OPT_BUTTONLESS | QNSB_OPT_BUTTONMORE |"
         " QNSB_OPT_FADERSCROLL | QNSB_OPT_STATICLESS\nflags=QNSB_FLAG_VERTICAL\n"
         "buttonLess.template=Arrow\nbuttonLess.offset=1,2,3,4\nbuttonLess.style=WS_CHILD\n"
         "buttonMore.template=Track\nfaderScroll.template=Track\n"
         "staticLess.template=End\nstaticMore.template=End\n"
         "[Refused]\ncontrolClass=CQN_ScrollBar\noptions=QNSB_OPT_FADERSCROLL\nfaderScroll.template=End\n"
         "[Edit]\ncontrolClass=CQN_Edit\noptions=QNE_OPT_QNSCROLLBARV\nscrollBarV.template=Bar\n");
    const auto& bar = Get<tagsQNSBInitProperties>("Bar");
    // The reference is the very record the entry hands out for Arrow, not a copy of it. The next
    // line is needed because two null pointers would also compare equal.
    EXPECT_EQ(bar.buttonLess.pTemplate, m_entry->GetTemplateRecord<tagsQNBInitProperties>("Arrow"));
    EXPECT_NE(bar.buttonLess.pTemplate, nullptr);
    EXPECT_EQ(CRect(bar.buttonLess.offset), CRect(1, 2, 3, 4));
    EXPECT_EQ(bar.buttonLess.style, static_cast<DWORD>(WS_CHILD));
    EXPECT_EQ(bar.buttonMore.pTemplate, nullptr) << "a fader template is no button";
    EXPECT_EQ(bar.faderScroll.pTemplate, m_entry->GetTemplateRecord<tagsQNFInitProperties>("Track"));
    // The two labels share one option bit.
    EXPECT_EQ(bar.staticLess.pTemplate, m_entry->GetTemplateRecord<tagsQNSInitProperties>("End"));
    // The options of Bar name only QNSB_OPT_STATICLESS, and staticMore is resolved all the same.
    EXPECT_EQ(bar.staticMore.pTemplate, bar.staticLess.pTemplate);
    // The one refused reference, buttonMore, marks the whole template, although the other children
    // were resolved.
    EXPECT_FALSE(Ok("Bar"));
    EXPECT_FALSE(Ok("Refused"));
    EXPECT_EQ(Get<tagsQNSBInitProperties>("Refused").faderScroll.pTemplate, nullptr);

    const auto& edit = Get<tagsQNEInitProperties>("Edit");
    EXPECT_EQ(edit.scrollBarV, m_entry->GetTemplateRecord<tagsQNSBInitProperties>("Bar"));
    EXPECT_NE(edit.scrollBarV, nullptr);
    // Bar is marked as failed, but its record exists and has the right class, so the reference
    // from Edit counts as good. A failure does not spread to the templates that refer to it.
    EXPECT_TRUE(Ok("Edit"));
}
