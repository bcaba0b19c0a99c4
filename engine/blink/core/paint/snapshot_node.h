// Copyright (c) The qv authors.
// SnapshotNode: the document tree as layout and painting read it, copied
// from the JavaScript DOM (`qv.hooks.snapshot`) or, in a page without
// script, from the parser. Elements keep their attributes and, for
// iframes, the id of their frame; text nodes their text; comments and
// doctypes are left out.

#ifndef BLINK_CORE_PAINT_SNAPSHOT_NODE_H_
#define BLINK_CORE_PAINT_SNAPSHOT_NODE_H_

#include <string>
#include <utility>
#include <vector>

namespace blink {

struct SnapshotNode {
  // Trees are cut below this depth when copied.
  static constexpr int kMaxDepth = 256;

  bool is_text = false;
  std::string text;  // text nodes
  std::string local_name;
  std::vector<std::pair<std::string, std::string>> attributes;
  // iframes: the frame showing their document; canvases: minus the id of
  // their bitmap's surface (blink/core/html/canvas/canvas_surface.h).
  int frame_id = 0;
  std::vector<SnapshotNode> children;

  const std::string* Attribute(const std::string& name) const {
    for (const auto& attribute : attributes) {
      if (attribute.first == name)
        return &attribute.second;
    }
    return nullptr;
  }
};

}  // namespace blink

#endif  // BLINK_CORE_PAINT_SNAPSHOT_NODE_H_
