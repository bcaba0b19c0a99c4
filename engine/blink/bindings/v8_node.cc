// Copyright (c) The qv authors.
// Node, Element, HTMLIFrameElement, CharacterData, Text, Comment and
// Document bindings.

#include <vector>

#include "blink/bindings/binding_security.h"
#include "blink/bindings/event_dispatch.h"
#include "blink/bindings/v8_binding.h"
#include "blink/bindings/v8_per_isolate_data.h"
#include "blink/bindings/v8_window.h"
#include "blink/core/dom/document.h"
#include "blink/core/dom/element.h"
#include "blink/core/dom/selector_query.h"
#include "blink/core/html/html_document_parser.h"
#include "blink/core/html/html_serializer.h"
#include "blink/public/web/web_cookie_jar.h"
#include "blink/public/web/web_frame_client.h"
#include "blink/web/web_local_frame_impl.h"
#include "v8-array-buffer.h"
#include "v8-container.h"
#include "v8-function.h"
#include "v8-template.h"

namespace blink {

namespace {

using Args = v8::FunctionCallbackInfo<v8::Value>;

// Exposes the DOM tree to page script. A callback first checks and unwraps its receiver, then
// converts its arguments, calls the C++ DOM and hands the result back as a wrapper, string or
// array. When a receiver or argument helper fails, it has already thrown into V8, and the callback
// only has to return. The Create...Template functions bind the callbacks to prototypes and chain
// them: Node stands on EventTarget; Element, CharacterData and Document on Node; the iframe on
// Element; Text and Comment on CharacterData. Parent templates are taken from V8PerIsolateData.
template <typename T>
T* Unwrap(const Args& args, v8::Local<v8::FunctionTemplate> tmpl) {
  v8::Isolate* isolate = args.GetIsolate();
  // Script can call a method on any object, as in appendChild.call({}). HasInstance also accepts
  // objects of inheriting templates, so a Text passes as a Node but not as an Element.
  if (!tmpl->HasInstance(args.This())) {
    ThrowTypeError(isolate, "Illegal invocation");
    return nullptr;
  }
  Node* node = ToNode(isolate, args.This());
  if (!node)
    ThrowTypeError(isolate, "The object is no longer usable.");
  // The cast is unchecked. It holds only because the callers below pair T with the template of the
  // same interface.
  return static_cast<T*>(node);
}

V8PerIsolateData* Data(const Args& args) {
  return V8PerIsolateData::From(args.GetIsolate());
}

Node* ThisNode(const Args& args) {
  return Unwrap<Node>(args, Data(args)->NodeTemplate());
}

Element* ThisElement(const Args& args) {
  return Unwrap<Element>(args, Data(args)->ElementTemplate());
}

Document* ThisDocument(const Args& args) {
  return Unwrap<Document>(args, Data(args)->DocumentTemplate());
}

// False means the argument is missing or could not be converted, and the caller must return at
// once. With index 1 and a single argument the message asks for 2 arguments.
bool StringArg(const Args& args,
               int index,
               const char* method,
               std::string* out) {
  v8::Isolate* isolate = args.GetIsolate();
  if (args.Length() <= index) {
    ThrowTypeError(isolate, std::string("Failed to execute '") + method +
                                "': " + std::to_string(index + 1) +
                                " argument(s) required.");
    return false;
  }
  return ToStdString(isolate->GetCurrentContext(), args[index], out);
}

// Returns null only after throwing, so callers need no error of their own. Parameters are counted
// from 1 in the message: index 0 is "parameter 1".
Node* NodeArg(const Args& args, int index, const char* method) {
  Node* node =
      args.Length() > index ? ToNode(args.GetIsolate(), args[index]) : nullptr;
  if (!node) {
    ThrowTypeError(args.GetIsolate(), std::string("Failed to execute '") +
                                          method + "' on 'Node': parameter " +
                                          std::to_string(index + 1) +
                                          " is not of type 'Node'.");
  }
  return node;
}

// The DOM reports a refused change as text, and the exception's name is picked from that text.
// Rewording "not a child" or "different document" where an error is made would change what scripts
// catch. Any other text becomes HierarchyRequestError.
void ThrowMutationError(v8::Isolate* isolate,
                        const char* method,
                        const std::string& error) {
  const char* name = "HierarchyRequestError";
  if (error.find("not a child") != std::string::npos)
    name = "NotFoundError";
  else if (error.find("different document") != std::string::npos)
    name = "WrongDocumentError";
  ThrowDOMException(
      isolate, name,
      std::string("Failed to execute '") + method + "' on 'Node': " + error);
}

// The array is a snapshot: later changes to the tree do not show in it, and two reads give two
// different arrays.
v8::Local<v8::Array> ToArray(v8::Isolate* isolate,
                             const std::vector<Node*>& nodes) {
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Array> array =
      v8::Array::New(isolate, static_cast<int>(nodes.size()));
  // Check() ends the process if an element cannot be stored.
  for (size_t i = 0; i < nodes.size(); ++i)
    array->Set(context, static_cast<uint32_t>(i), ToV8(isolate, nodes[i]))
        .Check();
  return array;
}

// A vector of derived pointers does not convert to a vector of Node*, so the pointers are copied
// one by one.
template <typename T>
std::vector<Node*> AsNodes(const std::vector<T*>& elements) {
  return std::vector<Node*>(elements.begin(), elements.end());
}

// The same data goes to getter and setter, which is how one pair of callbacks can serve many
// properties. Without a setter the property is read-only.
void Accessor(v8::Isolate* isolate,
              v8::Local<v8::ObjectTemplate> proto,
              const char* name,
              v8::FunctionCallback getter,
              v8::FunctionCallback setter = nullptr,
              v8::Local<v8::Value> data = v8::Local<v8::Value>()) {
  proto->SetAccessorProperty(
      V8String(isolate, name), v8::FunctionTemplate::New(isolate, getter, data),
      setter ? v8::FunctionTemplate::New(isolate, setter, data)
             : v8::Local<v8::FunctionTemplate>());
}

void Method(v8::Isolate* isolate,
            v8::Local<v8::ObjectTemplate> proto,
            const char* name,
            v8::FunctionCallback callback) {
  proto->Set(isolate, name, v8::FunctionTemplate::New(isolate, callback));
}

// NewInterface gives this to each template, so script cannot create nodes with new and uses the
// document's create methods.
void IllegalConstructor(const Args& args) {
  ThrowTypeError(args.GetIsolate(), "Illegal constructor");
}

// The node may be null: FirstElementChild, for one, passes null on when it finds no element.
void SetReturn(const Args& args, Node* node) {
  args.GetReturnValue().Set(ToV8(args.GetIsolate(), node));
}

void SetReturn(const Args& args, const std::string& text) {
  args.GetReturnValue().Set(V8String(args.GetIsolate(), text));
}

// Scripts put in by markup (innerHTML) never run.
void MarkScriptsStarted(Node* root) {
  // Traverse(root) keeps the walk inside the subtree, and starting at root covers a script that is
  // itself the top node.
  for (Node* node = root; node; node = node->Traverse(root)) {
    if (node->IsElementNamed("script"))
      static_cast<Element*>(node)->set_script_already_started();
  }
}

// Carries over the local name, the attributes and the character data, nothing else. Returns null
// for a node that is not an element, text or comment. The copy is created in the given document
// and is not inserted anywhere.
Node* CloneNode(Node* node, Document* document, bool deep) {
  Node* copy = nullptr;
  if (node->IsElement()) {
    auto* element = static_cast<Element*>(node);
    Element* clone = document->CreateElement(element->local_name());
    for (const auto& attribute : element->attributes())
      clone->SetAttribute(attribute.first, attribute.second);
    copy = clone;
  } else if (node->IsText()) {
    copy = document->CreateText(static_cast<CharacterData*>(node)->data());
  } else if (node->IsComment()) {
    copy = document->CreateComment(static_cast<CharacterData*>(node)->data());
  } else {
    return nullptr;
  }
  // Recurses once per tree level and appends in sibling order, so the copy keeps the shape of the
  // source.
  if (deep) {
    for (Node* child = node->first_child(); child;
         child = child->next_sibling()) {
      Node* child_copy = CloneNode(child, document, true);
      std::string ignored;
      // A child that cannot be copied is skipped and the rest of the copy goes on.
      if (child_copy)
        copy->AppendChild(child_copy, &ignored);
    }
  }
  return copy;
}

// ----- Node -----

void NodeType(const Args& args) {
  if (Node* node = ThisNode(args))
    args.GetReturnValue().Set(static_cast<int>(node->type()));
}
void NodeName(const Args& args) {
  if (Node* node = ThisNode(args))
    SetReturn(args, node->NodeName());
}
// Only text and comments have a value; elements and documents give null.
void NodeValue(const Args& args) {
  if (Node* node = ThisNode(args)) {
    if (node->IsCharacterData())
      SetReturn(args, static_cast<CharacterData*>(node)->data());
    else
      args.GetReturnValue().SetNull();
  }
}
void ParentNode(const Args& args) {
  if (Node* node = ThisNode(args))
    SetReturn(args, node->parent());
}
void ParentElement(const Args& args) {
  if (Node* node = ThisNode(args))
    SetReturn(args, node->ParentElement());
}
void FirstChild(const Args& args) {
  if (Node* node = ThisNode(args))
    SetReturn(args, node->first_child());
}
void LastChild(const Args& args) {
  if (Node* node = ThisNode(args))
    SetReturn(args, node->last_child());
}
void NextSibling(const Args& args) {
  if (Node* node = ThisNode(args))
    SetReturn(args, node->next_sibling());
}
void PreviousSibling(const Args& args) {
  if (Node* node = ThisNode(args))
    SetReturn(args, node->previous_sibling());
}
// A document has no owner and gives null, not itself.
void OwnerDocument(const Args& args) {
  if (Node* node = ThisNode(args)) {
    if (node->IsDocument())
      args.GetReturnValue().SetNull();
    else
      SetReturn(args, node->document());
  }
}
void IsConnected(const Args& args) {
  if (Node* node = ThisNode(args))
    args.GetReturnValue().Set(node->IsConnected());
}
// Includes text and comments, unlike children.
void ChildNodes(const Args& args) {
  Node* node = ThisNode(args);
  if (!node)
    return;
  std::vector<Node*> children;
  for (Node* child = node->first_child(); child; child = child->next_sibling())
    children.push_back(child);
  args.GetReturnValue().Set(ToArray(args.GetIsolate(), children));
}
// Null for a document, as the DOM standard asks; other nodes give their text.
void TextContentGetter(const Args& args) {
  if (Node* node = ThisNode(args)) {
    if (node->IsDocument())
      args.GetReturnValue().SetNull();
    else
      SetReturn(args, node->TextContent());
  }
}
void TextContentSetter(const Args& args) {
  Node* node = ThisNode(args);
  std::string text;
  if (!node || !StringArg(args, 0, "textContent", &text))
    return;
  // Assigning null empties the node instead of writing the word "null".
  node->SetTextContent(args[0]->IsNull() ? std::string() : text);
}
// The argument is looked at only once the receiver is known to be good, so a bad call throws a
// single exception. The child is returned, as in the DOM, so that calls can be chained.
void AppendChildMethod(const Args& args) {
  Node* node = ThisNode(args);
  Node* child = node ? NodeArg(args, 0, "appendChild") : nullptr;
  if (!child)
    return;
  std::string error;
  if (!node->AppendChild(child, &error))
    return ThrowMutationError(args.GetIsolate(), "appendChild", error);
  SetReturn(args, child);
}
void InsertBeforeMethod(const Args& args) {
  Node* node = ThisNode(args);
  Node* child = node ? NodeArg(args, 0, "insertBefore") : nullptr;
  if (!child)
    return;
  Node* reference = nullptr;
  // A missing, null or undefined reference stays nullptr. Anything else must be a node, or NodeArg
  // throws and nothing is inserted.
  if (args.Length() > 1 && !args[1]->IsNullOrUndefined()) {
    reference = NodeArg(args, 1, "insertBefore");
    if (!reference)
      return;
  }
  std::string error;
  if (!node->InsertBefore(child, reference, &error))
    return ThrowMutationError(args.GetIsolate(), "insertBefore", error);
  SetReturn(args, child);
}
// The child itself is returned, so a script can keep it and insert it elsewhere.
void RemoveChildMethod(const Args& args) {
  Node* node = ThisNode(args);
  Node* child = node ? NodeArg(args, 0, "removeChild") : nullptr;
  if (!child)
    return;
  std::string error;
  if (!node->RemoveChild(child, &error))
    return ThrowMutationError(args.GetIsolate(), "removeChild", error);
  SetReturn(args, child);
}
void ReplaceChildMethod(const Args& args) {
  Node* node = ThisNode(args);
  Node* child = node ? NodeArg(args, 0, "replaceChild") : nullptr;
  // Arguments are checked from left to right, the second only when the first is a node.
  Node* old_child = child ? NodeArg(args, 1, "replaceChild") : nullptr;
  if (!old_child)
    return;
  std::string error;
  // Must come before the sibling is read and the tree is changed. The wording contains "not a
  // child", which ThrowMutationError turns into NotFoundError.
  if (old_child->parent() != node) {
    return ThrowMutationError(args.GetIsolate(), "replaceChild",
                              "The node to be replaced is not a child of this "
                              "node.");
  }
  Node* next = old_child->next_sibling();
  // The new child may be the very next sibling, and it cannot serve as its own reference. With
  // children A, B, C, replacing B by C moves the reference past C to null; B is removed, C is put
  // at the end, and A, C remain.
  if (next == child)
    next = child->next_sibling();
  // The old child goes first, and the insertion is tried only if that worked. The place was saved
  // above, since a removed node no longer knows its sibling.
  if (!node->RemoveChild(old_child, &error) ||
      !node->InsertBefore(child, next, &error))
    return ThrowMutationError(args.GetIsolate(), "replaceChild", error);
  // The replaced node is returned, not the new one.
  SetReturn(args, old_child);
}
// An argument that is missing or not a node gives false, not an exception.
void ContainsMethod(const Args& args) {
  Node* node = ThisNode(args);
  if (!node)
    return;
  Node* other =
      args.Length() > 0 ? ToNode(args.GetIsolate(), args[0]) : nullptr;
  args.GetReturnValue().Set(other != nullptr && node->Contains(other));
}
void HasChildNodes(const Args& args) {
  if (Node* node = ThisNode(args))
    args.GetReturnValue().Set(node->first_child() != nullptr);
}
void CloneNodeMethod(const Args& args) {
  Node* node = ThisNode(args);
  if (!node)
    return;
  // Without an argument the copy is shallow: the node and its attributes, but no children.
  bool deep = args.Length() > 0 && args[0]->BooleanValue(args.GetIsolate());
  Node* copy = CloneNode(node, node->document(), deep);
  if (!copy) {
    return ThrowDOMException(args.GetIsolate(), "NotSupportedError",
                             "Documents cannot be cloned.");
  }
  // Scripts in a copy are flagged in the same way as those from innerHTML.
  MarkScriptsStarted(copy);
  SetReturn(args, copy);
}

// ----- Element -----

void TagName(const Args& args) {
  if (Element* element = ThisElement(args))
    SetReturn(args, element->NodeName());
}
void LocalName(const Args& args) {
  if (Element* element = ThisElement(args))
    SetReturn(args, element->local_name());
}

// Reflected content attributes; the accessor's data is the attribute name.
void ReflectGetter(const Args& args) {
  Element* element = ThisElement(args);
  if (!element)
    return;
  std::string name = ToStdString(args.GetIsolate(), args.Data());
  // A null pointer means the attribute is absent. It reads as an empty string here, while
  // getAttribute gives null. The text is returned as stored, so src and href are not resolved to
  // full URLs.
  const std::string* value = element->GetAttribute(name);
  SetReturn(args, value ? *value : std::string());
}
// The attribute name needs no check, since it comes from the table in CreateElementTemplate and
// not from the page.
void ReflectSetter(const Args& args) {
  Element* element = ThisElement(args);
  std::string value;
  if (!element || !StringArg(args, 0, "set", &value))
    return;
  element->SetAttribute(ToStdString(args.GetIsolate(), args.Data()), value);
}
// Null tells an absent attribute apart from one that is present but empty.
void GetAttributeMethod(const Args& args) {
  Element* element = ThisElement(args);
  std::string name;
  if (!element || !StringArg(args, 0, "getAttribute", &name))
    return;
  const std::string* value = element->GetAttribute(name);
  if (value)
    SetReturn(args, *value);
  else
    args.GetReturnValue().SetNull();
}
void SetAttributeMethod(const Args& args) {
  Element* element = ThisElement(args);
  std::string name, value;
  // Both arguments are converted before the name is checked, so a failing value is reported ahead
  // of a bad name.
  if (!element || !StringArg(args, 0, "setAttribute", &name) ||
      !StringArg(args, 1, "setAttribute", &value))
    return;
  // Refuses characters that would break the name apart in markup: "data-x" passes, while "a b" and
  // "x=" throw.
  if (name.empty() || name.find_first_of(" \t\n\"'<>/=") != std::string::npos) {
    return ThrowDOMException(
        args.GetIsolate(), "InvalidCharacterError",
        "Failed to execute 'setAttribute' on 'Element': '" + name +
            "' is not a valid attribute name.");
  }
  element->SetAttribute(name, value);
}
void RemoveAttributeMethod(const Args& args) {
  Element* element = ThisElement(args);
  std::string name;
  if (element && StringArg(args, 0, "removeAttribute", &name))
    element->RemoveAttribute(name);
}
void HasAttributeMethod(const Args& args) {
  Element* element = ThisElement(args);
  std::string name;
  if (element && StringArg(args, 0, "hasAttribute", &name))
    args.GetReturnValue().Set(element->HasAttribute(name));
}
// The names come in the order in which the element keeps its attributes.
void GetAttributeNames(const Args& args) {
  Element* element = ThisElement(args);
  if (!element)
    return;
  v8::Isolate* isolate = args.GetIsolate();
  v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Array> names = v8::Array::New(isolate);
  uint32_t i = 0;
  for (const auto& attribute : element->attributes())
    names->Set(context, i++, V8String(isolate, attribute.first)).Check();
  args.GetReturnValue().Set(names);
}
// Takes any Node as receiver because AddQueryMethods installs it for documents as well as
// elements.
void Children(const Args& args) {
  Node* node = ThisNode(args);
  if (!node)
    return;
  std::vector<Node*> children;
  for (Node* child = node->first_child(); child;
       child = child->next_sibling()) {
    if (child->IsElement())
      children.push_back(child);
  }
  args.GetReturnValue().Set(ToArray(args.GetIsolate(), children));
}
// Skips leading text and comments; null is the answer when no element follows them.
void FirstElementChild(const Args& args) {
  Node* node = ThisNode(args);
  if (!node)
    return;
  Node* child = node->first_child();
  while (child && !child->IsElement())
    child = child->next_sibling();
  SetReturn(args, child);
}
void InnerHTMLGetter(const Args& args) {
  if (Element* element = ThisElement(args))
    SetReturn(args, SerializeChildren(element));
}
void InnerHTMLSetter(const Args& args) {
  Element* element = ThisElement(args);
  std::string html;
  if (!element || !StringArg(args, 0, "innerHTML", &html))
    return;
  // The markup is parsed with the element as context before the old children are removed, so the
  // parser still sees the element unchanged.
  std::vector<Node*> nodes = ParseHTMLFragment(html, element);
  element->RemoveAllChildren();
  for (Node* node : nodes) {
    // The flag has to be set before the node enters the tree, so that insertion finds the script
    // already marked as started.
    MarkScriptsStarted(node);
    std::string ignored;
    element->AppendChild(node, &ignored);
  }
}
void OuterHTMLGetter(const Args& args) {
  if (Element* element = ThisElement(args))
    SetReturn(args, SerializeNode(element));
}
// Goes through DispatchEvent with the element as target. The outcome is not passed on, so the
// script gets undefined.
void ClickMethod(const Args& args) {
  if (Element* element = ThisElement(args)) {
    v8::Local<v8::Object> event = CreateEvent(
        args.GetIsolate()->GetCurrentContext(), "click", true, true);
    EventTargetRef target;
    target.node = element;
    DispatchEvent(args.GetIsolate(), target, event);
  }
}

// Shared by Element and Document.
void GetElementsByTagName(const Args& args) {
  Node* node = ThisNode(args);
  std::string name;
  if (!node || !StringArg(args, 0, "getElementsByTagName", &name))
    return;
  std::string error;
  // The tag name is handed to the selector parser. If it does not parse, the result is an empty
  // array, whereas querySelector throws a SyntaxError.
  auto query = SelectorQuery::Parse(name == "*" ? "*" : name, &error);
  std::vector<Node*> found;
  if (query)
    found = AsNodes(query->QueryAll(node));
  args.GetReturnValue().Set(ToArray(args.GetIsolate(), found));
}
void GetElementsByClassName(const Args& args) {
  Node* node = ThisNode(args);
  std::string names;
  if (!node || !StringArg(args, 0, "getElementsByClassName", &names))
    return;
  std::vector<Node*> found;
  // Starts at the first child, so the receiver is never part of its own result.
  for (Node* n = node->first_child(); n; n = n->Traverse(node)) {
    if (!n->IsElement())
      continue;
    // An element must have all the given names. The second flag covers a blank argument: with no
    // names, all would stay true and each element would match.
    bool all = true, any = false;
    size_t i = 0;
    while (i < names.size()) {
      // Cuts out one name per round. For "a  b" the rounds give "a", then an empty piece between
      // the two spaces, which is skipped, then "b".
      size_t end = names.find_first_of(" \t\n", i);
      if (end == std::string::npos)
        end = names.size();
      if (end > i) {
        any = true;
        all =
            all && static_cast<Element*>(n)->HasClass(names.substr(i, end - i));
      }
      i = end + 1;
    }
    if (any && all)
      found.push_back(n);
  }
  args.GetReturnValue().Set(ToArray(args.GetIsolate(), found));
}
// A null result means an exception is already pending, either for the argument or for the
// selector's syntax. Callers simply do nothing then. The method name is used only in the messages.
std::unique_ptr<SelectorQuery> SelectorArg(const Args& args,
                                           const char* method) {
  std::string text;
  if (!StringArg(args, 0, method, &text))
    return nullptr;
  std::string error;
  auto query = SelectorQuery::Parse(text, &error);
  if (!query) {
    ThrowDOMException(
        args.GetIsolate(), "SyntaxError",
        std::string("Failed to execute '") + method + "': " + error);
  }
  return query;
}
void QuerySelector(const Args& args) {
  Node* node = ThisNode(args);
  if (!node)
    return;
  if (auto query = SelectorArg(args, "querySelector"))
    SetReturn(args, query->QueryFirst(node));
}
// The matches are copied into a plain array, which does not follow later changes to the tree.
void QuerySelectorAll(const Args& args) {
  Node* node = ThisNode(args);
  if (!node)
    return;
  if (auto query = SelectorArg(args, "querySelectorAll")) {
    args.GetReturnValue().Set(
        ToArray(args.GetIsolate(), AsNodes(query->QueryAll(node))));
  }
}
// Asks for an Element, since only an element can be tested against a selector; it is therefore
// bound outside AddQueryMethods.
void MatchesMethod(const Args& args) {
  Element* element = ThisElement(args);
  if (!element)
    return;
  if (auto query = SelectorArg(args, "matches"))
    args.GetReturnValue().Set(query->Matches(element));
}

// ----- HTMLIFrameElement -----

WebLocalFrameImpl* ContentFrame(Element* iframe) {
  for (WebLocalFrameImpl* frame : WebLocalFrameImpl::AllFrames()) {
    if (frame->owner_element() == iframe && !frame->detached())
      return frame;
  }
  return nullptr;
}
// The window is returned without an origin test, because by the HTML standard script may hold the
// window of a cross-origin frame. The document is handled more strictly in ContentDocument.
void ContentWindow(const Args& args) {
  Element* element = ThisElement(args);
  if (!element)
    return;
  WebLocalFrameImpl* frame = ContentFrame(element);
  if (frame)
    args.GetReturnValue().Set(frame->WindowObject());
  else
    args.GetReturnValue().SetNull();
}
void ContentDocument(const Args& args) {
  Element* element = ThisElement(args);
  if (!element)
    return;
  WebLocalFrameImpl* frame = ContentFrame(element);
  // The order matters: the access test needs a frame and a document to look at. A refusal looks
  // the same as a missing document, null and no exception.
  if (!frame || !frame->GetDocument() ||
      !BindingSecurity::ShouldAllowAccessTo(
          args.GetIsolate()->GetCurrentContext(), frame->GetDocument())) {
    args.GetReturnValue().SetNull();
    return;
  }
  SetReturn(args, frame->GetDocument());
}

// ----- CharacterData -----

void DataGetter(const Args& args) {
  Node* node = ThisNode(args);
  if (node && node->IsCharacterData())
    SetReturn(args, static_cast<CharacterData*>(node)->data());
}
void DataSetter(const Args& args) {
  Node* node = ThisNode(args);
  std::string text;
  // The kind is tested first, so the argument of a call on the wrong sort of node is never
  // converted.
  if (node && node->IsCharacterData() && StringArg(args, 0, "data", &text))
    node->SetTextContent(text);
}
void LengthGetter(const Args& args) {
  Node* node = ThisNode(args);
  if (node && node->IsCharacterData()) {
    // Counted on the V8 string, in UTF-16 units as script expects, not in bytes of the
    // std::string. A character outside the Basic Multilingual Plane counts as 2.
    args.GetReturnValue().Set(
        V8String(args.GetIsolate(), static_cast<CharacterData*>(node)->data())
            ->Length());
  }
}

// ----- Document -----

void DocumentElement(const Args& args) {
  if (Document* document = ThisDocument(args))
    SetReturn(args, document->documentElement());
}
void Head(const Args& args) {
  if (Document* document = ThisDocument(args))
    SetReturn(args, document->head());
}
void Body(const Args& args) {
  if (Document* document = ThisDocument(args))
    SetReturn(args, document->body());
}
void TitleGetter(const Args& args) {
  if (Document* document = ThisDocument(args))
    SetReturn(args, document->title());
}
// The argument is converted only for a valid document, and a failed conversion leaves the old
// title in place.
void TitleSetter(const Args& args) {
  Document* document = ThisDocument(args);
  std::string title;
  if (document && StringArg(args, 0, "title", &title))
    document->SetTitle(title);
}
// Serves both URL and documentURI. The text is returned even if the URL is not valid.
void URLGetter(const Args& args) {
  if (Document* document = ThisDocument(args))
    SetReturn(args, document->url().possibly_invalid_spec());
}
void ReadyState(const Args& args) {
  Document* document = ThisDocument(args);
  if (!document)
    return;
  static const char* const kStates[] = {"loading", "interactive", "complete"};
  // The state is used as an index, so its values must stay 0, 1 and 2 in the order of the table: 1
  // reads as "interactive".
  SetReturn(args, kStates[document->ready_state()]);
}
void DefaultView(const Args& args) {
  Document* document = ThisDocument(args);
  if (!document)
    return;
  // A document can exist without a frame, and its view is then null.
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromDocument(document);
  if (frame)
    args.GetReturnValue().Set(frame->WindowObject());
  else
    args.GetReturnValue().SetNull();
}
// Takes the frame of this document, not the one of the running script, and shares the object that
// GetLocation keeps on it.
void DocumentLocationGetter(const Args& args) {
  Document* document = ThisDocument(args);
  if (!document)
    return;
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromDocument(document);
  if (frame)
    args.GetReturnValue().Set(GetLocation(frame));
  else
    args.GetReturnValue().SetNull();
}
void DocumentLocationSetter(const Args& args) {
  Document* document = ThisDocument(args);
  // A call without an argument is ignored, not an error. Conversion and URL errors are left to
  // NavigateFromScript.
  if (!document || args.Length() < 1)
    return;
  if (WebLocalFrameImpl* frame = WebLocalFrameImpl::FromDocument(document))
    NavigateFromScript(frame, args[0]);
}
// Sets the frame in each case, also to null, but callers may use it only when a jar is returned.
// The jar is borrowed from the client, so callers do not delete it.
WebCookieJar* CookieJarOf(Document* document, WebLocalFrameImpl** frame_out) {
  WebLocalFrameImpl* frame = WebLocalFrameImpl::FromDocument(document);
  *frame_out = frame;
  if (!frame || !frame->client())
    return nullptr;
  return frame->client()->cookieJar(frame);
}
// The first party is the document of the top frame, so a cookie request from a nested frame
// carries the outer page's URL. Without such a document an empty URL is used.
GURL FirstPartyOf(WebLocalFrameImpl* frame) {
  WebLocalFrameImpl* top = frame->top_impl();
  return top && top->GetDocument() ? top->GetDocument()->url() : GURL();
}
void CookieGetter(const Args& args) {
  Document* document = ThisDocument(args);
  if (!document)
    return;
  // A unique origin has no site to which cookies could belong, so script gets a SecurityError and
  // the jar is not asked.
  if (document->security_origin()->IsUnique()) {
    return ThrowDOMException(args.GetIsolate(), "SecurityError",
                             "Failed to read the 'cookie' property from "
                             "'Document': Access is denied for this document.");
  }
  WebLocalFrameImpl* frame;
  WebCookieJar* jar = CookieJarOf(document, &frame);
  // Without a frame, client or jar the page reads an empty string, as if no cookie were set.
  SetReturn(args,
            jar ? jar->cookies(document->url(), FirstPartyOf(frame)).utf8()
                : std::string());
}
void CookieSetter(const Args& args) {
  Document* document = ThisDocument(args);
  std::string cookie;
  if (!document || !StringArg(args, 0, "cookie", &cookie))
    return;
  // The same rule as for reading, tested before the jar is touched.
  if (document->security_origin()->IsUnique()) {
    return ThrowDOMException(args.GetIsolate(), "SecurityError",
                             "Failed to set the 'cookie' property on "
                             "'Document': Access is denied for this document.");
  }
  WebLocalFrameImpl* frame;
  // The cookie line is passed on as script wrote it, attributes included. With no jar the write is
  // dropped silently.
  if (WebCookieJar* jar = CookieJarOf(document, &frame))
    jar->setCookie(document->url(), FirstPartyOf(frame), cookie);
}
void GetElementByIdMethod(const Args& args) {
  Document* document = ThisDocument(args);
  std::string id;
  if (document && StringArg(args, 0, "getElementById", &id))
    SetReturn(args, document->GetElementById(id));
}
void CreateElementMethod(const Args& args) {
  Document* document = ThisDocument(args);
  std::string name;
  if (!document || !StringArg(args, 0, "createElement", &name))
    return;
  // Refuses the same characters as setAttribute: "my-tag" passes, while an empty name or "<div>"
  // throws.
  if (name.empty() || name.find_first_of(" \t\n<>/=\"'") != std::string::npos) {
    return ThrowDOMException(
        args.GetIsolate(), "InvalidCharacterError",
        "Failed to execute 'createElement' on 'Document': The tag name "
        "provided ('" +
            name + "') is not a valid name.");
  }
  SetReturn(args, document->CreateElement(name));
}
void CreateTextNodeMethod(const Args& args) {
  Document* document = ThisDocument(args);
  std::string data;
  if (document && StringArg(args, 0, "createTextNode", &data))
    SetReturn(args, document->CreateText(data));
}
void CreateCommentMethod(const Args& args) {
  Document* document = ThisDocument(args);
  std::string data;
  if (document && StringArg(args, 0, "createComment", &data))
    SetReturn(args, document->CreateComment(data));
}

// The common base of the interfaces here. Calling the constructor from script throws, and the
// class name is what script sees as the constructor's name. An empty parent gives an interface
// that inherits nothing.
v8::Local<v8::FunctionTemplate> NewInterface(
    V8PerIsolateData* data,
    const char* name,
    v8::Local<v8::FunctionTemplate> parent) {
  v8::Isolate* isolate = data->isolate();
  v8::Local<v8::FunctionTemplate> tmpl =
      v8::FunctionTemplate::New(isolate, IllegalConstructor);
  tmpl->SetClassName(V8String(isolate, name));
  // Wrappers keep their link to the C++ node in internal fields, so room for them must be set
  // before an object is made from the template.
  tmpl->InstanceTemplate()->SetInternalFieldCount(kWrapperFieldCount);
  // Inheriting makes the parent's methods visible through the prototype chain and lets HasInstance
  // in Unwrap accept the derived kind.
  if (!parent.IsEmpty())
    tmpl->Inherit(parent);
  return tmpl;
}

// For both elements and documents. What is added here must accept any Node as receiver, as these
// callbacks do with ThisNode.
void AddQueryMethods(v8::Isolate* isolate,
                     v8::Local<v8::ObjectTemplate> proto) {
  Method(isolate, proto, "getElementsByTagName", GetElementsByTagName);
  Method(isolate, proto, "getElementsByClassName", GetElementsByClassName);
  Method(isolate, proto, "querySelector", QuerySelector);
  Method(isolate, proto, "querySelectorAll", QuerySelectorAll);
  Accessor(isolate, proto, "children", Children);
  Accessor(isolate, proto, "firstElementChild", FirstElementChild);
}

}  // namespace

// The root of the node interfaces; what is bound here is available on elements, character data and
// documents alike.
v8::Local<v8::FunctionTemplate> CreateNodeTemplate(V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  v8::Local<v8::FunctionTemplate> tmpl =
      NewInterface(data, "Node", data->EventTargetTemplate());
  v8::Local<v8::ObjectTemplate> proto = tmpl->PrototypeTemplate();
  static const struct {
    const char* name;
    int value;
  } kTypes[] = {{"ELEMENT_NODE", 1},
                {"TEXT_NODE", 3},
                {"COMMENT_NODE", 8},
                {"DOCUMENT_NODE", 9}};
  // Set on the constructor and on the prototype, so Node.TEXT_NODE and node.TEXT_NODE both give 3.
  // The nodeType getter returns the C++ enum's number, so the enum has to keep the same values.
  for (const auto& type : kTypes) {
    tmpl->Set(isolate, type.name, v8::Integer::New(isolate, type.value));
    proto->Set(isolate, type.name, v8::Integer::New(isolate, type.value));
  }
  Accessor(isolate, proto, "nodeType", NodeType);
  Accessor(isolate, proto, "nodeName", NodeName);
  Accessor(isolate, proto, "nodeValue", NodeValue);
  Accessor(isolate, proto, "parentNode", ParentNode);
  Accessor(isolate, proto, "parentElement", ParentElement);
  Accessor(isolate, proto, "childNodes", ChildNodes);
  Accessor(isolate, proto, "firstChild", FirstChild);
  Accessor(isolate, proto, "lastChild", LastChild);
  Accessor(isolate, proto, "nextSibling", NextSibling);
  Accessor(isolate, proto, "previousSibling", PreviousSibling);
  Accessor(isolate, proto, "ownerDocument", OwnerDocument);
  Accessor(isolate, proto, "isConnected", IsConnected);
  Accessor(isolate, proto, "textContent", TextContentGetter, TextContentSetter);
  Method(isolate, proto, "appendChild", AppendChildMethod);
  Method(isolate, proto, "insertBefore", InsertBeforeMethod);
  Method(isolate, proto, "removeChild", RemoveChildMethod);
  Method(isolate, proto, "replaceChild", ReplaceChildMethod);
  Method(isolate, proto, "contains", ContainsMethod);
  Method(isolate, proto, "hasChildNodes", HasChildNodes);
  Method(isolate, proto, "cloneNode", CloneNodeMethod);
  return tmpl;
}

// Binds the members of all elements to one prototype, which script sees under the name
// HTMLElement.
v8::Local<v8::FunctionTemplate> CreateElementTemplate(V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  v8::Local<v8::FunctionTemplate> tmpl =
      NewInterface(data, "HTMLElement", data->NodeTemplate());
  v8::Local<v8::ObjectTemplate> proto = tmpl->PrototypeTemplate();
  Accessor(isolate, proto, "tagName", TagName);
  Accessor(isolate, proto, "localName", LocalName);
  // A further plain string property needs only a row here. The two columns differ where the DOM
  // name differs, as className reflects "class".
  static const struct {
    const char* property;
    const char* attribute;
  } kReflected[] = {
      {"id", "id"},       {"className", "class"}, {"src", "src"},
      {"href", "href"},   {"name", "name"},       {"type", "type"},
      {"value", "value"}, {"title", "title"},     {"alt", "alt"},
      {"rel", "rel"},     {"target", "target"}};
  for (const auto& reflected : kReflected) {
    // The attribute name becomes the callback data that ReflectGetter and ReflectSetter read back.
    Accessor(isolate, proto, reflected.property, ReflectGetter, ReflectSetter,
             V8String(isolate, reflected.attribute));
  }
  Accessor(isolate, proto, "innerHTML", InnerHTMLGetter, InnerHTMLSetter);
  Accessor(isolate, proto, "outerHTML", OuterHTMLGetter);
  Method(isolate, proto, "getAttribute", GetAttributeMethod);
  Method(isolate, proto, "setAttribute", SetAttributeMethod);
  Method(isolate, proto, "removeAttribute", RemoveAttributeMethod);
  Method(isolate, proto, "hasAttribute", HasAttributeMethod);
  Method(isolate, proto, "getAttributeNames", GetAttributeNames);
  Method(isolate, proto, "matches", MatchesMethod);
  Method(isolate, proto, "click", ClickMethod);
  AddQueryMethods(isolate, proto);
  return tmpl;
}

// Only iframes get these two accessors; the rest comes from the element template.
v8::Local<v8::FunctionTemplate> CreateIFrameElementTemplate(
    V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  v8::Local<v8::FunctionTemplate> tmpl =
      NewInterface(data, "HTMLIFrameElement", data->ElementTemplate());
  v8::Local<v8::ObjectTemplate> proto = tmpl->PrototypeTemplate();
  Accessor(isolate, proto, "contentWindow", ContentWindow);
  Accessor(isolate, proto, "contentDocument", ContentDocument);
  return tmpl;
}

v8::Local<v8::FunctionTemplate> CreateCharacterDataTemplate(
    V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  v8::Local<v8::FunctionTemplate> tmpl =
      NewInterface(data, "CharacterData", data->NodeTemplate());
  v8::Local<v8::ObjectTemplate> proto = tmpl->PrototypeTemplate();
  Accessor(isolate, proto, "data", DataGetter, DataSetter);
  Accessor(isolate, proto, "length", LengthGetter);
  return tmpl;
}

// Adds no members of its own. The separate template gives text nodes their own class name and lets
// instanceof tell them from comments.
v8::Local<v8::FunctionTemplate> CreateTextTemplate(V8PerIsolateData* data) {
  return NewInterface(data, "Text", data->CharacterDataTemplate());
}

v8::Local<v8::FunctionTemplate> CreateCommentTemplate(V8PerIsolateData* data) {
  return NewInterface(data, "Comment", data->CharacterDataTemplate());
}

// Nodes are created through the methods bound here, since the constructors throw. The query
// methods are added again because a document is not an element and inherits only from Node.
v8::Local<v8::FunctionTemplate> CreateDocumentTemplate(V8PerIsolateData* data) {
  v8::Isolate* isolate = data->isolate();
  v8::Local<v8::FunctionTemplate> tmpl =
      NewInterface(data, "HTMLDocument", data->NodeTemplate());
  v8::Local<v8::ObjectTemplate> proto = tmpl->PrototypeTemplate();
  Accessor(isolate, proto, "documentElement", DocumentElement);
  Accessor(isolate, proto, "head", Head);
  Accessor(isolate, proto, "body", Body);
  Accessor(isolate, proto, "title", TitleGetter, TitleSetter);
  Accessor(isolate, proto, "URL", URLGetter);
  Accessor(isolate, proto, "documentURI", URLGetter);
  Accessor(isolate, proto, "readyState", ReadyState);
  Accessor(isolate, proto, "defaultView", DefaultView);
  // Has a setter, so that assigning a string to document.location navigates.
  Accessor(isolate, proto, "location", DocumentLocationGetter,
           DocumentLocationSetter);
  Accessor(isolate, proto, "cookie", CookieGetter, CookieSetter);
  Method(isolate, proto, "getElementById", GetElementByIdMethod);
  Method(isolate, proto, "createElement", CreateElementMethod);
  Method(isolate, proto, "createTextNode", CreateTextNodeMethod);
  Method(isolate, proto, "createComment", CreateCommentMethod);
  AddQueryMethods(isolate, proto);
  return tmpl;
}

}  // namespace blink
