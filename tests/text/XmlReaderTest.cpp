// The XML reader over the platform's DOM: walking, attributes, parse failures and the COM
// initialisation it owns.
#include <windows.h>

#include "XMLReader.h"

#include <functional>
#include <gtest/gtest.h>
#include <objbase.h>
#include <string>
#include <thread>

#include "DefaultException.h"

using common::general::io::XMLNode;
using common::general::io::XMLReader;

namespace
{
// Runs the body on a fresh thread, whose COM state nothing else has touched.
void OnFreshThread(const std::function<void()>& body)
{
    // COM is initialised per thread, so a new thread starts from a known state. Joining before the
    // return keeps the caller's captured variables alive for the body and lets its checks finish
    // within the test.
    std::thread worker(body);
    worker.join();
}

// True when COM is not initialised on this thread (a first CoInitialize answers S_OK).
bool ComIsUninitialized()
{
    HRESULT hr = CoInitialize(nullptr);
    // S_FALSE counts as success and also adds an initialisation, so both answers are undone and
    // the thread stays as it was found. RPC_E_CHANGED_MODE adds none and must not be undone.
    if (SUCCEEDED(hr))
        CoUninitialize();
    return hr == S_OK;
}

// Returns the message of the exception, or an empty string when the text loads, which then fails
// the caller's check for the prefix.
std::string LoadError(XMLReader& reader, const std::string& text)
{
    try
    {
        reader.Load(text);
    }
    catch (const DefaultException& e)
    {
        return e.GetMessage();
    }
    return std::string();
}
} // namespace

TEST(XmlReader, WalksElementsTextAndAttributes)
{
    XMLReader reader;
    reader.Load("<root a=\"1\" NavigateURL=\"u\">hello<child/> <b>x</b></root>");

    XMLNode root;
    // An empty node as the parent stands for the document itself, so its first child is the root
    // element.
    ASSERT_TRUE(reader.GetFirstChild(XMLNode(), root));
    EXPECT_EQ(root.GetName(), "root");
    EXPECT_EQ(root.GetAttribute("a"), "1");
    EXPECT_EQ(root.GetAttribute("NavigateURL"), "u");
    // Attribute names are matched with their exact case.
    EXPECT_EQ(root.GetAttribute("navigateurl"), "");
    EXPECT_EQ(root.GetAttribute("missing"), "");
    ASSERT_TRUE(root.HasChildNodes());

    std::string walk;
    SmartPointer<XMLNode> node(new XMLNode());
    bool more = reader.GetFirstChild(root, *node);
    // The same pointer is the node to start from and the place for the result; the loop ends when
    // there is no further sibling.
    for (; more; more = reader.GetNextSibling(node, node))
        walk += node->GetName() + "=" + node->GetValue() + ";";
    // The blank between the elements survives as a text node of its own.
    EXPECT_EQ(walk, "#text=hello;child=;#text= ;b=x;");
}

TEST(XmlReader, ChildlessNodeAndEmptyNodeAnswerNothing)
{
    XMLReader reader;
    reader.Load("<root><leaf/></root>");
    XMLNode root;
    ASSERT_TRUE(reader.GetFirstChild(XMLNode(), root));
    XMLNode leaf;
    ASSERT_TRUE(reader.GetFirstChild(root, leaf));
    EXPECT_FALSE(leaf.HasChildNodes());

    // Starts out as a copy of the root, so that a failed look-up that cleared or overwrote it
    // would be noticed.
    XMLNode out = root;
    EXPECT_FALSE(reader.GetFirstChild(leaf, out));
    EXPECT_EQ(out.GetName(), "root") << "a failed look-up leaves the out node alone";

    SmartPointer<XMLNode> last(new XMLNode(leaf));
    SmartPointer<XMLNode> none;
    EXPECT_FALSE(reader.GetNextSibling(last, none));
    // A null pointer as the starting node is answered with false as well.
    EXPECT_FALSE(reader.GetNextSibling(none, none));

    XMLNode empty;
    EXPECT_EQ(empty.GetName(), "");
    EXPECT_EQ(empty.GetValue(), "");
    EXPECT_EQ(empty.GetAttribute("a"), "");
    EXPECT_FALSE(empty.HasChildNodes());
}

