// Autocomplete's table, its history manager and its popup in the desktop
// model.

#include <sqlite3.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/json/json_reader.h"
#include "base/values.h"
#include "components/autofill/content/browser/autofill_popup_controller_impl.h"
#include "components/autofill/core/browser/autocomplete_history_manager.h"
#include "components/autofill/core/browser/autofill_client.h"
#include "components/autofill/core/browser/autofill_popup_delegate.h"
#include "components/autofill/core/browser/autofill_table.h"
#include "components/autofill/core/browser/form_database.h"
#include "gtest/gtest.h"
#include "ui/desktop/desktop.h"

namespace autofill {
namespace {

// Checks three parts of autocomplete separately: the SQLite table, the manager that forwards
// queries and drops outdated ones, and the popup shown as a desktop dialog. This fixture gives the
// table tests an empty database in memory. The manager runs against a fake database that answers
// only when the test says so, which makes the order of replies controllable. The popup is driven
// through the shared desktop object, and a delegate records the notifications in order.
class AutofillTableTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SQLITE_OK, sqlite3_open(":memory:", &db_));
    table_ = std::make_unique<AutofillTable>(db_);
    // The table works on the open connection and has to be initialised before values are added.
    ASSERT_TRUE(table_->Init());
  }
  void TearDown() override {
    // The table goes first because it uses the connection; SQLite refuses to close one that still
    // has unfinished statements.
    table_.reset();
    sqlite3_close(db_);
  }

  sqlite3* db_ = nullptr;
  std::unique_ptr<AutofillTable> table_;
};

