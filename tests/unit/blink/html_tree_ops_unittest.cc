// Copyright (c) The qv authors.
// The HTML parser's tree operations on hostile fragments: foreign elements
// that carry HTML names (<svg><html>, a fragment's <svg><head>) never steer
// the parser into document-level modes, and ends of body never assume a
// body that a fragment does not have.

#include <string>

#include "blink/core/html/html_tree_ops.h"
#include "gtest/gtest.h"

namespace blink {
namespace {

// The ops as a compact tree: "<svg:a>text</>", "<!c>".
class RecordingSink : public HTMLTreeOpsSink {
 public:
  void StartElement(HTMLNamespace ns,
                    const std::string& local_name,
                    const Attributes& attributes,
                    int line) override {
    static const char* const kPrefixes[] = {"", "svg:", "math:"};
    out_ +=
        "<" + std::string(kPrefixes[static_cast<int>(ns)]) + local_name + ">";
  }
  void EndElement() override { out_ += "</>"; }
  void Text(const std::string& text) override { out_ += text; }
  void Comment(const std::string& data) override { out_ += "<!" + data + ">"; }
  void Doctype(const std::string& name,
               const std::string& public_id,
               const std::string& system_id) override {}

  const std::string& out() const { return out_; }

 private:
  std::string out_;
};

std::string Fragment(const std::string& html,
                     const std::string& context,
                     int context_namespace = 0) {
  RecordingSink sink;
  ParseHTMLFragmentToOps(html, context, &sink, context_namespace);
  return sink.out();
}

TEST(HTMLTreeOpsTest, ForeignElementsWithHTMLNamesStayInContent) {
  const struct {
    const char* html;
    const char* context;
    int context_namespace;
    const char* ops;
  } kCases[] = {
      {"<svg><html><foreignObject><select><select></body>x", "div", 0,
       "<svg:svg><svg:html><svg:foreignObject><select></>x</></></>"},
      {"<svg><head><foreignObject><select><select></body>", "div", 0,
       "<svg:svg><svg:head><svg:foreignObject><select></></></></>"},
      {"<math><head><mi><select><select></body>", "div", 0,
       "<math:math><math:head><math:mi><select></></></></>"},
      {"<svg><html><foreignObject><table></table></html>", "table", 0,
       "<svg:svg><svg:html><svg:foreignObject></></></>"},
      {"<svg><html><foreignObject><select><select></body>", "template", 0,
       "<svg:svg><svg:html><svg:foreignObject><select></></></></>"},
      {"<html><foreignObject><select><select></body>", "svg", 1,
       "<svg:html><svg:foreignObject><select></></></>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.html);
    EXPECT_EQ(c.ops, Fragment(c.html, c.context, c.context_namespace));
  }
}

TEST(HTMLTreeOpsTest, ContextsStillChooseTheirModes) {
  // The modes that HTML contexts and elements choose are unchanged (a
  // table ignores a nested <table> start; a select drops other elements).
  EXPECT_EQ("<tbody><tr><td>a</></></>",
            Fragment("<tr><td>a</td></tr>", "table"));
  EXPECT_EQ("<option>ab</>", Fragment("<option>a<div>b</div>", "select"));
  EXPECT_EQ("<head></><body>x</>", Fragment("x", "html"));
  EXPECT_EQ("a</body>", Fragment("a</body>", "textarea"));
}

}  // namespace
}  // namespace blink
