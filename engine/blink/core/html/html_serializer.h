// Copyright (c) The qv authors.
// Markup of a node's children (innerHTML) or of the node (outerHTML).

#ifndef BLINK_CORE_HTML_HTML_SERIALIZER_H_
#define BLINK_CORE_HTML_HTML_SERIALIZER_H_

#include <string>

namespace blink {

class Node;

std::string SerializeChildren(const Node* node);
std::string SerializeNode(const Node* node);

}  // namespace blink

#endif  // BLINK_CORE_HTML_HTML_SERIALIZER_H_
