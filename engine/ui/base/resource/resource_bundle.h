// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#ifndef UI_BASE_RESOURCE_RESOURCE_BUNDLE_H_
#define UI_BASE_RESOURCE_RESOURCE_BUNDLE_H_

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "base/files/file_path.h"
#include "base/memory/ref_counted_memory.h"
#include "base/strings/string16.h"
#include "base/strings/string_piece.h"
#include "ui/base/layout.h"
#include "ui/gfx/image/image.h"

namespace ui {

class DataPack;

// The process's resources: raw data, strings and images looked up by id in
// the loaded resource packs. Data stays valid for the life of the bundle.
class ResourceBundle {
 public:
  // Makes the shared bundle and loads |pak_path| into it as the 1x pack.
  // A pack that cannot be loaded is logged and left out, so lookups then
  // answer "absent". The shared bundle must not exist yet.
  static void InitSharedInstanceWithPakPath(const base::FilePath& pak_path);
  static bool HasSharedInstance();
  // The shared bundle; it must exist.
  static ResourceBundle& GetSharedInstance();
  static void CleanupSharedInstance();

  ResourceBundle();
  ResourceBundle(const ResourceBundle&) = delete;
  ResourceBundle& operator=(const ResourceBundle&) = delete;
  ~ResourceBundle();

  // Adds a pack; false (logged) when it does not load.
  bool AddDataPackFromPath(const base::FilePath& path,
                           ScaleFactor scale_factor);

  // The resource's bytes, or an empty piece when no pack has it.
  base::StringPiece GetRawDataResource(int resource_id) const;
  // The same from a pack of |scale_factor| (or a pack for every scale);
  // SCALE_FACTOR_NONE accepts any pack.
  base::StringPiece GetRawDataResourceForScale(int resource_id,
                                               ScaleFactor scale_factor) const;
  // The resource's bytes without a copy, or null when no pack has it (an
  // empty resource gives an empty, non-null buffer).
  scoped_refptr<base::RefCountedStaticMemory> LoadDataResourceBytes(
      int resource_id) const;
  scoped_refptr<base::RefCountedStaticMemory> LoadDataResourceBytesForScale(
      int resource_id,
      ScaleFactor scale_factor) const;

  // The resource as text, decoded by its pack's encoding (UTF-8 or
  // UTF-16); empty when absent.
  base::string16 GetLocalizedString(int message_id) const;

  // The resource decoded as a PNG image, kept for later calls. An absent
  // or undecodable resource answers an empty image. Thread-safe.
  gfx::Image& GetImageNamed(int resource_id);
  gfx::Image& GetNativeImageNamed(int resource_id) {
    return GetImageNamed(resource_id);
  }
  // Null when the image is absent.
  gfx::ImageSkia* GetImageSkiaNamed(int resource_id);

 private:
  const DataPack* FindPack(int resource_id, ScaleFactor scale_factor) const;

  std::vector<std::unique_ptr<DataPack>> data_packs_;

  std::mutex images_lock_;
  std::map<int, gfx::Image> images_;
  std::map<int, gfx::ImageSkia> image_skias_;
};

}  // namespace ui

#endif  // UI_BASE_RESOURCE_RESOURCE_BUNDLE_H_
