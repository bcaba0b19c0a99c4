// The autocomplete database of a browser context: the "Web Data" file of
// its data folder, opened and used on the database thread; requests come
// from the UI thread and their answers go back to it.

#ifndef COMPONENTS_AUTOFILL_CORE_BROWSER_WEBDATA_AUTOFILL_WEB_DATA_SERVICE_H_
#define COMPONENTS_AUTOFILL_CORE_BROWSER_WEBDATA_AUTOFILL_WEB_DATA_SERVICE_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/task/single_thread_task_runner.h"
#include "components/autofill/core/browser/autofill_table.h"

struct sqlite3;

namespace autofill {

class AutofillWebDataService
    : public base::RefCountedThreadSafe<AutofillWebDataService> {
 public:
  using Handle = int;
  // The answer to a request, on the UI thread.
  // The handle of the request and its values.
  using ValuesCallback =
      std::function<void(Handle, const std::vector<std::string>&)>;
  using InitCallback = std::function<void(bool ok)>;

  AutofillWebDataService(scoped_refptr<base::SingleThreadTaskRunner> ui_runner,
                         scoped_refptr<base::SingleThreadTaskRunner> db_runner);

  // Opens (or makes) |path| on the database thread when the first request
  // comes: owner-only file mode, a corrupt file replaced by a new one.
  // |done| then hears on the UI thread whether the table can be used; after
  // a failure, requests answer nothing.
  void Init(const base::FilePath& path, InitCallback done);
  // Closes the database on its thread; later requests answer nothing.
  void ShutdownOnUIThread();

  void AddFormFields(const std::vector<FormFieldData>& fields);
  Handle GetFormValuesForElementName(const std::string& name,
                                     const std::string& prefix,
                                     int limit,
                                     ValuesCallback callback);
  void RemoveFormValueForElementName(const std::string& name,
                                     const std::string& value);

 private:
  friend class base::RefCountedThreadSafe<AutofillWebDataService>;
  class Database;

  ~AutofillWebDataService();

  scoped_refptr<base::SingleThreadTaskRunner> ui_runner_;
  scoped_refptr<base::SingleThreadTaskRunner> db_runner_;
  // Lives on the database thread; deleted there.
  Database* database_;
  Handle next_handle_ = 1;
};

}  // namespace autofill

#endif  // COMPONENTS_AUTOFILL_CORE_BROWSER_WEBDATA_AUTOFILL_WEB_DATA_SERVICE_H_
