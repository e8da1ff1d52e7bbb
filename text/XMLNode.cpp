/*
 * Reads the name, value and attributes of a DOM node through COM and returns them as narrow
 * strings. A missing interface or a failing call yields empty text or false instead of an
 * exception, so a caller cannot tell an empty attribute from an absent one. Node values and
 * attribute values take the same path through TypedValueOf. Strings, variants and interfaces
 * received from COM sit in owners that free them on every return.
 */
#include <windows.h>

#include "XMLNode.h"

#include <algorithm>
#include <cctype>

#include "detail/ComText.h"

namespace common::general::io
{
namespace
{
std::string StringFromVariant(const VARIANT& value)
{
    // Numbers, dates and other typed values are not converted; they come back as empty text.
    if (value.vt != VT_BSTR)
        return std::string();
    return detail::ToNarrow(value.bstrVal);
}

std::string TypedValueOf(IXMLDOMNode* node)
{
    detail::Variant value;
    // A text node's typed value is its own text. Ask for that directly: some DOM implementations
    // answer a text node's typed value with the text of its whole parent element.
    DOMNodeType type = NODE_INVALID;
    // When the node type cannot be read, the typed value is used as for other nodes.
    HRESULT hr = SUCCEEDED(node->get_nodeType(&type)) && type == NODE_TEXT ? node->get_nodeValue(value.Receive())
                                                                           : node->get_nodeTypedValue(value.Receive());
    if (FAILED(hr))
        return std::string();
    return StringFromVariant(value.Get());
}
} // namespace

XMLNode::XMLNode() = default;

XMLNode::XMLNode(IXMLDOMNode* node) : m_node(detail::ComPtr<IXMLDOMNode>::Share(node)) {}

XMLNode::XMLNode(const XMLNode& other) = default;

XMLNode& XMLNode::operator=(const XMLNode& other) = default;

XMLNode::~XMLNode() = default;

void XMLNode::SetInterface(IXMLDOMNode* node)
{
    m_node = detail::ComPtr<IXMLDOMNode>::Share(node);
}

std::string XMLNode::GetName() const
{
    if (!m_node)
        return std::string();
    detail::Bstr name;
    if (FAILED(m_node->get_nodeName(name.Receive())))
        return std::string();
    return detail::ToNarrow(name.Get());
}

std::string XMLNode::GetValue() const
{
    if (!m_node)
        return std::string();
    return TypedValueOf(m_node.Get());
}

std::string XMLNode::GetAttribute(const std::string& name) const
{
    if (!m_node)
        return std::string();
    detail::ComPtr<IXMLDOMNamedNodeMap> attributes;
    // Text nodes and other kinds without attributes can answer with success and a null map, hence
    // the second test.
    if (FAILED(m_node->get_attributes(attributes.Receive())) || !attributes)
        return std::string();

    detail::ComPtr<IXMLDOMNode> item;
    HRESULT hr;
    {
        detail::Bstr key(detail::ToBstr(name));
        hr = attributes->getNamedItem(key.Get(), item.Receive());
    }
    // A missing attribute is no error (S_FALSE); only a failing call earns a second try in lower case.
    if (FAILED(hr))
    {
        std::string lower = name;
        // The lambda takes unsigned char because std::tolower is undefined for negative values,
        // which a plain char can have outside ASCII.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        detail::Bstr key(detail::ToBstr(lower));
        hr = attributes->getNamedItem(key.Get(), item.Receive());
    }
    // Compared with S_OK rather than tested with SUCCEEDED, which would let S_FALSE for a missing
    // attribute through.
    if (hr != S_OK || !item)
        return std::string();
    return TypedValueOf(item.Get());
}

bool XMLNode::HasChildNodes() const
{
    if (!m_node)
        return false;
    VARIANT_BOOL has = VARIANT_FALSE;
    if (FAILED(m_node->hasChildNodes(&has)))
        return false;
    return has == VARIANT_TRUE;
}
} // namespace common::general::io
