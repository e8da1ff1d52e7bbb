// The markup caption of a button or a static label. Owned by the control's drawer, which sets the
// caption (with the control's font and DrawText alignment) and draws it on every paint. The
// caption is wrapped in a "textblock" element carrying font and alignment, parsed into entities,
// laid out once for the rectangle of the first draw after SetText, and drawn into the control's
// memory render context. A caption that does not parse leaves the previous one in place. Copies
// share one state. No messages, no notifications; GUI thread only.
#pragma once
#include <windows.h>

#include <string>

#include "IGraphicalEntity.h"
#include "IRenderTarget.h"
#include "QNGUIExport.h"
#include "SmartPointer.h"

class IQNMemoryRC;

class QNGUI_API CQNMarkupTextDocument
{
  public:
    // The parameter is kept for the caller; no operation uses it.
    explicit CQNMarkupTextDocument(int parameter = 0);
    virtual ~CQNMarkupTextDocument();

    // Operations
    // 0 when the caption parsed; 1 when it did not (the previous caption stays). The layout is
    // redone at the next draw either way.
    int SetText(const char* caption, UINT drawTextFlags, SmartPointer<LOGFONTA> font);
    // Draws into the render context's DC at the rectangle's top-left (in the context's coordinates),
    // with alpha-carrying text when the context holds per-pixel alpha; nothing without a context
    // or DC.
    void Draw(IQNMemoryRC* rc, const RECT* rect);
    // Draws through the given target at the rectangle's top-left, laying out for `rect` first when
    // the layout is stale.
    void Draw(IRenderTarget& target, const RECT& rect);

    // Attributes
    int GetParameter() const;
    GraphicalEntityPtr GetParsedRoot() const;
    GraphicalEntityPtr GetLayoutRoot() const;
    bool IsLayoutValid() const;

    // Implementation
    // The caption inside a textblock element stating the font (the library's caption face and
    // size without one) and the alignment taken from DT_CENTER, DT_RIGHT and DT_BOTTOM.
    static std::string WrapCaption(const char* caption, UINT drawTextFlags, const LOGFONTA* font);

  private:
    int Parse(const std::string& markup);
    GraphicalEntityPtr Layout(IRenderTarget& target, const RECT& rect);

    struct MarkupDocumentState
    {
        int parameter = 0;
        GraphicalEntityPtr layoutRoot;
        GraphicalEntityPtr parsedRoot;
        int flags = 0;
    };
    SmartPointer<MarkupDocumentState> m_state;
};
