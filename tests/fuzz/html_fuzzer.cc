// The HTML path: gumbo's tree walked into the flat tree operations the
// page's document builder takes, for whole documents and for fragments in
// a few contexts. Every element opened is closed and names are never empty
// (the walk is iterative: any depth is the heap's, never the stack's).

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "base/logging.h"
#include "blink/core/html/html_tree_ops.h"

namespace {

class CheckingSink : public blink::HTMLTreeOpsSink {
 public:
  ~CheckingSink() override { CHECK_EQ(depth_, 0); }

  void StartElement(blink::HTMLNamespace ns,
                    const std::string& local_name,
                    const Attributes& attributes,
                    int line) override {
    CHECK(!local_name.empty());
    CHECK_GE(line, 0);
    ++depth_;
  }
  void EndElement() override {
    CHECK_GT(depth_, 0);
    --depth_;
  }
  void Text(const std::string& text) override {}
  void Comment(const std::string& data) override {}
  void Doctype(const std::string& name,
               const std::string& public_id,
               const std::string& system_id) override {}

 private:
  int depth_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string html(reinterpret_cast<const char*>(data), size);
  {
    CheckingSink sink;
    blink::ParseHTMLDocumentToOps(html, &sink);
  }
  // One fragment context per input (chosen by its first byte), so that deep
  // inputs stay fast enough to fuzz.
  static const char* const kContexts[] = {"div",    "table", "template",
                                          "select", "svg",   "unknown-name"};
  const char* context =
      kContexts[size ? data[0] % (sizeof(kContexts) / sizeof(kContexts[0]))
                     : 0];
  CheckingSink sink;
  blink::ParseHTMLFragmentToOps(html, context, &sink);
  return 0;
}
