// The speech-recognition manager's delegate: recognition is allowed
// without asking the user in the app's own pages and Node pages, and
// refused in pages from elsewhere (no prompt exists to ask).

#ifndef QV_SRC_BROWSER_SHELL_SPEECH_RECOGNITION_MANAGER_DELEGATE_H_
#define QV_SRC_BROWSER_SHELL_SPEECH_RECOGNITION_MANAGER_DELEGATE_H_

#include "content/public/browser/speech_recognition_manager.h"

namespace content {
namespace speech {

class ShellSpeechRecognitionManagerDelegate
    : public SpeechRecognitionManagerDelegate {
 public:
  ShellSpeechRecognitionManagerDelegate();
  ~ShellSpeechRecognitionManagerDelegate() override;
  ShellSpeechRecognitionManagerDelegate(
      const ShellSpeechRecognitionManagerDelegate&) = delete;
  ShellSpeechRecognitionManagerDelegate& operator=(
      const ShellSpeechRecognitionManagerDelegate&) = delete;

  // IO thread: reads the session's context and asks the UI thread.
  void CheckRecognitionIsAllowed(
      int session_id,
      base::Callback<void(bool ask_user, bool is_allowed)> callback) override;

  // UI thread: answers on the IO thread (ask the user: no).
  static void CheckRenderViewType(
      base::Callback<void(bool ask_user, bool is_allowed)> callback,
      int render_process_id,
      int render_view_id);
};

}  // namespace speech
}  // namespace content

#endif  // QV_SRC_BROWSER_SHELL_SPEECH_RECOGNITION_MANAGER_DELEGATE_H_
