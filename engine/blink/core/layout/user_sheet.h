// Copyright (c) The qv authors.
// The user's style sheet for litehtml, which has no cascade origins (of
// two sheets the later wins) and evaluates media queries only in the
// document's own sheets: the sheet, its @media rules resolved for the
// viewport, goes after the user agent's sheet, before the author's, and
// its !important declarations again after the author's, so that the
// user's normal declarations lose to the author's and its important ones
// win over the author's important ones, as CSS orders them.

#ifndef BLINK_CORE_LAYOUT_USER_SHEET_H_
#define BLINK_CORE_LAYOUT_USER_SHEET_H_

#include <functional>
#include <string>

namespace blink {

// |css| with only its !important declarations: rules (also inside @media
// and @supports) that have none are left out, and so are other at-rules.
std::string ImportantDeclarationsOf(const std::string& css);

// |css| with the rules of each @media block whose query |matches| in its
// place and the other @media blocks left out; @import and other at-rules
// are left out too.
std::string ResolveMediaRules(
    const std::string& css,
    const std::function<bool(const std::string& query)>& matches);

}  // namespace blink

#endif  // BLINK_CORE_LAYOUT_USER_SHEET_H_
