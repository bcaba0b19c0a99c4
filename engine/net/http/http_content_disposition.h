// Copyright (c) The qv authors.
// A Content-Disposition header: whether the body is an attachment and the
// file name the server suggests for it.

#ifndef NET_HTTP_HTTP_CONTENT_DISPOSITION_H_
#define NET_HTTP_HTTP_CONTENT_DISPOSITION_H_

#include <string>

namespace net {

class HttpContentDisposition {
 public:
  // |referrer_charset| is the page's charset. Only UTF-8 and ISO-8859-1
  // are known: a raw name that is no UTF-8 is read as ISO-8859-1.
  HttpContentDisposition(const std::string& header,
                         const std::string& referrer_charset);

  // Any disposition type but "inline" (or none) is an attachment.
  bool is_attachment() const { return is_attachment_; }
  // UTF-8; "filename*" wins over "filename". Empty when there is none.
  const std::string& filename() const { return filename_; }

 private:
  void Parse(const std::string& header, const std::string& referrer_charset);

  bool is_attachment_ = false;
  std::string filename_;
};

}  // namespace net

#endif  // NET_HTTP_HTTP_CONTENT_DISPOSITION_H_
