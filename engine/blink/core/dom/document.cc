// Copyright (c) The qv authors.

#include "blink/core/dom/document.h"

#include "base/strings/string_util.h"
#include "blink/core/dom/element.h"

namespace blink {

namespace {

// Creates and keeps a page's nodes, finds elements among them and passes tree changes on to the
// client. Every node made here stays in nodes_ until the document is destroyed, whether or not it
// is in the tree. Lookups walk the tree afresh on each call, so they need no upkeep when it
// changes. Notifications are dropped while no client is set.
std::string CollapseWhitespace(const std::string& text) {
  std::string out;
  bool in_space = false;
  for (char c : text) {
    if (base::IsAsciiWhitespace(c)) {
      // A space is noted only after some text and written only before more text, so "  a \n b "
      // becomes "a b".
      in_space = !out.empty();
      continue;
    }
    if (in_space)
      out += ' ';
    in_space = false;
    out += c;
  }
  return out;
}

// The root itself is not tested; the first match in the walk wins.
Element* FirstElementNamed(const Node* root, const char* name) {
  for (Node* node = root->first_child(); node; node = node->Traverse(root)) {
    if (node->IsElementNamed(name))
      return static_cast<Element*>(node);
  }
  return nullptr;
}

}  // namespace

Document::Document(const GURL& url, scoped_refptr<SecurityOrigin> origin)
    : Node(this, kDocumentNode), url_(url), origin_(std::move(origin)) {
  // Tests the member, as the parameter has been moved from. Afterwards security_origin() is never
  // null, and callers such as Load() use it unchecked.
  if (!origin_)
    origin_ = SecurityOrigin::CreateUnique();
}

Document::~Document() {
  // Wrappers first, while every node still exists.
  ClearWrapper();
  for (const auto& node : nodes_)
    node->ClearWrapper();
}

std::string Document::NodeName() const {
  return "#document";
}

template <typename T>
T* Document::Adopt(std::unique_ptr<T> node) {
  // Taken before the move empties the pointer. It stays valid as nodes_ grows, because only the
  // owning pointers move, not the nodes.
  T* raw = node.get();
  nodes_.push_back(std::move(node));
  return raw;
}

Element* Document::CreateElement(const std::string& local_name) {
  // Lower-cased here, since the Element constructor stores the name as given.
  return Adopt(std::make_unique<Element>(this, base::ToLowerASCII(local_name)));
}

CharacterData* Document::CreateText(const std::string& data) {
  return Adopt(std::make_unique<CharacterData>(this, kTextNode, data));
}

CharacterData* Document::CreateComment(const std::string& data) {
  return Adopt(std::make_unique<CharacterData>(this, kCommentNode, data));
}

Element* Document::documentElement() const {
  // Only direct children count; comments beside the root element are passed over.
  for (Node* node = first_child(); node; node = node->next_sibling()) {
    if (node->IsElement())
      return static_cast<Element*>(node);
  }
  return nullptr;
}

Element* Document::head() const {
  Element* html = documentElement();
  if (!html)
    return nullptr;
  for (Node* node = html->first_child(); node; node = node->next_sibling()) {
    if (node->IsElementNamed("head"))
      return static_cast<Element*>(node);
  }
  return nullptr;
}

Element* Document::body() const {
  Element* html = documentElement();
  if (!html)
    return nullptr;
  for (Node* node = html->first_child(); node; node = node->next_sibling()) {
    // Whichever of the two comes first is taken as the body.
    if (node->IsElementNamed("body") || node->IsElementNamed("frameset"))
      return static_cast<Element*>(node);
  }
  return nullptr;
}

Element* Document::GetElementById(const std::string& id) const {
  // Elements without an id report an empty one, so an empty search would match the first of them.
  if (id.empty())
    return nullptr;
  // With duplicate ids, the first in the walk is returned.
  for (Node* node = first_child(); node; node = node->Traverse(this)) {
    if (node->IsElement() &&
        static_cast<Element*>(node)->GetIdAttribute() == id)
      return static_cast<Element*>(node);
  }
  return nullptr;
}

std::string Document::title() const {
  Element* title = FirstElementNamed(this, "title");
  return title ? CollapseWhitespace(title->TextContent()) : std::string();
}

void Document::SetTitle(const std::string& text) {
  Element* title = FirstElementNamed(this, "title");
  if (!title) {
    // Falls back to the root element when there is no head; an empty document is left unchanged.
    Element* parent = head();
    if (!parent)
      parent = documentElement();
    if (!parent)
      return;
    title = CreateElement("title");
    std::string ignored;
    parent->AppendChild(title, &ignored);
  }
  // The text change itself tells the client.
  title->SetTextContent(text);
}

void Document::NotifyInserted(Node* node) {
  if (client_)
    client_->DidInsertNode(node);
}

void Document::NotifyRemoved(Node* node) {
  if (client_)
    client_->DidRemoveNode(node);
}

void Document::NotifyAttributeChanged(Element* element,
                                      const std::string& name) {
  // Changes on detached elements are not reported.
  if (client_ && element->IsConnected())
    client_->DidChangeAttribute(element, name);
}

void Document::NotifyTitleMaybeChanged(Node* changed) {
  if (!client_)
    return;
  // Starts at the changed node and climbs, so new text inside a title is noticed too. The search
  // ends at the nearest title, even a detached one, which is not reported.
  for (Node* node = changed; node; node = node->parent()) {
    if (node->IsElementNamed("title")) {
      if (node->IsConnected())
        client_->DidChangeTitle();
      return;
    }
  }
}

}  // namespace blink
