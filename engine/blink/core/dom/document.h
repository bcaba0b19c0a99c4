// Copyright (c) The qv authors.
// Document: the root of a page's DOM and the owner of all its nodes. It is
// shared (ref-counted) by the frame that shows it and by embedder handles;
// the frame it belongs to is reached through its DocumentClient.

#ifndef BLINK_CORE_DOM_DOCUMENT_H_
#define BLINK_CORE_DOM_DOCUMENT_H_

#include <memory>
#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "blink/core/dom/node.h"
#include "blink/platform/security_origin.h"
#include "url/gurl.h"

namespace blink {

class CharacterData;
class Element;

// What a document tells its frame when script changes the tree.
class DocumentClient {
 public:
  // |node| (and its subtree) just got connected to the document's tree.
  virtual void DidInsertNode(Node* node) = 0;
  // |node| (and its subtree) was just disconnected.
  virtual void DidRemoveNode(Node* node) = 0;
  virtual void DidChangeAttribute(Element* element,
                                  const std::string& name) = 0;
  virtual void DidChangeTitle() = 0;

 protected:
  virtual ~DocumentClient() = default;
};

class Document : public Node, public base::RefCounted<Document> {
 public:
  enum ReadyState { kLoading, kInteractive, kComplete };

  Document(const GURL& url, scoped_refptr<SecurityOrigin> origin);

  std::string NodeName() const override;

  const GURL& url() const { return url_; }
  void set_url(const GURL& url) { url_ = url; }
  SecurityOrigin* security_origin() const { return origin_.get(); }
  scoped_refptr<SecurityOrigin> shared_origin() const { return origin_; }

  DocumentClient* client() const { return client_; }
  void set_client(DocumentClient* client) { client_ = client; }

  ReadyState ready_state() const { return ready_state_; }
  void set_ready_state(ReadyState state) { ready_state_ = state; }

  // Factories; the document owns what they make.
  Element* CreateElement(const std::string& local_name);
  CharacterData* CreateText(const std::string& data);
  CharacterData* CreateComment(const std::string& data);

  Element* documentElement() const;
  Element* head() const;
  Element* body() const;
  Element* GetElementById(const std::string& id) const;
  // The first <title>'s text with white space collapsed.
  std::string title() const;
  void SetTitle(const std::string& title);

  // Tells the client when |node| was connected (by script, not the parser).
  void NotifyInserted(Node* node);
  void NotifyRemoved(Node* node);
  void NotifyAttributeChanged(Element* element, const std::string& name);
  void NotifyTitleMaybeChanged(Node* changed);

 private:
  friend class base::RefCounted<Document>;
  ~Document() override;

  template <typename T>
  T* Adopt(std::unique_ptr<T> node);

  GURL url_;
  scoped_refptr<SecurityOrigin> origin_;
  DocumentClient* client_ = nullptr;
  ReadyState ready_state_ = kLoading;
  std::vector<std::unique_ptr<Node>> nodes_;
};

}  // namespace blink

#endif  // BLINK_CORE_DOM_DOCUMENT_H_
