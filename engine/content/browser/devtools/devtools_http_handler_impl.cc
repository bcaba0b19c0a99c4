/*
 * Serves remote debugging over one listening socket: HTTP requests list, open, activate and close
 * targets, and WebSocket connections carry protocol messages to a page's agent or to the browser
 * endpoint. The socket work runs on the handler's own thread, so calls to the server are posted
 * there, while the server is given the creating loop's task runner and a weak pointer for the way
 * back. A connection id ties the two sides together: it keys the page clients and the browser
 * clients, and replies carry it. Start opens the socket and builds the handler; Stop takes
 * everything down in a fixed order and deletes it.
 */
#include "content/browser/devtools/devtools_http_handler_impl.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/bind.h"
#include "base/guid.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/message_loop/message_loop.h"
#include "base/strings/escape.h"
#include "base/values.h"
#include "content/browser/devtools/devtools_browser_target.h"
#include "content/browser/devtools/devtools_host_check.h"
#include "content/browser/devtools/devtools_protocol_domains.h"
#include "content/public/browser/content_browser_client.h"
#include "content/public/browser/devtools_agent_host.h"
#include "content/public/browser/devtools_agent_host_client.h"
#include "content/public/browser/devtools_http_handler_delegate.h"
#include "content/public/browser/devtools_target.h"
#include "content/public/common/content_client.h"

namespace content {

namespace {

// Both the default for an empty frontend_url and the path under which OnHttpRequest serves the
// built-in page.
const char kFrontendPath[] = "/devtools/devtools.html";
// The target id follows directly, so the closing slash is part of the prefix. SerializeTarget and
// FrontendPath build links with it and OnWebSocketRequest takes them apart again.
const char kPageTargetPrefix[] = "/devtools/page/";
const char kBrowserTargetPrefix[] = "/devtools/browser/";

// The stand-in front end: no inspector user interface ships with the
// engine, so the page names the connection a debugging client can use.
// "$1" is the "ws" value.
const char kFrontendPage[] =
    "<!DOCTYPE html>\n<html><head><title>Developer Tools</title></head>"
    "<body><h1>Developer Tools</h1>"
    "<p>Debugging connection: <code>ws://$1</code></p>"
    "<p>The page's protocol (Runtime, Debugger, Profiler, Page, DOM, "
    "Network...) is served on this connection: attach a debugging client "
    "to it.</p></body></html>\n";

// Returns the first value of |name|, still percent-encoded, or an empty string when it is absent.
// In "a=1&ws=host" the first pair ends at 3, the search resumes at 4 and "host" is returned.
// Comparing with the "=" included keeps "wsx=1" from matching "ws".
std::string QueryValue(const std::string& query, const std::string& name) {
  size_t pos = 0;
  while (pos <= query.size()) {
    size_t end = query.find('&', pos);
    if (end == std::string::npos)
      end = query.size();
    std::string pair = query.substr(pos, end - pos);
    if (pair.compare(0, name.size() + 1, name + "=") == 0)
      return pair.substr(name.size() + 1);
    pos = end + 1;
  }
  return std::string();
}

}  // namespace

// The WebSocket of one connection, attached to an agent host.
class DevToolsHttpHandlerImpl::Client : public DevToolsAgentHostClient {
 public:
  Client(DevToolsHttpHandlerImpl* handler,
         int connection_id,
         scoped_refptr<DevToolsAgentHost> agent_host)
      : handler_(handler),
        connection_id_(connection_id),
        agent_host_(agent_host) {}

  DevToolsAgentHost* agent_host() const { return agent_host_.get(); }

  // Takes the agent's messages as well as the answers that OnWebSocketMessage gets from the
  // manager delegate. Both go through the same task runner, so they reach the server in the order
  // they were dispatched.
  void DispatchProtocolMessage(DevToolsAgentHost* agent_host,
                               const std::string& message) override {
    handler_->thread_.task_runner()->PostTask(
        FROM_HERE, base::Bind(&DevToolsHttpServer::SendOverWebSocket,
                              base::Unretained(handler_->server_.get()),
                              connection_id_, message));
  }

