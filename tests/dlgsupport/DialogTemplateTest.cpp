// The dialog-template font: when it is replaced (mode, mask and the system's locale), and that the
// replaced template still makes the same dialog, now in the configured font.
#include <windows.h>

#include <afx.h>

#include <gtest/gtest.h>
#include <string>

#include "QNDialogSupport.h"
#include "QNGUILibrary.h"

namespace
{
// Returning FALSE leaves each message to the default dialog handling, which also answers the
// WM_GETFONT sent by DialogFromTemplate.
INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

const LCID kJapanese = MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), SORT_DEFAULT);
const LCID kGerman = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);

// Sets mode, mask and locale for one test and puts them back.
class TemplateFontSettings
{
  public:
    // The settings are static and shared by all tests. The member initialiser copies them before
    // the body changes anything, and the mask is written after the Init call so that the test's
    // value is the one that stands.
    TemplateFontSettings(int mode, LCID locale, int mask = 2)
        : m_previous(CQNDialogSupport::m_stAsianDialogTemplateFont)
    {
        CQNDialogSupport::InitAsianDialogTemplateFontSettings(mode);
        CQNDialogSupport::m_stAsianDialogTemplateFont.m_nMask = mask;
        qnlibs::dialogsupport::OverrideSystemLocale(locale);
    }
    // The whole struct goes back, including a face and size set later in the test. The locale is
    // not saved, 0 is passed instead, so the lifetimes of two such objects must not overlap.
    ~TemplateFontSettings()
    {
        CQNDialogSupport::m_stAsianDialogTemplateFont = m_previous;
        qnlibs::dialogsupport::OverrideSystemLocale(0);
    }

  private:
    tagsQNDSAsianDialogTemplateFontSettings m_previous;
};

// The five template fields of a dialog before it is created.
struct TemplateFields
{
    explicit TemplateFields(const char* templateName) : name(templateName) {}
    // The handle stored by a successful Apply belongs to the caller and is freed here. Do not copy
    // the object, since the copy would free the same handle again.
    ~TemplateFields()
    {
        if (dialogTemplate != nullptr)
            GlobalFree(dialogTemplate);
    }
    // Through the exported function hosts call, which forwards to CQNDialogSupport.
    bool Apply() { return QNGUI_SetAsianDialogTemplateFont(name, dialogTemplate, data, initData, initHandle); }

    // Cleared by a successful Apply, unchanged by a refused one.
    const char* name;
    HGLOBAL dialogTemplate = nullptr;
    // Used as the source when no dialog resource has the name.
    const DLGTEMPLATE* data = nullptr;
    void* initData = nullptr;
    HGLOBAL initHandle = nullptr;
};

// A dialog made from a template handle, with the font it got.
class DialogFromTemplate
{
  public:
    explicit DialogFromTemplate(HGLOBAL dialogTemplate)
    {
        // The template has to stay locked only while the dialog is created, because the system
        // does not need it afterwards.
        const auto* data = static_cast<const DLGTEMPLATE*>(GlobalLock(dialogTemplate));
        m_hwnd = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), data, nullptr, QuietDialogProc, 0);
        GlobalUnlock(dialogTemplate);
        // If the dialog or its font is missing, m_font stays zeroed and the face name is empty, so
        // a font check fails instead of reading stale data.
        HFONT font = m_hwnd ? reinterpret_cast<HFONT>(SendMessageA(m_hwnd, WM_GETFONT, 0, 0)) : nullptr;
        if (font != nullptr)
            GetObjectA(font, sizeof(m_font), &m_font);
    }
    ~DialogFromTemplate()
    {
        if (m_hwnd != nullptr)
            DestroyWindow(m_hwnd);
    }
    HWND hwnd() const { return m_hwnd; }
    const LOGFONTA& font() const { return m_font; }
    std::string ChildText(int id) const
    {
        // A missing control leaves the text empty. Longer texts are cut to 63 characters.
        char text[64] = "";
        GetDlgItemTextA(m_hwnd, id, text, sizeof(text));
        return text;
    }

  private:
    HWND m_hwnd = nullptr;
    LOGFONTA m_font = {};
};

// A negative height asks for the character height without internal leading, as dialog fonts do. At
// 96 dpi, 8 points are 8 * 96 / 72 = 10.67, which MulDiv rounds to 11, giving -11.
LONG PointsToHeight(int points)
{
    HDC screen = GetDC(nullptr);
    const LONG height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return height;
}

// In mode 0 the mask decides which locales count: 2 replaces for Japanese but not German, 1 the
// other way round. The positive modes 1 and 7 replace under the German locale too, 7 even with
// mask 0, and -1 refuses even where mode 0 would replace.
TEST(SetAsianDialogTemplateFont, ReplacesByModeMaskAndSystemLocale)
{
    struct Case
    {
        int mode;
        LCID locale;
        int mask;
        bool replaced;
    } cases[] = {
        {0, kJapanese, 2, true}, {0, kGerman, 2, false}, {0, kJapanese, 1, false},  {0, kGerman, 1, true},
        {1, kGerman, 2, true},   {7, kGerman, 0, true},  {-1, kJapanese, 2, false},
    };
    for (const Case& c : cases)
    {
        // Built inside the loop so that each row's settings are restored before the next row saves
        // them.
        TemplateFontSettings settings(c.mode, c.locale, c.mask);
        TemplateFields fields("PLAINDLG");
        EXPECT_EQ(c.replaced, fields.Apply())
            << "mode " << c.mode << " mask " << c.mask << std::hex << " locale " << c.locale;
        if (c.replaced)
        {
            EXPECT_EQ(nullptr, fields.name);
            EXPECT_NE(nullptr, fields.dialogTemplate);
        }
        else
        {
            EXPECT_STREQ("PLAINDLG", fields.name);
            EXPECT_EQ(nullptr, fields.dialogTemplate);
        }
    }
}

