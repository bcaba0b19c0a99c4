// Copyright (c) The qv authors.
// The folder-of-files backend described in disk_cache.h.

#include <string.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <map>
#include <vector>

#include "base/bind.h"
#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/memory/weak_ptr.h"
#include "base/sha1.h"
#include "base/strings/string_number_conversions.h"
#include "base/strings/string_util.h"
#include "base/synchronization/lock.h"
#include "base/thread_task_runner_handle.h"
#include "net/base/io_buffer.h"
#include "net/base/net_errors.h"
#include "net/disk_cache/disk_cache.h"

namespace disk_cache {

namespace {

// Keeps cache entries as files in one folder and tracks their sizes and last uses in an index in
// memory. The backend runs on the caller's thread, posts file work to the cache thread and gets
// the outcome back as a reply. An open entry is a full copy in memory: reads and writes touch that
// copy, and closing it posts either a removal or a write of the whole file. Backend, entries and
// posted tasks share the reference-counted index, so it lasts as long as the last of them. Tasks
// run in posting order, which puts the folder scan before lookups and a close before a later open.
const char kMagic[] = "QVC1";

// HexEncode gives upper-case digits; they are lowered here because IsEntryFileName() rejects upper
// case, and a name it rejects would be skipped by Scan().
std::string HashName(const std::string& key) {
  std::string digest = base::SHA1HashString(key);
  return base::ToLowerASCII(base::HexEncode(digest.data(), digest.size()));
}

// A SHA-1 digest is 20 bytes, hence 40 hex digits. The length test also keeps out the "<name>.tmp"
// files of Write(), which have 44 characters.
bool IsEntryFileName(const std::string& name) {
  if (name.size() != 40)
    return false;
  for (char c : name) {
    if (!base::IsHexDigit(c) || (c >= 'A' && c <= 'F'))
      return false;
  }
  return true;
}

// The length goes out in the machine's own byte order, and ReadRecord() copies it back the same
// way.
void AppendRecord(std::string* out, const std::string& data) {
  uint32_t len = static_cast<uint32_t>(data.size());
  out->append(reinterpret_cast<const char*>(&len), sizeof(len));
  out->append(data);
}

// Advances |*pos| past the record on success. |*pos| must not exceed in.size() on entry, or the
// unsigned subtraction would wrap.
bool ReadRecord(const std::string& in, size_t* pos, std::string* data) {
  uint32_t len;
  if (in.size() - *pos < sizeof(len))
    return false;
  memcpy(&len, in.data() + *pos, sizeof(len));
  *pos += sizeof(len);
  // Comparing with the bytes left, rather than computing *pos + len, keeps a huge stored length
  // from overflowing the sum.
  if (in.size() - *pos < len)
    return false;
  data->assign(in, *pos, len);
  *pos += len;
  return true;
}

struct EntryData {
  std::string key;
  std::string streams[2];
};

// Accepts a file only when the three records end exactly at its last byte. A 3-byte key with
// streams of 10 and 0 bytes takes 4 + (4+3) + (4+10) + (4+0) = 29 bytes. On failure |data| may be
// partly filled.
bool Parse(const std::string& file, EntryData* data) {
  if (file.compare(0, 4, kMagic) != 0)
    return false;
  size_t pos = 4;
  return ReadRecord(file, &pos, &data->key) &&
         ReadRecord(file, &pos, &data->streams[0]) &&
         ReadRecord(file, &pos, &data->streams[1]) && pos == file.size();
}

}  // namespace

// The index of entries on disk, shared by the backend (caller thread) and
// its tasks (cache thread).
class SharedState : public base::RefCountedThreadSafe<SharedState> {
 public:
  SharedState(const base::FilePath& path, int64_t max_bytes)
      : path(path), max_bytes(max_bytes) {}

  struct Item {
    int64_t size;
    base::Time last_used;
  };

