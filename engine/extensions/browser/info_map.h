// The IO thread's copy of the enabled extensions, for the network layer
// (the extension scheme, the web-request router). Made on the UI thread,
// filled and read on the IO thread.

#ifndef EXTENSIONS_BROWSER_INFO_MAP_H_
#define EXTENSIONS_BROWSER_INFO_MAP_H_

#include <map>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/synchronization/lock.h"
#include "extensions/common/extension.h"

namespace extensions {

class InfoMap : public base::RefCountedThreadSafe<InfoMap> {
 public:
  InfoMap();

  void AddExtension(const Extension* extension);
  void RemoveExtension(const std::string& id);
  scoped_refptr<const Extension> GetExtension(const std::string& id) const;
  // Every extension added, by id.
  std::map<std::string, scoped_refptr<const Extension>> extensions() const;

 private:
  friend class base::RefCountedThreadSafe<InfoMap>;
  ~InfoMap();

  // Tests and the IO thread read it; a lock keeps tests off the thread
  // rules.
  mutable base::Lock lock_;
  std::map<std::string, scoped_refptr<const Extension>> extensions_;
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_INFO_MAP_H_
