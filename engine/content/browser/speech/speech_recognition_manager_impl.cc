// The engine's speech-recognition manager. A session asks the delegate on
// the IO thread whether it may run; then it needs a microphone and hears
// what the user says (the desktop's speech.say), one result at a time.

#include <map>
#include <memory>

#include "base/bind.h"
#include "base/logging.h"
#include "base/synchronization/lock.h"
#include "base/values.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/media_capture_devices.h"
#include "content/public/browser/speech_recognition_manager.h"
#include "content/public/common/content_client.h"
#include "ui/desktop/desktop.h"
#include "ui/desktop/desktop_event_names.h"

namespace content {

namespace {

// Not owned. While set, it wins over the delegate that the browser client would make.
SpeechRecognitionManagerDelegate* g_test_delegate = nullptr;

// A session stays in the map from CreateSession until it fails, is aborted, or has delivered the
// one result of a non-continuous session. Listeners are called with the lock released, because
// base::Lock is not recursive and a listener may call back into the manager, for example to abort.
class SpeechRecognitionManagerImpl : public SpeechRecognitionManager,
                                     public ui::Desktop::EventObserver {
 public:
  SpeechRecognitionManagerImpl() = default;

  int CreateSession(const SpeechRecognitionSessionConfig& config,
                    SpeechRecognitionEventListener* listener) override {
    base::AutoLock lock(lock_);
    // Ids start at 1 and are not reused, so a late answer for an ended session cannot hit a newer
    // one.
    const int id = next_id_++;
    sessions_[id] = Session{config, listener, false};
    return id;
  }

  void StartSession(int session_id) override {
    // Nothing can grant permission without a delegate, so the session fails at once. Otherwise
    // this call just asks, and OnCheckDone does the actual start.
    SpeechRecognitionManagerDelegate* delegate = Delegate();
    if (!delegate) {
      Fail(session_id, "not-allowed");
      return;
    }
    // The delegate answers on the IO thread; the session goes on here.
    auto on_answer = [](int session_id, bool ask_user, bool allowed) {
      // The session travels as an id rather than a pointer, so an abort during the check is
      // noticed later. No prompt is shown here, so "ask the user" counts as a refusal: ask_user
      // true with allowed true gives false.
      BrowserThread::PostTask(
          BrowserThread::UI, FROM_HERE,
          base::Bind(
              [](int session_id, bool allowed) {
                static_cast<SpeechRecognitionManagerImpl*>(GetInstance())
                    ->OnCheckDone(session_id, allowed);
              },
              session_id, allowed && !ask_user));
    };
    // If the IO thread does not take the task no answer will come, so the session is failed here
    // instead of waiting forever.
    if (!BrowserThread::PostTask(
            BrowserThread::IO, FROM_HERE,
            base::Bind(
                [](SpeechRecognitionManagerDelegate* delegate, int session_id,
                   base::Callback<void(bool, bool)> callback) {
                  delegate->CheckRecognitionIsAllowed(session_id, callback);
                },
                delegate, session_id,
                base::Callback<void(bool, bool)>(
                    base::Bind(on_answer, session_id))))) {
      Fail(session_id, "not-allowed");
    }
  }

  void AbortSession(int session_id) override {
    // The listener hears nothing about an abort. A check still under way finds no session in
    // OnCheckDone and stops.
    base::AutoLock lock(lock_);
    sessions_.erase(session_id);
  }

  SpeechRecognitionSessionContext GetSessionContext(
      int session_id) const override {
    base::AutoLock lock(lock_);
    auto it = sessions_.find(session_id);
    return it == sessions_.end() ? SpeechRecognitionSessionContext()
                                 : it->second.config.initial_context;
  }

  // ui::Desktop::EventObserver:
  void OnDesktopEvent(const std::string& event,
                      const base::DictionaryValue& fields) override {
    if (event != ui::desktop_events::kSpeech)
      return;
    // A field missing from the event leaves its default here: an empty transcript or a confidence
    // of 0.
    std::string transcript;
    double confidence = 0;
    fields.GetString("transcript", &transcript);
    fields.GetDouble("confidence", &confidence);
    // The ids are copied under the lock and served after it, since a listener may add or erase
    // sessions and so disturb a walk over the map.
    std::vector<int> listening;
    {
      base::AutoLock lock(lock_);
      for (const auto& entry : sessions_) {
        if (entry.second.started)
          listening.push_back(entry.first);
      }
    }
    for (int id : listening) {
      // A listener served earlier in this loop may have aborted this session, so it is looked up
      // anew.
      SpeechRecognitionEventListener* listener = ListenerOf(id);
      if (!listener)
        continue;
      listener->OnRecognitionResult(id, transcript, confidence);
      bool continuous = false;
      {
        // The result call may have aborted the session too; then there is no end to report.
        base::AutoLock lock(lock_);
        auto it = sessions_.find(id);
        if (it == sessions_.end())
          continue;
        continuous = it->second.config.continuous;
        if (!continuous)
          sessions_.erase(it);
      }
      if (!continuous)
        listener->OnRecognitionEnd(id);
    }
  }

 private:
  struct Session {
    SpeechRecognitionSessionConfig config;
    SpeechRecognitionEventListener* listener = nullptr;
    // Set by OnCheckDone. Until then speech events pass the session by.
    bool started = false;
  };

  SpeechRecognitionManagerDelegate* Delegate() {
    if (g_test_delegate)
      return g_test_delegate;
    // Records the attempt, not its outcome: a client that returned null is not asked a second
    // time.
    if (!delegate_made_) {
      delegate_made_ = true;
      ContentBrowserClient* client =
          GetContentClient() ? GetContentClient()->browser() : nullptr;
      if (client)
        delegate_.reset(client->CreateSpeechRecognitionManagerDelegate());
    }
    return delegate_.get();
  }

  SpeechRecognitionEventListener* ListenerOf(int session_id) {
    base::AutoLock lock(lock_);
    auto it = sessions_.find(session_id);
    return it == sessions_.end() ? nullptr : it->second.listener;
  }

  void Fail(int session_id, const char* error) {
    // The listener is fetched before the erase that would lose it. An unknown session fails
    // silently.
    SpeechRecognitionEventListener* listener = ListenerOf(session_id);
    {
      base::AutoLock lock(lock_);
      sessions_.erase(session_id);
    }
    if (!listener)
      return;
    listener->OnRecognitionError(session_id, error);
    listener->OnRecognitionEnd(session_id);
  }

  void OnCheckDone(int session_id, bool allowed) {
    if (!ListenerOf(session_id))
      return;
    if (!allowed) {
      Fail(session_id, "not-allowed");
      return;
    }
    // Tested after permission, so a refused session reports "not-allowed" even on a machine with
    // no microphone.
    if (MediaCaptureDevices::GetInstance()->GetAudioCaptureDevices().empty()) {
      Fail(session_id, "audio-capture");
      return;
    }
    // One registration serves all sessions and stays in place after they end.
    if (!observing_) {
      ui::Desktop::Get()->AddEventObserver(this);
      observing_ = true;
    }
    // The lock was free since the check at the top, so the session may be gone by now and is found
    // again.
    SpeechRecognitionEventListener* listener = nullptr;
    {
      base::AutoLock lock(lock_);
      auto it = sessions_.find(session_id);
      if (it == sessions_.end())
        return;
      it->second.started = true;
      listener = it->second.listener;
    }
    listener->OnRecognitionStart(session_id);
  }

  mutable base::Lock lock_;
  std::map<int, Session> sessions_;
  int next_id_ = 1;
  std::unique_ptr<SpeechRecognitionManagerDelegate> delegate_;
  bool delegate_made_ = false;
  bool observing_ = false;
};

}  // namespace

// static
SpeechRecognitionManager* SpeechRecognitionManager::GetInstance() {
  // Made on first use and not deleted, so tasks posted back from the IO thread still find it.
  static auto* manager = new SpeechRecognitionManagerImpl();
  return manager;
}

// static
void SpeechRecognitionManager::SetDelegateForTesting(
    SpeechRecognitionManagerDelegate* delegate) {
  g_test_delegate = delegate;
}

}  // namespace content