  // Cache thread.
  void Scan() {
    // Init() posts this once, ahead of other work. A second run would add the same sizes to
    // |total| again. Nothing is evicted here, so a folder over the limit shrinks only at the next
    // successful Write().
    base::CreateDirectory(path);
    base::FileEnumerator e(path, false, base::FileEnumerator::FILES);
    base::AutoLock lock(this->lock);
    for (base::FilePath p = e.Next(); !p.empty(); p = e.Next()) {
      std::string name = p.BaseName().value();
      if (!IsEntryFileName(name))
        continue;
      base::FileEnumerator::FileInfo info = e.GetInfo();
      index[name] = {info.GetSize(), info.GetLastModifiedTime()};
      total += info.GetSize();
    }
  }

  // Also used for names the index does not hold: the file deletion is tried anyway and |total|
  // stays as it is. Takes |lock|, which is not recursive, so callers must not hold it.
  void Remove(const std::string& name) {
    base::DeleteFile(path.Append(name), false);
    base::AutoLock lock(this->lock);
    auto it = index.find(name);
    if (it != index.end()) {
      total -= it->second.size;
      index.erase(it);
    }
  }

  void Write(const std::string& name, const std::string& contents) {
    // Entries larger than an eighth of the cache are not kept.
    if (static_cast<int64_t>(contents.size()) > max_bytes / 8) {
      Remove(name);
      return;
    }
    // Writing aside and then moving means that a failed write leaves the previous file and its
    // index item in place, and that a half-written file never carries an entry name.
    base::FilePath tmp = path.Append(name + ".tmp");
    if (!base::WriteFile(tmp, contents) ||
        !base::Move(tmp, path.Append(name))) {
      base::DeleteFile(tmp, false);
      LOG(WARNING) << "Cannot write cache entry in " << path.value();
      return;
    }
    std::vector<std::string> victims;
    {
      base::AutoLock lock(this->lock);
      // A replaced entry's old size must leave |total| before the new one is added, or it would be
      // counted twice.
      auto it = index.find(name);
      if (it != index.end())
        total -= it->second.size;
      index[name] = {static_cast<int64_t>(contents.size()), base::Time::Now()};
      total += contents.size();
      // Least recently used first, never the entry just written.
      std::vector<std::pair<base::Time, std::string>> order;
      for (const auto& item : index) {
        if (item.first != name)
          order.emplace_back(item.second.last_used, item.first);
      }
      std::sort(order.begin(), order.end());
      // Remove() lowers |total| itself later, so the choice of victims works on a copy. With
      // max_bytes 800, a total of 850 and oldest entries of 30 and 40 bytes, it goes 850, 820, 780
      // and stops with two victims.
      int64_t projected = total;
      for (const auto& candidate : order) {
        if (projected <= max_bytes)
          break;
        projected -= index[candidate.second].size;
        victims.push_back(candidate.second);
      }
    }
    // Done after the lock is released, because Remove() takes it again.
    for (const std::string& victim : victims)
      Remove(victim);
  }

  // Sets the file time as well as the index, since Scan() reads the last use from the file time
  // after a restart.
  void Touch(const std::string& name) {
    utime(path.Append(name).value().c_str(), nullptr);
    base::AutoLock lock(this->lock);
    auto it = index.find(name);
    if (it != index.end())
      it->second.last_used = base::Time::Now();
  }

  const base::FilePath path;
  const int64_t max_bytes;
  // Guards |index| and |total|, which the cache thread changes while the caller's thread reads
  // them. |path| and |max_bytes| are const and need no lock.
  mutable base::Lock lock;
  std::map<std::string, Item> index;
  // The sum of the sizes in |index|; every change to one must be matched in the other.
  int64_t total = 0;

 private:
  friend class base::RefCountedThreadSafe<SharedState>;
  ~SharedState() = default;
};

namespace {

// Lives on the caller's thread and holds its own references to the index and the runner, so it can
// still be closed after the backend is gone.
class SimpleEntry : public Entry {
 public:
  SimpleEntry(scoped_refptr<SharedState> shared,
              scoped_refptr<base::SingleThreadTaskRunner> runner,
              EntryData data,
              bool dirty)
      : shared_(shared),
        runner_(runner),
        data_(std::move(data)),
        dirty_(dirty),
        last_used_(base::Time::Now()) {}

