// Copyright (c) The qv authors.
// The HTML parser: gumbo builds a tree, which is then inserted into our
// Document node by node in document order. The client hears of each
// element once its subtree is in, so a script sees exactly the document up
// to itself when it runs, as with a streaming parser.

#ifndef BLINK_CORE_HTML_HTML_DOCUMENT_PARSER_H_
#define BLINK_CORE_HTML_HTML_DOCUMENT_PARSER_H_

#include <string>
#include <vector>

namespace blink {

class Document;
class Element;
class Node;

class HTMLParserClient {
 public:
  virtual void DidCreateDocumentElement() = 0;
  // |element| and its subtree are in the tree. Return false to stop parsing
  // (the frame went away).
  virtual bool DidFinishElement(Element* element) = 0;

 protected:
  virtual ~HTMLParserClient() = default;
};

// Parses a whole document into |document| (which should be empty).
// Returns false when the client stopped it.
bool ParseHTMLDocument(const std::string& html,
                       Document* document,
                       HTMLParserClient* client);

// Parses |html| as the content of |context| (innerHTML); the nodes made are
// not in any tree yet.
std::vector<Node*> ParseHTMLFragment(const std::string& html,
                                     const Element* context);

}  // namespace blink

#endif  // BLINK_CORE_HTML_HTML_DOCUMENT_PARSER_H_
