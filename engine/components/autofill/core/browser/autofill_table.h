// The autocomplete table of the "Web Data" database: every value the user
// submitted in a form field, by the field's name, with how often and when.
// Used on the database's own thread only.

#ifndef COMPONENTS_AUTOFILL_CORE_BROWSER_AUTOFILL_TABLE_H_
#define COMPONENTS_AUTOFILL_CORE_BROWSER_AUTOFILL_TABLE_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace autofill {

// One submitted field.
struct FormFieldData {
  std::string name;
  std::string value;
};

class AutofillTable {
 public:
  // Values longer than this are never stored (they are not typed text).
  static constexpr size_t kMaxDataLength = 1024;
  // The table keeps at most this many entries; the least recently used go.
  static constexpr int64_t kMaxEntries = 100000;

  explicit AutofillTable(sqlite3* db);

  // Creates the table when missing. False when the database refuses.
  bool Init();

  // Counts each field's value once more, as used at |now| (seconds).
  bool AddFormFieldValues(const std::vector<FormFieldData>& fields,
                          int64_t now);
  // Up to |limit| values of |name| that start with |prefix| (letter case
  // ignored), the most used first.
  std::vector<std::string> GetFormValuesForElementName(
      const std::string& name,
      const std::string& prefix,
      int limit);
  bool RemoveFormElement(const std::string& name, const std::string& value);
  int64_t CountEntries();

 private:
  bool Execute(const char* sql);
  bool TrimToLimit();

  sqlite3* db_;
};

}  // namespace autofill

#endif  // COMPONENTS_AUTOFILL_CORE_BROWSER_AUTOFILL_TABLE_H_
