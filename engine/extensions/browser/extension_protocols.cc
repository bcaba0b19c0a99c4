/*
 * Serves extension URLs by choosing a job for each request. MaybeCreateJob takes the URL's host as
 * the extension id, decodes the path and tries the generated background page, then the client's
 * packed resources, then a file in the extension's folder. The first two come from memory through
 * StringJob; files go through ExtensionFileJob, which follows links and checks where they end.
 * Unknown extensions and unusable paths get an error job. The generated page's script tags lead
 * back here as further requests.
 */
#include "extensions/browser/extension_protocols.h"

#include <limits.h>
#include <stdlib.h>

#include "base/files/file_path.h"
#include "base/threading/sequenced_worker_pool.h"
#include "content/public/browser/browser_thread.h"
#include "extensions/browser/extensions_browser_client.h"
#include "extensions/browser/info_map.h"
#include "extensions/common/extension.h"
#include "net/base/net_errors.h"
#include "net/url_request/url_request.h"
#include "net/url_request/url_request_error_job.h"
#include "net/url_request/url_request_file_job.h"
#include "net/url_request/url_request_simple_job.h"

namespace extensions {

namespace {

// Goes through the input once, character by character, so the ampersands it adds are not escaped a
// second time.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// Decodes a single level and copies malformed escapes as they are: "%41" gives "A" (4 * 16 + 1 =
// 65), "%4" and "%zz" are unchanged, and "%2541" gives "%41". The result can contain slashes, ".."
// or a zero byte, so paths have to be checked after decoding, not before.
std::string PercentDecode(const std::string& text) {
  std::string out;
  auto hex = [](char c) {
    if (c >= '0' && c <= '9')
      return c - '0';
    if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    // The length test comes first and keeps both digit reads inside the string.
    if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
        hex(text[i + 2]) >= 0) {
      out.push_back(
          static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Gives an absolute path with links and ".." resolved, or an empty string when that fails, for
// instance because the file does not exist.
std::string RealPath(const base::FilePath& path) {
  char buffer[PATH_MAX];
  return realpath(path.value().c_str(), buffer) ? std::string(buffer)
                                                : std::string();
}

// A body held in memory (the generated page, a packed resource).
class StringJob : public net::URLRequestSimpleJob {
 public:
  StringJob(net::URLRequest* request,
            net::NetworkDelegate* network_delegate,
            const std::string& mime_type,
            std::string data)
      : net::URLRequestSimpleJob(request, network_delegate),
        mime_type_(mime_type),
        data_(std::move(data)) {}

 private:
  ~StringJob() override = default;
  // Returning OK says that the data is already complete, so the callback is not used.
  int GetData(std::string* mime_type,
              std::string* charset,
              std::string* data,
              const net::CompletionCallback& callback) const override {
    *mime_type = mime_type_;
    *charset = "utf-8";
    *data = data_;
    return net::OK;
  }
  const std::string mime_type_;
  const std::string data_;
};

// A file of the extension's folder; links that lead out of it are refused.
class ExtensionFileJob : public net::URLRequestFileJob {
 public:
  ExtensionFileJob(net::URLRequest* request,
                   net::NetworkDelegate* network_delegate,
                   const base::FilePath& root,
                   const base::FilePath& file,
                   const scoped_refptr<base::TaskRunner>& runner)
      : net::URLRequestFileJob(request, network_delegate, file, runner) {
    // The lambda copies root because the constructor's parameter is a reference that may be gone
    // when the resolver runs. It hands back the real path it has checked, not the one requested.
    set_path_resolver(
        [root](const base::FilePath& requested, base::FilePath* resolved) {
          const std::string real_root = RealPath(root);
          const std::string real_file = RealPath(requested);
          if (real_file.empty())
            return net::ERR_FILE_NOT_FOUND;
          // A shared prefix is not enough. With root /ext/app, /ext/app/a.js passes, but
          // /ext/application/a.js has "l" where the slash must be and is refused. A root of "/" is
          // exempt because its prefix already ends in the slash.
          if (real_root.empty() ||
              real_file.compare(0, real_root.size(), real_root) != 0 ||
              (real_file.size() > real_root.size() &&
               real_file[real_root.size()] != '/' && real_root != "/"))
            return net::ERR_ACCESS_DENIED;
          *resolved = base::FilePath(real_file);
          return net::OK;
        });
  }

 private:
  ~ExtensionFileJob() override = default;
};

// Used for packed resources. The match is on the exact, case-sensitive ending, and other endings
// get the generic binary type.
std::string MimeTypeFor(const std::string& path) {
  auto ends_with = [&](const char* suffix) {
    std::string s(suffix);
    // The size test keeps the unsigned subtraction from wrapping when the path is shorter than the
    // suffix.
    return path.size() >= s.size() &&
           path.compare(path.size() - s.size(), s.size(), s) == 0;
  };
  if (ends_with(".js"))
    return "text/javascript";
  if (ends_with(".css"))
    return "text/css";
  if (ends_with(".html") || ends_with(".htm"))
    return "text/html";
  return "application/octet-stream";
}

class ExtensionProtocolHandler
    : public net::URLRequestJobFactory::ProtocolHandler {
 public:
  explicit ExtensionProtocolHandler(const scoped_refptr<InfoMap>& info_map)
      : info_map_(info_map) {}

  net::URLRequestJob* MaybeCreateJob(
      net::URLRequest* request,
      net::NetworkDelegate* network_delegate) const override {
    const GURL& url = request->url();
    // A missing info map is treated like an unknown extension: both end in access denied.
    scoped_refptr<const Extension> extension =
        info_map_ ? info_map_->GetExtension(url.host()) : nullptr;
    if (!extension) {
      return new net::URLRequestErrorJob(request, network_delegate,
                                         net::ERR_ACCESS_DENIED);
    }
    // Decoding comes before the slashes are stripped, so an encoded leading slash goes too:
    // "/%2Fa.js" becomes "//a.js" and then "a.js".
    std::string relative = PercentDecode(url.path());
    while (!relative.empty() && relative[0] == '/')
      relative.erase(0, 1);
    // The generated page wins over a resource or file of the same name. For an extension without a
    // background page the name is looked up like any other.
    if (relative == kGeneratedBackgroundPageFilename &&
        extension->has_background_page()) {
      return new StringJob(request, network_delegate, "text/html",
                           GenerateBackgroundPageHTML(*extension));
    }
    std::string data;
    ExtensionsBrowserClient* client = ExtensionsBrowserClient::Get();
    if (client &&
        client->LoadExtensionResource(extension.get(), relative, &data)) {
      return new StringJob(request, network_delegate, MimeTypeFor(relative),
                           std::move(data));
    }
    base::FilePath path = base::FilePath::FromUTF8Unsafe(relative);
    // The rest must name something below the extension's folder. An empty path would mean the
    // folder itself, an absolute path or ".." could leave it, and a zero byte would cut the name
    // short in C calls such as realpath. Links cannot be seen from the text; ExtensionFileJob
    // deals with them.
    if (relative.empty() || path.IsAbsolute() || path.ReferencesParent() ||
        relative.find('\0') != std::string::npos) {
      return new net::URLRequestErrorJob(request, network_delegate,
                                         net::ERR_ACCESS_DENIED);
    }
    base::SequencedWorkerPool* pool = content::BrowserThread::GetBlockingPool();
    if (!pool) {
      return new net::URLRequestErrorJob(request, network_delegate,
                                         net::ERR_FAILED);
    }
    // File work runs on the blocking pool, away from the thread that handles the request, and
    // tasks not yet started at shutdown are skipped instead of delaying exit.
    return new ExtensionFileJob(
        request, network_delegate, extension->path(),
        extension->path().Append(path),
        pool->GetTaskRunnerWithShutdownBehavior(
            base::SequencedWorkerPool::SKIP_ON_SHUTDOWN));
  }

  // False for every location, so a redirect from elsewhere may not lead to an extension URL.
  bool IsSafeRedirectTarget(const GURL& location) const override {
    return false;
  }

 private:
  // The counted reference keeps the map alive for as long as the handler.
  scoped_refptr<InfoMap> info_map_;
};

}  // namespace

// Script tags follow the order of background_scripts(), and since they are neither async nor
// deferred the browser runs them in that order. Without scripts the body is empty.
std::string GenerateBackgroundPageHTML(const Extension& extension) {
  std::string html =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>\n";
  for (const std::string& script : extension.background_scripts()) {
    // The URL sits inside a quoted attribute, so a quote or ampersand in it has to be escaped to
    // keep the tag whole.
    html += "<script src=\"" +
            HtmlEscape(extension.GetResourceURL(script).spec()) +
            "\"></script>\n";
  }
  html += "</body></html>\n";
  return html;
}

std::unique_ptr<net::URLRequestJobFactory::ProtocolHandler>
CreateExtensionProtocolHandler(const scoped_refptr<InfoMap>& info_map) {
  return std::make_unique<ExtensionProtocolHandler>(info_map);
}

}  // namespace extensions
