// Copyright (c) The qv authors.
// Helpers of the network tests: a loopback server child, a delegate that
// reads a whole response, and a bounded run of the loop.

#ifndef TESTS_UNIT_NET_TEST_SUPPORT_H_
#define TESTS_UNIT_NET_TEST_SUPPORT_H_

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/bind.h"
#include "base/files/file_path.h"
#include "base/message_loop/message_loop.h"
#include "base/time/time.h"
#include "net/base/auth.h"
#include "net/base/io_buffer.h"
#include "net/ssl/ssl_info.h"
#include "net/url_request/url_request.h"
#include "url/gurl.h"

namespace net {

// The python3 server next to this file, on 127.0.0.1 and a free port.
class TestServer {
 public:
  explicit TestServer(const char* script_name = "test_http_server.py")
      : script_name_(script_name) {}
  // |args| are handed to the script (e.g. "--tls", cert, key).
  bool Start(const std::vector<std::string>& args = {}) {
    // The script is looked up next to this header by its compile-time path, so the source tree has
    // to be in place when the tests run.
    std::string script =
        base::FilePath(__FILE__).DirName().Append(script_name_).value();
    int out[2];
    if (pipe(out) != 0)
      return false;
    pid_ = fork();
    if (pid_ == 0) {
      // The child's standard output becomes the pipe, through which the script reports its port.
      dup2(out[1], 1);
      close(out[0]);
      std::vector<char*> argv = {const_cast<char*>("python3"),
                                 const_cast<char*>(script.c_str())};
      for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp("python3", argv.data());
      _exit(127);
    }
    // The parent must give up its write end. Otherwise a child that dies without printing would
    // leave fscanf waiting for an end of file that never comes.
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    // Blocks until the server prints a number. If the exec failed or the script ended early,
    // nothing is read and Start returns false.
    if (!f || fscanf(f, "%d", &port_) != 1)
      port_ = 0;
    if (f)
      fclose(f);
    return port_ > 0;
  }
  ~TestServer() {
    // The check matters: pid_ is -1 before Start, and kill(-1) would signal every process the user
    // may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Waiting avoids a zombie and means that the child is gone, and its port released, when the
      // destructor returns.
      waitpid(pid_, nullptr, 0);
    }
  }
  GURL url(const std::string& path, const char* scheme = "http") const {
    return GURL(std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) +
                path);
  }
  int port() const { return port_; }

 private:
  std::string script_name_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Runs |loop| until something quits it or |limit| passes; false when the
// limit ended it.
inline bool RunWithin(base::MessageLoop* loop, base::TimeDelta limit) {
  bool timed_out = false;
  loop->PostDelayedTask(FROM_HERE,
                        base::Bind(
                            [](bool* flag) {
                              *flag = true;
                              base::MessageLoop::current()->QuitNow();
                            },
                            base::Unretained(&timed_out)),
                        limit);
  loop->Run();
  return !timed_out;
}

// Records one request's outcome for a test to inspect afterwards. Whatever way the request ends,
// Finish copies the final state and quits the loop that the test is running.
class Delegate : public URLRequest::Delegate {
 public:
  void OnReceivedRedirect(URLRequest* request,
                          const RedirectInfo& info,
                          bool* defer) override {
    // |defer| is left alone, so the redirect is followed.
    ++redirects;
  }
  void OnAuthRequired(URLRequest* request, AuthChallengeInfo* info) override {
    ++auth_requests;
    challenge = info;
    // Credentials are offered once. A second challenge means they were refused, and repeating them
    // could go on without end.
    if (!credentials.Empty() && auth_requests == 1)
      request->SetAuth(credentials);
    else
      request->CancelAuth();
  }
  void OnSSLCertificateError(URLRequest* request,
                             const SSLInfo& info,
                             bool fatal) override {
    ++cert_errors;
    cert_status = info.cert_status;
    if (continue_on_cert_error)
      request->ContinueDespiteLastError();
    else
      request->Cancel();
  }
  void OnResponseStarted(URLRequest* request) override {
    if (!request->status().is_success())
      return Finish(request);
    Read(request);
  }
  void OnReadCompleted(URLRequest* request, int n) override {
    // Zero is the end of the body and a negative value is an error; request->status() tells them
    // apart in Finish.
    if (n <= 0)
      return Finish(request);
    data.append(buf_->data(), n);
    Read(request);
  }

  std::string data;
  int redirects = 0;
  int auth_requests = 0;
  scoped_refptr<AuthChallengeInfo> challenge;
  AuthCredentials credentials;
  URLRequestStatus status;
  int response_code = 0;
  bool was_cached = false;
  int cert_errors = 0;
  CertStatus cert_status = 0;
  bool continue_on_cert_error = false;

 private:
  void Read(URLRequest* request) {
    // Held by a member because a pending read fills the buffer after this method has returned.
    buf_ = new IOBuffer(4096);
    int n;
    // True means that data is there at once, so the loop goes on without a callback. False means
    // either that OnReadCompleted will follow or that the read failed.
    while (request->Read(buf_.get(), 4096, &n)) {
      if (n == 0)
        return Finish(request);
      data.append(buf_->data(), n);
    }
    if (!request->status().is_io_pending())
      Finish(request);
  }
  void Finish(URLRequest* request) {
    status = request->status();
    response_code = request->GetResponseCode();
    was_cached = request->was_cached();
    // Lets work that is already queued run before the loop stops.
    base::MessageLoop::current()->QuitWhenIdle();
  }
  scoped_refptr<IOBuffer> buf_;
};

}  // namespace net

#endif  // TESTS_UNIT_NET_TEST_SUPPORT_H_
