// The smallest embedder of the same Node library qv links: the floor that
// plain Node mode in qv can reach.

#include <node.h>

int main(int argc, char** argv) {
  return node::Start(argc, argv);
}