  // Whether another client took over or the agent itself ended, the outcome is the same: the
  // connection is given up.
  void AgentHostClosed(DevToolsAgentHost* agent_host,
                       bool replaced_with_another_client) override {
    // Deletes this.
    handler_->ClientClosed(connection_id_);
  }

 private:
  // Not owned. A client can still be waiting for deletion after the handler is gone, so nothing on
  // the destruction path may use this pointer.
  DevToolsHttpHandlerImpl* handler_;
  const int connection_id_;
  // Keeps the agent alive for as long as the connection has a client, which lets the handler use
  // the plain pointer from agent_host().
  scoped_refptr<DevToolsAgentHost> agent_host_;
};

DevToolsHttpHandler::ServerSocketFactory::ServerSocketFactory(
    const std::string& address,
    int port,
    int backlog)
    : address_(address), port_(port), backlog_(backlog) {}

DevToolsHttpHandler::ServerSocketFactory::~ServerSocketFactory() = default;

// Returns a listening descriptor that the caller then owns, or -1 with |error| filled in. Port 0
// is accepted and lets the kernel choose a free port.
int DevToolsHttpHandler::ServerSocketFactory::CreateForHttpServer(
    std::string* error) {
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port_));
  // The cast to 16 bits above may cut off an out-of-range port, but this test returns before such
  // an address is used.
  if (port_ < 0 || port_ > 65535 ||
      inet_pton(AF_INET, address_.c_str(), &address.sin_addr) != 1) {
    *error = "bad address " + address_ + ":" + std::to_string(port_);
    return -1;
  }
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    *error = "socket failed";
    return -1;
  }
  int one = 1;
  // Lets a restarted process bind the port again while old connections on it are still in
  // TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(fd, backlog_) != 0) {
    *error = "cannot listen on " + address_ + ":" + std::to_string(port_) +
             ": " + strerror(errno);
    // Closed only after the message is built, because close may change errno.
    close(fd);
    return -1;
  }
  return fd;
}

// static
DevToolsHttpHandler* DevToolsHttpHandler::Start(
    std::unique_ptr<ServerSocketFactory> server_socket_factory,
    const std::string& frontend_url,
    DevToolsHttpHandlerDelegate* delegate,
    const base::FilePath& active_port_output_dir) {
  // Takes ownership before anything can fail, so the early return below frees the delegate too.
  std::unique_ptr<DevToolsHttpHandlerDelegate> owned_delegate(delegate);
  std::string error;
  int fd = server_socket_factory->CreateForHttpServer(&error);
  if (fd < 0) {
    LOG(ERROR) << "Remote debugging is off: " << error;
    return nullptr;
  }
  // Asks the socket for its port instead of using the requested one, which may have been 0. The
  // result goes into the port file, the links and the Origin check.
  sockaddr_in bound = {};
  socklen_t length = sizeof(bound);
  getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
  const int port = ntohs(bound.sin_port);
  DevToolsManagerDelegate* manager_delegate = nullptr;
  if (GetContentClient() && GetContentClient()->browser())
    manager_delegate =
        GetContentClient()->browser()->GetDevToolsManagerDelegate();
  if (!active_port_output_dir.empty()) {
    base::FilePath file =
        active_port_output_dir.Append(FILE_PATH_LITERAL("DevToolsActivePort"));
    // Any earlier file is overwritten with the bare decimal number, without a newline. If the file
    // cannot be opened, startup goes on without it.
    FILE* out = fopen(file.value().c_str(), "w");
    if (out) {
      fprintf(out, "%d", port);
      fclose(out);
    }
  }
  VLOG(1) << "Remote debugging listens on " << server_socket_factory->address()
          << ":" << port;
  // Has to be a heap object: Stop ends with "delete this". The descriptor and the delegate are
  // handed over here.
  return new DevToolsHttpHandlerImpl(
      fd, port, frontend_url, owned_delegate.release(), manager_delegate);
}

