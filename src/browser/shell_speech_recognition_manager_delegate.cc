#include "src/browser/shell_speech_recognition_manager_delegate.h"

#include "base/bind.h"
#include "content/browser/child_process_security_policy_impl.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/render_view_host.h"
#include "content/public/browser/web_contents.h"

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
  // No prompt exists: the app's own pages (and Node pages) may listen,
  // pages from elsewhere may not use the microphone unasked.
  bool allowed = false;
  RenderViewHost* host =
      RenderViewHost::FromID(render_process_id, render_view_id);
  WebContents* contents =
      host ? WebContents::FromRenderViewHost(host) : nullptr;
  if (contents) {
    ChildProcessSecurityPolicyImpl* policy =
        ChildProcessSecurityPolicyImpl::GetInstance();
    allowed = policy->IsLocalScheme(contents->GetLastCommittedURL().scheme()) ||
              policy->HasUniversalPermissions(render_process_id);
  }
  BrowserThread::PostTask(BrowserThread::IO, FROM_HERE,
                          base::Bind(callback, false, allowed));
}

}  // namespace speech
}  // namespace content
