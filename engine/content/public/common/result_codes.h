// Exit codes the engine gives processes it ends itself.

#ifndef CONTENT_PUBLIC_COMMON_RESULT_CODES_H_
#define CONTENT_PUBLIC_COMMON_RESULT_CODES_H_

namespace content {

enum ResultCode {
  RESULT_CODE_NORMAL_EXIT = 0,
  RESULT_CODE_KILLED = 1,
  RESULT_CODE_HUNG = 2,
  // A renderer sent a message the browser could not accept.
  RESULT_CODE_KILLED_BAD_MESSAGE = 3,
  RESULT_CODE_LAST_CODE
};

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_RESULT_CODES_H_
