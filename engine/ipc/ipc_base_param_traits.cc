// Copyright (c) The qv authors.

#include "ipc/ipc_base_param_traits.h"

#include <memory>
#include <sstream>
#include <utility>

#include "base/files/file_descriptor.h"
#include "base/files/file_path.h"
#include "base/logging.h"
#include "base/pickle.h"
#include "base/time/time.h"
#include "base/values.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_message_utils.h"

namespace IPC {

namespace {

// A type code that no reader accepts; written in place of a refused value.
constexpr int kRefusedValueType = -1;

// The two types that can nest; the depth limit in WriteValue() applies to these and never to
// scalars.
bool IsContainer(const base::Value& value) {
  return value.GetType() == base::Value::TYPE_DICTIONARY ||
         value.GetType() == base::Value::TYPE_LIST;
}

// Writes a type code, then the contents, calling itself for the entries of containers. The
// dictionary {"a": [1]} becomes: dictionary code, count 1, "a", list code, count 1, integer code,
// 1. ReadValue() must consume the same fields in the same order, so a change to one needs the
// matching change in the other.
void WriteValue(Message* m, const base::Value& value, int depth) {
  // With the limit at 100, a list at depth 100 is written and one at depth 101 is refused. A
  // scalar inside the container at depth 100 is itself at depth 101 and still goes out.
  if (IsContainer(value) && depth > kMaxValueNestingDepth) {
    LOG(ERROR) << "IPC refuses a value tree nested deeper than "
               << kMaxValueNestingDepth;
    // There is no return value to carry the failure up through the recursion, so the message
    // itself is marked; Channel::Send() looks at write_error() and does not send such a message.
    m->set_write_error();
    m->WriteInt(kRefusedValueType);
    return;
  }
  m->WriteInt(static_cast<int>(value.GetType()));
  switch (value.GetType()) {
    case base::Value::TYPE_NULL:
      break;
    case base::Value::TYPE_BOOLEAN: {
      bool b = false;
      value.GetAsBoolean(&b);
      m->WriteBool(b);
      break;
    }
    case base::Value::TYPE_INTEGER: {
      int i = 0;
      value.GetAsInteger(&i);
      m->WriteInt(i);
      break;
    }
    case base::Value::TYPE_DOUBLE: {
      double d = 0;
      value.GetAsDouble(&d);
      m->WriteDouble(d);
      break;
    }
    case base::Value::TYPE_STRING: {
      std::string s;
      value.GetAsString(&s);
      // A string the message does not accept marks the whole message as failed, as a refused
      // container does.
      if (!m->WriteString(s))
        m->set_write_error();
      break;
    }
    case base::Value::TYPE_BINARY: {
      const base::BinaryValue* binary = nullptr;
      value.GetAsBinary(&binary);
      if (!m->WriteData(binary->GetBuffer(),
                        static_cast<int>(binary->GetSize())))
        m->set_write_error();
      break;
    }
    case base::Value::TYPE_DICTIONARY: {
      const base::DictionaryValue* dict = nullptr;
      value.GetAsDictionary(&dict);
      // The count goes ahead of the entries because the reader has no end marker and loops exactly
      // that many times.
      int count = 0;
      for (auto it = dict->begin(); it != dict->end(); ++it)
        ++count;
      m->WriteInt(count);
      for (base::DictionaryValue::Iterator it(*dict); !it.IsAtEnd();
           it.Advance()) {
        m->WriteString(it.key());
        WriteValue(m, it.value(), depth + 1);
      }
      break;
    }
    case base::Value::TYPE_LIST: {
      const base::ListValue* list = nullptr;
      value.GetAsList(&list);
      m->WriteInt(static_cast<int>(list->GetSize()));
      // Elements carry no index; their order on the wire is their order in the list.
      for (const auto& element : *list)
        WriteValue(m, *element, depth + 1);
      break;
    }
  }
}

// Declared early because ReadValue() and the two content readers below call each other.
bool ReadValue(const Message* m,
               base::PickleIterator* iter,
               int depth,
               std::unique_ptr<base::Value>* out);

// Reads what follows a dictionary's type code, which the caller has already consumed. The depth is
// that of this dictionary, so its children are read at depth + 1. On failure the entries read so
// far stay in |dict|; callers pass a temporary and drop it.
bool ReadDictionaryContents(const Message* m,
                            base::PickleIterator* iter,
                            int depth,
                            base::DictionaryValue* dict) {
  int count;
  if (!ReadElementCount(iter, &count))
    return false;
  for (int i = 0; i < count; ++i) {
    std::string key;
    std::unique_ptr<base::Value> child;
    if (!iter->ReadString(&key) || !ReadValue(m, iter, depth + 1, &child))
      return false;
    // The key is taken literally: "a.b" stays one key and does not become a dictionary "a" holding
    // "b". If a key comes twice, the later value replaces the earlier one.
    dict->SetWithoutPathExpansion(key, std::move(child));
  }
  return true;
}

// The list counterpart of ReadDictionaryContents(): the type code is already consumed, and a
// failing element fails the whole list.
bool ReadListContents(const Message* m,
                      base::PickleIterator* iter,
                      int depth,
                      base::ListValue* list) {
  int count;
  if (!ReadElementCount(iter, &count))
    return false;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<base::Value> child;
    if (!ReadValue(m, iter, depth + 1, &child))
      return false;
    list->Append(std::move(child));
  }
  return true;
}

// Reads one type code and dispatches on it. |out| is set only once the value has been read
// completely, so after a false return it holds nothing new.
bool ReadValue(const Message* m,
               base::PickleIterator* iter,
               int depth,
               std::unique_ptr<base::Value>* out) {
  int type;
  if (!iter->ReadInt(&type))
    return false;
  switch (type) {
    case base::Value::TYPE_NULL:
      *out = base::Value::CreateNullValue();
      return true;
    case base::Value::TYPE_BOOLEAN: {
      bool b;
      if (!iter->ReadBool(&b))
        return false;
      out->reset(new base::FundamentalValue(b));
      return true;
    }
    case base::Value::TYPE_INTEGER: {
      int i;
      if (!iter->ReadInt(&i))
        return false;
      out->reset(new base::FundamentalValue(i));
      return true;
    }
    case base::Value::TYPE_DOUBLE: {
      double d;
      if (!iter->ReadDouble(&d))
        return false;
      out->reset(new base::FundamentalValue(d));
      return true;
    }
    case base::Value::TYPE_STRING: {
      std::string s;
      if (!iter->ReadString(&s))
        return false;
      out->reset(new base::StringValue(s));
      return true;
    }
    case base::Value::TYPE_BINARY: {
      const char* data;
      int length;
      if (!iter->ReadData(&data, &length))
        return false;
      *out = base::BinaryValue::CreateWithCopiedBuffer(
          data, static_cast<size_t>(length));
      return true;
    }
    case base::Value::TYPE_DICTIONARY: {
      // The writer's limit, applied again to what arrives: the depth is checked before the
      // contents are read, which bounds the recursion however the bytes are made up.
      if (depth > kMaxValueNestingDepth)
        return false;
      auto dict = std::make_unique<base::DictionaryValue>();
      if (!ReadDictionaryContents(m, iter, depth, dict.get()))
        return false;
      *out = std::move(dict);
      return true;
    }
    case base::Value::TYPE_LIST: {
      if (depth > kMaxValueNestingDepth)
        return false;
      auto list = std::make_unique<base::ListValue>();
      if (!ReadListContents(m, iter, depth, list.get()))
        return false;
      *out = std::move(list);
      return true;
    }
    // Every other code fails the read, including the -1 that WriteValue() puts in place of a
    // refused container.
    default:
      return false;
  }
}

// Appends the value's printed form, cut after 512 characters: a text of 600 becomes its first 512
// and "...", 515 in all.
void LogValue(const base::Value& value, std::string* l) {
  std::ostringstream out;
  out << value;
  std::string text = out.str();
  constexpr size_t kMaxLogged = 512;
  if (text.size() > kMaxLogged)
    text = text.substr(0, kMaxLogged) + "...";
  l->append(text);
}

}  // namespace

