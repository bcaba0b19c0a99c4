#include "src/browser/qv_form_database_service.h"

#include "base/logging.h"
#include "components/autofill/core/browser/webdata/autofill_web_data_service.h"
#include "base/message_loop/message_loop_proxy.h"
#include "content/public/browser/browser_thread.h"

using content::BrowserThread;

namespace qv {

constexpr char QvFormDatabaseService::kDatabaseName[];

QvFormDatabaseService::QvFormDatabaseService(
    const base::FilePath& data_folder) {
  CHECK(BrowserThread::CurrentlyOn(BrowserThread::UI));
  autofill_data_ = new autofill::AutofillWebDataService(
      BrowserThread::GetMessageLoopProxyForThread(BrowserThread::UI),
      BrowserThread::GetMessageLoopProxyForThread(BrowserThread::DB));
  base::WeakPtr<QvFormDatabaseService> self = weak_factory_.GetWeakPtr();
  autofill_data_->Init(data_folder.AppendASCII(kDatabaseName), [self](bool ok) {
    if (self)
      self->OnLoaded(ok);
  });
}

QvFormDatabaseService::~QvFormDatabaseService() {
  CHECK(BrowserThread::CurrentlyOn(BrowserThread::UI));
  autofill_data_->ShutdownOnUIThread();
}

void QvFormDatabaseService::OnLoaded(bool ok) {
  loaded_ = ok;
  if (!ok)
    LOG(ERROR) << "initializing autocomplete database failed";
}

void QvFormDatabaseService::AddFormFields(
    const std::vector<autofill::FormFieldData>& fields) {
  CHECK(BrowserThread::CurrentlyOn(BrowserThread::UI));
  autofill_data_->AddFormFields(fields);
}

QvFormDatabaseService::Handle
QvFormDatabaseService::GetFormValuesForElementName(const std::string& name,
                                                   const std::string& prefix,
                                                   int limit,
                                                   ValuesCallback callback) {
  CHECK(BrowserThread::CurrentlyOn(BrowserThread::UI));
  base::WeakPtr<QvFormDatabaseService> self = weak_factory_.GetWeakPtr();
  const Handle handle = autofill_data_->GetFormValuesForElementName(
      name, prefix, limit,
      [self](Handle handle, const std::vector<std::string>& values) {
        if (self)
          self->OnValues(handle, values);
      });
  pending_[handle] = std::move(callback);
  return handle;
}

void QvFormDatabaseService::RemoveFormValueForElementName(
    const std::string& name,
    const std::string& value) {
  CHECK(BrowserThread::CurrentlyOn(BrowserThread::UI));
  autofill_data_->RemoveFormValueForElementName(name, value);
}

void QvFormDatabaseService::CancelRequest(Handle handle) {
  if (pending_.erase(handle))
    cancelled_.insert(handle);
}

void QvFormDatabaseService::OnValues(Handle handle,
                                     const std::vector<std::string>& values) {
  auto it = pending_.find(handle);
  if (it == pending_.end()) {
    if (!cancelled_.erase(handle))
      LOG(ERROR) << "Received unexpected callback from web data service";
    return;
  }
  ValuesCallback callback = std::move(it->second);
  pending_.erase(it);
  callback(values);
}

}  // namespace qv
