// Copyright (c) The qv authors.
// CommandLine: the program, its switches and its positional arguments.
//
// A switch starts with "--" or "-", its name (case-sensitive) ends at the
// first "=", and what follows is its value. A bare "--" ends switch parsing:
// everything after it is positional. argv() keeps the program first, then
// the switches, then the positional arguments; switches appended later are
// inserted before the first positional argument.
//
// A command line parsed from argc/argv also keeps the original arguments,
// unchanged and in their original order, as a null-terminated vector of
// UTF-8 strings stored back to back in one buffer the way main()'s argv is
// laid out (argc_utf8(), argv_utf8()). Code that rewrites the process title
// treats that span as writable, so it must be contiguous.

#ifndef BASE_COMMAND_LINE_H_
#define BASE_COMMAND_LINE_H_

#include <stddef.h>

#include <map>
#include <string>
#include <vector>

#include "base/files/file_path.h"

namespace base {

class CommandLine {
 public:
  typedef std::string StringType;
  typedef StringType::value_type CharType;
  typedef std::vector<StringType> StringVector;
  typedef std::map<std::string, StringType> SwitchMap;

  enum NoProgram { NO_PROGRAM };

  explicit CommandLine(NoProgram no_program);
  explicit CommandLine(const FilePath& program);
  CommandLine(int argc, const CharType* const* argv);
  explicit CommandLine(const StringVector& argv);
  CommandLine(const CommandLine& other);
  CommandLine& operator=(const CommandLine& other);
  ~CommandLine();

  // Sets up the process command line once. With argc == 0 / argv == nullptr
  // the arguments are read from /proc/self/cmdline. Returns false (and
  // changes nothing) when it is already initialised.
  static bool Init(int argc, const char* const* argv);
  // Forgets the process command line (tests, or before a fresh Init()).
  static void Reset();
  // The process command line; initialised from /proc/self/cmdline on first
  // use if Init() was never called.
  static CommandLine* ForCurrentProcess();
  static bool InitializedForCurrentProcess();

  // Splits |command_line| the way GetCommandLineString() quotes it:
  // arguments are separated by blanks; double quotes group, a backslash
  // escapes a double quote, backslashes elsewhere are literal.
  static StringVector SplitCommandLineString(const StringType& command_line);
  // A command line from such a text (the first token is the program).
  static CommandLine FromString(const StringType& command_line);
  // Quotes one argument so SplitCommandLineString() gives it back unchanged;
  // arguments without blanks or quotes come back as they are.
  static StringType QuoteArgument(const StringType& arg);

  // True when |token| has switch form; fills the name (without prefix) and
  // the value ("" when there is no "=").
  static bool ParseSwitchToken(const std::string& token,
                               std::string* name,
                               std::string* value);

  void InitFromArgv(int argc, const CharType* const* argv);
  void InitFromArgv(const StringVector& argv);

  // The whole command line and the part after the program, quoted so that
  // SplitCommandLineString() splits them back into argv().
  StringType GetCommandLineString() const;
  StringType GetArgumentsString() const;

  const StringVector& argv() const { return argv_; }

  FilePath GetProgram() const;
  void SetProgram(const FilePath& program);

  bool HasSwitch(const std::string& switch_string) const;
  bool HasSwitch(const char* switch_string) const;

  // "" when the switch is absent or has no value; the last value given wins.
  // The ASCII form is also "" when the value is not pure ASCII.
  std::string GetSwitchValueASCII(const std::string& switch_string) const;
  FilePath GetSwitchValuePath(const std::string& switch_string) const;
  StringType GetSwitchValueNative(const std::string& switch_string) const;

  const SwitchMap& GetSwitches() const { return switches_; }

  // |switch_string| may carry a prefix ("--x" and "x" are the same switch).
  void AppendSwitch(const std::string& switch_string);
  void AppendSwitchPath(const std::string& switch_string, const FilePath& path);
  void AppendSwitchNative(const std::string& switch_string,
                          const StringType& value);
  void AppendSwitchASCII(const std::string& switch_string,
                         const std::string& value);

  // Copies the named switches (those present) of |source|.
  void CopySwitchesFrom(const CommandLine& source,
                        const char* const switches[],
                        size_t count);

  // Positional arguments, without the first bare "--".
  StringVector GetArgs() const;

  void AppendArg(const std::string& value);
  void AppendArgPath(const FilePath& value);
  void AppendArgNative(const StringType& value);

  // Appends the switches and arguments of |other|; its program replaces
  // this one's when |include_program|.
  void AppendArguments(const CommandLine& other, bool include_program);

  // Puts the blank-separated |wrapper| in front of the program (a debugger
  // or a launcher prefix).
  void PrependWrapper(const StringType& wrapper);

  // The original arguments as parsed (program first); 0 and {nullptr} for a
  // command line that was not parsed from arguments.
  int argc_utf8() const { return static_cast<int>(utf8_argv_.size()) - 1; }
  char** argv_utf8() const { return const_cast<char**>(utf8_argv_.data()); }

 private:
  void AppendSwitchesAndArguments(const StringVector& argv);
  void KeepOriginalArguments(const StringVector& argv);
  void CopyUtf8Pointers(const CommandLine& other);

  StringVector argv_;
  SwitchMap switches_;
  // Index in argv_ of the first positional argument.
  size_t begin_args_;

  std::vector<char> utf8_buffer_;
  std::vector<char*> utf8_argv_;
};

}  // namespace base

#endif  // BASE_COMMAND_LINE_H_
