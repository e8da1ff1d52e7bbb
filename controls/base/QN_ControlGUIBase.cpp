#include <windows.h>

#include <afxwin.h>

#include "QN_ControlGUIBase.h"

#include <cstring>
#include <string>

#include "IQNMemoryRC.h"
#include "QN_ControlBase.h"

CQN_ControlGUIBase::CQN_ControlGUIBase()
    : Alpha(&m_pOwner, &CQN_ControlGUIBase::getAlpha, &CQN_ControlGUIBase::setAlpha),
      TextColor(&m_pOwner, &CQN_ControlGUIBase::getTextColor, &CQN_ControlGUIBase::setTextColor),
      TextOffset(&m_pOwner, &CQN_ControlGUIBase::getTextOffset, &CQN_ControlGUIBase::setTextOffset),
      TextFormat(&m_pOwner, &CQN_ControlGUIBase::getTextFormat, &CQN_ControlGUIBase::setTextFormat),
      TextRotation(&m_pOwner, &CQN_ControlGUIBase::getTextRotation, &CQN_ControlGUIBase::setTextRotation),
      m_pOwner(nullptr)
{
    m_pOwner = this;
}

// The derived drawer is gone by now: its accessors must not be reached through the properties.
CQN_ControlGUIBase::~CQN_ControlGUIBase()
{
    m_pOwner = nullptr;
}

int CQN_ControlGUIBase::getTextRotation()
{
    return 0;
}

void CQN_ControlGUIBase::setTextRotation(int /*rotation*/) {}

void CQN_ControlGUIBase::TruncateTextToWidth(IQNMemoryRC* rc, CQN_ControlBase* control, char* text, bool ellipsis)
{
    if (!rc || !control || !text)
        return;
    CDC* dc = rc->GetDC();
    const HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
    if (!hdc)
        return;
    const int limit = control->Size.Get().cx;
    const int length = static_cast<int>(std::strlen(text));
    auto measure = [hdc](const char* s, int n) {
        SIZE extent = {0, 0};
        return ::GetTextExtentPoint32A(hdc, s, n, &extent) ? static_cast<int>(extent.cx) : 0;
    };
    if (measure(text, length) <= limit || length <= 3)
        return;

    // Each step of shortening tries the text of one length less, from the whole length down to
    // four, and stops at the first that is narrower than the limit (or that measures nothing).
    // Widths only grow with the length, so the length it stops at is found by bisection.
    std::string candidate;
    auto candidateOf = [&](int n) -> const std::string& {
        candidate.assign(text, static_cast<size_t>(ellipsis ? n - 3 : n));
        if (ellipsis)
            candidate.append("...");
        return candidate;
    };
    auto stopsAt = [&](int n) {
        const std::string& s = candidateOf(n);
        const int width = measure(s.c_str(), n);
        return width < limit || width == 0;
    };
    int fits = 3; // the longest length known to stop; 3: none yet
    int tooWide = length + 1;
    while (tooWide - fits > 1)
    {
        const int middle = fits + (tooWide - fits) / 2;
        if (stopsAt(middle))
            fits = middle;
        else
            tooWide = middle;
    }
    const int n = fits < 4 ? 4 : fits;
    if (ellipsis)
        std::memcpy(text + n - 3, "...", 3);
    text[n] = '\0';
}
