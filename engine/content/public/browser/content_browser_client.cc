/*
 * Default answers for an embedder that overrides nothing: renderer processes may be shared,
 * geolocation is refused, and the optional helper objects are null.
 */
#include "content/public/browser/content_browser_client.h"

#include "content/public/browser/access_token_store.h"
#include "content/public/browser/speech_recognition_manager.h"

namespace content {

BrowserMainParts* ContentBrowserClient::CreateBrowserMainParts(
    const MainFunctionParams& parameters) {
  return nullptr;
}

bool ContentBrowserClient::ShouldTryToUseExistingProcessHost(
    BrowserContext* context,
    const GURL& url) {
  return true;
}

// Accepts any host for any site, so an embedder that must keep sites apart has to override this.
bool ContentBrowserClient::IsSuitableHost(RenderProcessHost* process_host,
                                          const GURL& site_url) {
  return true;
}

// A fixed value; the system's locale is not consulted.
std::string ContentBrowserClient::GetApplicationLocale() {
  return "en-US";
}

PlatformNotificationService*
ContentBrowserClient::GetPlatformNotificationService() {
  return nullptr;
}

DevToolsManagerDelegate* ContentBrowserClient::GetDevToolsManagerDelegate() {
  return nullptr;
}

// Returning a scoped_refptr, even a null one, needs the complete AccessTokenStore type, hence the
// include above.
scoped_refptr<AccessTokenStore> ContentBrowserClient::CreateAccessTokenStore() {
  return nullptr;
}

// Refuses without looking at the contents or the origin, so access requires an override.
bool ContentBrowserClient::AllowGeolocation(WebContents* web_contents,
                                            const GURL& origin) {
  return false;
}

SpeechRecognitionManagerDelegate*
ContentBrowserClient::CreateSpeechRecognitionManagerDelegate() {
  return nullptr;
}

}  // namespace content
