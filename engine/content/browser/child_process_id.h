#ifndef CONTENT_BROWSER_CHILD_PROCESS_ID_H_
#define CONTENT_BROWSER_CHILD_PROCESS_ID_H_

namespace content {

// Ids of the browser's children (renderers and utility processes) are unique
// together, from 1. Any thread.
int GenerateChildProcessUniqueId();

}  // namespace content

#endif  // CONTENT_BROWSER_CHILD_PROCESS_ID_H_
