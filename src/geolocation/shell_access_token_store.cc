#include "src/geolocation/shell_access_token_store.h"

#include "base/bind.h"
#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "base/thread_task_runner_handle.h"
#include "content/public/browser/browser_thread.h"
#include "net/url_request/url_request_context_getter.h"
#include "src/shell_browser_context.h"

namespace content {

// No location server is reachable; the provider still asks with a token.
const char ShellAccessTokenStore::kPlaceholderToken[] =
    "quorvel-location-token";

ShellAccessTokenStore::ShellAccessTokenStore(
    ShellBrowserContext* browser_context)
    : browser_context_(browser_context) {}

ShellAccessTokenStore::~ShellAccessTokenStore() = default;

// static
AccessTokenStore::AccessTokenSet ShellAccessTokenStore::PlaceholderTokens() {
  AccessTokenSet tokens;
  tokens[GURL()] = base::ASCIIToUTF16(kPlaceholderToken);
  return tokens;
}

void ShellAccessTokenStore::LoadAccessTokens(
    const LoadAccessTokensCallback& callback) {
  scoped_refptr<base::SingleThreadTaskRunner> origin =
      base::ThreadTaskRunnerHandle::Get();
  scoped_refptr<ShellAccessTokenStore> self(this);
  if (!BrowserThread::PostTask(
          BrowserThread::UI, FROM_HERE,
          base::Bind(
              [](scoped_refptr<ShellAccessTokenStore> self,
                 scoped_refptr<base::SingleThreadTaskRunner> origin,
                 LoadAccessTokensCallback callback) {
                self->GetRequestContextOnUIThread();
                origin->PostTask(
                    FROM_HERE,
                    base::Bind(
                        &ShellAccessTokenStore::RespondOnOriginatingThread,
                        self, callback));
              },
              self, origin, callback))) {
    // No UI thread (the browser is going): the tokens without a context.
    callback.Run(PlaceholderTokens(), nullptr);
  }
}

void ShellAccessTokenStore::GetRequestContextOnUIThread() {
  if (browser_context_)
    system_request_context_ = browser_context_->GetRequestContext();
}

void ShellAccessTokenStore::RespondOnOriginatingThread(
    const LoadAccessTokensCallback& callback) {
  callback.Run(PlaceholderTokens(), system_request_context_.get());
  system_request_context_ = nullptr;
}

void ShellAccessTokenStore::SaveAccessToken(
    const GURL& server_url,
    const base::string16& access_token) {
  // The placeholder stays: no server hands out tokens here.
  VLOG(1) << "Ignored an access token for "
          << server_url.possibly_invalid_spec();
}

}  // namespace content
