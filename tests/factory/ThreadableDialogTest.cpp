// The threadable dialog base: the refused records, the input of two real threads joined into one
// (a window of the other thread has the focus this thread sees), and the style conversion.
#include <windows.h>

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "QNThreadableDialogBase.h"

namespace
{
// The host's side, as small as the base lets it be.
class TestDialog : public CQNThreadableDialogBase
{
  public:
    bool CreateDialogWindow(CThreadableDialogCreateInfo*) override { return false; }
    INT_PTR RunDialogLoop() override { return 0; }
    void EndThreadedDialog(INT_PTR) override {}
    HWND GetDialogWindow() const override { return nullptr; }
    void OnThreadedDialogEnded() override {}

    using CQNThreadableDialogBase::ConvertThreadedDialogStyles;
};

TEST(ThreadableDialog, RecordsWithoutAThreadAreRefused)
{
    TestDialog dialog;
    EXPECT_FALSE(dialog.CreateThreadedDialog(nullptr));
    CThreadableDialogCreateInfo info;
    EXPECT_FALSE(dialog.CreateThreadedDialog(&info));
    info.threadId = 0x7FFFFFF0; // no such thread
    EXPECT_FALSE(dialog.CreateThreadedDialog(&info));
}

// A second thread with a message queue and a focused window of its own.
class OtherThread
{
  public:
    OtherThread()
    {
        m_thread = std::thread([this] {
            MSG msg;
            ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
            m_window = ::CreateWindowExA(0, "STATIC", "other thread", WS_POPUP | WS_VISIBLE, 10, 10, 80, 40, nullptr,
                                         nullptr, nullptr, nullptr);
            ::SetForegroundWindow(m_window);
            ::SetFocus(m_window);
            m_id = ::GetCurrentThreadId();
            while (::GetMessageA(&msg, nullptr, 0, 0) > 0)
                ::DispatchMessageA(&msg);
            ::DestroyWindow(m_window);
        });
        while (m_id == 0)
            std::this_thread::yield();
    }
    ~OtherThread()
    {
        ::PostThreadMessageA(m_id, WM_QUIT, 0, 0);
        m_thread.join();
    }

    DWORD Id() const { return m_id; }
    HWND Window() const { return m_window; }

  private:
    std::thread m_thread;
    std::atomic<DWORD> m_id{0};
    HWND m_window = nullptr;
};

TEST(ThreadableDialog, TheDialogsThreadSharesTheOtherThreadsInput)
{
    OtherThread other;
    EXPECT_EQ(::GetFocus(), nullptr) << "apart, this thread sees no focus of the other";
    TestDialog dialog;
    CThreadableDialogCreateInfo info;
    info.threadId = other.Id();
    ASSERT_TRUE(dialog.CreateThreadedDialog(&info));
    EXPECT_EQ(::GetFocus(), other.Window());
    EXPECT_TRUE(::AttachThreadInput(::GetCurrentThreadId(), other.Id(), FALSE));
}

TEST(ThreadableDialog, StylesAddTheirBitsAndClearNothing)
{
    TestDialog dialog;
    struct Case
    {
        DWORD styles;
        UINT style, reserved, exStyle;
    } cases[] = {
        {0x0, 0x10, 0x20, 0x40},
        {0x1, 0x20010, 0x20, 0x40},
        {0x2, 0x10, 0x20, 0x48},
        {0x3, 0x20010, 0x20, 0x48},
    };
    for (const Case& c : cases)
    {
        UINT style = 0x10, reserved = 0x20, exStyle = 0x40;
        const auto styles = static_cast<CThreadableDialogCreateInfo::ThreadedDialogStyles>(c.styles);
        dialog.ConvertThreadedDialogStyles(styles, style, reserved, exStyle);
        EXPECT_EQ(style, c.style) << c.styles;
        EXPECT_EQ(reserved, c.reserved) << c.styles;
        EXPECT_EQ(exStyle, c.exStyle) << c.styles;
    }
    // Bits already there stay.
    UINT style = 0x20000, reserved = 0, exStyle = 0x8;
    dialog.ConvertThreadedDialogStyles(CThreadableDialogCreateInfo::StyleNone, style, reserved, exStyle);
    EXPECT_EQ(style, 0x20000u);
    EXPECT_EQ(exStyle, 0x8u);
}
} // namespace
