// Types of the process-wide notifications the engine sends on the UI thread.
// The numbers are fixed: embedders and tests refer to them by value.

#ifndef CONTENT_PUBLIC_BROWSER_NOTIFICATION_TYPES_H_
#define CONTENT_PUBLIC_BROWSER_NOTIFICATION_TYPES_H_

namespace content {

enum NotificationType {
  NOTIFICATION_ALL = 0,

  // A navigation entry's title was updated. Source: the WebContents whose
  // entry it is; details: the NavigationEntry*.
  NOTIFICATION_NAV_ENTRY_TITLE_UPDATED = 13,
  NOTIFICATION_WEB_CONTENTS_TITLE_UPDATED =
      NOTIFICATION_NAV_ENTRY_TITLE_UPDATED,

  // A renderer process ended (exited, crashed or was killed). Source: the
  // RenderProcessHost; details: RenderProcessHost::RendererClosedDetails.
  NOTIFICATION_RENDERER_PROCESS_CLOSED = 19,

  // A render process host was created. Source: the RenderProcessHost.
  NOTIFICATION_RENDERER_PROCESS_CREATED = 20,

  // A render process host is being destroyed. Source: the RenderProcessHost.
  NOTIFICATION_RENDERER_PROCESS_TERMINATED = 21,

  // A web contents is being destroyed. Source: the WebContents.
  NOTIFICATION_WEB_CONTENTS_DESTROYED = 40,

  // A cookie of a browser context changed. Source: the BrowserContext;
  // details: defined by the network layer.
  NOTIFICATION_COOKIE_CHANGED = 137,

  // Embedders number their own notifications from here.
  NOTIFICATION_CONTENT_END = 1000,
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_NOTIFICATION_TYPES_H_
