#include "src/qv_shell.h"

#include <algorithm>

namespace content {

std::vector<Shell*> Shell::windows_;

Shell::~Shell() {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), this),
                 windows_.end());
}

// static
void Shell::CloseAll() {
  // Each deletion removes the window from the list.
  while (!windows_.empty())
    delete windows_.back();
}

}  // namespace content
