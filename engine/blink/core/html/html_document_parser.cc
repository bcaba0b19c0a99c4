// Copyright (c) The qv authors.

#include "blink/core/html/html_document_parser.h"

#include <gumbo.h>

#include "base/strings/string_util.h"
#include "blink/core/dom/document.h"
#include "blink/core/dom/element.h"

namespace blink {

namespace {

// Runs Gumbo over HTML text and rebuilds its tree as DOM nodes of a given document. Both entry
// points parse, pass a Gumbo node to TreeInserter, and destroy Gumbo's output once the copy is
// done. InsertChildren goes depth first, with MakeNode translating one node at a time, so a client
// hears that an element is finished after its children are in place. A fragment is built without a
// client and handed back as detached nodes.
std::string TagNameOf(const GumboElement& element) {
  if (element.tag != GUMBO_TAG_UNKNOWN)
    return gumbo_normalized_tagname(element.tag);
  // Works on a copy, because Gumbo trims the piece in place from the whole tag to its name:
  // <My-Tag a=1> becomes My-Tag, then my-tag.
  GumboStringPiece original = element.original_tag;
  gumbo_tag_from_original_text(&original);
  return base::ToLowerASCII(std::string(original.data, original.length));
}

Node* MakeNode(const GumboNode* source, Document* document) {
  switch (source->type) {
    case GUMBO_NODE_ELEMENT:
    // A template is built like other elements, with its contents as ordinary children.
    case GUMBO_NODE_TEMPLATE: {
      const GumboElement& gumbo_element = source->v.element;
      Element* element = document->CreateElement(TagNameOf(gumbo_element));
      element->set_source_line(static_cast<int>(gumbo_element.start_pos.line));
      for (unsigned i = 0; i < gumbo_element.attributes.length; ++i) {
        auto* attribute =
            static_cast<GumboAttribute*>(gumbo_element.attributes.data[i]);
        element->SetAttribute(attribute->name, attribute->value);
      }
      return element;
    }
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA:
    case GUMBO_NODE_WHITESPACE:
      return document->CreateText(source->v.text.text);
    case GUMBO_NODE_COMMENT:
      return document->CreateComment(source->v.text.text);
    case GUMBO_NODE_DOCUMENT:
      break;
  }
  return nullptr;
}

class TreeInserter {
 public:
  TreeInserter(Document* document, HTMLParserClient* client)
      : document_(document), client_(client) {}

  // Copies |source|'s children under |parent|; false when told to stop.
  bool InsertChildren(const GumboNode* source, Node* parent) {
    // The node's data is a union, so the type decides which member may be read.
    const GumboVector* children = source->type == GUMBO_NODE_DOCUMENT
                                      ? &source->v.document.children
                                      : &source->v.element.children;
    for (unsigned i = 0; i < children->length; ++i) {
      auto* child_source = static_cast<const GumboNode*>(children->data[i]);
      Node* child = MakeNode(child_source, document_);
      if (!child)
        continue;
      // The parser's own insertions do not go to the document client: the
      // client hears of elements through DidFinishElement instead.
      DocumentClient* saved = document_->client();
      document_->set_client(nullptr);
      std::string error;
      bool inserted = parent->AppendChild(child, &error);
      // Restored before the callbacks below, so that changes made during them reach the document
      // client.
      document_->set_client(saved);
      // A refused child is skipped with its whole subtree, and the parse goes on.
      if (!inserted)
        continue;
      if (!child->IsElement())
        continue;
      // Told while the root element is still empty, before its children are copied.
      if (parent->IsDocument() && client_)
        client_->DidCreateDocumentElement();
      // A stop passes up through each level of the recursion, leaving the rest of the tree
      // uncopied.
      if (!InsertChildren(child_source, child))
        return false;
      if (client_ && !client_->DidFinishElement(static_cast<Element*>(child)))
        return false;
    }
    return true;
  }

 private:
  Document* document_;
  HTMLParserClient* client_;
};

}  // namespace

bool ParseHTMLDocument(const std::string& html,
                       Document* document,
                       HTMLParserClient* client) {
  GumboOutput* output =
      gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  // False is kept for a client that stopped the parse, so missing output still counts as finished.
  if (!output)
    return true;
  TreeInserter inserter(document, client);
  bool finished = inserter.InsertChildren(output->document, document);
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return finished;
}

std::vector<Node*> ParseHTMLFragment(const std::string& html,
                                     const Element* context) {
  std::vector<Node*> nodes;
  Document* document = context->document();
  // A copy, as the fragment fields are set below; the same options must later free the output.
  GumboOptions options = kGumboDefaultOptions;
  GumboTag tag = gumbo_tag_enum(context->local_name().c_str());
  // A fragment needs a known context; unknown elements parse like a <div>.
  options.fragment_context =
      tag == GUMBO_TAG_UNKNOWN || tag == GUMBO_TAG_LAST ? GUMBO_TAG_DIV : tag;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  GumboOutput* output =
      gumbo_parse_with_options(&options, html.data(), html.size());
  if (!output)
    return nodes;
  // A fragment parse puts the nodes under an <html> root element.
  const GumboNode* root = output->root;
  // A temporary parent outside the tree, so the nodes can be linked in order without touching the
  // context element.
  Element* holder = document->CreateElement("template");
  TreeInserter inserter(document, nullptr);
  // The result can be ignored: without a client nothing stops the copy.
  inserter.InsertChildren(root, holder);
  // Detaching the first child each time keeps the source order and leaves the nodes parentless for
  // the caller to insert.
  while (Node* child = holder->first_child()) {
    std::string ignored;
    holder->RemoveChild(child, &ignored);
    nodes.push_back(child);
  }
  gumbo_destroy_output(&options, output);
  return nodes;
}

}  // namespace blink
