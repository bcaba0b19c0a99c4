// Copyright (c) The qv authors.
// The HTML parser's output as a flat sequence of tree operations, the form
// in which the JavaScript document builder takes a parsed document or
// fragment (docs/page_engine_dom.md, "Parser"). gumbo parses; the walk
// below reports elements (with namespace and adjusted names), text,
// comments and the doctype in document order.

#ifndef BLINK_CORE_HTML_HTML_TREE_OPS_H_
#define BLINK_CORE_HTML_HTML_TREE_OPS_H_

#include <string>
#include <utility>
#include <vector>

namespace blink {

enum class HTMLNamespace { kHTML = 0, kSVG = 1, kMathML = 2 };

class HTMLTreeOpsSink {
 public:
  using Attributes = std::vector<std::pair<std::string, std::string>>;
  // |line| is the start tag's line in the source (1-based).
  virtual void StartElement(HTMLNamespace ns,
                            const std::string& local_name,
                            const Attributes& attributes,
                            int line) = 0;
  virtual void EndElement() = 0;
  virtual void Text(const std::string& text) = 0;
  virtual void Comment(const std::string& data) = 0;
  virtual void Doctype(const std::string& name,
                       const std::string& public_id,
                       const std::string& system_id) = 0;

 protected:
  virtual ~HTMLTreeOpsSink() = default;
};

// A whole document. The walk is iterative: a tree of any depth costs heap,
// never stack (the builder reads the ops iteratively too).
void ParseHTMLDocumentToOps(const std::string& html, HTMLTreeOpsSink* sink);

// The children |html| gets as the content of an element named
// |context_local_name| in |context_namespace| (0 HTML, 1 SVG, 2 MathML, as
// in the ops) (innerHTML, insertAdjacentHTML). Unknown context names parse
// as a <div>'s content, or an <svg>'s or <math>'s in those namespaces.
void ParseHTMLFragmentToOps(const std::string& html,
                            const std::string& context_local_name,
                            HTMLTreeOpsSink* sink,
                            int context_namespace = 0);

}  // namespace blink

#endif  // BLINK_CORE_HTML_HTML_TREE_OPS_H_
