// The autocomplete database of a browser context: "Web Data" in its data
// folder. Made and used on the UI thread; the database runs on the DB
// thread.

#ifndef QV_SRC_BROWSER_QV_FORM_DATABASE_SERVICE_H_
#define QV_SRC_BROWSER_QV_FORM_DATABASE_SERVICE_H_

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "components/autofill/core/browser/form_database.h"

namespace autofill {
class AutofillWebDataService;
}

namespace qv {

class QvFormDatabaseService : public autofill::FormDatabase {
 public:
  static constexpr char kDatabaseName[] = "Web Data";

  explicit QvFormDatabaseService(const base::FilePath& data_folder);
  ~QvFormDatabaseService() override;

  // autofill::FormDatabase:
  void AddFormFields(
      const std::vector<autofill::FormFieldData>& fields) override;
  Handle GetFormValuesForElementName(const std::string& name,
                                     const std::string& prefix,
                                     int limit,
                                     ValuesCallback callback) override;
  void RemoveFormValueForElementName(const std::string& name,
                                     const std::string& value) override;
  void CancelRequest(Handle handle) override;

  bool loaded() const { return loaded_; }

 private:
  void OnLoaded(bool ok);
  void OnValues(Handle handle, const std::vector<std::string>& values);

  scoped_refptr<autofill::AutofillWebDataService> autofill_data_;
  // Requests whose answer is awaited.
  std::map<Handle, ValuesCallback> pending_;
  // Requests cancelled before their answer came: dropped quietly.
  std::set<Handle> cancelled_;
  bool loaded_ = false;
  base::WeakPtrFactory<QvFormDatabaseService> weak_factory_{this};
};

}  // namespace qv

#endif  // QV_SRC_BROWSER_QV_FORM_DATABASE_SERVICE_H_
