// Copyright (c) The qv authors.

#include "base/command_line.h"

#include <stdio.h>

#include <algorithm>

namespace base {

namespace {

// Splits an argument list or a command string into program, switches and plain arguments, and
// writes them back as one quoted string. argv_ holds the tokens with switches moved ahead of the
// arguments, and begin_args_ is the index of the first argument; code that inserts before that
// point must advance it. switches_ maps names without prefix to values, so a new switch has to go
// into both. Initialization clears this state, replays the tokens through the append methods and
// then keeps a separate copy in the original order. A single process-wide instance is created on
// demand.
const char kSwitchTerminator[] = "--";
const char kSwitchValueSeparator = '=';
// Longest first, so "--x" is not read as "-" plus "-x".
const char* const kSwitchPrefixes[] = {"--", "-"};

// Owned here: created by Init() and deleted by Reset(), after which pointers from
// ForCurrentProcess() are dangling.
CommandLine* g_current_process_commandline = nullptr;

size_t GetSwitchPrefixLength(const std::string& string) {
  for (const char* prefix : kSwitchPrefixes) {
    std::string p(prefix);
    if (string.compare(0, p.size(), p) == 0)
      return p.size();
  }
  return 0;
}

// |switch_string| keeps its prefix. A token that is only a prefix, or whose
// name is empty ("--=x"), is not a switch.
bool IsSwitch(const std::string& string,
              std::string* switch_string,
              std::string* switch_value) {
  // Cleared first, so both outputs are empty when the result is false.
  switch_string->clear();
  switch_value->clear();
  size_t prefix_length = GetSwitchPrefixLength(string);
  if (prefix_length == 0 || prefix_length == string.length())
    return false;
  // The first separator splits: "--size=3=4" has it at 6 and gives "--size" and "3=4". Without
  // one, the substr() below takes the whole token.
  const size_t equals_position = string.find(kSwitchValueSeparator);
  if (equals_position == prefix_length)
    return false;
  *switch_string = string.substr(0, equals_position);
  if (equals_position != std::string::npos)
    *switch_value = string.substr(equals_position + 1);
  return true;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r' ||
         c == '\f';
}

// An empty argument needs quotes or it would vanish from the string. Backslashes alone need none,
// as the splitter takes them literally unless a quote follows.
bool NeedsQuoting(const std::string& arg) {
  if (arg.empty())
    return true;
  for (char c : arg) {
    if (IsBlank(c) || c == '"')
      return true;
  }
  return false;
}

bool IsStringASCIIInternal(const std::string& s) {
  // Unsigned, so that bytes from 0x80 up do not compare as negative numbers.
  for (unsigned char c : s) {
    if (c >= 0x80)
      return false;
  }
  return true;
}

// The kernel separates the arguments with NUL bytes. The result is empty if the file can't be
// opened.
CommandLine::StringVector ReadProcSelfCmdline() {
  CommandLine::StringVector args;
  FILE* file = fopen("/proc/self/cmdline", "rb");
  if (!file)
    return args;
  std::string data;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof(buf), file)) > 0)
    data.append(buf, n);
  fclose(file);
  size_t start = 0;
  while (start < data.size()) {
    // Two NULs in a row give an empty argument, which is kept: "a", NUL, NUL, "b", NUL yields "a",
    // "" and "b".
    size_t end = data.find('\0', start);
    if (end == std::string::npos)
      end = data.size();
    args.push_back(data.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

}  // namespace

// Slot 0 exists even without a program, so argv_[0] can be read and assigned in any state.
// utf8_argv_ starts as just its null terminator.
CommandLine::CommandLine(NoProgram no_program)
    : argv_(1), begin_args_(1), utf8_argv_(1, nullptr) {}

CommandLine::CommandLine(const FilePath& program)
    : argv_(1), begin_args_(1), utf8_argv_(1, nullptr) {
  SetProgram(program);
}

CommandLine::CommandLine(int argc, const CharType* const* argv)
    : argv_(1), begin_args_(1), utf8_argv_(1, nullptr) {
  InitFromArgv(argc, argv);
}

CommandLine::CommandLine(const StringVector& argv)
    : argv_(1), begin_args_(1), utf8_argv_(1, nullptr) {
  InitFromArgv(argv);
}

// The pointers in utf8_argv_ refer to the other object's buffer, so they are rebuilt instead of
// copied.
CommandLine::CommandLine(const CommandLine& other)
    : argv_(other.argv_),
      switches_(other.switches_),
      begin_args_(other.begin_args_),
      utf8_buffer_(other.utf8_buffer_),
      utf8_argv_(other.utf8_argv_.size(), nullptr) {
  CopyUtf8Pointers(other);
}

CommandLine& CommandLine::operator=(const CommandLine& other) {
  // Needed for correctness: the assign() below would null the very pointers that
  // CopyUtf8Pointers() reads.
  if (this == &other)
    return *this;
  argv_ = other.argv_;
  switches_ = other.switches_;
  begin_args_ = other.begin_args_;
  utf8_buffer_ = other.utf8_buffer_;
  utf8_argv_.assign(other.utf8_argv_.size(), nullptr);
  CopyUtf8Pointers(other);
  return *this;
}

CommandLine::~CommandLine() = default;

// static
bool CommandLine::Init(int argc, const char* const* argv) {
  // A second call changes nothing and returns false; Reset() must come first.
  if (g_current_process_commandline)
    return false;
  g_current_process_commandline = new CommandLine(NO_PROGRAM);
  // Without usable arguments the command line is read back from /proc.
  if (argc <= 0 || !argv)
    g_current_process_commandline->InitFromArgv(ReadProcSelfCmdline());
  else
    g_current_process_commandline->InitFromArgv(argc, argv);
  return true;
}

// static
void CommandLine::Reset() {
  delete g_current_process_commandline;
  g_current_process_commandline = nullptr;
}

// static
CommandLine* CommandLine::ForCurrentProcess() {
  // Created on first use, so callers need not have run Init().
  if (!g_current_process_commandline)
    Init(0, nullptr);
  return g_current_process_commandline;
}

// static
bool CommandLine::InitializedForCurrentProcess() {
  return g_current_process_commandline != nullptr;
}

// static
CommandLine::StringVector CommandLine::SplitCommandLineString(
    const StringType& command_line) {
  StringVector result;
  std::string current;
  // Tells an empty quoted token from no token at all: a "" b gives three tokens, while extra
  // blanks give none.
  bool have_token = false;
  bool in_quotes = false;
  const size_t size = command_line.size();
  for (size_t i = 0; i < size; ++i) {
    char c = command_line[i];
    if (c == '\\') {
      size_t end = i;
      while (end < size && command_line[end] == '\\')
        ++end;
      size_t count = end - i;
      if (end < size && command_line[end] == '"') {
        // 2n backslashes + quote: n backslashes, then the quote acts;
        // 2n+1 backslashes + quote: n backslashes and a literal quote.
        current.append(count / 2, '\\');
        // Three backslashes and a quote give one backslash and a literal quote, and i moves past
        // the quote. With an even count i stops before it, so the next round opens or closes
        // quoting.
        if (count % 2 == 1) {
          current.push_back('"');
          i = end;
        } else {
          i = end - 1;
        }
      } else {
        current.append(count, '\\');
        i = end - 1;
      }
      have_token = true;
    } else if (c == '"') {
      // Inside quotes, a doubled quote is a literal one and quoting goes on: "a""b" gives a"b.
      if (in_quotes && i + 1 < size && command_line[i + 1] == '"') {
        current.push_back('"');
        ++i;
      } else {
        in_quotes = !in_quotes;
      }
      have_token = true;
    } else if (IsBlank(c) && !in_quotes) {
      if (have_token)
        result.push_back(current);
      current.clear();
      have_token = false;
    } else {
      current.push_back(c);
      have_token = true;
    }
  }
  // The last token has no blank after it. An unclosed quote simply runs to the end of the input.
  if (have_token)
    result.push_back(current);
  return result;
}

// static
CommandLine CommandLine::FromString(const StringType& command_line) {
  StringVector args = SplitCommandLineString(command_line);
  if (args.empty())
    return CommandLine(NO_PROGRAM);
  return CommandLine(args);
}

// static
CommandLine::StringType CommandLine::QuoteArgument(const StringType& arg) {
  // The reverse of SplitCommandLineString() for one token.
  if (!NeedsQuoting(arg))
    return arg;

  std::string out;
  out.push_back('"');
  for (size_t i = 0; i < arg.size(); ++i) {
    if (arg[i] == '\\') {
      size_t end = i;
      while (end < arg.size() && arg[end] == '\\')
        ++end;
      size_t count = end - i;
      // Backslashes escape only when a quote follows; ours or the closing one.
      if (end == arg.size() || arg[end] == '"')
        count *= 2;
      out.append(count, '\\');
      i = end - 1;
    } else if (arg[i] == '"') {
      // Backslashes before this quote were already doubled, so the extra one makes the count odd
      // and the splitter reads a literal quote.
      out.append("\\\"");
    } else {
      out.push_back(arg[i]);
    }
  }
  out.push_back('"');
  return out;
}

// static
bool CommandLine::ParseSwitchToken(const std::string& token,
                                   std::string* name,
                                   std::string* value) {
  std::string switch_string;
  std::string switch_value;
  // For a token that is not a switch, |name| and |value| are left untouched.
  if (!IsSwitch(token, &switch_string, &switch_value))
    return false;
  // Both outputs are optional. The name is returned without its prefix, the form HasSwitch()
  // expects.
  if (name)
    *name = switch_string.substr(GetSwitchPrefixLength(switch_string));
  if (value)
    *value = switch_value;
  return true;
}

void CommandLine::InitFromArgv(int argc, const CharType* const* argv) {
  StringVector new_argv;
  // A null |argv| counts as empty, and a null entry becomes an empty string so later arguments
  // keep their positions.
  for (int i = 0; i < argc && argv; ++i)
    new_argv.push_back(argv[i] ? argv[i] : "");
  InitFromArgv(new_argv);
}

void CommandLine::InitFromArgv(const StringVector& argv) {
  // Reset before the replay below, which inserts switches at begin_args_.
  argv_ = StringVector(1);
  switches_.clear();
  begin_args_ = 1;
  SetProgram(argv.empty() ? FilePath() : FilePath(argv[0]));
  AppendSwitchesAndArguments(argv);
  KeepOriginalArguments(argv);
}

CommandLine::StringType CommandLine::GetCommandLineString() const {
  StringType string = QuoteArgument(argv_[0]);
  StringType params = GetArgumentsString();
  if (!params.empty()) {
    string.push_back(' ');
    string.append(params);
  }
  return string;
}

CommandLine::StringType CommandLine::GetArgumentsString() const {
  StringType params;
  bool parse_switches = true;
  for (size_t i = 1; i < argv_.size(); ++i) {
    const StringType& arg = argv_[i];
    std::string switch_string;
    std::string switch_value;
    // Stays false from the first "--" on, so later tokens are written as plain arguments even if
    // they look like switches.
    parse_switches &= arg != kSwitchTerminator;
    if (i > 1)
      params.push_back(' ');
    // Only the value is quoted: a value of a b is written --name="a b". A switch name that needs
    // quoting sends the whole token to the other branch.
    if (parse_switches && IsSwitch(arg, &switch_string, &switch_value) &&
        !NeedsQuoting(switch_string)) {
      params.append(switch_string);
      // Tests the token, not the value, so "--x=" is written as --x="" and keeps its separator.
      if (arg.find(kSwitchValueSeparator) != std::string::npos) {
        params.push_back(kSwitchValueSeparator);
        params.append(QuoteArgument(switch_value));
      }
    } else {
      params.append(QuoteArgument(arg));
    }
  }
  return params;
}

FilePath CommandLine::GetProgram() const {
  return FilePath(argv_[0]);
}

void CommandLine::SetProgram(const FilePath& program) {
  argv_[0] = program.value();
}

bool CommandLine::HasSwitch(const std::string& switch_string) const {
  return switches_.find(switch_string) != switches_.end();
}

bool CommandLine::HasSwitch(const char* switch_string) const {
  return HasSwitch(std::string(switch_string ? switch_string : ""));
}

// A value with non-ASCII bytes comes back empty, just like a missing switch;
// GetSwitchValueNative() returns it as stored.
std::string CommandLine::GetSwitchValueASCII(
    const std::string& switch_string) const {
  StringType value = GetSwitchValueNative(switch_string);
  if (!IsStringASCIIInternal(value))
    return std::string();
  return value;
}

FilePath CommandLine::GetSwitchValuePath(
    const std::string& switch_string) const {
  return FilePath(GetSwitchValueNative(switch_string));
}

CommandLine::StringType CommandLine::GetSwitchValueNative(
    const std::string& switch_string) const {
  // Names are looked up without prefix. A missing switch and one without a value both give an
  // empty string; HasSwitch() tells them apart.
  auto result = switches_.find(switch_string);
  return result == switches_.end() ? StringType() : result->second;
}

void CommandLine::AppendSwitch(const std::string& switch_string) {
  AppendSwitchNative(switch_string, StringType());
}

void CommandLine::AppendSwitchPath(const std::string& switch_string,
                                   const FilePath& path) {
  AppendSwitchNative(switch_string, path.value());
}

void CommandLine::AppendSwitchNative(const std::string& switch_string,
                                     const StringType& value) {
  size_t prefix_length = GetSwitchPrefixLength(switch_string);
  std::string key = switch_string.substr(prefix_length);
  // The last value wins in the map, while earlier tokens of the same switch stay in argv_.
  switches_[key] = value;

  // A given prefix is kept in argv_, so "-v" stays "-v"; a bare name gets "--".
  StringType combined = prefix_length == 0
                            ? std::string(kSwitchPrefixes[0]) + switch_string
                            : switch_string;
  if (!value.empty())
    combined += kSwitchValueSeparator + value;
  // Goes after the existing switches and before the arguments: adding size with value 3 to {prog,
  // file} gives {prog, --size=3, file}, and begin_args_ goes from 1 to 2.
  argv_.insert(argv_.begin() + begin_args_++, combined);
}

void CommandLine::AppendSwitchASCII(const std::string& switch_string,
                                    const std::string& value) {
  AppendSwitchNative(switch_string, value);
}

void CommandLine::CopySwitchesFrom(const CommandLine& source,
                                   const char* const switches[],
                                   size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Switches the source lacks are skipped, so a value already set here survives.
    if (source.HasSwitch(switches[i]))
      AppendSwitchNative(switches[i], source.GetSwitchValueNative(switches[i]));
  }
}

