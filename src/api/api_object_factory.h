// Makes the browser-side API object for a type name a page sends with
// AllocateObject. Names are compared exactly, in a fixed order.

#ifndef QV_SRC_API_API_OBJECT_FACTORY_H_
#define QV_SRC_API_API_OBJECT_FACTORY_H_

#include <memory>
#include <string>

#include "base/memory/weak_ptr.h"

namespace base {
class DictionaryValue;
}

namespace qvapi {

class Base;
class DispatcherHost;

// Null, with the reason logged, for a type this build does not make.
std::unique_ptr<Base> CreateApiObject(
    const std::string& type,
    int id,
    const base::WeakPtr<DispatcherHost>& dispatcher_host,
    const base::DictionaryValue& option);

}  // namespace qvapi

#endif  // QV_SRC_API_API_OBJECT_FACTORY_H_
