// Copyright (c) The qv authors.
// Conversions between file: URLs and native paths (POSIX).

#ifndef URL_FILE_URL_H_
#define URL_FILE_URL_H_

#include "base/files/file_path.h"

class GURL;

namespace net {

// Takes the path of a valid file: URL, collapses repeated slashes and
// percent-decodes it. Answers false (leaving |file_path| empty) for other
// URLs, for an empty path, and when the path holds an encoded separator
// ("%2F") or an encoded NUL, so that decoding cannot make new path segments.
// The host, query and ref are ignored.
bool FileURLToFilePath(const GURL& url, base::FilePath* file_path);

// "file://" + the absolute |path| with '%', ';', '#', '?', '\', blanks,
// control characters and non-ASCII bytes percent-encoded, so that
// FileURLToFilePath() gives the same path back (after the URL parser's
// removal of "." and ".." segments). A relative or empty path gives an
// invalid, empty GURL.
GURL FilePathToFileURL(const base::FilePath& path);

}  // namespace net

#endif  // URL_FILE_URL_H_
