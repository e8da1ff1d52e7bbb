// Tree-list views: one created from an INI section beside a skin folder (frame pictures, fader and
// button areas, and a header skinned from the folder's HeaderCtrl.jpg), and one created from a
// single rectangle with system colours, the plain header and the background the view draws when
// the control asks its host for it. Both hold rows (a selected one among them), which the views draw
// when their controls ask the page.
#include <windows.h>

#include <afxwin.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

#include "DemoPages.h"
#include "QNHeadCtrlEx.h"
#include "QN_DIB.h"
#include "QN_QNTLCView.h"
#include "QN_QNTLCViewItem.h"

namespace demo_tree_list_view_page
{
constexpr int kWidth = 620;
constexpr int kHeight = 300;
constexpr COLORREF kPage = RGB(54, 58, 66);
constexpr UINT kNotifyMessage = WM_APP + 11; // the plain view's control
constexpr UINT kSkinnedMessage = WM_APP + 12; // the skinned view's control

// The skin folder the first view is made from: its INI section and header picture.
std::string WriteSkinFolder()
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "qngui-demo-view";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string ini = folder + "\\view.ini";
    const char* section = "[Mixer]\r\n"
                          "MainFrame=10,10,330,290\r\n"
                          "TreeListFrame=16,38,306,266\r\n"
                          "HeadControl=16,16,306,36\r\n"
                          "VertFader=310,38,324,250\r\n"
                          "HoriFader=16,270,290,284\r\n"
                          "BtnUp=310,16,324,36\r\n"
                          "BtnDown=310,252,324,266\r\n"
                          "BtnLeft=292,270,306,284\r\n"
                          "BtnRight=310,270,324,284\r\n"
                          "TextCol=225,228,236\r\n"
                          "BkgCol=30,33,40\r\n"
                          "SelBkgCol=70,120,190\r\n"
                          "HeaderShadowCol=10,10,14\r\n"
                          "HeadCorners=3,3\r\n";
    if (FILE* file = std::fopen(ini.c_str(), "wb"))
    {
        std::fputs(section, file);
        std::fclose(file);
    }
    CQN_DIB header;
    MakeDemoHeaderStrip(header);
    header.SaveJpg((folder + "\\HeaderCtrl.jpg").c_str(), 0.95f);
    return ini;
}

class CTreeListViewPage : public CWnd
{
  public:
    bool Open()
    {
        const LPCTSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), ::CreateSolidBrush(kPage));
        CRect frame(0, 0, kWidth, kHeight);
        ::AdjustWindowRectEx(&frame, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, FALSE, 0);
        if (!CreateEx(0, windowClass, "Tree-list views", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                      60, 60, frame.Width(), frame.Height(), nullptr, nullptr))
            return false;
        MakeFramePictures();
        const std::string ini = WriteSkinFolder();
        if (m_skinned.Create(this, ini.c_str(), "Mixer", &m_frame, &m_pressed) == eQNTLCViewOK)
        {
            m_skinned.SetViewMode(eQNTLCViewColumns);
            m_skinned.SetHeaderControlStrings("0,1", "1,288", "\"\",\"Channel\"");
            m_skinned.RegisterNotifyMessage(kSkinnedMessage, this);
            Fill(m_skinned, {"Kick", "Snare", "Hi-hat", "Overheads", "Bass DI", "Bass amp", "Piano", "Organ",
                             "Lead vocal", "Backing vocals", "Room", "Reverb return"},
                 2);
        }
        if (m_plain.CreateWinStyle(this, RECT{350, 10, 610, 290}, 0, 0, 0, nullptr, nullptr) == eQNTLCViewOK)
        {
            m_plain.SetViewMode(eQNTLCViewColumns);
            m_plain.SetHeaderControlStrings("0,1", "1,240", "\"\",\"Name\"");
            // Its style draws the background through the host, as a list box would pass it on.
            m_plain.RegisterNotifyMessage(kNotifyMessage, this);
            Fill(m_plain, {"kick.wav", "snare.wav", "hat-open.wav", "hat-closed.wav", "overheads.wav", "room.wav"}, 3);
        }
        return true;
    }

    ~CTreeListViewPage() override
    {
        for (CQN_QNTLCView* view : {&m_skinned, &m_plain})
        {
            view->DeleteAllItems();
            view->Destroy();
        }
    }

    void PostNcDestroy() override { delete this; }

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kNotifyMessage && message != kSkinnedMessage)
            return CWnd::WindowProc(message, wParam, lParam);
        // The skinned view's control draws its own background from the frame pictures.
        const bool plain = message == kNotifyMessage;
        return AnswerDemoViewNotification(plain ? m_plain : m_skinned, wParam, lParam, plain);
    }

  private:
    // Rows of the given names, the one at `selected` selected.
    static void Fill(CQN_QNTLCView& view, std::initializer_list<const char*> names, int selected)
    {
        for (const char* name : names)
            view.AddItem(new CQN_QNTLCViewItem(name, nullptr));
        view.SetActivated(1);
        view.SelectItem(view.GetItem(selected), 1, 0);
    }

    // The parent's look the first view cuts its frame from: a panel with a recessed well for the
    // rows and darker strips where the faders go.
    void MakeFramePictures()
    {
        for (CQN_DIB* picture : {&m_frame, &m_pressed})
        {
            picture->Create(kWidth, kHeight, 24, 0);
            picture->ColorFill(kPage);
            const RECT panel = {10, 10, 330, 290};
            picture->FillRect(&panel, RGB(74, 80, 92));
            const RECT well = {14, 14, 308, 268};
            picture->FillRect(&well, RGB(30, 33, 40));
            const RECT vertical = {310, 16, 324, 266};
            const RECT horizontal = {16, 270, 306, 284};
            const COLORREF strip = picture == &m_frame ? RGB(44, 48, 56) : RGB(90, 110, 150);
            picture->FillRect(&vertical, strip);
            picture->FillRect(&horizontal, strip);
        }
    }

    CQN_DIB m_frame, m_pressed;
    CQN_QNTLCView m_skinned;
    CQN_QNTLCView m_plain;
};

HWND Create(HINSTANCE)
{
    return OpenDemoPage<CTreeListViewPage>();
}

const DemoPageRegistration registration("treelistview", Create);
} // namespace demo_tree_list_view_page
