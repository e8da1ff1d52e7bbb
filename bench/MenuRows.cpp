// A drop-down list's menu: filled with 500 items (each widening the menu through its width check),
// then every item measured and drawn once, as a combo box's drop-down does when it opens; beside
// the platform's plain string menu of the same texts, measured and drawn with the same font.
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "BenchSurface.h"
#include "QN_Menu.h"
#include "QN_MenuItem.h"

using namespace qnbench;

namespace
{
// Times two menus doing the same work and proves by tallies that neither skipped an item.
// AddMenuRows builds one SMenuInput, which the timed lambdas and the check share through a
// shared_ptr. Each timed run empties its menu, refills it from the same texts, measures and draws
// item by item, and leaves its counts in the input's arrays, slot 0 for CQN_Menu and slot 1 for
// the plain menu. The check then compares both slots with the number of texts. SDrawCounter
// supplies the library's draw count from the menu's own callback, so it has to be registered
// before the first run.
struct SDrawCounter : CQN_MenuListener
{
    unsigned drawn = 0;
    void qnmItemDrawn(CQN_Sender*, CDC*, DRAWITEMSTRUCT*, CQN_MenuItem*) override { ++drawn; }
};

struct SMenuInput
{
    std::vector<std::string> texts;
    CQN_Menu menu;
    HMENU plain = nullptr;
    HFONT font = nullptr;
    CBenchSurface surface{320, 24};
    SDrawCounter counter;
    // Results of the latest run, not running totals: each timed lambda overwrites its own slot at
    // its end.
    unsigned measured[2] = {0, 0};
    unsigned drawn[2] = {0, 0};
    unsigned items[2] = {0, 0};

