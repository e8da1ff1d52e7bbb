/*
 * Creates an MSXML document, lets it parse a text and steps through the resulting nodes. The
 * constructor brings up COM, creates the document from a list of ProgIDs and configures it; Load
 * then fills it, and a walk starts with GetFirstChild on an empty node and goes on with
 * GetNextSibling. The document has to be released before COM is uninitialised, an order that both
 * the destructor and the constructor's failure path keep.
 */
#include <windows.h>

#include "XMLReader.h"

#include <cstdio>

#include "DefaultException.h"
#include "detail/ComText.h"

namespace common::general::io
{
namespace
{
// The platform's headers declare these identifiers without defining them.
const IID kIID_IXMLDOMDocument = {0x2933bf81, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};
const IID kIID_IXMLDOMDocument2 = {0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

constexpr const char* kCouldNotInitializeCom = "XMLReader::XMLReader () Could not initialize COM.\n";
constexpr const char* kCouldNotInstantiate = "XMLReader::XMLReader () Could not instantiate the XML-Parser.\n";
constexpr const char* kFailedToLoad = "XMLReader::XMLReader () failed to load the given document.\n"
                                      "Please, verify that the document is well-formed!\n";

// The first conversion call only counts characters, the second fills the string. The length is
// passed explicitly, so the count holds no terminator; a failed conversion gives an empty string.
std::wstring Widen(const std::string& text)
{
    int length = MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring result(size_t(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), int(text.size()), result.data(), length);
    return result;
}

// Shared by both snprintf calls below, so that the length measured by the first fits what the
// second writes.
#define QN_PARSE_ERROR_FORMAT "%s\n\tCode = 0x%x\n\tSource = Line : %ld; Char : %ld\nText: \n%s"

// The parser's error as one text, sized to fit whatever the parser reports.
std::string FormatError(const std::string& reason, unsigned code, long line, long position, const std::string& source)
{
    int length = std::snprintf(nullptr, 0, QN_PARSE_ERROR_FORMAT, reason.c_str(), code, line, position, source.c_str());
    if (length <= 0)
        return std::string();
    // One character more than the text, since snprintf also writes a terminating null: 40
    // characters need 41. The resize below drops it again.
    std::string result(size_t(length) + 1, '\0');
    std::snprintf(result.data(), result.size(), QN_PARSE_ERROR_FORMAT, reason.c_str(), code, line, position,
                  source.c_str());
    result.resize(size_t(length));
    return result;
}
} // namespace

const char* const XMLReader::DefaultProgIds =
    "Msxml2.DOMDocument.4.0;MSXML2.DOMDocument;MSXML2.DOMDocument.3.0;MSXML.DOMDocument;Microsoft.XMLDOM";

XMLReader::XMLReader(const char* progIds)
{
    // A thread that already has COM in this mode gets S_FALSE, which counts as success and needs
    // its own CoUninitialize, so m_comInitialized becomes true then too.
    HRESULT hr = CoInitialize(nullptr);
    // A thread already in the multithreaded apartment can create the document all the same; that
    // initialisation is not ours to undo.
    if (hr == RPC_E_CHANGED_MODE)
        m_comInitialized = false;
    else if (FAILED(hr))
        throw DefaultException(kCouldNotInitializeCom);
    else
        m_comInitialized = true;

    // Whatever fails from here on undoes the initialisation above: the destructor will not run.
    try
    {
        hr = CreateDocument(progIds);
        if (FAILED(hr) || !m_document)
            throw DefaultException(kCouldNotInstantiate);
        ConfigureParser();
    }
    catch (...)
    {
        // Released first, because releasing a COM object after CoUninitialize may call into a
        // library already unloaded.
        m_document.Reset();
        if (m_comInitialized)
            CoUninitialize();
        throw;
    }
}

void XMLReader::ConfigureParser()
{
    // Only documents of the newer interface take these settings.
    detail::ComPtr<IXMLDOMDocument2> document2;
    if (FAILED(m_document->QueryInterface(kIID_IXMLDOMDocument2, reinterpret_cast<void**>(document2.Receive()))) ||
        !document2)
        return;
    detail::Bstr name(detail::ToBstr("NewParser"));
    VARIANT on;
    VariantInit(&on);
    on.vt = VT_BOOL;
    on.boolVal = VARIANT_TRUE;
    // The result is ignored: a parser that does not know this property simply goes on without it.
    document2->setProperty(name.Get(), on);
    m_document->put_async(VARIANT_FALSE);
    // With validation and external resources off, a document is checked for being well-formed and
    // not against a DTD or schema.
    m_document->put_validateOnParse(VARIANT_FALSE);
    m_document->put_resolveExternals(VARIANT_FALSE);
    // Keeps text nodes made of white space alone, such as the blank between two elements, which
    // the parser would otherwise drop.
    m_document->put_preserveWhiteSpace(VARIANT_TRUE);
}

XMLReader::~XMLReader()
{
    // Members are destroyed only after this body, so without the explicit reset the document would
    // outlive the COM initialisation.
    m_document.Reset();
    if (m_comInitialized)
        CoUninitialize();
}

HRESULT XMLReader::CreateDocument(const char* progIds)
{
    // Dropping the old document first means that a call that fails leaves none. Load then does
    // nothing and the walking methods return false.
    m_document.Reset();
    m_progId.clear();
    // The result when the list is null or holds no ProgID.
    HRESULT hr = E_FAIL;
    std::string list = progIds ? progIds : "";
    size_t start = 0;
    // For "A;B" start goes 0, 2, 4 and the loop ends, as 4 exceeds the size 3. A trailing ';'
    // yields one empty entry, which is skipped.
    while (start <= list.size())
    {
        size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        std::string progId = list.substr(start, end - start);
        start = end + 1;
        if (progId.empty())
            continue;

        CLSID clsid;
        // Fails for a ProgID that is not registered on the machine; the next entry then gets its
        // turn.
        hr = CLSIDFromProgID(Widen(progId).c_str(), &clsid);
        if (FAILED(hr))
            continue;
        detail::ComPtr<IXMLDOMDocument> document;
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, kIID_IXMLDOMDocument,
                              reinterpret_cast<void**>(document.Receive()));
        if (SUCCEEDED(hr) && document)
        {
            m_document = document;
            m_progId = progId;
            return hr;
        }
    }
    // Reached when no entry gave a document; holds the outcome of the last one tried.
    return hr;
}

void XMLReader::Load(const std::string& text)
{
    if (!m_document)
        return;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    HRESULT hr;
    {
        detail::Bstr source(detail::ToBstr(text));
        hr = m_document->loadXML(source.Get(), &loaded);
    }
    // Malformed text is not a failing HRESULT: loadXML answers S_FALSE and clears the flag, so the
    // flag has to be tested as well.
    if (FAILED(hr) || loaded != VARIANT_TRUE)
        throw DefaultException(std::string(kFailedToLoad) + FormatParseError());
}

// Runs while Load builds its exception. It swallows whatever goes wrong here, so that the caller
// still gets the DefaultException, just without details.
std::string XMLReader::FormatParseError()
{
    try
    {
        detail::ComPtr<IXMLDOMParseError> error;
        if (FAILED(m_document->get_parseError(error.Receive())) || !error)
            return std::string();
        detail::Bstr reason;
        detail::Bstr source;
        long code = 0;
        long line = 0;
        long position = 0;
        // These results go unchecked because the variables start out as zero or empty, and a
        // detail that cannot be read just shows as that.
        error->get_reason(reason.Receive());
        error->get_errorCode(&code);
        error->get_line(&line);
        error->get_linepos(&position);
        error->get_srcText(source.Receive());
        return FormatError(detail::ToNarrow(reason.Get()), unsigned(code), line, position,
                           detail::ToNarrow(source.Get()));
    }
    catch (...)
    {
        return std::string();
    }
}

bool XMLReader::GetFirstChild(const XMLNode& parent, XMLNode& out)
{
    if (!m_document)
        return false;
    detail::ComPtr<IXMLDOMNode> child;
    // Starting from the document, the first node need not be the root element: an XML declaration
    // or a comment before it comes first.
    HRESULT hr = parent.GetInterface() ? parent.GetInterface()->get_firstChild(child.Receive())
                                       : m_document->get_firstChild(child.Receive());
    if (FAILED(hr) || !child)
        return false;
    // The node takes a reference of its own, as the local one is released on return.
    out.SetInterface(child.Get());
    return true;
}

bool XMLReader::GetNextSibling(const SmartPointer<XMLNode>& in, SmartPointer<XMLNode>& out)
{
    if (!m_document || !in || !in->GetInterface())
        return false;
    detail::ComPtr<IXMLDOMNode> sibling;
    // Behind the last sibling the call succeeds with a null pointer, so the null test is what ends
    // a walk.
    if (FAILED(in->GetInterface()->get_nextSibling(sibling.Receive())) || !sibling)
        return false;
    if (!out)
        out = SmartPointer<XMLNode>(new XMLNode());
    // An existing node is pointed at the sibling instead of being replaced, so others sharing that
    // XMLNode see it move. The sibling was fetched into a local first, which lets `in` and `out`
    // be the same.
    out->SetInterface(sibling.Get());
    return true;
}
} // namespace common::general::io
