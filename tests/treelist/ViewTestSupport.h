// What the view tests share: a view made with CreateWinStyle under a recording parent that answers
// the control's foreground and measuring notifications with the view's own drawing (as the list box
// does), items that record their deletion, and a builder for small trees of named items.
#pragma once
#include <windows.h>

#include <afxcmn.h>
#include <afxwin.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QN_QNTLCView.h"
#include "QN_QNTLCViewItem.h"
#include "TreeListTestSupport.h"

namespace treelisttest
{
// An image list of solid square images in the given colours.
inline std::unique_ptr<CImageList> SolidImages(int size, const std::vector<COLORREF>& colours)
{
    auto list = std::make_unique<CImageList>();
    list->Create(size, size, ILC_COLOR24, static_cast<int>(colours.size()), 1);
    for (COLORREF colour : colours)
    {
        CClientDC screen(nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&screen, size, size);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        {
            CSelectObject select(dc, &bitmap);
            dc.FillSolidRect(0, 0, size, size, colour);
        }
        list->Add(&bitmap, static_cast<CBitmap*>(nullptr));
    }
    return list;
}

// An item that records its deletion, so tests can tell items deleted once from items never deleted.
class CCountingItem : public CQN_QNTLCViewItem
{
  public:
    explicit CCountingItem(const char* name, const char* comment = nullptr) : CQN_QNTLCViewItem(name, comment)
    {
        ++Live();
    }
    ~CCountingItem() override
    {
        --Live();
        Deleted().push_back(this);
    }
    static int& Live()
    {
        static int live = 0;
        return live;
    }
    static std::vector<const void*>& Deleted()
    {
        static std::vector<const void*> deleted;
        return deleted;
    }
};

class ViewFixture
{
  public:
    explicit ViewFixture(int mode = eQNTLCViewList, RECT rect = RECT{0, 0, 300, 400})
    {
        CCountingItem::Deleted().clear();
        view.CreateWinStyle(parent.get(), rect, 0, 0, 0, nullptr, nullptr);
        view.RegisterNotifyMessage(kNotifyMessage, parent.get());
        parent->answer = [this](int code, LPARAM argument) -> LRESULT {
            if (code == TLCN_DRAWFG)
            {
                auto* draw = reinterpret_cast<tagDRAWSTRUCT*>(argument);
                return view.OnDrawItem(CDC::FromHandle(draw->hDC), draw->rcSecond, draw->state,
                                       view.GetItem(draw->element));
            }
            if (code == TLCN_DRAWBG)
                return view.OnDrawBG(reinterpret_cast<tagDRAWSTRUCT*>(argument));
            if (code == TLCN_MEASUREITEM)
                return view.OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(argument));
            return 0;
        };
        view.SetViewMode(mode);
    }
    ~ViewFixture()
    {
        parent->answer = nullptr;
        view.DeleteAllItems();
        view.Destroy();
    }
    ViewFixture(const ViewFixture&) = delete;
    ViewFixture& operator=(const ViewFixture&) = delete;

    CQNTreeListBaseV1_19* Control() const { return view.GetTreeListCtrl(); }
    HWND Window() const { return view.GetSafeHwnd(); }

    // Adds a named item below a parent item (null: the top level) and remembers it by name.
    CCountingItem* Add(const char* name, const char* parentName = nullptr)
    {
        auto* item = new CCountingItem(name);
        CQN_QNTLCViewItem* parentItem = parentName ? items.at(parentName) : nullptr;
        view.InsertItem(item, parentItem, static_cast<CQN_QNTLCViewItem*>(nullptr));
        items[name] = item;
        return item;
    }
    CQN_QNTLCViewItem* operator[](const std::string& name) const { return items.at(name); }
    // Names of items from a start item along a step, for walks.
    template <class Step> std::vector<std::string> Walk(CQN_QNTLCViewItem* start, Step step)
    {
        std::vector<std::string> names;
        for (CQN_QNTLCViewItem* at = start; at && names.size() < 1000; at = step(at))
            names.emplace_back(static_cast<const char*>(at->GetItemName()));
        return names;
    }

    std::unique_ptr<CRecordingParent> parent = std::make_unique<CRecordingParent>();
    CQN_QNTLCView view;
    std::map<std::string, CQN_QNTLCViewItem*> items;
};
} // namespace treelisttest