TEST(XmlReader, MalformedTextThrowsWithTheParsersError)
{
    XMLReader reader;
    const char* prefix = "XMLReader::XMLReader () failed to load the given document.\n"
                         "Please, verify that the document is well-formed!\n";
    // Plain text without an element, an unclosed element, crossed tags, a bare less-than sign and
    // no text at all.
    for (const char* text : {"a", "<root>", "<a><b></a>", "<a>x < y</a>", ""})
    {
        std::string message = LoadError(reader, text);
        // Searching backwards from position 0 can match only at the very start, so this tests that
        // the message begins with the prefix.
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << "text: " << text << "\nmessage: " << message;
        EXPECT_NE(message.find("\tCode = 0x"), std::string::npos) << message;
        EXPECT_NE(message.find("Source = Line : "), std::string::npos) << message;
    }
    // After a failure the reader still loads good text.
    reader.Load("<ok/>");
    XMLNode node;
    ASSERT_TRUE(reader.GetFirstChild(XMLNode(), node));
    EXPECT_EQ(node.GetName(), "ok");
}

TEST(XmlReader, TakesTheFirstProgIdThatWorks)
{
    // The empty entry between the two semicolons is passed over like the ProgIDs that are not
    // registered.
    XMLReader reader("Qn.Missing.Document.1;;Qn.Missing.Document.2;Microsoft.XMLDOM");
    EXPECT_EQ(reader.GetProgId(), "Microsoft.XMLDOM");
    reader.Load("<a/>");

    XMLReader preferred;
    EXPECT_FALSE(preferred.GetProgId().empty());
    // Position 0 means that the first entry of the default list was taken; a later one would be
    // found further on.
    EXPECT_EQ(std::string(XMLReader::DefaultProgIds).find(preferred.GetProgId()), 0u)
        << "the first ProgID of the list that works: " << preferred.GetProgId();
}

TEST(XmlReader, LeavesComBalancedOnAFreshThread)
{
    OnFreshThread([] {
        {
            XMLReader reader;
            reader.Load("<a/>");
            // While the reader lives its own initialisation counts, so a further CoInitialize no
            // longer answers S_OK.
            EXPECT_FALSE(ComIsUninitialized());
        }
        EXPECT_TRUE(ComIsUninitialized());
    });
}

TEST(XmlReader, FailedConstructionUninitializesCom)
{
    OnFreshThread([] {
        std::string message;
        try
        {
            // A constructor that throws gets no destructor call, so it has to undo its COM
            // initialisation itself before the exception leaves it.
            XMLReader reader("Qn.Missing.Document.1;Qn.Missing.Document.2");
        }
        catch (const DefaultException& e)
        {
            message = e.GetMessage();
        }
        EXPECT_EQ(message, "XMLReader::XMLReader () Could not instantiate the XML-Parser.\n");
        EXPECT_TRUE(ComIsUninitialized());
    });
    OnFreshThread([] {
        // An empty list offers no ProgID to try and ends in the same kind of exception.
        EXPECT_THROW(XMLReader reader(""), DefaultException);
        EXPECT_TRUE(ComIsUninitialized());
    });
}

TEST(XmlReader, UsesAMultithreadedApartmentWithoutLeavingIt)
{
    OnFreshThread([] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        {
            XMLReader reader;
            reader.Load("<root><x/></root>");
            XMLNode root;
            ASSERT_TRUE(reader.GetFirstChild(XMLNode(), root));
            EXPECT_EQ(root.GetName(), "root");
        }
        // Still in the multithreaded apartment: the reader did not undo the host's initialisation.
        EXPECT_EQ(CoInitialize(nullptr), RPC_E_CHANGED_MODE);
        // Matches the CoInitializeEx above. The CoInitialize that failed added nothing, so this
        // single call brings the thread back to uninitialised.
        CoUninitialize();
        EXPECT_TRUE(ComIsUninitialized());
    });
}
