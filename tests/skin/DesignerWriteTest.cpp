// A loaded dialog written back and loaded again: the same records and the same controls at the same
// places, the glass frame's moves taken back, and the windows a host adds taken into the records.
#include <windows.h>

#include <afxwin.h>

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "DesignerTestSupport.h"
#include "QNBDDCharacteristics.h"
#include "QNGUILibrary.h"
#include "QNGUIUtils.h"
#include "QNLayoutManager.h"
#include "detail/DialogIniWriterHooks.h"

using skintest::DesignerFixture;

namespace
{
std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What a record says about its control, without the live parts.
struct Written
{
    std::string name, type, templateName, text;
    DWORD style, extendedStyle;
    CRect position;
    bool create, valid;
    bool operator==(const Written&) const = default;
};

std::vector<Written> RecordsOf(const CQN_BeautyDialogDesigner& designer)
{
    std::vector<Written> out;
    for (int i = 0; i < designer.GetControlCount(); ++i)
    {
        QN_CONTROL_CHARACTERISTICS r;
        designer.GetControlCharacteristics(i, &r);
        out.push_back(
            {r.name, r.type, r.templateName, r.text, r.style, r.extendedStyle, CRect(r.position), r.create, r.valid});
    }
    return out;
}

void PrintTo(const Written& w, std::ostream* os)
{
    *os << w.name << " " << w.type << " " << w.templateName << " '" << w.text << "' " << std::hex << w.style << " "
        << w.extendedStyle << std::dec << " " << w.position.left << "," << w.position.top << "," << w.position.right
        << "," << w.position.bottom << (w.create ? " create" : " subclass") << (w.valid ? "" : " invalid");
}

SYSTEMTIME g_now;
void Clock(SYSTEMTIME* out)
{
    *out = g_now;
}

// Saves at a given second of one day, so that each save of a test leaves a backup of its own.
struct FixedClock
{
    FixedClock()
    {
        g_now = {};
        g_now.wYear = 2026;
        g_now.wMonth = 12;
        g_now.wDay = 13;
        qngui::skin::detail::SetDialogIniClockForTesting(&Clock);
    }
    ~FixedClock() { qngui::skin::detail::SetDialogIniClockForTesting(nullptr); }
    void Tick() { ++g_now.wSecond; }
};

struct GlassFrameOn
{
    bool previous = g_bGlassFrameDialogs;
    GlassFrameOn() { g_bGlassFrameDialogs = true; }
    ~GlassFrameOn() { g_bGlassFrameDialogs = previous; }
};

const std::string kRoundTrip =
    "; the mixer panel\n"
    "[dialog]\nname=Mixer\ntext=Mixer panel\ntemplate=Dlg\nposition=0,0,400,300\ncontrolTemplateFile=skin.ini\n"
    "generalControlsFile=general.ini\n"
    "[OkButton]\ntype=CQN_UniButton\ntemplate=Btn\ntext=OK\ncreate=create\n"
    "style=WS_CHILD | WS_VISIBLE | WS_TABSTOP\nposition=10,10,90,35\n"
    "[Caption]\ntype=CQN_Static\ntemplate=Lbl\ntext=Gain\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE | SS_NOTIFY\n"
    "styleEx=WS_EX_TRANSPARENT\nposition=10,40,90,60\n"
    "[Notes]\ntype=CQN_RichEditCtrlEx\ntemplate=Rich\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE | ES_MULTILINE\n"
    "position=10,70,200,150\n"
    "[Value]\ntype=CQN_Edit\ntemplate=Edt\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL\n"
    "position=10,160,90,180\n"
    "[Typo]\ntype=CQN_UniButon\ntemplate=Btn\ncreate=create\nstyle=WS_CHILD\nposition=0,0,1,1\n"
    "[Secret]\ntype=HostPanel\ntemplate=Btn\ncreate=subclass\n"
    "[ALIGNMENT1]\ncorner = OkButton, , QNGUI_NONE, QNGUI_NONE, QNGUI_RIGHT, QNGUI_BOTTOM, 0, 0, 0, 10, 10\n";

class DesignerWrite : public DesignerFixture
{
  protected:
    void WriteSkin()
    {
        m_folder.Write("skin.ini", skintest::DesignerSkin(
                                       "[Rich]\ncontrolClass=CQN_RichEditCtrlEx\n"
                                       "[Edt]\ncontrolClass=CQN_Edit\n"
                                       "options=QNE_OPT_INITFLAGS\nflags=QNE_BORDER_OWNERDRAWN\nborder=3, 2, 3, 2\n"));
        m_skinWritten = true;
    }
    std::string Saved() const { return ReadBytes(m_folder.Path() + "dlg.ini"); }
    FixedClock m_clock;
};
} // namespace

