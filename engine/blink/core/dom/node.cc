// Copyright (c) The qv authors.

#include "blink/core/dom/node.h"

#include "blink/core/dom/document.h"
#include "blink/core/dom/element.h"
#include "blink/public/web/web_kit.h"
#include "v8-isolate.h"
#include "v8-local-handle.h"
#include "v8-object.h"

namespace blink {

// Keeps the tree links between nodes and walks them for containment, document order and text.
// Insertions pass through InsertBefore, which runs CheckInsertion, then takes the child from its
// old parent with Unlink and places it with Link. Removals use Unlink after a check of the parent.
// Unlink and Link rewrite pointers and nothing else, so their callers read the connected state and
// notify the document around them.
Node::Node(Document* document, Type type) : type_(type), document_(document) {}

Node::~Node() {
  ClearWrapper();
}

void Node::ClearWrapper() {
  // A second call ends here, so the destructor may follow an earlier explicit call.
  if (wrapper_.IsEmpty())
    return;
  v8::Isolate* isolate = mainThreadIsolate();
  // With no isolate the object cannot be reached, and just the handle is reset.
  if (isolate) {
    v8::HandleScope scope(isolate);
    v8::Local<v8::Object> object = wrapper_.Get(isolate);
    // Scripts may still hold the wrapper; it must not lead back here.
    object->SetAlignedPointerInInternalField(1, nullptr);
  }
  wrapper_.Reset();
}

bool Node::IsElementNamed(const char* local_name) const {
  return IsElement() &&
         static_cast<const Element*>(this)->local_name() == local_name;
}

Element* Node::ParentElement() const {
  return parent_ && parent_->IsElement() ? static_cast<Element*>(parent_)
                                         : nullptr;
}

// Climbs from the other node to its root, so the cost is that node's depth, not the size of this
// subtree. Null gives false.
bool Node::Contains(const Node* other) const {
  for (const Node* node = other; node; node = node->parent_) {
    if (node == this)
      return true;
  }
  return false;
}

bool Node::IsConnected() const {
  const Node* root = this;
  while (root->parent_)
    root = root->parent_;
  return root->IsDocument();
}

// Pre-order step: the first child, else the next sibling of the closest node on the way up that
// has one. In A(B(C), D), C has no sibling, so the climb reaches B and answers D.
Node* Node::Traverse(const Node* stay_within) const {
  if (first_child_)
    return first_child_;
  for (const Node* node = this; node; node = node->parent_) {
    // Tested before the sibling is read; otherwise the walk would leave the subtree through the
    // boundary's own next sibling.
    if (node == stay_within)
      return nullptr;
    if (node->next_sibling_)
      return node->next_sibling_;
  }
  return nullptr;
}

bool Node::CheckInsertion(Node* child, std::string* error) const {
  // Has to come first, as the later tests dereference the child.
  if (!child) {
    *error = "The node to be inserted is null.";
    return false;
  }
  if (IsCharacterData()) {
    *error = "This node type does not support this method.";
    return false;
  }
  if (child->IsDocument()) {
    *error = "Nodes of type '#document' may not be inserted.";
    return false;
  }
  if (child->document_ != document_) {
    *error = "The node to be inserted belongs to a different document.";
    return false;
  }
  // Contains is inclusive, so this also refuses a node put into itself. A cycle would leave the
  // upward loops over parent_ without an end.
  if (child->Contains(this)) {
    *error = "The new child element contains the parent.";
    return false;
  }
  if (IsDocument() && child->IsElement()) {
    const Document* doc = static_cast<const Document*>(this);
    Element* existing = doc->documentElement();
    // The existing root element passes, so it can be moved among the document's children.
    if (existing && existing != child) {
      *error = "Only one element on document allowed.";
      return false;
    }
  }
  if (IsDocument() && child->IsText()) {
    *error =
        "Nodes of type '#text' may not be inserted inside nodes of type "
        "'#document'.";
    return false;
  }
  return true;
}

void Node::Unlink(Node* child) {
  if (child->previous_sibling_)
    child->previous_sibling_->next_sibling_ = child->next_sibling_;
  else
    first_child_ = child->next_sibling_;
  if (child->next_sibling_)
    child->next_sibling_->previous_sibling_ = child->previous_sibling_;
  else
    last_child_ = child->previous_sibling_;
  // Cleared last, because the sibling pointers are still read above to join the neighbours.
  child->parent_ = nullptr;
  child->next_sibling_ = nullptr;
  child->previous_sibling_ = nullptr;
}

// The child must be detached, and the reference null (meaning the end) or a child of this node.
// Linking B before C in A, C sets B's previous to A, A's next to B and C's previous to B.
void Node::Link(Node* child, Node* before) {
  child->parent_ = this;
  child->next_sibling_ = before;
  child->previous_sibling_ = before ? before->previous_sibling_ : last_child_;
  if (child->previous_sibling_)
    child->previous_sibling_->next_sibling_ = child;
  else
    first_child_ = child;
  if (before)
    before->previous_sibling_ = child;
  else
    last_child_ = child;
}

bool Node::AppendChild(Node* child, std::string* error) {
  return InsertBefore(child, nullptr, error);
}

bool Node::InsertBefore(Node* child, Node* reference, std::string* error) {
  // Both checks precede the first change, so a refused call leaves the tree as it was.
  if (!CheckInsertion(child, error))
    return false;
  if (reference && reference->parent_ != this) {
    *error =
        "The node before which the new node is to be inserted is not a "
        "child of this node.";
    return false;
  }
  // A node inserted before itself would become a detached reference after Unlink; its next sibling
  // marks the same place.
  if (reference == child)
    reference = child->next_sibling_;
  if (Node* old_parent = child->parent_) {
    // Read before Unlink, which cuts the parent chain that IsConnected climbs.
    bool was_connected = child->IsConnected();
    old_parent->Unlink(child);
    if (was_connected)
      document_->NotifyRemoved(child);
  }
  Link(child, reference);
  if (child->IsConnected())
    document_->NotifyInserted(child);
  document_->NotifyTitleMaybeChanged(this);
  return true;
}

bool Node::RemoveChild(Node* child, std::string* error) {
  if (!child || child->parent_ != this) {
    *error = "The node to be removed is not a child of this node.";
    return false;
  }
  bool was_connected = child->IsConnected();
  Unlink(child);
  if (was_connected)
    document_->NotifyRemoved(child);
  document_->NotifyTitleMaybeChanged(this);
  return true;
}

void Node::RemoveAllChildren() {
  std::string ignored;
  while (first_child_)
    RemoveChild(first_child_, &ignored);
}

std::string Node::TextContent() const {
  if (IsCharacterData())
    return static_cast<const CharacterData*>(this)->data();
  std::string text;
  // Starts below this node and visits the whole subtree in document order; comments add nothing.
  for (const Node* node = first_child_; node; node = node->Traverse(this)) {
    if (node->IsText())
      text += static_cast<const CharacterData*>(node)->data();
  }
  return text;
}

void Node::SetTextContent(const std::string& text) {
  if (IsDocument())
    return;  // The DOM ignores it on documents.
  RemoveAllChildren();
  // Empty text leaves the node without children rather than with an empty text node.
  if (!text.empty()) {
    std::string ignored;
    AppendChild(document_->CreateText(text), &ignored);
  }
}

CharacterData::CharacterData(Document* document,
                             Type type,
                             const std::string& data)
    : Node(document, type), data_(data) {}

CharacterData::~CharacterData() = default;

std::string CharacterData::NodeName() const {
  return IsText() ? "#text" : "#comment";
}

void CharacterData::SetTextContent(const std::string& text) {
  data_ = text;
  if (document())
    document()->NotifyTitleMaybeChanged(this);
}

}  // namespace blink
