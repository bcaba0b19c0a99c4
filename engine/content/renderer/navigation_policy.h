// Which documents may load, navigate to or open which URLs, decided in the
// renderer so that a refusal comes early and plainly. The browser checks
// again (the child-process security policy is the authority); this only
// keeps an honest renderer from asking for what its page may not have.

#ifndef CONTENT_RENDERER_NAVIGATION_POLICY_H_
#define CONTENT_RENDERER_NAVIGATION_POLICY_H_

class GURL;

namespace blink {
class WebLocalFrame;
}

namespace content {

// Whether the document that |requester| shows may load, navigate to or open
// |url|. A URL of a local scheme ("file", and what the embedder registers
// with blink::WebSecurityPolicy::registerURLSchemeAsLocal) needs a document
// whose origin is of a local scheme or has universal access; any other URL
// is left to the other checks. No requester, or one without a document, may
// ask for no local URL.
bool MayRequestURL(blink::WebLocalFrame* requester, const GURL& url);

// The frame whose script asks for what happens now: the frame of the
// entered context (the script that started running, not the one whose
// function it called), else |fallback| when no script runs or the entered
// context is no frame's (the Node context).
blink::WebLocalFrame* RequestingFrame(blink::WebLocalFrame* fallback);

// Navigations run later than script asks for them: NoteNavigationRequester
// keeps whether the frame that asked (RequestingFrame) is a Node frame, for
// the load of |frame|'s navigation to |url|.
void NoteNavigationRequester(blink::WebLocalFrame* frame,
                             const GURL& url,
                             blink::WebLocalFrame* requester);
// Whether the navigation of |frame| to |url| was asked for by a Node frame
// (and forgets the note): the noted requester, else |frame| itself, or for
// a main frame that still shows its first empty document, its opener.
bool TakeNavigationIsFromNodeFrame(blink::WebLocalFrame* frame,
                                   const GURL& url);
// |frame| is going: its notes go with it.
void ForgetNavigationRequesters(blink::WebLocalFrame* frame);

// Logs that |requester| was refused |url|.
void LogRefusedURL(blink::WebLocalFrame* requester, const GURL& url);

// Whether |frame| runs within a user gesture (an input event's dispatch,
// or the activation it left).
bool IsProcessingUserGesture(blink::WebLocalFrame* frame);

}  // namespace content

#endif  // CONTENT_RENDERER_NAVIGATION_POLICY_H_
