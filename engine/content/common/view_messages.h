// The engine's view messages, class ViewMsgStart (2). The type numbers are
// fixed (see docs/content_engine.md): 1-99 browser to renderer, 100-199
// renderer to browser; 1010 (0x203F2) is the will-quit control message and
// 1607 (0x20647) the grant of universal permissions.

#ifndef CONTENT_COMMON_VIEW_MESSAGES_H_
#define CONTENT_COMMON_VIEW_MESSAGES_H_

#include <stdint.h>

#include <string>
#include <vector>

#include "base/strings/string16.h"
#include "content/common/content_param_traits.h"
#include "content/common/file_chooser_param_traits.h"
#include "content/public/common/javascript_message_type.h"
#include "content/public/common/page_transition_types.h"
#include "content/public/common/renderer_preferences.h"
#include "content/public/common/web_preferences.h"
#include "content/public/common/window_features.h"
#include "ipc/ipc_gfx_param_traits.h"
#include "ipc/ipc_message_macros.h"
#include "ui/gfx/geometry/rect.h"
#include "url/gurl.h"

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START ViewMsgStart

IPC_ENUM_TRAITS_MAX_VALUE(content::JavaScriptMessageType,
                          content::JAVASCRIPT_MESSAGE_TYPE_LAST)

IPC_STRUCT_BEGIN(ViewMsg_New_Params)
IPC_STRUCT_MEMBER(content::RendererPreferences, renderer_preferences)
IPC_STRUCT_MEMBER(content::WebPreferences, web_preferences)
IPC_STRUCT_MEMBER(int32_t, view_id, IPC::MSG_ROUTING_NONE)
IPC_STRUCT_MEMBER(int32_t, main_frame_routing_id, IPC::MSG_ROUTING_NONE)
IPC_STRUCT_MEMBER(int32_t, opener_route_id, IPC::MSG_ROUTING_NONE)
IPC_STRUCT_MEMBER(bool, hidden, false)
// The object id of the window the view belongs to; 0 for none.
IPC_STRUCT_MEMBER(int32_t, window_id, 0)
IPC_STRUCT_END()

IPC_STRUCT_BEGIN(ViewMsg_Navigate_Params)
// The navigation entry's unique id; echoed in the commit.
IPC_STRUCT_MEMBER(int32_t, nav_entry_id, 0)
IPC_STRUCT_MEMBER(GURL, url)
IPC_STRUCT_MEMBER(GURL, referrer)
IPC_STRUCT_MEMBER(content::PageTransition,
                  transition,
                  content::PAGE_TRANSITION_LINK)
IPC_STRUCT_MEMBER(bool, is_reload, false)
IPC_STRUCT_MEMBER(bool, ignore_cache, false)
IPC_STRUCT_MEMBER(std::string, extra_headers)
IPC_STRUCT_MEMBER(bool, is_overriding_user_agent, false)
// A history navigation to an entry with a page state: the serialized
// history.state the new document starts with.
IPC_STRUCT_MEMBER(bool, has_page_state, false)
IPC_STRUCT_MEMBER(std::string, page_state)
// The session history once this navigation commits: the entry's offset
// and the number of entries (history.length).
IPC_STRUCT_MEMBER(int32_t, pending_history_list_offset, -1)
IPC_STRUCT_MEMBER(int32_t, current_history_list_length, 0)
IPC_STRUCT_END()

// The browser moves the page to another entry of its current document.
IPC_STRUCT_BEGIN(ViewMsg_NavigateWithinDocument_Params)
IPC_STRUCT_MEMBER(int32_t, nav_entry_id, 0)
IPC_STRUCT_MEMBER(GURL, url)
IPC_STRUCT_MEMBER(std::string, page_state)
// The session history once there: the entry's offset, the entries.
IPC_STRUCT_MEMBER(int32_t, pending_history_list_offset, -1)
IPC_STRUCT_MEMBER(int32_t, current_history_list_length, 0)
IPC_STRUCT_END()

