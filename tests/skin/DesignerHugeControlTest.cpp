// Controls that a dialog file makes far larger than their dialog: the load neither fails nor
// crashes, no render context is larger than what can be seen of its control, and the dialog shows
// the visible part of each control where it belongs.
#include <windows.h>

#include <afxwin.h>

#include <gtest/gtest.h>
#include <string>

#include "DesignerTestSupport.h"
#include "IQNMemoryRCDrawer.h"
#include "QNControlRC.h"
#include "QnTestCapture.h"

using skintest::DesignerFixture;

namespace
{
const uint32_t kGrey = 0xC0C0C0;       // a label's fill without a skin picture
const uint32_t kBackground = 0x0A141E; // the template's dialog background (10, 20, 30)

// The size of the back buffer of a memory-drawn control.
CSize BufferSize(CWnd* control)
{
    auto* drawer = dynamic_cast<IQNMemoryRCDrawer*>(control);
    auto* rc = drawer ? dynamic_cast<CQNControlRC*>(drawer->GetMemoryRC()) : nullptr;
    BITMAP bitmap = {};
    if (!rc || !rc->GetBackBuffer() || !::GetObjectA(rc->GetBackBuffer()->GetSafeHandle(), sizeof(bitmap), &bitmap))
        return CSize(0, 0);
    return CSize(bitmap.bmWidth, bitmap.bmHeight);
}

qntest::Image32 Shown(CWnd& dialog)
{
    dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return qntest::CaptureWindow(dialog.m_hWnd);
}
} // namespace

// The reproduction of a label at "0, 0, 40000, 40000", and one placed so that only its middle band
// shows: each draws where it can be seen, from a buffer no larger than the dialog.
TEST_F(DesignerFixture, AControlFarLargerThanItsDialogLoadsAndPaintsWhereItShows)
{
    struct Case
    {
        const char* position;
        CRect grey; // where the dialog shows the label
    };
    const Case cases[] = {
        {"0,0,40000,40000", CRect(0, 0, 300, 200)},
        {"-20000,50,20000,150", CRect(0, 50, 300, 150)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.position);
        ASSERT_TRUE(Load(std::string("[dialog]\nposition=0,0,300,200\ncontrolTemplateFile=skin.ini\ntemplate=Dlg\n"
                                     "[Big]\ntype=CQN_Static\ntemplate=Lbl\nstyle=WS_CHILD|WS_VISIBLE\nposition=") +
                         c.position + "\ncreate=create\n"));
        ResizeClient(300, 200);
        const QN_CONTROL_CHARACTERISTICS big = Record("Big");
        ASSERT_NE(big.object, nullptr);
        CRect window;
        ::GetClientRect(big.window, &window);
        EXPECT_GT(window.Width(), 20000) << "the window keeps the size the file gives";
        const qntest::Image32 shown = Shown(m_dialog);
        const CSize buffer = BufferSize(big.object);
        EXPECT_LE(buffer.cx, 300);
        EXPECT_LE(buffer.cy, 200);
        EXPECT_GT(buffer.cx * buffer.cy, 0);
        for (const POINT p :
             {POINT{0, 30}, POINT{150, 100}, POINT{299, 199}, POINT{10, 60}, POINT{290, 140}, POINT{150, 170}})
        {
            const bool inside = c.grey.PtInRect(p) != FALSE;
            EXPECT_EQ(shown.rgb(p.x, p.y), inside ? kGrey : kBackground) << p.x << ", " << p.y;
        }
    }
}
