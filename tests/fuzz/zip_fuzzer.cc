// The zip reader on any bytes: list every entry, read its data into memory
// (bounded), and extract the whole archive into a folder of a scratch
// folder, beside which nothing may appear.

#include <dirent.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "chrome/zip/zip.h"
#include "chrome/zip/zip_reader.h"

namespace {

// One scratch folder per process (libFuzzer may run several jobs).
const base::FilePath& ScratchDir() {
  static const base::FilePath* dir = [] {
    char templ[] = "/tmp/qv_zip_fuzzer_XXXXXX";
    CHECK(mkdtemp(templ));
    // Removed when the fuzzer ends normally; a crash keeps it to look at.
    atexit([] { base::DeleteFile(ScratchDir(), true); });
    return new base::FilePath(templ);
  }();
  return *dir;
}

// Names in the scratch folder other than the archive and the output.
int StrayEntries() {
  DIR* dir = opendir(ScratchDir().value().c_str());
  CHECK(dir);
  int stray = 0;
  while (dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (strcmp(name, ".") && strcmp(name, "..") && strcmp(name, "in.zip") &&
        strcmp(name, "out")) {
      ++stray;
    }
  }
  closedir(dir);
  return stray;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const base::FilePath archive = ScratchDir().Append("in.zip");
  const base::FilePath out = ScratchDir().Append("out");
  CHECK(base::WriteFile(archive, reinterpret_cast<const char*>(data),
                        static_cast<int>(size)) == static_cast<int>(size));

  {
    zip::ZipReader reader;
    if (reader.Open(archive)) {
      int entries = 0;
      while (reader.HasMore() && entries++ < 64) {
        if (reader.OpenCurrentEntryInZip()) {
          std::string contents;
          reader.ExtractCurrentEntryToString(1 << 20, &contents);
          CHECK_LE(contents.size(), size_t{1} << 20);
        }
        if (!reader.AdvanceToNextEntry())
          break;
      }
    }
  }

  base::DeleteFile(out, true);
  CHECK(base::CreateDirectory(out));
  zip::Unzip(archive, out);
  CHECK_EQ(StrayEntries(), 0) << "extraction wrote outside its folder";
  base::DeleteFile(out, true);
  return 0;
}
