// Copyright (c) The qv authors.

#include "net/url_request/url_request_file_dir_job.h"

#include <string.h>

#include <algorithm>
#include <vector>

#include "base/bind.h"
#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/location.h"
#include "base/message_loop/message_loop.h"
#include "base/strings/escape.h"
#include "base/strings/string_number_conversions.h"
#include "base/strings/stringprintf.h"
#include "base/time/time.h"
#include "net/base/io_buffer.h"
#include "net/base/net_errors.h"
#include "net/base/net_module.h"

namespace net {

namespace {

// A JavaScript string literal of |text| (already HTML-escaped) that is
// safe inside a <script> element.
std::string QuoteForScript(const std::string& text) {
  std::string out = "\"";
  // Unsigned matters: where char is signed, UTF-8 bytes from 0x80 up would be negative, pass the c
  // < 0x20 test below and be written as wrong escapes.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '<':
        out += "\\u003C";
        break;
      case '>':
        out += "\\u003E";
        break;
      case '&':
        out += "\\u0026";
        break;
      default:
        if (c < 0x20)
          out += base::StringPrintf("\\u%04X", c);
        else
          out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string FormatBytes(int64_t bytes) {
  // Examples: 1023 gives "1023 B", 1536 gives "1.5 kB" and 1048576 gives "1.0 MB". MB is the
  // largest unit, so 5 GiB reads "5120.0 MB".
  if (bytes < 1024)
    return base::Int64ToString(bytes) + " B";
  if (bytes < 1024 * 1024)
    return base::StringPrintf("%.1f kB", bytes / 1024.0);
  return base::StringPrintf("%.1f MB", bytes / (1024.0 * 1024.0));
}

std::string FormatTime(base::Time time) {
  base::Time::Exploded e;
  // UTC, so the page does not depend on the machine's time zone.
  time.UTCExplode(&e);
  return base::StringPrintf("%04d-%02d-%02d %02d:%02d:%02d", e.year, e.month,
                            e.day_of_month, e.hour, e.minute, e.second);
}

// One row, copied out of the enumerator so that the rows can be sorted before the first is
// written.
struct Entry {
  std::string name;
  bool is_dir;
  int64_t size;
  base::Time modified;
};

}  // namespace

URLRequestFileDirJob::URLRequestFileDirJob(URLRequest* request,
                                           NetworkDelegate* network_delegate,
                                           const base::FilePath& dir_path)
    : URLRequestFileDirJob(request, network_delegate, dir_path, nullptr) {}

URLRequestFileDirJob::URLRequestFileDirJob(
    URLRequest* request,
    NetworkDelegate* network_delegate,
    const base::FilePath& dir_path,
    const scoped_refptr<base::TaskRunner>& task_runner)
    : URLRequestJob(request, network_delegate),
      dir_path_(dir_path),
      task_runner_(task_runner),
      weak_factory_(this) {}

URLRequestFileDirJob::~URLRequestFileDirJob() = default;

// Static, so Start() can run it on another thread without touching the job. |html| is left as it
// was when the result is false.
bool URLRequestFileDirJob::BuildListing(const base::FilePath& dir_path,
                                        std::string* html) {
  if (!base::DirectoryExists(dir_path))
    return false;
  std::vector<Entry> entries;
  // The false means not recursive: subfolders are listed but not entered.
  base::FileEnumerator enumerator(
      dir_path, false,
      base::FileEnumerator::FILES | base::FileEnumerator::DIRECTORIES);
  for (base::FilePath path = enumerator.Next(); !path.empty();
       path = enumerator.Next()) {
    base::FileEnumerator::FileInfo info = enumerator.GetInfo();
    entries.push_back({path.BaseName().value(), info.IsDirectory(),
                       info.GetSize(), info.GetLastModifiedTime()});
  }
  // Plain byte order, with files and folders mixed: "B" sorts before "a".
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });

