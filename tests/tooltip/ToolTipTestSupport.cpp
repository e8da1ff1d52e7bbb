/*
 * Steers and watches a tool-tip control for the tests. While the tip runs it calls the overridden
 * hooks, which record what they were offered and then answer from the public settings, leaving the
 * control's own values alone where a setting is empty. TipFixture ties this together: it saves the
 * class-wide colours, points the hooks at a style file and generated pictures, and then creates
 * the tip. Those settings have to be in place before Create, since Create consults the hooks. The
 * remaining helpers measure text, search captured pixels, move the cursor and take posted
 * messages.
 */
#include <windows.h>

#include <afxwin.h>

#include "ToolTipTestSupport.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

#include "QNIniFileReader.h"
#include "QN_DIB.h"
#include "QnPath.h"
#include "QnTestCapture.h"
#include "QnTestPaths.h"
#include "QnTestWindow.h"

namespace tiptest
{
const LinkPictureColors kPlainColors = {RGB(120, 0, 0), RGB(250, 40, 40), RGB(120, 0, 60)};
const LinkPictureColors kMoverColors = {RGB(0, 120, 0), RGB(40, 250, 40), RGB(0, 120, 60)};
const LinkPictureColors kPressColors = {RGB(0, 0, 120), RGB(40, 40, 250), RGB(60, 0, 120)};

namespace
{
// Copies at most size - 1 characters and ends the buffer with a zero, so a path too long for the
// hook's buffer arrives cut, not overrun.
void CopyInto(char* buffer, int size, const std::string& text)
{
    lstrcpynA(buffer, text.c_str(), size);
}

void SavePictures(const std::string& folder, const char* plain, const char* mover, const char* press)
{
    // Fails harmlessly when the folder already exists; a folder that cannot be made shows up as
    // failed saves below.
    CreateDirectoryA(folder.c_str(), nullptr);
    const struct
    {
        const char* name;
        const LinkPictureColors& colors;
    } pictures[] = {{plain, kPlainColors}, {mover, kMoverColors}, {press, kPressColors}};
    for (const auto& p : pictures)
    {
        // MakeLinkPicture hands over ownership, so each picture is freed before the next one is
        // made.
        std::unique_ptr<CQN_DIB> dib(MakeLinkPicture(p.colors));
        EXPECT_TRUE(dib->SaveBmp((folder + "\\" + p.name).c_str())) << folder << p.name;
    }
}
} // namespace

// An unknown id fails the test but still yields a valid reference, so the caller's next lines do
// not crash. That spare entry is static: what is written to it stays for later misses.
CQN_ToolTip::ToolEntry& TestTip::Tool(UINT id)
{
    ToolEntry* entry = GetEntry(id);
    EXPECT_NE(entry, nullptr) << "tool " << id;
    static ToolEntry none;
    return entry ? *entry : none;
}

// Unknown tools and tools without text both give an empty string; a test that must tell them apart
// looks at the entry itself.
std::string TestTip::Text(UINT id)
{
    ToolEntry* entry = GetEntry(id);
    return entry && entry->pszText ? entry->pszText.get() : "";
}

// SendMessage returns after the tick is handled, so the effects can be checked at once without
// waiting for a real timer.
void TestTip::Tick(UINT_PTR id, int times)
{
    for (int i = 0; i < times; ++i)
        SendMessage(WM_TIMER, id, 0);
}

void TestTip::VerifySurfaceIniPath(char* buffer, int size, const char* root, const char* dir, const char* relative,
                                   const char*)
{
    // Recorded first, because the buffer holds the control's proposal only until the copy below
    // replaces it.
    surfaceOffered = std::string(buffer) + "|" + root + "|" + dir + "|" + relative;
    surfaceSize = size;
    if (!styleFile.empty())
        CopyInto(buffer, size, styleFile);
}

// Keeps string copies of the request, then redirects it: file name LnkU becomes LnkU.bmp in
// pictureFolder. The extension is recorded but plays no part in the new path.
void TestTip::VerifyDefaultLnkBitmapPath(char* buffer, int size, const char* root, const char* dir,
                                         const char* fileName, const char* extension, TTooltipBitmap kind)
{
    pictureRequests.push_back({buffer, root, dir, fileName, extension, size, kind});
    if (!pictureFolder.empty())
        CopyInto(buffer, size, pictureFolder + "\\" + fileName + ".bmp");
}

// Leaves *result untouched when there is no host function or its text is empty; otherwise sets the
// window text and answers 1.
void TestTip::External_DLQSetToolTipText(int* result, CPoint point, CWnd*, UINT dialogId, int)
{
    if (!hostText)
        return;
    const std::string text = hostText(point, dialogId);
    if (text.empty())
        return;
    SetWindowText(text.c_str());
    *result = 1;
}

bool TestTip::External_CheckSaveFenwoldToolTipFlag(bool showing)
{
    return showing ? allowShow : allowRelay;
}

// Counts calls even when no colour is set; COLORREF(-1) means leave the first colour as it is.
void TestTip::External_CheckToolTipColors(COLORREF* first, COLORREF*)
{
    ++colorChecks;
    if (checkColor != COLORREF(-1))
        *first = checkColor;
}

UINT TestTip::External_GetWindowsMessage(UINT message)
{
    return message + messageShift;
}

OwnerWindow::OwnerWindow(POINT origin, SIZE size)
{
    // A popup without border or caption has a client area equal to its window rectangle, which
    // puts client point (0, 0) at origin.
    CreateEx(0, AfxRegisterWndClass(0, nullptr, HBRUSH(GetStockObject(WHITE_BRUSH))), "tip owner",
             WS_POPUP | WS_VISIBLE, origin.x, origin.y, size.cx, size.cy, nullptr, nullptr);
    qntest::PumpMessages();
}

OwnerWindow::~OwnerWindow()
{
    // Done here because in the CWnd destructor the derived part of the object would already be
    // gone.
    DestroyWindow();
}

CPoint OwnerWindow::Screen(CPoint client) const
{
    ClientToScreen(&client);
    return client;
}

// The caller owns the result. Columns 0 to 4 are left, 5 to 34 middle and 35 to 39 right; row 15
// overrides all three.
CQN_DIB* MakeLinkPicture(const LinkPictureColors& colors)
{
    auto* dib = new CQN_DIB();
    dib->Create(kLinkWidth, kLinkHeight, 24, 0);
    const RECT bands[] = {{0, 0, 5, kLinkHeight}, {5, 0, 35, kLinkHeight}, {35, 0, 40, kLinkHeight}};
    const COLORREF fills[] = {colors.left, colors.middle, colors.right};
    for (int i = 0; i < 3; ++i)
        for (int y = bands[i].top; y < bands[i].bottom; ++y)
            for (int x = bands[i].left; x < bands[i].right; ++x)
            {
                BYTE* p = dib->GetLinePtr(y) + 3 * x;
                const COLORREF c = y == kLinkHeight - 1 ? RGB(255, 0, 255) : fills[i];
                // 24-bit pixels are stored blue, green, red.
                p[0] = GetBValue(c);
                p[1] = GetGValue(c);
                p[2] = GetRValue(c);
            }
    return dib;
}

std::string LinkPictureFolder()
{
    // Made once per run; later calls reuse the folder and its files.
    static const std::string folder = [] {
        const std::string f = qntest::FreshOutputFolder("linkpictures");
        SavePictures(f, "LnkU.bmp", "LnkH.bmp", "LnkD.bmp");
        return f;
    }();
    return folder;
}

std::string LinkPicturesBelowExecutable()
{
    static const std::string name = "tooltip-test-pictures";
    static const bool saved = [] {
        const QnOSAL::QnPath executable(QnOSAL::QnPath::eExecutableFolder, nullptr);
        // The names are shifted against the parameters on purpose of contrast: mover.bmp is passed
        // as the plain picture and gets its colours, so a picture's colours tell which file was
        // read.
        SavePictures(std::string(executable) + name, "mover.bmp", "press.bmp", "plain.bmp");
        return true;
    }();
    (void)saved;
    return name;
}

std::string WriteStyleFile(const std::string& name, const std::string& content)
{
    const std::string path = qntest::OutputPath(name);
    // Opened without sharing, so the handle must be closed before the tip can read the file.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, content.data(), DWORD(content.size()), &written, nullptr);
    CloseHandle(file);
    // The platform keeps profile files it read; a rewritten file must be read again.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    return path;
}

TipFixture::TipFixture(const std::string& style, const char* styleSection)
{
    std::memcpy(savedColors, CQN_ToolTip::m_crDef, sizeof(savedColors));
    // A cursor left over a tip by an earlier test would move onto this one and dismiss it.
    MoveCursor(kCursorAside);
    // An empty styleFile would leave the control's own path in force, so the default is a real
    // file without content.
    tip.styleFile = style.empty() ? WriteStyleFile("empty.ini", "") : style;
    tip.pictureFolder = LinkPictureFolder();
    EXPECT_TRUE(tip.Create(&owner, 0, styleSection));
}

TipFixture::~TipFixture()
{
    // Runs before the members go; then the tip is destroyed ahead of its owner, in reverse order
    // of declaration.
    std::memcpy(CQN_ToolTip::m_crDef, savedColors, sizeof(savedColors));
}

SIZE TextExtent(CFont& font, const std::string& text)
{
    CClientDC dc(nullptr);
    CSelectObject selection(dc, &font);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc.GetSafeHdc(), text.c_str(), int(text.size()), &size);
    return size;
}

