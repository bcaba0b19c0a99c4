// Copyright (c) The qv authors.
// WebSettings: per-view switches the engine honours.

#ifndef BLINK_PUBLIC_WEB_WEB_SETTINGS_H_
#define BLINK_PUBLIC_WEB_WEB_SETTINGS_H_

namespace blink {

class WebSettings {
 public:
  // Without script a document gets no context and its scripts are skipped.
  void setJavaScriptEnabled(bool enabled) { javascript_enabled_ = enabled; }
  bool javaScriptEnabled() const { return javascript_enabled_; }
  // Off: window.open() answers null without asking the view client.
  void setJavaScriptCanOpenWindowsAutomatically(bool allowed) {
    can_open_windows_ = allowed;
  }
  bool javaScriptCanOpenWindowsAutomatically() const {
    return can_open_windows_;
  }
  // Off: localStorage and sessionStorage throw a SecurityError.
  void setLocalStorageEnabled(bool enabled) { local_storage_ = enabled; }
  bool localStorageEnabled() const { return local_storage_; }
  // On: documents loaded from file: URLs get universal access.
  void setAllowUniversalAccessFromFileURLs(bool allowed) {
    universal_from_file_ = allowed;
  }
  bool allowUniversalAccessFromFileURLs() const { return universal_from_file_; }

  // Off: navigator.plugins is empty and no element finds a plug-in.
  void setPluginsEnabled(bool enabled) { plugins_enabled_ = enabled; }
  bool pluginsEnabled() const { return plugins_enabled_; }

 private:
  bool plugins_enabled_ = true;
  bool javascript_enabled_ = true;
  bool can_open_windows_ = true;
  bool local_storage_ = true;
  bool universal_from_file_ = false;
};

}  // namespace blink

#endif  // BLINK_PUBLIC_WEB_WEB_SETTINGS_H_
