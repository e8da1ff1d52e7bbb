// Dialogs loaded from a dialog INI file: one file and one skin (written here with their pictures)
// load into two skinned dialogs of different sizes. The designer makes a title label, a list box and
// three buttons, and the file's alignment section keeps the buttons at the lower right corner, the
// title across the top and the list filling the rest, whatever the dialog's size.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "DemoPages.h"
#include "QNBDDCharacteristics.h"
#include "QN_BeautyDialog.h"
#include "QN_DIB.h"
#include "QN_ListBox.h"

namespace demo_designer_page
{
// The section names are the link to kDialog: Panel is the dialog's template, Title the heading's,
// Tracks the list's and Plate the three buttons'. The two bitmap names must match those WriteFiles
// saves, and the Plate placement of 40 x 24 is the size of those pictures.
const char kSkin[] = "[general]\n"
                     "dib0 = plate_up.bmp\n"
                     "dib1 = plate_down.bmp\n"
                     "\n"
                     "[Panel]\n"
                     "controlClass = CQN_BeautyDialog\n"
                     "options = QNBDLG_OPT_INIT\n"
                     "flags = QNBDLG_FLG_CUSTOMBKGND\n"
                     "backgroundColor = 44, 52, 68\n"
                     "\n"
                     "[Plate]\n"
                     "controlClass = CQN_UniButton\n"
                     "options = QNB_OPT_PREGENERIC | QNB_OPT_INIT | QNB_OPT_TEXTCOLOR\n"
                     "flags = QNB_GENERIC_GRAPHICS\n"
                     "standardButtonDib = dib0\n"
                     "pressedButtonDib = dib1\n"
                     "placement = 0, 0, 40, 24\n"
                     "genericOffset = 5, 5, 5, 5\n"
                     "genericType = QNB_GENERIC_GENERATE\n"
                     "textColor = 240, 244, 250\n"
                     "pressedColor = 255, 230, 160\n"
                     "mouseOverColor = 255, 255, 255\n"
                     "hiliteColor = 255, 230, 160\n"
                     "disabledColor = 90, 90, 90\n"
                     "\n"
                     "[Title]\n"
                     "controlClass = CQN_Static\n"
                     "options = QNS_OPT_INIT | QNS_OPT_BKGCOLOR\n"
                     "flags = QNS_USER_BACKGRND\n"
                     "textHeight = -14\n"
                     "textColor = 250, 210, 120\n"
                     "backgroundColor = 30, 36, 48\n"
                     "\n"
                     "[Tracks]\n"
                     "controlClass = CQN_ListBox\n";

// Positions are left, top, right, bottom for a dialog of 220 x 142, and they agree with the
// distances in the alignment rows. Cancel ends at 212, 134, so it lies 8 from both edges; Ok ends
// at 140, 10 left of Cancel's 150; the list ends at 100, 10 above Cancel's 110. Change a position
// and its row together, or the controls shift when the alignment is applied.
const char kDialog[] = "[dialog]\n"
                       "name = Mixdown\n"
                       "template = Panel\n"
                       "controlTemplateFile = skin.ini\n"
                       "\n"
                       "[Heading]\n"
                       "type = CQN_Static\n"
                       "template = Title\n"
                       "create = create\n"
                       "style = WS_CHILD | WS_VISIBLE\n"
                       "position = 8, 8, 212, 30\n"
                       "text = Mixdown\n"
                       "\n"
                       "[TrackList]\n"
                       "type = CQN_ListBox\n"
                       "template = Tracks\n"
                       "create = create\n"
                       "style = WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOINTEGRALHEIGHT\n"
                       "position = 8, 38, 212, 100\n"
                       "\n"
                       "[Render]\n"
                       "type = CQN_UniButton\n"
                       "template = Plate\n"
                       "create = create\n"
                       "style = WS_CHILD | WS_VISIBLE\n"
                       "position = 8, 110, 70, 134\n"
                       "text = Render\n"
                       "\n"
                       "[Ok]\n"
                       "type = CQN_UniButton\n"
                       "template = Plate\n"
                       "create = create\n"
                       "style = WS_CHILD | WS_VISIBLE\n"
                       "position = 80, 110, 140, 134\n"
                       "text = OK\n"
                       "\n"
                       "[Cancel]\n"
                       "type = CQN_UniButton\n"
                       "template = Plate\n"
                       "create = create\n"
                       "style = WS_CHILD | WS_VISIBLE\n"
                       "position = 150, 110, 212, 134\n"
                       "text = Cancel\n"
                       "\n"
                       "[ALIGNMENT1]\n"
                       "cancel  = Cancel, , QNGUI_NONE, QNGUI_NONE, QNGUI_RIGHT, QNGUI_BOTTOM, 0, 0, 0, 8, 8\n"
                       "ok      = Ok, Cancel, QNGUI_NONE, QNGUI_TOP, QNGUI_LEFT, QNGUI_NONE, 0, 0, 0, 10, 0\n"
                       "render  = Render, Cancel, QNGUI_NONE, QNGUI_TOP, QNGUI_NONE, QNGUI_NONE, 0\n"
                       "heading = Heading, , QNGUI_NONE, QNGUI_NONE, QNGUI_RIGHT, QNGUI_NONE, QNGUI_SIZEX, 0, 0, 8, 0\n"
                       "list    = TrackList, Cancel, QNGUI_NONE, QNGUI_NONE, QNGUI_RIGHT, QNGUI_TOP, "
                       "QNGUI_SIZEX | QNGUI_SIZEY, 0, 0, 0, 10\n";

// The skin, its pictures and the dialog file in a folder of the temporary folder; "" on failure.
std::string WriteFiles()
{
    // The names given here are the ones the files use: skin.ini is kDialog's controlTemplateFile,
    // and mixdown.ini is what Add loads. Below, file names are appended to the returned path
    // without a separator, so it has to end with one.
    const std::string folder =
        WriteDemoFiles("qngui-demo-designer", {{"skin.ini", kSkin}, {"mixdown.ini", kDialog}});
    if (folder.empty())
        return folder;
    CQN_DIB up, down;
    MakeDemoPlate(up, 40, 24, RGB(90, 120, 170), RGB(40, 60, 100));
    MakeDemoPlate(down, 40, 24, RGB(30, 45, 80), RGB(70, 100, 150));
    // The second picture is not tried when the first fails. Either failure gives an empty path,
    // though files already written stay on disk.
    if (!up.SaveBmp((folder + "plate_up.bmp").c_str()) || !down.SaveBmp((folder + "plate_down.bmp").c_str()))
        return std::string();
    return folder;
}

struct SPage
{
    std::string folder;
    // Held by pointer because MFC maps a window handle to the address of its object, which must
    // not change when the vector grows.
    std::vector<std::unique_ptr<CQN_BeautyDialog>> dialogs;

