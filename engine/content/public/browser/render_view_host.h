// The browser's side of one page view in a renderer. A web contents has one;
// messages the renderer sends to the view's routing id arrive here (after
// the web contents' observers had their turn).

#ifndef CONTENT_PUBLIC_BROWSER_RENDER_VIEW_HOST_H_
#define CONTENT_PUBLIC_BROWSER_RENDER_VIEW_HOST_H_

#include <vector>

#include "base/files/file_path.h"
#include "base/strings/string16.h"
#include "content/public/browser/render_widget_host.h"
#include "content/public/common/file_chooser_params.h"
#include "content/public/common/web_preferences.h"

namespace content {

class RenderViewHostDelegate;

class RenderViewHost : virtual public RenderWidgetHost {
 public:
  // Null when |host| is not a view.
  static RenderViewHost* From(RenderWidgetHost* host);
  static RenderViewHost* FromID(int render_process_id, int render_view_id);

  ~RenderViewHost() override {}

  virtual int GetMainFrameRoutingID() const = 0;
  virtual RenderViewHostDelegate* GetDelegate() const = 0;
  // Whether the renderer made the view (and has not lost it).
  virtual bool IsRenderViewLive() const = 0;

  // The preferences the view was (or will be) created with: the engine's
  // defaults as the browser client overrides them.
  virtual WebPreferences GetWebkitPreferences() = 0;
  virtual void UpdateWebkitPreferences(const WebPreferences& prefs) = 0;
  // Recomputes the preferences and sends them.
  virtual void OnWebkitPreferencesChanged() = 0;

  // Runs |javascript| in the main frame; the stand-in renderer only records
  // it until pages run scripts.
  virtual void ExecuteJavascriptInMainFrame(
      const base::string16& javascript) = 0;

  // The answer to the page's file chooser (empty: cancelled). The renderer
  // may read exactly these files from then on.
  virtual void FilesSelectedInChooser(
      const std::vector<FileChooserFileInfo>& files,
      FileChooserParams::Mode permissions) = 0;
  // The answer to the page's request for a directory's files; the renderer
  // may read them from then on.
  virtual void DirectoryEnumerationFinished(
      int request_id,
      const std::vector<base::FilePath>& files) = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_RENDER_VIEW_HOST_H_
