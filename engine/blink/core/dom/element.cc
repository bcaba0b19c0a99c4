// Copyright (c) The qv authors.

#include "blink/core/dom/element.h"

#include "base/strings/string_util.h"
#include "blink/core/dom/document.h"

namespace blink {

// Keeps an element's attributes as a plain list in the order they were added and searches it from
// the front. Names are lower-cased both when stored and when looked up, so case never matters to
// callers. Each change is made first and then reported to the document, which decides whether its
// client hears of it.
Element::Element(Document* document, const std::string& local_name)
    : Node(document, kElementNode), local_name_(local_name) {}

Element::~Element() = default;

std::string Element::NodeName() const {
  return base::ToUpperASCII(local_name_);
}

// The result points into attributes_, so it must not be kept across a call that adds or removes an
// attribute. Null means absent, which differs from an empty value.
const std::string* Element::GetAttribute(const std::string& name) const {
  std::string lower = base::ToLowerASCII(name);
  for (const auto& attribute : attributes_) {
    if (attribute.first == lower)
      return &attribute.second;
  }
  return nullptr;
}

bool Element::HasAttribute(const std::string& name) const {
  return GetAttribute(name) != nullptr;
}

void Element::SetAttribute(const std::string& name, const std::string& value) {
  std::string lower = base::ToLowerASCII(name);
  bool found = false;
  for (auto& attribute : attributes_) {
    if (attribute.first == lower) {
      // Overwriting in place keeps the attribute's position in the list.
      attribute.second = value;
      found = true;
      break;
    }
  }
  if (!found)
    attributes_.emplace_back(lower, value);
  // Sent even when the new value equals the old one.
  if (document())
    document()->NotifyAttributeChanged(this, lower);
}

bool Element::RemoveAttribute(const std::string& name) {
  std::string lower = base::ToLowerASCII(name);
  for (auto it = attributes_.begin(); it != attributes_.end(); ++it) {
    if (it->first == lower) {
      // Invalidates the iterator, so the loop must end here; the notice uses the saved name.
      attributes_.erase(it);
      if (document())
        document()->NotifyAttributeChanged(this, lower);
      return true;
    }
  }
  return false;
}

std::string Element::GetIdAttribute() const {
  const std::string* id = GetAttribute("id");
  return id ? *id : std::string();
}

bool Element::HasClass(const std::string& class_name) const {
  const std::string* classes = GetAttribute("class");
  if (!classes || class_name.empty())
    return false;
  size_t i = 0;
  const std::string& text = *classes;
  while (i < text.size()) {
    while (i < text.size() && base::IsAsciiWhitespace(text[i]))
      ++i;
    size_t start = i;
    while (i < text.size() && !base::IsAsciiWhitespace(text[i]))
      ++i;
    // Compares whole words: in "navbar  nav", "nav" fails against the first word and matches the
    // second. A class_name containing white space never matches.
    if (i > start && text.compare(start, i - start, class_name) == 0)
      return true;
  }
  return false;
}

bool Element::IsVoidElement() const {
  static const char* const kVoid[] = {
      "area",  "base", "br",   "col",   "embed",  "hr",    "img",
      "input", "link", "meta", "param", "source", "track", "wbr"};
  for (const char* name : kVoid) {
    // An exact comparison, which relies on local_name_ being lower-case.
    if (local_name_ == name)
      return true;
  }
  return false;
}

}  // namespace blink
