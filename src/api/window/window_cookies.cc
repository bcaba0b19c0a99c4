// The cookie half of the Window object: get, getAll, remove and set against
// the cookie store of the page's browser context, and the change events.
// Requests are started and answered on the UI thread; every store call runs
// on the IO thread, where the store lives.

#include "src/api/window/window.h"

#include <utility>

#include "base/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/strings/stringprintf.h"
#include "base/values.h"
#include "content/public/browser/browser_context.h"
#include "content/public/browser/browser_thread.h"
#include "content/public/browser/notification_details.h"
#include "content/public/browser/notification_types.h"
#include "content/public/browser/render_process_host.h"
#include "content/public/browser/render_view_host.h"
#include "net/cookies/canonical_cookie.h"
#include "net/cookies/cookie_constants.h"
#include "net/cookies/cookie_monster.h"
#include "net/cookies/cookie_store.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_context_getter.h"
#include "src/api/dispatcher_host.h"
#include "src/api/window/cookie_request.h"
#include "src/net/cookie_changed_details.h"

namespace qvapi {

namespace {

using content::BrowserThread;

typedef base::Callback<void(scoped_refptr<CookieRequest>)> ReplyCallback;

// Hands |request| back to the UI thread for its answer.
void PostReply(const char* source,
               scoped_refptr<CookieRequest> request,
               const ReplyCallback& reply) {
  BrowserThread::PostTask(BrowserThread::UI,
                          tracked_objects::Location(source, __FILE__, __LINE__),
                          base::Bind(reply, request));
}

// The store of the request's context; null when the context has none.
net::CookieMonster* GetCookieMonster(CookieRequest* request) {
  DCHECK_CURRENTLY_ON(BrowserThread::IO);
  net::URLRequestContext* context =
      request->context_getter()->GetURLRequestContext();
  net::CookieStore* store = context ? context->cookie_store() : nullptr;
  return store ? store->GetCookieMonster() : nullptr;
}

// Every cookie for the request's URL, or every cookie when it is invalid.
void FetchCookies(net::CookieMonster* monster,
                  CookieRequest* request,
                  const net::CookieStore::GetCookieListCallback& callback) {
  if (request->url().is_valid())
    monster->GetAllCookiesForURLAsync(request->url(), callback);
  else
    monster->GetAllCookiesAsync(callback);
}

// Appends the first of |cookies| named |name|.
void AppendFirstNamed(const net::CookieList& cookies,
                      const std::string& name,
                      base::ListValue* result) {
  for (const net::CanonicalCookie& cookie : cookies) {
    if (cookie.Name() == name) {
      result->Append(CookieToDictionary(cookie));
      return;
    }
  }
}

void GotCookies(scoped_refptr<CookieRequest> request,
                bool get_all,
                const ReplyCallback& reply,
                const net::CookieList& cookies) {
  base::ListValue* result = request->result();
  result->Clear();
  if (get_all) {
    for (const net::CanonicalCookie& cookie : cookies) {
      if (CookieMatchesFilter(request->details(), cookie))
        result->Append(CookieToDictionary(cookie));
    }
  } else {
    AppendFirstNamed(cookies, request->GetDetail("name"), result);
  }
  PostReply(get_all ? "qvapi::Window::GetAllCookieCallback"
                    : "qvapi::Window::GetCookieCallback",
            request, reply);
}

void GetCookiesOnIOThread(scoped_refptr<CookieRequest> request,
                          bool get_all,
                          const ReplyCallback& reply) {
  net::CookieMonster* monster = GetCookieMonster(request.get());
  if (!monster) {
    GotCookies(request, get_all, reply, net::CookieList());
    return;
  }
  FetchCookies(monster, request.get(),
               base::Bind(&GotCookies, request, get_all, reply));
}

void CookieRemoved(scoped_refptr<CookieRequest> request,
                   const ReplyCallback& reply) {
  auto removed = std::make_unique<base::DictionaryValue>();
  removed->SetString("name", request->GetDetail("name"));
  removed->SetString("url", request->url().possibly_invalid_spec());
  request->result()->Append(std::move(removed));
  PostReply("qvapi::Window::RemoveCookieCallback", request, reply);
}

void RemoveCookieOnIOThread(scoped_refptr<CookieRequest> request,
                            const ReplyCallback& reply) {
  net::CookieMonster* monster = GetCookieMonster(request.get());
  if (!monster) {
    CookieRemoved(request, reply);
    return;
  }
  monster->DeleteCookieAsync(request->url(), request->GetDetail("name"),
                             base::Bind(&CookieRemoved, request, reply));
}

void GotCookieAfterSet(scoped_refptr<CookieRequest> request,
                       const ReplyCallback& reply,
                       const net::CookieList& cookies) {
  request->result()->Clear();
  AppendFirstNamed(cookies, request->GetDetail("name"), request->result());
  PostReply("qvapi::Window::PullCookieCallback", request, reply);
}

void CookieSet(scoped_refptr<CookieRequest> request,
               const ReplyCallback& reply,
               bool success) {
  request->set_success(success);
  net::CookieMonster* monster = GetCookieMonster(request.get());
  // A refused set answers [], not an older cookie of the same name.
  if (!success || !monster) {
    GotCookieAfterSet(request, reply, net::CookieList());
    return;
  }
  FetchCookies(monster, request.get(),
               base::Bind(&GotCookieAfterSet, request, reply));
}

void SetCookieOnIOThread(scoped_refptr<CookieRequest> request,
                         const ReplyCallback& reply) {
  net::CookieMonster* monster = GetCookieMonster(request.get());
  if (!monster) {
    CookieSet(request, reply, false);
    return;
  }
  const base::DictionaryValue& details = request->details();
  double expiration_date = 0;
  details.GetDouble("expirationDate", &expiration_date);
  // No date, or 0, makes a session cookie.
  base::Time expiry = expiration_date == 0
                          ? base::Time()
                          : base::Time::FromDoubleT(expiration_date);
  bool http_only = false;
  bool secure = false;
  details.GetBoolean("httpOnly", &http_only);
  details.GetBoolean("secure", &secure);
  monster->SetCookieWithDetailsAsync(
      request->url(), request->GetDetail("name"), request->GetDetail("value"),
      request->GetDetail("domain"), request->GetDetail("path"), expiry, secure,
      http_only, net::COOKIE_PRIORITY_DEFAULT,
      base::Bind(&CookieSet, request, reply));
}

}  // namespace

bool Window::CallCookieMethod(const std::string& method,
                              const base::ListValue& arguments) {
  const char* source = nullptr;
  if (method == "CookieGet" || method == "CookieGetAll") {
    source = "qvapi::Window::CookieGet";
  } else if (method == "CookieRemove") {
    source = "qvapi::Window::CookieRemove";
  } else if (method == "CookieSet") {
    source = "qvapi::Window::CookieSet";
  } else {
    return false;
  }
  scoped_refptr<CookieRequest> request = MakeCookieRequest(method, arguments);
  if (!request)
    return true;
  // The answer goes nowhere once this object is gone.
  ReplyCallback reply =
      base::Bind(&Window::ReplyCookieRequest, weak_ptr_factory_.GetWeakPtr());
  base::Closure io_task;
  if (method == "CookieGet" || method == "CookieGetAll") {
    io_task = base::Bind(&GetCookiesOnIOThread, request,
                         method == "CookieGetAll", reply);
  } else if (method == "CookieRemove") {
    io_task = base::Bind(&RemoveCookieOnIOThread, request, reply);
  } else {
    io_task = base::Bind(&SetCookieOnIOThread, request, reply);
  }
  if (!BrowserThread::PostTask(
          BrowserThread::IO,
          tracked_objects::Location(source, __FILE__, __LINE__), io_task)) {
    LOG(ERROR) << "Window." << method << ": the IO thread is not running";
  }
  return true;
}

scoped_refptr<CookieRequest> Window::MakeCookieRequest(
    const std::string& method,
    const base::ListValue& arguments) {
  DispatcherHost* host = dispatcher_host();
  if (!host)
    return nullptr;
  int request_id = 0;
  const base::DictionaryValue* details = nullptr;
  if (!arguments.GetInteger(0, &request_id) ||
      !arguments.GetDictionary(1, &details)) {
    LOG(ERROR) << "Window." << method
               << " needs a request id and a details object";
    return nullptr;
  }
  content::RenderProcessHost* process =
      host->render_view_host() ? host->render_view_host()->GetProcess()
                               : nullptr;
  content::BrowserContext* context =
      process ? process->GetBrowserContext() : nullptr;
  net::URLRequestContextGetter* getter =
      context ? context->GetRequestContextForRenderProcess(process->GetID())
              : nullptr;
  if (!getter) {
    LOG(ERROR) << "Window." << method << ": the page has no cookie store";
    return nullptr;
  }
  return new CookieRequest(getter, request_id, *details);
}

void Window::ReplyCookieRequest(scoped_refptr<CookieRequest> request) {
  DispatcherHost* host = dispatcher_host();
  if (!host)
    return;
  base::ListValue arguments;
  arguments.Append(request->result()->DeepCopy());
  host->SendEvent(this,
                  base::StringPrintf("__qv_gotcookie%d", request->request_id()),
                  arguments);
}

void Window::Observe(int type,
                     const content::NotificationSource& source,
                     const content::NotificationDetails& details) {
  if (type != content::NOTIFICATION_COOKIE_CHANGED)
    return;
  DispatcherHost* host = dispatcher_host();
  const qv::CookieChangedDetails* change =
      content::Details<qv::CookieChangedDetails>(details).ptr();
  if (!host || !change || !change->cookie)
    return;
  auto event = std::make_unique<base::DictionaryValue>();
  event->SetBoolean("removed", change->removed);
  event->Set("cookie", CookieToDictionary(*change->cookie));
  event->SetString("cause", CookieChangeCauseName(change->cause));
  base::ListValue arguments;
  arguments.Append(std::move(event));
  host->SendEvent(this, "__qv_cookie_changed", arguments);
}

}  // namespace qvapi
