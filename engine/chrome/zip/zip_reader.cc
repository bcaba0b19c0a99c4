// Copyright 2026 The qv Authors. All rights reserved.
// Use of this source code is governed by a BSD-style license.

#include "chrome/zip/zip_reader.h"

#include <errno.h>
#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/logging.h"
#include "chrome/zip/zip_internal.h"

namespace zip {

namespace {

// "version made by" high bytes of hosts that store Unix modes in the upper
// half of the external attributes.
constexpr uint32_t kHostUnix = 3;
constexpr uint32_t kHostMacOSX = 19;
// MS-DOS attribute bit for folders.
constexpr uint32_t kDosDirectory = 0x10;

unzFile AsUnzFile(void* file) {
  return static_cast<unzFile>(file);
}

// Matches both "C:/x" and "c:x". The caller has already turned backslashes into slashes.
bool HasDriveLetter(const std::string& name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'a' && name[0] <= 'z') ||
          (name[0] >= 'A' && name[0] <= 'Z'));
}

// Finds the end-of-central-directory record the way minizip does (the last
// signature within the final 64 KiB + 22 bytes) and checks that the record
// is complete: minizip reads past the end of a cut-off record as zeros.
// Answers the number of entries it declares, or -1.
int64_t CheckEndOfCentralDirectory(const base::FilePath& path,
                                   uint64_t file_size) {
  constexpr size_t kRecordSize = 22;
  constexpr size_t kMaxComment = 0xffff;
  if (file_size < kRecordSize)
    return -1;
  // A 100-byte file is read whole; a large one only in its last 65561 bytes, enough for the record
  // plus the longest comment.
  const size_t tail_size = static_cast<size_t>(
      std::min<uint64_t>(file_size, kRecordSize + kMaxComment + 4));
  std::string tail(tail_size, '\0');
  int fd = open(path.value().c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return -1;
  ssize_t n =
      pread(fd, &tail[0], tail_size, static_cast<off_t>(file_size - tail_size));
  close(fd);
  // A short read counts as failure, because the offsets below rely on a full tail.
  if (n != static_cast<ssize_t>(tail_size))
    return -1;
  size_t pos = tail.rfind(std::string("PK\x05\x06", 4));
  if (pos == std::string::npos || pos + kRecordSize > tail.size())
    return -1;
  // Reads a little-endian 16-bit value relative to the record: bytes 0x34 0x12 give 0x1234. The
  // casts to unsigned char stop bytes of 0x80 and above from being sign-extended.
  auto u16 = [&](size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(tail[pos + at])) |
           static_cast<unsigned>(static_cast<unsigned char>(tail[pos + at + 1]))
               << 8;
  };
  // Offset 20 holds the comment length. The comment must fit in the file, but bytes after it are
  // tolerated.
  const size_t comment_size = u16(20);
  if (pos + kRecordSize + comment_size > tail.size())
    return -1;
  // Offset 10 holds the total entry count. It is a 16-bit value, so it cannot be mistaken for the
  // -1 that signals failure.
  return u16(10);
}

// The 32-bit size fields hold this when the real value is in the zip64
// extra field.
constexpr uint64_t kZip64Placeholder = 0xffffffff;
constexpr uint16_t kZip64ExtraId = 0x0001;

// Replaces the sizes that hold the placeholder with the zip64 extra field's
// 64-bit values (present in the field's order: uncompressed, compressed).
// minizip 1.1 compares the 32-bit field with an unsigned long -1, which
// never matches on LP64, so it keeps the placeholder. False when a size is
// the placeholder and the extra field does not carry it.
bool ApplyZip64Sizes(const std::vector<unsigned char>& extra,
                     uint64_t* uncompressed_size,
                     uint64_t* compressed_size) {
  const bool need_uncompressed = *uncompressed_size == kZip64Placeholder;
  const bool need_compressed = *compressed_size == kZip64Placeholder;
  if (!need_uncompressed && !need_compressed)
    return true;
  // Neither this helper nor |u64| checks bounds; the loop below compares against the record and
  // the field before each call.
  auto u16 = [&](size_t at) {
    return static_cast<uint16_t>(extra[at] | extra[at + 1] << 8);
  };
  // Starts at the last byte because the value is little-endian: the byte at |at| ends up lowest.
  auto u64 = [&](size_t at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
      v = v << 8 | extra[at + i];
    return v;
  };
  size_t at = 0;
  // Each record has a 2-byte id, a 2-byte size and then its data. A record with 5 data bytes at
  // offset 0 puts the next one at offset 9. Fewer than 4 leftover bytes end the search.
  while (at + 4 <= extra.size()) {
    const uint16_t id = u16(at);
    const size_t size = u16(at + 2);
    const size_t data = at + 4;
    if (data + size > extra.size())
      return false;
    if (id == kZip64ExtraId) {
      // The field carries only the sizes that were placeholders, so positions shift. When both are
      // needed, the compressed size is 8 bytes into the data; when only that one is needed, it
      // comes first.
      size_t field = data;
      if (need_uncompressed) {
        if (field + 8 > data + size)
          return false;
        *uncompressed_size = u64(field);
        field += 8;
      }
      if (need_compressed) {
        if (field + 8 > data + size)
          return false;
        *compressed_size = u64(field);
      }
      return true;
    }
    at = data + size;
  }
  return false;
}

