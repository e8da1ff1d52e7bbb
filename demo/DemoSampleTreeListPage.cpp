// Tree-list list boxes in the sample skin: the view's look (colours, the frame, the expander buttons
// and the header face) comes from the skin's view template "TrackView", and the check boxes are cut
// from its state sheets. Left, tree rows with columns, checks that follow their children and a
// selected range; right, the same items as small icons with one selected. The list boxes stand on a
// dialog loaded from a sample dialog file; items, checks and selections come from their operations.
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "DemoPages.h"
#include "DemoSample.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNGUIGenericOptions.h"
#include "QNGUIUtils.h"
#include "QN_QNTLCBaseListbox.h"
#include "QN_QNTLCViewItem.h"
#include "QnSampleSkin.h"

namespace demo_sample_tree_list_page
{
// A row with a length column (header column id 2).
class CTrackItem : public CQN_QNTLCViewItem
{
  public:
    CTrackItem(const char* name, int seconds) : CQN_QNTLCViewItem(name, nullptr)
    {
        std::snprintf(m_length, sizeof(m_length), "%d:%02d", seconds / 60, seconds % 60);
    }
    using CQN_QNTLCViewItem::GetColumnString;
    const char* GetColumnString(int column) override { return column == 2 ? m_length : nullptr; }

  private:
    char m_length[16];
};

// The check marks as the view wants them: checked, unchecked, mixed; cut from the state sheets.
std::unique_ptr<CImageList> CheckMarks(const std::string& folder)
{
    const RECT mark = qnsample::SampleCheckMark();
    const int size = mark.right - mark.left;
    auto list = std::make_unique<CImageList>();
    if (!list->Create(size, size, ILC_COLOR24, 3, 1))
        return nullptr;
    CClientDC screen(nullptr);
    for (int sheet : {1, 0, 3})
    {
        const std::string path = folder + qnsample::SampleStateSheet(sheet);
        CBitmap picture;
        if (!picture.Attach(::LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)))
            return nullptr;
        CBitmap cut;
        cut.CreateCompatibleBitmap(&screen, size, size);
        CDC from, to;
        from.CreateCompatibleDC(&screen);
        to.CreateCompatibleDC(&screen);
        {
            CSelectObject selectFrom(from, &picture);
            CSelectObject selectTo(to, &cut);
            to.BitBlt(0, 0, size, size, &from, mark.left, mark.top, SRCCOPY);
        }
        list->Add(&cut, static_cast<CBitmap*>(nullptr));
    }
    return list;
}

struct SPage
{
    CDemoSampleDialogs dialogs;
    CQNControlTemplateCacheEntryPtr skin;
    tagsQNGUIGenericOptions frame;
    std::unique_ptr<CImageList> marks;
    std::vector<std::unique_ptr<CQN_QNTLCBaseListbox>> listboxes;

    CQN_QNTLCBaseListbox* Add(CWnd* parent, const CRect& rect, UINT id, int mode)
    {
        auto listbox = std::make_unique<CQN_QNTLCBaseListbox>();
        if (listbox->CreateWinStyle(parent, id, rect, 0, 0, 0) != eQNTLCViewOK)
            return nullptr;
        tagsQNTLCViewInitProperties record;
        record.backgroundOptions = &frame;
        if (CQNControlTemplateCacheEntry::FillQNTLCViewProps(skin.GetPtr(), "TrackView", &record))
            listbox->CreateDefaultQNTLCView(&record);
        listbox->SetHeaderControlStrings("0,1,2", "1,130,60", "\"\",\"Track\",\"Length\"");
        listbox->EnableCheckboxes(eQNTLCCheckBoxes, marks.get(), mode, POINT{0, 0}, eQNTLCAnchorLeftCentre);
        listbox->EnableSmartChecking(1);
        listbox->SetViewMode(mode);
        listboxes.push_back(std::move(listbox));
        return listboxes.back().get();
    }
};

void Fill(CQN_QNTLCBaseListbox* listbox, bool tree)
{
    const char* folders[] = {"Vocals", "Drums", "Keys"};
    const char* tracks[][3] = {{"Lead", "Harmony", "Choir"}, {"Snare", "Kick", "Hat"}, {"Pad", "Organ", "Piano"}};
    std::vector<CQN_QNTLCViewItem*> parents;
    for (int f = 0; f < 3; ++f)
    {
        CQN_QNTLCViewItem* folder = nullptr;
        if (tree)
        {
            folder = new CTrackItem(folders[f], 0);
            listbox->AddItem(folder);
            parents.push_back(folder);
        }
        for (int t = 0; t < 3; ++t)
            listbox->InsertItem(new CTrackItem(tracks[f][t], 95 + 37 * (f * 3 + t)), folder,
                                static_cast<CQN_QNTLCViewItem*>(nullptr));
        if (folder)
            listbox->ExpandItem(folder, 1, 0);
    }
    if (!tree)
    {
        listbox->SelectItem(listbox->GetItem(4), 1, 0);
        listbox->SetItemCheck(listbox->GetItem(1), 1, 0);
        return;
    }
    ShowDemoChecksAndRange(*listbox, parents[0], parents[1]);
}

HWND Create(HINSTANCE)
{
    auto page = std::make_shared<SPage>();
    CWnd* pageWindow = OpenDemoSamplePage("Sample skin: tree-list list boxes", 480, 364, page);
    const std::string& folder = DemoSampleFolder();
    if (!pageWindow || folder.empty())
        return pageWindow ? pageWindow->m_hWnd : nullptr;
    const HWND window = pageWindow->m_hWnd;
    page->skin = CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), qnsample::kTemplateFile, true);
    page->marks = CheckMarks(folder);
    CQN_BeautyDialog* dialog = page->dialogs.Load(pageWindow, CPoint(15, 15), "sample_lists.ini");
    if (!dialog || !page->skin)
        return window;
    Fill(page->Add(dialog, CRect(12, 36, 236, 300), 700, eQNTLCViewColumns), true);
    Fill(page->Add(dialog, CRect(244, 36, 438, 300), 701, eQNTLCViewSmallIcons), false);
    return window;
}

DemoPageRegistration registration("sample-treelist", Create);
} // namespace demo_sample_tree_list_page
