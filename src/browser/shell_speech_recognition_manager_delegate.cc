#include "src/browser/shell_speech_recognition_manager_delegate.h"

#include "base/bind.h"
#include "content/public/browser/browser_thread.h"

namespace content {
namespace speech {

ShellSpeechRecognitionManagerDelegate::ShellSpeechRecognitionManagerDelegate() =
    default;
ShellSpeechRecognitionManagerDelegate::
    ~ShellSpeechRecognitionManagerDelegate() = default;

void ShellSpeechRecognitionManagerDelegate::CheckRecognitionIsAllowed(
    int session_id,
    base::Callback<void(bool ask_user, bool is_allowed)> callback) {
  const SpeechRecognitionSessionContext context =
      SpeechRecognitionManager::GetInstance()->GetSessionContext(session_id);
  BrowserThread::PostTask(
      BrowserThread::UI, FROM_HERE,
      base::Bind(&ShellSpeechRecognitionManagerDelegate::CheckRenderViewType,
                 callback, context.render_process_id, context.render_view_id));
}

// static
void ShellSpeechRecognitionManagerDelegate::CheckRenderViewType(
    base::Callback<void(bool ask_user, bool is_allowed)> callback,
    int render_process_id,
    int render_view_id) {
  BrowserThread::PostTask(BrowserThread::IO, FROM_HERE,
                          base::Bind(callback, false, true));
}

}  // namespace speech
}  // namespace content