// Sets no limit of its own; the |max_bytes| given to ExtractCurrentEntry() bounds the string.
// |output| must outlive the sink.
class StringSink : public ZipReader::Sink {
 public:
  explicit StringSink(std::string* output) : output_(output) {}
  bool Write(const char* data, size_t size) override {
    output_->append(data, size);
    return true;
  }

 private:
  std::string* output_;
};

}  // namespace

// |raw_name_| keeps the name exactly as stored, for log messages, while the path and the safety
// checks use the normalized form. All properties are computed here once.
ZipReader::EntryInfo::EntryInfo(const std::string& name,
                                uint64_t original_size,
                                uint64_t compressed_size,
                                uint32_t version_made_by,
                                uint32_t external_attr,
                                bool is_encrypted,
                                bool name_has_nul)
    : raw_name_(name),
      original_size_(original_size),
      compressed_size_(compressed_size),
      is_encrypted_(is_encrypted) {
  // Archives made on Windows may separate folders with backslashes.
  std::string normalized = name;
  for (char& c : normalized) {
    if (c == '\\')
      c = '/';
  }
  // Must be noted before the slashes are stripped, as a trailing slash is one of the marks of a
  // folder. "dir\sub\" becomes "dir/sub" and counts as a folder, while "/" becomes empty and
  // therefore unsafe.
  bool ends_with_slash = !normalized.empty() && normalized.back() == '/';
  while (!normalized.empty() && normalized.back() == '/')
    normalized.pop_back();
  file_path_ = base::FilePath(normalized);

  // A |version_made_by| of 0x0314 gives host 3. With external attributes of 0x81ED0000 the Unix
  // mode is 0100755: a regular file with permissions 0755.
  const uint32_t host = (version_made_by >> 8) & 0xff;
  const uint32_t unix_mode = external_attr >> 16;
  if (host == kHostUnix || host == kHostMacOSX)
    posix_mode_ = unix_mode & 07777;
  // The link bit is checked whatever the host says, so that no writer can
  // smuggle a link past the check.
  is_symbolic_link_ = (unix_mode & S_IFMT) == S_IFLNK;
  // Three marks are accepted: a trailing slash, the folder type in a Unix mode, or the DOS folder
  // bit when the host is 0 (MS-DOS). The host is checked because the attribute bits mean different
  // things on each.
  is_directory_ = ends_with_slash ||
                  ((host == kHostUnix || host == kHostMacOSX) &&
                   (unix_mode & S_IFMT) == S_IFDIR) ||
                  (host == 0 && (external_attr & kDosDirectory));

  std::vector<std::string> components;
  // The test for an empty name must precede the look at its first character. The components are
  // discarded; only whether SplitEntryPath() met a ".." matters.
  is_unsafe_ = name_has_nul || normalized.empty() || normalized[0] == '/' ||
               HasDriveLetter(normalized) ||
               !internal::SplitEntryPath(file_path_, &components);
}

ZipReader::ZipReader() = default;

ZipReader::~ZipReader() {
  Close();
}