SIZE BaseTextExtent(const std::string& text)
{
    return TextExtent(CQN_ToolTip::m_fntFont, text);
}

RECT BoundsOf(const qntest::Image32& image, const std::function<bool(uint32_t)>& wanted)
{
    // Starts inside out so that the first hit sets all four sides. Right and bottom are exclusive:
    // a single hit at (3, 7) gives (3, 7, 4, 8), and right stays 0 only without a hit.
    RECT bounds = {image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            if (!wanted(image.rgb(x, y)))
                continue;
            bounds.left = std::min<LONG>(bounds.left, x);
            bounds.top = std::min<LONG>(bounds.top, y);
            bounds.right = std::max<LONG>(bounds.right, x + 1);
            bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
        }
    return bounds.right ? bounds : RECT{0, 0, 0, 0};
}

bool IsDark(uint32_t rgb)
{
    return ((rgb >> 16) & 0xFF) < 100 && ((rgb >> 8) & 0xFF) < 100 && (rgb & 0xFF) < 100;
}

void MoveCursor(POINT screen)
{
    SetCursorPos(screen.x, screen.y);
    // Handles messages while waiting, so windows the cursor crosses react before the test goes on.
    qntest::PumpUntil([&] {
        POINT now;
        GetCursorPos(&now);
        return now.x == screen.x && now.y == screen.y;
    });
}

qntest::Image32 Capture(CWnd& tip)
{
    qntest::PumpMessages(50);
    return qntest::CaptureWindow(tip.GetSafeHwnd());
}

bool TakePosted(HWND window, UINT message, MSG& out)
{
    // (HWND)-1 asks for the messages of the thread's queue, which carry no window.
    return PeekMessageA(&out, window ? window : reinterpret_cast<HWND>(-1), message, message, PM_REMOVE) != FALSE;
}
} // namespace tiptest
