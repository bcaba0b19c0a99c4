// Copyright (c) The qv authors.

#include "blink/core/html/html_tree_ops.h"

#include <gumbo.h>

#include "base/strings/string_util.h"

namespace blink {

namespace {

// Parses HTML with gumbo and replays the finished tree to a sink as a flat run of calls. Both
// entry points run the parser with Options(), hand a root to WalkChildren() and then free gumbo's
// output. The walk opens each element with its namespace, name and attributes, reports what is
// inside it and closes it; the root itself is not reported. The text and names it reads belong to
// gumbo's output, so the walk has to be over before that is destroyed.
std::string LocalNameOf(const GumboElement& element) {
  std::string name;
  if (element.tag != GUMBO_TAG_UNKNOWN) {
    name = gumbo_normalized_tagname(element.tag);
  } else {
    GumboStringPiece original = element.original_tag;
    // Narrows the piece in place from the whole tag to its name: "<My-Tag a=1>" becomes "My-Tag",
    // which is then lowered to "my-tag".
    gumbo_tag_from_original_text(&original);
    name = base::ToLowerASCII(std::string(original.data, original.length));
  }
  if (element.tag_namespace == GUMBO_NAMESPACE_SVG) {
    // SVG keeps its camel-case names (foreignObject, linearGradient).
    GumboStringPiece piece = {name.data(), name.size()};
    // Null means that the name has no special SVG spelling, and the lower-case one stays.
    if (const char* adjusted = gumbo_normalize_svg_tagname(&piece))
      name = adjusted;
  }
  return name;
}

std::string AttributeNameOf(const GumboAttribute& attribute) {
  std::string name = attribute.name;
  const char* prefix = nullptr;
  switch (attribute.attr_namespace) {
    case GUMBO_ATTR_NAMESPACE_XLINK:
      prefix = "xlink:";
      break;
    case GUMBO_ATTR_NAMESPACE_XML:
      prefix = "xml:";
      break;
    case GUMBO_ATTR_NAMESPACE_XMLNS:
      // The plain "xmlns" attribute is in this namespace too and takes no prefix, while a name
      // such as "xlink" becomes "xmlns:xlink".
      if (name != "xmlns")
        prefix = "xmlns:";
      break;
    case GUMBO_ATTR_NAMESPACE_NONE:
      break;
  }
  // A name that already has a colon is left alone, so no prefix is written twice.
  if (prefix && name.find(':') == std::string::npos)
    name = prefix + name;
  return name;
}

HTMLNamespace NamespaceOf(const GumboElement& element) {
  switch (element.tag_namespace) {
    case GUMBO_NAMESPACE_SVG:
      return HTMLNamespace::kSVG;
    case GUMBO_NAMESPACE_MATHML:
      return HTMLNamespace::kMathML;
    case GUMBO_NAMESPACE_HTML:
      break;
  }
  return HTMLNamespace::kHTML;
}

// Iterative, so that deep trees cost heap, not stack.
void WalkChildren(const GumboNode* root, HTMLTreeOpsSink* sink) {
  struct Frame {
    const GumboVector* children;
    unsigned next;
  };
  std::vector<Frame> stack;
  auto children_of = [](const GumboNode* node) {
    return node->type == GUMBO_NODE_DOCUMENT ? &node->v.document.children
                                             : &node->v.element.children;
  };
  stack.push_back({children_of(root), 0});
  // One buffer serves every element: a sink that wants the attributes after StartElement() returns
  // has to copy them.
  HTMLTreeOpsSink::Attributes attributes;
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next >= top.children->length) {
      stack.pop_back();
      // The last frame popped is the root's, for which no StartElement() was sent. Leaving it out
      // keeps starts and ends in pairs.
      if (!stack.empty())
        sink->EndElement();
      continue;
    }
    // The index moves on before the push below, which may move the stack's storage and leave |top|
    // dangling.
    auto* node = static_cast<const GumboNode*>(top.children->data[top.next++]);
    switch (node->type) {
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE: {
        const GumboElement& element = node->v.element;
        attributes.clear();
        for (unsigned i = 0; i < element.attributes.length; ++i) {
          auto* attribute =
              static_cast<const GumboAttribute*>(element.attributes.data[i]);
          attributes.emplace_back(AttributeNameOf(*attribute),
                                  attribute->value);
        }
        sink->StartElement(NamespaceOf(element), LocalNameOf(element),
                           attributes,
                           static_cast<int>(element.start_pos.line));
        // The next turns of the loop walk this frame. A childless element is popped at once, so
        // its end directly follows its start.
        stack.push_back({&element.children, 0});
        break;
      }
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_CDATA:
      case GUMBO_NODE_WHITESPACE:
        sink->Text(node->v.text.text);
        break;
      case GUMBO_NODE_COMMENT:
        sink->Comment(node->v.text.text);
        break;
      case GUMBO_NODE_DOCUMENT:
        break;
    }
  }
}

// Parse errors are not recorded: gumbo copies the stack of open elements
// into each one, which makes deep trees cost memory quadratic in depth.
GumboOptions Options() {
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  return options;
}

}  // namespace

void ParseHTMLDocumentToOps(const std::string& html, HTMLTreeOpsSink* sink) {
  GumboOptions options = Options();
  GumboOutput* output =
      gumbo_parse_with_options(&options, html.data(), html.size());
  if (!output)
    return;
  const GumboDocument& document = output->document->v.document;
  // The doctype is kept in fields of the document and is not one of its children, so it is
  // reported here, ahead of the walk.
  if (document.has_doctype) {
    sink->Doctype(document.name, document.public_identifier,
                  document.system_identifier);
  }
  WalkChildren(output->document, sink);
  gumbo_destroy_output(&options, output);
}

void ParseHTMLFragmentToOps(const std::string& html,
                            const std::string& context_local_name,
                            HTMLTreeOpsSink* sink,
                            int context_namespace) {
  GumboOptions options = Options();
  GumboTag tag = gumbo_tag_enum(context_local_name.c_str());
  bool unknown = tag == GUMBO_TAG_UNKNOWN || tag == GUMBO_TAG_LAST;
  switch (context_namespace) {
    case 1:
      options.fragment_namespace = GUMBO_NAMESPACE_SVG;
      options.fragment_context = unknown ? GUMBO_TAG_SVG : tag;
      break;
    case 2:
      options.fragment_namespace = GUMBO_NAMESPACE_MATHML;
      options.fragment_context = unknown ? GUMBO_TAG_MATH : tag;
      break;
    default:
      options.fragment_namespace = GUMBO_NAMESPACE_HTML;
      options.fragment_context = unknown ? GUMBO_TAG_DIV : tag;
  }
  GumboOutput* output =
      gumbo_parse_with_options(&options, html.data(), html.size());
  if (!output)
    return;
  // A fragment parse puts the nodes under an <html> root element.
  WalkChildren(output->root, sink);
  gumbo_destroy_output(&options, output);
}

}  // namespace blink
