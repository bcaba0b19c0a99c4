// Copyright (c) The qv authors.

#include "blink/core/layout/user_sheet.h"

#include <ctype.h>

#include <algorithm>
#include <vector>

namespace blink {

namespace {

// Filters CSS text with a small recursive scanner, without building a style tree. Two free
// functions each run a temporary Scanner over the whole sheet, and whether a media callback was
// given picks the mode. Rules() reads a prelude, then recurses, collects declarations or skips the
// block. All methods advance one shared cursor, so each must leave it just past what it handled.
// Output is rebuilt text: comments are dropped and spacing changes.
class Scanner {
 public:
  using Matches = std::function<bool(const std::string&)>;
  // With |matches|, resolves @media rules and keeps every declaration;
  // without, keeps the !important declarations of every rule.
  Scanner(const std::string& css, const Matches* matches)
      : css_(css), matches_(matches) {}

  // Rules until the end, or until the '}' that closes the block they are
  // in (|nested|).
  std::string Rules(bool nested) {
    std::string out;
    while (i_ < css_.size()) {
      if (css_[i_] == '}') {
        ++i_;
        if (nested)
          return out;
        continue;
      }
      std::string prelude;
      const char end = Until("{;}", &prelude);
      if (end != '{') {
        // A statement (@import, @charset) or the end: nothing important.
        if (end == ';')
          ++i_;
        // When Until() answered 0 the cursor is already at the end, so this ends the loop.
        continue;
      }
      ++i_;
      const std::string head = Trim(prelude);
      if (head.empty()) {
        SkipBlock();
        continue;
      }
      if (head[0] == '@') {
        if (matches_ && StartsWith(head, "@media")) {
          // The block is read before the query is tested, because the cursor must pass its '}'
          // even when the result is discarded. Nested @media rules are resolved in the same call,
          // so inner rules survive only if each enclosing query matches too.
          const std::string inner = Rules(true);
          if ((*matches_)(Trim(head.substr(6))))
            out += inner;
        } else if (!matches_ && (StartsWith(head, "@media") ||
                                 StartsWith(head, "@supports"))) {
          const std::string inner = Rules(true);
          if (!inner.empty())
            out += head + " {" + inner + "}\n";
        } else {
          SkipBlock();
        }
        continue;
      }
      std::string kept;
      for (const std::string& declaration : Declarations()) {
        if (matches_ || Important(declaration))
          kept += declaration + ";";
      }
      if (!kept.empty())
        out += head + " {" + kept + "}\n";
    }
    return out;
  }

 private:
  // Copies into |out| up to the first of |stops| outside strings, comments
  // and brackets; answers it (0 at the end) without consuming it.
  char Until(const char* stops, std::string* out) {
    int depth = 0;
    while (i_ < css_.size()) {
      const char c = css_[i_];
      if (c == '/' && i_ + 1 < css_.size() && css_[i_ + 1] == '*') {
        const size_t close = css_.find("*/", i_ + 2);
        i_ = close == std::string::npos ? css_.size() : close + 2;
        continue;
      }
      if (c == '"' || c == '\'') {
        const size_t start = i_++;
        while (i_ < css_.size() && css_[i_] != c) {
          if (css_[i_] == '\\')
            ++i_;
          ++i_;
        }
        // An unclosed string, or one ending in a backslash, can push the cursor beyond the text;
        // the clamp keeps the substr() and later reads in range.
        i_ = std::min(i_ + 1, css_.size());
        *out += css_.substr(start, i_ - start);
        continue;
      }
      // Stops count only at depth 0, so the ';' in url(data:a;b) does not split a declaration.
      if (depth == 0) {
        for (const char* s = stops; *s; ++s) {
          if (c == *s)
            return c;
        }
      }
      if (c == '(' || c == '[')
        ++depth;
      else if ((c == ')' || c == ']') && depth > 0)
        --depth;
      *out += c;
      ++i_;
    }
    return 0;
  }

  // The declarations of the block just opened, up to its '}'.
  std::vector<std::string> Declarations() {
    std::vector<std::string> out;
    while (i_ < css_.size()) {
      std::string declaration;
      const char end = Until(";}{", &declaration);
      if (!Trim(declaration).empty())
        out.push_back(Trim(declaration));
      if (end == '{') {
        // Nested blocks are no declarations.
        ++i_;
        SkipBlock();
        continue;
      }
      // The closing '}' is consumed here too, so Rules() resumes after the block. A last
      // declaration without ';' has already been stored.
      if (end)
        ++i_;
      if (end != ';')
        break;
    }
    return out;
  }

  // Past the '}' that closes the block just opened.
  void SkipBlock() {
    int depth = 1;
    while (i_ < css_.size() && depth > 0) {
      std::string ignored;
      const char end = Until("{}", &ignored);
      if (!end)
        break;
      depth += end == '{' ? 1 : -1;
      ++i_;
    }
  }

  // Expects trimmed text and matches backwards, ignoring case. For "color:red ! important", end
  // goes from 21 to 12, then to 11 past the space, and the character at 10 is '!'.
  static bool Important(const std::string& declaration) {
    size_t end = declaration.size();
    const std::string word = "important";
    if (end < word.size())
      return false;
    for (size_t k = 0; k < word.size(); ++k) {
      if (tolower(static_cast<unsigned char>(
              declaration[end - word.size() + k])) != word[k]) {
        return false;
      }
    }
    end -= word.size();
    while (end > 0 && isspace(static_cast<unsigned char>(declaration[end - 1])))
      --end;
    return end > 0 && declaration[end - 1] == '!';
  }

  static bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
  }

  static std::string Trim(const std::string& text) {
    size_t start = 0;
    size_t end = text.size();
    while (start < end && isspace(static_cast<unsigned char>(text[start])))
      ++start;
    while (end > start && isspace(static_cast<unsigned char>(text[end - 1])))
      --end;
    return text.substr(start, end - start);
  }

  // Held by reference, so the text must outlive the Scanner.
  const std::string& css_;
  const Matches* matches_;
  size_t i_ = 0;
};

}  // namespace

std::string ImportantDeclarationsOf(const std::string& css) {
  return Scanner(css, nullptr).Rules(false);
}

// With a callback accepting "print", "@media print{p{top:0}}" becomes "p {top:0;}" and a newline,
// without the @media wrapper.
std::string ResolveMediaRules(
    const std::string& css,
    const std::function<bool(const std::string& query)>& matches) {
  return Scanner(css, &matches).Rules(false);
}

}  // namespace blink
