// The file of one download (FILE thread): the body is written to a file of
// its own beside the target (the intermediate path when it is free, else a
// fresh temporary name), which is renamed onto the target once every byte
// is there. A failed or cancelled download deletes only the file it made:
// an existing target (a file chosen in save-as, a folder) is never touched
// before the rename. The result goes to the item on the UI thread.

#ifndef CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_FILE_H_
#define CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_FILE_H_

#include <stdint.h>

#include <string>

#include "base/files/file.h"
#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"

namespace content {

class DownloadItemImpl;

class DownloadFile : public base::RefCountedThreadSafe<DownloadFile> {
 public:
  // Made on the UI thread; everything else runs on the FILE thread.
  DownloadFile(const base::FilePath& intermediate_path,
               const base::FilePath& target_path,
               base::WeakPtr<DownloadItemImpl> item);

  // Creates the file the body is written to; it never replaces one.
  void Initialize();
  void Append(const std::string& data);
  // The body ended with the net error |error| (0: complete).
  void Finish(int error);
  // Deletes whatever was written; later calls change nothing.
  void Cancel();

 private:
  friend class base::RefCountedThreadSafe<DownloadFile>;
  ~DownloadFile();

  void Discard();

  const base::FilePath intermediate_path_;
  const base::FilePath target_path_;
  base::WeakPtr<DownloadItemImpl> item_;
  // The file this download made (empty until made) and its descriptor.
  base::FilePath written_path_;
  base::File file_;
  int64_t bytes_written_ = 0;
  bool write_failed_ = false;
  bool done_ = false;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_FILE_H_