  void Doom() override { doomed_ = true; }

  // Doomed wins over dirty, so changes to a doomed entry are dropped. An entry that is neither
  // posts nothing. The tasks hold copies of the name and contents, which lets the entry be deleted
  // right away.
  void Close() override {
    std::string name = HashName(data_.key);
    scoped_refptr<SharedState> shared = shared_;
    if (doomed_) {
      runner_->PostTask(FROM_HERE,
                        base::Bind(&SharedState::Remove, shared, name));
    } else if (dirty_) {
      std::string contents = kMagic;
      AppendRecord(&contents, data_.key);
      AppendRecord(&contents, data_.streams[0]);
      AppendRecord(&contents, data_.streams[1]);
      runner_->PostTask(
          FROM_HERE, base::Bind(&SharedState::Write, shared, name, contents));
    }
    delete this;
  }

  std::string GetKey() const override { return data_.key; }
  base::Time GetLastUsed() const override { return last_used_; }

  int32_t GetDataSize(int index) const override {
    if (index < 0 || index > 1)
      return 0;
    return static_cast<int32_t>(data_.streams[index].size());
  }

  int ReadData(int index,
               int offset,
               net::IOBuffer* buf,
               int buf_len,
               const net::CompletionCallback& callback) override {
    if (index < 0 || index > 1 || offset < 0 || buf_len < 0)
      return net::ERR_INVALID_ARGUMENT;
    const std::string& s = data_.streams[index];
    // Reading at or past the end gives 0, and the check keeps the subtraction below from wrapping.
    // With 10 bytes stored, offset 8 and buf_len 5 yield 2 bytes. The result is returned directly
    // and |callback| is not run.
    if (static_cast<size_t>(offset) >= s.size())
      return 0;
    size_t n = std::min(s.size() - offset, static_cast<size_t>(buf_len));
    memcpy(buf->data(), s.data() + offset, n);
    return static_cast<int>(n);
  }

  int WriteData(int index,
                int offset,
                net::IOBuffer* buf,
                int buf_len,
                const net::CompletionCallback& callback,
                bool truncate) override {
    if (index < 0 || index > 1 || offset < 0 || buf_len < 0)
      return net::ERR_INVALID_ARGUMENT;
    std::string& s = data_.streams[index];
    // Summed in 64 bits so that two large ints cannot overflow. This bounds a single write;
    // SharedState::Write() later applies the stricter limit of an eighth to the whole file, so a
    // write accepted here may still not be kept.
    if (static_cast<int64_t>(offset) + buf_len > shared_->max_bytes)
      return net::ERR_CACHE_WRITE_FAILURE;
    // A gap before |offset| is filled with zero bytes.
    if (s.size() < static_cast<size_t>(offset))
      s.resize(offset);
    // Overwrites what exists and extends past the end: with 10 bytes stored, 5 bytes at offset 8
    // replace 2 and leave 13. With |truncate|, 3 bytes at offset 2 leave 5.
    s.replace(offset, std::min(s.size() - offset, static_cast<size_t>(buf_len)),
              buf->data(), buf_len);
    if (truncate)
      s.resize(offset + buf_len);
    dirty_ = true;
    return buf_len;
  }

 private:
  ~SimpleEntry() override = default;

  scoped_refptr<SharedState> shared_;
  scoped_refptr<base::SingleThreadTaskRunner> runner_;
  EntryData data_;
  bool dirty_;
  bool doomed_ = false;
  base::Time last_used_;
};

class SimpleBackend : public Backend {
 public:
  SimpleBackend(const base::FilePath& path,
                int64_t max_bytes,
                scoped_refptr<base::SingleThreadTaskRunner> runner,
                net::CacheType type)
      : shared_(new SharedState(path, max_bytes)),
        runner_(runner),
        type_(type),
        weak_factory_(this) {}

