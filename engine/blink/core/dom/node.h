// Copyright (c) The qv authors.
// Node: a node of the light DOM. Every node belongs to one Document, which
// owns it for the document's whole life (removing a node from the tree only
// unlinks it), so raw pointers to nodes stay valid while the document lives.
// A node keeps its V8 wrapper; the document clears the wrappers when it
// goes, after which scripts holding them get an error instead of a crash.

#ifndef BLINK_CORE_DOM_NODE_H_
#define BLINK_CORE_DOM_NODE_H_

#include <string>

#include "blink/core/events/event_listener_map.h"
#include "v8-local-handle.h"
#include "v8-persistent-handle.h"

namespace v8 {
class Object;
}

namespace blink {

class Document;
class Element;

class Node {
 public:
  enum Type {
    kElementNode = 1,
    kTextNode = 3,
    kCommentNode = 8,
    kDocumentNode = 9,
  };

  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  Type type() const { return type_; }
  bool IsElement() const { return type_ == kElementNode; }
  bool IsText() const { return type_ == kTextNode; }
  bool IsComment() const { return type_ == kCommentNode; }
  bool IsDocument() const { return type_ == kDocumentNode; }
  bool IsCharacterData() const { return IsText() || IsComment(); }
  bool IsElementNamed(const char* local_name) const;

  // "#text", "#comment", "#document" or the upper-case tag name.
  virtual std::string NodeName() const = 0;

  Document* document() const { return document_; }
  Node* parent() const { return parent_; }
  Element* ParentElement() const;
  Node* first_child() const { return first_child_; }
  Node* last_child() const { return last_child_; }
  Node* next_sibling() const { return next_sibling_; }
  Node* previous_sibling() const { return previous_sibling_; }

  // DOM tree mutation. They refuse (false, |error| set to the DOM's
  // exception text) what the DOM refuses: cycles, children of character
  // data, nodes of another document, a reference that is not a child.
  bool AppendChild(Node* child, std::string* error);
  bool InsertBefore(Node* child, Node* reference, std::string* error);
  bool RemoveChild(Node* child, std::string* error);
  void RemoveAllChildren();

  // Inclusive: a node contains itself.
  bool Contains(const Node* other) const;
  // In its document's tree.
  bool IsConnected() const;
  // The next node in document order within |stay_within| (or the tree).
  Node* Traverse(const Node* stay_within) const;

  std::string TextContent() const;
  virtual void SetTextContent(const std::string& text);

  EventListenerMap& listeners() { return listeners_; }
  v8::Global<v8::Object>& wrapper() { return wrapper_; }
  void ClearWrapper();

 protected:
  Node(Document* document, Type type);

 private:
  friend class Document;

  bool CheckInsertion(Node* child, std::string* error) const;
  void Unlink(Node* child);
  void Link(Node* child, Node* before);

  Type type_;
  Document* document_;
  Node* parent_ = nullptr;
  Node* first_child_ = nullptr;
  Node* last_child_ = nullptr;
  Node* next_sibling_ = nullptr;
  Node* previous_sibling_ = nullptr;
  EventListenerMap listeners_;
  v8::Global<v8::Object> wrapper_;
};

// Text and comments.
class CharacterData : public Node {
 public:
  CharacterData(Document* document, Type type, const std::string& data);
  ~CharacterData() override;

  const std::string& data() const { return data_; }
  void set_data(const std::string& data) { data_ = data; }

  std::string NodeName() const override;
  void SetTextContent(const std::string& text) override;

 private:
  std::string data_;
};

}  // namespace blink

#endif  // BLINK_CORE_DOM_NODE_H_
