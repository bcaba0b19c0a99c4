// Copyright (c) The qv authors.

#include "blink/core/dom/selector_query.h"

#include "base/strings/string_util.h"
#include "blink/core/dom/element.h"

namespace blink {

namespace {

// Parses selector text into groups of compounds, then tests elements against them from right to
// left. Parse moves a Parser cursor over the text and gives up with null at the first thing it
// cannot read. Matches accepts an element as soon as one group fits; MatchesComplex starts at a
// group's last compound and recurses up through the ancestors. QueryFirst and QueryAll feed it the
// elements that Node::Traverse finds below the root. Bytes from 0x80 up count as name characters,
// so UTF-8 names stay whole.
bool IsNameChar(char c) {
  return base::IsAsciiAlpha(c) || base::IsAsciiDigit(c) || c == '-' ||
         c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// A cursor that keeps a reference to the text, which must outlive it. Peek answers '\0' at the
// end, so callers can compare characters without testing AtEnd first.
class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Advance() { ++pos_; }
  bool SkipBlanks() {
    bool skipped = false;
    while (!AtEnd() && base::IsAsciiWhitespace(Peek())) {
      Advance();
      skipped = true;
    }
    return skipped;
  }
  std::string Name() {
    size_t start = pos_;
    while (!AtEnd() && IsNameChar(Peek()))
      Advance();
    return text_.substr(start, pos_ - start);
  }
  // A quoted value runs to the next quote of the same kind, with a backslash taken as an ordinary
  // character. It may be empty, while an empty bare value fails.
  bool QuotedOrBare(std::string* out) {
    char quote = Peek();
    if (quote == '"' || quote == '\'') {
      Advance();
      size_t start = pos_;
      while (!AtEnd() && Peek() != quote)
        Advance();
      if (AtEnd())
        return false;
      *out = text_.substr(start, pos_ - start);
      Advance();
      return true;
    }
    *out = Name();
    return !out->empty();
  }

 private:
  const std::string& text_;
  size_t pos_ = 0;
};

}  // namespace

SelectorQuery::~SelectorQuery() = default;

// static
std::unique_ptr<SelectorQuery> SelectorQuery::Parse(const std::string& text,
                                                    std::string* error) {
  std::unique_ptr<SelectorQuery> query(new SelectorQuery());
  // The message is set up front so that each early null return already carries it; success clears
  // it.
  Parser p(text);
  *error = "'" + text + "' is not a valid selector.";
  p.SkipBlanks();
  Complex complex;
  // A combinator is read after one compound but stored in the next. "ul > li.a, p" gives one group
  // of ul (kNone) and li.a (kChild), and a second group of p (kNone).
  Compound::Combinator pending = Compound::kNone;
  while (true) {
    Compound compound;
    compound.combinator = pending;
    bool any = false;
    if (p.Peek() == '*') {
      p.Advance();
      compound.tag = "*";
      any = true;
    } else if (IsNameChar(p.Peek())) {
      compound.tag = base::ToLowerASCII(p.Name());
      any = true;
    }
    while (true) {
      char c = p.Peek();
      if (c == '#' || c == '.') {
        p.Advance();
        std::string name = p.Name();
        if (name.empty())
          return nullptr;
        (c == '#' ? compound.ids : compound.classes).push_back(name);
        any = true;
      } else if (c == '[') {
        p.Advance();
        p.SkipBlanks();
        Compound::AttributeTest test;
        test.name = base::ToLowerASCII(p.Name());
        if (test.name.empty())
          return nullptr;
        p.SkipBlanks();
        if (p.Peek() == '=') {
          p.Advance();
          p.SkipBlanks();
          test.has_value = true;
          if (!p.QuotedOrBare(&test.value))
            return nullptr;
          p.SkipBlanks();
        }
        if (p.Peek() != ']')
          return nullptr;
        p.Advance();
        compound.attributes.push_back(test);
        any = true;
      } else {
        break;
      }
    }
    // Refuses an empty compound, which covers an empty text, ",a", "a," and "a >".
    if (!any)
      return nullptr;
    complex.push_back(compound);
    // Remembered because a blank is a combinator just when nothing stronger follows: "a b" is a
    // descendant, "a > b" a child, and "a " simply ends.
    bool blank = p.SkipBlanks();
    if (p.AtEnd() || p.Peek() == ',') {
      query->groups_.push_back(complex);
      complex.clear();
      pending = Compound::kNone;
      if (p.AtEnd())
        break;
      p.Advance();
      p.SkipBlanks();
      continue;
    }
    if (p.Peek() == '>') {
      p.Advance();
      p.SkipBlanks();
      pending = Compound::kChild;
    } else if (blank) {
      pending = Compound::kDescendant;
    } else {
      return nullptr;
    }
  }
  if (query->groups_.empty())
    return nullptr;
  error->clear();
  return query;
}

// static
bool SelectorQuery::MatchesCompound(const Compound& compound,
                                    const Element* element) {
  if (!compound.tag.empty() && compound.tag != "*" &&
      compound.tag != element->local_name())
    return false;
  for (const auto& id : compound.ids) {
    if (element->GetIdAttribute() != id)
      return false;
  }
  for (const auto& class_name : compound.classes) {
    if (!element->HasClass(class_name))
      return false;
  }
  for (const auto& test : compound.attributes) {
    const std::string* value = element->GetAttribute(test.name);
    // Without a value the attribute's presence is enough; with one, the whole value must be equal,
    // case included.
    if (!value || (test.has_value && *value != test.value))
      return false;
  }
  return true;
}

// static
bool SelectorQuery::MatchesComplex(const Complex& complex,
                                   size_t index,
                                   const Element* element) {
  const Compound& compound = complex[index];
  if (!MatchesCompound(compound, element))
    return false;
  if (index == 0)
    return true;
  // The combinator ties this compound to the one at index - 1, so it decides where that one is
  // looked for.
  if (compound.combinator == Compound::kChild) {
    Element* parent = element->ParentElement();
    return parent && MatchesComplex(complex, index - 1, parent);
  }
  // Tries further ancestors when the nearest fit fails to its left. For "a > b c" with a, b, x, b,
  // c nested in that order, the inner b has parent x and fails, but the outer b succeeds.
  for (Element* ancestor = element->ParentElement(); ancestor;
       ancestor = ancestor->ParentElement()) {
    if (MatchesComplex(complex, index - 1, ancestor))
      return true;
  }
  return false;
}

bool SelectorQuery::Matches(const Element* element) const {
  for (const auto& complex : groups_) {
    // Parse stores no empty group, so size() - 1 does not wrap.
    if (MatchesComplex(complex, complex.size() - 1, element))
      return true;
  }
  return false;
}

Element* SelectorQuery::QueryFirst(const Node* root) const {
  // The root itself is not tested, yet the left-hand compounds may match it or ancestors above it.
  for (Node* node = root->first_child(); node; node = node->Traverse(root)) {
    if (node->IsElement() && Matches(static_cast<Element*>(node)))
      return static_cast<Element*>(node);
  }
  return nullptr;
}

std::vector<Element*> SelectorQuery::QueryAll(const Node* root) const {
  std::vector<Element*> found;
  // The walk meets a node once, so an element that fits several groups is listed once.
  for (Node* node = root->first_child(); node; node = node->Traverse(root)) {
    if (node->IsElement() && Matches(static_cast<Element*>(node)))
      found.push_back(static_cast<Element*>(node));
  }
  return found;
}

}  // namespace blink