  ~SimpleBackend() override {
    if (temp_dir_) {
      // A memory cache's folder goes with it, after pending writes.
      base::ScopedTempDir* dir = temp_dir_.release();
      runner_->PostTask(FROM_HERE,
                        base::Bind([](base::ScopedTempDir* d) { delete d; },
                                   base::Unretained(dir)));
    }
  }

  void set_temp_dir(std::unique_ptr<base::ScopedTempDir> dir) {
    temp_dir_ = std::move(dir);
  }

  // The reply binds the shared state and not the backend, so it runs even if the backend has been
  // deleted meanwhile. |callback| is run without a null check and must be set.
  void Init(const net::CompletionCallback& callback) {
    runner_->PostTaskAndReply(
        FROM_HERE, base::Bind(&SharedState::Scan, shared_),
        base::Bind(
            [](scoped_refptr<SharedState> shared,
               net::CompletionCallback callback) {
              callback.Run(base::DirectoryExists(shared->path)
                               ? net::OK
                               : net::ERR_CACHE_CREATE_FAILURE);
            },
            shared_, callback));
  }

  net::CacheType GetCacheType() const override { return type_; }

  // Counts nothing until the scan has run on the cache thread.
  int32_t GetEntryCount() const override {
    base::AutoLock lock(shared_->lock);
    return static_cast<int32_t>(shared_->index.size());
  }

  int64_t GetSizeInBytes() const override {
    base::AutoLock lock(shared_->lock);
    return shared_->total;
  }

  int OpenEntry(const std::string& key,
                Entry** entry,
                const net::CompletionCallback& callback) override {
    // The task fills |data| and |found| through plain pointers, and the reply, which runs after
    // it, owns and frees them. If the backend is gone by then, the weak pointer cancels DidOpen()
    // and |callback| is not run.
    EntryData* data = new EntryData;
    bool* found = new bool(false);
    std::string name = HashName(key);
    runner_->PostTaskAndReply(
        FROM_HERE,
        base::Bind(
            [](scoped_refptr<SharedState> shared, std::string name,
               std::string key, EntryData* data, bool* found) {
              std::string contents;
              base::FilePath file = shared->path.Append(name);
              if (!base::ReadFileToString(file, &contents))
                return;
              if (!Parse(contents, data) || data->key != key) {
                // Damaged (or a hash collision): drop it.
                if (data->key != key && Parse(contents, data))
                  return;
                // Reached only when the file does not parse. A well-formed file with another key
                // returned above and stays on disk; both cases end as ERR_CACHE_MISS.
                shared->Remove(name);
                return;
              }
              shared->Touch(name);
              *found = true;
            },
            shared_, name, key, base::Unretained(data),
            base::Unretained(found)),
        base::Bind(&SimpleBackend::DidOpen, weak_factory_.GetWeakPtr(),
                   base::Owned(data), base::Owned(found),
                   base::Unretained(entry), callback));
    return net::ERR_IO_PENDING;
  }

  int CreateEntry(const std::string& key,
                  Entry** entry,
                  const net::CompletionCallback& callback) override {
    EntryData* data = new EntryData;
    data->key = key;
    bool* found = new bool(true);
    // Nothing to read: answer on this thread, so that the entry's write
    // (posted at Close) is queued before any later open of the same key.
    base::ThreadTaskRunnerHandle::Get()->PostTask(
        FROM_HERE,
        base::Bind(&SimpleBackend::DidOpen, weak_factory_.GetWeakPtr(),
                   base::Owned(data), base::Owned(found),
                   base::Unretained(entry), callback));
    return net::ERR_IO_PENDING;
  }

  // Answers OK whether or not the entry existed. An entry that is open keeps its memory copy and,
  // if dirty, writes its file again at Close().
  int DoomEntry(const std::string& key,
                const net::CompletionCallback& callback) override {
    runner_->PostTaskAndReply(
        FROM_HERE, base::Bind(&SharedState::Remove, shared_, HashName(key)),
        base::Bind(&SimpleBackend::Reply, weak_factory_.GetWeakPtr(), callback,
                   net::OK));
    return net::ERR_IO_PENDING;
  }