TEST_F(DesignerWrite, AWrittenDialogLoadsAgainToTheSameRecordsAndPlaces)
{
    WriteSkin();
    m_folder.Write("general.ini",
                   "[Common]\ntype=CQN_Static\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD\nposition=0,0,5,5\n");
    m_listener.refusedType = "HostPanel";
    const std::string longName(128, 'n');
    ASSERT_TRUE(Load(kRoundTrip + ("[" + longName + "]\ntype=CQN_Static\n")));
    const std::vector<Written> loaded = RecordsOf(m_dialog);
    // The edit's record holds its window, skinned border included.
    ASSERT_NE(CRect(10, 160, 90, 180), CRect(Record("Value").position));
    std::vector<CRect> places;
    for (const char* name : {"OkButton", "Caption", "Notes", "Value"})
        places.push_back(Place(Record(name).window));

    char saved[MAX_PATH] = {};
    ASSERT_TRUE(m_dialog.SaveCharacteristics(nullptr, saved, nullptr));
    const std::string first = Saved();
    EXPECT_EQ(std::string::npos, first.find("[Common]")) << first;
    EXPECT_NE(std::string::npos, first.find("; the mixer panel\r\n"));
    // Sections without a record (refused by a listener, a name longer than the reader takes) stay.
    EXPECT_NE(std::string::npos, first.find("[Secret]\r\n\r\ntype=HostPanel\r\ntemplate=Btn\r\ncreate=subclass\r\n"));
    EXPECT_NE(std::string::npos, first.find("[" + longName + "]\r\n\r\ntype=CQN_Static\r\n"));
    // The edit's file position is the field inside its skinned border, as the file had it.
    EXPECT_NE(std::string::npos, first.find("position        =             10, 160, 90, 180\r\n")) << first;

    ASSERT_TRUE(m_dialog.BDD_Load(m_folder.Path().c_str(), "dlg.ini", &m_dialog));
    EXPECT_EQ(loaded, RecordsOf(m_dialog));
    std::vector<CRect> again;
    for (const char* name : {"OkButton", "Caption", "Notes", "Value"})
        again.push_back(Place(Record(name).window));
    EXPECT_EQ(places, again);
    // The rich edit's class bit, which the vocabulary cannot name from its window, is still there.
    EXPECT_NE(0u, ::GetWindowLongA(Record("Notes").window, GWL_STYLE) & ES_MULTILINE);
    EXPECT_NE(0u, Record("Notes").style & ES_MULTILINE);
    ASSERT_EQ(1, m_dialog.GetLayoutManager()->GetSetCount());

    m_clock.Tick();
    ASSERT_TRUE(m_dialog.SaveCharacteristics(nullptr, nullptr, nullptr));
    EXPECT_EQ(first, Saved());
}

TEST_F(DesignerWrite, TheGlassFrameMovesAreTakenBackOnWriting)
{
    GlassFrameOn glass;
    WriteSkin();
    ASSERT_TRUE(Load("[dialog]\ntemplate=Dlg\nposition=0,0,300,200\ncontrolTemplateFile=skin.ini\n"
                     "[Moved]\ntype=CQN_Static\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD\nposition=0,30,100,50\n"));
    ASSERT_EQ(CRect(0, 11, 100, 31), CRect(Record("Moved").position));
    QN_DIALOG_CHARACTERISTICS read;
    ASSERT_TRUE(m_dialog.GetDialogCharacteristics(&read));
    ASSERT_NE(CRect(0, 0, 300, 200), CRect(read.position)); // the reading changed the height
    ASSERT_TRUE(m_dialog.SaveCharacteristics(nullptr, nullptr, nullptr));
    const std::string written = Saved();
    EXPECT_NE(std::string::npos, written.find("position        =             0, 30, 100, 50\r\n")) << written;
    EXPECT_NE(std::string::npos, written.find("position\t\t\t\t\t= 0, 0, 300, 200\r\n")) << written;

    // A dialog without a template the reading applied keeps the size it was read with.
    ASSERT_TRUE(Load("[dialog]\ntemplate=NoSuchTemplate\nposition=0,0,300,200\ncontrolTemplateFile=skin.ini\n"));
    m_clock.Tick();
    ASSERT_TRUE(m_dialog.SaveCharacteristics(nullptr, nullptr, nullptr));
    EXPECT_NE(std::string::npos, Saved().find("position\t\t\t\t\t= 0, 0, 300, 200\r\n")) << Saved();
}

