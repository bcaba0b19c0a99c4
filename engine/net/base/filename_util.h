// Copyright (c) The qv authors.
// The file name a download is saved under.

#ifndef NET_BASE_FILENAME_UTIL_H_
#define NET_BASE_FILENAME_UTIL_H_

#include <string>

#include "base/files/file_path.h"

class GURL;

namespace net {

// The name, in order of preference, from the Content-Disposition
// |content_disposition|'s filename, |suggested_name|, or the last path
// component of |url| (unescaped; not for data: or about: URLs). Folders
// are dropped, characters no file name may hold become '_', blanks and
// dots around it go. With nothing left it is |default_name| ("download"
// when that is empty). A name without an extension gets the one of
// |mime_type| when the MIME table knows it.
base::FilePath GenerateFileName(const GURL& url,
                                const std::string& content_disposition,
                                const std::string& referrer_charset,
                                const std::string& suggested_name,
                                const std::string& mime_type,
                                const std::string& default_name);

}  // namespace net

#endif  // NET_BASE_FILENAME_UTIL_H_
