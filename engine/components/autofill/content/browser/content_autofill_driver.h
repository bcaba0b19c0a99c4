// Autocomplete for the main frame of one web contents: hears the frame's
// autofill messages, asks the history manager, shows the answers through
// the client and sends the accepted value back. Goes with its contents.

#ifndef COMPONENTS_AUTOFILL_CONTENT_BROWSER_CONTENT_AUTOFILL_DRIVER_H_
#define COMPONENTS_AUTOFILL_CONTENT_BROWSER_CONTENT_AUTOFILL_DRIVER_H_

#include <string>
#include <vector>

#include "components/autofill/content/browser/autofill_external_delegate.h"
#include "components/autofill/core/browser/autocomplete_history_manager.h"
#include "content/public/browser/web_contents_observer.h"
#include "ui/gfx/geometry/rect.h"

namespace autofill {

class AutofillClient;

class ContentAutofillDriver : public content::WebContentsObserver {
 public:
  // Made once per contents; deletes itself when the contents goes.
  static void CreateForWebContentsAndDelegate(content::WebContents* contents,
                                              AutofillClient* client);
  static ContentAutofillDriver* FromWebContents(content::WebContents* contents);

  void RendererShouldFillFieldWithValue(int query_id, const std::string& value);

  AutocompleteHistoryManager* history_manager() { return &history_; }

  // content::WebContentsObserver:
  bool OnMessageReceived(const IPC::Message& message) override;
  void DidNavigateMainFrame() override;
  void RenderProcessGone(base::TerminationStatus status) override;
  void WebContentsDestroyed() override;

 private:
  ContentAutofillDriver(content::WebContents* contents, AutofillClient* client);
  ~ContentAutofillDriver() override;

  void OnFormSubmitted(const std::vector<std::string>& pairs);
  void OnQueryFormFieldAutofill(int query_id,
                                const std::string& name,
                                const std::string& typed,
                                const gfx::Rect& bounds);
  void OnHidePopup();

  AutofillClient* client_;
  AutofillExternalDelegate delegate_;
  AutocompleteHistoryManager history_;
};

}  // namespace autofill

#endif  // COMPONENTS_AUTOFILL_CONTENT_BROWSER_CONTENT_AUTOFILL_DRIVER_H_
