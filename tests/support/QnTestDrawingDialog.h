// A modeless dialog of the MFC-compatible layer that composes memory-drawn controls the way the
// skinned dialog does, for the tests of the library's controls. It answers the activation question
// from its flags (0x80000 control blitting, 0x100000 virtual blitting: mode 1), keeps a composite of
// its background colour and the registered controls, copies a control's rectangle of it into the
// control's DC (only while the dialog has WS_CLIPCHILDREN), and records what it is asked to
// invalidate. Without either flag it is a plain dialog that activates nothing.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <vector>

#include "QNControlRC.h"
#include "QNMemoryRCDrawingHandler.h"

namespace qntest
{
class DrawingDialog : public CDialog, public CQNMemoryRCDrawingHandler
{
  public:
    enum : DWORD
    {
        UseControlBlitting = 0x80000,
        UseVirtualControlBlitting = 0x100000,
    };

    // A popup of the given client size at (x, y), shown unless style says otherwise; its drawing
    // handler is initialised.
    DrawingDialog(DWORD flags, int width, int height, DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                  int x = 60, int y = 60);
    ~DrawingDialog() override;

    // Overrides
    bool IsMemoryRCDrawingActivated(memorydrawing::MemoryDrawingActivationDetails& details) const override;
    void OnMemoryRCDrawingHandlerInvalidateRect(const CRect& rect) override;
    void OnMemoryRCDrawingHandlerOnPaintChildControl(CDC* dc, const CQNRect<int>& rect) override;

    // The composite as it is now (rebuilt first when marked dirty), read back.
    void ReadComposite(HDC into);

    DWORD flags;
    COLORREF background = RGB(40, 50, 60);
    std::vector<CRect> invalidated; // every rectangle the drawing manager had invalidated
    int childPaints = 0;            // copies into a child's DC

  protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

  private:
    void RebuildComposite();

    bool m_bDirty = true;
    CQNControlRC m_composite;
};
} // namespace qntest