// Drops any archive opened before, then positions the reader on the first entry. The path and file
// size are kept because ExtractCurrentEntry() reads the data through a descriptor of its own.
bool ZipReader::Open(const base::FilePath& zip_file_path) {
  Close();
  // Only regular files: opening a FIFO or a device could block or never end.
  struct stat info;
  if (stat(zip_file_path.value().c_str(), &info) != 0 ||
      !S_ISREG(info.st_mode)) {
    return false;
  }
  const int64_t declared_entries =
      CheckEndOfCentralDirectory(zip_file_path, info.st_size);
  if (declared_entries < 0)
    return false;
  path_ = zip_file_path;
  file_size_ = static_cast<uint64_t>(info.st_size);
  unzFile file = unzOpen64(zip_file_path.value().c_str());
  if (!file) {
    // minizip cannot open an archive whose end record is the first byte of
    // the file, which is what an empty archive is.
    return declared_entries == 0 && info.st_size == 22;
  }
  unz_global_info64 global;
  // |zip_file_| is not set yet, so Close() would not release the handle and it is closed directly.
  // From the assignment below onwards, Close() does it.
  if (unzGetGlobalInfo64(file, &global) != UNZ_OK) {
    unzClose(file);
    return false;
  }
  zip_file_ = file;
  num_entries_ = static_cast<int>(global.number_entry);
  // Asking minizip for the first file of an archive without entries is avoided; HasMore() is
  // simply false from the start.
  reached_end_ = global.number_entry == 0;
  if (!reached_end_ && unzGoToFirstFile(file) != UNZ_OK) {
    Close();
    return false;
  }
  return true;
}

// May be called repeatedly. Afterwards HasMore() is false and the pointer from
// current_entry_info() is no longer valid.
void ZipReader::Close() {
  if (zip_file_)
    unzClose(AsUnzFile(zip_file_));
  zip_file_ = nullptr;
  num_entries_ = 0;
  reached_end_ = true;
  current_entry_.reset();
}

bool ZipReader::HasMore() const {
  return zip_file_ && !reached_end_;
}

// Reaching the end is a success: with three entries, three calls return true, the third makes
// HasMore() false, and a fourth returns false. Callers can therefore treat false inside a
// HasMore() loop as a damaged archive.
bool ZipReader::AdvanceToNextEntry() {
  if (!HasMore())
    return false;
  // The cached info describes the entry being left, and the extraction methods would otherwise use
  // it for the next one.
  current_entry_.reset();
  int result = unzGoToNextFile(AsUnzFile(zip_file_));
  if (result == UNZ_END_OF_LIST_OF_FILE) {
    reached_end_ = true;
    return true;
  }
  return result == UNZ_OK;
}

bool ZipReader::OpenCurrentEntryInZip() {
  if (!HasMore())
    return false;
  current_entry_.reset();
  unz_file_info64 info;
  // The first call only learns the lengths of the name and the extra field; the second fills
  // buffers of that size.
  if (unzGetCurrentFileInfo64(AsUnzFile(zip_file_), &info, nullptr, 0, nullptr,
                              0, nullptr, 0) != UNZ_OK) {
    return false;
  }
  // The extra byte keeps the name NUL-terminated, which strlen() and the log message below rely
  // on.
  std::vector<char> name(info.size_filename + 1, '\0');
  std::vector<unsigned char> extra(info.size_file_extra);
  if (unzGetCurrentFileInfo64(AsUnzFile(zip_file_), &info, name.data(),
                              name.size(), extra.data(), extra.size(), nullptr,
                              0) != UNZ_OK) {
    return false;
  }
  uint64_t uncompressed_size = info.uncompressed_size;
  uint64_t compressed_size = info.compressed_size;
  if (!ApplyZip64Sizes(extra, &uncompressed_size, &compressed_size)) {
    LOG(ERROR) << "zip entry \"" << name.data()
               << "\" lacks the zip64 sizes it announces";
    return false;
  }
  // These three belong to the same entry as |current_entry_| and are used by ExtractCurrentEntry()
  // to choose the decoder and verify the data.
  current_crc_ = static_cast<uint32_t>(info.crc);
  current_is_stored_ = info.compression_method == 0;
  current_is_deflated_ = info.compression_method == Z_DEFLATED;
  // strlen() stops at the first NUL: a stored name of "a.txt", a NUL and ".exe" has length 5
  // against a recorded 10. The full name is passed on together with the flag, which makes the
  // entry unsafe.
  const bool has_nul = std::strlen(name.data()) != info.size_filename;
  current_entry_ = std::make_unique<EntryInfo>(
      std::string(name.data(), info.size_filename), uncompressed_size,
      compressed_size, static_cast<uint32_t>(info.version),
      static_cast<uint32_t>(info.external_fa), (info.flag & 1) != 0, has_nul);
  return true;
}

// Jumps to an entry by its exact, case-sensitive name. A later AdvanceToNextEntry() goes on from
// there, not from the earlier position.
bool ZipReader::LocateAndOpenEntry(const base::FilePath& path_in_zip) {
  if (!zip_file_)
    return false;
  current_entry_.reset();
  if (unzLocateFile(AsUnzFile(zip_file_), path_in_zip.value().c_str(),
                    /*iCaseSensitivity=*/1) != UNZ_OK) {
    return false;
  }
  // A complete walk may have set this, and OpenCurrentEntryInZip() refuses to work while HasMore()
  // is false.
  reached_end_ = false;
  return OpenCurrentEntryInZip();
}

