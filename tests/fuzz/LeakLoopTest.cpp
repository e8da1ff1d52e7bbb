// Leak loops: skins loaded and freed, pictures, DC layers, render contexts, layered windows,
// captions and bitmap fonts made and destroyed a thousand times. The GDI objects and DCs the
// MFC-compatible layer counts, the process's handles and the bytes busy on its heaps come back to
// where they were after a few warm-up rounds (which fill the caches that are meant to stay).
#include <windows.h>

#include <afxwin.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "FuzzReaders.h"
#include "GDIRenderTarget.h"
#include "QNBDLGInitProperties.h"
#include "QNControlRC.h"
#include "QNControlTemplateCacheEntry.h"
#include "QNDCLayer.h"
#include "QNGUIUtils.h"
#include "QNIniFileReader.h"
#include "QNMarkupTextDocument.h"
#include "QNTexFontMapper.h"
#include "QN_BeautyDialog.h"
#include "QN_ConstantAlphaWindow.h"
#include "QN_DIB.h"
#include "QN_DecorationWindow.h"
#include "QN_Edit.h"
#include "QN_ListBox.h"
#include "QN_ListCtrl.h"
#include "QN_RichEditCtrlEx.h"
#include "QN_PerPixelAlphaWindow.h"
#include "QnSampleSkin.h"
#include "QnTestHeap.h"
#include "QnTestPaths.h"

namespace
{
const int kRounds = 1000;
const int kWarmUp = 20;
// Bytes the C runtime's heap may grow by in one half of the rounds without a leak: less than 4
// bytes a round. A leak grows the heap in both halves; a container that grows once, in one.
const size_t kHalfSlack = 4 * (kRounds / 2);

struct Counts
{
    AFX_GDI_COUNTS gdi;
    DWORD handles;
    size_t heap;
};

Counts Now()
{
    return {AfxGetGdiObjectCounts(), qntest::ProcessHandleCount(), qntest::BusyCrtHeapBytes()};
}

void ExpectNoLeak(const char* what, const std::function<void(int)>& round, int warmUp = kWarmUp)
{
    for (int i = 0; i < warmUp; ++i)
        round(i);
    Counts before = Now();
    for (int i = 0; i < kRounds / 2; ++i)
        round(i);
    Counts half = Now();
    for (int i = kRounds / 2; i < kRounds; ++i)
        round(i);
    Counts after = Now();
    EXPECT_EQ(after.gdi.nPens, before.gdi.nPens) << what;
    EXPECT_EQ(after.gdi.nBrushes, before.gdi.nBrushes) << what;
    EXPECT_EQ(after.gdi.nFonts, before.gdi.nFonts) << what;
    EXPECT_EQ(after.gdi.nBitmaps, before.gdi.nBitmaps) << what;
    EXPECT_EQ(after.gdi.nRegions, before.gdi.nRegions) << what;
    EXPECT_EQ(after.gdi.nPalettes, before.gdi.nPalettes) << what;
    EXPECT_EQ(after.gdi.nOthers, before.gdi.nOthers) << what;
    EXPECT_EQ(after.gdi.nDCs, before.gdi.nDCs) << what;
    EXPECT_EQ(after.handles, before.handles) << what << ": process handles";
    EXPECT_FALSE(half.heap > before.heap + kHalfSlack && after.heap > half.heap + kHalfSlack)
        << what << ": the C runtime's heap grew in both halves: " << before.heap << ", " << half.heap << ", "
        << after.heap << " bytes";
}

std::string Seeds(const std::string& name)
{
    const char* source = std::getenv("QN_TEST_SOURCE");
    return std::string(source ? source : ".") + "\\seeds\\" + name;
}

std::string Copy(const std::string& from, const std::string& to)
{
    std::string data;
    EXPECT_TRUE(qnfuzz::ReadWholeFile(from, data)) << from;
    qnfuzz::WriteWholeFile(to, data);
    return to;
}

// Where the popups and their owner go: a corner of the screen that other test programs leave alone.
const CQNPoint<int> kCorner(1240, 990);

// A permanent window object to own the popups.
class OwnerWindow : public CWnd
{
  public:
    OwnerWindow()
    {
        CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, kCorner.x, kCorner.y, 30, 20, nullptr, nullptr);
    }
    ~OwnerWindow() override { DestroyWindow(); }
};
} // namespace