CommandLine::StringVector CommandLine::GetArgs() const {
  StringVector args(argv_.begin() + begin_args_, argv_.end());
  // Only the first "--" is removed; a later one is an ordinary argument.
  auto terminator = std::find(args.begin(), args.end(), kSwitchTerminator);
  if (terminator != args.end())
    args.erase(terminator);
  return args;
}

void CommandLine::AppendArg(const std::string& value) {
  AppendArgNative(value);
}

void CommandLine::AppendArgPath(const FilePath& path) {
  AppendArgNative(path.value());
}

// Added at the end without parsing, so even a value like "--x" does not enter switches_.
void CommandLine::AppendArgNative(const StringType& value) {
  argv_.push_back(value);
}

// Where both have a switch, the value from |other| replaces the one here.
void CommandLine::AppendArguments(const CommandLine& other,
                                  bool include_program) {
  if (include_program)
    SetProgram(other.GetProgram());
  AppendSwitchesAndArguments(other.argv());
}

void CommandLine::PrependWrapper(const StringType& wrapper) {
  if (wrapper.empty())
    return;
  StringVector wrapper_argv;
  size_t start = 0;
  // Splits at spaces only, with no quoting, and skips runs of them.
  while (start < wrapper.size()) {
    size_t end = wrapper.find(' ', start);
    if (end == std::string::npos)
      end = wrapper.size();
    if (end > start)
      wrapper_argv.push_back(wrapper.substr(start, end - start));
    start = end + 1;
  }
  if (wrapper_argv.empty())
    return;
  // The wrapper goes in front of the program, so GetProgram() then returns its first word. "nice
  // -n 5" adds three tokens and moves begin_args_ by 3, which keeps later switches behind the
  // wrapped program.
  argv_.insert(argv_.begin(), wrapper_argv.begin(), wrapper_argv.end());
  begin_args_ += wrapper_argv.size();
}

