// The kinds of script context the framework tells apart, which decide what
// a context may call.

#ifndef EXTENSIONS_COMMON_CONTEXT_TYPE_H_
#define EXTENSIONS_COMMON_CONTEXT_TYPE_H_

namespace extensions {

enum class ContextType {
  UNSPECIFIED = 0,
  // The extension's own pages in its own process: every API it holds.
  BLESSED_EXTENSION = 1,
  // The extension's pages elsewhere (sandboxed pages, other processes).
  UNBLESSED_EXTENSION = 2,
  CONTENT_SCRIPT = 3,
  WEB_PAGE = 4,
  BLESSED_WEB_PAGE = 5,
  WEBUI = 6,
};

const char* ContextTypeName(ContextType type);

}  // namespace extensions

#endif  // EXTENSIONS_COMMON_CONTEXT_TYPE_H_
