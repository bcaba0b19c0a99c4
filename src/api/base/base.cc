#include "src/api/base/base.h"

#include "base/values.h"

namespace qvapi {

constexpr char Base::kTypeName[];

Base::Base(int id,
           const base::WeakPtr<DispatcherHost>& dispatcher_host,
           const base::DictionaryValue& option)
    : id_(id), dispatcher_host_(dispatcher_host) {}

Base::~Base() = default;

void Base::Call(const std::string& method, const base::ListValue& arguments) {}

void Base::CallSync(const std::string& method,
                    const base::ListValue& arguments,
                    base::ListValue* result) {}

const char* Base::GetTypeName() const {
  return kTypeName;
}

}  // namespace qvapi
