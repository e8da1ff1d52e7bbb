// Input controls of the sample skin, loaded from its dialog file "sample_inputs.ini": a framed
// panel around numeric edit fields that show special values by name, one of them active; a text
// field; a spin button; combo boxes, one disabled; a date-time picker; a list box with a selection;
// and a rich edit field with skinned scroll bars. Contents and states come from the controls' own
// operations.
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <richedit.h>

#include "DemoPages.h"
#include "DemoSample.h"
#include "QNValueTable.h"
#include "QN_ComboBox.h"
#include "QN_Edit.h"
#include "QN_ListBox.h"
#include "QN_RichEditCtrlEx.h"

namespace demo_sample_inputs_page
{
struct SPage
{
    CDemoSampleDialogs dialogs;
    CQNValueTable names;
};

HWND Create(HINSTANCE)
{
    auto page = std::make_shared<SPage>();
    CWnd* pageWindow = OpenDemoSamplePage("Sample skin: inputs", 530, 350, page);
    if (!pageWindow)
        return nullptr;
    const HWND window = pageWindow->m_hWnd;
    CQN_BeautyDialog* dialog = page->dialogs.Load(pageWindow, CPoint(15, 15), "sample_inputs.ini");
    if (!dialog)
        return window;
    using D = CDemoSampleDialogs;
    // Named values: the delay's 0 reads "off"; the frequency field is the active one.
    page->names.AddEntry(0.0, "off");
    page->names.SetDisplayTemplate("<STR>");
    page->names.SetNumberFormat("%.1f");
    const struct
    {
        const char* name;
        double value;
        const char* format;
    } fields[] = {{"Freq", 440.0, "%.1f Hz"}, {"Delay", 0.0, "%.0f ms"}};
    for (const auto& f : fields)
        if (auto* edit = D::Find<CQN_Edit>(dialog, f.name))
        {
            edit->SetValueTable(&page->names);
            edit->SetMax(20000);
            edit->SetMin(0);
            edit->SetFormatString(f.format);
            edit->SetEditValue(f.value, nullptr, false);
        }
    if (auto* active = D::Find<CQN_Edit>(dialog, "Freq"))
    {
        active->SetActiveBorder(3, 5, 2, RGB(255, 214, 120));
        active->SetActive(TRUE);
    }
    for (const char* name : {"Wave", "Shape"})
        if (auto* combo = D::Find<CQN_ComboBox>(dialog, name))
        {
            for (const char* item : {"Sine", "Square", "Triangle", "Saw"})
                combo->AddString(item);
            combo->SetCurSel(name[0] == 'W' ? 0 : 2);
        }
    if (auto* list = D::Find<CQN_ListBox>(dialog, "Tracks"))
    {
        for (const char* item : {"Drums", "Bass", "Keys", "Lead vocal", "Backing vocals", "Strings", "Brass", "Room",
                                 "Reverb return", "Delay return"})
            list->AddString(item);
        list->SetCurSel(3);
    }
    if (auto* comment = D::Find<CQN_Edit>(dialog, "Comment"))
        comment->SetWindowTextA("Lead vocal, take 3");
    if (auto* notes = D::Find<CQN_RichEditCtrlEx>(dialog, "Notes"))
    {
        notes->SetWindowText("Session notes\r\n\r\nTake 3 of the lead vocal is the keeper; comp the last chorus "
                             "from takes 1 and 5.\r\nBass: re-amp through the small cabinet.\r\nStrings arrive "
                             "on Thursday.\r\nCheck the room microphones for the hum at 50 Hz.\r\nExport stems "
                             "at 48 kHz, 24 bit.");
        CHARFORMATA format = {};
        format.cbSize = sizeof(format);
        format.dwMask = CFM_COLOR | CFM_BOLD;
        format.crTextColor = RGB(232, 236, 246);
        notes->SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    }
    return window;
}

DemoPageRegistration registration("sample-inputs", Create);
} // namespace demo_sample_inputs_page
