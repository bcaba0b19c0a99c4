#ifndef CONTENT_BROWSER_CHILD_PROCESS_SECURITY_POLICY_IMPL_H_
#define CONTENT_BROWSER_CHILD_PROCESS_SECURITY_POLICY_IMPL_H_

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "base/files/file_path.h"
#include "content/public/browser/child_process_security_policy.h"

class GURL;

namespace content {

class ChildProcessSecurityPolicyImpl : public ChildProcessSecurityPolicy {
 public:
  static ChildProcessSecurityPolicyImpl* GetInstance();

  ChildProcessSecurityPolicyImpl();
  ~ChildProcessSecurityPolicyImpl() override;
  ChildProcessSecurityPolicyImpl(const ChildProcessSecurityPolicyImpl&) =
      delete;
  ChildProcessSecurityPolicyImpl& operator=(
      const ChildProcessSecurityPolicyImpl&) = delete;

  // ChildProcessSecurityPolicy:
  void RegisterWebSafeScheme(const std::string& scheme) override;
  bool IsWebSafeScheme(const std::string& scheme) override;
  void GrantUniversalPermissions(int child_id) override;
  void GrantReadFile(int child_id, const base::FilePath& file) override;
  bool CanReadFile(int child_id, const base::FilePath& file) override;
  void GrantCreateReadWriteFileSystem(
      int child_id,
      const std::string& filesystem_id) override;
  bool CanReadWriteFileSystem(int child_id,
                              const std::string& filesystem_id) override;
  void GrantScheme(int child_id, const std::string& scheme) override;
  bool HasWebUIBindings(int child_id) override;
  void RegisterLocalScheme(const std::string& scheme) override;
  bool IsLocalScheme(const std::string& scheme) override;

  // A child is known from Add until Remove; checks for an unknown child
  // answer false and grants to it are ignored. Adding twice is ignored.
  void Add(int child_id);
  void Remove(int child_id);
  bool IsKnown(int child_id);

  // Web-safe schemes, schemes granted to the child, or files granted to it
  // ("file" URLs). Granting a URL grants its scheme (not for web-safe ones).
  bool CanRequestURL(int child_id, const GURL& url);
  void GrantRequestURL(int child_id, const GURL& url);
  bool CanAccessCookiesForOrigin(int child_id, const GURL& url);
  bool CanReadRawCookies(int child_id);
  void GrantReadRawCookies(int child_id);
  bool HasUniversalPermissions(int child_id);

 private:
  struct SecurityState {
    std::set<std::string> schemes;
    std::set<base::FilePath> files;
    std::set<std::string> file_systems;
    bool can_read_raw_cookies = false;
    bool has_universal_permissions = false;
  };

  // Requires lock_.
  SecurityState* StateLocked(int child_id);

  std::mutex lock_;
  std::set<std::string> web_safe_schemes_;
  std::set<std::string> local_schemes_;
  std::map<int, std::unique_ptr<SecurityState>> security_state_;
};

}  // namespace content

#endif  // CONTENT_BROWSER_CHILD_PROCESS_SECURITY_POLICY_IMPL_H_
