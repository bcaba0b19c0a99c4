/*
 * Keeps the process-wide list of savable schemes and adds the embedder's schemes to it and to the
 * URL library.
 */
#include "content/common/url_schemes.h"

#include "content/public/common/content_client.h"
#include "url/url_util.h"

namespace content {

namespace {

std::vector<std::string>& SavableSchemes() {
  // Built on first use and never deleted, so references to it stay valid through process exit.
  static auto* schemes = new std::vector<std::string>{"http", "https", "file",
                                                      "filesystem", "ftp"};
  return *schemes;
}

}  // namespace

void RegisterContentSchemes() {
  ContentClient* client = GetContentClient();
  if (!client)
    return;
  std::vector<std::string> standard, savable;
  client->AddAdditionalSchemes(&standard, &savable);
  for (const std::string& scheme : standard)
    url::AddStandardScheme(scheme.c_str());
  // Appends without checking for duplicates, so a second registration would list these schemes
  // twice.
  for (const std::string& scheme : savable)
    SavableSchemes().push_back(scheme);
}

const std::vector<std::string>& GetSavableSchemes() {
  return SavableSchemes();
}

}  // namespace content
