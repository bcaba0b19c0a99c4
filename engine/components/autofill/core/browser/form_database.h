// The form-data queries autocomplete makes of its embedder's database. UI
// thread; answers come back on it.

#ifndef COMPONENTS_AUTOFILL_CORE_BROWSER_FORM_DATABASE_H_
#define COMPONENTS_AUTOFILL_CORE_BROWSER_FORM_DATABASE_H_

#include <functional>
#include <string>
#include <vector>

#include "components/autofill/core/browser/autofill_table.h"

namespace autofill {

class FormDatabase {
 public:
  using Handle = int;
  using ValuesCallback = std::function<void(const std::vector<std::string>&)>;

  virtual void AddFormFields(const std::vector<FormFieldData>& fields) = 0;
  // |callback| runs once with the values, unless the request is cancelled
  // first. Answers 0 when no request could be made.
  virtual Handle GetFormValuesForElementName(const std::string& name,
                                             const std::string& prefix,
                                             int limit,
                                             ValuesCallback callback) = 0;
  virtual void RemoveFormValueForElementName(const std::string& name,
                                             const std::string& value) = 0;
  virtual void CancelRequest(Handle handle) = 0;

 protected:
  virtual ~FormDatabase() = default;
};

}  // namespace autofill

#endif  // COMPONENTS_AUTOFILL_CORE_BROWSER_FORM_DATABASE_H_
