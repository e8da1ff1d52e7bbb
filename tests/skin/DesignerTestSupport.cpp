/*
 * Builds the skin text, the listener and the fixture the designer's tests run on. The fixture
 * opens a popup dialog and registers the listener on it. A load then writes the INI files into the
 * test's folder and has the dialog read them, while the listener turns its callbacks into short
 * strings that a test can compare in order. The remaining helpers look up a control's record,
 * measure a child and size the client area.
 */
#include <windows.h>

#include <afxwin.h>

#include "DesignerTestSupport.h"

#include "QNBDDCharacteristics.h"

namespace skintest
{
std::string DesignerSkin(const std::string& more)
{
    // The extra text lands right after the "[Fdr]" section, so it has to open with a section
    // header of its own; bare keys would become part of "Fdr".
    return "[general]\n"
           "[Dlg]\ncontrolClass=CQN_BeautyDialog\noptions=QNBDLG_OPT_INIT | QNBDLG_OPT_CAPTIONBARHEIGHT\n"
           "flags=QNBDLG_FLG_CUSTOMBKGND\nbackgroundColor=10, 20, 30\ncaptionbar=19\n"
           "[Btn]\ncontrolClass=CQN_UniButton\n"
           "[Lbl]\ncontrolClass=CQN_Static\n"
           "[List]\ncontrolClass=CQN_ListBox\n"
           "[Grid]\ncontrolClass=CQN_ListCtrl\n"
           "[Fdr]\ncontrolClass=CQN_Fader\n" +
           more;
}

RecordingDesignerListener::~RecordingDesignerListener()
{
    // The listener owns the object it handed out, and deleting null does nothing when none was
    // made.
    delete supplied;
}

void RecordingDesignerListener::qnbddDialogCharacteristicsInitialized(CQN_Sender*, QN_DIALOG_CHARACTERISTICS*,
                                                                      CQNIniFileReader*)
{
    events.push_back("dialog");
}

void RecordingDesignerListener::qnbddControlTemplatesLoaded(CQN_Sender*, CQNIniFileReader*, const TemplateEntryPtr&,
                                                            const TemplateEntryPtr&)
{
    events.push_back("templates");
}

void RecordingDesignerListener::qnbddDialogInitialized(CQN_Sender*, QN_DIALOG_CHARACTERISTICS*)
{
    events.push_back("initialized");
}

void RecordingDesignerListener::qnbddInstantiateUnknownControl(CQN_Sender*, std::string name, CRect, bool create,
                                                               void** control)
{
    events.push_back("instantiate " + name + (create ? " create" : " subclass"));
    // One object is made per listener: a second unknown control finds the pointer set and leaves
    // the output untouched.
    if (supplyUnknown && dialog && !supplied)
    {
        supplied = new CWnd;
        *control = supplied;
    }
}

void RecordingDesignerListener::qnbddInitializeUnknownControl(CQN_Sender*, std::string name, std::string templateName,
                                                              CRect position, bool, HWND* window, UINT* id,
                                                              const TemplateEntryPtr&)
{
    events.push_back("initialize " + name + " " + templateName);
    // The window is made once, on the first call after the object was supplied; later calls leave
    // the window and id outputs alone.
    if (supplied && !supplied->m_hWnd && dialog)
    {
        supplied->CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, position, dialog, 777);
        *window = supplied->m_hWnd;
        *id = 777;
    }
}

void RecordingDesignerListener::qnbddUnknownControlDeleted(CQN_Sender*, std::string name, CRect, bool)
{
    events.push_back("deleted " + name);
}

bool RecordingDesignerListener::qnbddMayAddControl(CQN_Sender*, std::string type)
{
    events.push_back("may " + type);
    return type != refusedType;
}

void RecordingDesignerListener::qnbddControlRecordAdded(CQN_Sender*, QN_CONTROL_CHARACTERISTICS* control,
                                                        CQNIniFileReader*)
{
    events.push_back("added " + control->name);
}

void RecordingDesignerListener::qnbddBeforeCreateDefaultButton(CQN_Sender*, tagsQNBInitProperties*, UINT*,
                                                               const std::string& name)
{
    events.push_back("button " + name);
}

void RecordingDesignerListener::qnbddLoadFinished(CQN_Sender*, CQNIniFileReader*)
{
    events.push_back("finished");
}

void DesignerFixture::SetUp()
{
    ASSERT_TRUE(m_dialog.Open(CRect(60, 60, 460, 360), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN));
    m_listener.dialog = &m_dialog;
    m_dialog.CQN_BeautyDialogDesigner::registerListener(&m_listener, 0);
}

void DesignerFixture::TearDown()
{
    // Unregistering comes first, so destroying the window adds no events.
    m_dialog.CQN_BeautyDialogDesigner::unregisterListener(&m_listener);
    // A test may have destroyed the window itself, or opening it may have failed in SetUp, after
    // which TearDown still runs.
    if (m_dialog.m_hWnd)
        m_dialog.DestroyWindow();
    DropUnusedEntries();
}

bool DesignerFixture::Load(const std::string& dialogFile, const std::string& name)
{
    // A test that wrote its own skin sets the flag beforehand, which keeps this default from
    // overwriting it.
    if (!m_skinWritten)
        m_folder.Write("skin.ini", DesignerSkin());
    m_skinWritten = true;
    m_folder.Write(name, dialogFile);
    // A file written again within one test is read again.
    CQNGUIUtils::GetCachedIniFileReader((m_folder.Path() + name).c_str(), true);
    return m_dialog.BDD_Load(m_folder.Path().c_str(), name.c_str(), &m_dialog);
}

CRect DesignerFixture::Place(HWND child) const
{
    // The rectangle is mapped as two corner points from screen to client: with the client origin
    // at 60,60 on screen, a left top of 70,100 becomes 10,40.
    CRect r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, m_dialog.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

void DesignerFixture::ResizeClient(int cx, int cy)
{
    CRect window, client;
    m_dialog.GetWindowRect(&window);
    m_dialog.GetClientRect(&client);
    // The frame's share is added to the wanted client size: a window 316 wide with a client of
    // 300, asked for 400, becomes 416.
    m_dialog.SetWindowPos(nullptr, 0, 0, cx + window.Width() - client.Width(), cy + window.Height() - client.Height(),
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

QN_CONTROL_CHARACTERISTICS DesignerFixture::Record(const char* name) const
{
    QN_CONTROL_CHARACTERISTICS record;
    // A fatal assertion cannot be used in a function returning a value, so an unknown name fails
    // the test but still returns a record.
    EXPECT_GE(m_dialog.GetControlCharacteristicByControlName(name, &record), 0) << name;
    return record;
}
} // namespace skintest
