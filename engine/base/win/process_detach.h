// Whether the process crashes when it detaches abnormally. Nothing detaches
// here; the flag is kept for the shape of process shut-down.

#ifndef BASE_WIN_PROCESS_DETACH_H_
#define BASE_WIN_PROCESS_DETACH_H_

namespace base {
namespace win {

void SetShouldCrashOnProcessDetach(bool crash);
bool ShouldCrashOnProcessDetach();

}  // namespace win
}  // namespace base

#endif  // BASE_WIN_PROCESS_DETACH_H_
