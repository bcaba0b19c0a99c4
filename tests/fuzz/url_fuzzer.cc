// The URL parser: canonicalisation is a fixed point. A valid URL parsed
// again from its spec is valid and has the same spec, whether it came from
// an absolute string or from resolving a reference against a base; and
// as a reference, it resolves to itself.

#include <stddef.h>
#include <stdint.h>

#include <string>

#include "base/logging.h"
#include "url/gurl.h"

namespace {

void CheckFixedPoint(const GURL& url) {
  if (!url.is_valid())
    return;
  const GURL again(url.spec());
  CHECK(again.is_valid()) << "canonical URL does not parse: " << url.spec();
  CHECK_EQ(again.spec(), url.spec());
  CHECK_EQ(url.GetOrigin().is_valid(), again.GetOrigin().is_valid());
  // A canonical absolute URL resolves to itself against any base.
  const GURL resolved = GURL("http://base.example/a/b?c#d").Resolve(url.spec());
  CHECK(resolved.is_valid()) << url.spec();
  CHECK_EQ(resolved.spec(), url.spec());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  CheckFixedPoint(GURL(input));
  static const char* const kBases[] = {
      "http://host.example:8080/a/b/c?q#r", "file:///home/user/app/index.html",
      "app://abcdef/sub/page.html", "qv://blank"};
  for (const char* base : kBases)
    CheckFixedPoint(GURL(base).Resolve(input));
  return 0;
}
