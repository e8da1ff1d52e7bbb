/*
 * Turns a caption into a drawn entity tree in two cached steps. SetText wraps the caption in
 * markup and parses it at once into parsedRoot; the first Draw afterwards flows that tree into
 * layoutRoot, and later draws reuse it. The cached layout does not remember its rectangle: a Draw
 * with another size moves the origin but keeps the line breaks until SetText runs again.
 */
#include <windows.h>

#include <afxwin.h>

#include "QNMarkupTextDocument.h"

#include <cstring>

#include "DefaultException.h"
#include "EntityBuilder.h"
#include "FormattingEntity.h"
#include "GDIRenderTarget.h"
#include "IQNMemoryRC.h"
#include "QNGUILibrary.h"
#include "SimpleFormatter.h"
#include "XAMLLanguageMapper.h"

namespace
{
// Bit in the state's flags, set by Draw after a layout run and cleared by SetText.
constexpr int kLayoutValid = 0x2;
} // namespace

CQNMarkupTextDocument::CQNMarkupTextDocument(int parameter) : m_state(new MarkupDocumentState())
{
    m_state->parameter = parameter;
}

CQNMarkupTextDocument::~CQNMarkupTextDocument() = default;

int CQNMarkupTextDocument::GetParameter() const
{
    return m_state->parameter;
}

GraphicalEntityPtr CQNMarkupTextDocument::GetParsedRoot() const
{
    return m_state->parsedRoot;
}

GraphicalEntityPtr CQNMarkupTextDocument::GetLayoutRoot() const
{
    return m_state->layoutRoot;
}

bool CQNMarkupTextDocument::IsLayoutValid() const
{
    return (m_state->flags & kLayoutValid) != 0;
}

std::string CQNMarkupTextDocument::WrapCaption(const char* caption, UINT drawTextFlags, const LOGFONTA* font)
{
    std::string face = "Quenor Corpid";
    std::string size = "14";
    if (font)
    {
        // The height goes in with its sign, so a LOGFONT height of -13 gives fontsize="-13".
        size = std::to_string(font->lfHeight);
        // The face name need not be terminated inside its array.
        face.assign(font->lfFaceName, strnlen(font->lfFaceName, LF_FACESIZE));
    }

    // Left and top need no word, as DT_LEFT and DT_TOP are zero bits. DT_CENTER wins over DT_RIGHT
    // when both are set; DT_CENTER with DT_BOTTOM gives "center|bottom".
    std::string alignment;
    if (drawTextFlags & DT_CENTER)
        alignment = "center";
    else if (drawTextFlags & DT_RIGHT)
        alignment = "right";
    if (drawTextFlags & DT_BOTTOM)
        alignment += alignment.empty() ? "bottom" : "|bottom";

    std::string attribute;
    if (!alignment.empty())
        attribute = "textalignment=\"" + alignment + "\"";

    std::string result = "<textblock fontfamily=\"" + face + "\" fontsize=\"" + size + "\" " + attribute + " >";
    if (caption)
        result += caption;
    result += "</textblock>";
    return result;
}

int CQNMarkupTextDocument::SetText(const char* caption, UINT drawTextFlags, SmartPointer<LOGFONTA> font)
{
    // Cleared before parsing, so even after a failed parse the next Draw lays the old tree out
    // again, for its own rectangle.
    m_state->flags &= ~kLayoutValid;
    return Parse(WrapCaption(caption, drawTextFlags, font.GetPtr()));
}

int CQNMarkupTextDocument::Parse(const std::string& markup)
{
    try
    {
        SmartPointer<ILanguageMapper> mapper(new XAMLLanguageMapper());
        EntityBuilder builder(mapper, char(g_DefaultCharSet));
        // The assignment happens only once generateEntities has returned, so an exception leaves
        // the previous tree in place.
        m_state->parsedRoot = builder.generateEntities(markup);
    }
    catch (const DefaultException&)
    {
        // The reason is of no use to the control: it keeps showing its previous caption.
        return 1;
    }
    return 0;
}

GraphicalEntityPtr CQNMarkupTextDocument::Layout(IRenderTarget& target, const RECT& rect)
{
    const GraphicalEntityPtr& parsed = m_state->parsedRoot;
    if (!parsed)
        return GraphicalEntityPtr();

    GraphicalEntityPtr root;
    if (auto* container = dynamic_cast<FormattingEntity*>(parsed.GetPtr()))
    {
        SmartPointer<IFormatter> source = container->GetFormatter();
        if (!source)
            return GraphicalEntityPtr();
        // A new formatter with the source's alignment serves the new root, so the parsed container
        // keeps its own formatter.
        SmartPointer<IFormatter> formatter(
            new SimpleFormatter(source->GetHorizontalAlignment(), source->GetVerticalAlignment()));
        root = GraphicalEntityPtr(new FormattingEntity(formatter));
    }
    else
    {
        root = GraphicalEntityPtr(new FormattingEntity(SmartPointer<IFormatter>(new SimpleFormatter())));
    }

    try
    {
        // The cast holds because both branches above make the root a FormattingEntity.
        if (SmartPointer<IFormatter> formatter = static_cast<FormattingEntity*>(root.GetPtr())->GetFormatter())
            formatter->Format(target, rect, parsed);
    }
    catch (const DefaultException&)
    {
        // What was placed before the failure is drawn.
    }
    return root;
}

void CQNMarkupTextDocument::Draw(IRenderTarget& target, const RECT& rect)
{
    if (!(m_state->flags & kLayoutValid))
    {
        m_state->layoutRoot = Layout(target, rect);
        // Set even when Layout answered null, so a document without a parsed tree is not laid out
        // again at each paint.
        m_state->flags |= kLayoutValid;
    }
    if (m_state->layoutRoot)
        m_state->layoutRoot->Draw(target, POINT{rect.left, rect.top});
}

void CQNMarkupTextDocument::Draw(IQNMemoryRC* rc, const RECT* rect)
{
    if (!rc || !rect)
        return;
    CDC* dc = rc->GetDC();
    if (!dc || !dc->GetSafeHdc())
        return;
    GDIRenderTarget target(dc->GetSafeHdc(), rc->IsAlphaChannelUsed());
    Draw(target, *rect);
}
