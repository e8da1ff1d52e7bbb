// Live resizing of a designer dialog: one resize step of a skinned dialog whose 200 controls follow
// its lower right corner through the layout manager (the dialog's own size handling, movement of
// every aligned control, the redraw marks), beside moving the same 200 windows to the same places
// in one DeferWindowPos batch. No target: the figure shows what a step of live resizing costs.
#include <windows.h>

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchRunner.h"
#include "QNLayoutManager.h"
#include "QN_BeautyDialog.h"

using namespace qnbench;

namespace
{
constexpr int kLayoutColumns = 20, kCell = 30, kMargin = 10;

struct SLayoutDialog
{
    CQN_BeautyDialog dialog;
    std::vector<HWND> controls;
    int step = 0;
    bool ok = false;

    explicit SLayoutDialog(int count)
    {
        alignas(4) static WORD emptyTemplate[16] = {};
        auto* t = reinterpret_cast<DLGTEMPLATE*>(emptyTemplate);
        t->style = WS_POPUP | WS_CLIPCHILDREN;
        if (!dialog.CreateIndirect(t, nullptr))
            return;
        dialog.SetWindowPos(nullptr, 0, 0, Width(0), 700, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        dialog.ShowWindow(SW_SHOWNA);
        CQNLayoutManager* layout = dialog.GetLayoutManager();
        for (int i = 0; i < count; ++i)
        {
            const CRect at = Place(i, Width(0));
            const HWND h = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_GRAYRECT, at.left, at.top,
                                           at.Width(), at.Height(), dialog.m_hWnd, nullptr, nullptr, nullptr);
            controls.push_back(h);
            // The control keeps its distance from the dialog's right edge.
            const RECT offsets = {0, 0, Width(0) - at.right, 0};
            layout->AddAlignment(0, nullptr, CWnd::FromHandle(h), 0, 0, QNGUI_RIGHT, 0, 0, offsets);
        }
        ok = layout->SetDialog(&dialog);
    }
    ~SLayoutDialog()
    {
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
    }
    static int Width(int step) { return kLayoutColumns * kCell + 2 * kMargin + (step % 2) * 40; }
    // Where control i sits in a client area of the given width: a grid hung from the right edge.
    static CRect Place(int i, int width)
    {
        const int column = i % kLayoutColumns, row = i / kLayoutColumns;
        const int right = width - kMargin - (kLayoutColumns - 1 - column) * kCell;
        return CRect(right - kCell + 4, kMargin + row * kCell, right, kMargin + row * kCell + kCell - 4);
    }
    // The children's rectangles against where they belong for the last step's width.
    std::string Verify(int width) const
    {
        for (size_t i = 0; i < controls.size(); ++i)
        {
            CRect r;
            ::GetWindowRect(controls[i], &r);
            ::MapWindowPoints(nullptr, dialog.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            if (r != Place(int(i), width))
                return "control " + std::to_string(i) + " is not where the layout puts it";
        }
        return "";
    }
};

void AddLayoutRows(CBenchRunner& runner)
{
    const int count = runner.Tiny() ? 20 : 200;
    auto layout = std::make_shared<SLayoutDialog>(count);
    auto batch = std::make_shared<SLayoutDialog>(count);
    if (!layout->ok || !batch->ok)
    {
        runner.Fail("cannot make the dialogs");
        return;
    }
    std::string name = "Live resize step, " + std::to_string(count) + " aligned controls";
    runner.Row(name, Latency("us/step", 1e6))
        .Library("CQN_BeautyDialog resize + CQNLayoutManager",
                 [layout] {
                     ++layout->step;
                     CRect client;
                     layout->dialog.GetClientRect(&client);
                     layout->dialog.SetWindowPos(nullptr, 0, 0, SLayoutDialog::Width(layout->step), client.Height(),
                                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                 })
        .Alternative("DeferWindowPos batch",
                     [batch] {
                         ++batch->step;
                         const int width = SLayoutDialog::Width(batch->step);
                         HDWP defer = ::BeginDeferWindowPos(int(batch->controls.size()));
                         for (size_t i = 0; i < batch->controls.size() && defer; ++i)
                         {
                             const CRect r = SLayoutDialog::Place(int(i), width);
                             defer = ::DeferWindowPos(defer, batch->controls[i], nullptr, r.left, r.top, r.Width(),
                                                      r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                         }
                         if (defer)
                             ::EndDeferWindowPos(defer);
                     })
        .Check([layout, batch](std::string&) -> std::string {
            // A popup without frame: the client is as wide as the window.
            const std::string a = layout->Verify(SLayoutDialog::Width(layout->step));
            return a.empty() ? batch->Verify(SLayoutDialog::Width(batch->step)) : a;
        });
}
} // namespace

QN_BENCH_GROUP(80, "layout", AddLayoutRows);