// The page changed its URL or state without a new document: pushState and
// replaceState, a fragment navigation, or a traversal the browser asked for
// (nav_entry_id of that entry; 0 otherwise).
IPC_STRUCT_BEGIN(ViewHostMsg_DidNavigateWithinPage_Params)
IPC_STRUCT_MEMBER(int32_t, nav_entry_id, 0)
IPC_STRUCT_MEMBER(GURL, url)
IPC_STRUCT_MEMBER(std::string, page_state)
IPC_STRUCT_MEMBER(bool, replace, false)
IPC_STRUCT_END()

IPC_STRUCT_BEGIN(ViewHostMsg_DidCommitNavigation_Params)
IPC_STRUCT_MEMBER(int32_t, nav_entry_id, 0)
IPC_STRUCT_MEMBER(GURL, url)
IPC_STRUCT_MEMBER(int32_t, http_status_code, 200)
IPC_STRUCT_MEMBER(bool, is_main_frame, true)
IPC_STRUCT_END()

// What a page asked for when it opened a window. The members travel in this
// order; |manifest| (the window options the page gave, JSON text) follows
// the engine's, and |user_agent_override| (the agent the opening frame's
// requests carry, which the new window keeps; empty for none) is last.
IPC_STRUCT_BEGIN(ViewHostMsg_CreateWindow_Params)
IPC_STRUCT_MEMBER(int32_t, opener_id, IPC::MSG_ROUTING_NONE)
IPC_STRUCT_MEMBER(bool, user_gesture, false)
IPC_STRUCT_MEMBER(int32_t, window_container_type, 0)
IPC_STRUCT_MEMBER(int64_t, session_storage_namespace_id, 0)
IPC_STRUCT_MEMBER(std::string, frame_name)
IPC_STRUCT_MEMBER(int32_t, opener_render_frame_id, IPC::MSG_ROUTING_NONE)
IPC_STRUCT_MEMBER(GURL, opener_url)
IPC_STRUCT_MEMBER(GURL, opener_top_level_frame_url)
IPC_STRUCT_MEMBER(GURL, opener_security_origin)
IPC_STRUCT_MEMBER(bool, opener_suppressed, false)
IPC_STRUCT_MEMBER(int32_t, disposition, 0)
IPC_STRUCT_MEMBER(GURL, target_url)
IPC_STRUCT_MEMBER(GURL, referrer)
IPC_STRUCT_MEMBER(content::WindowFeatures, features)
IPC_STRUCT_MEMBER(std::vector<base::string16>, additional_features)
IPC_STRUCT_MEMBER(base::string16, manifest)
IPC_STRUCT_MEMBER(std::string, user_agent_override)
IPC_STRUCT_END()

// Browser to renderer --------------------------------------------------------

// Makes a view with a main frame.
IPC_MESSAGE_CONTROL1_ID(ViewMsg_New, 0x20001, ViewMsg_New_Params)
IPC_MESSAGE_ROUTED1_ID(ViewMsg_Navigate, 0x20002, ViewMsg_Navigate_Params)
// Closes the view; the renderer answers ViewHostMsg_Close_ACK.
IPC_MESSAGE_ROUTED0_ID(ViewMsg_Close, 0x20003)
IPC_MESSAGE_ROUTED1_ID(ViewMsg_UpdateWebPreferences,
                       0x20004,
                       content::WebPreferences)
IPC_MESSAGE_ROUTED0_ID(ViewMsg_Stop, 0x20005)
IPC_MESSAGE_ROUTED0_ID(ViewMsg_WasShown, 0x20006)
IPC_MESSAGE_ROUTED0_ID(ViewMsg_WasHidden, 0x20007)
IPC_MESSAGE_ROUTED1_ID(ViewMsg_SetFocus, 0x20008, bool /* enable */)
IPC_MESSAGE_ROUTED1_ID(ViewMsg_SetRendererPrefs,
                       0x20009,
                       content::RendererPreferences)
IPC_MESSAGE_ROUTED1_ID(ViewMsg_ExecuteJavaScript,
                       0x2000A,
                       base::string16 /* script */)

