// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "ui/base/resource/resource_bundle.h"

#include <limits>

#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "ui/base/resource/data_pack.h"

namespace ui {

namespace {

// Owned by the static methods below. CleanupSharedInstance ends the life of every reference, piece
// and image pointer obtained from this bundle.
ResourceBundle* g_shared_instance = nullptr;

// Pack ids are 16 bits wide while callers pass int. Without this check 65537 would be cut down to
// 1 and find an unrelated resource.
bool IsResourceId(int id) {
  return id >= 0 && id <= std::numeric_limits<uint16_t>::max();
}

// One object shared by all failed image lookups. It is never deleted, so references to it outlive
// the bundle; changing it through such a reference would affect every later failure.
gfx::Image& EmptyImage() {
  static gfx::Image* image = new gfx::Image();
  return *image;
}

}  // namespace

// static
void ResourceBundle::InitSharedInstanceWithPakPath(
    const base::FilePath& pak_path) {
  CHECK(!g_shared_instance) << "the shared resource bundle exists already";
  g_shared_instance = new ResourceBundle();
  g_shared_instance->AddDataPackFromPath(pak_path, SCALE_FACTOR_100P);
}

// static
bool ResourceBundle::HasSharedInstance() {
  return g_shared_instance != nullptr;
}

// static
ResourceBundle& ResourceBundle::GetSharedInstance() {
  CHECK(g_shared_instance) << "no shared resource bundle";
  return *g_shared_instance;
}

// static
void ResourceBundle::CleanupSharedInstance() {
  delete g_shared_instance;
  // Clearing the pointer makes HasSharedInstance answer false and lets
  // InitSharedInstanceWithPakPath run again.
  g_shared_instance = nullptr;
}

ResourceBundle::ResourceBundle() = default;

ResourceBundle::~ResourceBundle() = default;

bool ResourceBundle::AddDataPackFromPath(const base::FilePath& path,
                                         ScaleFactor scale_factor) {
  auto pack = std::make_unique<DataPack>(scale_factor);
  if (!pack->LoadFromPath(path)) {
    LOG(ERROR) << "failed to load resource pack " << path.value();
    return false;
  }
  // Only loaded packs are kept, in the order added, which is also the search order. Each pack is
  // held by pointer, so growing the vector does not move the bytes callers may be using.
  data_packs_.push_back(std::move(pack));
  return true;
}

// Returns the first matching pack in load order, not the best match. For a 200P request, a
// SCALE_FACTOR_NONE pack added earlier wins over a 200P pack added later.
const DataPack* ResourceBundle::FindPack(int resource_id,
                                         ScaleFactor scale_factor) const {
  if (!IsResourceId(resource_id))
    return nullptr;
  const uint16_t id = static_cast<uint16_t>(resource_id);
  for (const auto& pack : data_packs_) {
    const ScaleFactor pack_scale = pack->GetScaleFactor();
    // A pack is skipped only when both sides name a scale and the two differ.
    if (scale_factor != SCALE_FACTOR_NONE && pack_scale != SCALE_FACTOR_NONE &&
        pack_scale != scale_factor) {
      continue;
    }
    if (pack->HasResource(id))
      return pack.get();
  }
  return nullptr;
}

base::StringPiece ResourceBundle::GetRawDataResource(int resource_id) const {
  return GetRawDataResourceForScale(resource_id, SCALE_FACTOR_NONE);
}

base::StringPiece ResourceBundle::GetRawDataResourceForScale(
    int resource_id,
    ScaleFactor scale_factor) const {
  const DataPack* pack = FindPack(resource_id, scale_factor);
  base::StringPiece data;
  // An absent resource and an empty one look alike to the caller here;
  // LoadDataResourceBytesForScale tells them apart.
  if (!pack || !pack->GetStringPiece(static_cast<uint16_t>(resource_id), &data))
    return base::StringPiece();
  return data;
}

scoped_refptr<base::RefCountedStaticMemory>
ResourceBundle::LoadDataResourceBytes(int resource_id) const {
  return LoadDataResourceBytesForScale(resource_id, SCALE_FACTOR_NONE);
}

scoped_refptr<base::RefCountedStaticMemory>
ResourceBundle::LoadDataResourceBytesForScale(int resource_id,
                                              ScaleFactor scale_factor) const {
  const DataPack* pack = FindPack(resource_id, scale_factor);
  if (!pack)
    return nullptr;
  return pack->GetStaticMemory(static_cast<uint16_t>(resource_id));
}

base::string16 ResourceBundle::GetLocalizedString(int message_id) const {
  const DataPack* pack = FindPack(message_id, SCALE_FACTOR_NONE);
  base::StringPiece data;
  if (!pack ||
      !pack->GetStringPiece(static_cast<uint16_t>(message_id), &data)) {
    LOG(WARNING) << "unable to find string resource " << message_id;
    return base::string16();
  }
  if (pack->GetTextEncodingType() == DataPack::UTF16) {
    // Little-endian code units; a stray odd byte is dropped.
    base::string16 text;
    text.reserve(data.size() / 2);
    // The bytes 41 00 give 0x0041. Going through unsigned char matters where char is signed: a
    // byte of 0x80 or more would otherwise sign-extend and spoil the other half of the unit.
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
      text.push_back(static_cast<base::char16>(
          static_cast<unsigned char>(data[i]) |
          (static_cast<unsigned char>(data[i + 1]) << 8)));
    }
    return text;
  }
  // Packs marked BINARY come here as well and are read as UTF-8.
  return base::UTF8ToUTF16(data);
}

// The lock is held from lookup through decoding, so two threads cannot decode the same image
// twice. Returned references survive later insertions because std::map does not move its elements.
gfx::Image& ResourceBundle::GetImageNamed(int resource_id) {
  std::lock_guard<std::mutex> hold(images_lock_);
  auto found = images_.find(resource_id);
  if (found != images_.end())
    return found->second;

  const DataPack* pack = FindPack(resource_id, SCALE_FACTOR_100P);
  base::StringPiece png;
  if (!pack ||
      !pack->GetStringPiece(static_cast<uint16_t>(resource_id), &png)) {
    LOG(WARNING) << "unable to find image resource " << resource_id;
    // Failures are not stored in images_, so each further request searches, and warns, again.
    return EmptyImage();
  }
  gfx::Image image = gfx::Image::CreateFrom1xPNGBytes(
      reinterpret_cast<const unsigned char*>(png.data()), png.size());
  if (image.IsEmpty()) {
    LOG(WARNING) << "image resource " << resource_id << " is not a valid PNG";
    return EmptyImage();
  }
  return images_.emplace(resource_id, image).first->second;
}

// GetImageNamed takes and releases images_lock_ itself, so it must be called before the lock is
// taken here; std::mutex is not recursive, and holding it across the call would deadlock.
gfx::ImageSkia* ResourceBundle::GetImageSkiaNamed(int resource_id) {
  gfx::Image& image = GetImageNamed(resource_id);
  if (image.IsEmpty())
    return nullptr;
  std::lock_guard<std::mutex> hold(images_lock_);
  auto found = image_skias_.find(resource_id);
  // Converted once per id. The map owns the result, so callers must not delete the returned
  // pointer.
  if (found == image_skias_.end())
    found = image_skias_.emplace(resource_id, image.AsImageSkia()).first;
  return &found->second;
}

}  // namespace ui
