// The manifest's reader: the engine's JSON reader in the modes the system
// uses, and what the manifest code does with a parsed root (write it back
// out, read the "node-remote" list). A value read, written and read again
// must come back equal.

#include <stddef.h>
#include <stdint.h>

#include <memory>
#include <string>

#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/values.h"
#include "url/url_pattern.h"
#include "url/url_pattern_set.h"

namespace {

void CheckRoundTrip(const base::Value& value) {
  std::string json;
  if (!base::JSONWriter::Write(value, &json))
    return;
  std::unique_ptr<base::Value> again = base::JSONReader::Read(json);
  CHECK(again) << "written JSON does not parse: " << json;
  std::string json_again;
  CHECK(base::JSONWriter::Write(*again, &json_again));
  CHECK_EQ(json, json_again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (int options : {base::JSON_PARSE_RFC, base::JSON_ALLOW_TRAILING_COMMAS}) {
    int code = 0;
    std::string message;
    int line = 0, column = 0;
    std::unique_ptr<base::Value> value = base::JSONReader::ReadAndReturnError(
        input, options, &code, &message, &line, &column);
    if (!value) {
      CHECK_NE(code, 0);
      continue;
    }
    CheckRoundTrip(*value);
    base::DictionaryValue* root = nullptr;
    if (value->GetAsDictionary(&root)) {
      std::string node_remote;
      if (root->GetString("node-remote", &node_remote)) {
        URLPatternSet patterns;
        std::string error;
        URLPatternSet::ParseList(node_remote, URLPattern::SCHEME_ALL, &patterns,
                                 &error);
      }
    }
  }
  return 0;
}
