// Copyright (c) The qv authors.
// A keyed store of cache entries in a folder. Each entry has two streams:
// 0 holds the response head, 1 the body. Operations on the backend answer
// through their callback (always, even when the work was trivial), on the
// thread that called; file work runs on the cache thread.
//
// On disk: one file per entry, named by the SHA-1 of the key in hex,
// holding "QVC1", then three (uint32 length, bytes) records: the key and
// the two streams. The file time is the entry's last use. Files that do
// not parse are deleted when found.

#ifndef NET_DISK_CACHE_DISK_CACHE_H_
#define NET_DISK_CACHE_DISK_CACHE_H_

#include <stdint.h>

#include <string>

#include "base/files/file_path.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_ptr.h"
#include "base/single_thread_task_runner.h"
#include "base/time/time.h"
#include "net/base/cache_type.h"
#include "net/base/completion_callback.h"

namespace net {
class IOBuffer;
class NetLog;
}  // namespace net

namespace disk_cache {

class Entry {
 public:
  // Removes the entry from the cache; it stays usable until Close().
  virtual void Doom() = 0;
  // Releases the entry (written to disk when it changed). Deletes it.
  virtual void Close() = 0;
  virtual std::string GetKey() const = 0;
  virtual base::Time GetLastUsed() const = 0;
  virtual int32_t GetDataSize(int index) const = 0;
  // These act on the entry's memory copy and answer at once.
  virtual int ReadData(int index,
                       int offset,
                       net::IOBuffer* buf,
                       int buf_len,
                       const net::CompletionCallback& callback) = 0;
  virtual int WriteData(int index,
                        int offset,
                        net::IOBuffer* buf,
                        int buf_len,
                        const net::CompletionCallback& callback,
                        bool truncate) = 0;

 protected:
  virtual ~Entry() = default;
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual net::CacheType GetCacheType() const = 0;
  virtual int32_t GetEntryCount() const = 0;
  // ERR_IO_PENDING, then |callback| with OK and |*entry| set, or
  // ERR_CACHE_MISS / ERR_CACHE_CREATE_FAILURE. |*entry| is written on the
  // cache's answer, so it must live as long as the backend or |callback|
  // (hold it in the callback's bound state, not in an object that may go).
  virtual int OpenEntry(const std::string& key,
                        Entry** entry,
                        const net::CompletionCallback& callback) = 0;
  // Replaces an existing entry of |key|.
  virtual int CreateEntry(const std::string& key,
                          Entry** entry,
                          const net::CompletionCallback& callback) = 0;
  virtual int DoomEntry(const std::string& key,
                        const net::CompletionCallback& callback) = 0;
  virtual int DoomAllEntries(const net::CompletionCallback& callback) = 0;
  // Bytes the entries take on disk.
  virtual int64_t GetSizeInBytes() const = 0;
};

// Makes a backend for |path| (created when missing) holding at most
// |max_bytes| (0: the default of 10 MiB... see kDefaultCacheSize). Answers
// through |callback|. Only DISK_CACHE is supported; MEMORY_CACHE keeps the
// same format in a temporary folder that is removed with the backend.
int CreateCacheBackend(
    net::CacheType type,
    net::BackendType backend_type,
    const base::FilePath& path,
    int max_bytes,
    bool force,
    const scoped_refptr<base::SingleThreadTaskRunner>& thread,
    net::NetLog* net_log,
    scoped_ptr<Backend>* backend,
    const net::CompletionCallback& callback);

const int kDefaultCacheSize = 10 * 1024 * 1024;

}  // namespace disk_cache

#endif  // NET_DISK_CACHE_DISK_CACHE_H_
