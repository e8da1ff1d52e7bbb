// One node of a parsed XML document: its name, its value and its attributes as narrow text.
// Copies share the DOM node (COM reference counting); the node stays alive as long as any copy
// does. A node without an interface is valid and answers every query with empty text or false.
// Used by the reader's owner on the thread that created the reader.
#pragma once
#include <windows.h>

#include <msxml2.h>
#include <string>

#include "QNGUIExport.h"
#include "detail/ComPtr.h"

namespace common::general::io
{
class QNGUI_API XMLNode
{
  public:
    XMLNode();
    // Shares the interface (adds a reference of its own).
    explicit XMLNode(IXMLDOMNode* node);
    XMLNode(const XMLNode& other);
    XMLNode& operator=(const XMLNode& other);
    virtual ~XMLNode();

    // Attributes
    // "#text" for text nodes; empty when the name cannot be read.
    std::string GetName() const;
    // The typed value when it is a string (the text of a text node), else empty.
    std::string GetValue() const;
    // The attribute matched by its exact name; empty when missing or not a string.
    std::string GetAttribute(const std::string& name) const;
    bool HasChildNodes() const;

    // Implementation
    IXMLDOMNode* GetInterface() const { return m_node.Get(); }
    void SetInterface(IXMLDOMNode* node);

  private:
    detail::ComPtr<IXMLDOMNode> m_node;
};
} // namespace common::general::io