// The view's new size (the area of the window that shows it).
IPC_MESSAGE_ROUTED1_ID(ViewMsg_Resize, 0x2000B, gfx::Size /* new_size */)

// The view no longer shows the tab's page (another process does): from now
// on it sends only what the content client lets through while swapped out.
IPC_MESSAGE_ROUTED0_ID(ViewMsg_SwapOut, 0x2000C)

// Traverses to a same-document entry: the page's URL and history.state
// change, then "popstate" (and "hashchange" when the fragment changed).
IPC_MESSAGE_ROUTED1_ID(ViewMsg_NavigateWithinDocument,
                       0x20010,
                       ViewMsg_NavigateWithinDocument_Params)

// The application is quitting: every render process observer hears of it
// before the reply leaves. The reply's value is not read.
IPC_SYNC_MESSAGE_CONTROL0_1_ID(ViewMsg_WillQuit, 0x203F2, int /* unused */)

// Renderer to browser --------------------------------------------------------

IPC_MESSAGE_ROUTED0_ID(ViewHostMsg_RenderViewReady, 0x20064)
IPC_MESSAGE_ROUTED0_ID(ViewHostMsg_DidStartLoading, 0x20065)
IPC_MESSAGE_ROUTED0_ID(ViewHostMsg_DidStopLoading, 0x20066)
IPC_MESSAGE_ROUTED1_ID(ViewHostMsg_DidCommitNavigation,
                       0x20067,
                       ViewHostMsg_DidCommitNavigation_Params)
IPC_MESSAGE_ROUTED2_ID(ViewHostMsg_UpdateTitle,
                       0x20068,
                       int32_t /* nav_entry_id */,
                       base::string16 /* title */)
// The main document finished parsing.
IPC_MESSAGE_ROUTED0_ID(ViewHostMsg_DocumentLoaded, 0x20069)
IPC_MESSAGE_ROUTED1_ID(ViewHostMsg_DidFinishLoad, 0x2006A, GURL)
IPC_MESSAGE_ROUTED3_ID(ViewHostMsg_DidFailLoad,
                       0x2006B,
                       GURL,
                       int32_t /* error_code */,
                       base::string16 /* error_description */)
IPC_MESSAGE_ROUTED1_ID(ViewHostMsg_DidChangeLoadProgress,
                       0x2006C,
                       double /* progress */)
// The page asks to close its window.
IPC_MESSAGE_ROUTED0_ID(ViewHostMsg_Close, 0x2006D)
IPC_MESSAGE_ROUTED0_ID(ViewHostMsg_Close_ACK, 0x2006E)
IPC_MESSAGE_ROUTED0_ID(ViewHostMsg_Focus, 0x2006F)
// The page's window.blur(): it gives up being the active window.
IPC_MESSAGE_ROUTED0_ID(ViewHostMsg_Blur, 0x20074)
IPC_MESSAGE_ROUTED1_ID(ViewHostMsg_UpdateTargetURL, 0x20070, GURL)
// See ViewHostMsg_DidNavigateWithinPage_Params.
IPC_MESSAGE_ROUTED1_ID(ViewHostMsg_DidNavigateWithinPage,
                       0x20078,
                       ViewHostMsg_DidNavigateWithinPage_Params)
// history.back(), forward() and go(n): move the session history.
IPC_MESSAGE_ROUTED1_ID(ViewHostMsg_GoToEntryAtOffset,
                       0x20079,
                       int32_t /* offset */)

// A page opens a window: the browser makes the web contents and answers the
// routing ids of its view and main frame (MSG_ROUTING_NONE when refused).
// The renderer makes the view with those ids itself when the new contents
// shares its process.
IPC_SYNC_MESSAGE_CONTROL1_2_ID(ViewHostMsg_CreateWindow,
                               0x20071,
                               ViewHostMsg_CreateWindow_Params,
                               int32_t /* route_id */,
                               int32_t /* main_frame_route_id */)

// Shows a window made by ViewHostMsg_CreateWindow; routed to the opener.
IPC_MESSAGE_ROUTED4_ID(ViewHostMsg_ShowView,
                       0x20072,
                       int32_t /* route_id */,
                       int32_t /* disposition */,
                       gfx::Rect /* initial_rect */,
                       bool /* user_gesture */)

