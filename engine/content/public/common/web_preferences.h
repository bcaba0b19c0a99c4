// Per-view settings of the page engine, chosen in the browser (the browser
// client may override them) and sent with the view's creation.

#ifndef CONTENT_PUBLIC_COMMON_WEB_PREFERENCES_H_
#define CONTENT_PUBLIC_COMMON_WEB_PREFERENCES_H_

#include <string>

namespace content {

struct WebPreferences {
  std::string standard_font_family = "Times New Roman";
  std::string default_encoding = "ISO-8859-1";
  int default_font_size = 16;
  int minimum_font_size = 0;
  bool javascript_enabled = true;
  bool web_security_enabled = true;
  bool javascript_can_open_windows_automatically = true;
  bool loads_images_automatically = true;
  bool images_enabled = true;
  bool plugins_enabled = true;
  bool java_enabled = true;
  bool dom_paste_enabled = false;
  bool allow_scripts_to_close_windows = false;
  bool local_storage_enabled = false;
  bool databases_enabled = false;
  bool application_cache_enabled = false;
  bool webaudio_enabled = false;
  bool experimental_webgl_enabled = false;
  bool allow_file_access_from_file_urls = false;
  bool allow_universal_access_from_file_urls = false;
  bool allow_displaying_insecure_content = true;
  bool allow_running_insecure_content = false;
  bool experimental_web_platform_features_enabled = false;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_WEB_PREFERENCES_H_
