// Template files as the cache hands them out: the load, the aliases of "general", the pictures, the
// templates' names and classes, base templates and a reload.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <gtest/gtest.h>
#include <string>

#include "QNBDLGInitProperties.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNGUIUtils.h"
#include "QN_DIB.h"
#include "QN_DIBList.h"
#include "SkinTestFiles.h"

using skintest::SkinFolder;

namespace
{
// Gives each test its own folder and clears the cache afterwards. TearDown runs when the test body
// has ended, so the entry pointers held in its local variables are already gone and the cache can
// let those entries go.
class TemplateFile : public ::testing::Test
{
  protected:
    void TearDown() override { skintest::DropUnusedEntries(); }

    // Gives null when the template keeps no record of this type, as "Custom" does in the class
    // name test, so tests assert the result before reading fields.
    const tagsQNBDLGInitProperties* Dialog(const CQNControlTemplateCacheEntryPtr& entry, const char* name)
    {
        return entry->GetTemplateRecord<tagsQNBDLGInitProperties>(name);
    }
    // A name that is not found gives -1, which turns into a huge index, and an index past the end
    // yields a blank entry whose flag is true. A true answer therefore means something only once
    // the template is known to exist.
    bool Ok(const CQNControlTemplateCacheEntryPtr& entry, const char* name)
    {
        return entry->GetTemplate(static_cast<unsigned>(entry->GetTemplateForName(name))).ok;
    }

    SkinFolder m_skin;
};
} // namespace

