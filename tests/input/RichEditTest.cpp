// The rich edit field: creation from its record and its failures, its background colour on screen,
// the library's own reference on the Rich Edit 2.0 module, and what Init changes.
#include <windows.h>

#include <afxcmn.h>

#include <string>

#include "EditTestSupport.h"
#include "QN_RichEditCtrlEx.h"
#include "QnTestCapture.h"

#include <gtest/gtest.h>

using edittest::HostDialog;
using edittest::PumpLayer;

namespace
{
constexpr UINT kRichEditId = 3001;
constexpr DWORD kRichEditStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;

tagsQNREInitProperties RichEditRecord(DWORD options, DWORD flags = 0)
{
    tagsQNREInitProperties record;
    record.options = QNRE_OPT_CREATE | options;
    record.style = kRichEditStyle;
    record.rect = {10, 10, 170, 90};
    record.flags = flags;
    return record;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(::tolower(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

TEST(RichEdit, ARecordMakesAFieldInItsColourAndFailuresAnswerZero)
{
    HostDialog host;
    {
        CQN_RichEditCtrlEx field;
        tagsQNREInitProperties record = RichEditRecord(0);
        EXPECT_EQ(field.CreateDefaultRichEdit(nullptr, kRichEditId, &record), 0);
        EXPECT_EQ(field.CreateDefaultRichEdit(&host, kRichEditId, nullptr), 0);
        record.options = QNRE_OPT_SUBCLASS;
        EXPECT_EQ(field.CreateDefaultRichEdit(&host, kRichEditId, &record), 0) << "no item to subclass";
        EXPECT_EQ(field.GetSafeHwnd(), nullptr);
    }

    CQN_RichEditCtrlEx field;
    tagsQNREInitProperties record = RichEditRecord(QNRE_OPT_BACKGROUNDCOLOR);
    record.style = WS_CHILD | WS_VISIBLE | ES_MULTILINE;
    record.backgroundColor = RGB(0, 255, 0);
    ASSERT_EQ(field.CreateDefaultRichEdit(&host, kRichEditId, &record), 1);
    char className[32] = {};
    ::GetClassNameA(field.m_hWnd, className, sizeof(className));
    EXPECT_STREQ(className, "RichEdit20A");
    EXPECT_FALSE(field.getIsInitialized()) << "the field is not marked initialised";
    field.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const qntest::Image32 shot = qntest::CaptureWindow(field.m_hWnd);
    EXPECT_TRUE(qntest::RegionIs(shot, {20, 20, 150, 70}, qntest::Rgb(0, 255, 0)));

    // An existing item is taken over and moved.
    CRichEditCtrl item;
    ASSERT_TRUE(item.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &host, kRichEditId + 1));
    const HWND itemWindow = item.m_hWnd;
    item.Detach();
    CQN_RichEditCtrlEx subclassed;
    tagsQNREInitProperties subclassRecord;
    subclassRecord.options = QNRE_OPT_SUBCLASS | QNRE_OPT_MOVEWINDOW;
    subclassRecord.rect = {20, 100, 180, 150};
    ASSERT_EQ(subclassed.CreateDefaultRichEdit(&host, kRichEditId + 1, &subclassRecord), 1);
    EXPECT_EQ(subclassed.m_hWnd, itemWindow);
    CRect placed;
    subclassed.GetWindowRect(&placed);
    host.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(20, 100, 180, 150));
}

TEST(RichEdit, TheModuleIsTheSystemFoldersAndLoadedOnce)
{
    HostDialog host;
    CQN_RichEditCtrlEx first, second;
    tagsQNREInitProperties record = RichEditRecord(0);
    ASSERT_EQ(first.CreateDefaultRichEdit(&host, kRichEditId, &record), 1);
    const HINSTANCE module = g_afxRichEditStateEx.m_hInstRichEdit20;
    ASSERT_NE(module, nullptr);
    ASSERT_EQ(second.CreateDefaultRichEdit(&host, kRichEditId + 1, &record), 1);
    EXPECT_EQ(g_afxRichEditStateEx.m_hInstRichEdit20, module);

    char path[MAX_PATH] = {}, folder[MAX_PATH] = {};
    ASSERT_GT(::GetModuleFileNameA(module, path, MAX_PATH), 0u);
    ASSERT_GT(::GetSystemDirectoryA(folder, MAX_PATH), 0u);
    EXPECT_EQ(Lower(path), Lower(std::string(folder) + "\\riched20.dll"));
}

TEST(RichEdit, InitWithSkinnedBarsAsksForUpdatesAndKeepsTheSizeTheTextNeeds)
{
    struct Case
    {
        DWORD flags;
        bool asks;
    };
    for (const Case& c : {Case{QNRE_FLAG_NONE, false}, Case{QNRE_FLAG_USEQNSCROLLBARS, true}})
    {
        SCOPED_TRACE(c.flags);
        HostDialog host;
        CQN_RichEditCtrlEx field;
        tagsQNREInitProperties record = RichEditRecord(QNRE_OPT_INIT, c.flags);
        ASSERT_EQ(field.CreateDefaultRichEdit(&host, kRichEditId, &record), 1);
        EXPECT_EQ(field.GetRichEditFlags(), c.flags);
        const long mask = field.GetEventMask();
        EXPECT_EQ((mask & ENM_UPDATE) != 0, c.asks);
        EXPECT_EQ((mask & ENM_REQUESTRESIZE) != 0, c.asks);

        // The field keeps the size its text needs, and the parent hears of it as of a plain rich edit.
        field.SetEventMask(field.GetEventMask() | ENM_UPDATE | ENM_REQUESTRESIZE);
        host.Clear();
        field.SetWindowText("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix\r\nseven\r\neight");
        field.RequestResize();
        PumpLayer();
        EXPECT_GE(host.Count(kRichEditId, EN_UPDATE), 1);
        EXPECT_EQ(field.GetRequestedContent().Height() > 80, c.asks);
    }
}
