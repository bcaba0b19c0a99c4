// The download delegate's target decisions, with a hand-made item and
// manager over a data folder in a temporary directory.

#include "src/browser/shell_download_manager_delegate.h"

#include <map>
#include <string>
#include <vector>

#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "content/public/browser/browser_context.h"
#include "content/public/browser/download_manager.h"
#include "gtest/gtest.h"
#include "tests/unit/qv_net/net_test_support.h"

namespace content {
namespace {

// Checks which path ShellDownloadManagerDelegate picks for a download, with fakes whose fixed
// answers leave the item's public fields and the manager's id map as the inputs. A test hands
// DetermineDownloadTarget a callback from Record, which copies the answer into a Target on the
// test's stack. The answer can come during the call or only after work on other threads, so tests
// check it at once, turn the UI loop until it arrives, or flush the threads to show that none
// comes. The fixture ties the delegate to the manager in SetUp and shuts it down while both fakes
// still exist.
class FakeContext : public BrowserContext {
 public:
  explicit FakeContext(const base::FilePath& path) : path_(path) {}
  base::FilePath GetPath() const override { return path_; }
  bool IsOffTheRecord() const override { return false; }
  net::URLRequestContextGetter* GetRequestContext() override { return nullptr; }
  ResourceContext* GetResourceContext() override { return nullptr; }

 private:
  base::FilePath path_;
};

class FakeItem : public DownloadItem {
 public:
  explicit FakeItem(uint32_t id) : id_(id) {}
  void AddObserver(Observer* observer) override {}
  void RemoveObserver(Observer* observer) override {}
  uint32_t GetId() const override { return id_; }
  DownloadState GetState() const override { return IN_PROGRESS; }
  int GetLastReason() const override { return 0; }
  const GURL& GetURL() const override { return url; }
  const std::string& GetContentDisposition() const override {
    return disposition;
  }
  const std::string& GetMimeType() const override { return mime_type; }
  const std::string& GetReferrerCharset() const override { return empty_; }
  const std::string& GetSuggestedFilename() const override { return empty_; }
  const base::FilePath& GetForcedFilePath() const override { return forced; }
  const base::FilePath& GetTargetFilePath() const override { return path_; }
  const base::FilePath& GetFullPath() const override { return path_; }
  TargetDisposition GetTargetDisposition() const override {
    return TARGET_DISPOSITION_OVERWRITE;
  }
  DownloadDangerType GetDangerType() const override {
    return DOWNLOAD_DANGER_TYPE_NOT_DANGEROUS;
  }
  int64_t GetReceivedBytes() const override { return 0; }
  int64_t GetTotalBytes() const override { return -1; }
  WebContents* GetWebContents() const override { return nullptr; }
  BrowserContext* GetBrowserContext() const override { return nullptr; }
  void Cancel(bool user_cancel) override {}

  // Set by a test before the call. The getters return references to these fields, so the item has
  // to stay alive while the delegate works on it.
  GURL url;
  std::string disposition;
  std::string mime_type;
  base::FilePath forced;

 private:
  const uint32_t id_;
  std::string empty_;
  base::FilePath path_;
};

class FakeManager : public DownloadManager {
 public:
  explicit FakeManager(BrowserContext* context) : context_(context) {}
  void SetDelegate(DownloadManagerDelegate* delegate) override {}
  DownloadManagerDelegate* GetDelegate() const override { return nullptr; }
  void Shutdown() override {}
  void AddObserver(Observer* observer) override {}
  void RemoveObserver(Observer* observer) override {}
  // Uses find() so that a lookup adds no entry; an id that is not in |items| gives null, which is
  // how a test plays a download that is gone.
  DownloadItem* GetDownload(uint32_t id) override {
    auto it = items.find(id);
    return it == items.end() ? nullptr : it->second;
  }
  std::vector<DownloadItem*> GetAllDownloads() override { return {}; }
  BrowserContext* GetBrowserContext() const override { return context_; }

  // Holds bare pointers to items on a test's stack and owns none of them.
  std::map<uint32_t, DownloadItem*> items;

 private:
  BrowserContext* context_;
};

struct Target {
  // A count rather than a flag, so that a second answer to one request shows up as 2.
  int calls = 0;
  base::FilePath path;
  // Without a value until the callback has run; read this and |danger| only once |calls| is above
  // 0.
  DownloadItem::TargetDisposition disposition;
  DownloadDangerType danger;
  base::FilePath intermediate;
};

// Unretained leaves |target| with the caller, so the Target must outlive any run of the callback.
DownloadTargetCallback Record(Target* target) {
  return base::Bind(
      [](Target* target, const base::FilePath& path,
         DownloadItem::TargetDisposition disposition, DownloadDangerType danger,
         const base::FilePath& intermediate) {
        ++target->calls;
        target->path = path;
        target->disposition = disposition;
        target->danger = danger;
        target->intermediate = intermediate;
      },
      base::Unretained(target));
}

class ShellDownloadManagerDelegateTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    // Only named here, not created, so a test can tell whether the delegate makes the folder and
    // its parents itself.
    data_ = temp_.path().Append("data");
    context_.reset(new FakeContext(data_));
    manager_.reset(new FakeManager(context_.get()));
    delegate_ = new ShellDownloadManagerDelegate();
    delegate_->SetDownloadManager(manager_.get());
  }
  void TearDown() override {
    delegate_->Shutdown();
    // Dropped before the flush, so tasks that still hold a reference finish while the manager and
    // the context are alive.
    delegate_ = nullptr;
    threads_.Flush();
  }

