// Copyright (c) The qv authors.
// Node's root certificate store in a renderer, built beside the rest of the
// start-up instead of before it.
//
// Node 18 parses its built-in root certificates and the NODE_EXTRA_CA_CERTS
// file into one store while it sets up its process-wide state: tens of
// milliseconds for a system bundle, which a renderer would spend before V8,
// the page engine and the page could start. The renderer hides the variable
// from that set-up, has the store built on a thread of its own, and waits
// for it before the first script that could make a TLS context runs.

#ifndef ENGINE_CHANGES_NODE_ROOT_CERTIFICATES_H_
#define ENGINE_CHANGES_NODE_ROOT_CERTIFICATES_H_

namespace qv {

// Before node::InitializeOncePerProcess: takes NODE_EXTRA_CA_CERTS out of
// the environment (it is put back by StartLoadingRootCertificates). Nothing
// happens when it is unset or empty.
void HoldBackExtraCaCerts();

// After node::InitializeOncePerProcess: puts the variable back and, when
// Node |started|, starts the thread that builds the store with its file
// (waited for at exit too, before OpenSSL's own clean-up).
void StartLoadingRootCertificates(bool started);

// Returns once the store is built (at once when nothing was started); any
// thread, any number of times.
void WaitForRootCertificates();

}  // namespace qv

#endif  // ENGINE_CHANGES_NODE_ROOT_CERTIFICATES_H_
