// Parses a text with the platform's XML DOM (MSXML through COM) and walks the nodes.
// Owns the DOM document and one COM initialisation of the creating thread: COM is initialised by
// the constructor and uninitialised by the destructor (or by a constructor that fails). A thread
// already in the multithreaded apartment is used as it is and left so. Failures throw
// DefaultException. Created, used and destroyed on one thread.
#pragma once
#include <windows.h>

#include <msxml2.h>
#include <string>

#include "QNGUIExport.h"
#include "SmartPointer.h"
#include "XMLNode.h"
#include "detail/ComPtr.h"

namespace common::general::io
{
class QNGUI_API XMLReader
{
  public:
    // The DOM documents tried in order; the first that can be created is used.
    static const char* const DefaultProgIds;

    // Initialises COM and creates the document from the first working ProgID of the list
    // (";"-separated); throws DefaultException when COM or every ProgID fails.
    explicit XMLReader(const char* progIds = DefaultProgIds);
    XMLReader(const XMLReader&) = delete;
    XMLReader& operator=(const XMLReader&) = delete;
    virtual ~XMLReader();

    // Operations
    // Parses the text; throws DefaultException, with the parser's error, when it is not well-formed.
    void Load(const std::string& text);
    // The parent's first child, or the document's first node when the parent holds no interface.
    // False when there is none; `out` is then left as it was.
    bool GetFirstChild(const XMLNode& parent, XMLNode& out);
    // The next sibling of `in` into `out` (made when empty); both may be the same pointer, which
    // walks a list of siblings in place.
    bool GetNextSibling(const SmartPointer<XMLNode>& in, SmartPointer<XMLNode>& out);

    // Implementation
    // Creates the document from the first ProgID of the list that gives one; the last HRESULT.
    HRESULT CreateDocument(const char* progIds);
    // The ProgID that made the current document (empty without one).
    const std::string& GetProgId() const { return m_progId; }

  private:
    void ConfigureParser();
    std::string FormatParseError();

    detail::ComPtr<IXMLDOMDocument> m_document;
    std::string m_progId;
    bool m_comInitialized = false;
};
} // namespace common::general::io
