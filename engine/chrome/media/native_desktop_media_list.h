// The sources a desktop media picker offers: the desktop's screens and/or
// its visible application windows (not menus, popups or tooltips), read when
// the list is refreshed.

#ifndef CHROME_MEDIA_NATIVE_DESKTOP_MEDIA_LIST_H_
#define CHROME_MEDIA_NATIVE_DESKTOP_MEDIA_LIST_H_

#include <string>
#include <vector>

#include "chrome/media/desktop_media_id.h"

class DesktopMediaList {
 public:
  struct Source {
    content::DesktopMediaID id;
    std::string name;
  };

  virtual ~DesktopMediaList() = default;

  // Reads the sources anew.
  virtual void Refresh() = 0;
  virtual const std::vector<Source>& sources() const = 0;
};

class NativeDesktopMediaList : public DesktopMediaList {
 public:
  // Lists screens when |screens|, windows when |windows|.
  NativeDesktopMediaList(bool screens, bool windows);
  ~NativeDesktopMediaList() override;

  bool lists_screens() const { return screens_; }
  bool lists_windows() const { return windows_; }

  // DesktopMediaList:
  void Refresh() override;
  const std::vector<Source>& sources() const override { return sources_; }

 private:
  const bool screens_;
  const bool windows_;
  std::vector<Source> sources_;
};

#endif  // CHROME_MEDIA_NATIVE_DESKTOP_MEDIA_LIST_H_