// The outermost container counts as depth 1, which Read() below repeats so that both sides reach
// the limit at the same level.
void ParamTraits<base::DictionaryValue>::Write(Message* m,
                                               const param_type& p) {
  WriteValue(m, p, 1);
}

// Consumes the type code itself instead of calling ReadValue(), because only a dictionary is
// acceptable here; a list or a scalar in its place fails the read.
bool ParamTraits<base::DictionaryValue>::Read(const Message* m,
                                              base::PickleIterator* iter,
                                              param_type* r) {
  int type;
  if (!iter->ReadInt(&type) || type != base::Value::TYPE_DICTIONARY)
    return false;
  // Filled apart from |r| and swapped in at the end, so a message that breaks off halfway leaves
  // the caller's dictionary as it was.
  base::DictionaryValue result;
  if (!ReadDictionaryContents(m, iter, 1, &result))
    return false;
  r->Swap(&result);
  return true;
}

void ParamTraits<base::DictionaryValue>::Log(const param_type& p,
                                             std::string* l) {
  LogValue(p, l);
}

// Writes the list with its type code in front, starting at depth 1 like a dictionary.
void ParamTraits<base::ListValue>::Write(Message* m, const param_type& p) {
  WriteValue(m, p, 1);
}

// Accepts nothing but a list at the top level; as with dictionaries, |r| changes only after all
// elements have been read.
bool ParamTraits<base::ListValue>::Read(const Message* m,
                                        base::PickleIterator* iter,
                                        param_type* r) {
  int type;
  if (!iter->ReadInt(&type) || type != base::Value::TYPE_LIST)
    return false;
  base::ListValue result;
  if (!ReadListContents(m, iter, 1, &result))
    return false;
  r->Swap(&result);
  return true;
}