// The measures see what they are to see: a handle, a GDI object, a block that stay.
TEST(LeakLoop, TheCountersCountWhatStays)
{
    Counts before = Now();
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    CPen pen(PS_SOLID, 1, RGB(1, 2, 3));
    std::vector<char> block(4096);
    Counts during = Now();
    EXPECT_EQ(during.handles, before.handles + 1);
    EXPECT_EQ(during.gdi.nPens, before.gdi.nPens + 1);
    EXPECT_GE(during.heap, before.heap + 4096);
    CloseHandle(event);
}

TEST(LeakLoop, SkinsLoadAndFree)
{
    const std::string folder = qntest::FreshOutputFolder("leak-skins") + "\\";
    Copy(Seeds("bmp\\bits24.bmp"), folder + "button.bmp");
    qnfuzz::WriteWholeFile(folder + "common.ini", "[general]\r\ndibStandard=button.bmp\r\ncolorText=1,2,3\r\n");
    qnfuzz::WriteWholeFile(folder + "skin.ini",
                           "; a skin\r\n$include <common.ini>\r\n[Button]\r\ncontrolClass="
                           "CQN_UniButton\r\noptions=QNB_OPT_MARKUPTEXTFORMAT\r\nplacement=0,0,5,3\r\n"
                           "multiFormat01.default.index=1\r\nmultiFormat01.default.font.name=Arial\r\n"
                           "[Derived]\r\ncontrolClass=CQN_UniButton\r\nbaseTemplate=Button\r\n"
                           "[Dialog]\r\ncontrolClass=CQN_BeautyDialog\r\nbaseTemplate=Base\r\n"
                           "optionsToAdd=QNBDLG_OPT_REGIONPOINTS\r\nregionPoints=1,2,3,4 5,6,7,8\r\n"
                           "[Base]\r\ncontrolClass=CQN_BeautyDialog\r\noptions=QNBDLG_OPT_BACKGROUNDDIB|"
                           "QNBDLG_OPT_CAPTIONFONT\r\nbackgroundplacement=0,0,2,2\r\ncaption.path=font\r\n"
                           "caption.generic.center=QNDIB_IMG_TILEX\r\n");
    const std::string skin = folder + "skin.ini";
    ExpectNoLeak("INI readers, the reader cache and template entries", [&](int i) {
        CQNIniFileReader* reader = new CQNIniFileReader();
        reader->Load(skin.c_str());
        char value[64];
        reader->GetProfileString("Button", "options", "", value, sizeof(value));
        CQNIniFileReader copy;
        copy.LoadFromText("[Button]\r\nextra=1\r\n", static_cast<size_t>(-1));
        copy.Merge(reader);
        delete reader;

        CQNIniFileReader* cached = CQNGUIUtils::GetCachedIniFileReader(skin.c_str(), i % 2 == 0);
        EXPECT_NE(cached, nullptr);
        CQNControlTemplateCacheEntryPtr entry =
            CQNGUIUtils::GetControlTemplateCacheEntry(folder.c_str(), "skin.ini", true);
        const auto* dialog = entry ? entry->GetTemplateRecord<tagsQNBDLGInitProperties>("Dialog") : nullptr;
        EXPECT_TRUE(dialog && dialog->backgroundDib[0] && dialog->regionPoints.size() == 2);
        entry = CQNControlTemplateCacheEntryPtr();
        CQNGUIUtils::GarbageCollectControlTemplateCacheEntries();
    });
}