  // Declared first and so destroyed last: the fakes and the temporary folder go while the browser
  // threads still exist.
  qv::test::NetThreads threads_;
  base::ScopedTempDir temp_;
  base::FilePath data_;
  std::unique_ptr<FakeContext> context_;
  std::unique_ptr<FakeManager> manager_;
  scoped_refptr<ShellDownloadManagerDelegate> delegate_;
};

TEST_F(ShellDownloadManagerDelegateTest, ForcedPathIsTakenAtOnce) {
  FakeItem item(1);
  item.url = GURL("http://h/file.bin");
  item.forced = temp_.path().Append("forced.bin");
  Target target;
  EXPECT_TRUE(delegate_->DetermineDownloadTarget(&item, Record(&target)));
  // Checked before any loop turns, which proves that the callback ran inside the call; the check
  // after the flush would catch a late second answer.
  EXPECT_EQ(1, target.calls);
  EXPECT_EQ(item.forced, target.path);
  EXPECT_EQ(item.forced, target.intermediate);
  EXPECT_EQ(DownloadItem::TARGET_DISPOSITION_OVERWRITE, target.disposition);
  EXPECT_EQ(DOWNLOAD_DANGER_TYPE_NOT_DANGEROUS, target.danger);
  threads_.Flush();
  EXPECT_EQ(1, target.calls);
  // The folder is decided, but only a generated name needs it on disk.
  EXPECT_EQ(data_.Append("Downloads"), delegate_->default_download_path());
  EXPECT_FALSE(base::PathExists(data_.Append("Downloads")));
}

TEST_F(ShellDownloadManagerDelegateTest,
       SuppressedPromptGoesThroughCrdownload) {
  delegate_->SetSuppressPrompting(true);
  ASSERT_TRUE(base::CreateDirectory(data_));
  struct Case {
    const char* url;
    const char* disposition;
    const char* name;
  } cases[] = {
      {"http://h/a/file.bin", "attachment; filename=\"report 1.pdf\"",
       "report 1.pdf"},
      {"http://h/a/file.bin", "", "file.bin"},
      {"http://h/", "", "download"},
  };
  uint32_t id = 1;
  for (const Case& c : cases) {
    FakeItem item(id++);
    item.url = GURL(c.url);
    item.disposition = c.disposition;
    item.mime_type = "application/octet-stream";
    Target target;
    EXPECT_TRUE(delegate_->DetermineDownloadTarget(&item, Record(&target)));
    ASSERT_TRUE(threads_.RunUntil([&] { return target.calls > 0; }));
    base::FilePath expected = data_.Append("Downloads").Append(c.name);
    EXPECT_EQ(expected, target.path) << c.url;
    // For "file.bin" the bytes go to "Downloads/file.bin.crdownload" first, while the target stays
    // "Downloads/file.bin".
    EXPECT_EQ(expected.value() + ".crdownload", target.intermediate.value());
    EXPECT_EQ(DownloadItem::TARGET_DISPOSITION_OVERWRITE, target.disposition);
    EXPECT_TRUE(base::DirectoryExists(data_.Append("Downloads")));
  }
}

TEST_F(ShellDownloadManagerDelegateTest, PromptWithoutAPageCancels) {
  FakeItem item(7);
  item.url = GURL("http://h/file.bin");
  // Registered under the id that GetId returns, so the manager can find it; the next test leaves
  // this out and gets no answer.
  manager_->items[7] = &item;
  Target target;
  EXPECT_TRUE(delegate_->DetermineDownloadTarget(&item, Record(&target)));
  ASSERT_TRUE(threads_.RunUntil([&] { return target.calls > 0; }));
  // An empty path is the cancel answer. The fake item has no WebContents, so there is no page to
  // show a prompt for.
  EXPECT_TRUE(target.path.empty());
  EXPECT_TRUE(target.intermediate.empty());
  // The folder is made with its missing parents.
  EXPECT_TRUE(base::DirectoryExists(data_.Append("Downloads")));
}

TEST_F(ShellDownloadManagerDelegateTest, PromptForAGoneDownloadAnswersNothing) {
  FakeItem item(8);
  item.url = GURL("http://h/file.bin");
  Target target;
  EXPECT_TRUE(delegate_->DetermineDownloadTarget(&item, Record(&target)));
  // A flush instead of RunUntil, because there is no event to wait for: the work has to run out
  // before the count of 0 means anything.
  threads_.Flush();
  EXPECT_EQ(0, target.calls);
}

TEST_F(ShellDownloadManagerDelegateTest, IdsFollowEachOther) {
  std::vector<uint32_t> ids;
  DownloadIdCallback record = base::Bind(
      [](std::vector<uint32_t>* ids, uint32_t id) { ids->push_back(id); },
      base::Unretained(&ids));
  delegate_->GetNextId(record);
  scoped_refptr<ShellDownloadManagerDelegate> other =
      new ShellDownloadManagerDelegate();
  other->GetNextId(record);
  // No loop turned since the calls, so both ids were delivered inside GetNextId.
  ASSERT_EQ(2u, ids.size());
  EXPECT_NE(DownloadItem::kInvalidId, ids[0]);
  // The two delegates share one counter: if the first hands out n, the second hands out n + 1.
  EXPECT_EQ(ids[0] + 1, ids[1]);
}

}  // namespace
}  // namespace content