// Follows one file from disk to a filled record: the picture of "general", the template's options
// and the values that go with them, and the same entry on a second request.
TEST_F(TemplateFile, IsReadOnceAndSharedThroughTheCache)
{
    // The 10 by 4 size differs from the 5 by 2 placement below, so a mix-up between picture size
    // and placement would show.
    m_skin.Picture("face.bmp", 10, 4, RGB(200, 10, 10));
    m_skin.Write("skin.ini", "[general]\n"
                             "dibStandard=face.bmp\n"
                             "[Panel]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "options=QNBDLG_OPT_BACKGROUNDDIB | QNBDLG_OPT_CAPTIONBARHEIGHT\n"
                             "backgroundplacement=0,0,5,2\n"
                             "captionbar=24\n");
    CQNControlTemplateCacheEntryPtr entry = m_skin.Load("skin.ini");
    ASSERT_TRUE(entry);
    // The addresses are compared, not the contents: a second entry with equal values would fail
    // here.
    EXPECT_EQ(m_skin.Load("skin.ini").GetPtr(), entry.GetPtr());
    ASSERT_EQ(entry->GetNumberOfTemplates(), 1);
    ASSERT_NE(entry->GetDIB(1), nullptr);
    EXPECT_EQ(entry->GetDIB(1)->GetWidth(), 10);
    EXPECT_EQ(entry->GetDIB(2), nullptr) << "no pressed picture named";
    EXPECT_EQ(entry->GetDIB(3), nullptr) << "not a state bit";

    const tagsQNBDLGInitProperties* panel = Dialog(entry, "Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->options, QNBDLG_OPT_BACKGROUNDDIB | QNBDLG_OPT_CAPTIONBARHEIGHT);
    // The template turns the background option on but names no picture, so slot 0 is filled from
    // dibStandard.
    EXPECT_EQ(panel->backgroundDib[0], entry->GetDIB(1));
    EXPECT_EQ(CRect(panel->backgroundPlacement[0]), CRect(0, 0, 5, 2));
    EXPECT_EQ(panel->captionBarHeight, 24);
}

// Pictures for the button states are needed for a file to load at all, while numbered ones are
// not. Each row gives the lines of "general" and whether an entry is expected.
TEST_F(TemplateFile, AStatePictureThatDoesNotLoadRefusesTheWholeFile)
{
    m_skin.Picture("ok.bmp", 3, 3, RGB(1, 2, 3));
    const struct
    {
        const char* general;
        bool loads;
    } cases[] = {
        {"", true},
        {"dibStandard=ok.bmp\ndibPressed=ok.bmp\n", true},
        {"dibStandard=missing.bmp\n", false},
        {"dibStandard=ok.bmp\ndibDisabled=missing.bmp\n", false},
        {"dibHilite=sub\\missing.bmp\n", false},
        // Numbered pictures load when a template names them; a missing one only gives no picture.
        {"dib3=missing.bmp\n", true},
    };
    int n = 0;
    for (const auto& c : cases)
    {
        // Each case gets a file name of its own, skin0.ini, skin1.ini and so on, so the cache
        // cannot answer with the entry of an earlier case.
        const std::string file = "skin" + std::to_string(n++) + ".ini";
        m_skin.Write(file, std::string("[general]\n") + c.general + "[T]\ncontrolClass=unknown\n");
        CQNControlTemplateCacheEntryPtr entry = m_skin.Load(file);
        EXPECT_EQ(static_cast<bool>(entry), c.loads) << c.general;
        if (entry)
        {
            // Holds for each case that loads: the first two do not define dib3, and the last one
            // names a file that does not exist.
            EXPECT_EQ(entry->GetDIBByAlias("dib3"), nullptr);
        }
    }
}

// Checks which names count as numbered pictures: "dib" in lower case and a number from 0 to 99
// without a leading zero. Other spellings remain plain text aliases.
TEST_F(TemplateFile, NumberedPictureAliasesAndPlainGeneralAliases)
{
    m_skin.Folder("sub");
    m_skin.Folder("elsewhere");
    m_skin.Picture("seven.bmp", 7, 2, RGB(7, 7, 7));
    m_skin.Picture("sub\\zero.bmp", 5, 2, RGB(0, 0, 0));
    m_skin.Picture("plain.bmp", 9, 2, RGB(9, 9, 9));
    // The alias dib99 uses this returned path, folder included, where the other aliases give names
    // relative to the template folder.
    const std::string full = m_skin.Picture("elsewhere\\full.bmp", 13, 3, RGB(13, 13, 13));
    m_skin.Write("skin.ini", "[general]\n"
                             "dib7=seven.bmp\n"
                             "dib0=sub\\zero.bmp\n"
                             "dib99=" +
                                 full +
                                 "\n"
                                 "dib07=plain.bmp\n"
                                 "dib100=plain.bmp\n"
                                 "dib5=missing.bmp\n");
    CQNControlTemplateCacheEntryPtr entry = m_skin.Load("skin.ini");
    ASSERT_TRUE(entry);
    // The widths tell the pictures apart. The file plain.bmp is 9 wide, and no row expects 9, so
    // dib07 or dib100 being taken for a picture would be noticed.
    const struct
    {
        const char* alias;
        int width; // 0: no picture
    } cases[] = {{"dib7", 7},   {"dib0", 5}, {"dib99", 13}, {"dib07", 0},
                 {"dib100", 0}, {"dib5", 0}, {"dib8", 0},   {"DIB7", 0}};
    for (const auto& c : cases)
    {
        CQN_DIB* picture = entry->GetDIBByAlias(c.alias);
        EXPECT_EQ(picture ? picture->GetWidth() : 0, c.width) << c.alias;
    }
    // Two requests must give the same object, not two pictures with equal pixels.
    EXPECT_EQ(entry->GetDIBByAlias("dib7"), entry->GetDIBByAlias("dib7")) << "loaded once";
    // Every entry of "general" is a general alias, the pictures' too.
    ASSERT_NE(entry->GetGeneralAlias("dib07"), nullptr);
    // The alias gives back the text as written, although the same name yields no picture above.
    EXPECT_STREQ(entry->GetGeneralAlias("dib07"), "plain.bmp");
    ASSERT_NE(entry->GetGeneralAlias("dib7"), nullptr);
    EXPECT_STREQ(entry->GetGeneralAlias("dib7"), "seven.bmp");
    EXPECT_EQ(entry->GetGeneralAlias("dib8"), nullptr);
    EXPECT_EQ(entry->GetDIBByAlias(nullptr), nullptr);
}

// A colour value is either numbers or the exact name of an alias in "general". The default is
// meant for a key that is absent, not for a value that cannot be read.
TEST_F(TemplateFile, ColourValuesMayNameAGeneralAlias)
{
    m_skin.Write("skin.ini", "[general]\n"
                             "colorText=255,255,255\n"
                             "colorEmpty=\n"
                             "[T]\n"
                             "controlClass=unknown\n"
                             "textColor=colorText\n"
                             "seven=7\n"
                             "triple=10, 20 ,30\n"
                             "wide=256,257,-1\n"
                             "notAnAlias=colorMissing\n"
                             "caseDiffers=COLORTEXT\n");
    CQNControlTemplateCacheEntryPtr entry = m_skin.Load("skin.ini");
    ASSERT_TRUE(entry);
    CQNIniFileReader* reader = entry->GetIniFileReader();
    // This colour differs from the other expected results, so a fallback to the default cannot
    // pass for a parsed value.
    const DWORD kDefault = RGB(1, 2, 3);
    // Missing parts become 0, so "7" gives 7,0,0. Parts out of range keep their low byte: 256
    // gives 0, 257 gives 1 and -1 gives 255. A name that matches no alias reads as black, not as
    // the default.
    const struct
    {
        const char* key;
        DWORD colour;
    } cases[] = {{"textColor", RGB(255, 255, 255)},
                 {"seven", RGB(7, 0, 0)},
                 {"triple", RGB(10, 20, 30)},
                 {"wide", RGB(0, 1, 255)},
                 {"notAnAlias", RGB(0, 0, 0)},
                 {"caseDiffers", RGB(0, 0, 0)},
                 {"missing", kDefault}};
    for (const auto& c : cases)
        EXPECT_EQ(entry->GetColorRef(reader, "T", c.key, kDefault), c.colour) << c.key;
    // Without a reader there is nothing to look up, and the caller gets the default even for a key
    // the file has.
    EXPECT_EQ(entry->GetColorRef(nullptr, "T", "textColor", kDefault), kDefault);
}

// A font alias is a group of "general" keys with a common prefix: "house.name" and "house.height"
// both belong to the font "house".
TEST_F(TemplateFile, FontAliasGroupsOfGeneral)
{
    m_skin.Write("skin.ini", "[general]\n"
                             "house.name=Arial\n"
                             "house.height=-12\n"
                             "house.weight=700\n"
                             "house.italic=1\n"
                             "heightOnly.height=9\n");
    CQNControlTemplateCacheEntryPtr entry = m_skin.Load("skin.ini");
    ASSERT_TRUE(entry);
    // Starting from zeros means that the values checked below were written by the call.
    LOGFONTA font = {};
    ASSERT_TRUE(entry->GetFontAlias(&font, entry->GetIniFileReader(), "house"));
    EXPECT_STREQ(font.lfFaceName, "Arial");
    EXPECT_EQ(font.lfHeight, -12);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_NE(font.lfCharSet, 0) << "charset 0 stands for the library's charset";

    // A group without a name is no font: the alias gives an all-zero font, and says so only by that.
    LOGFONTA none;
    // The filler shows that the call itself clears the structure. Without it, a call that left the
    // font untouched could go unnoticed.
    std::memset(&none, 0x5A, sizeof(none));
    ASSERT_TRUE(entry->GetFontAlias(&none, entry->GetIniFileReader(), "heightOnly"));
    const LOGFONTA zero = {};
    // Comparing raw bytes also covers the rest of the face name behind its terminator, which a
    // string comparison would skip.
    EXPECT_EQ(std::memcmp(&none, &zero, sizeof(zero)), 0);
    // A missing target or a missing alias name is refused with false, unlike the nameless group
    // above, which returns true.
    EXPECT_FALSE(entry->GetFontAlias(nullptr, entry->GetIniFileReader(), "house"));
    EXPECT_FALSE(entry->GetFontAlias(&font, entry->GetIniFileReader(), nullptr));
}

// Covers which sections become templates, how their class names are kept and in which order they
// are stored. A section without a controlClass, or with an empty one, is not a template, so six
// sections besides "general" give four.
TEST_F(TemplateFile, ClassNamesAreStoredCanonicallyAndNamesLookedUpExactly)
{
    m_skin.Write("skin.ini", "[general]\n"
                             "[Zeta]\n"
                             "controlClass=cqn_beautydialog\n"
                             "[Custom]\n"
                             "controlClass=MyOwnWidget\n"
                             "[Reserved]\n"
                             "controlClass=UNKNOWN\n"
                             "[NoClass]\n"
                             "options=QNBDLG_OPT_INIT\n"
                             "[EmptyClass]\n"
                             "controlClass=\n"
                             "[Alpha]\n"
                             "controlClass=CQN_BeautyDialog\n");
    CQNControlTemplateCacheEntryPtr entry = m_skin.Load("skin.ini");
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->GetNumberOfTemplates(), 4);
    // Listed in index order, which is by name and not by place in the file, where Zeta comes first
    // and Alpha last. Known class names take their canonical spelling, so "cqn_beautydialog"
    // becomes "CQN_BeautyDialog" and "UNKNOWN" becomes "unknown"; "MyOwnWidget" stays as written.
    const struct
    {
        const char* name;
        const char* controlClass;
        bool record;
    } expected[] = {{"Alpha", "CQN_BeautyDialog", true},
                    {"Custom", "MyOwnWidget", false},
                    {"Reserved", "unknown", false},
                    {"Zeta", "CQN_BeautyDialog", true}};
    for (unsigned i = 0; i < 4; ++i)
    {
        const QN_TEMPLATE_ENTRY stored = entry->GetTemplate(i);
        EXPECT_EQ(stored.sectionName, expected[i].name);
        EXPECT_EQ(stored.controlClass, expected[i].controlClass);
        // A class name without a record type still makes a template, but its record pointer is
        // null.
        EXPECT_EQ(stored.record != nullptr, expected[i].record) << expected[i].name;
        EXPECT_TRUE(stored.ok);
        // The lookup by name must return the same index that GetTemplate takes, since Ok above
        // passes one to the other.
        EXPECT_EQ(entry->GetTemplateForName(expected[i].name), static_cast<int>(i));
    }
    // "Zet" and "Zeta " would be found if the lookup compared prefixes or trimmed blanks. The last
    // names are sections that are no templates, and the empty name.
    for (const char* name : {"zeta", "ZETA", "Zet", "Zeta ", "NoClass", "EmptyClass", "general", ""})
        EXPECT_EQ(entry->GetTemplateForName(name), -1) << name;
    EXPECT_EQ(entry->GetTemplateForName(nullptr), -1);

    // Index 4 is one past the last template. The answer is a blank entry whose flag is true, so
    // callers have to look at the record or the name to see that nothing was found.
    const QN_TEMPLATE_ENTRY past = entry->GetTemplate(4);
    EXPECT_EQ(past.record, nullptr);
    EXPECT_TRUE(past.sectionName.empty());
    EXPECT_TRUE(past.controlClass.empty());
    EXPECT_TRUE(past.ok);

    // A record is handed out only as its own class's record.
    EXPECT_NE(Dialog(entry, "Zeta"), nullptr);
    EXPECT_EQ(Dialog(entry, "Custom"), nullptr);
    // Zeta does have a record, but asking for it as another type gives null instead of a wrongly
    // typed pointer.
    EXPECT_EQ(entry->GetTemplateRecord<tagsQNGUIGenericOptions>("Zeta"), nullptr);

    // An empty file is a valid skin without templates, so it gives an entry and not a null
    // pointer.
    m_skin.Write("empty.ini", "");
    CQNControlTemplateCacheEntryPtr empty = m_skin.Load("empty.ini");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetNumberOfTemplates(), 0);
    EXPECT_EQ(empty->GetTemplateForName("Zeta"), -1);
}