TEST(LeakLoop, PicturesCreateAndDestroy)
{
    const std::string folder = qntest::FreshOutputFolder("leak-pictures") + "\\";
    const std::string files[] = {Copy(Seeds("bmp\\bits8.bmp"), folder + "a.bmp"),
                                 Copy(Seeds("png\\rgba8.png"), folder + "b.png"),
                                 Copy(Seeds("jpeg\\colour420.jpg"), folder + "c.jpg")};
    const std::string saved = folder + "saved.bmp";
    CClientDC screen(nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(&screen, 32, 32));
    CBitmap* old = memory.SelectObject(&target);
    ExpectNoLeak("pictures", [&](int i) {
        CQN_DIB picture;
        EXPECT_TRUE(picture.LoadGraphics(files[i % 3].c_str(), qnlibs::graphics::ePixelFormat32Premultiplied));
        CQN_DIB copy(picture);
        copy.ConvertBitCount(i % 2 ? 24 : 32);
        CQN_DIB cut;
        RECT rect = {0, 0, 3, 2};
        cut.Create(&copy, &rect, 9, 7, QNDIB_IMG_STRETCH, eStretchLinear);
        std::stringstream stream;
        picture.WriteToStream(stream);
        CQN_DIB streamed;
        streamed.LoadFromStream(stream);
        picture.SaveBmp(saved.c_str());
        CBitmap bitmap;
        picture.TransToCBitmap(bitmap, 20, 10, RGB(1, 2, 3));
        CQN_DIB fromBitmap;
        fromBitmap.InitFromBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
        picture.Draw(&memory, 1, 1, SRCCOPY, 255);
        cut.Draw(&memory, 0, 0, 9, 7, 0, 0, 128);
    });
    memory.SelectObject(old);
}

TEST(LeakLoop, LayersAndRenderContexts)
{
    CClientDC screen(nullptr);
    CQN_DIB picture;
    ASSERT_TRUE(picture.LoadGraphics(Seeds("png\\rgba8.png").c_str(), qnlibs::graphics::ePixelFormat32Premultiplied));
    ExpectNoLeak("DC layers and render contexts", [&](int i) {
        CRect area(0, 0, 24, 16);
        CQNDCLayer copied(screen.GetSafeHdc(), static_cast<const CRect*>(&area), true);
        CQNDCLayer withAlpha(screen.GetSafeHdc(), &area, BYTE(120));
        CQNDCLayer fromImage(screen.GetSafeHdc(), picture, BYTE(200));
        CQNDCLayer copy(copied);
        HDC target = copy.getMemHDC();
        CRect small(2, 2, 10, 10);
        withAlpha.blendLayerToDC(&target, &small, &small, i % 2 == 0);
        fromImage.bltLayerToDC(&target, &small);
        CQN_DIB content;
        fromImage.getContentAsDIB(content, 32);

        CQNControlRC rc;
        rc.SetSize(CQNSize<int>(30 + i % 7, 12));
        rc.SetAlphaChannelUsed(i % 2 == 0);
        rc.BeginDrawing(&screen);
        if (CDC* dc = rc.GetDC())
            dc->FillSolidRect(0, 0, 10, 10, RGB(200, 10, 10));
        rc.Clear();
        picture.Draw(&rc, 1, 1, 8, 4, 0, 0, 255);
        rc.EndDrawing();
        CRect out(0, 0, 30, 12);
        rc.Blt(CDC::FromHandle(target), &out, i % 2 ? IQNMemoryRC::BltAlphaBlend : IQNMemoryRC::BltStretch);
        rc.IsVisibleAt(3, 3);
    });
}