TEST(SetAsianDialogTemplateFont, RefusesAMissingName)
{
    // Mode 1 replaces whatever the locale, so the refusal can only come from the missing name.
    TemplateFontSettings settings(1, kGerman);
    TemplateFields fields(nullptr);
    EXPECT_FALSE(fields.Apply());
    EXPECT_EQ(nullptr, fields.dialogTemplate);
}

TEST(SetAsianDialogTemplateFont, TheNewTemplateMakesTheSameDialogInTheConfiguredFont)
{
    TemplateFontSettings settings(1, kGerman);
    struct Case
    {
        const char* name;
        int firstId;
        const char* firstText;
        LONG weight; // the plain form has none to keep: -1
        bool hasInitData;
    } cases[] = {
        {"PLAINDLG", 101, "Label", -1, true},
        // The extended form keeps its weight.
        {"EXTDLG", 201, "Label", 700, false},
        // A template without a font gets one.
        {"NOFONTDLG", 301, "Only", -1, false},
    };
    for (const Case& c : cases)
    {
        TemplateFields fields(c.name);
        // The handle is locked and read below, so a failed Apply must end the test here.
        ASSERT_TRUE(fields.Apply()) << c.name;
        EXPECT_EQ(c.hasInitData, fields.initData != nullptr) << c.name;
        EXPECT_EQ(c.hasInitData, fields.initHandle != nullptr) << c.name;
        const auto* data = static_cast<const DLGTEMPLATE*>(GlobalLock(fields.dialogTemplate));
        // An extended template starts with a version word and the signature 0xFFFF, followed by
        // the help ID, the extended style and the style, which is therefore DWORD 3. A plain
        // template starts with the style itself.
        const bool extended = reinterpret_cast<const WORD*>(data)[1] == 0xFFFF;
        const DWORD style = extended ? reinterpret_cast<const DWORD*>(data)[3] : data->style;
        GlobalUnlock(fields.dialogTemplate);
        // Without DS_SETFONT the system would ignore the font data, which matters most for
        // NOFONTDLG, where the flag has to be added.
        EXPECT_NE(0u, style & DS_SETFONT) << c.name;

        DialogFromTemplate dialog(fields.dialogTemplate);
        ASSERT_NE(nullptr, dialog.hwnd()) << c.name;
        EXPECT_STREQ("Tahoma", dialog.font().lfFaceName) << c.name;
        EXPECT_EQ(PointsToHeight(8), dialog.font().lfHeight) << c.name;
        if (c.weight >= 0)
        {
            EXPECT_EQ(c.weight, dialog.font().lfWeight) << c.name;
            EXPECT_EQ(1, dialog.font().lfItalic) << c.name;
        }
        // Items follow the font data on DWORD boundaries, so a new font can shift them. Finding
        // the text under its ID shows that the item is still read correctly.
        EXPECT_EQ(c.firstText, dialog.ChildText(c.firstId)) << c.name;
    }
}

TEST(SetAsianDialogTemplateFont, KeepsEveryItemAndTakesTheConfiguredFace)
{
    TemplateFontSettings settings(1, kGerman);
    // This overload sets face and point size and leaves replacing switched on. The longer name
    // takes 10 bytes more than Tahoma in the template's UTF-16 text, so the items move.
    CQNDialogSupport::InitAsianDialogTemplateFontSettings("Courier New", 12);
    TemplateFields fields("PLAINDLG");
    ASSERT_TRUE(fields.Apply());
    DialogFromTemplate dialog(fields.dialogTemplate);
    ASSERT_NE(nullptr, dialog.hwnd());
    EXPECT_STREQ("Courier New", dialog.font().lfFaceName);
    EXPECT_EQ(PointsToHeight(12), dialog.font().lfHeight);
    EXPECT_EQ("Label", dialog.ChildText(101));
    EXPECT_EQ("Go", dialog.ChildText(102));
    char className[32] = "";
    GetClassNameA(GetDlgItem(dialog.hwnd(), 103), className, sizeof(className));
    EXPECT_STREQ("ComboBox", className);
}

TEST(SetAsianDialogTemplateFont, UsesTheCallersTemplateWhenNoResourceHasTheName)
{
    HMODULE exe = GetModuleHandleA(nullptr);
    // Type 5 is RT_DIALOG. The locked resource stays valid while the module is loaded and is not
    // freed, so TemplateFields may hold it in data.
    HRSRC resource = FindResourceA(exe, "EXTDLG", MAKEINTRESOURCEA(5));
    ASSERT_NE(nullptr, resource);
    TemplateFontSettings settings(1, kGerman);
    TemplateFields fields("NOSUCHDLG");
    fields.data = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(exe, resource)));
    ASSERT_TRUE(fields.Apply());
    EXPECT_EQ(nullptr, fields.initData);
    DialogFromTemplate dialog(fields.dialogTemplate);
    ASSERT_NE(nullptr, dialog.hwnd());
    EXPECT_STREQ("Tahoma", dialog.font().lfFaceName);
    EXPECT_EQ("Go", dialog.ChildText(202));

    // Without resource and template there is nothing to replace.
    TemplateFields nothing("NOSUCHDLG");
    // Even mode 1 cannot replace without a source, and the refusal keeps the name.
    EXPECT_FALSE(nothing.Apply());
    EXPECT_STREQ("NOSUCHDLG", nothing.name);
}
} // namespace