void ParamTraits<base::ListValue>::Log(const param_type& p, std::string* l) {
  LogValue(p, l);
}

void ParamTraits<base::FilePath>::Write(Message* m, const param_type& p) {
  p.WriteToPickle(m);
}

bool ParamTraits<base::FilePath>::Read(const Message* m,
                                       base::PickleIterator* iter,
                                       param_type* r) {
  return r->ReadFromPickle(iter);
}

void ParamTraits<base::FilePath>::Log(const param_type& p, std::string* l) {
  l->append(p.value());
}

// The internal count is sent unconverted, so the reader rebuilds exactly the same value without
// rounding.
void ParamTraits<base::Time>::Write(Message* m, const param_type& p) {
  m->WriteInt64(p.ToInternalValue());
}

bool ParamTraits<base::Time>::Read(const Message* m,
                                   base::PickleIterator* iter,
                                   param_type* r) {
  int64_t value;
  if (!iter->ReadInt64(&value))
    return false;
  *r = base::Time::FromInternalValue(value);
  return true;
}

void ParamTraits<base::Time>::Log(const param_type& p, std::string* l) {
  l->append(std::to_string(p.ToInternalValue()));
}

void ParamTraits<base::TimeDelta>::Write(Message* m, const param_type& p) {
  m->WriteInt64(p.ToInternalValue());
}

bool ParamTraits<base::TimeDelta>::Read(const Message* m,
                                        base::PickleIterator* iter,
                                        param_type* r) {
  // Read into a local first: |r| keeps its old value if the message ends too early.
  int64_t value;
  if (!iter->ReadInt64(&value))
    return false;
  *r = base::TimeDelta::FromInternalValue(value);
  return true;
}

void ParamTraits<base::TimeDelta>::Log(const param_type& p, std::string* l) {
  l->append(std::to_string(p.ToInternalValue()));
}

void ParamTraits<base::TimeTicks>::Write(Message* m, const param_type& p) {
  m->WriteInt64(p.ToInternalValue());
}

bool ParamTraits<base::TimeTicks>::Read(const Message* m,
                                        base::PickleIterator* iter,
                                        param_type* r) {
  int64_t value;
  if (!iter->ReadInt64(&value))
    return false;
  *r = base::TimeTicks::FromInternalValue(value);
  return true;
}

void ParamTraits<base::TimeTicks>::Log(const param_type& p, std::string* l) {
  l->append(std::to_string(p.ToInternalValue()));
}

// An invalid descriptor is a legal value and is written as a lone false. A valid one is handed to
// the message, and the payload gets true and the index that AddDescriptor() filled in.
void ParamTraits<base::FileDescriptor>::Write(Message* m, const param_type& p) {
  int index = -1;
  if (!p.is_valid()) {
    m->WriteBool(false);
    return;
  }
  // The message did not take the descriptor. False keeps the payload well formed, while the error
  // mark keeps Channel::Send() from sending it as if the descriptor had been absent.
  if (!m->AddDescriptor(p, &index)) {
    m->set_write_error();
    m->WriteBool(false);
    return;
  }
  m->WriteBool(true);
  m->WriteInt(index);
}

// Tells an absent descriptor from a broken one: false in the payload succeeds with an invalid |r|,
// whereas true followed by an index that yields no valid descriptor fails the read.
bool ParamTraits<base::FileDescriptor>::Read(const Message* m,
                                             base::PickleIterator* iter,
                                             param_type* r) {
  bool present;
  if (!iter->ReadBool(&present))
    return false;
  if (!present) {
    *r = base::FileDescriptor();
    return true;
  }
  int index;
  if (!iter->ReadInt(&index))
    return false;
  *r = m->GetDescriptor(index);
  return r->is_valid();
}

void ParamTraits<base::FileDescriptor>::Log(const param_type& p,
                                            std::string* l) {
  l->append("fd " + std::to_string(p.get()));
}

}  // namespace IPC
