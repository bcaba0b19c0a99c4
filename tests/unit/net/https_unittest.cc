// Copyright (c) The qv authors.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/bind.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/message_loop/message_loop.h"
#include "gtest/gtest.h"
#include "net/base/net_errors.h"
#include "net/cert/cert_trust_anchor_provider.h"
#include "net/cert/cert_verifier.h"
#include "net/cert/x509_certificate.h"
#include "net/http/http_network_layer.h"
#include "net/http/http_network_session.h"
#include "net/proxy/proxy_service.h"
#include "net/url_request/url_request_context.h"
#include "net/url_request/url_request_context_storage.h"
#include "net/url_request/url_request_job_factory_impl.h"
#include "test_support.h"

namespace net {
namespace {

// Fetches a page over TLS from a loopback server and checks how certificate trust decides the
// outcome. SetUp makes a new self-signed certificate with the openssl tool and starts the server
// on it, so no certificate is stored with the tests. MakeContext then builds the network stack
// with one choice of trust, and it must run before Fetch, which creates a request from that stack
// and runs the loop until the Delegate quits it. The last test makes no request and only parses
// the certificate file in several encodings.
bool RunTool(const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args)
      argv.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the arguments by this null entry. The pointers borrow from |args|,
    // which stays alive in the child until the exec.
    argv.push_back(nullptr);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, 2);
    execvp(argv[0], argv.data());
    // Reached only when the exec failed. _exit keeps the forked child from running the test
    // process's exit handlers, and 127 makes RunTool return false.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Anchors : public CertTrustAnchorProvider {
 public:
  const CertificateList& GetAdditionalTrustAnchors() override { return list; }
  CertificateList list;
};

class HttpsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.CreateUniqueTempDir());
    cert_ = temp_.path().Append("cert.pem").value();
    key_ = temp_.path().Append("key.pem").value();
    ASSERT_TRUE(
        RunTool({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                 "-keyout", key_, "-out", cert_, "-days", "2", "-subj",
                 "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}));
    ASSERT_TRUE(server_.Start({"--tls", cert_, key_}));
  }

  void MakeContext(bool with_anchor, bool ignore_errors) {
    storage_.reset(new URLRequestContextStorage(&context_));
    storage_->set_proxy_service(ProxyService::CreateDirect().release());
    storage_->set_job_factory(new URLRequestJobFactoryImpl);
    MultiThreadedCertVerifier* verifier =
        new MultiThreadedCertVerifier(CertVerifyProc::CreateDefault());
    if (with_anchor) {
      std::string pem;
      ASSERT_TRUE(base::ReadFileToString(base::FilePath(cert_), &pem));
      anchors_.list = X509Certificate::CreateCertificateListFromBytes(
          pem.data(), pem.size(), X509Certificate::FORMAT_AUTO);
      ASSERT_EQ(1u, anchors_.list.size());
      verifier->SetCertTrustAnchorProvider(&anchors_);
    }
    storage_->set_cert_verifier(verifier);
    HttpNetworkSession::Params params;
    // Read back from the context, so set_proxy_service() has to come first.
    params.proxy_service = context_.proxy_service();
    params.cert_verifier = verifier;
    params.ignore_certificate_errors = ignore_errors;
    params.stall_timeout_seconds = 5;
    storage_->set_http_transaction_factory(
        new HttpNetworkLayer(new HttpNetworkSession(params)));
  }

  void Fetch(Delegate* d) {
    scoped_ptr<URLRequest> r = context_.CreateRequest(
        server_.url("/hello", "https"), DEFAULT_PRIORITY, d);
    r->Start();
    ASSERT_TRUE(RunWithin(&loop_, base::TimeDelta::FromSeconds(20)));
  }

  base::MessageLoopForIO loop_;
  base::ScopedTempDir temp_;
  std::string cert_, key_;
  TestServer server_;
  // The verifier keeps a pointer to this object. Members are destroyed in reverse order, so
  // storage_, which owns the verifier, goes first.
  Anchors anchors_;
  URLRequestContext context_;
  scoped_ptr<URLRequestContextStorage> storage_;
};

TEST_F(HttpsTest, UnknownAuthorityIsReportedAndCanBeOverridden) {
  MakeContext(false, false);
  Delegate refused;
  Fetch(&refused);
  EXPECT_EQ(1, refused.cert_errors);
  EXPECT_TRUE(refused.cert_status & CERT_STATUS_AUTHORITY_INVALID);
  EXPECT_EQ(URLRequestStatus::CANCELED, refused.status.status());

  Delegate overridden;
  overridden.continue_on_cert_error = true;
  Fetch(&overridden);
  // The earlier refusal is not remembered as a decision: the second request on the same context is
  // asked again.
  EXPECT_EQ(1, overridden.cert_errors);
  EXPECT_TRUE(overridden.status.is_success());
  EXPECT_EQ("hello", overridden.data);
}

TEST_F(HttpsTest, AdditionalTrustAnchorIsTrusted) {
  MakeContext(true, false);
  Delegate d;
  Fetch(&d);
  // The self-signed certificate is its own issuer, so listing it as an anchor completes the chain.
  EXPECT_EQ(0, d.cert_errors);
  EXPECT_EQ("hello", d.data);
}

TEST_F(HttpsTest, IgnoreCertificateErrorsSkipsTheCheck) {
  MakeContext(false, true);
  Delegate d;
  Fetch(&d);
  EXPECT_EQ(0, d.cert_errors);
  EXPECT_EQ("hello", d.data);
}

TEST_F(HttpsTest, CertificateListFormats) {
  std::string pem;
  ASSERT_TRUE(base::ReadFileToString(base::FilePath(cert_), &pem));
  std::string der_path = temp_.path().Append("cert.der").value();
  ASSERT_TRUE(RunTool(
      {"openssl", "x509", "-in", cert_, "-outform", "DER", "-out", der_path}));
  std::string der;
  ASSERT_TRUE(base::ReadFileToString(base::FilePath(der_path), &der));
  // Repeated certificates are kept, so the doubled PEM text gives two entries. Input that cannot
  // be parsed gives an empty list, even when its PEM framing is intact.
  struct {
    std::string bytes;
    size_t count;
  } cases[] = {
      {pem, 1},
      {pem + pem, 2},
      {der, 1},
      {"not a certificate", 0},
      {der.substr(0, der.size() / 2), 0},
      {"-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n", 0},
  };
  for (const auto& c : cases) {
    CertificateList list = X509Certificate::CreateCertificateListFromBytes(
        c.bytes.data(), c.bytes.size(), X509Certificate::FORMAT_AUTO);
    EXPECT_EQ(c.count, list.size());
  }
  CertificateList list = X509Certificate::CreateCertificateListFromBytes(
      pem.data(), pem.size(), X509Certificate::FORMAT_AUTO);
  ASSERT_EQ(1u, list.size());
  // Both encodings must lead to the same bytes, with openssl's own conversion as the reference.
  EXPECT_EQ(der, list[0]->der());
  EXPECT_EQ("127.0.0.1", list[0]->subject_common_name());
}

}  // namespace
}  // namespace net