DevToolsHttpHandlerImpl::DevToolsHttpHandlerImpl(
    int listen_fd,
    int port,
    const std::string& frontend_url,
    DevToolsHttpHandlerDelegate* delegate,
    DevToolsManagerDelegate* manager_delegate)
    : port_(port),
      frontend_url_(frontend_url.empty() ? kFrontendPath : frontend_url),
      browser_id_(base::GenerateGUID()),
      delegate_(delegate),
      manager_delegate_(manager_delegate),
      thread_("Chrome_DevToolsHandlerThread"),
      weak_factory_(this) {
  // Needs a current message loop on the calling thread, whose task runner the server receives. The
  // server exists before the thread starts, so the first posted task already has its object.
  server_.reset(new DevToolsHttpServer(
      listen_fd, base::MessageLoop::current()->task_runner(),
      weak_factory_.GetWeakPtr()));
  // An IO loop can watch file descriptors, which the server's sockets call for.
  base::Thread::Options options(base::MessageLoop::TYPE_IO, 0);
  thread_.StartWithOptions(options);
  // Posted before any other server task, and the task runner keeps order, so Init runs ahead of
  // every send, accept or close.
  thread_.task_runner()->PostTask(
      FROM_HERE,
      base::Bind(&DevToolsHttpServer::Init, base::Unretained(server_.get())));
}

DevToolsHttpHandlerImpl::~DevToolsHttpHandlerImpl() = default;

// Ends all connections and deletes the handler; the caller's pointer is invalid afterwards. The
// steps depend on their order: detaching clients still posts work to the server, so the thread and
// the server must outlast it.
void DevToolsHttpHandlerImpl::Stop() {
  // The clients' agents hear nothing more from the connections.
  std::vector<int> ids;
  for (const auto& entry : clients_)
    ids.push_back(entry.first);
  // Walks a copy of the ids and looks each one up again, because DetachClient leads to
  // ClientClosed, which erases from clients_ and would invalidate an iterator held across the
  // call.
  for (int id : ids) {
    auto it = clients_.find(id);
    if (it != clients_.end())
      it->second->agent_host()->DetachClient(it->second.get());
  }
  // Each browser client's send callback holds a plain pointer to the server, so these go before
  // the server does.
  browser_clients_.clear();
  // Callbacks still queued through a weak pointer, such as a pending target listing, now do
  // nothing instead of reaching a deleted handler.
  weak_factory_.InvalidateWeakPtrs();
  thread_.task_runner()->PostTask(FROM_HERE,
                                  base::Bind(&DevToolsHttpServer::Shutdown,
                                             base::Unretained(server_.get())));
  // Stop runs the tasks already posted and joins the thread. Only then can the server be freed,
  // since those tasks hold it with base::Unretained.
  thread_.Stop();
  server_.reset();
  targets_.clear();
  delete this;
}

std::string DevToolsHttpHandlerImpl::FrontendPath(const std::string& host,
                                                  const std::string& id) {
  return frontend_url_ + "?ws=" + host + kPageTargetPrefix + id;
}

// A null |agent_host| is allowed and leaves the target id at the end of the link empty.
GURL DevToolsHttpHandlerImpl::GetFrontendURL(DevToolsAgentHost* agent_host) {
  const std::string host = "127.0.0.1:" + std::to_string(port_);
  return GURL("http://" + host +
              FrontendPath(host, agent_host ? agent_host->GetId() : ""));
}

// Only asks for a new list: targets_ keeps its old content until the delegate runs the callback.
// Does nothing without a manager delegate.
void DevToolsHttpHandlerImpl::RefreshTargets() {
  if (manager_delegate_) {
    manager_delegate_->EnumerateTargets(base::Bind(
        &DevToolsHttpHandlerImpl::ReplaceTargets, weak_factory_.GetWeakPtr()));
  }
}

