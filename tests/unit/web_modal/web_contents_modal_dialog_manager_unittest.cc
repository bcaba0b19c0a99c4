#include "components/web_modal/web_contents_modal_dialog_manager.h"

#include <memory>
#include <string>
#include <vector>

#include "components/web_modal/modal_dialog_host.h"
#include "content/public/browser/web_contents.h"
#include "gtest/gtest.h"
#include "tests/unit/content/content_test_support.h"

namespace web_modal {
namespace {

// Records what the manager asks of each dialog's native half.
class FakeNativeManager : public SingleWebContentsDialogManager {
 public:
  FakeNativeManager(NativeWebContentsModalDialog dialog,
                    std::vector<std::string>* log)
      : dialog_(dialog), log_(log) {}
  ~FakeNativeManager() override { Note("gone"); }

  void ManageDialog() override { Note("manage"); }
  void Show() override { Note("show"); }
  void Hide() override { Note("hide"); }
  void Close() override { Note("close"); }
  void HostChanged(WebContentsModalDialogHost* new_host) override {
    Note(new_host ? "host" : "no host");
  }
  NativeWebContentsModalDialog dialog() override { return dialog_; }

 private:
  void Note(const std::string& what) {
    log_->push_back(std::to_string(reinterpret_cast<uintptr_t>(dialog_)) + " " +
                    what);
  }
  NativeWebContentsModalDialog dialog_;
  std::vector<std::string>* log_;
};

class FakeHost : public WebContentsModalDialogHost {
 public:
  gfx::NativeView GetHostView() const override { return nullptr; }
  gfx::Point GetDialogPosition(const gfx::Size& size) override {
    return gfx::Point();
  }
  void AddObserver(ModalDialogHostObserver* observer) override {}
  void RemoveObserver(ModalDialogHostObserver* observer) override {}
  gfx::Size GetMaximumDialogSize() override { return gfx::Size(); }
};

class FakeDelegate : public WebContentsModalDialogManagerDelegate {
 public:
  WebContentsModalDialogHost* GetWebContentsModalDialogHost() override {
    return &host;
  }
  FakeHost host;
};

NativeWebContentsModalDialog Dialog(uintptr_t n) {
  return reinterpret_cast<NativeWebContentsModalDialog>(n);
}

TEST(WebContentsModalDialogManagerTest, DialogsWaitForTheOnesBefore) {
  content::test::BrowserEnvironment env;
  std::unique_ptr<content::WebContents> contents(content::WebContents::Create(
      content::WebContents::CreateParams(&env.browser_context(), nullptr)));
  WebContentsModalDialogManager::CreateForWebContents(contents.get());
  WebContentsModalDialogManager* manager =
      WebContentsModalDialogManager::FromWebContents(contents.get());
  ASSERT_TRUE(manager);
  // Attaching again keeps the same manager.
  WebContentsModalDialogManager::CreateForWebContents(contents.get());
  EXPECT_EQ(manager,
            WebContentsModalDialogManager::FromWebContents(contents.get()));

  std::vector<std::string> log;
  WebContentsModalDialogManager::SetNativeManagerFactory(
      [&log](NativeWebContentsModalDialog dialog,
             SingleWebContentsDialogManagerDelegate* delegate) {
        return std::make_unique<FakeNativeManager>(dialog, &log);
      });
  FakeDelegate delegate;
  manager->SetDelegate(&delegate);

  ASSERT_TRUE(manager->ShowModalDialog(Dialog(1)));
  ASSERT_TRUE(manager->ShowModalDialog(Dialog(2)));
  ASSERT_TRUE(manager->ShowModalDialog(Dialog(3)));
  EXPECT_EQ(
      log, (std::vector<std::string>{"1 manage", "1 host", "1 show", "2 manage",
                                     "2 host", "3 manage", "3 host"}));
  EXPECT_EQ(Dialog(1), manager->active_dialog());

  // A waiting dialog that closes lets nothing show; the shown one does.
  log.clear();
  manager->WillClose(Dialog(2));
  EXPECT_EQ(log, (std::vector<std::string>{"2 gone"}));
  log.clear();
  manager->WillClose(Dialog(1));
  EXPECT_EQ(log, (std::vector<std::string>{"1 gone", "3 show"}));
  EXPECT_EQ(Dialog(3), manager->active_dialog());

  // The contents goes: its dialogs close and the manager with it.
  log.clear();
  content::WebContents* raw = contents.get();
  contents.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"3 close", "3 gone"}));
  EXPECT_EQ(nullptr, WebContentsModalDialogManager::FromWebContents(raw));
  WebContentsModalDialogManager::SetNativeManagerFactory(nullptr);
}

}  // namespace
}  // namespace web_modal
