// Copyright (c) The qv authors.

#include "blink/core/html/html_serializer.h"

#include "blink/core/dom/element.h"

namespace blink {

namespace {

// Turns a DOM subtree back into HTML text by recursive descent, appending to one output string.
// Serialize() writes the markup of one node and goes through SerializeChildrenInto() for what lies
// inside it, so the two call each other down the tree and use stack in proportion to its depth.
// Text and attribute values pass through AppendEscaped(), except text whose parent is a raw-text
// element, which goes out as it is.
void AppendEscaped(const std::string& text,
                   bool in_attribute,
                   std::string* out) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '&') {
      *out += "&amp;";
    } else if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
      *out += "&nbsp;";
      // A no-break space is the two bytes C2 A0 in UTF-8. The loop stands on the first, so the
      // second is skipped here and does not go out as a stray byte.
      ++i;
    } else if (in_attribute && c == '"') {
      *out += "&quot;";
    } else if (!in_attribute && c == '<') {
      *out += "&lt;";
    } else if (!in_attribute && c == '>') {
      *out += "&gt;";
    } else {
      *out += c;
    }
  }
}

bool IsRawTextElement(const Node* node) {
  static const char* const kRaw[] = {
      "script", "style", "xmp", "iframe", "noembed", "noframes", "plaintext"};
  for (const char* name : kRaw) {
    if (node->IsElementNamed(name))
      return true;
  }
  return false;
}

void Serialize(const Node* node, std::string* out);

void SerializeChildrenInto(const Node* node, std::string* out) {
  for (const Node* child = node->first_child(); child;
       child = child->next_sibling())
    Serialize(child, out);
}

void Serialize(const Node* node, std::string* out) {
  switch (node->type()) {
    case Node::kTextNode: {
      const auto* text = static_cast<const CharacterData*>(node);
      // The choice rests on the direct parent, so a script's text node comes out unescaped even
      // when SerializeNode() is called on it alone.
      if (node->parent() && IsRawTextElement(node->parent()))
        *out += text->data();
      else
        AppendEscaped(text->data(), false, out);
      break;
    }
    case Node::kCommentNode:
      *out += "<!--" + static_cast<const CharacterData*>(node)->data() + "-->";
      break;
    case Node::kDocumentNode:
      SerializeChildrenInto(node, out);
      break;
    case Node::kElementNode: {
      const auto* element = static_cast<const Element*>(node);
      *out += "<" + element->local_name();
      for (const auto& attribute : element->attributes()) {
        *out += " " + attribute.first + "=\"";
        AppendEscaped(attribute.second, true, out);
        *out += "\"";
      }
      *out += ">";
      // A void element has no end tag, and children that script may have given it are not written.
      if (element->IsVoidElement())
        break;
      SerializeChildrenInto(node, out);
      *out += "</" + element->local_name() + ">";
      break;
    }
  }
}

}  // namespace

std::string SerializeChildren(const Node* node) {
  std::string out;
  SerializeChildrenInto(node, &out);
  return out;
}

std::string SerializeNode(const Node* node) {
  std::string out;
  Serialize(node, &out);
  return out;
}

}  // namespace blink
