// The engine's location service. Callbacks are added and called on the UI
// thread. The network location provider runs on the geolocation thread: it
// loads its access tokens from the browser client's token store, asks the
// location service with them (the desktop's: no network is reachable) and
// asks again whenever the desktop's position changes.

#ifndef CONTENT_BROWSER_GEOLOCATION_GEOLOCATION_PROVIDER_H_
#define CONTENT_BROWSER_GEOLOCATION_GEOLOCATION_PROVIDER_H_

#include <map>
#include <memory>
#include <string>

#include "base/callback.h"
#include "base/memory/ref_counted.h"
#include "base/threading/thread.h"
#include "content/public/browser/access_token_store.h"
#include "ui/desktop/desktop.h"

namespace content {

struct Geoposition {
  bool valid = false;
  double latitude = 0;
  double longitude = 0;
  double accuracy = 0;
  // Milliseconds since the epoch.
  double timestamp = 0;
};

class GeolocationProvider : public ui::Desktop::EventObserver {
 public:
  using LocationUpdateCallback = base::Callback<void(const Geoposition&)>;

  static GeolocationProvider* GetInstance();

  // UI thread. The callback hears the newest position (now when one is
  // known) and each later one.
  int AddLocationUpdateCallback(const LocationUpdateCallback& callback);
  void RemoveLocationUpdateCallback(int id);

  // The tokens the network location provider loaded (any thread; empty
  // before the first load).
  AccessTokenStore::AccessTokenSet GetLoadedAccessTokens() const;
  // Ends the geolocation thread (the browser is going).
  void Shutdown();

  // ui::Desktop::EventObserver (UI thread):
  void OnDesktopEvent(const std::string& event,
                      const base::DictionaryValue& fields) override;

 private:
  GeolocationProvider();
  ~GeolocationProvider() override;

  void StartOnUI();
  // Geolocation thread.
  void LoadTokensOnGeolocationThread();
  void OnTokensLoaded(const AccessTokenStore::AccessTokenSet& tokens,
                      net::URLRequestContextGetter* context_getter);
  void RequestPositionOnGeolocationThread();
  // UI thread.
  void AskLocationService(AccessTokenStore::AccessTokenSet tokens);
  void NotifyCallbacks(const Geoposition& position);

  std::unique_ptr<base::Thread> thread_;
  scoped_refptr<AccessTokenStore> token_store_;
  mutable base::Lock lock_;
  AccessTokenStore::AccessTokenSet tokens_;
  bool tokens_loaded_ = false;
  bool observing_desktop_ = false;
  std::map<int, LocationUpdateCallback> callbacks_;
  int next_id_ = 1;
  Geoposition last_position_;
  bool has_position_ = false;
};

}  // namespace content

#endif  // CONTENT_BROWSER_GEOLOCATION_GEOLOCATION_PROVIDER_H_
