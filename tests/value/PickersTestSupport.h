// What the tests of the two-dimensional pickers share: pictures made in code, a host dialog that
// records the pickers' messages, the client area as a picker paints it, and the delivery of posted
// messages.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

#include "QN_DIB.h"
#include "QnTestDrawingDialog.h"
#include "QnTestImage.h"
#include "ValueTestSupport.h"

namespace pickertest
{
// Pictures made in code and the recorded message, as the other value-control tests have them.
using valuetest::FillPicture;
using valuetest::MakePicture;
using valuetest::Message;
using valuetest::Px;

// A drawing dialog (plain unless flags say otherwise) that records the messages of the program's
// ranges (WM_USER to 0xBFFF) reaching it: the pickers' own and the application's. What a picker
// sends is recorded before the call returns; what it posts arrives with Deliver().
class HostDialog : public qntest::DrawingDialog
{
  public:
    explicit HostDialog(DWORD dialogFlags = 0, int width = 320, int height = 240)
        : qntest::DrawingDialog(dialogFlags, width, height)
    {
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::vector<Message> Of(UINT message) const;
    void Clear() { received.clear(); }

    std::vector<Message> received;
    std::function<void(const Message&)> onMessage;
};

// Dispatches the messages posted so far (of the application ranges only).
void Deliver();

// The window's client area as its paint path draws it, over a ground of `fill`.
qntest::Image32 Render(CWnd& window, uint32_t fill = 0);
} // namespace pickertest
