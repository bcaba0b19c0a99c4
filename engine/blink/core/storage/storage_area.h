// Copyright (c) The qv authors.
// StorageArea: one origin's web-storage map. Local areas are per process
// and origin (a cache of the embedder's when it holds them), session areas
// per view and origin. Sizes
// count keys and values as UTF-16 code units times two, as the quota does.

#ifndef BLINK_CORE_STORAGE_STORAGE_AREA_H_
#define BLINK_CORE_STORAGE_STORAGE_AREA_H_

#include <stddef.h>
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

namespace blink {

class StorageArea {
 public:
  explicit StorageArea(uint32_t quota) : quota_(quota) {}

  // The process-wide local area of |origin|.
  static StorageArea* LocalStorage(const std::string& origin, uint32_t quota);
  static void ResetLocalStorageForTesting();
  // The area of |origin| when this process already has it, or null.
  static StorageArea* FindLocalStorage(const std::string& origin);

  size_t length() const { return items_.size(); }
  // The key at |index| in key order, or false past the end.
  bool Key(size_t index, std::string* key) const;
  bool GetItem(const std::string& key, std::string* value) const;
  // False (nothing changed) when the new size would exceed the quota.
  bool SetItem(const std::string& key, const std::string& value);
  void RemoveItem(const std::string& key);
  void Clear();
  std::vector<std::string> Keys() const;

  // Fills the area with what its holder keeps, quota aside.
  void Reset(std::map<std::string, std::string> items);
  // True when storing |value| at |key| stays within the quota.
  bool Fits(const std::string& key, const std::string& value) const;
  // A cached area follows a change another process made: stored even past
  // this process's quota (the holder already accepted it), after which the
  // quota is the process's one, at least 10 MiB.
  void ApplySetItem(const std::string& key,
                    const std::string& value,
                    uint32_t process_quota);

  uint32_t quota() const { return quota_; }
  void set_quota(uint32_t quota) { quota_ = quota; }
  size_t bytes_used() const { return bytes_; }

 private:
  static size_t SizeOf(const std::string& text);

  uint32_t quota_;
  size_t bytes_ = 0;
  std::map<std::string, std::string> items_;
};

}  // namespace blink

#endif  // BLINK_CORE_STORAGE_STORAGE_AREA_H_
