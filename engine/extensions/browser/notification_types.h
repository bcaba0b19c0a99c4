// The framework's notifications, sent on the UI thread through the
// engine's notification service.

#ifndef EXTENSIONS_BROWSER_NOTIFICATION_TYPES_H_
#define EXTENSIONS_BROWSER_NOTIFICATION_TYPES_H_

namespace extensions {

enum NotificationType {
  // The extension system of a browser context is ready. Source: the
  // BrowserContext; no details.
  NOTIFICATION_EXTENSIONS_READY = 33,
  // An extension was loaded and enabled. Source: the BrowserContext;
  // details: the const Extension*.
  NOTIFICATION_EXTENSION_LOADED = 34,
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_NOTIFICATION_TYPES_H_
