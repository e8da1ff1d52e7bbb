// What the tool-tip tests share: a tip whose host hooks the tests steer and record and whose inner
// state they read, the style files and link pictures the tests write, an owner window, the real
// cursor, and timers delivered by hand.
#pragma once
#include <windows.h>

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "QN_ToolTip.h"
#include "QnTestImage.h"

namespace tiptest
{
class TestTip : public CQN_ToolTip
{
  public:
    // The state the tests read.
    using CQN_ToolTip::GetCompleteIniPath;
    using CQN_ToolTip::GetEntry;
    using CQN_ToolTip::HideToolTip;
    using CQN_ToolTip::m_bFading;
    using CQN_ToolTip::m_bHostTextMode;
    using CQN_ToolTip::m_bNotifyNonControls;
    using CQN_ToolTip::m_bStopped;
    using CQN_ToolTip::m_dwShowFlags;
    using CQN_ToolTip::m_fFadeAlpha;
    using CQN_ToolTip::m_fonts;
    using CQN_ToolTip::m_hParent;
    using CQN_ToolTip::m_nActiveId;
    using CQN_ToolTip::m_nCheckCount;
    using CQN_ToolTip::m_nHostDialogId;
    using CQN_ToolTip::m_nToolCount;
    using CQN_ToolTip::m_ptContentOffset;
    using CQN_ToolTip::m_ptNonControl;
    using CQN_ToolTip::m_ptShown;
    using CQN_ToolTip::m_template;
    using CQN_ToolTip::m_tools;
    using CQN_ToolTip::SetCompleteIniPath;
    using CQN_ToolTip::VerifyDefaultLnkBitmaps;

    // The hooks. Empty settings leave the defaults' behaviour.
    std::string styleFile;     // the style file Create is to use
    std::string pictureFolder; // where the default link pictures are read
    // The host's text at a point: the text to show, empty for none.
    std::function<std::string(CPoint, UINT dialogId)> hostText;
    bool allowRelay = true;
    bool allowShow = true;
    UINT messageShift = 0; // added to the link message
    COLORREF checkColor = COLORREF(-1);

    struct PictureRequest
    {
        std::string path, root, dir, fileName, extension;
        int size;
        TTooltipBitmap kind;
    };
    std::vector<PictureRequest> pictureRequests;
    std::string surfaceOffered; // the path Create offered
    int surfaceSize = 0;
    int colorChecks = 0;

    CQN_ToolTip::ToolEntry& Tool(UINT id);
    // The tool's parsed text.
    std::string Text(UINT id);
    // Delivers a tick of the timer.
    void Tick(UINT_PTR id, int times = 1);

  protected:
    void VerifySurfaceIniPath(char* buffer, int size, const char* root, const char* dir, const char* relativePath,
                              const char* reserved) override;
    void VerifyDefaultLnkBitmapPath(char* buffer, int size, const char* root, const char* dir, const char* fileName,
                                    const char* extension, TTooltipBitmap kind) override;
    void External_DLQSetToolTipText(int* result, CPoint point, CWnd* wnd, UINT dialogId, int reserved) override;
    bool External_CheckSaveFenwoldToolTipFlag(bool showing) override;
    void External_CheckToolTipColors(COLORREF* first, COLORREF* second) override;
    UINT External_GetWindowsMessage(UINT message) override;
};

// A visible top-level window that owns tips; its client area starts at `origin` on the screen.
class OwnerWindow : public CWnd
{
  public:
    explicit OwnerWindow(POINT origin = {100, 100}, SIZE size = {300, 200});
    ~OwnerWindow() override;
    // A client point of the window on the screen.
    CPoint Screen(CPoint client) const;
};

// The link pictures the tests use (24 bits, 40 x 16): a left band of 5 columns, a middle of 30 and a
// right band of 5, in three colours per picture; the bottom row is magenta.
struct LinkPictureColors
{
    COLORREF left, middle, right;
};
extern const LinkPictureColors kPlainColors, kMoverColors, kPressColors;
const int kLinkWidth = 40;
const int kLinkHeight = 16;
CQN_DIB* MakeLinkPicture(const LinkPictureColors& colors);

// A folder of the test's output with the three default link pictures as LnkU.bmp, LnkH.bmp and
// LnkD.bmp.
std::string LinkPictureFolder();
// A folder below the executable's folder with pictures plain.bmp (in the pressed colours), mover.bmp
// (the plain colours) and press.bmp (the mouse-over colours); answers its name relative to the
// executable's folder.
std::string LinkPicturesBelowExecutable();

// Writes a style file into the test's output folder and answers its path.
std::string WriteStyleFile(const std::string& name, const std::string& content);

// A tip created over an owner, reading the style file and the test pictures; the class-wide colours
// and pictures are put back when it goes.
struct TipFixture
{
    explicit TipFixture(const std::string& style = "", const char* styleSection = nullptr);
    ~TipFixture();
    OwnerWindow owner;
    TestTip tip;
    COLORREF savedColors[CQN_ToolTip::eColorCount];
};

// Text extent with the tips' base font.
SIZE BaseTextExtent(const std::string& text);
SIZE TextExtent(CFont& font, const std::string& text);

// The smallest rectangle of the pixels (RGB) the predicate holds for; (0, 0, 0, 0) for none.
RECT BoundsOf(const qntest::Image32& image, const std::function<bool(uint32_t)>& wanted);
// Text pixels: every channel below 100, whatever the smoothing of the glyphs.
bool IsDark(uint32_t rgb);

// The real cursor, and a place for it where no test shows a tip.
void MoveCursor(POINT screen);
const POINT kCursorAside = {5, 5};
// Lets the tip paint and answers its client area as the screen shows it.
qntest::Image32 Capture(CWnd& tip);
// A message posted to the window (null: the thread's queue) with this number, removed from the queue.
bool TakePosted(HWND window, UINT message, MSG& out);
} // namespace tiptest