// Takes ownership of the raw pointers in |targets|, so the caller must not delete them. Pointers
// that FindTarget returned earlier are dangling after this.
void DevToolsHttpHandlerImpl::ReplaceTargets(
    const DevToolsManagerDelegate::TargetList& targets) {
  targets_.clear();
  for (DevToolsTarget* target : targets)
    targets_.emplace_back(target);
}

// Searches the last stored list, without asking the delegate again. The result is borrowed and
// valid only until targets_ drops that entry.
DevToolsTarget* DevToolsHttpHandlerImpl::FindTarget(const std::string& id) {
  for (const auto& target : targets_) {
    if (target->GetId() == id)
      return target.get();
  }
  return nullptr;
}

// |host| is the address the client itself used, when it sent one, so the links in the answer lead
// back the same way.
std::unique_ptr<base::DictionaryValue> DevToolsHttpHandlerImpl::SerializeTarget(
    const DevToolsTarget& target,
    const std::string& host) {
  std::unique_ptr<base::DictionaryValue> value(new base::DictionaryValue());
  const std::string id = target.GetId();
  value->SetString("id", id);
  if (!target.GetParentId().empty())
    value->SetString("parentId", target.GetParentId());
  value->SetString("type", target.GetType());
  value->SetString("title", target.GetTitle());
  value->SetString("description", target.GetDescription());
  value->SetString("url", target.GetURL().spec());
  value->SetString("faviconUrl", target.GetFaviconURL().is_valid()
                                     ? target.GetFaviconURL().spec()
                                     : std::string());
  // Several clients may debug one target at once.
  value->SetString("webSocketDebuggerUrl",
                   "ws://" + host + kPageTargetPrefix + id);
  value->SetString("devtoolsFrontendUrl", FrontendPath(host, id));
  return value;
}

// May be called on the handler's side at any point before Stop: base::Bind copies the arguments,
// so |body| need not outlive the call.
void DevToolsHttpHandlerImpl::Send(int connection_id,
                                   int status,
                                   const std::string& content_type,
                                   const std::string& body) {
  thread_.task_runner()->PostTask(
      FROM_HERE, base::Bind(&DevToolsHttpServer::SendResponse,
                            base::Unretained(server_.get()), connection_id,
                            status, content_type, body));
}

void DevToolsHttpHandlerImpl::SendJson(int connection_id,
                                       int status,
                                       const base::Value& value) {
  std::string json;
  base::JSONWriter::WriteWithOptions(
      value, base::JSONWriter::OPTIONS_PRETTY_PRINT, &json);
  Send(connection_id, status, "application/json; charset=UTF-8", json);
}

void DevToolsHttpHandlerImpl::SendJsonTargets(
    int connection_id,
    const std::string& host,
    const DevToolsManagerDelegate::TargetList& targets) {
  // Storing the list before answering means that the ids sent to the client are the ones
  // /json/activate and /json/close will find.
  ReplaceTargets(targets);
  base::ListValue list;
  for (const auto& target : targets_)
    list.Append(SerializeTarget(*target, host));
  SendJson(connection_id, 200, list);
}

bool DevToolsHttpHandlerImpl::IsAllowedOrigin(
    const DevToolsHttpRequest& request) const {
  // Presence is tested apart from the value: a request without an Origin is let through, while one
  // with an empty Origin is refused.
  const bool has_origin = request.headers.count("origin") != 0;
  if (IsAllowedDevToolsOrigin(has_origin, request.GetHeader("origin"), port_))
    return true;
  LOG(WARNING) << "Remote debugging refused " << request.method << " "
               << request.path << " from Origin "
               << request.GetHeader("origin");
  return false;
}

