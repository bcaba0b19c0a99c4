// Parameter traits of the engine's own types that its messages carry.

#ifndef CONTENT_COMMON_CONTENT_PARAM_TRAITS_H_
#define CONTENT_COMMON_CONTENT_PARAM_TRAITS_H_

#include <string>

#include "content/public/common/page_transition_types.h"
#include "content/public/common/renderer_preferences.h"
#include "content/public/common/web_preferences.h"
#include "content/public/common/window_features.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_message_utils.h"
#include "url/gurl.h"

namespace IPC {

// A URL travels as its text; a text longer than kMaxURLChars, or one that
// does not parse back to the same valid URL, fails to read (an empty text
// reads as an empty URL).
template <>
struct ParamTraits<GURL> {
  using param_type = GURL;
  // 2,097,152, counted in the chars of a std::string, so in bytes. Write() and Read() both test
  // with >: a text of exactly this length passes, one of 2,097,153 does not. Both ends must agree
  // on the value; if the sender's were larger, a URL between the two limits would make the whole
  // read fail instead of arriving as an empty URL.
  static constexpr size_t kMaxURLChars = 2 * 1024 * 1024;
  // Has no way to report failure: an invalid or too long URL is replaced by the empty text, which
  // still reads. A caller that must know whether its URL survives has to check it before sending.
  static void Write(Message* m, const param_type& p);
  // Assigns *r only on success, so a false return leaves it as it was. Empty text counts as
  // success, so a handler that needs a real URL must still test for an empty one.
  static bool Read(const Message* m, base::PickleIterator* iter, param_type* r);
  // Appends the text uncut and without the checks of Write(), so the log can show an invalid URL
  // that was sent as empty.
  static void Log(const param_type& p, std::string* l);
};

}  // namespace IPC

// The bound is the largest unsigned 32-bit value, so it excludes none of them; a received
// transition is not thereby known to be a named one.
IPC_ENUM_TRAITS_MAX_VALUE(content::PageTransition, 0xFFFFFFFFu)

IPC_STRUCT_TRAITS_BEGIN(content::WebPreferences)
IPC_STRUCT_TRAITS_MEMBER(standard_font_family)
IPC_STRUCT_TRAITS_MEMBER(default_encoding)
IPC_STRUCT_TRAITS_MEMBER(default_font_size)
IPC_STRUCT_TRAITS_MEMBER(minimum_font_size)
IPC_STRUCT_TRAITS_MEMBER(javascript_enabled)
IPC_STRUCT_TRAITS_MEMBER(web_security_enabled)
IPC_STRUCT_TRAITS_MEMBER(javascript_can_open_windows_automatically)
IPC_STRUCT_TRAITS_MEMBER(loads_images_automatically)
IPC_STRUCT_TRAITS_MEMBER(images_enabled)
IPC_STRUCT_TRAITS_MEMBER(plugins_enabled)
IPC_STRUCT_TRAITS_MEMBER(java_enabled)
IPC_STRUCT_TRAITS_MEMBER(dom_paste_enabled)
IPC_STRUCT_TRAITS_MEMBER(allow_scripts_to_close_windows)
IPC_STRUCT_TRAITS_MEMBER(local_storage_enabled)
IPC_STRUCT_TRAITS_MEMBER(databases_enabled)
IPC_STRUCT_TRAITS_MEMBER(application_cache_enabled)
IPC_STRUCT_TRAITS_MEMBER(webaudio_enabled)
IPC_STRUCT_TRAITS_MEMBER(experimental_webgl_enabled)
IPC_STRUCT_TRAITS_MEMBER(allow_file_access_from_file_urls)
IPC_STRUCT_TRAITS_MEMBER(allow_universal_access_from_file_urls)
IPC_STRUCT_TRAITS_MEMBER(allow_displaying_insecure_content)
IPC_STRUCT_TRAITS_MEMBER(allow_running_insecure_content)
IPC_STRUCT_TRAITS_MEMBER(experimental_web_platform_features_enabled)
IPC_STRUCT_TRAITS_END()

IPC_STRUCT_TRAITS_BEGIN(content::RendererPreferences)
IPC_STRUCT_TRAITS_MEMBER(can_accept_load_drops)
IPC_STRUCT_TRAITS_MEMBER(should_antialias_text)
IPC_STRUCT_TRAITS_MEMBER(focus_ring_color)
IPC_STRUCT_TRAITS_MEMBER(enable_referrers)
IPC_STRUCT_TRAITS_MEMBER(enable_do_not_track)
IPC_STRUCT_TRAITS_MEMBER(browser_handles_all_top_level_requests)
IPC_STRUCT_TRAITS_MEMBER(user_agent_override)
IPC_STRUCT_TRAITS_MEMBER(accept_languages)
IPC_STRUCT_TRAITS_MEMBER(package_root)
IPC_STRUCT_TRAITS_MEMBER(inject_js_start)
IPC_STRUCT_TRAITS_MEMBER(inject_js_end)
IPC_STRUCT_TRAITS_MEMBER(inject_css)
IPC_STRUCT_TRAITS_END()

IPC_STRUCT_TRAITS_BEGIN(content::WindowFeatures)
IPC_STRUCT_TRAITS_MEMBER(x)
IPC_STRUCT_TRAITS_MEMBER(x_set)
IPC_STRUCT_TRAITS_MEMBER(y)
IPC_STRUCT_TRAITS_MEMBER(y_set)
IPC_STRUCT_TRAITS_MEMBER(width)
IPC_STRUCT_TRAITS_MEMBER(width_set)
IPC_STRUCT_TRAITS_MEMBER(height)
IPC_STRUCT_TRAITS_MEMBER(height_set)
IPC_STRUCT_TRAITS_MEMBER(menu_bar_visible)
IPC_STRUCT_TRAITS_MEMBER(status_bar_visible)
IPC_STRUCT_TRAITS_MEMBER(tool_bar_visible)
IPC_STRUCT_TRAITS_MEMBER(location_bar_visible)
IPC_STRUCT_TRAITS_MEMBER(scrollbars_visible)
IPC_STRUCT_TRAITS_MEMBER(resizable)
IPC_STRUCT_TRAITS_MEMBER(fullscreen)
IPC_STRUCT_TRAITS_MEMBER(dialog)
IPC_STRUCT_TRAITS_END()

#endif  // CONTENT_COMMON_CONTENT_PARAM_TRAITS_H_