// Which proxy the browser's network stack would use for a URL, as PAC
// text ("DIRECT", "PROXY host:port"); |found| is false when it cannot tell.
// The plug-in list as JSON (WebPluginInfo::ListToJson): empty for a
// renderer whose browser context has no plug-ins. |refresh| reads the
// plug-in folders again.
IPC_SYNC_MESSAGE_CONTROL1_1_ID(ViewHostMsg_GetPlugins,
                               0x200C0,
                               bool /* refresh */,
                               std::string /* plugins */)

IPC_SYNC_MESSAGE_CONTROL1_2_ID(ViewHostMsg_ResolveProxy,
                               0x20073,
                               GURL /* url */,
                               bool /* found */,
                               std::string /* proxy_list */)

// A frame's alert(), confirm() or prompt(): the renderer waits until the
// browser's dialog is answered. |success| is OK; |user_input| the prompt's
// text. Frames send it on their view's route.
IPC_SYNC_MESSAGE_ROUTED4_2_ID(ViewHostMsg_RunJavaScriptMessage,
                              0x20075,
                              base::string16 /* message */,
                              base::string16 /* default_prompt */,
                              GURL /* frame_url */,
                              content::JavaScriptMessageType /* type */,
                              bool /* success */,
                              base::string16 /* user_input */)

// A link or form of the page targets a new window (target="_blank", a
// name no frame has): the browser's contents delegate decides where the URL
// opens (OpenURLFromTab). |disposition| is a WindowOpenDisposition.
IPC_MESSAGE_ROUTED4_ID(ViewHostMsg_OpenURL,
                       0x20090,
                       GURL /* url */,
                       GURL /* referrer */,
                       int32_t /* disposition */,
                       bool /* user_gesture */)

// A page gets Node: its whole renderer process may then read any file and
// request any URL. The reply is 1.
IPC_SYNC_MESSAGE_ROUTED0_1_ID(QvViewHostMsg_GrantUniversalPermissions,
                              0x20647,
                              int /* result */)

// File and colour choosers ---------------------------------------------------

// A file input asks for the file chooser; the answer is
// ViewMsg_RunFileChooserResponse (an empty list when cancelled).
IPC_MESSAGE_ROUTED1_ID(ViewHostMsg_RunFileChooser,
                       0x200A0,
                       content::FileChooserParams)
// The files below a directory the page was given (request id, path); the
// answer is ViewMsg_EnumerateDirectoryResponse.
IPC_MESSAGE_ROUTED2_ID(ViewHostMsg_EnumerateDirectory,
                       0x200A1,
                       int /* request_id */,
                       base::FilePath /* path */)
// A colour input opens the colour chooser with its value (0xAARRGGBB);
// the page's id names the chooser in the answers.
IPC_MESSAGE_ROUTED2_ID(ViewHostMsg_OpenColorChooser,
                       0x200A2,
                       int /* chooser_id */,
                       uint32_t /* color */)
// The page lets its colour chooser go (the input went away).
IPC_MESSAGE_ROUTED1_ID(ViewHostMsg_EndColorChooser,
                       0x200A3,
                       int /* chooser_id */)

IPC_MESSAGE_ROUTED1_ID(ViewMsg_RunFileChooserResponse,
                       0x20050,
                       std::vector<content::FileChooserFileInfo>)
IPC_MESSAGE_ROUTED2_ID(ViewMsg_EnumerateDirectoryResponse,
                       0x20051,
                       int /* request_id */,
                       std::vector<base::FilePath> /* files */)
IPC_MESSAGE_ROUTED2_ID(ViewMsg_DidChooseColorResponse,
                       0x20052,
                       int /* chooser_id */,
                       uint32_t /* color */)
IPC_MESSAGE_ROUTED1_ID(ViewMsg_DidEndColorChooser,
                       0x20053,
                       int /* chooser_id */)

#endif  // CONTENT_COMMON_VIEW_MESSAGES_H_