// Starts at 1 because the program is handled by the callers. {p, a, --x, --, --y} ends up as {p,
// --x, a, --, --y}: "--" is stored as an argument, and "--y" after it is not a switch.
void CommandLine::AppendSwitchesAndArguments(const StringVector& argv) {
  bool parse_switches = true;
  for (size_t i = 1; i < argv.size(); ++i) {
    const StringType& arg = argv[i];
    std::string switch_string;
    std::string switch_value;
    parse_switches &= (arg != kSwitchTerminator);
    if (parse_switches && IsSwitch(arg, &switch_string, &switch_value)) {
      // Keep "--x=" (an explicit empty value) distinct from "--x" in argv_.
      if (switch_value.empty() &&
          arg.find(kSwitchValueSeparator) != std::string::npos) {
        // Done by hand because AppendSwitchNative() leaves out the separator when the value is
        // empty.
        switches_[switch_string.substr(GetSwitchPrefixLength(switch_string))] =
            StringType();
        argv_.insert(argv_.begin() + begin_args_++, arg);
      } else {
        AppendSwitchNative(switch_string, switch_value);
      }
    } else {
      AppendArg(arg);
    }
  }
}

// Packs the arguments, each with a closing NUL, into one buffer, with a null-terminated pointer
// array over it: {"ab", "c"} takes 5 bytes at offsets 0 and 3. Later appends do not change this
// copy.
void CommandLine::KeepOriginalArguments(const StringVector& argv) {
  size_t total = 0;
  for (const StringType& arg : argv)
    total += arg.size() + 1;
  // Sized in full before pointers are taken, since a reallocation would invalidate them.
  utf8_buffer_.assign(total, '\0');
  utf8_argv_.assign(argv.size() + 1, nullptr);
  size_t offset = 0;
  for (size_t i = 0; i < argv.size(); ++i) {
    std::copy(argv[i].begin(), argv[i].end(), utf8_buffer_.begin() + offset);
    utf8_argv_[i] = utf8_buffer_.data() + offset;
    offset += argv[i].size() + 1;
  }
}

// Expects utf8_buffer_ to be copied and utf8_argv_ to be sized already. The loop stops before the
// last entry, the null terminator, which has no offset.
void CommandLine::CopyUtf8Pointers(const CommandLine& other) {
  // Same offsets, into our own copy of the buffer.
  for (size_t i = 0; i + 1 < other.utf8_argv_.size(); ++i) {
    utf8_argv_[i] =
        utf8_buffer_.data() + (other.utf8_argv_[i] - other.utf8_buffer_.data());
  }
}

}  // namespace base
