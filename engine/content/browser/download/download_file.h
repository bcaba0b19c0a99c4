// The file of one download (FILE thread): the body is written to the
// intermediate path, which is renamed to the target once every byte is
// there. A failed or cancelled download leaves no file behind. The result
// goes to the item on the UI thread.

#ifndef CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_FILE_H_
#define CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_FILE_H_

#include <stdint.h>

#include <string>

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

  // Creates (or empties) the intermediate file.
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
  int64_t bytes_written_ = 0;
  bool write_failed_ = false;
  bool done_ = false;
};

}  // namespace content

#endif  // CONTENT_BROWSER_DOWNLOAD_DOWNLOAD_FILE_H_
