/*
 * Keeps what each child process has been granted and answers whether a request from it may go
 * ahead. Two scheme sets apply to the whole browser, while a map holds one SecurityState per child
 * id. Public methods take the single mutex themselves and look the child up through StateLocked,
 * so a public method must not be called with the mutex held. A child has to be added before it is
 * granted anything, because a grant made earlier is dropped and not remembered.
 */
#include "content/browser/child_process_security_policy_impl.h"

#include "base/logging.h"
#include "url/file_url.h"
#include "url/gurl.h"

namespace content {

// static
ChildProcessSecurityPolicy* ChildProcessSecurityPolicy::GetInstance() {
  return ChildProcessSecurityPolicyImpl::GetInstance();
}

// static
ChildProcessSecurityPolicyImpl* ChildProcessSecurityPolicyImpl::GetInstance() {
  // Initialization of a local static is thread-safe, and the object is deliberately not destroyed,
  // so threads still running at exit can go on using it.
  static ChildProcessSecurityPolicyImpl* instance =
      new ChildProcessSecurityPolicyImpl();
  return instance;
}

ChildProcessSecurityPolicyImpl::ChildProcessSecurityPolicyImpl() {
  // No lock is needed while the object is being built. "file" is left out of this set, so that
  // file URLs go on to the path check in CanRequestURL.
  for (const char* scheme :
       {"http", "https", "ftp", "data", "blob", "ws", "wss", "filesystem"})
    web_safe_schemes_.insert(scheme);
  local_schemes_.insert("file");
}

ChildProcessSecurityPolicyImpl::~ChildProcessSecurityPolicyImpl() = default;

// Uses find() because operator[] would create an entry and make an unknown child known. The
// pointer holds only while lock_ is held, since Remove() may free the state afterwards.
ChildProcessSecurityPolicyImpl::SecurityState*
ChildProcessSecurityPolicyImpl::StateLocked(int child_id) {
  auto it = security_state_.find(child_id);
  return it == security_state_.end() ? nullptr : it->second.get();
}

void ChildProcessSecurityPolicyImpl::RegisterWebSafeScheme(
    const std::string& scheme) {
  std::lock_guard<std::mutex> hold(lock_);
  web_safe_schemes_.insert(scheme);
}

bool ChildProcessSecurityPolicyImpl::IsWebSafeScheme(
    const std::string& scheme) {
  std::lock_guard<std::mutex> hold(lock_);
  return web_safe_schemes_.count(scheme) != 0;
}

void ChildProcessSecurityPolicyImpl::Add(int child_id) {
  std::lock_guard<std::mutex> hold(lock_);
  // A second Add keeps the first state, so grants already made are not lost.
  if (security_state_.count(child_id)) {
    LOG(ERROR) << "Child process " << child_id << " added twice";
    return;
  }
  security_state_[child_id].reset(new SecurityState());
}

void ChildProcessSecurityPolicyImpl::Remove(int child_id) {
  std::lock_guard<std::mutex> hold(lock_);
  // Drops every grant of the child at once; an id that is not there is no error.
  security_state_.erase(child_id);
}

bool ChildProcessSecurityPolicyImpl::IsKnown(int child_id) {
  std::lock_guard<std::mutex> hold(lock_);
  return StateLocked(child_id) != nullptr;
}

// CanReadFile, CanRequestURL and CanReadRawCookies consult this flag. CanReadWriteFileSystem does
// not and still needs the file system's own id.
void ChildProcessSecurityPolicyImpl::GrantUniversalPermissions(int child_id) {
  std::lock_guard<std::mutex> hold(lock_);
  if (SecurityState* state = StateLocked(child_id))
    state->has_universal_permissions = true;
}

bool ChildProcessSecurityPolicyImpl::HasUniversalPermissions(int child_id) {
  std::lock_guard<std::mutex> hold(lock_);
  SecurityState* state = StateLocked(child_id);
  return state && state->has_universal_permissions;
}

// Counts in CanRequestURL alone; CanReadFile looks at granted paths, whatever schemes the child
// has.
void ChildProcessSecurityPolicyImpl::GrantScheme(int child_id,
                                                 const std::string& scheme) {
  std::lock_guard<std::mutex> hold(lock_);
  if (SecurityState* state = StateLocked(child_id))
    state->schemes.insert(scheme);
}

void ChildProcessSecurityPolicyImpl::GrantRequestURL(int child_id,
                                                     const GURL& url) {
  if (!url.is_valid())
    return;
  std::lock_guard<std::mutex> hold(lock_);
  if (web_safe_schemes_.count(url.scheme()))
    return;  // Every child may already.
  // A child told to request a URL of a scheme may request the whole scheme.
  if (SecurityState* state = StateLocked(child_id))
    state->schemes.insert(url.scheme());
}

// The path is stored as given, and CanReadFile compares whole paths, so a folder must be granted
// in the same spelling in which its files are later asked for.
void ChildProcessSecurityPolicyImpl::GrantReadFile(int child_id,
                                                   const base::FilePath& file) {
  std::lock_guard<std::mutex> hold(lock_);
  if (SecurityState* state = StateLocked(child_id))
    state->files.insert(file);
}

void ChildProcessSecurityPolicyImpl::GrantCreateReadWriteFileSystem(
    int child_id,
    const std::string& filesystem_id) {
  std::lock_guard<std::mutex> hold(lock_);
  if (SecurityState* state = StateLocked(child_id))
    state->file_systems.insert(filesystem_id);
}

bool ChildProcessSecurityPolicyImpl::CanReadWriteFileSystem(
    int child_id,
    const std::string& filesystem_id) {
  std::lock_guard<std::mutex> hold(lock_);
  SecurityState* state = StateLocked(child_id);
  return state && state->file_systems.count(filesystem_id);
}

bool ChildProcessSecurityPolicyImpl::CanReadFile(int child_id,
                                                 const base::FilePath& file) {
  std::lock_guard<std::mutex> hold(lock_);
  SecurityState* state = StateLocked(child_id);
  if (!state)
    return false;
  if (state->has_universal_permissions)
    return true;
  // "granted/../other" would pass the walk below.
  if (file.ReferencesParent())
    return false;
  // A granted folder covers what is inside it.
  for (base::FilePath candidate = file;;) {
    // With "/home/a" granted, "/home/a/b/c.txt" is tried as itself, then "/home/a/b", then
    // "/home/a", which matches. Whole components are compared, so "/home/ab" does not match.
    // Without a grant the walk ends at "/", which is its own parent.
    if (state->files.count(candidate))
      return true;
    base::FilePath parent = candidate.DirName();
    if (parent == candidate)
      return false;
    candidate = parent;
  }
}

bool ChildProcessSecurityPolicyImpl::CanRequestURL(int child_id,
                                                   const GURL& url) {
  if (!url.is_valid())
    return false;
  const std::string scheme = url.scheme();
  {
    // The lock covers this block only. CanReadFile below takes it again, and locking a std::mutex
    // twice on one thread would deadlock.
    std::lock_guard<std::mutex> hold(lock_);
    SecurityState* state = StateLocked(child_id);
    if (!state)
      return false;
    if (state->has_universal_permissions)
      return true;
    if (web_safe_schemes_.count(scheme) || state->schemes.count(scheme))
      return true;
    // "about:blank" is always fine; other about: pages are not.
    if (url.spec() == "about:blank")
      return true;
    // Anything that is neither granted, web-safe nor about:blank ends here, unless it is a file
    // URL.
    if (!url.SchemeIsFile())
      return false;
  }
  base::FilePath path;
  // A file URL that has no local path is refused. If the child was removed since the block above,
  // CanReadFile no longer finds it and answers false.
  return net::FileURLToFilePath(url, &path) && CanReadFile(child_id, path);
}

bool ChildProcessSecurityPolicyImpl::CanAccessCookiesForOrigin(
    int child_id,
    const GURL& url) {
  std::lock_guard<std::mutex> hold(lock_);
  // No origin locks in this engine: any known child may.
  return StateLocked(child_id) != nullptr;
}

// Web-safe schemes and cookie access by origin do not imply this; it takes its own grant or
// universal permissions.
bool ChildProcessSecurityPolicyImpl::CanReadRawCookies(int child_id) {
  std::lock_guard<std::mutex> hold(lock_);
  SecurityState* state = StateLocked(child_id);
  return state &&
         (state->has_universal_permissions || state->can_read_raw_cookies);
}

void ChildProcessSecurityPolicyImpl::GrantReadRawCookies(int child_id) {
  std::lock_guard<std::mutex> hold(lock_);
  if (SecurityState* state = StateLocked(child_id))
    state->can_read_raw_cookies = true;
}

// IsLocalScheme is the one reader of this set here, so registering a scheme gives no child the
// right to request it.
void ChildProcessSecurityPolicyImpl::RegisterLocalScheme(
    const std::string& scheme) {
  std::lock_guard<std::mutex> hold(lock_);
  local_schemes_.insert(scheme);
}

bool ChildProcessSecurityPolicyImpl::IsLocalScheme(const std::string& scheme) {
  std::lock_guard<std::mutex> hold(lock_);
  return local_schemes_.count(scheme) != 0;
}

// No grant in this class leads to such bindings, so the answer is the same for known and unknown
// children.
bool ChildProcessSecurityPolicyImpl::HasWebUIBindings(int child_id) {
  return false;
}

}  // namespace content