// Checks the origin first, then the method, then matches the path from top to bottom, with 404 as
// the last resort. Each branch must send an answer and return; the target list is the one answer
// that waits for a callback.
void DevToolsHttpHandlerImpl::OnHttpRequest(
    int connection_id,
    const DevToolsHttpRequest& request) {
  std::string path = request.path;
  std::string query;
  size_t question = path.find('?');
  if (question != std::string::npos) {
    query = path.substr(question + 1);
    path = path.substr(0, question);
  }
  std::string host = request.GetHeader("host");
  if (host.empty())
    host = "127.0.0.1:" + std::to_string(port_);

  if (!IsAllowedOrigin(request)) {
    Send(connection_id, 403, "text/plain",
         "Requests from other origins are refused\n");
    return;
  }
  // Opening a page changes something: a page's plain GET (a link, an
  // image) must not do it.
  const bool wants_put = path == "/json/new";
  // True in two cases: /json/new with a method other than PUT, and PUT on another path.
  if (wants_put != (request.method == "PUT")) {
    Send(connection_id, 405, "text/plain",
         wants_put ? "/json/new needs PUT\n"
                   : request.method + " is not served for " + path + "\n");
    return;
  }

  if (path == "/") {
    Send(connection_id, 200, "text/html; charset=UTF-8",
         delegate_->GetDiscoveryPageHTML());
    return;
  }
  if (path == kFrontendPath && delegate_->BundlesFrontendResources()) {
    std::string page = kFrontendPage;
    // Decoding comes before HTML escaping. The other way round, "%3C" would pass the escaping
    // untouched and then turn into a live "<" in the page.
    page.replace(page.find("$1"), 2,
                 base::EscapeForHTML(base::UnescapeURLComponent(
                     QueryValue(query, "ws"), base::UnescapeRule::NORMAL)));
    Send(connection_id, 200, "text/html; charset=UTF-8", page);
    return;
  }
  if (path == "/json" || path == "/json/list") {
    // Without a manager delegate the answer is an empty list with status 200, not an error.
    if (!manager_delegate_) {
      SendJson(connection_id, 200, base::ListValue());
      return;
    }
    // The connection id and host are bound into the callback, as |request| may be gone when it
    // runs. If the handler has been stopped by then, the weak pointer drops the answer.
    manager_delegate_->EnumerateTargets(
        base::Bind(&DevToolsHttpHandlerImpl::SendJsonTargets,
                   weak_factory_.GetWeakPtr(), connection_id, host));
    return;
  }
  if (path == "/json/version") {
    base::DictionaryValue version;
    version.SetString("Protocol-Version", "1.1");
    if (GetContentClient()) {
      version.SetString("Browser", GetContentClient()->GetProduct());
      version.SetString("User-Agent", GetContentClient()->GetUserAgent());
    }
    // Tells clients the path of the browser endpoint, which holds a GUID made anew for each
    // handler.
    version.SetString("webSocketDebuggerUrl",
                      "ws://" + host + kBrowserTargetPrefix + browser_id_);
    SendJson(connection_id, 200, version);
    return;
  }
  if (path == "/json/protocol") {
    Send(connection_id, 200, "application/json; charset=UTF-8",
         ProtocolDescription());
    return;
  }
  if (path == "/json/new") {
    // The whole query is the address, percent-encoded, rather than a name=value pair. Without a
    // query a blank page is opened.
    GURL url(query.empty()
                 ? "about:blank"
                 : base::UnescapeURLComponent(
                       query, base::UnescapeRule::NORMAL |
                                  base::UnescapeRule::SPACES |
                                  base::UnescapeRule::URL_SPECIAL_CHARS));
    std::unique_ptr<DevToolsTarget> target =
        manager_delegate_ && url.is_valid()
            ? manager_delegate_->CreateNewTarget(url)
            : nullptr;
    if (!target) {
      Send(connection_id, 500, "text/plain", "Could not create new page\n");
      return;
    }
    // Serialised first, because the move below leaves |target| null.
    std::unique_ptr<base::DictionaryValue> value =
        SerializeTarget(*target, host);
    // Stored so that the new id can be activated or closed without listing the targets again.
    targets_.push_back(std::move(target));
    SendJson(connection_id, 200, *value);
    return;
  }
  const std::string activate = "/json/activate/";
  const std::string close = "/json/close/";
  const bool is_activate = path.compare(0, activate.size(), activate) == 0;
  const bool is_close = path.compare(0, close.size(), close) == 0;
  if (is_activate || is_close) {
    const std::string id =
        path.substr(is_activate ? activate.size() : close.size());
    // Only targets from the last listing, or opened since through /json/new, are known here;
    // another page's id gets 404 until a listing includes it.
    DevToolsTarget* target = FindTarget(id);
    if (!target) {
      Send(connection_id, 404, "text/plain", "No such target id: " + id + "\n");
      return;
    }
    if (is_activate) {
      target->Activate();
      Send(connection_id, 200, "text/plain", "Target activated\n");
    } else {
      // The entry stays in targets_ after this; it goes when the list is next replaced.
      target->Close();
      Send(connection_id, 200, "text/plain", "Target is closing\n");
    }
    return;
  }
  Send(connection_id, 404, "text/plain", "Unknown path: " + path + "\n");
}

