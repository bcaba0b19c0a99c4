// Copyright (c) The qv authors.
// Parameter traits of base types: the value tree, file paths and times.

#ifndef IPC_IPC_BASE_PARAM_TRAITS_H_
#define IPC_IPC_BASE_PARAM_TRAITS_H_

#include <string>

#include "ipc/ipc_param_traits.h"

namespace base {
class DictionaryValue;
class FileDescriptor;
class FilePath;
class ListValue;
class Time;
class TimeDelta;
class TimeTicks;
}  // namespace base

namespace IPC {

// Value trees travel as a type code (base::Value::Type) and the contents;
// containers hold a count and their entries. At most this many containers
// may nest (the outermost counts as 1): a deeper tree is refused when
// written (the message is marked and never sent) and fails to read.
constexpr int kMaxValueNestingDepth = 100;

template <>
struct ParamTraits<base::DictionaryValue> {
  using param_type = base::DictionaryValue;
  static void Write(Message* m, const param_type& p);
  static bool Read(const Message* m, base::PickleIterator* iter, param_type* r);
  static void Log(const param_type& p, std::string* l);
};

template <>
struct ParamTraits<base::ListValue> {
  using param_type = base::ListValue;
  static void Write(Message* m, const param_type& p);
  static bool Read(const Message* m, base::PickleIterator* iter, param_type* r);
  static void Log(const param_type& p, std::string* l);
};

template <>
struct ParamTraits<base::FilePath> {
  using param_type = base::FilePath;
  static void Write(Message* m, const param_type& p);
  static bool Read(const Message* m, base::PickleIterator* iter, param_type* r);
  static void Log(const param_type& p, std::string* l);
};

// A descriptor travels beside the bytes (SCM_RIGHTS): the payload holds a
// bool (present) and its index among the message's descriptors. The reader
// gets a descriptor of its own; an absent one reads as invalid. Shared
// memory handles and files for transit are descriptors.
template <>
struct ParamTraits<base::FileDescriptor> {
  using param_type = base::FileDescriptor;
  static void Write(Message* m, const param_type& p);
  static bool Read(const Message* m, base::PickleIterator* iter, param_type* r);
  static void Log(const param_type& p, std::string* l);
};

using PlatformFileForTransit = base::FileDescriptor;

// Times travel as their internal 64-bit microsecond count.
template <>
struct ParamTraits<base::Time> {
  using param_type = base::Time;
  static void Write(Message* m, const param_type& p);
  static bool Read(const Message* m, base::PickleIterator* iter, param_type* r);
  static void Log(const param_type& p, std::string* l);
};

template <>
struct ParamTraits<base::TimeDelta> {
  using param_type = base::TimeDelta;
  static void Write(Message* m, const param_type& p);
  static bool Read(const Message* m, base::PickleIterator* iter, param_type* r);
  static void Log(const param_type& p, std::string* l);
};

template <>
struct ParamTraits<base::TimeTicks> {
  using param_type = base::TimeTicks;
  static void Write(Message* m, const param_type& p);
  static bool Read(const Message* m, base::PickleIterator* iter, param_type* r);
  static void Log(const param_type& p, std::string* l);
};

}  // namespace IPC

#endif  // IPC_IPC_BASE_PARAM_TRAITS_H_
