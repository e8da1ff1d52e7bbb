// What the skinned dialog's tests share: dialogs made from templates in memory, pictures made in code
// and a recording designer listener.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include "QN_BeautyDialog.h"
#include "QN_DIB.h"
#include "QnTestImage.h"
#include "QnTestPictures.h"

namespace skintest
{
// A template without controls of the given styles (its size is set after creation).
class MemoryTemplate
{
  public:
    explicit MemoryTemplate(DWORD style, DWORD exStyle = 0);
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words); }

  private:
    alignas(4) WORD m_words[16] = {};
};

// A host dialog as hosts derive it; it counts its OnInitDialog calls.
class TestDialog : public CQN_BeautyDialog
{
  public:
    TestDialog() = default;
    TestDialog(long templateId, CWnd* parent, unsigned long creationFlags)
        : CQN_BeautyDialog(templateId, parent, creationFlags)
    {
    }
    // Modeless, at `window` (screen coordinates of the window rectangle).
    bool Open(const CRect& window, DWORD style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CWnd* parent = nullptr,
              DWORD exStyle = 0);
    BOOL OnInitDialog() override
    {
        ++initDialogCalls;
        return CQN_BeautyDialog::OnInitDialog();
    }
    // The recorded movement of one child (tests set it without SaveControlInformation's walk).
    using CQN_BeautyDialog::m_vecMovementRecords;
    // The designer's records, which a host dialog may change between a load and a save.
    using CQN_BeautyDialog::m_stDialog;
    using CQN_BeautyDialog::m_vecControls;

    int initDialogCalls = 0;
};

using qntest::FillPicture;
using qntest::MakePicture;

// A glyph strip font "A" and "B" of 10 and 12 pixels, 20 high, black on white, written to a folder
// of the test output; answers the name to load.
std::string WriteStripFont();

// Erases the dialog's client area into a DIB (the whole painting path) and reads it back.
qntest::Image32 EraseInto(CWnd& dialog, uint32_t fill = 0x123456);
} // namespace skintest
