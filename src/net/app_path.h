// Where "app" URLs lead in the file system. Every answer stays inside the
// package root: the mapping refuses what could name another place, and the
// containment check resolves links before comparing.

#ifndef QV_SRC_NET_APP_PATH_H_
#define QV_SRC_NET_APP_PATH_H_

#include "base/files/file_path.h"

class GURL;

namespace qv {

// The path under |root| that |url| names (the host is ignored, the path is
// percent-decoded once). A path ending in '/' keeps its trailing separator.
// net::OK, or net::ERR_ACCESS_DENIED for a path that holds an encoded
// separator ("%2F", "%5C"), an encoded NUL or a ".." segment. Does not
// touch the file system.
int AppURLToFilePath(const base::FilePath& root,
                     const GURL& url,
                     base::FilePath* path);

// Resolves links in |path| and checks that the result is |root| or inside
// it (|root|'s own links resolved too). net::OK with |*resolved| set;
// net::ERR_FILE_NOT_FOUND when |path| does not exist; net::ERR_ACCESS_DENIED
// when it leads outside. Blocks: call where file access is allowed.
int ResolvePathUnderRoot(const base::FilePath& root,
                         const base::FilePath& path,
                         base::FilePath* resolved);

// Whether |real_path|, whose links are resolved already, is |root| or
// inside it, by |root|'s resolved path as ResolvePathUnderRoot() found it;
// false before that was ever found. Does not touch the file system.
bool IsResolvedPathUnderKnownRoot(const base::FilePath& root,
                                  const base::FilePath& real_path);

}  // namespace qv

#endif  // QV_SRC_NET_APP_PATH_H_
