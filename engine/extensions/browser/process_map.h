// Which renderer processes run which extensions' own pages, and what kind
// of context a page of an extension in a process most likely is (a keyed
// service). UI thread.

#ifndef EXTENSIONS_BROWSER_PROCESS_MAP_H_
#define EXTENSIONS_BROWSER_PROCESS_MAP_H_

#include <set>
#include <string>
#include <utility>

#include "extensions/browser/keyed_service_factory.h"
#include "extensions/common/context_type.h"

namespace extensions {

class Extension;

class ProcessMap : public KeyedService {
 public:
  ProcessMap();
  ~ProcessMap() override;

  static ProcessMap* Get(content::BrowserContext* context);

  bool Insert(const std::string& extension_id, int process_id);
  bool Remove(const std::string& extension_id, int process_id);
  // Forgets |process_id| for every extension; the count removed.
  int RemoveAllFromProcess(int process_id);
  bool Contains(const std::string& extension_id, int process_id) const;
  bool Contains(int process_id) const;

  // A process with web-interface bindings: WEBUI; no extension: WEB_PAGE;
  // then the embedder's answer, if any; then an extension's page in a
  // process of that extension: BLESSED_EXTENSION, else (a hosted app in
  // another process) BLESSED_WEB_PAGE for apps and UNBLESSED_EXTENSION for
  // other extensions.
  ContextType GetMostLikelyContextType(const Extension* extension,
                                       int process_id) const;

 private:
  std::set<std::pair<std::string, int>> items_;
};

class ProcessMapFactory : public BrowserContextKeyedServiceFactory {
 public:
  static ProcessMapFactory* GetInstance();

 private:
  ProcessMapFactory();
  std::unique_ptr<KeyedService> BuildServiceInstanceFor(
      content::BrowserContext* context) const override;
};

}  // namespace extensions

#endif  // EXTENSIONS_BROWSER_PROCESS_MAP_H_