// Either refuses the upgrade with a plain HTTP answer or registers a client and posts the
// handshake. The path is compared with its query included, unlike in OnHttpRequest.
void DevToolsHttpHandlerImpl::OnWebSocketRequest(
    int connection_id,
    const DevToolsHttpRequest& request) {
  if (!IsAllowedOrigin(request)) {
    Send(connection_id, 403, "text/plain",
         "Requests from other origins are refused\n");
    return;
  }
  const std::string key = request.GetHeader("sec-websocket-key");
  if (request.path == kBrowserTargetPrefix + browser_id_) {
    if (key.empty()) {
      Send(connection_id, 400, "text/plain", "No Sec-WebSocket-Key\n");
      return;
    }
    AcceptBrowserClient(connection_id, key);
    return;
  }
  const std::string prefix = kPageTargetPrefix;
  if (request.path.compare(0, prefix.size(), prefix) != 0) {
    Send(connection_id, 404, "text/plain", "Unknown path\n");
    return;
  }
  const std::string id = request.path.substr(prefix.size());
  // Looks among the agent hosts, not in targets_, so a client can connect without having listed
  // the targets first.
  scoped_refptr<DevToolsAgentHost> agent = DevToolsAgentHost::GetForId(id);
  if (!agent) {
    Send(connection_id, 404, "text/plain", "No such target id: " + id + "\n");
    return;
  }
  if (key.empty()) {
    Send(connection_id, 400, "text/plain", "No Sec-WebSocket-Key\n");
    return;
  }
  Client* client = new Client(this, connection_id, agent);
  // Registered before attaching, so that if the agent closes the client at once, ClientClosed can
  // find it by its id.
  clients_[connection_id].reset(client);
  agent->AttachClient(client);
  if (manager_delegate_)
    manager_delegate_->DevToolsAgentStateChanged(agent.get(), true);
  // The handshake is accepted last, so the peer's first message already finds its client in
  // clients_.
  thread_.task_runner()->PostTask(
      FROM_HERE,
      base::Bind(&DevToolsHttpServer::AcceptWebSocket,
                 base::Unretained(server_.get()), connection_id, key));
}

