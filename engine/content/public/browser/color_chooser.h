// The browser's colour chooser for one web contents. The delegate that
// opened it keeps it; the contents calls End() when the page lets go of its
// chooser or the contents goes, and hears the colours and the chooser's end
// through WebContents::DidChooseColorInColorChooser / DidEndColorChooser.

#ifndef CONTENT_PUBLIC_BROWSER_COLOR_CHOOSER_H_
#define CONTENT_PUBLIC_BROWSER_COLOR_CHOOSER_H_

#include <stdint.h>

#include "base/strings/string16.h"

namespace content {

struct ColorSuggestion {
  uint32_t color = 0;
  base::string16 label;
};

class ColorChooser {
 public:
  virtual ~ColorChooser() {}

  // Closes the chooser; no more calls reach the contents.
  virtual void End() = 0;
  // The page's value changed while the chooser is open.
  virtual void SetSelectedColor(uint32_t color) = 0;
};

}  // namespace content

#endif  // CONTENT_PUBLIC_BROWSER_COLOR_CHOOSER_H_
