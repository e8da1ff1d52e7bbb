// Markup captions: a caption of 16 KB measured and drawn, as a label does at its first paint after
// SetText (every word measured, the lines that show drawn), through a render target on a 32-bit
// surface, beside the platform's DrawText measuring (DT_CALCRECT) and drawing the same text in the
// same font. One caption of words in lines (line breaks between them, so that both place every word
// alike) and one of blanks. The check compares the ink of the two pictures row by row.
#include <windows.h>

#include <afxwin.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "BenchRunner.h"
#include "BenchSurface.h"
#include "GDIRenderTarget.h"
#include "QNMarkupTextDocument.h"
#include "SimpleString.h"
#include "detail/GdiHandles.h"

using namespace qnbench;

namespace
{
constexpr int kCaptionWidth = 640, kCaptionHeight = 400;
const RECT kCaptionArea = {4, 4, kCaptionWidth - 4, kCaptionHeight - 4};

struct SCaption
{
    std::string markup; // as a control's caption
    std::string text;   // the same for DrawText
    CBenchSurface library{kCaptionWidth, kCaptionHeight};
    CBenchSurface platform{kCaptionWidth, kCaptionHeight};
    CQNMarkupTextDocument document;
    qnlibs::graphics::detail::CFontOwner font; // the platform's, made from the caption's format

    // The caption in 13-pixel Arial, as a label with that font sets it.
    bool SetCaption()
    {
        SmartPointer<LOGFONTA> logFont(new LOGFONTA());
        *logFont = LOGFONTA();
        logFont->lfHeight = -13;
        lstrcpyA(logFont->lfFaceName, "Arial");
        return document.SetText(markup.c_str(), 0, logFont) == 0;
    }
    bool Prepare()
    {
        if (!library || !platform || !SetCaption())
            return false;
        GraphicalEntityPtr root = document.GetParsedRoot();
        auto* first = root && root->GetChildCount() ? dynamic_cast<SimpleString*>(root->GetChild(0).GetPtr()) : nullptr;
        if (!first)
            return false;
        const EntityFormat f = first->GetFormat();
        font.Reset(CreateFontA(f.height, f.width, f.escapement, f.orientation, f.weight, f.italic, f.underline,
                               f.strikeOut, f.charSet, f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily,
                               f.faceName.c_str()));
        return bool(font);
    }
    static void Clear(const CBenchSurface& surface) { std::memset(surface.bits(), 0xFF, surface.bytes()); }

    // A new caption (not timed), then its first draw: layout and paint.
    void ResetLibrary()
    {
        Clear(library);
        SetCaption();
    }
    void DrawLibrary()
    {
        GDIRenderTarget target(library.dc(), false);
        document.Draw(target, kCaptionArea);
    }
    void DrawPlatform()
    {
        CSelectObject selection(platform.dc(), font.get());
        SetBkMode(platform.dc(), TRANSPARENT);
        SetTextColor(platform.dc(), RGB(0, 0, 0));
        RECT measured = kCaptionArea;
        DrawTextA(platform.dc(), text.c_str(), int(text.size()), &measured, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        RECT area = kCaptionArea;
        DrawTextA(platform.dc(), text.c_str(), int(text.size()), &area, DT_WORDBREAK | DT_NOPREFIX);
    }
};

// Both pictures hold the same ink on every row of pixels: the same glyphs on the same lines. Along a
// line the words may stand a pixel or two apart, as each word is measured on its own and DrawText
// places the whole line's glyphs.
std::string CompareCaptions(const SCaption& caption, std::string& note)
{
    GdiFlush();
    const auto* a = reinterpret_cast<const uint32_t*>(caption.library.bits());
    const auto* b = reinterpret_cast<const uint32_t*>(caption.platform.bits());
    size_t inked = 0, misplaced = 0;
    for (int y = 0; y < kCaptionHeight; ++y)
    {
        long row = 0;
        for (int x = 0; x < kCaptionWidth; ++x)
        {
            const bool libraryInk = (a[y * kCaptionWidth + x] & 0xFFFFFF) != 0xFFFFFF;
            const bool platformInk = (b[y * kCaptionWidth + x] & 0xFFFFFF) != 0xFFFFFF;
            row += (libraryInk ? 1 : 0) - (platformInk ? 1 : 0);
            inked += platformInk ? 1 : 0;
        }
        misplaced += size_t(row < 0 ? -row : row);
    }
    char text[160];
    std::snprintf(text, sizeof(text), "rows of pixels differ by %zu of the %zu pixels DrawText inked", misplaced,
                  inked);
    note = text;
    if (!inked)
        return "DrawText drew nothing";
    return misplaced * 50 > inked ? std::string("the captions are not the same text: ") + text : "";
}

std::shared_ptr<SCaption> WordsCaption(size_t bytes)
{
    static const char* const kWords[] = {"level", "gain",  "meter", "fader",    "knob",   "channel", "output", "input",
                                         "peak",  "hold",  "mute",  "solo",     "bus",    "send",    "return", "pan",
                                         "left",  "right", "low",   "presence", "treble", "bass",    "mid",    "air"};
    auto caption = std::make_shared<SCaption>();
    for (size_t i = 0; caption->markup.size() < bytes; ++i)
    {
        const bool lineEnd = i % 9 == 8;
        const std::string word = kWords[(i * 7 + i / 24) % (sizeof(kWords) / sizeof(kWords[0]))];
        caption->markup += word + (lineEnd ? "<linebreak/>" : " ");
        caption->text += word + (lineEnd ? "\n" : " ");
    }
    return caption;
}

std::shared_ptr<SCaption> BlanksCaption(size_t bytes)
{
    auto caption = std::make_shared<SCaption>();
    caption->markup = "P" + std::string(bytes - 1, ' ');
    caption->text = caption->markup;
    return caption;
}

void AddCaptionRows(CBenchRunner& runner)
{
    const size_t bytes = runner.Tiny() ? 1024 : 16384;
    const struct
    {
        const char* what;
        std::shared_ptr<SCaption> caption;
    } captions[] = {{"words", WordsCaption(bytes)}, {"blanks", BlanksCaption(bytes)}};
    for (const auto& c : captions)
    {
        if (!c.caption->Prepare())
        {
            runner.Fail(std::string("cannot make the caption of ") + c.what);
            return;
        }
        std::shared_ptr<SCaption> caption = c.caption;
        char name[96];
        std::snprintf(name, sizeof(name), "Caption: measure and draw %zu KB of %s", bytes / 1024, c.what);
        runner.Row(name, Latency("ms", 1e3))
            .Library("CQNMarkupTextDocument::Draw after SetText", [caption] { caption->DrawLibrary(); })
            .Prepare([caption] { caption->ResetLibrary(); })
            .Alternative("DrawText DT_CALCRECT + DrawText", [caption] { caption->DrawPlatform(); })
            .Prepare([caption] { SCaption::Clear(caption->platform); })
            .Check([caption](std::string& note) { return CompareCaptions(*caption, note); });
    }
}
} // namespace

QN_BENCH_GROUP(87, "captions", AddCaptionRows);
