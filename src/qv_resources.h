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
#define IDR_QV_DEFAULT_ICON 58000

#endif  // QV_SRC_QV_RESOURCES_H_
