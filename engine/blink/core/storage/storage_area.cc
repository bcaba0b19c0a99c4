// Copyright (c) The qv authors.

#include "blink/core/storage/storage_area.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace blink {

namespace {

// Keeps string maps with a running byte count that is checked against a quota. Local areas live in
// one process-wide table, which owns them and hands out raw pointers; the table itself is never
// freed, so nothing is destroyed at exit. Every change to an area keeps bytes_ equal to the summed
// SizeOf() of its keys and values, which the quota checks rely on.
std::map<std::string, std::unique_ptr<StorageArea>>& LocalAreas() {
  static auto* areas =
      new std::map<std::string, std::unique_ptr<StorageArea>>();
  return *areas;
}

}  // namespace

// static
StorageArea* StorageArea::LocalStorage(const std::string& origin,
                                       uint32_t quota) {
  // An area that already exists keeps its own quota; |quota| is used only on creation.
  auto& slot = LocalAreas()[origin];
  if (!slot)
    slot = std::make_unique<StorageArea>(quota);
  return slot.get();
}

// static
StorageArea* StorageArea::FindLocalStorage(const std::string& origin) {
  auto it = LocalAreas().find(origin);
  return it == LocalAreas().end() ? nullptr : it->second.get();
}

// static
void StorageArea::ResetLocalStorageForTesting() {
  // Pointers handed out earlier dangle after this.
  LocalAreas().clear();
}

// static
size_t StorageArea::SizeOf(const std::string& text) {
  // UTF-16 units: one per UTF-8 lead byte, two for 4-byte sequences.
  size_t units = 0;
  // "é" is two bytes, the second a continuation byte, so one unit; an emoji of four bytes is two.
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80)
      units += c >= 0xF0 ? 2 : 1;
  }
  return units * 2;
}

bool StorageArea::Key(size_t index, std::string* key) const {
  if (index >= items_.size())
    return false;
  auto it = items_.begin();
  std::advance(it, index);
  *key = it->first;
  return true;
}

bool StorageArea::GetItem(const std::string& key, std::string* value) const {
  auto it = items_.find(key);
  if (it == items_.end())
    return false;
  *value = it->second;
  return true;
}

bool StorageArea::SetItem(const std::string& key, const std::string& value) {
  auto it = items_.find(key);
  size_t old_size = it == items_.end() ? 0 : SizeOf(key) + SizeOf(it->second);
  // The replaced pair is taken off first: changing "a" from "bc" to "b" goes from 6 bytes to 4.
  size_t new_bytes = bytes_ - old_size + SizeOf(key) + SizeOf(value);
  if (new_bytes > quota_)
    return false;
  items_[key] = value;
  bytes_ = new_bytes;
  return true;
}

void StorageArea::RemoveItem(const std::string& key) {
  auto it = items_.find(key);
  if (it == items_.end())
    return;
  bytes_ -= SizeOf(key) + SizeOf(it->second);
  items_.erase(it);
}

void StorageArea::Clear() {
  items_.clear();
  bytes_ = 0;
}

// The result may exceed the quota, and then SetItem() refuses whatever leaves the total above it.
void StorageArea::Reset(std::map<std::string, std::string> items) {
  items_ = std::move(items);
  bytes_ = 0;
  for (const auto& item : items_)
    bytes_ += SizeOf(item.first) + SizeOf(item.second);
}

bool StorageArea::Fits(const std::string& key, const std::string& value) const {
  auto it = items_.find(key);
  size_t old_size = it == items_.end() ? 0 : SizeOf(key) + SizeOf(it->second);
  return bytes_ - old_size + SizeOf(key) + SizeOf(value) <= quota_;
}

void StorageArea::ApplySetItem(const std::string& key,
                               const std::string& value,
                               uint32_t process_quota) {
  constexpr uint32_t kUnbounded = 2147483647u;
  constexpr uint32_t kCachedMinimum = 10485760u;
  // Raised only for the SetItem() call below, which would otherwise refuse the value.
  quota_ = std::max(process_quota, kUnbounded);
  SetItem(key, value);
  quota_ = std::max(process_quota, kCachedMinimum);
}

std::vector<std::string> StorageArea::Keys() const {
  std::vector<std::string> keys;
  for (const auto& item : items_)
    keys.push_back(item.first);
  return keys;
}

}  // namespace blink