void DevToolsHttpHandlerImpl::AcceptBrowserClient(int connection_id,
                                                  const std::string& key) {
  DevToolsHttpServer* server = server_.get();
  scoped_refptr<base::SingleThreadTaskRunner> runner = thread_.task_runner();
  // The callback captures the server, the task runner and the id rather than |this|, and posts
  // each message to the server's thread. The object is in place before the handshake is posted, so
  // OnWebSocketMessage can route the first message to it.
  browser_clients_[connection_id].reset(new DevToolsBrowserTarget(
      [server, runner, connection_id](const std::string& message) {
        runner->PostTask(
            FROM_HERE,
            base::Bind(&DevToolsHttpServer::SendOverWebSocket,
                       base::Unretained(server), connection_id, message));
      },
      manager_delegate_.get()));
  runner->PostTask(FROM_HERE,
                   base::Bind(&DevToolsHttpServer::AcceptWebSocket,
                              base::Unretained(server), connection_id, key));
}

std::string DevToolsHttpHandlerImpl::ProtocolDescription() const {
  return DevToolsProtocolDescription();
}

// The id decides the route: browser clients are tried first, then page clients. A message for an
// id in neither map, such as one still queued when its agent closed, is dropped.
void DevToolsHttpHandlerImpl::OnWebSocketMessage(int connection_id,
                                                 const std::string& data) {
  auto browser = browser_clients_.find(connection_id);
  if (browser != browser_clients_.end()) {
    browser->second->HandleMessage(data);
    return;
  }
  auto it = clients_.find(connection_id);
  if (it == clients_.end())
    return;
  DevToolsAgentHost* agent = it->second->agent_host();
  if (manager_delegate_) {
    std::unique_ptr<base::Value> parsed = base::JSONReader::Read(data);
    // Points into |parsed|, which therefore has to stay alive through HandleCommand.
    base::DictionaryValue* command = nullptr;
    if (parsed && parsed->GetAsDictionary(&command)) {
      std::unique_ptr<base::DictionaryValue> answer(
          manager_delegate_->HandleCommand(agent, command));
      // An answer from the delegate means that the command is dealt with and the agent never sees
      // it. Without one, or when the data is not a JSON object, the agent gets the original text.
      if (answer) {
        std::string json;
        base::JSONWriter::Write(*answer, &json);
        it->second->DispatchProtocolMessage(agent, json);
        return;
      }
    }
  }
  agent->DispatchProtocolMessage(it->second.get(), data);
}

// Handles the end of a connection from the network side. An id belongs to a browser client or a
// page client, and erasing one that is not in browser_clients_ has no effect.
void DevToolsHttpHandlerImpl::OnClose(int connection_id) {
  browser_clients_.erase(connection_id);
  auto it = clients_.find(connection_id);
  if (it == clients_.end())
    return;
  DevToolsAgentHost* agent = it->second->agent_host();
  // An agent that no longer holds the client would not report back, so the entry is then erased
  // directly.
  if (agent->HasClient(it->second.get()))
    agent->DetachClient(it->second.get());  // Deletes it via ClientClosed.
  else
    clients_.erase(it);
}

// Handles the end of a connection from the agent's side, including a detach started by Stop or
// OnClose. An unknown id is ignored, so a repeated call does no harm.
void DevToolsHttpHandlerImpl::ClientClosed(int connection_id) {
  auto it = clients_.find(connection_id);
  if (it == clients_.end())
    return;
  std::unique_ptr<Client> client = std::move(it->second);
  // The entry goes before the delegate is told, so a nested call for the same id finds nothing and
  // returns.
  clients_.erase(it);
  // Several clients can share one agent, so the delegate hears "false" only once none is attached
  // any more.
  if (manager_delegate_ && !client->agent_host()->IsAttached())
    manager_delegate_->DevToolsAgentStateChanged(client->agent_host(), false);
  thread_.task_runner()->PostTask(
      FROM_HERE, base::Bind(&DevToolsHttpServer::Close,
                            base::Unretained(server_.get()), connection_id));
  // The client's reference may be the agent's last: it goes after the call
  // that detached it has returned.
  base::MessageLoop::current()->DeleteSoon(FROM_HERE, client.release());
}

}  // namespace content