TEST_F(DesignerWrite, ControlWindowsTakesTheDialogsChildrenIntoTheRecords)
{
    WriteSkin();
    ASSERT_TRUE(Load("[dialog]\ntemplate=Dlg\ncontrolTemplateFile=skin.ini\n"
                     "[OkButton]\ntype=CQN_UniButton\ntemplate=Btn\ncreate=create\nstyle=WS_CHILD | WS_VISIBLE\n"
                     "position=10,10,90,35\n"));
    const HWND ok = Record("OkButton").window;
    ::MoveWindow(ok, 20, 30, 80, 25, FALSE);
    CWnd named, unnamed;
    ASSERT_TRUE(named.CreateEx(0, "STATIC", "", WS_CHILD, CRect(5, 6, 25, 16), &m_dialog, 4711));
    ASSERT_TRUE(unnamed.CreateEx(0, "STATIC", "", WS_CHILD, CRect(0, 0, 5, 5), &m_dialog, 4712));
    ASSERT_TRUE(m_dialog.BDD_NameTable("HostMeter", 4711, nullptr, nullptr));

    QN_CONTROL_CHARACTERISTICS none;
    EXPECT_FALSE(m_dialog.FillDefaultResourceCharacteristics(&unnamed, &none));
    EXPECT_FALSE(m_dialog.FillDefaultResourceCharacteristics(nullptr, &none));
    EXPECT_EQ(2, m_dialog.GetControlWindows());
    EXPECT_EQ(CRect(20, 30, 100, 55), CRect(Record("OkButton").position));
    const QN_CONTROL_CHARACTERISTICS host = Record("HostMeter");
    EXPECT_EQ("unknown", host.type);
    EXPECT_EQ(named.m_hWnd, host.window);
    EXPECT_EQ(CRect(5, 6, 25, 16), CRect(host.position));
    EXPECT_FALSE(host.create);
    QN_DIALOG_CHARACTERISTICS dialog;
    ASSERT_TRUE(m_dialog.GetDialogCharacteristics(&dialog));
    CRect client;
    m_dialog.GetClientRect(&client);
    EXPECT_EQ(client, CRect(dialog.clientPosition));

    ASSERT_TRUE(m_dialog.SaveCharacteristics(nullptr, nullptr, nullptr));
    const std::string written = Saved();
    EXPECT_NE(std::string::npos, written.find("[HostMeter]\r\n\r\ntype            =             unknown\r\n"))
        << written;
    EXPECT_NE(std::string::npos, written.find("position        =             20, 30, 100, 55\r\n")) << written;
    named.DestroyWindow();
    unnamed.DestroyWindow();
}