    ~SMenuInput()
    {
        // Must come first: members are destroyed in reverse order, so counter goes before menu,
        // which would otherwise still have a dead listener registered while it is torn down.
        menu.unregisterListener(&counter);
        DestroyMenu(plain);
        DeleteObject(font);
    }
};

void AddMenuRows(CBenchRunner& runner)
{
    const int count = runner.Tiny() ? 20 : 500;
    auto input = std::make_shared<SMenuInput>();
    // Every third text gets the other ending, so widths vary: 0 gives "Preset 0 (factory)", 1
    // gives "Preset 1 - user bank".
    for (int i = 0; i < count; ++i)
        input->texts.push_back("Preset " + std::to_string(i) + (i % 3 == 0 ? " (factory)" : " - user bank"));
    input->menu.registerListener(&input->counter, 0);
    input->plain = CreatePopupMenu();
    LOGFONTA font;
    // The plain menu's font is built from the library menu's own description, so both sides
    // measure the same glyphs.
    input->menu.GetFont(&font);
    input->font = CreateFontIndirectA(&font);

    char name[96];
    std::snprintf(name, sizeof(name), "Fill, measure and draw a drop-down menu of %d items", count);
    // The factor spreads one run over its items: with 500 items it is 2000, so a run of 1 ms reads
    // as 2 us per item.
    runner.Row(name, Latency("us/item", 1e6 / count))
        .Library("CQN_Menu (owner-drawn, width check)",
                 [input] {
                     CQN_Menu& menu = input->menu;
                     // The lambda can run many times on one menu; without this the items would
                     // pile up and the count in the check would be wrong.
                     menu.ClearMenu();
                     for (size_t i = 0; i < input->texts.size(); ++i)
                         menu.AppendMenuA(MF_STRING, UINT(i + 1), input->texts[i].c_str(), 0);
                     const int height = menu.GetMenuLayout().nItemHeight;
                     // The listener keeps adding across runs, so it is reset here to count this
                     // run's drawing alone.
                     input->counter.drawn = 0;
                     unsigned measured = 0;
                     for (UINT position = 0; position < menu.GetMenuItemCount(); ++position)
                     {
                         MENUITEMINFOA info = {};
                         info.cbSize = sizeof(info);
                         // The item data is what an owner-drawn menu gets back in its measure and
                         // draw structures, so it is fetched here and handed on in both.
                         info.fMask = MIIM_DATA | MIIM_ID;
                         GetMenuItemInfoA(menu.m_hMenu, position, TRUE, &info);
                         MEASUREITEMSTRUCT mis = {ODT_MENU, 0, info.wID, 0, 0, info.dwItemData};
                         menu.MeasureItem(&mis);
                         // An item counts as measured when MeasureItem reports the layout's
                         // height; the structure goes in with zero sizes, so an item left unfilled
                         // does not pass for a non-zero height.
                         measured += mis.itemHeight == UINT(height) ? 1 : 0;
                         // Stands in for the system's draw request. For a menu, hwndItem carries
                         // the menu handle, hence the cast. Item 3 is drawn selected so that state
                         // is exercised too, and every item is drawn at the surface's origin, over
                         // the one before.
                         DRAWITEMSTRUCT dis = {ODT_MENU,
                                               0,
                                               info.wID,
                                               ODA_DRAWENTIRE,
                                               position == 3 ? UINT(ODS_SELECTED) : 0,
                                               reinterpret_cast<HWND>(menu.m_hMenu),
                                               input->surface.dc(),
                                               {0, 0, LONG(mis.itemWidth), LONG(mis.itemHeight)},
                                               info.dwItemData};
                         menu.DrawItem(&dis);
                     }
                     input->items[0] = menu.GetMenuItemCount();
                     input->measured[0] = measured;
                     input->drawn[0] = input->counter.drawn;
                 })
        .Alternative("plain string menu, GetTextExtentPoint32 + DrawText",
                     [input] {
                         HMENU plain = input->plain;
                         // Deletes from the last position down, so the positions still to be
                         // visited do not shift.
                         for (int position = GetMenuItemCount(plain) - 1; position >= 0; --position)
                             DeleteMenu(plain, UINT(position), MF_BYPOSITION);
                         for (size_t i = 0; i < input->texts.size(); ++i)
                             AppendMenuA(plain, MF_STRING, UINT(i + 1), input->texts[i].c_str());
                         HDC dc = input->surface.dc();
                         // The previous font is put back after the loop, because a font must not
                         // be deleted while it is selected into a DC, and the destructor deletes
                         // this one.
                         HGDIOBJ old = SelectObject(dc, input->font);
                         unsigned measured = 0, drawn = 0;
                         char text[256];
                         for (int position = 0; position < GetMenuItemCount(plain); ++position)
                         {
                             // The returned length excludes the terminating null, so it can go
                             // straight to the measuring and drawing calls.
                             const int length = GetMenuStringA(plain, UINT(position), text, sizeof(text), MF_BYPOSITION);
                             SIZE extent;
                             measured += GetTextExtentPoint32A(dc, text, length, &extent) ? 1 : 0;
                             RECT rect = {0, 0, extent.cx + 20, extent.cy + 2};
                             FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                             drawn += DrawTextA(dc, text, length, &rect, DT_VCENTER) != 0 ? 1 : 0;
                         }
                         SelectObject(dc, old);
                         input->items[1] = unsigned(GetMenuItemCount(plain));
                         input->measured[1] = measured;
                         input->drawn[1] = drawn;
                     })
        .Check([input, count](std::string&) -> std::string {
            // Both sides must reach the full count in all three tallies; the first side that falls
            // short is named with its numbers.
            const unsigned n = unsigned(count);
            for (int v = 0; v < 2; ++v)
            {
                if (input->items[v] != n || input->measured[v] != n || input->drawn[v] != n)
                    return std::string(v == 0 ? "the menu" : "the plain menu") + " had " +
                           std::to_string(input->items[v]) + " items, measured " +
                           std::to_string(input->measured[v]) + " and drew " + std::to_string(input->drawn[v]) +
                           " instead of " + std::to_string(n);
            }
            return "";
        });
}
} // namespace

QN_BENCH_GROUP(70, "menu", AddMenuRows);
