// Tip texts: the tags of a text become links, styles and pictures of the active tool, and the text
// keeps a marker byte where each link goes.
#include <windows.h>

#include <afxwin.h>

#include <cstring>

#include "QN_ToolTip.h"
#include "detail/ToolTipMarkup.h"

using namespace qnlibs::tooltip::detail;

// A null text stays null rather than becoming an empty string, so a caller can still tell the two
// apart; an empty text gets a buffer of one byte that holds just the terminating zero.
std::unique_ptr<char[]> CQN_ToolTip::AllocStringBuffer(const char* text)
{
    if (!text)
        return nullptr;
    const size_t length = strlen(text);
    std::unique_ptr<char[]> copy(new char[length + 1]);
    memcpy(copy.get(), text, length + 1);
    return copy;
}

// ScanTaggedText hands the pieces of the text to the local sink, which appends plain text to out
// and passes tags on to AddSingleTag and AddTag. Those two work on m_nActiveId, so the tool that
// owns the text must be the active one before this is called.
std::unique_ptr<char[]> CQN_ToolTip::ParseXMLString(const char* text)
{
    if (!text)
        return nullptr;
    class CSink : public ITagSink
    {
      public:
        CSink(CQN_ToolTip& tip, std::string& out) : m_tip(tip), m_out(out) {}
        void Plain(const char* first, const char* last) override { AppendPlainText(m_out, first, last); }
        void SingleTag(const char* tagStart, const char* tagEnd) override
        {
            m_tip.AddSingleTag(m_out, tagStart, tagEnd);
        }
        void Pair(const char* openStart, const char* openEnd, const char* innerLast, const char* closeEnd) override
        {
            m_tip.AddTag(m_out, openStart, openEnd, innerLast, closeEnd);
        }

      private:
        CQN_ToolTip& m_tip;
        std::string& m_out;
    };
    std::string out;
    CSink sink(*this, out);
    ScanTaggedText(text, sink);
    return AllocStringBuffer(out.c_str());
}

// Single tags act on the tool alone: the output string is not even named here, so the tag
// disappears from the text whether or not its section is found.
void CQN_ToolTip::AddSingleTag(std::string&, const char* tagStart, const char* tagEnd)
{
    std::string section;
    if (TagNameIs(tagStart, tagEnd, "/TT_STYLE"))
    {
        if (FindParameter("INI", section, tagStart, tagEnd))
            AddTTStyleFromINI(section.c_str(), int(m_nActiveId), m_iniPath);
    }
    else if (TagNameIs(tagStart, tagEnd, "/TT_STATIC"))
    {
        if (FindParameter("INI", section, tagStart, tagEnd))
            AppendStaticDIBFromINI(section.c_str(), m_nActiveId);
    }
}

void CQN_ToolTip::AddTag(std::string& out, const char* openStart, const char* openEnd, const char* innerLast,
                         const char*)
{
    if (!openEnd)
        return;
    std::string inner;
    AppendPlainText(inner, openEnd + 1, innerLast);
    std::string section;
    // Without an INI section there is no link to build, and the enclosed text stays in the tip as
    // plain text.
    if (!FindParameter("INI", section, openStart, openEnd))
    {
        out += inner;
        return;
    }
    if (TagNameIs(openStart, openEnd, "GL"))
    {
        // The enclosed text goes to the link, not to out. The marker is written only after the
        // link was added, so a failed link leaves no marker without a partner.
        if (AddGrafLinkFromINI(section.c_str(), inner.c_str(), int(m_nActiveId), m_iniPath))
            out += QNTT_MARKER_GRAPHLINK;
    }
    else if (TagNameIs(openStart, openEnd, "TL"))
    {
        if (AddTextLinkFromINI(section.c_str(), inner.c_str(), int(m_nActiveId), m_iniPath))
            out += QNTT_MARKER_TEXTLINK;
    }
}