// Checks how a template takes over the values of its base. The place in the file matters: a base
// above its user is ready at the first reading, while one below arrives in a later pass and leaves
// the user's flag false.
TEST_F(TemplateFile, BaseTemplatesAboveBelowChainedAndRefused)
{
    m_skin.Write("skin.ini", "[general]\n"
                             // Below its user: the re-fill passes bring its values, the flag stays false.
                             "[User]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "baseTemplate=Base\n"
                             "optionsToAdd=QNBDLG_OPT_DIALOGBORDER\n"
                             "dialogBorders=1,2,3,4\n"
                             "[First]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "baseTemplate=Second\n"
                             "[Second]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "baseTemplate=Third\n"
                             "[Third]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "options=QNBDLG_OPT_INIT | QNBDLG_OPT_CAPTIONBARHEIGHT\n"
                             "flags=QNBDLG_FLG_CLOSE_BUTTON\n"
                             "backgroundColor=10,20,30\n"
                             "captionbar=31\n"
                             "[Base]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "options=QNBDLG_OPT_INIT | QNBDLG_OPT_CAPTIONBARHEIGHT\n"
                             "flags=QNBDLG_FLG_NO_DLGFRAME\n"
                             "backgroundColor=1,1,1\n"
                             "captionbar=22\n"
                             // Above: the base's bits, then the removal.
                             "[Trimmed]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "baseTemplate=Base\n"
                             "optionsToRemove=QNBDLG_OPT_INIT\n"
                             "[Self]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "baseTemplate=Self\n"
                             "options=QNBDLG_OPT_CAPTIONBARHEIGHT\n"
                             "captionbar=5\n"
                             "[Orphan]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "baseTemplate=Nowhere\n"
                             "[CaseDiffers]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "baseTemplate=base\n");
    CQNControlTemplateCacheEntryPtr entry = m_skin.Load("skin.ini");
    ASSERT_TRUE(entry);

    const tagsQNBDLGInitProperties* user = Dialog(entry, "User");
    ASSERT_NE(user, nullptr);
    EXPECT_FALSE(Ok(entry, "User")) << "its base was not there when it was first read";
    // The first two bits come from Base and the border bit from the user's own optionsToAdd, which
    // extends the inherited options and does not replace them.
    EXPECT_EQ(user->options, QNBDLG_OPT_INIT | QNBDLG_OPT_CAPTIONBARHEIGHT | QNBDLG_OPT_DIALOGBORDER);
    EXPECT_EQ(user->dialogFlags, QNBDLG_FLG_NO_DLGFRAME);
    EXPECT_EQ(user->captionBarHeight, 22);
    // The borders are the user's own value and must survive the later filling from Base.
    EXPECT_EQ(CRect(user->dialogBorders), CRect(1, 2, 3, 4));

    // Both links of this chain point downwards, so Third's values have to pass through Second to
    // reach First. The three records must end up equal in the fields checked.
    for (const char* name : {"First", "Second", "Third"})
    {
        const tagsQNBDLGInitProperties* chained = Dialog(entry, name);
        ASSERT_NE(chained, nullptr) << name;
        EXPECT_EQ(chained->options, QNBDLG_OPT_INIT | QNBDLG_OPT_CAPTIONBARHEIGHT) << name;
        EXPECT_EQ(chained->dialogFlags, QNBDLG_FLG_CLOSE_BUTTON) << name;
        EXPECT_EQ(chained->backgroundColor, RGB(10, 20, 30)) << name;
        EXPECT_EQ(chained->captionBarHeight, 31) << name;
    }
    // Third names no base, so nothing was missing when it was read.
    EXPECT_TRUE(Ok(entry, "Third"));

    const tagsQNBDLGInitProperties* trimmed = Dialog(entry, "Trimmed");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_TRUE(Ok(entry, "Trimmed"));
    // Base gives INIT and CAPTIONBARHEIGHT; taking INIT away leaves CAPTIONBARHEIGHT alone.
    EXPECT_EQ(trimmed->options, QNBDLG_OPT_CAPTIONBARHEIGHT);
    EXPECT_EQ(trimmed->captionBarHeight, 22) << "the base's value stays";

    // A template that is its own base, and bases that do not exist (names are exact): read from the
    // class's defaults, reported by the flag.
    const tagsQNBDLGInitProperties defaults;
    // Only fields that none of the three templates set themselves are compared with the defaults
    // here. The values that Self sets are checked after the loop.
    for (const char* name : {"Self", "Orphan", "CaseDiffers"})
    {
        const tagsQNBDLGInitProperties* refused = Dialog(entry, name);
        ASSERT_NE(refused, nullptr) << name;
        EXPECT_FALSE(Ok(entry, name)) << name;
        EXPECT_EQ(refused->dialogFlags, defaults.dialogFlags) << name;
        EXPECT_EQ(refused->backgroundColor, defaults.backgroundColor) << name;
    }
    // Refusing the base does not stop the reading: the template's own options and caption height
    // still arrive.
    EXPECT_EQ(Dialog(entry, "Self")->options, QNBDLG_OPT_CAPTIONBARHEIGHT);
    EXPECT_EQ(Dialog(entry, "Self")->captionBarHeight, 5);
    EXPECT_EQ(Dialog(entry, "Orphan")->options, QNBDLG_OPT_NONE);
}

// A template whose base keeps another class's record (or none) is read as one whose base does not
// exist: copying it would write one record type over another.
TEST_F(TemplateFile, BasesOfAnotherClassAreRefused)
{
    // Three ways to have an unsuitable base: a class without a record type, the reserved class,
    // and such a class further down in the file. The last one makes sure that the later filling
    // passes refuse it as well.
    m_skin.Write("skin.ini", "[general]\n"
                             "[Widget]\n"
                             "controlClass=MyOwnWidget\n"
                             "options=QNBDLG_OPT_INIT\n"
                             "[Reserved]\n"
                             "controlClass=unknown\n"
                             "[OnWidget]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "baseTemplate=Widget\n"
                             "captionbar=9\n"
                             "[OnReserved]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "baseTemplate=Reserved\n"
                             "[OnLater]\n"
                             "controlClass=CQN_BeautyDialog\n"
                             "baseTemplate=Later\n"
                             "[Later]\n"
                             "controlClass=SomethingElse\n");
    CQNControlTemplateCacheEntryPtr entry = m_skin.Load("skin.ini");
    ASSERT_TRUE(entry);
    const tagsQNBDLGInitProperties defaults;
    for (const char* name : {"OnWidget", "OnReserved", "OnLater"})
    {
        const tagsQNBDLGInitProperties* dialog = Dialog(entry, name);
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_FALSE(Ok(entry, name)) << name;
        // Widget sets QNBDLG_OPT_INIT, so this bit in OnWidget would mean that something was taken
        // from the refused base.
        EXPECT_EQ(dialog->options, defaults.options) << name;
        // OnWidget writes captionbar=9 without turning on the caption height option, and the
        // height is expected to stay at its default. Self in the test above sets that option and
        // gets its 5.
        EXPECT_EQ(dialog->captionBarHeight, defaults.captionBarHeight) << name;
        EXPECT_EQ(dialog->blendColor, defaults.blendColor) << name;
    }
}

// Counts picture references from outside: many templates share one picture, and once the entry is
// gone none of their references may be left.
TEST_F(TemplateFile, PicturesAreLoadedOnceAndAllGivenBackWithTheEntry)
{
    const std::string path = m_skin.Picture("face.bmp", 6, 6, RGB(50, 60, 70));
    // Two aliases name the same file on purpose, so sharing is tested across aliases as well as
    // across templates.
    std::string text = "[general]\ndibStandard=face.bmp\ndib1=face.bmp\n";
    for (int i = 0; i < 10; ++i)
        text += "[Dialog" + std::to_string(i) + "]\ncontrolClass=CQN_BeautyDialog\nsecondBackgroundDialogDib=dib1\n";
    m_skin.Write("skin.ini", text);
    CQNControlTemplateCacheEntryPtr entry = m_skin.Load("skin.ini");
    ASSERT_TRUE(entry);
    CQN_DIB* face = entry->GetDIB(1);
    ASSERT_NE(face, nullptr);
    for (int i = 0; i < 10; ++i)
    {
        const tagsQNBDLGInitProperties* dialog = Dialog(entry, ("Dialog" + std::to_string(i)).c_str());
        ASSERT_NE(dialog, nullptr);
        // The templates name only the second background, through dib1. Slots 0 and 2 and the
        // region picture are filled from dibStandard.
        EXPECT_EQ(dialog->backgroundDib[0], face);
        EXPECT_EQ(dialog->regionDib, face);
        EXPECT_EQ(dialog->backgroundDib[2], face);
        // Another alias of the same file shares the list's one picture.
        EXPECT_EQ(dialog->backgroundDib[1], face);
    }

    // A reference of our own, then the entry goes: ours is then the only one left.
    CQN_DIBList* pictures = CQNGUIUtils::GetDIBList();
    ASSERT_NE(pictures, nullptr);
    // This call adds a reference that belongs to the test and must be returned with ReleaseDIB
    // below.
    CQN_DIB* ours = pictures->GetDIB(path.c_str(), false);
    ASSERT_EQ(ours, face) << "the list loaded the file once";
    // The order matters: the test's pointer has to go first, because the cleanup frees only
    // entries that nobody but the cache still holds. The records read above must not be used after
    // this.
    entry = CQNControlTemplateCacheEntryPtr();
    skintest::DropUnusedEntries();
    // ReleaseDIB is given the address of the variable, so a copy keeps the pointer value for the
    // second call.
    CQN_DIB* again = ours;
    EXPECT_TRUE(pictures->ReleaseDIB(&ours));
    // False means that the list had nothing left to release. Had the entry kept one of its
    // references, this second call would succeed.
    EXPECT_FALSE(pictures->ReleaseDIB(&again)) << "the entry kept a reference";
}

// Loads a second version of the file into an existing entry. Nothing of the first version may
// remain, neither templates and values nor picture references.
TEST_F(TemplateFile, InitAgainWithAReReadReaderReplacesTheContent)
{
    const std::string path = m_skin.Picture("face.bmp", 6, 6, RGB(50, 60, 70));
    m_skin.Picture("other.bmp", 4, 4, RGB(5, 6, 7));
    m_skin.Write("skin.ini", "[general]\ndibStandard=face.bmp\n"
                             "[Kept]\ncontrolClass=CQN_BeautyDialog\noptions=QNBDLG_OPT_CAPTIONBARHEIGHT\n"
                             "captionbar=10\n"
                             "[Dropped]\ncontrolClass=CQN_BeautyDialog\n");
    CQNControlTemplateCacheEntryPtr entry = m_skin.Load("skin.ini");
    ASSERT_TRUE(entry);
    ASSERT_NE(entry->GetDIB(1), nullptr);

    // The new text changes one template, removes one and adds one, so leftovers from the first
    // load would show in the count, the names or the caption height.
    m_skin.Write("skin.ini", "[general]\ndibStandard=face.bmp\ndib2=other.bmp\n"
                             "[Kept]\ncontrolClass=CQN_BeautyDialog\noptions=QNBDLG_OPT_CAPTIONBARHEIGHT\n"
                             "captionbar=20\nbackgroundDialogDib=dib2\n"
                             "[Added]\ncontrolClass=CQN_BeautyDialog\n");
    CQNIniFileReader* reader = CQNGUIUtils::GetCachedIniFileReader((m_skin.Path() + "skin.ini").c_str(), true);
    ASSERT_NE(reader, nullptr);
    // The entry object stays the same; pointers to records fetched before this call should be
    // fetched again, as the checks below do.
    EXPECT_TRUE(entry->Init(m_skin.Path().c_str(), reader));
    EXPECT_EQ(entry->GetIniFileReader(), reader);
    ASSERT_EQ(entry->GetNumberOfTemplates(), 2);
    // With Dropped gone, the two names left are again in name order, although Kept comes first in
    // the file.
    EXPECT_EQ(entry->GetTemplate(0).sectionName, "Added");
    EXPECT_EQ(entry->GetTemplate(1).sectionName, "Kept");
    EXPECT_EQ(Dialog(entry, "Kept")->captionBarHeight, 20);
    ASSERT_NE(Dialog(entry, "Kept")->backgroundDib[0], nullptr);
    // The width 4 belongs to other.bmp, while face.bmp is 6 wide. The picture named by the
    // template thus takes precedence over dibStandard.
    EXPECT_EQ(Dialog(entry, "Kept")->backgroundDib[0]->GetWidth(), 4);
    // This form of Init receives a folder and a reader but no file name, and the entry then
    // reports an empty one.
    EXPECT_EQ(entry->GetFileName(), "");

    // Every picture reference of both loads goes back with the entry.
    CQN_DIBList* pictures = CQNGUIUtils::GetDIBList();
    // Both loads used face.bmp, so a reference left over from the first load would make the second
    // release below succeed.
    CQN_DIB* ours = pictures->GetDIB(path.c_str(), false);
    ASSERT_EQ(ours, entry->GetDIB(1));
    entry = CQNControlTemplateCacheEntryPtr();
    skintest::DropUnusedEntries();
    CQN_DIB* again = ours;
    EXPECT_TRUE(pictures->ReleaseDIB(&ours));
    EXPECT_FALSE(pictures->ReleaseDIB(&again));

    // This entry is made directly and not through the cache, so Init can be tried on an object
    // that was never filled.
    CQNControlTemplateCacheEntry unloaded;
    // The cast picks the overload that takes a reader; a bare nullptr would fit the file name
    // overload just as well.
    EXPECT_FALSE(unloaded.Init(m_skin.Path().c_str(), static_cast<CQNIniFileReader*>(nullptr)));
    EXPECT_FALSE(unloaded.Init(m_skin.Path().c_str(), "missing.ini"));
    // Both failed attempts leave the entry empty but usable, with a count of 0.
    EXPECT_EQ(unloaded.GetNumberOfTemplates(), 0);
}
