// The message a second launch sends the running instance. Whatever it
// holds, parsing ends with a verdict; a message that parses encodes back
// to one that parses to the same folder and arguments.

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/logging.h"
#include "chrome/process_singleton/process_singleton_posix_message.h"

using namespace process_singleton_internal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string message(reinterpret_cast<const char*>(data), size);
  base::FilePath directory;
  std::vector<std::string> argv;
  std::string error;
  if (!ParseStartMessage(message, &directory, &argv, &error))
    return 0;
  std::string encoded;
  if (!EncodeStartMessage(directory, argv, &encoded))
    return 0;
  base::FilePath directory_again;
  std::vector<std::string> argv_again;
  CHECK(ParseStartMessage(encoded, &directory_again, &argv_again, &error))
      << error;
  CHECK(directory_again == directory);
  CHECK(argv_again == argv);
  return 0;
}