// Every key goes in the designer's format ("%i, %i, %i, %i", styles as the vocabulary's names, a
// plain value, in quotes where the reading would trim or unquote it), also when the host did not
// change it since the load. Such a key keeps the file's own text only where the format would say
// something else than that text: a value the reading cut (259 characters in section "dialog", 2,047
// in a control section), a position that is not four numbers, a style with names the vocabulary does
// not know. A value the host changed is written from the record.
TEST_F(DesignerWrite, KeysGoInTheFormatUnlessItWouldLoseTheFilesValue)
{
    WriteSkin();
    const std::string styleNames = "WS_CHILD | WS_VISIBLE";
    const struct
    {
        const char* section; // "dialog" or the control "Caption"
        const char* key;
        std::string value;   // as the file holds it
        std::string kept;    // as the writer writes it back unchanged
        std::string changed; // what the host puts into the record, as the writer writes it
        RECT changedRect;    // for a position
    } cases[] = {
        // Ordinary lines: the format.
        {"dialog", "position", "0,0,400,300", "0, 0, 400, 300", "0, 0, 320, 240", {0, 0, 320, 240}},
        {"dialog", "text", "Mixer panel", "Mixer panel", "Mixer", {}},
        {"dialog", "text", "\"Mixer panel\"", "Mixer panel", "Mixer", {}},
        {"dialog", "name", "\"Mixer\"", "Mixer", "Panel", {}},
        {"Caption", "position", "10,40,90,60", "10, 40, 90, 60", "10, 40, 90, 70", {10, 40, 90, 70}},
        {"Caption", "position", " 10 ,40 , 90,60", "10, 40, 90, 60", "10, 40, 90, 70", {10, 40, 90, 70}},
        {"Caption", "style", "WS_CHILD|WS_VISIBLE", styleNames, "WS_CHILD", {}},
        {"Caption", "style", "\"WS_CHILD|WS_VISIBLE\"", styleNames, "WS_CHILD", {}},
        {"Caption", "style", "WS_VISIBLE | WS_CHILD |", styleNames, "WS_CHILD", {}},
        {"Caption", "text", "Gain", "Gain", "Level", {}},
        {"Caption", "text", "\"Gain\"", "Gain", "Level", {}},
        {"Caption", "template", "\"Lbl\"", "Lbl", "Lbl2", {}},
        {"dialog", "text", std::string(259, 'a'), std::string(259, 'a'), "Mixer", {}},
        {"Caption", "text", std::string(2047, 'd'), std::string(2047, 'd'), "Gain", {}},
        // Quotes the reading takes off a value with blanks at its ends: the format keeps them.
        {"Caption", "text", "\" Gain \"", "\" Gain \"", "Level", {}},
        {"dialog", "text", "\"\"Mixer\"\"", "\"\"Mixer\"\"", "Mixer", {}},
        // The format would lose the file's value: its text stays.
        {"dialog", "text", std::string(260, 'b'), std::string(260, 'b'), "Mixer", {}},
        {"dialog", "text", std::string(10000, 'c'), std::string(10000, 'c'), "Mixer", {}},
        {"dialog", "position", "0, 0, wide, 300", "0, 0, wide, 300", "0, 0, 320, 240", {0, 0, 320, 240}},
        {"Caption", "text", std::string(2048, 'e'), std::string(2048, 'e'), "Gain", {}},
        {"Caption", "text", std::string(10000, 'f'), std::string(10000, 'f'), "Gain", {}},
        {"Caption", "position", "10, 40, 90", "10, 40, 90", "10, 40, 90, 60", {10, 40, 90, 60}},
        {"Caption", "position", "10, 40, 90, 60, 5", "10, 40, 90, 60, 5", "10, 40, 90, 70", {10, 40, 90, 70}},
        {"Caption", "position", "10, 40, 90, 60 px", "10, 40, 90, 60 px", "10, 40, 90, 70", {10, 40, 90, 70}},
        {"Caption", "style", "WS_CHILD | WS_VISIBLE | WS_FANCY", "WS_CHILD | WS_VISIBLE | WS_FANCY", "WS_CHILD", {}},
    };
    int file = 0;
    for (const auto& c : cases)
        for (bool change : {false, true})
        {
            const bool dialog = std::string(c.section) == "dialog";
            SCOPED_TRACE(std::string(c.section) + " " + c.key + " = " + c.value.substr(0, 40) + " (" +
                         std::to_string(c.value.size()) + (change ? " characters), changed" : " characters)"));
            std::string dialogKeys = "template=Dlg\nposition=0,0,400,300\ncontrolTemplateFile=skin.ini\n";
            std::string captionKeys = "type=CQN_Static\ntemplate=Lbl\ncreate=create\nstyle=WS_CHILD\n"
                                      "position=10,40,90,60\n";
            std::string& keys = dialog ? dialogKeys : captionKeys;
            // The case's key replaces the one the section would have.
            const size_t at = keys.find(std::string(c.key) + "=");
            if (at != std::string::npos)
                keys.erase(at, keys.find('\n', at) + 1 - at);
            keys += std::string(c.key) + " = " + c.value + "\n";
            const std::string name = "case" + std::to_string(++file) + ".ini";
            // Each case starts from a designer that has read nothing: a key the reading cannot take
            // leaves the record as an earlier load left it.
            m_dialog.m_stDialog = QN_DIALOG_CHARACTERISTICS();
            ASSERT_TRUE(Load("[dialog]\n" + dialogKeys + "[Caption]\n" + captionKeys, name));
            const int index = m_dialog.GetControlCharacteristicByControlName("Caption", nullptr);
            ASSERT_GE(index, 0);
            if (change)
            {
                QN_CONTROL_CHARACTERISTICS& record = m_dialog.m_vecControls[static_cast<size_t>(index)];
                QN_DIALOG_CHARACTERISTICS& d = m_dialog.m_stDialog;
                const std::string key = c.key;
                if (key == "position")
                    (dialog ? d.position : record.position) = c.changedRect;
                else if (key == "style")
                    record.style = WS_CHILD;
                else if (key == "template")
                    record.templateName = c.changed;
                else if (key == "name")
                    d.name = c.changed;
                else
                    (dialog ? d.text : record.text) = c.changed;
            }
            ASSERT_TRUE(m_dialog.SaveCharacteristics(nullptr, nullptr, nullptr));
            const std::string written = ReadBytes(m_folder.Path() + name);
            // The writer's line start: the key, then tabs or blanks up to the writer's column.
            const size_t length = std::strlen(c.key);
            const std::string line = c.key +
                                     (dialog ? std::string(length <= 4 ? 6 : 5, '\t') + "= "
                                             : std::string(16 - length, ' ') + "=             ") +
                                     (change ? c.changed : c.kept) + "\r\n";
            const size_t section = written.find(dialog ? "[dialog]" : "[Caption]");
            ASSERT_NE(std::string::npos, section);
            EXPECT_NE(std::string::npos, written.find("\r\n" + line, section)) << line.substr(0, 80) << "\n"
                                                                                 << written.substr(0, 2000);
        }
}