// Streams the entry to |sink| in pieces and checks the size and CRC only at the end, so the sink
// may have received bad or partial data when this returns false. The caller must discard it then.
// The entry stays current and can be extracted again.
bool ZipReader::ExtractCurrentEntry(Sink* sink, uint64_t max_bytes) {
  if (!current_entry_ && !OpenCurrentEntryInZip())
    return false;
  const EntryInfo& entry = *current_entry_;
  if (entry.is_encrypted()) {
    LOG(ERROR) << "zip entry \"" << entry.raw_name()
               << "\" is encrypted, which is not supported";
    return false;
  }
  // Refuses by the declared size before any work; |emit| below then holds the actual data to that
  // same size.
  if (entry.original_size() > max_bytes) {
    LOG(ERROR) << "zip entry \"" << entry.raw_name() << "\" is too large ("
               << entry.original_size() << " bytes)";
    return false;
  }
  // minizip checks the local header and finds where the data starts; the
  // data is read here, because minizip 1.1 reads by the 32-bit size fields,
  // which in a zip64 archive hold a placeholder.
  unzFile file = AsUnzFile(zip_file_);
  if (unzOpenCurrentFile(file) != UNZ_OK) {
    LOG(ERROR) << "cannot open zip entry \"" << entry.raw_name() << "\"";
    return false;
  }
  // The position is available only while the entry is open in minizip, so it is fetched before the
  // close.
  const uint64_t data_start = unzGetCurrentFileZStreamPos64(file);
  unzCloseCurrentFile(file);
  if (!current_is_stored_ && !current_is_deflated_) {
    LOG(ERROR) << "zip entry \"" << entry.raw_name()
               << "\" uses an unsupported compression method";
    return false;
  }
  // The first test keeps the subtraction from wrapping. In a 1000-byte file with data starting at
  // 900, a compressed size of 200 exceeds the 100 bytes left and is refused.
  if (data_start > file_size_ ||
      entry.compressed_size() > file_size_ - data_start) {
    LOG(ERROR) << "truncated data in zip entry \"" << entry.raw_name() << "\"";
    return false;
  }

  // Closes the descriptor on every return path below.
  struct Fd {
    ~Fd() {
      if (fd >= 0)
        close(fd);
    }
    int get() const { return fd; }
    int fd;
  } fd{open(path_.value().c_str(), O_RDONLY | O_CLOEXEC)};
  if (fd.get() < 0) {
    LOG(ERROR) << "cannot read " << path_.value();
    return false;
  }
  z_stream z;
  std::memset(&z, 0, sizeof(z));
  // Negative window bits select raw deflate data, since zip entries carry no zlib header or
  // trailer.
  if (current_is_deflated_ && inflateInit2(&z, -MAX_WBITS) != Z_OK)
    return false;
  // Fixed buffers keep memory use independent of the entry's size.
  std::vector<char> in(64 * 1024);
  std::vector<char> out(64 * 1024);
  uint64_t offset = data_start;
  uint64_t remaining = entry.compressed_size();
  uint64_t total = 0;
  uLong crc = crc32(0L, Z_NULL, 0);
  bool ok = true;
  bool stream_end = false;
  const char* problem = nullptr;
  // Counts before writing, so the sink never gets a byte beyond the declared size: with 100
  // declared and two pieces of 64, the second brings the total to 128 and is withheld. Each
  // refusal sets |problem| for the log at the end.
  auto emit = [&](const char* data, size_t size) {
    total += size;
    if (total > entry.original_size()) {
      problem = "holds more data than declared";
      return false;
    }
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data),
                static_cast<uInt>(size));
    if (!sink->Write(data, size)) {
      problem = "could not be written";
      return false;
    }
    return true;
  };
  while (ok && remaining > 0 && !stream_end) {
    const size_t want =
        static_cast<size_t>(std::min<uint64_t>(in.size(), remaining));
    // Reads at an explicit offset, so no file position has to be kept in step with |offset|.
    ssize_t n = pread(fd.get(), in.data(), want, static_cast<off_t>(offset));
    // Zero means the file ended early although its size was checked above, for instance because it
    // was shortened after Open().
    if (n <= 0) {
      if (n < 0 && errno == EINTR)
        continue;
      problem = "is truncated";
      ok = false;
      break;
    }
    offset += static_cast<uint64_t>(n);
    remaining -= static_cast<uint64_t>(n);
    if (current_is_stored_) {
      ok = emit(in.data(), static_cast<size_t>(n));
      continue;
    }
    z.next_in = reinterpret_cast<Bytef*>(in.data());
    z.avail_in = static_cast<uInt>(n);
    while (ok && z.avail_in > 0 && !stream_end) {
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = static_cast<uInt>(out.size());
      int result = inflate(&z, Z_NO_FLUSH);
      if (result != Z_OK && result != Z_STREAM_END) {
        problem = "holds corrupt data";
        ok = false;
        break;
      }
      stream_end = result == Z_STREAM_END;
      ok = emit(out.data(), out.size() - z.avail_out);
    }
  }
  if (current_is_deflated_) {
    if (ok && !stream_end) {
      problem = "is truncated";
      ok = false;
    }
    // Paired with inflateInit2(), which ran only for deflated entries. The loops leave by break
    // rather than return, so the decoder's memory is released on failures too.
    inflateEnd(&z);
  }
  // Catches too little data; too much was already stopped by |emit|. An empty stored entry skips
  // the loop with a total of 0 and the initial CRC, and passes if the archive declares the same.
  if (ok && total != entry.original_size()) {
    LOG(ERROR) << "zip entry \"" << entry.raw_name() << "\" has " << total
               << " bytes, declared " << entry.original_size();
    return false;
  }
  if (ok && crc != current_crc_)
    problem = "fails its CRC check";
  if (problem) {
    LOG(ERROR) << "zip entry \"" << entry.raw_name() << "\" " << problem;
    return false;
  }
  return true;
}

