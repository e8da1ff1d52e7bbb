// The demo host's pages: each page opens one top-level window that shows a part of the library.
// The host shows every page in turn and saves a screenshot of it as <name>.png.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct DemoPage
{
    const char* name;
    // Creates the page's window (visible or not); the host destroys it after the screenshot.
    HWND (*create)(HINSTANCE instance);
    // The screenshot is taken from the screen over the window, with the popups above it (tool
    // tips), instead of from the window's own DC.
    bool fromScreen = false;
};

// Pages register themselves from their own source files through a static DemoPageRegistration.
std::vector<DemoPage>& DemoPages();

struct DemoPageRegistration
{
    DemoPageRegistration(const char* name, HWND (*create)(HINSTANCE), bool fromScreen = false)
    {
        DemoPages().push_back({name, create, fromScreen});
    }
};

// The folder the screenshots are written to (ends with a separator).
const std::string& DemoOutputFolder();

// Saves the running page's screenshot at once, while a popup is open whose modal loop runs inside
// the host's message pump (an open menu); the host then takes none of its own. False when the
// page's window is gone or the file cannot be written.
bool CaptureDemoPageNow();

// Draws a page's whole client area into `dc` (a back buffer of the client's size).
using DemoPaintFunction = std::function<void(CDC& dc, const CRect& client)>;

// Opens a top-level window with a client area of the given size that `paint` draws, through one
// back buffer for WM_PAINT and WM_PRINTCLIENT alike. The window owns `paint` (and whatever it
// holds) until it is destroyed. Null when the window does not open.
HWND CreateDemoPaintWindow(const char* title, int clientWidth, int clientHeight, DemoPaintFunction paint);

// Makes `dialog` an empty child dialog of `parent` at the given place (no template of its own:
// the page fills it in code). False when the dialog does not open.
bool CreateDemoChildDialog(CDialog& dialog, CWnd* parent, const CRect& place);

// The base of the pages that are window classes of their own: a top-level window of the given client
// size at the host's place, whose background is one colour (DrawBackground paints over it) and which
// deletes itself once its window is gone, so the host's DestroyWindow ends the whole page.
class CDemoPageWindow : public CWnd
{
  protected:
    explicit CDemoPageWindow(COLORREF background) : m_background(background) {}

    // False when the window does not open; the page is then still the caller's to delete.
    BOOL OpenPageWindow(const char* title, int clientWidth, int clientHeight,
                        DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
    // Paints what lies on the background (captions, stripes) after the colour.
    virtual void DrawBackground(CDC&, const CRect&) {}

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

  private:
    COLORREF m_background;
    bool m_bOwnsItself = false;
};

// Opens a page of class `T`, whose Open() creates its window and whose window deletes the page when
// it goes. A page that fails to open is ended here: through its window when one was made (a half-built
// page's children go with it), otherwise deleted. Null when it does not open.
template <class T> HWND OpenDemoPage()
{
    T* page = new T;
    if (!page->Open())
    {
        if (page->GetSafeHwnd())
            page->DestroyWindow(); // deletes the page
        else
            delete page;
        return nullptr;
    }
    return page->GetSafeHwnd();
}

class CQN_DIB;
// Sets one pixel of a skin picture made in code (24 or 32 bits; alpha only on 32).
void Put(CQN_DIB& dib, int x, int y, COLORREF color, BYTE alpha = 255);
// A 24-bit bevelled plate of the given size, shaded from `top` to `bottom`, with a dark rim.
void MakeDemoPlate(CQN_DIB& dib, int width, int height, COLORREF top, COLORREF bottom);
// A 40 x 100 column-header picture: five rows of 20 pixels (normal, two spare, hot, pressed), each a
// dark gradient with lighter three-pixel corners.
void MakeDemoHeaderStrip(CQN_DIB& dib);
// Writes text files (name, content) into a folder of the temporary folder; answers the folder with
// its separator, or "" on failure.
std::string WriteDemoFiles(const char* folderName, const std::vector<std::pair<const char*, const char*>>& files);

struct tagsQNFInitProperties;
// Fills a fader record for a skinned scroll bar's track: a gadget fader drawn from the whole track
// and thumb pictures (which the record borrows).
void GadgetFaderRecord(tagsQNFInitProperties& record, CQN_DIB& track, CQN_DIB& thumb, bool vertical);

class CQN_QNTLCBaseListbox;
class CQN_QNTLCViewItem;
// The tree-list list box pages' states: every child of folder `first` checked (so the folder is
// checked), one child of `second` (so it is mixed), and a range of three rows from `second`'s first
// child on.
void ShowDemoChecksAndRange(CQN_QNTLCBaseListbox& listbox, CQN_QNTLCViewItem* first, CQN_QNTLCViewItem* second);

class CQN_QNTLCView;
// Answers a tree-list view's control notification (its code and argument) through the view: the
// rows drawn and measured, and with `background` the background drawn too; 0 for other codes.
LRESULT AnswerDemoViewNotification(CQN_QNTLCView& view, WPARAM code, LPARAM argument, bool background = true);