// "Lima" is used twice under "city" and leads. "50%_off" and "Lisbon" are used once each, so the
// later time, 30 against 10, decides. The use under "town" is counted separately.
TEST_F(AutofillTableTest, PrefixMatchesByNameMostUsedFirst) {
  ASSERT_TRUE(table_->AddFormFieldValues(
      {{"city", "Lisbon"}, {"city", "Lima"}, {"town", "Lima"}}, 10));
  ASSERT_TRUE(table_->AddFormFieldValues({{"city", "Lima"}}, 20));
  ASSERT_TRUE(table_->AddFormFieldValues({{"city", "50%_off"}}, 30));

  using Values = std::vector<std::string>;
  const struct {
    const char* name;
    const char* prefix;
    Values expected;
  } kCases[] = {
      {"city", "", {"Lima", "50%_off", "Lisbon"}},
      {"city", "li", {"Lima", "Lisbon"}},
      {"city", "LIS", {"Lisbon"}},
      // Typed text is no pattern.
      {"city", "%", {}},
      {"city", "50%_", {"50%_off"}},
      {"town", "l", {"Lima"}},
      {"nowhere", "", {}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(c.expected,
              table_->GetFormValuesForElementName(c.name, c.prefix, 6))
        << c.name << " " << c.prefix;
  }
  // The limit is applied after sorting, so the single result is the most used value.
  EXPECT_EQ(Values{"Lima"}, table_->GetFormValuesForElementName("city", "", 1));
}

// One character over the maximum is enough to be skipped, in the name as well as in the value.
// Skipping isn't an error: the call still succeeds and stores the one good pair.
TEST_F(AutofillTableTest, SkipsEmptyAndOversizedAndRemoves) {
  const std::string huge(AutofillTable::kMaxDataLength + 1, 'x');
  ASSERT_TRUE(table_->AddFormFieldValues(
      {{"", "v"}, {"n", ""}, {"n", huge}, {huge, "v"}, {"n", "kept"}}, 1));
  EXPECT_EQ(1, table_->CountEntries());
  EXPECT_TRUE(table_->RemoveFormElement("n", "kept"));
  EXPECT_EQ(0, table_->CountEntries());
}

TEST_F(AutofillTableTest, KeepsTheMostRecentlyUsedWithinTheBound) {
  std::vector<FormFieldData> fields;
  // Fills the table exactly to its bound, all with the same time, so one more value forces one
  // removal.
  for (int64_t i = 0; i < AutofillTable::kMaxEntries; ++i)
    fields.push_back({"f", "value" + std::to_string(i)});
  ASSERT_TRUE(table_->AddFormFieldValues(fields, 1));
  ASSERT_TRUE(table_->AddFormFieldValues({{"f", "newest"}}, 2));
  EXPECT_EQ(AutofillTable::kMaxEntries, table_->CountEntries());
  EXPECT_EQ(std::vector<std::string>{"newest"},
            table_->GetFormValuesForElementName("f", "new", 6));
  // The least recently used (the first written) went; the next stayed.
  EXPECT_TRUE(table_->GetFormValuesForElementName("f", "value0", 6).empty());
  // Other values such as "value10" may share this prefix; with equal use and time the one written
  // first is returned.
  EXPECT_EQ(std::vector<std::string>{"value1"},
            table_->GetFormValuesForElementName("f", "value1", 1));
}

// A database whose answers the test gives.
class FakeDatabase : public FormDatabase {
 public:
  void AddFormFields(const std::vector<FormFieldData>& fields) override {
    added.insert(added.end(), fields.begin(), fields.end());
  }
  // Nothing is answered here. The callback waits under its handle, and handles count up from 1, so
  // the first query gets 1 and the second 2.
  Handle GetFormValuesForElementName(const std::string& name,
                                     const std::string& prefix,
                                     int limit,
                                     ValuesCallback callback) override {
    requests[next] = callback;
    return next++;
  }
  void RemoveFormValueForElementName(const std::string&,
                                     const std::string&) override {}
  // Dropping the callback is the whole cancellation; an unknown handle changes nothing.
  void CancelRequest(Handle handle) override { requests.erase(handle); }

  // Answering a cancelled or already answered handle does nothing, which lets a test send a late
  // reply.
  void Answer(Handle handle, const std::vector<std::string>& values) {
    auto it = requests.find(handle);
    if (it == requests.end())
      return;
    ValuesCallback callback = it->second;
    // The entry is removed before the copied callback runs, so a callback that starts or cancels
    // queries finds the map already up to date.
    requests.erase(it);
    callback(values);
  }

  std::vector<FormFieldData> added;
  std::map<Handle, ValuesCallback> requests;
  Handle next = 1;
};

// Only the database matters to the manager test; the other overrides are empty because the
// interface requires them.
class FakeClient : public AutofillClient {
 public:
  FormDatabase* GetDatabase() override { return database; }
  void ShowAutofillPopup(const gfx::Rect&,
                         TextDirection,
                         const std::vector<std::string>&,
                         const std::vector<std::string>&,
                         const std::vector<std::string>&,
                         const std::vector<int>&,
                         AutofillPopupDelegate*) override {}
  void UpdateAutofillPopupDataListValues(
      const std::vector<std::string>&,
      const std::vector<std::string>&) override {}
  void HideAutofillPopup() override {}
  PersonalDataManager* GetPersonalDataManager() override { return nullptr; }
  void ShowAutofillSettings() override {}
  void ConfirmSaveCreditCard() override {}
  void ShowRequestAutocompleteDialog() override {}
  void HideRequestAutocompleteDialog() override {}
  bool HasCreditCardScanFeature() override { return false; }
  void ScanCreditCard() override {}
  void ShowPasswordGenerationPopup() override {}
  void DetectAccountCreationForms() override {}
  void DidFillOrPreviewField(const std::string&, const std::string&) override {}
  void OnFirstUserGestureObserved() override {}

  // Not owned. Null means that there is no database, and a test may change it between queries.
  FormDatabase* database = nullptr;
};

TEST(AutocompleteHistoryManagerTest, OnlyTheNewestQueryIsAnswered) {
  FakeDatabase database;
  FakeClient client;
  client.database = &database;
  std::vector<std::pair<int, std::vector<std::string>>> answers;
  AutocompleteHistoryManager manager(
      &client, [&](int query_id, const std::vector<std::string>& values) {
        answers.push_back({query_id, values});
      });
  manager.OnGetAutocompleteSuggestions(1, "city", "L");
  // The new query must cancel handle 1. Otherwise the reply "Lisbon" would arrive as well and the
  // count below would be 2.
  manager.OnGetAutocompleteSuggestions(2, "city", "Li");
  database.Answer(1, {"Lisbon"});  // Cancelled by the second query.
  database.Answer(2, {"Lima"});
  ASSERT_EQ(1u, answers.size());
  EXPECT_EQ(2, answers[0].first);
  EXPECT_EQ(std::vector<std::string>{"Lima"}, answers[0].second);

  // Without a database (off the record) a query answers nothing at once.
  client.database = nullptr;
  // The manager has to ask the client for the database again; with the earlier pointer this query
  // would wait in the fake and give no second answer.
  manager.OnGetAutocompleteSuggestions(3, "city", "L");
  ASSERT_EQ(2u, answers.size());
  EXPECT_TRUE(answers[1].second.empty());
}

// A single log for all notifications, so tests compare their order as well as their number.
class RecordingDelegate : public AutofillPopupDelegate {
 public:
  void OnPopupShown() override { log.push_back("shown"); }
  void OnPopupHidden() override { log.push_back("hidden"); }
  void DidAcceptSuggestion(const std::string& value, int) override {
    log.push_back("accept " + value);
  }
  std::vector<std::string> log;
};

TEST(AutofillPopupControllerTest, AnswersOfTheDesktopDialog) {
  // The desktop is shared by all cases, so each one must leave it without open dialogs.
  ui::Desktop* desktop = ui::Desktop::Get();
  const struct {
    const char* answer;  // JSON; empty: the program hides it.
    std::vector<std::string> expected;
  } kCases[] = {
      {"{\"row\": 1}", {"shown", "hidden", "accept Lima"}},
      {"{\"row\": 7}", {"shown", "hidden"}},
      {"null", {"shown", "hidden"}},
      {"", {"shown", "hidden"}},
  };
  for (const auto& c : kCases) {
    RecordingDelegate delegate;
    {
      // The popup lives in an inner scope, so the log is compared after its destruction and would
      // show any extra notification from there.
      AutofillPopupControllerImpl popup(&delegate, 0, gfx::Rect(1, 2, 30, 4),
                                        TextDirection::kLeftToRight);
      popup.Show({"Lisbon", "Lima"}, {}, {}, {});
      ASSERT_TRUE(popup.shown());
      std::vector<int> open = desktop->open_dialog_ids();
      ASSERT_EQ(1u, open.size());
      if (std::string(c.answer).empty()) {
        popup.Hide();
      } else {
        std::unique_ptr<base::Value> answer = base::JSONReader::Read(c.answer);
        // This checks that parsing worked; the text "null" still gives a value object, not a null
        // pointer.
        ASSERT_TRUE(answer);
        EXPECT_TRUE(desktop->AnswerDialog(open[0], *answer));
      }
      EXPECT_FALSE(popup.shown());
    }
    EXPECT_EQ(c.expected, delegate.log) << c.answer;
    EXPECT_TRUE(desktop->open_dialog_ids().empty());
  }
  // A popup going away closes its dialog without telling anyone.
  RecordingDelegate delegate;
  {
    AutofillPopupControllerImpl popup(&delegate, 0, gfx::Rect(),
                                      TextDirection::kLeftToRight);
    popup.Show({"x"}, {}, {}, {});
  }
  // No "hidden" follows, since destroying an open popup closes the dialog silently, unlike calling
  // `Hide`.
  EXPECT_EQ(std::vector<std::string>{"shown"}, delegate.log);
  EXPECT_TRUE(desktop->open_dialog_ids().empty());
}

}  // namespace
}  // namespace autofill
