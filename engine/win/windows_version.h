// The Windows version the stand-in services claim to be (Windows 7 unless a
// test says otherwise).

#ifndef WIN_WINDOWS_VERSION_H_
#define WIN_WINDOWS_VERSION_H_

namespace base {
namespace win {

// Ordered, so "version >= VERSION_VISTA" reads as on Windows.
enum Version {
  VERSION_PRE_XP = 0,
  VERSION_XP,
  VERSION_SERVER_2003,
  VERSION_VISTA,
  VERSION_WIN7,
  VERSION_WIN8,
  VERSION_WIN8_1,
  VERSION_WIN10,
  VERSION_WIN_LAST,
};

Version GetVersion();
void SetVersionForTesting(Version version);

}  // namespace win
}  // namespace base

#endif  // WIN_WINDOWS_VERSION_H_
