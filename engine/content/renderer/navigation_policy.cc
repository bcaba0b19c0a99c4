#include "content/renderer/navigation_policy.h"

#include <map>
#include <utility>
#include <vector>

#include "base/logging.h"
#include "blink/public/platform/web_security_origin.h"
#include "blink/public/web/web_document.h"
#include "blink/public/web/web_kit.h"
#include "blink/public/web/web_local_frame.h"
#include "blink/public/web/web_security_policy.h"
#include "blink/public/web/web_user_gesture_indicator.h"
#include "url/gurl.h"
#include "v8.h"

namespace content {

namespace {

// Per frame, the pending navigations' URLs and whether a Node frame asked.
using RequesterNotes =
    std::map<blink::WebLocalFrame*, std::vector<std::pair<GURL, bool>>>;

RequesterNotes& Notes() {
  static RequesterNotes* notes = new RequesterNotes();
  return *notes;
}

// A frame that may have navigations asked for but never run (a page that
// keeps setting its location) keeps no more notes than this.
constexpr size_t kMaxNotesPerFrame = 16;

bool IsNodeFrame(blink::WebLocalFrame* frame) {
  return frame && frame->IsNodeJS();
}

}  // namespace

bool MayRequestURL(blink::WebLocalFrame* requester, const GURL& url) {
  if (!blink::WebSecurityPolicy::shouldTreatURLSchemeAsLocal(url.scheme()))
    return true;
  if (!requester)
    return false;
  blink::WebDocument document = requester->document();
  if (document.isNull())
    return false;
  blink::WebSecurityOrigin origin = document.securityOrigin();
  if (origin.isNull())
    return false;
  if (origin.hasUniversalAccess())
    return true;
  // A unique origin (a data: document, a sandbox) has no scheme to count.
  return !origin.isUnique() &&
         blink::WebSecurityPolicy::shouldTreatURLSchemeAsLocal(
             origin.protocol());
}

blink::WebLocalFrame* RequestingFrame(blink::WebLocalFrame* fallback) {
  // Not v8::Isolate::GetCurrent(): before V8 is initialised its
  // thread-local slot does not exist.
  v8::Isolate* isolate = blink::mainThreadIsolate();
  if (!isolate || !isolate->InContext())
    return fallback;
  v8::HandleScope handle_scope(isolate);
  v8::Local<v8::Context> entered = isolate->GetEnteredOrMicrotaskContext();
  if (entered.IsEmpty())
    return fallback;
  blink::WebLocalFrame* frame = blink::WebLocalFrame::frameForContext(entered);
  return frame ? frame : fallback;
}

void NoteNavigationRequester(blink::WebLocalFrame* frame,
                             const GURL& url,
                             blink::WebLocalFrame* requester) {
  if (!frame)
    return;
  std::vector<std::pair<GURL, bool>>& notes = Notes()[frame];
  if (notes.size() >= kMaxNotesPerFrame)
    notes.erase(notes.begin());
  notes.emplace_back(url, IsNodeFrame(requester));
}

bool TakeNavigationIsFromNodeFrame(blink::WebLocalFrame* frame,
                                   const GURL& url) {
  auto it = Notes().find(frame);
  if (it != Notes().end()) {
    std::vector<std::pair<GURL, bool>>& notes = it->second;
    for (auto note = notes.begin(); note != notes.end(); ++note) {
      if (note->first != url)
        continue;
      const bool from_node = note->second;
      notes.erase(note);
      if (notes.empty())
        Notes().erase(it);
      return from_node;
    }
  }
  if (!frame)
    return false;
  if (IsNodeFrame(frame))
    return true;
  // A window a page opened loads its first URL for its opener.
  const bool first_empty_document =
      frame->document().isNull() ||
      frame->document().url() == GURL("about:blank");
  if (!frame->parent() && first_empty_document && frame->opener() &&
      frame->opener()->isWebLocalFrame()) {
    return IsNodeFrame(frame->opener()->toWebLocalFrame());
  }
  return false;
}

void ForgetNavigationRequesters(blink::WebLocalFrame* frame) {
  Notes().erase(frame);
}

void LogRefusedURL(blink::WebLocalFrame* requester, const GURL& url) {
  std::string from = "a frame without a document";
  if (requester && !requester->document().isNull())
    from = requester->document().url().possibly_invalid_spec();
  LOG(WARNING) << "Refused " << url.possibly_invalid_spec() << " to " << from
               << ": only the app's own pages may load, navigate to or open "
                  "local URLs";
}

bool IsProcessingUserGesture(blink::WebLocalFrame* frame) {
  return frame && blink::WebUserGestureIndicator::isProcessingUserGesture();
}

}  // namespace content