// Writes to a path chosen by the caller. The entry's own name plays no part in it, so is_unsafe()
// is not consulted. An existing file is overwritten.
bool ZipReader::ExtractCurrentEntryToFilePath(
    const base::FilePath& output_file_path) {
  if (!current_entry_ && !OpenCurrentEntryInZip())
    return false;
  if (current_entry_->is_directory() || current_entry_->is_symbolic_link())
    return false;
  if (!internal::CreateDirectoryAndParents(output_file_path.DirName())) {
    LOG(ERROR) << "cannot create the folder of " << output_file_path.value();
    return false;
  }
  const mode_t mode = (current_entry_->posix_mode() & 0111) ? 0755 : 0644;
  int fd = open(output_file_path.value().c_str(),
                O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) {
    PLOG(ERROR) << "cannot create " << output_file_path.value();
    return false;
  }
  class FileSink : public Sink {
   public:
    explicit FileSink(int fd) : fd_(fd) {}
    bool Write(const char* data, size_t size) override {
      while (size > 0) {
        ssize_t n = write(fd_, data, size);
        if (n < 0 && errno == EINTR)
          continue;
        if (n <= 0)
          return false;
        data += n;
        size -= static_cast<size_t>(n);
      }
      return true;
    }

   private:
    int fd_;
  } sink(fd);
  bool ok = ExtractCurrentEntry(&sink, kMaxEntryBytes);
  // close() stands first so that it runs even when the extraction has failed; its own failure also
  // counts, as it can report a late write error.
  ok = (close(fd) == 0) && ok;
  if (!ok)
    unlink(output_file_path.value().c_str());
  return ok;
}

// Creates the output folder first because ExtractCurrentEntryBeneath() requires it to exist. The
// record is dropped, so folders made for an entry that then fails remain.
bool ZipReader::ExtractCurrentEntryIntoDirectory(
    const base::FilePath& output_directory_path) {
  if (!current_entry_ && !OpenCurrentEntryInZip())
    return false;
  if (!internal::CreateDirectoryAndParents(output_directory_path))
    return false;
  internal::ExtractionRecord record;
  return internal::ExtractCurrentEntryBeneath(this, output_directory_path,
                                              kMaxEntryBytes, &record);
}

bool ZipReader::ExtractCurrentEntryToString(size_t max_read_bytes,
                                            std::string* output) {
  output->clear();
  if (!current_entry_ && !OpenCurrentEntryInZip())
    return false;
  // Refuses by the declared size before anything is appended, and without a log message.
  if (current_entry_->original_size() > max_read_bytes)
    return false;
  StringSink sink(output);
  if (!ExtractCurrentEntry(&sink, max_read_bytes)) {
    // Data appended before the failure was detected is dropped, so |output| is empty whenever this
    // returns false.
    output->clear();
    return false;
  }
  return true;
}

}  // namespace zip
