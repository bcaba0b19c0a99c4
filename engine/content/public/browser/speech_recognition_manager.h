// The speech-recognition manager: sessions of pages' recognitions, which
// its delegate allows or not, and which hear what the user says into the
// microphone. Sessions are made and driven on the UI thread; the delegate
// is asked on the IO thread.

#ifndef CONTENT_PUBLIC_BROWSER_SPEECH_RECOGNITION_MANAGER_H_
#define CONTENT_PUBLIC_BROWSER_SPEECH_RECOGNITION_MANAGER_H_

#include <string>

#include "base/callback.h"

namespace content {

struct SpeechRecognitionSessionContext {
  int render_process_id = 0;
  int render_view_id = 0;
};

struct SpeechRecognitionSessionConfig {
  std::string language;
  bool continuous = false;
  bool interim_results = false;
  SpeechRecognitionSessionContext initial_context;
};

// What a session tells its page.
class SpeechRecognitionEventListener {
 public:
  virtual void OnRecognitionStart(int session_id) = 0;
  virtual void OnRecognitionResult(int session_id,
                                   const std::string& transcript,
                                   double confidence) = 0;
  // "not-allowed", "audio-capture", "aborted", ...
  virtual void OnRecognitionError(int session_id, const std::string& error) = 0;
  virtual void OnRecognitionEnd(int session_id) = 0;

 protected:
  virtual ~SpeechRecognitionEventListener() {}
};

class SpeechRecognitionManagerDelegate {
 public:
  virtual ~SpeechRecognitionManagerDelegate() {}
  // IO thread: whether the session may run, and whether the user must be
  // asked first; |callback| (ask_user, is_allowed) runs on the IO thread.
  virtual void CheckRecognitionIsAllowed(
      int session_id,
      base::Callback<void(bool ask_user, bool is_allowed)> callback) = 0;
};

class SpeechRecognitionManager {
 public:
  static SpeechRecognitionManager* GetInstance();
  // The manager's delegate (from the browser client); tests may set one.
  static void SetDelegateForTesting(SpeechRecognitionManagerDelegate* delegate);

  virtual ~SpeechRecognitionManager() {}
  // UI thread. |listener| must outlive the session or abort it first.
  virtual int CreateSession(const SpeechRecognitionSessionConfig& config,
                            SpeechRecognitionEventListener* listener) = 0;
  virtual void StartSession(int session_id) = 0;
  // Ends the session without telling its listener.
  virtual void AbortSession(int session_id) = 0;
  // Any thread: the session's context (empty when it is gone).
  virtual SpeechRecognitionSessionContext GetSessionContext(
      int session_id) const = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_SPEECH_RECOGNITION_MANAGER_H_
