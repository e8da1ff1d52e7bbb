// Dialog-wide font handling: undoing the growth of a dialog with a large font, and telling whether
// a DC holds only default objects.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <map>

#include "QNDialogSupport.h"
#include "QNGUILibrary.h"

namespace
{
using DS = CQNDialogSupport;

// Gives the child's window rectangle, frame included, in the client coordinates of the dialog. A
// null source window means screen coordinates, and the count of 2 has the RECT converted as two
// points, top left and bottom right.
CRect ClientRectOf(HWND dialog, HWND child)
{
    CRect rect;
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The cast cuts the fraction off instead of rounding, and the expected edges depend on that: 7 *
// 0.75 is 5.25 and gives 5, and 5 * 0.75 is 3.75 and gives 3.
LONG Scaled(LONG value, double factor)
{
    return static_cast<LONG>(value * factor);
}

TEST(AntiBigFontsScaling, ShrinksADialogWithALargeFontToStandardUnits)
{
    CDialog dialog;
    ASSERT_TRUE(dialog.Create("BIGFONTDLG"));
    // MapDialogRect turns dialog units into pixels, x by width / 4 and y by height / 8 of the
    // font's base units. With 6 x 13 units 10000 becomes 15000 across and 16250 down. Numbers this
    // large keep the rounding to whole pixels from disturbing the factors taken from them.
    CRect mapped(1000, 1000, 10000, 10000);
    ::MapDialogRect(dialog.m_hWnd, &mapped);
    ASSERT_GT(mapped.right, 15000); // a 16-point font is wider than the standard 6 x 13 units
    // Both factors lead from the dialog's own units back to the standard ones. A font 8 pixels
    // wide maps 10000 to 20000, so sx is 15000 / 20000 = 0.75.
    const double sx = 15000.0 / mapped.right;
    const double sy = 16250.0 / mapped.bottom;

    // The rectangles must be taken before the call, because the expected ones are computed from
    // them.
    std::map<int, CRect> before;
    for (int id : {1101, 1102, 1103})
        before[id] = ClientRectOf(dialog.m_hWnd, ::GetDlgItem(dialog.m_hWnd, id));
    CRect client, window;
    dialog.GetClientRect(&client);
    dialog.GetWindowRect(&window);

    // Through the exported function hosts call.
    EXPECT_TRUE(QNGUI_AntiBigFontsScaling(&dialog));

    // The client area is what gets scaled; the frame keeps its thickness. The window therefore
    // changes by the client's difference: a client width of 200 scaled to 150 takes a window of
    // 206 to 156.
    CRect scaledClient(0, 0, Scaled(client.right, sx), Scaled(client.bottom, sy));
    CRect windowAfter;
    dialog.GetWindowRect(&windowAfter);
    EXPECT_EQ(window.TopLeft(), windowAfter.TopLeft());
    EXPECT_EQ(window.Width() + scaledClient.Width() - client.Width(), windowAfter.Width());
    EXPECT_EQ(window.Height() + scaledClient.Height() - client.Height(), windowAfter.Height());
    for (int id : {1101, 1103})
    {
        const CRect& r = before[id];
        EXPECT_EQ(CRect(Scaled(r.left, sx), Scaled(r.top, sy), Scaled(r.right, sx), Scaled(r.bottom, sy)),
                  ClientRectOf(dialog.m_hWnd, ::GetDlgItem(dialog.m_hWnd, id)))
            << id;
    }
    // A picture shown at its own size moves but keeps its size.
    const CRect& picture = before[1102];
    // Control 1102 is left out of the loop above because its right and bottom edges do not scale:
    // they follow from the moved corner and the old size.
    const CRect after = ClientRectOf(dialog.m_hWnd, ::GetDlgItem(dialog.m_hWnd, 1102));
    EXPECT_EQ(CPoint(Scaled(picture.left, sx), Scaled(picture.top, sy)), after.TopLeft());
    EXPECT_EQ(picture.Size(), after.Size());
    dialog.DestroyWindow();
}

TEST(AntiBigFontsScaling, LeavesADialogWithTheStandardFontAlone)
{
    CDialog dialog;
    ASSERT_TRUE(dialog.Create("CALLSDLG"));
    CRect mapped(1000, 1000, 10000, 10000);
    ::MapDialogRect(dialog.m_hWnd, &mapped);
    ASSERT_EQ(CRect(1500, 1625, 15000, 16250), mapped); // 8-point Tahoma has the standard 6 x 13 units
    CRect window, label;
    dialog.GetWindowRect(&window);
    label = ClientRectOf(dialog.m_hWnd, ::GetDlgItem(dialog.m_hWnd, 1003));

    // Nothing to undo still answers TRUE; FALSE is for windows that cannot be measured, as the
    // next test shows.
    EXPECT_TRUE(DS::AntiBigFontsScaling(&dialog));
    CRect windowAfter;
    dialog.GetWindowRect(&windowAfter);
    EXPECT_EQ(window, windowAfter);
    EXPECT_EQ(label, ClientRectOf(dialog.m_hWnd, ::GetDlgItem(dialog.m_hWnd, 1003)));
    dialog.DestroyWindow();
}

TEST(AntiBigFontsScaling, RefusesWindowsWithoutDialogUnits)
{
    EXPECT_FALSE(DS::AntiBigFontsScaling(nullptr));
    // The object exists but has no window behind it, which is a different case from the null
    // pointer above.
    CDialog neverCreated;
    EXPECT_FALSE(DS::AntiBigFontsScaling(&neverCreated));

    // A plain window has no dialog units to map: nothing is scaled.
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD, 10, 10, 30, 10, window, nullptr, nullptr, nullptr);
    CDialog plain;
    // Attach makes the CDialog object stand for a window that is no dialog, so the call gets past
    // the checks for a missing window and meets one that MapDialogRect cannot serve.
    plain.Attach(window);
    EXPECT_FALSE(DS::AntiBigFontsScaling(&plain));
    // The window has to leave the object before the object ends, or the CDialog would still claim
    // a handle that is destroyed by hand below.
    plain.Detach();
    EXPECT_EQ(CRect(10, 10, 40, 20), ClientRectOf(window, child));
    CRect rect;
    ::GetWindowRect(window, &rect);
    EXPECT_EQ(CSize(100, 50), rect.Size());
    DestroyWindow(window);
}

TEST(IsCleanDC, TellsDefaultObjectsFromSelectedOnes)
{
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(DS::IsCleanDC(dc, nullptr));

    // Stock objects are defaults too.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_TRUE(DS::IsCleanDC(dc, nullptr));

    HPEN pen = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
    SelectObject(dc, pen);
    EXPECT_FALSE(DS::IsCleanDC(dc, nullptr));
    // oldPen is what the DC held before WHITE_PEN went in, so this puts back its very first pen.
    // GDI does not delete an object properly while a DC holds it, so the new pen must come out
    // before DeleteObject.
    SelectObject(dc, oldPen);

    HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    EXPECT_FALSE(DS::IsCleanDC(dc, nullptr));
    SelectObject(dc, oldBrush);

    HDC screen = GetDC(nullptr);
    // The bitmap is made for the screen DC, since a new memory DC holds a monochrome bitmap and
    // one made compatible with it would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    EXPECT_FALSE(DS::IsCleanDC(dc, nullptr));
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    // With the old objects back the DC counts as clean again, so the answer follows what is
    // selected now and not what was selected once.
    EXPECT_TRUE(DS::IsCleanDC(dc, nullptr));

    DeleteObject(bitmap);
    DeleteObject(brush);
    DeleteObject(pen);
    DeleteDC(dc);
    EXPECT_FALSE(DS::IsCleanDC(nullptr, nullptr));
}

TEST(IsCleanDC, AWindowsOwnDCIsClean)
{
    CWnd window;
    // The window is passed along with its DC here, while the memory DC above was tested with a
    // null window.
    window.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0);
    HDC dc = ::GetWindowDC(window.m_hWnd);
    EXPECT_TRUE(DS::IsCleanDC(dc, &window));
    ::ReleaseDC(window.m_hWnd, dc);
}
} // namespace
