// Per-contents settings of the renderer that are not page-engine settings,
// filled by the browser client when a web contents is made.

#ifndef CONTENT_PUBLIC_COMMON_RENDERER_PREFERENCES_H_
#define CONTENT_PUBLIC_COMMON_RENDERER_PREFERENCES_H_

#include <stdint.h>

#include <string>

#include "base/files/file_path.h"

namespace content {

struct RendererPreferences {
  bool can_accept_load_drops = true;
  bool should_antialias_text = true;
  uint32_t focus_ring_color = 0xFFE59700;
  bool enable_referrers = true;
  bool enable_do_not_track = false;
  bool browser_handles_all_top_level_requests = false;
  // Replaces the user agent of every request of the contents when not empty.
  std::string user_agent_override;
  std::string accept_languages;
  // The application package's folder, and the script files (names below
  // it, empty for none) that every frame of the contents runs when its
  // document starts and when it has been parsed, and the style sheet name.
  base::FilePath package_root;
  std::string inject_js_start;
  std::string inject_js_end;
  std::string inject_css;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_RENDERER_PREFERENCES_H_
