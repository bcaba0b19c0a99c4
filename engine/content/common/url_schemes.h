// The URL schemes every process knows: the engine's own and the ones the
// embedder's content client adds.

#ifndef CONTENT_COMMON_URL_SCHEMES_H_
#define CONTENT_COMMON_URL_SCHEMES_H_

#include <string>
#include <vector>

namespace content {

// Registers the embedder's standard schemes with the URL library. Called
// once per process, after the content client is installed.
void RegisterContentSchemes();

// Schemes whose pages can be saved.
const std::vector<std::string>& GetSavableSchemes();

}  // namespace content

#endif  // CONTENT_COMMON_URL_SCHEMES_H_