  int DoomAllEntries(const net::CompletionCallback& callback) override {
    runner_->PostTaskAndReply(
        FROM_HERE,
        base::Bind(
            [](scoped_refptr<SharedState> shared) {
              // The names are copied out first because Remove() takes the lock and erases from the
              // map being walked.
              std::vector<std::string> names;
              {
                base::AutoLock lock(shared->lock);
                for (const auto& item : shared->index)
                  names.push_back(item.first);
              }
              for (const std::string& name : names)
                shared->Remove(name);
              // Files that appeared without the index knowing.
              base::FileEnumerator e(shared->path, false,
                                     base::FileEnumerator::FILES);
              for (base::FilePath p = e.Next(); !p.empty(); p = e.Next()) {
                if (IsEntryFileName(p.BaseName().value()))
                  base::DeleteFile(p, false);
              }
            },
            shared_),
        base::Bind(&SimpleBackend::Reply, weak_factory_.GetWeakPtr(), callback,
                   net::OK));
    return net::ERR_IO_PENDING;
  }

 private:
  void DidOpen(EntryData* data,
               bool* found,
               Entry** entry,
               const net::CompletionCallback& callback) {
    if (!*found) {
      if (!callback.is_null())
        callback.Run(net::ERR_CACHE_MISS);
      return;
    }
    // Both streams empty marks the entry dirty, so a created entry is written at Close() even if
    // no data was added, replacing any older file of its key. The receiver of |*entry| must
    // release it with Close().
    bool fresh = data->streams[0].empty() && data->streams[1].empty();
    *entry = new SimpleEntry(shared_, runner_, std::move(*data), fresh);
    if (!callback.is_null())
      callback.Run(net::OK);
  }

  void Reply(const net::CompletionCallback& callback, int result) {
    if (!callback.is_null())
      callback.Run(result);
  }

  scoped_refptr<SharedState> shared_;
  scoped_refptr<base::SingleThreadTaskRunner> runner_;
  net::CacheType type_;
  std::unique_ptr<base::ScopedTempDir> temp_dir_;
  // Declared last so that it is destroyed first, which cancels pending replies before the other
  // members go.
  base::WeakPtrFactory<SimpleBackend> weak_factory_;
};

}  // namespace

// Errors found here are returned directly, without running |callback| or touching |*backend|.
// After ERR_IO_PENDING, |*backend| is already set, but the outcome of the scan comes through
// |callback|.
int CreateCacheBackend(
    net::CacheType type,
    net::BackendType backend_type,
    const base::FilePath& path,
    int max_bytes,
    bool force,
    const scoped_refptr<base::SingleThreadTaskRunner>& thread,
    net::NetLog* net_log,
    scoped_ptr<Backend>* backend,
    const net::CompletionCallback& callback) {
  if (!thread)
    return net::ERR_INVALID_ARGUMENT;
  if (max_bytes <= 0)
    max_bytes = kDefaultCacheSize;
  base::FilePath folder = path;
  std::unique_ptr<base::ScopedTempDir> temp;
  // |path| is ignored for this type. The temporary folder is handed to the backend, whose
  // destructor posts its deletion.
  if (type == net::MEMORY_CACHE) {
    temp.reset(new base::ScopedTempDir);
    if (!temp->CreateUniqueTempDir())
      return net::ERR_CACHE_CREATE_FAILURE;
    folder = temp->path();
  } else if (folder.empty()) {
    return net::ERR_INVALID_ARGUMENT;
  }
  SimpleBackend* simple = new SimpleBackend(folder, max_bytes, thread, type);
  if (temp)
    simple->set_temp_dir(std::move(temp));
  backend->reset(simple);
  simple->Init(callback);
  return net::ERR_IO_PENDING;
}

}  // namespace disk_cache
