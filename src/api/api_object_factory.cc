#include "src/api/api_object_factory.h"

#include "base/logging.h"
#include "src/api/base/base.h"
#include "src/api/clipboard/clipboard.h"
#include "src/api/menu/menu.h"
#include "src/api/menu/menu_item.h"
#include "src/api/screen/screen.h"
#include "src/api/shortcut/shortcut.h"
#include "src/api/tray/tray.h"
#include "src/api/window/window.h"

namespace qvapi {

namespace {

using Creator = std::unique_ptr<Base> (*)(
    int id,
    const base::WeakPtr<DispatcherHost>& dispatcher_host,
    const base::DictionaryValue& option);

template <class T>
std::unique_ptr<Base> Create(int id,
                             const base::WeakPtr<DispatcherHost>& host,
                             const base::DictionaryValue& option) {
  return std::make_unique<T>(id, host, option);
}

struct ObjectType {
  const char* name;
  Creator create;
};

// In the order the names are tested.
const ObjectType kObjectTypes[] = {
    {"Menu", &Create<Menu>},     {"MenuItem", &Create<MenuItem>},
    {"Tray", &Create<Tray>},     {"Clipboard", &Create<Clipboard>},
    {"Window", &Create<Window>}, {"Shortcut", &Create<Shortcut>},
    {"Screen", &Create<Screen>},
};

}  // namespace

std::unique_ptr<Base> CreateApiObject(
    const std::string& type,
    int id,
    const base::WeakPtr<DispatcherHost>& dispatcher_host,
    const base::DictionaryValue& option) {
  for (const ObjectType& object_type : kObjectTypes) {
    if (type == object_type.name)
      return object_type.create(id, dispatcher_host, option);
  }
  LOG(ERROR) << "Allocate an object of unknown type: " << type;
  return nullptr;
}

}  // namespace qvapi
