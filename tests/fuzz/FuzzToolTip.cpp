// The tool tips' row of the harness: a mutated style file, given to a tip, with tip texts that name
// its sections and with the texts of its own section "tiptexts". The tip is created with a style,
// takes the file's standard layout and default colours, links and a static picture, and shows and
// paints one fixed text and every text of the file.
#include <windows.h>

#include <afxwin.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "FuzzReaders.h"
#include "QN_DIB.h"
#include "QN_ToolTip.h"

namespace qnfuzz
{
namespace
{
// Texts that name the seeds' sections of every kind.
const char* const kFixedTexts[] = {
    "Head line\n<TL INI=\"tl\">text link</TL> and <GL INI=\"gl\">go</GL>\nfoot</TT_STATIC INI=\"pic\">",
    "</TT_STYLE INI=\"layout\">styled <b>bold</b> &amp; <TL INI=\"font\">font</TL>",
    "<GL INI=\"gl\"></GL><GL INI=\"glfiles\">files</GL><TL INI=\"tl\">x</TL>\n\n\nlast",
};

class CFuzzTip : public CQN_ToolTip
{
  public:
    std::string style, pictures;
    const ToolEntry* First() { return GetEntry(0u); }

  protected:
    void VerifySurfaceIniPath(char* buffer, int size, const char*, const char*, const char*, const char*) override
    {
        lstrcpynA(buffer, style.c_str(), size);
    }
    void VerifyDefaultLnkBitmapPath(char* buffer, int size, const char*, const char*, const char* name, const char*,
                                    TTooltipBitmap) override
    {
        lstrcpynA(buffer, (pictures + "\\" + name + ".bmp").c_str(), size);
    }
};

class COwner : public CWnd
{
  public:
    COwner() { CreateEx(0, AfxRegisterWndClass(0), "tip owner", WS_POPUP, 1200, 960, 40, 30, nullptr, nullptr); }
    ~COwner() override { DestroyWindow(); }
};

size_t Markers(const char* text)
{
    return text ? size_t(std::count_if(text, text + strlen(text),
                                       [](char c) { return c == QNTT_MARKER_GRAPHLINK || c == QNTT_MARKER_TEXTLINK; }))
                : 0;
}

void ShowText(CFuzzTip& tip, const std::string& text, UINT flags, Context& context)
{
    if (!tip.SetTool(text.c_str(), 0))
    {
        context.Fail("SetTool refused tool 0");
        return;
    }
    const CQN_ToolTip::ToolEntry* tool = tip.First();
    // Marker bytes of the text itself stay text; those the tags made stand for links.
    if (tool && Markers(text.c_str()) == 0 && Markers(tool->pszText.get()) > tool->links.size())
        context.Fail("more link markers than links");
    CPoint point(600, 500);
    if (!tip.ActionToolTip(0, &point, flags))
        context.Fail("ActionToolTip refused tool 0");
    tip.UpdateWindow();
    tip.SendMessage(WM_TIMER, QNTT_TIMER_FADE);
    tip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    tip.StopToolTip();
}
} // namespace

void PrepareToolTip(Context& context)
{
    const char* names[] = {"LnkU", "LnkH", "LnkD"};
    for (int i = 0; i < 3; ++i)
    {
        CQN_DIB picture;
        picture.Create(40, 16, 24, 0);
        picture.ColorFill(i == 0 ? 0xC00000 : i == 1 ? 0x00C000 : 0xFF00FF);
        picture.SaveBmp(context.Path(std::string(names[i]) + ".bmp").c_str());
    }
}

bool RunToolTip(const std::string& input, Context& context)
{
    const std::string path = context.Path("style.ini");
    WriteWholeFile(path, input);
    // The platform keeps a profile file it read; this one is new.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());

    COLORREF saved[CQN_ToolTip::eColorCount];
    std::memcpy(saved, CQN_ToolTip::m_crDef, sizeof(saved));
    bool accepted = false;
    {
        COwner owner;
        CFuzzTip tip;
        tip.style = path;
        tip.pictures = context.work;
        if (!tip.Create(&owner, 0, "layout"))
        {
            context.Fail("Create failed");
            return false;
        }
        tip.EnableAlphaBlending(context.variant % 2 == 0);
        tip.SetStdLayoutFromINI("std");
        CQN_ToolTip::ReadDefaultColorsFromIni(path.c_str(), "colors");
        const int text = tip.AppendTextLnkFromINI(0, "tl", nullptr, "t");
        const int graph = tip.AppendGraphLnkFromINI(0, "gl");
        if ((text != 0 && text != 1) || (graph != 0 && graph != 1))
            context.Fail("a link answer other than 0 or 1");
        if (!tip.AppendStaticDIBFromINI("pic", 0))
            context.Fail("AppendStaticDIBFromINI refused an existing tool");
        accepted = text || graph;
        const UINT flags[] = {0, QNTT_FLAG_FADEIN, QNTT_FLAG_SINGLELINE | QNTT_FLAG_ABOVE, QNTT_FLAG_TIMER};
        // One of the fixed texts in turn, then the file's own; every show paints, which costs time.
        UINT turn = context.variant;
        ShowText(tip, kFixedTexts[turn % 3], flags[turn % 4], context);
        for (const char* key : {"1", "2", "3"})
        {
            char value[1024] = {};
            GetPrivateProfileStringA("tiptexts", key, "", value, sizeof(value), path.c_str());
            if (*value)
                ShowText(tip, value, flags[++turn % 4], context);
        }
        const CQN_ToolTip::ToolEntry* tool = tip.First();
        accepted = accepted || (tool && !tool->links.empty());
    }
    // The next input starts from the same default colours.
    std::memcpy(CQN_ToolTip::m_crDef, saved, sizeof(saved));
    return accepted;
}
} // namespace qnfuzz
