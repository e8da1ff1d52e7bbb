// A drop-down container open below its header button: the popup (opaque, since the virtual display does
// not blend) holds a skinned dialog loaded from the sample skin's popup dialog file. The header and its neighbour come
// from the built-in default style. The screenshot is taken from the screen, so the popup above the page is in it.
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <string>

#include "DemoPages.h"
#include "DemoSample.h"
#include "QN_BeautyDialog.h"
#include "QN_CreateCtrl.h"
#include "QN_DropDownContainer.h"
#include "QN_DropDownDialog.h"
#include "QN_Static.h"
#include "QN_UniButton.h"
#include "QnDefaultStylePictures.h"

namespace demo_drop_down_page
{
constexpr int kWidth = 360, kHeight = 250;

// The sample skin with its popup dialog file, and the default style's pictures beside it; "" on
// failure.
std::string WriteFiles()
{
    const std::string& folder = DemoSampleFolder();
    if (folder.empty() || !qnstyle::WriteDefaultStylePictures(folder))
        return std::string();
    return folder;
}

struct SPage
{
    CQN_BeautyDialog dialog;
    CQN_CreateCtrl factory;
    UINT nextId = 1000;
    CQN_UniButton* header = nullptr;
    // Last, so it goes first: it leaves its header before the dialog deletes the header button.
    std::unique_ptr<CQN_DropDownContainer> container;

    CQN_UniButton* Button(unsigned style, const CRect& rect, const char* text)
    {
        tagsQNBInitProperties record;
        record.style = WS_VISIBLE;
        record.rect = rect;
        record.SetText(text);
        return factory.CreateDefButton("", nullptr, ++nextId, style, 0, 0, QNB_OPT_CREATE, &record);
    }

    void Label(unsigned style, const CRect& rect, const char* text)
    {
        tagsQNSInitProperties record;
        record.style = WS_VISIBLE;
        record.rect = rect;
        lstrcpynA(record.text, text, sizeof(record.text));
        factory.CreateDefStatic("", nullptr, ++nextId, style, 0, 0, QNS_OPT_CREATE, &record);
    }
};

std::weak_ptr<SPage> g_page;

void CALLBACK OpenPopup(HWND window, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(window, id);
    if (const std::shared_ptr<SPage> page = g_page.lock(); page && page->header && page->container)
    {
        page->header->SendMessage(BM_SETSTATE, TRUE);
        page->container->ShowDropDownDialog(1);
    }
}

HWND Create(HINSTANCE)
{
    const std::string folder = WriteFiles();
    if (folder.empty())
        return nullptr;

    auto page = std::make_shared<SPage>();
    const HWND window =
        CreateDemoPaintWindow("Drop-down", kWidth + 20, kHeight + 20,
                              [page](CDC& dc, const CRect& all) { dc.FillSolidRect(&all, RGB(90, 96, 110)); });
    if (!window)
        return nullptr;
    CWnd* pageWindow = CWnd::FromHandle(window);
    pageWindow->ModifyStyle(0, WS_CLIPCHILDREN);
    if (!CreateDemoChildDialog(page->dialog, pageWindow, CRect(10, 10, 10 + kWidth, 10 + kHeight)))
        return window;
    page->dialog.ShowWindow(SW_SHOWNA);
    if (!page->factory.Init("DefaultStyle", &page->dialog, 0, "", folder.c_str(), "", "", "", "") ||
        !page->factory.InitDefDialog(&page->dialog, QNBDLG_FLG_CUSTOMBKGND))
        return window;
    CQN_UniButton* header = page->Button(2, CRect(10, 10, 110, 35), "Channel");
    page->Button(2, CRect(120, 10, 220, 35), "Bus");
    page->Label(1, CRect(10, 220, 340, 236), "The channel's drop-down, opened below its header");

    // The nested dialog is made here from an empty template (the demo has no resources) and loaded
    // by the container from the sample skin's popup dialog file.
    auto* nested = new CQN_BeautyDialog();
    alignas(4) static WORD popupTemplate[16] = {};
    auto* p = reinterpret_cast<DLGTEMPLATE*>(popupTemplate);
    p->style = WS_POPUP | WS_CLIPCHILDREN;
    if (!nested->CreateIndirect(p, pageWindow))
    {
        delete nested;
        return window;
    }
    tagsQNDDCDefaultProperties props;
    props.clickHeader = static_cast<CQN_DropDownContainerOpener*>(header);
    props.parentWindow = pageWindow;
    props.dialog = nested;
    props.dropOptions = QNDDC_OPT_OPEN_ON_MOUSEOVER | QNDDC_OPT_OPEN_ON_CLICK | QNDDC_OPT_OPAQUE;
    props.dropOffset = 2;
    page->container.reset(CQN_DropDownContainer::CreateContainer(props));
    if (!header || !page->container)
        return window;
    static_cast<void>(page->container->InitializeDropDownDialog(folder.c_str(), "sample_popup.ini", 0));
    page->header = header;
    // Opened once the host has shown and activated the page, as a hover would open it.
    g_page = page;
    ::SetTimer(window, 1, 50, OpenPopup);
    return window;
}

DemoPageRegistration registration("drop-down", Create, true);
} // namespace demo_drop_down_page