    // Takes the position from the rectangle at once but its size only at the end. An early return
    // frees the unfinished dialog through its unique_ptr and leaves the vector as it was; the
    // caller is not told.
    void Add(CWnd* parent, const CRect& at)
    {
        auto dialog = std::make_unique<CQN_BeautyDialog>();
        // A zeroed DLGTEMPLATE means no controls, and the zero words after its 18 bytes mean no
        // menu, the default dialog class and no title. Windows needs the template aligned to 4
        // bytes. Being static, it is shared by the calls, which write the same style into it.
        alignas(4) static WORD emptyTemplate[16] = {};
        auto* t = reinterpret_cast<DLGTEMPLATE*>(emptyTemplate);
        // Without WS_VISIBLE the dialog stays hidden while it is loaded, filled and resized, until
        // ShowWindow below.
        t->style = WS_CHILD | WS_CLIPCHILDREN;
        if (!dialog->CreateIndirect(t, parent))
            return;
        // The size kDialog's positions were written for has to be set before the load, so that the
        // later resize starts from a layout that fits.
        dialog->SetWindowPos(nullptr, at.left, at.top, 220, 142, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!dialog->BDD_Load(folder.c_str(), "mixdown.ini", dialog.get()))
            return;
        // A missing control or one of another class leaves the list empty, but the dialog is still
        // shown; the dynamic_cast also covers a null object.
        QN_CONTROL_CHARACTERISTICS list;
        if (dialog->GetControlCharacteristicByControlName("TrackList", &list) >= 0)
            if (auto* box = dynamic_cast<CQN_ListBox*>(list.object))
                for (const char* track : {"Drums", "Bass", "Keys", "Vocals", "Strings", "Room"})
                    box->AddString(track);
        // Resized after loading: the alignment places the controls for the new size.
        dialog->SetWindowPos(nullptr, 0, 0, at.Width(), at.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        dialog->ShowWindow(SW_SHOWNA);
        // Reached after a successful load, so the vector holds no half-made dialogs.
        dialogs.push_back(std::move(dialog));
    }
};

// When the files can't be written the window is still returned, with its captions but no dialogs.
// The two captions drawn here state sizes and positions that have to agree with the rectangles
// passed to Add.
HWND Create(HINSTANCE)
{
    auto page = std::make_shared<SPage>();
    page->folder = WriteFiles();
    // The paint function holds the page, so the dialogs live as long as the page window.
    const HWND window = CreateDemoPaintWindow("Designer dialogs", 560, 250, [page](CDC& dc, const CRect& all) {
        dc.FillSolidRect(&all, RGB(120, 128, 140));
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.TextOut(20, 8, "mixdown.ini at 220 x 142");
        dc.TextOut(260, 8, "the same file at 280 x 200");
    });
    if (!window || page->folder.empty())
        return window;
    CWnd* pageWindow = CWnd::FromHandle(window);
    // The paint function fills the whole client area, so without this style it would paint over
    // the child dialogs.
    pageWindow->ModifyStyle(0, WS_CLIPCHILDREN);
    page->Add(pageWindow, CRect(20, 30, 240, 172));
    // This one grows from 220 x 142 to 280 x 200. With its margins of 8, Cancel's lower right
    // corner goes from 212, 134 to 272, 192, and the list's bottom, 10 above Cancel, from 100 to
    // 158. The first dialog's rectangle is already 220 x 142, so its resize changes nothing.
    page->Add(pageWindow, CRect(260, 30, 540, 230));
    return window;
}

// An object at namespace scope, so its constructor runs at start-up and receives the page's name
// and function; nothing else here refers to Create.
DemoPageRegistration registration("designer", Create);
} // namespace demo_designer_page
