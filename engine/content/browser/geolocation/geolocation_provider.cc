/*
 * Delivers positions to registered callbacks by passing work between two threads. The first
 * callback starts the geolocation thread, which loads the access tokens and then posts back to the
 * UI thread, where the desktop is asked and the callbacks run. A position change event re-enters
 * this path after the token step. Only the tokens and their loaded flag are guarded by the lock;
 * callbacks and the last position stay on the UI thread.
 */
#include "content/browser/geolocation/geolocation_provider.h"

#include "base/bind.h"
#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "base/thread_task_runner_handle.h"
#include "base/time/time.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/common/content_client.h"
#include "ui/desktop/desktop_event_names.h"

namespace content {

// static
GeolocationProvider* GeolocationProvider::GetInstance() {
  // Never deleted, so tasks bound with base::Unretained(this) still find the object when they run.
  static auto* provider = new GeolocationProvider();
  return provider;
}

GeolocationProvider::GeolocationProvider() = default;
GeolocationProvider::~GeolocationProvider() = default;

int GeolocationProvider::AddLocationUpdateCallback(
    const LocationUpdateCallback& callback) {
  // Ids count up from 1 and are not reused, so removing an old id twice cannot drop a newer
  // callback.
  const int id = next_id_++;
  callbacks_[id] = callback;
  // When the thread already runs this requests nothing new, which is why a later callback is given
  // the saved position below.
  StartOnUI();
  if (has_position_) {
    // The newest position now, from a task, as a new request would get it.
    const Geoposition position = last_position_;
    base::ThreadTaskRunnerHandle::Get()->PostTask(
        FROM_HERE, base::Bind(
                       [](int id, Geoposition position) {
                         GeolocationProvider* self = GetInstance();
                         // Looked up again by id, because the callback may have been removed
                         // between the post and this task.
                         auto it = self->callbacks_.find(id);
                         if (it != self->callbacks_.end())
                           it->second.Run(position);
                       },
                       id, position));
  }
  return id;
}

void GeolocationProvider::RemoveLocationUpdateCallback(int id) {
  callbacks_.erase(id);
}

AccessTokenStore::AccessTokenSet GeolocationProvider::GetLoadedAccessTokens()
    const {
  base::AutoLock lock(lock_);
  return tokens_;
}

void GeolocationProvider::Shutdown() {
  if (observing_desktop_ && ui::Desktop::HasInstance()) {
    ui::Desktop::Get()->RemoveEventObserver(this);
  }
  // AskLocationService tasks still queued on the UI thread see this flag and return without using
  // the desktop.
  observing_desktop_ = false;
  // Stop waits for the thread to end. The token store is read on that thread, so it is released
  // only afterwards.
  if (thread_)
    thread_->Stop();
  thread_.reset();
  token_store_ = nullptr;
  callbacks_.clear();
}

void GeolocationProvider::StartOnUI() {
  // Checked apart from the thread: if the thread failed to start, the next added callback tries
  // again without registering the observer twice.
  if (!observing_desktop_) {
    ui::Desktop::Get()->AddEventObserver(this);
    observing_desktop_ = true;
  }
  if (thread_)
    return;
  thread_ = std::make_unique<base::Thread>("Chrome_GeolocationThread");
  if (!thread_->Start()) {
    LOG(ERROR) << "The geolocation thread did not start";
    thread_.reset();
    return;
  }
  ContentBrowserClient* client =
      GetContentClient() ? GetContentClient()->browser() : nullptr;
  // Set before the task is posted, since that task reads it on the other thread.
  token_store_ = client ? client->CreateAccessTokenStore() : nullptr;
  thread_->task_runner()->PostTask(
      FROM_HERE, base::Bind(&GeolocationProvider::LoadTokensOnGeolocationThread,
                            base::Unretained(this)));
}

void GeolocationProvider::LoadTokensOnGeolocationThread() {
  if (!token_store_) {
    // An empty set still has to pass through OnTokensLoaded: until tokens_loaded_ is true, no
    // position is requested.
    OnTokensLoaded(AccessTokenStore::AccessTokenSet(), nullptr);
    return;
  }
  token_store_->LoadAccessTokens(
      base::Bind(&GeolocationProvider::OnTokensLoaded, base::Unretained(this)));
}

void GeolocationProvider::OnTokensLoaded(
    const AccessTokenStore::AccessTokenSet& tokens,
    net::URLRequestContextGetter* context_getter) {
  {
    base::AutoLock lock(lock_);
    tokens_ = tokens;
    tokens_loaded_ = true;
  }
  VLOG(1) << "The network location provider has " << tokens.size()
          << " access tokens";
  // Called after the lock's scope has closed, because it takes lock_ itself and base::Lock is not
  // recursive.
  RequestPositionOnGeolocationThread();
}

void GeolocationProvider::RequestPositionOnGeolocationThread() {
  AccessTokenStore::AccessTokenSet tokens;
  {
    base::AutoLock lock(lock_);
    // A desktop event can arrive before the tokens do. Dropping it loses nothing, as
    // OnTokensLoaded makes a request of its own.
    if (!tokens_loaded_)
      return;
    tokens = tokens_;
  }
  BrowserThread::PostTask(BrowserThread::UI, FROM_HERE,
                          base::Bind(&GeolocationProvider::AskLocationService,
                                     base::Unretained(this), tokens));
}

void GeolocationProvider::AskLocationService(
    AccessTokenStore::AccessTokenSet tokens) {
  // Shutdown may have run since this task was posted.
  if (!observing_desktop_)
    return;
  // One request per server, with that server's token; the default server
  // (the empty URL) when there are none.
  if (tokens.empty())
    tokens[GURL()] = base::string16();
  ui::Desktop::Geoposition found;
  // Every server is asked, but the first valid answer in the map's order wins: with answers
  // invalid, A, B the result is A.
  for (const auto& token : tokens) {
    ui::Desktop::Geoposition answer = ui::Desktop::Get()->RequestGeoposition(
        token.first.possibly_invalid_spec(), base::UTF16ToUTF8(token.second));
    if (answer.valid && !found.valid)
      found = answer;
  }
  Geoposition position;
  position.valid = found.valid;
  position.latitude = found.latitude;
  position.longitude = found.longitude;
  position.accuracy = found.accuracy;
  position.timestamp = base::Time::Now().ToJsTime();
  NotifyCallbacks(position);
}

void GeolocationProvider::NotifyCallbacks(const Geoposition& position) {
  // An invalid result still reaches the callbacks below, but it does not replace the last good
  // position kept for later ones.
  if (position.valid) {
    last_position_ = position;
    has_position_ = true;
  }
  // Callbacks may remove themselves.
  std::map<int, LocationUpdateCallback> callbacks = callbacks_;
  // The loop walks the copy and checks the live map: if callback 1 removes callback 2, then 2 is
  // skipped and 3 still runs. Callbacks added meanwhile wait for the next position.
  for (const auto& entry : callbacks) {
    if (callbacks_.count(entry.first))
      entry.second.Run(position);
  }
}

void GeolocationProvider::OnDesktopEvent(const std::string& event,
                                         const base::DictionaryValue& fields) {
  // There is no thread to post to after Shutdown or a failed start.
  if (event != ui::desktop_events::kGeopositionChange || !thread_)
    return;
  // The machine moved: the network location provider asks again.
  thread_->task_runner()->PostTask(
      FROM_HERE,
      base::Bind(&GeolocationProvider::RequestPositionOnGeolocationThread,
                 base::Unretained(this)));
}

}  // namespace content
