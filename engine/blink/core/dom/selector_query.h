// Copyright (c) The qv authors.
// SelectorQuery: the selectors querySelector() understands: groups
// separated by ",", of compound selectors joined by descendant (blank) or
// child (">") combinators; a compound is an optional tag or "*", then any
// of "#id", ".class", "[attr]", "[attr=value]" (value bare or quoted).

#ifndef BLINK_CORE_DOM_SELECTOR_QUERY_H_
#define BLINK_CORE_DOM_SELECTOR_QUERY_H_

#include <memory>
#include <string>
#include <vector>

namespace blink {

class Element;
class Node;

class SelectorQuery {
 public:
  // Null, with |error| set, when |text| is not a selector we understand.
  static std::unique_ptr<SelectorQuery> Parse(const std::string& text,
                                              std::string* error);
  ~SelectorQuery();

  bool Matches(const Element* element) const;
  // Descendants of |root| that match, in document order.
  Element* QueryFirst(const Node* root) const;
  std::vector<Element*> QueryAll(const Node* root) const;

 private:
  struct Compound {
    std::string tag;  // empty or "*": any
    std::vector<std::string> ids;
    std::vector<std::string> classes;
    struct AttributeTest {
      std::string name;
      bool has_value = false;
      std::string value;
    };
    std::vector<AttributeTest> attributes;
    // How this compound relates to the one before it (to its left).
    enum Combinator { kNone, kDescendant, kChild } combinator = kNone;
  };
  using Complex = std::vector<Compound>;

  SelectorQuery() = default;
  static bool MatchesCompound(const Compound& compound, const Element* element);
  static bool MatchesComplex(const Complex& complex,
                             size_t index,
                             const Element* element);

  std::vector<Complex> groups_;
};

}  // namespace blink

#endif  // BLINK_CORE_DOM_SELECTOR_QUERY_H_
