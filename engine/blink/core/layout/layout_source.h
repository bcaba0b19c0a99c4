// Copyright (c) The qv authors.
// The HTML that StyledLayout lays out. Pages with script write it from the
// DOM (`qv.hooks.layoutSource`, core/layout/layout.js); pages without
// script from the parser's tree, here. Either way every element carries
// its number in the DOM's tree order as the `qv-node` attribute, an
// iframe its frame's id as `qv-frame`, a canvas the id of its bitmap's
// CanvasSurface (core/html/canvas/canvas_surface.h) as `qv-canvas` when it
// has one; scripts, templates, and frames' and canvases' fallback content
// are left out, and trees deeper than kMaxLayoutDepth are cut.

#ifndef BLINK_CORE_LAYOUT_LAYOUT_SOURCE_H_
#define BLINK_CORE_LAYOUT_LAYOUT_SOURCE_H_

#include <string>

namespace blink {

struct SnapshotNode;

constexpr int kMaxLayoutDepth = 200;
extern const char kNodeAttribute[];    // "qv-node"
extern const char kFrameAttribute[];   // "qv-frame"
extern const char kCanvasAttribute[];  // "qv-canvas"

// |root|'s children as layout source.
std::string LayoutSourceFromSnapshot(const SnapshotNode& root);

}  // namespace blink

#endif  // BLINK_CORE_LAYOUT_LAYOUT_SOURCE_H_
