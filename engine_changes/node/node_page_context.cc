// Copyright (c) The qv authors.

#include "engine_changes/node/node_page_context.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/logging.h"

static_assert(NODE_MAJOR_VERSION == 18,
              "the context layout below is Node 18's: measure it again");

namespace node {

namespace {

// Node 18's context embedder indices.
constexpr int kFirstNodeIndex = 32;
constexpr int kEnvironmentIndex = 32;
constexpr int kBindingDataIndex = 35;
constexpr int kContextifyContextIndex = 37;
constexpr int kRealmIndex = 38;
constexpr int kContextTagIndex = 39;
// Slots holding V8 values (the sandbox object and the two flags).
constexpr int kValueIndices[] = {33, 34, 36};
// Slots holding pointers.
constexpr int kPointerIndices[] = {kEnvironmentIndex, kBindingDataIndex,
                                   kContextifyContextIndex, kRealmIndex,
                                   kContextTagIndex};

// Marked pages, weakly held (main thread only).
std::vector<std::unique_ptr<v8::Global<v8::Context>>>& MarkedPages() {
  static auto* pages =
      new std::vector<std::unique_ptr<v8::Global<v8::Context>>>();
  return *pages;
}

void Remember(v8::Local<v8::Context> page) {
  auto& pages = MarkedPages();
  pages.erase(std::remove_if(pages.begin(), pages.end(),
                             [&](const auto& held) {
                               return held->IsEmpty() || *held == page;
                             }),
              pages.end());
  auto held =
      std::make_unique<v8::Global<v8::Context>>(page->GetIsolate(), page);
  held->SetWeak();
  pages.push_back(std::move(held));
}

}  // namespace

bool MarkPageContextForNode(v8::Local<v8::Context> page,
                            v8::Local<v8::Context> node_context,
                            Environment* env) {
  if (page.IsEmpty() || node_context.IsEmpty() || !env ||
      GetCurrentEnvironment(node_context) != env ||
      node_context->GetNumberOfEmbedderDataFields() <= kContextTagIndex) {
    LOG(ERROR) << "No Node context to take the page's Node data from";
    return false;
  }
  v8::Isolate* isolate = page->GetIsolate();
  v8::HandleScope handle_scope(isolate);
  // The tag goes last, so no half-made page ever looks like Node's.
  for (int index : kValueIndices)
    page->SetEmbedderData(index, node_context->GetEmbedderData(index));
  for (int index : kPointerIndices) {
    page->SetAlignedPointerInEmbedderData(
        index, node_context->GetAlignedPointerFromEmbedderData(index));
  }
  if (GetCurrentEnvironment(page) != env) {
    LOG(ERROR) << "The page context does not carry Node's environment";
    UnmarkPageContext(page);
    return false;
  }
  Remember(page);
  return true;
}

void UnmarkPageContext(v8::Local<v8::Context> page) {
  if (page.IsEmpty() ||
      page->GetNumberOfEmbedderDataFields() <= kFirstNodeIndex) {
    return;
  }
  const int fields = page->GetNumberOfEmbedderDataFields();
  for (int index : kPointerIndices) {
    if (index < fields)
      page->SetAlignedPointerInEmbedderData(index, nullptr);
  }
}

void UnmarkAllPageContexts(v8::Isolate* isolate) {
  v8::HandleScope handle_scope(isolate);
  for (const auto& held : MarkedPages()) {
    if (!held->IsEmpty())
      UnmarkPageContext(held->Get(isolate));
  }
  MarkedPages().clear();
}

}  // namespace node
