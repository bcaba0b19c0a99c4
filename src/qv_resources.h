// Ids of the resources in qv.pak (see resources/resources.list).

#ifndef QV_SRC_QV_RESOURCES_H_
#define QV_SRC_QV_RESOURCES_H_

// The network library's folder-listing page.
#define IDR_DIR_HEADER_HTML 4000
#define IDR_QV_VERSION_HTML 57500
#define IDR_QV_ABOUT_HTML 57501
// The start-up error page; "$1" is the title, "$2" the message.
#define IDR_QV_FAILED_PLACEHOLDER 57502
#define IDR_QV_GPU_HTML 57504
// The remote-debugging handler's discovery page.
#define IDR_QV_DEVTOOLS_DISCOVERY_PAGE 57505
#define IDR_QV_DEFAULT_ICON 58000
// Toolbar button images.
#define IDR_QV_BACK 58001
#define IDR_QV_BACK_D 58002
#define IDR_QV_BACK_H 58003
#define IDR_QV_BACK_P 58004
#define IDR_QV_FORWARD 58005
#define IDR_QV_FORWARD_D 58006
#define IDR_QV_FORWARD_H 58007
#define IDR_QV_FORWARD_P 58008
#define IDR_QV_STOP 58009
#define IDR_QV_STOP_D 58010
#define IDR_QV_STOP_H 58011
#define IDR_QV_STOP_P 58012
#define IDR_QV_RELOAD 58013
#define IDR_QV_RELOAD_D 58014
#define IDR_QV_RELOAD_H 58015
#define IDR_QV_RELOAD_P 58016
#define IDR_QV_DEVTOOLS 58017
#define IDR_QV_DEVTOOLS_H 58018
#define IDR_QV_DEVTOOLS_P 58019

// Script extensions of every renderer.
#define IDR_QV_DISPATCHER_BINDINGS_JS 57506
#define IDR_QV_WINDOW_BINDINGS_JS 57507
// The qv.gui modules, in the order they run.
#define IDR_QV_API_BASE_JS 57508
#define IDR_QV_API_MENUITEM_JS 57509
#define IDR_QV_API_MENU_JS 57510
#define IDR_QV_API_TRAY_JS 57511
#define IDR_QV_API_CLIPBOARD_JS 57512
#define IDR_QV_API_WINDOW_JS 57513
#define IDR_QV_API_SHELL_JS 57514
#define IDR_QV_API_APP_JS 57515
#define IDR_QV_API_SHORTCUT_JS 57516
#define IDR_QV_API_SCREEN_JS 57517
// The built-in app's background script, served as qvapp/background.js.
#define IDR_QVAPP_BACKGROUND_JS 57540

#endif  // QV_SRC_QV_RESOURCES_H_
