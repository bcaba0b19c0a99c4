// Copyright (c) The qv authors.
// Element: an HTML element with its attributes in source order.

#ifndef BLINK_CORE_DOM_ELEMENT_H_
#define BLINK_CORE_DOM_ELEMENT_H_

#include <string>
#include <utility>
#include <vector>

#include "blink/core/dom/node.h"

namespace blink {

class Element : public Node {
 public:
  using Attribute = std::pair<std::string, std::string>;

  Element(Document* document, const std::string& local_name);
  ~Element() override;

  // Lower-case, as parsed.
  const std::string& local_name() const { return local_name_; }
  std::string NodeName() const override;

  const std::vector<Attribute>& attributes() const { return attributes_; }
  // Names are matched lower-cased, as HTML documents do.
  const std::string* GetAttribute(const std::string& name) const;
  bool HasAttribute(const std::string& name) const;
  void SetAttribute(const std::string& name, const std::string& value);
  bool RemoveAttribute(const std::string& name);

  std::string GetIdAttribute() const;
  bool HasClass(const std::string& class_name) const;

  // Elements with no end tag (<br>, <img>, <input>, ...).
  bool IsVoidElement() const;

  // Scripts run once: set when the parser or an insertion has run it.
  bool script_already_started() const { return script_already_started_; }
  void set_script_already_started() { script_already_started_ = true; }

  // The line of the start tag in its document's source (1-based; 0 when
  // made by script).
  int source_line() const { return source_line_; }
  void set_source_line(int line) { source_line_ = line; }

 private:
  std::string local_name_;
  std::vector<Attribute> attributes_;
  bool script_already_started_ = false;
  int source_line_ = 0;
};

}  // namespace blink

#endif  // BLINK_CORE_DOM_ELEMENT_H_
