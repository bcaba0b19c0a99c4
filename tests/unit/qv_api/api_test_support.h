// Shell windows with their dispatcher hosts, and the messages those hosts
// send back to pages (replies and object events).

#ifndef TESTS_UNIT_QV_API_API_TEST_SUPPORT_H_
#define TESTS_UNIT_QV_API_API_TEST_SUPPORT_H_

#include <memory>
#include <string>
#include <vector>

#include "content/public/browser/render_process_host.h"
#include "content/public/browser/render_view_host.h"
#include "ipc/ipc_message.h"
#include "src/api/app/app.h"
#include "src/api/dispatcher_host.h"
#include "src/api/object_registry.h"
#include "src/common/qv_messages.h"
#include "tests/unit/qv/shell_test_support.h"

namespace qvapi {
namespace test {

class ApiTest : public content::test::ShellTest {
 protected:
  ApiTest() {
    ObjectRegistry::Get()->ResetForTesting();
    App::ResetForTesting();
    sent_ = &host_sent_;
    DispatcherHost::SetSendHookForTesting([](const IPC::Message& message) {
      sent_->push_back(std::make_unique<IPC::Message>(message));
    });
  }
  ~ApiTest() override {
    content::Shell::CloseAll();
    DispatcherHost::SetSendHookForTesting(nullptr);
    sent_ = nullptr;
    ObjectRegistry::Get()->ResetForTesting();
    App::ResetForTesting();
  }

  // A shell without a Window object yet.
  content::Shell* NewWindow(const std::string& manifest_json = "{}") {
    return NewShell(manifest_json, -1);
  }

  static DispatcherHost* HostOf(content::Shell* shell) {
    return DispatcherHost::FromRenderViewHost(
        shell->web_contents()->GetRenderViewHost());
  }
  static int RoutingOf(content::Shell* shell) {
    return shell->web_contents()->GetRoutingID();
  }
  static int ProcessOf(content::Shell* shell) {
    return shell->web_contents()->GetRenderProcessHost()->GetID();
  }

  // Delivers |message| to |shell|'s host as its page would; true when it
  // was handled.
  bool Deliver(content::Shell* shell, const IPC::Message& message) {
    return HostOf(shell)->OnMessageReceived(message);
  }

  // Allocates a Window object for |shell| from its own page; its id.
  int BindWindow(content::Shell* shell) {
    const int id = ObjectRegistry::Get()->AllocateId();
    Deliver(shell, QvViewHostMsg_AllocateObject(RoutingOf(shell), id, "Window",
                                                base::DictionaryValue()));
    return id;
  }

  void CallMethod(content::Shell* from,
                  int id,
                  const std::string& method,
                  const std::string& arguments_json = "[]") {
    Deliver(from,
            QvViewHostMsg_CallObjectMethod(RoutingOf(from), id, "Window",
                                           method, *ParseList(arguments_json)));
  }

  // The result of a sync call, as JSON ("[]" for an empty one).
  std::string CallMethodSync(content::Shell* from,
                             int id,
                             const std::string& method,
                             const std::string& type = "Window") {
    base::ListValue unused;
    Deliver(from,
            QvViewHostMsg_CallObjectMethodSync(
                RoutingOf(from), id, type, method, base::ListValue(), &unused));
    return LastListReply<QvViewHostMsg_CallObjectMethodSync>();
  }

  // The one list output of the last reply, as JSON.
  template <class M>
  std::string LastListReply() {
    const IPC::Message* reply = LastReply();
    if (!reply || reply->is_reply_error())
      return "<no reply>";
    typename M::ReplyParam param;
    if (!M::ReadReplyParam(reply, &param))
      return "<unreadable>";
    std::string json;
    base::JSONWriter::Write(std::get<0>(param), &json);
    return json;
  }

  const IPC::Message* LastReply() const {
    for (auto it = host_sent_.rbegin(); it != host_sent_.rend(); ++it) {
      if ((*it)->is_reply())
        return it->get();
    }
    return nullptr;
  }

  static std::unique_ptr<base::ListValue> ParseList(const std::string& json) {
    std::unique_ptr<base::Value> value = base::JSONReader::Read(json);
    base::ListValue* list = nullptr;
    EXPECT_TRUE(value && value->GetAsList(&list)) << json;
    return list ? list->DeepCopy() : std::make_unique<base::ListValue>();
  }

  // The object events sent to |id| since the last call, as "name" or
  // "name [args]"; forgets everything the host sent.
  std::vector<std::string> TakeEventsOf(int id) {
    std::vector<std::string> texts;
    for (const auto& message : host_sent_) {
      if (message->type() != QvViewMsg_Object_On_Event::ID)
        continue;
      QvViewMsg_Object_On_Event::Param param;
      if (!QvViewMsg_Object_On_Event::Read(message.get(), &param) ||
          std::get<0>(param) != id) {
        continue;
      }
      std::string text = std::get<1>(param);
      if (!std::get<2>(param).empty()) {
        std::string args;
        base::JSONWriter::Write(std::get<2>(param), &args);
        text += " " + args;
      }
      texts.push_back(text);
    }
    host_sent_.clear();
    return texts;
  }

  std::vector<std::unique_ptr<IPC::Message>> host_sent_;
  static inline std::vector<std::unique_ptr<IPC::Message>>* sent_ = nullptr;
};

}  // namespace test
}  // namespace qvapi

#endif  // TESTS_UNIT_QV_API_API_TEST_SUPPORT_H_
