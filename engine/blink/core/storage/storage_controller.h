// Copyright (c) The qv authors.
// Changes to web storage made by a page: local areas go through the
// embedder's storage host when there is one (the browser decides and keeps
// them), and every other document that shares the area hears "storage".

#ifndef BLINK_CORE_STORAGE_STORAGE_CONTROLLER_H_
#define BLINK_CORE_STORAGE_STORAGE_CONTROLLER_H_

#include <string>

namespace blink {

class StorageArea;
class WebLocalFrameImpl;
class WebStorageHost;

WebStorageHost* CurrentStorageHost();

// The local area of |origin|, loaded from the host the first time.
StorageArea* LocalStorageAreaFor(const std::string& origin);

// False when the value was refused (quota, or the holder could not keep
// it): nothing changed.
bool StorageSetItem(WebLocalFrameImpl* frame,
                    bool local,
                    StorageArea* area,
                    const std::string& key,
                    const std::string& value);
void StorageRemoveItem(WebLocalFrameImpl* frame,
                       bool local,
                       StorageArea* area,
                       const std::string& key);
void StorageClear(WebLocalFrameImpl* frame, bool local, StorageArea* area);

}  // namespace blink

#endif  // BLINK_CORE_STORAGE_STORAGE_CONTROLLER_H_