namespace
{
// Runs a loop that shows windows on a thread of a desktop of its own: windows that appear may take
// the foreground, and other test programs on the display depend on theirs.
void OnOwnDesktop(const std::function<void()>& loop)
{
    HDESK desktop = CreateDesktopA("qnguiLeakLoop", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    ASSERT_NE(desktop, nullptr);
    std::thread worker([desktop, &loop] {
        ASSERT_TRUE(SetThreadDesktop(desktop));
        loop();
    });
    worker.join();
    CloseDesktop(desktop);
}
} // namespace

// One window a round, of each kind in turn: each costs the display a window of its own.
TEST(LeakLoop, LayeredWindows)
{
    OnOwnDesktop([] {
        OwnerWindow owner;
        ExpectNoLeak("layered windows", [&](int i) {
            switch (i % 3)
            {
            case 0: {
                CQN_ConstantAlphaWindow window(&owner);
                window.Position = kCorner;
                window.Size = CQNSize<int>(20, 10);
                window.Alpha = short(i % 255);
                window.ColorKey = RGB(255, 0, 255);
                break;
            }
            case 1: {
                CQN_DecorationWindow window(&owner);
                window.Position = kCorner;
                window.Size = CQNSize<int>(16, 8);
                break;
            }
            default: {
                CQN_PerPixelAlphaWindow window(&owner);
                window.SetWindowPos(nullptr, kCorner.x, kCorner.y, 12, 6, SWP_NOACTIVATE | SWP_NOZORDER);
                window.Alpha = 180;
                break;
            }
            }
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
        });
    });
}

// A skinned dialog loaded from the sample files with one control of each family, painted whole with
// its children and closed; its skin is read again for each dialog. After the first cycle, which fills
// the caches meant to stay, nothing of it stays. The dialog is printed rather than shown: showing it
// on the display adds half again to the loop's time.
TEST(LeakLoop, SampleDialogs)
{
    const std::string folder = qntest::FreshOutputFolder("leak-sample") + "\\";
    ASSERT_TRUE(qnsample::WriteSampleFiles(folder));
    OnOwnDesktop([&folder] {
        CClientDC screen(nullptr);
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
        CBitmap surface;
        ASSERT_TRUE(surface.CreateCompatibleBitmap(&screen, 420, 300));
        CSelectObject selected(memory, &surface);
        ExpectNoLeak(
            "sample dialogs",
            [&folder, &memory](int) {
                CQN_BeautyDialog dialog;
                ASSERT_TRUE(qnfuzz::CreateEmptyDialog(dialog));
                EXPECT_TRUE(dialog.BDD_Load(folder.c_str(), "sample_families.ini", &dialog));
                EXPECT_EQ(16, dialog.GetControlCount());
                dialog.SendMessage(WM_PRINT, WPARAM(memory.GetSafeHdc()),
                                   PRF_CLIENT | PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
                MSG msg;
                while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                    DispatchMessageA(&msg);
                dialog.DestroyWindow();
            },
            1);
    });
}

TEST(LeakLoop, CaptionsAndBitmapFonts)
{
    const std::string folder = qntest::FreshOutputFolder("leak-fonts") + "\\";
    Copy(Seeds("texfont\\glyphs.bmp"), folder + "font.bmp");
    Copy(Seeds("texfont\\strip.bmp.description.txt"), folder + "font.bmp.description.txt");
    const std::string font = folder + "font";
    CClientDC screen(nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap target;
    ASSERT_TRUE(target.CreateCompatibleBitmap(&screen, 120, 40));
    CBitmap* old = memory.SelectObject(&target);
    ExpectNoLeak("markup captions and bitmap fonts", [&](int i) {
        CQNMarkupTextDocument document;
        document.SetText(i % 5 ? "Level <bold>-3 dB</bold><linebreak/><italic>peak</italic>" : "broken <", DT_CENTER,
                         SmartPointer<LOGFONTA>());
        GDIRenderTarget renderTarget(memory.GetSafeHdc(), i % 2 == 0);
        RECT rect = {0, 0, 120, 40};
        document.Draw(renderTarget, rect);

        CQNTexFontMapper mapper;
        EXPECT_TRUE(mapper.Load(font.c_str()));
        CRect area(0, 0, 40, 20);
        mapper.CaptureBackground(memory.GetSafeHdc(), &area);
        mapper.SetBlendOverBackground(i % 2 == 0);
        mapper.DrawText(memory.GetSafeHdc(), 0, 0, reinterpret_cast<const unsigned char*>("ABAB"), 4, 11);
    });
    memory.SelectObject(old);
}

// Edit fields made from records with colours, a background picture, a font and a level bar, their
// frame painted, their colour asked for (which makes their brushes and the pattern bitmap), resized
// (which drops the bitmap) and asked again, then destroyed.
TEST(LeakLoop, EditFields)
{
    CWnd owner; // a window of the layer, which reflects the colour request to the edit
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CQN_DIB picture;
    ASSERT_TRUE(picture.Create(12, 12, 24, 0));
    picture.ColorFill(RGB(30, 90, 150));
    CClientDC screen(nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    ExpectNoLeak("edit fields", [&](int i) {
        tagsQNEInitProperties record;
        record.options = QNE_OPT_CREATE | QNE_OPT_INIT | QNE_OPT_CUSTOMCOLORS | QNE_OPT_BACKGROUND |
                         QNE_OPT_LEVELDISPLAY | QNE_OPT_FONTINDIRECT | QNE_OPT_ACTIVEBORDER;
        record.style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
        record.rect = {0, 0, 80, 20};
        record.flags = QNE_FLOAT_EDIT | QNE_BORDER_OWNERDRAWN | QNE_LEVELDISPLAY | (i % 3 == 0 ? QNE_LIKE_STATIC : 0);
        record.maximum = 100.0f;
        record.backgroundColor = i % 4 == 0 ? CLR_INVALID : RGB(i % 256, 40, 40);
        record.dialogColor = RGB(200, 200, i % 256);
        record.background = i % 2 == 0 ? &picture : nullptr;
        record.backgroundOptions.borders = {3, 3, 3, 3};
        record.borderIndent = {3, 3, 3, 3};
        record.activeCorner = {4, 4};
        record.activeWidth = 1;
        record.logFont.lfHeight = -11 - i % 3;
        std::strcpy(record.logFont.lfFaceName, "Arial");
        if (i % 4 == 1)
        {
            // A multi-line field with skinned scroll bars in its frame and its native ones cut off.
            record.options |=
                QNE_OPT_QNSCROLLBARH | QNE_OPT_QNSCROLLBARV | QNE_OPT_CREATEQNSCROLLBARS | QNE_OPT_HIDESCROLLBARS;
            record.style |= ES_MULTILINE | WS_VSCROLL | WS_HSCROLL;
            record.rect = {0, 0, 120, 60};
            record.extendedFlags = QNE_XFLG_USEQNSCROLLBARS;
        }
        CQN_Edit edit;
        EXPECT_EQ(1, edit.CreateDefaultEdit(&owner, 100, &record));
        if (i % 4 == 1)
            edit.SetWindowText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
        edit.SetActive(i % 5 == 0);
        edit.SetEditValue(i % 120, nullptr, true);
        edit.SendMessage(WM_NCPAINT, 1);
        owner.SendMessage(WM_CTLCOLOREDIT, WPARAM(memory.GetSafeHdc()), LPARAM(edit.m_hWnd));
        edit.SetWindowPos(nullptr, 0, 0, 90 + i % 7, 22, SWP_NOMOVE | SWP_NOZORDER);
        owner.SendMessage(WM_CTLCOLOREDIT, WPARAM(memory.GetSafeHdc()), LPARAM(edit.m_hWnd));
    });
    owner.DestroyWindow();
}

// List boxes with colours, a font and flat native bars, rich edits with a background colour and
// the skinned-bar set-up, and report lists with a layer, a picture, a row font and their header
// painting into it, each made, filled, painted and destroyed.
TEST(LeakLoop, ListBoxes)
{
    CWnd owner; // a window of the layer, which reflects its children's notifications to them
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ExpectNoLeak("list boxes", [&](int i) {
        tagsQNLInitProperties record;
        record.options = QNL_OPT_CREATE | QNL_OPT_INIT | QNL_OPT_SETCOLOR | QNL_OPT_SETFONT | QNL_OPT_HIDE_SCROLLBARS;
        record.style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | LBS_NOINTEGRALHEIGHT;
        record.rect = {0, 0, 120, 80};
        record.flags = QNL_FLG_QN_HSCROLLBAR | (i % 2 ? QNL_FLG_QN_VSCROLLBAR : 0);
        record.backgroundColor = RGB(i % 256, 200, 200);
        record.font.lfHeight = -11 - i % 3;
        std::strcpy(record.font.lfFaceName, "Arial");
        CQN_ListBox list;
        EXPECT_EQ(1, list.CreateDefaultListBox(&owner, 100, &record));
        list.AddString("one");
        list.AddString("two and more");
        list.SetCurSel(i % 2);
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        list.DeleteString(0);
    });
    owner.DestroyWindow();
}

TEST(LeakLoop, RichEdits)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CClientDC screen(nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
    CBitmap surface;
    ASSERT_TRUE(surface.CreateCompatibleBitmap(&screen, 120, 60));
    CSelectObject selected(memory, &surface);
    ExpectNoLeak("rich edits", [&](int i) {
        tagsQNREInitProperties record;
        record.options = QNRE_OPT_CREATE | QNRE_OPT_INIT | QNRE_OPT_BACKGROUNDCOLOR;
        record.style = WS_CHILD | ES_MULTILINE | WS_VSCROLL; // hidden, printed instead
        record.rect = {0, 0, 120, 60};
        record.flags = i % 2 ? QNRE_FLAG_USEQNSCROLLBARS : QNRE_FLAG_NONE;
        record.backgroundColor = RGB(20, i % 256, 20);
        CQN_RichEditCtrlEx field;
        EXPECT_EQ(1, field.CreateDefaultRichEdit(&owner, 101, &record));
        field.SetWindowText("some\r\ntext\r\nin\r\nlines");
        field.SendMessage(WM_PRINTCLIENT, WPARAM(memory.GetSafeHdc()), PRF_CLIENT | PRF_ERASEBKGND);
    });
    owner.DestroyWindow();
}

TEST(LeakLoop, ReportLists)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    CQN_DIB picture;
    ASSERT_TRUE(picture.Create(64, 64, 24, 0));
    picture.ColorFill(RGB(30, 90, 150));
    ExpectNoLeak("report lists", [&](int i) {
        CQN_ListCtrl list;
        // Hidden: the platform's own paint of the list, slow under Wine, is not what is measured.
        ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 200, 120), &owner, 102));
        list.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
        list.InsertColumn(1, "Value", LVCFMT_LEFT, 60);
        list.SetRedraw(FALSE); // the rows go in at once
        for (int row = 0; row < 12; ++row)
            list.InsertItem(row, "row");
        list.SetRedraw(TRUE);
        CRect client;
        list.GetClientRect(&client);
        {
            CClientDC dc(&list);
            list.GetLayer()(dc.GetSafeHdc(), &client);
        }
        list.GetPicture() = picture;
        list.GetRowFont().CreatePointFont(80 + i % 3 * 10, "Arial");
        list.AttachHeader();
        list.GetQNHeader().SetLayer(&list.GetLayer());
        list.GetQNHeader().GetPicture() = picture;
        list.GetQNHeader().SetDrawingEnabled(true);
        list.SetHeaderInUse(true);
        list.SetListFlags(QNLC_FLAG_CUSTOMDRAW);
        list.SetDrawingEnabled(true);
        list.SetItemState(i % 12, LVIS_SELECTED, LVIS_SELECTED);
        list.SendMessage(WM_ERASEBKGND, WPARAM(list.GetLayer().getMemHDC()));
        EXPECT_TRUE(list.RedrawVisibleRows());
        list.GetQNHeader().SendMessage(WM_ERASEBKGND, WPARAM(list.GetLayer().getMemHDC()));
        list.GetQNHeader().SendMessage(WM_PAINT);
        list.DestroyWindow();
    });
    owner.DestroyWindow();
}