  base::StringPiece header = NetModule::GetResource(IDR_DIR_HEADER_HTML);
  if (header.empty()) {
    // Without the template, a plain page that still defines the calls.
    header =
        "<!DOCTYPE html><meta charset=\"utf-8\"><ul id=\"list\"></ul>"
        "<script>function start(t){document.title=t;}"
        "function onHasParentDirectory(){addRow('..','..',1,'','');}"
        "function addRow(n,u,d){var a=document.createElement('a');"
        "a.href=u;a.innerHTML=n+(d?'/':'');var l=document.createElement('li');"
        "l.appendChild(a);document.getElementById('list').appendChild(l);}"
        "</script>\n";
  }
  std::string out(header);
  std::string title = dir_path.value();
  out += "<script>start(" + QuoteForScript(base::EscapeForHTML(title)) +
         ");</script>\n";
  // DirName() of the root is the root itself, so only the root gets no parent row. Trailing
  // separators are stripped first so that "/tmp/" is treated like "/tmp".
  if (dir_path.StripTrailingSeparators().DirName() !=
      dir_path.StripTrailingSeparators())
    out += "<script>onHasParentDirectory();</script>\n";
  for (const Entry& entry : entries) {
    // A link relative to the page: the folder "my dir" becomes "my%20dir/". The link is
    // percent-escaped while the shown name is HTML-escaped, so the two must not be swapped.
    std::string url = base::EscapePath(entry.name) + (entry.is_dir ? "/" : "");
    out += "<script>addRow(" + QuoteForScript(base::EscapeForHTML(entry.name)) +
           "," + QuoteForScript(url) + "," + (entry.is_dir ? "1" : "0") + "," +
           QuoteForScript(entry.is_dir ? "" : FormatBytes(entry.size)) + "," +
           QuoteForScript(FormatTime(entry.modified)) + ");</script>\n";
  }
  *html = out;
  return true;
}

void URLRequestFileDirJob::Start() {
  // On the heap because the listing may be written after Start() has returned. The reply owns both
  // objects through base::Owned(), so they are freed with it even if the job is gone by then.
  std::string* html = new std::string;
  bool* ok = new bool(false);
  base::FilePath path = dir_path_;
  // Binds a copy of the path and not the job, so the job may go away while the folder is being
  // read.
  base::Closure task =
      base::Bind([](base::FilePath path, std::string* html,
                    bool* ok) { *ok = BuildListing(path, html); },
                 path, base::Unretained(html), base::Unretained(ok));
  base::Closure reply =
      base::Bind(&URLRequestFileDirJob::DidList, weak_factory_.GetWeakPtr(),
                 base::Owned(html), base::Owned(ok));
  if (task_runner_) {
    task_runner_->PostTaskAndReply(FROM_HERE, task, reply);
  } else {
    // Without a runner the listing blocks this thread's loop while it is read, but in a later
    // task, so Start() still returns before any notification.
    base::MessageLoop::current()->PostTask(
        FROM_HERE, base::Bind(
                       [](base::Closure task, base::Closure reply) {
                         // The listing must run first, since the reply reads what it wrote.
                         task.Run();
                         reply.Run();
                       },
                       task, reply));
  }
}

void URLRequestFileDirJob::Kill() {
  // A listing already under way is not stopped; only its reply is dropped.
  weak_factory_.InvalidateWeakPtrs();
  URLRequestJob::Kill();
}

void URLRequestFileDirJob::DidList(std::string* html, bool* ok) {
  if (!*ok) {
    NotifyStartError(
        URLRequestStatus(URLRequestStatus::FAILED, ERR_FILE_NOT_FOUND));
    return;
  }
  // Takes over the page without copying it; the emptied string is freed with the reply.
  data_.swap(*html);
  set_expected_content_size(static_cast<int64_t>(data_.size()));
  NotifyHeadersComplete();
}

bool URLRequestFileDirJob::ReadRawData(IOBuffer* buf,
                                       int buf_size,
                                       int* bytes_read) {
  // offset_ never passes data_.size(), so the subtraction cannot wrap. A 10000-byte page read with
  // a 4096-byte buffer gives 4096, 4096, 1808 and then 0, which marks the end.
  size_t n = std::min(data_.size() - offset_, static_cast<size_t>(buf_size));
  if (n > 0)
    memcpy(buf->data(), data_.data() + offset_, n);
  offset_ += n;
  *bytes_read = static_cast<int>(n);
  // The page is already in memory, so every read finishes at once and none is left pending.
  return true;
}

bool URLRequestFileDirJob::GetMimeType(std::string* mime_type) const {
  *mime_type = "text/html";
  return true;
}

bool URLRequestFileDirJob::GetCharset(std::string* charset) {
  *charset = "utf-8";
  return true;
}

}  // namespace net
