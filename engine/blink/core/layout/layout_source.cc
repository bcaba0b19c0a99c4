// Copyright (c) The qv authors.

#include "blink/core/layout/layout_source.h"

#include "blink/core/paint/snapshot_node.h"

namespace blink {

const char kNodeAttribute[] = "qv-node";
const char kFrameAttribute[] = "qv-frame";
const char kCanvasAttribute[] = "qv-canvas";

namespace {

void AppendEscaped(std::string* out, const std::string& text, bool attr) {
  for (char c : text) {
    switch (c) {
      case '&':
        *out += "&amp;";
        break;
      case '<':
        *out += "&lt;";
        break;
      case '>':
        *out += "&gt;";
        break;
      case '"':
        if (attr) {
          *out += "&quot;";
          break;
        }
        [[fallthrough]];
      default:
        *out += c;
    }
  }
}

bool IsVoid(const std::string& name) {
  static const char* const kVoid[] = {
      "area",  "base", "br",   "col",    "embed", "hr", "img",
      "input", "link", "meta", "source", "track", "wbr"};
  for (const char* v : kVoid) {
    if (name == v)
      return true;
  }
  return false;
}

// Raw-text elements keep their text as it is (style sheets).
bool IsRawText(const std::string& name) {
  return name == "style" || name == "xmp" || name == "noscript";
}

// Names that cannot break out of the tag they are written in.
bool SafeName(const std::string& name) {
  if (name.empty())
    return false;
  for (char c : name) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' ||
        c == '"' || c == '\'' || c == '>' || c == '/' || c == '=' || c == '<') {
      return false;
    }
  }
  return true;
}

class Writer {
 public:
  explicit Writer(std::string* out) : out_(out) {}

  void Node(const SnapshotNode& node, bool raw, int depth) {
    if (node.is_text) {
      if (raw)
        *out_ += node.text;
      else
        AppendEscaped(out_, node.text, false);
      return;
    }
    const int number = next_++;
    if (node.local_name == "script" || node.local_name == "template" ||
        depth > kMaxLayoutDepth || !SafeName(node.local_name)) {
      for (const SnapshotNode& child : node.children)
        Skip(child);
      return;
    }
    *out_ += '<';
    *out_ += node.local_name;
    for (const auto& attribute : node.attributes) {
      if (!SafeName(attribute.first) || attribute.first == kNodeAttribute ||
          attribute.first == kFrameAttribute ||
          attribute.first == kCanvasAttribute) {
        continue;
      }
      *out_ += ' ';
      *out_ += attribute.first;
      *out_ += "=\"";
      AppendEscaped(out_, attribute.second, true);
      *out_ += '"';
    }
    *out_ += ' ';
    *out_ += kNodeAttribute;
    *out_ += "=\"" + std::to_string(number) + '"';
    if (node.local_name == "iframe") {
      *out_ += ' ';
      *out_ += kFrameAttribute;
      *out_ += "=\"" + std::to_string(node.frame_id) + "\">";
      for (const SnapshotNode& child : node.children)
        Skip(child);
      *out_ += "</iframe>";
      return;
    }
    // A canvas shows its bitmap, never its fallback content; a page whose
    // scripts do not run has drawn nothing on it.
    if (node.local_name == "canvas") {
      *out_ += "></canvas>";
      for (const SnapshotNode& child : node.children)
        Skip(child);
      return;
    }
    *out_ += '>';
    if (IsVoid(node.local_name)) {
      for (const SnapshotNode& child : node.children)
        Skip(child);
      return;
    }
    const bool child_raw = IsRawText(node.local_name);
    bool after_break = false;
    for (const SnapshotNode& child : node.children) {
      const bool is_break = !child.is_text && child.local_name == "br";
      // litehtml breaks lines with <br> as an empty block: a zero-width
      // space between two makes the empty line between them a line high.
      if (is_break && after_break)
        *out_ += "\u200b";
      after_break = is_break;
      Node(child, child_raw, depth + 1);
    }
    *out_ += "</";
    *out_ += node.local_name;
    *out_ += '>';
  }

 private:
  // Left out, but numbered, so later numbers stay the DOM's.
  void Skip(const SnapshotNode& node) {
    if (node.is_text)
      return;
    ++next_;
    for (const SnapshotNode& child : node.children)
      Skip(child);
  }

  std::string* out_;
  int next_ = 0;
};

}  // namespace

std::string LayoutSourceFromSnapshot(const SnapshotNode& root) {
  std::string html;
  Writer writer(&html);
  for (const SnapshotNode& child : root.children)
    writer.Node(child, false, 1);
  return html;
}

}  // namespace blink
