// Copyright (c) The qv authors.

#include "base/values.h"

#include <string.h>

#include <algorithm>
#include <ostream>

#include "base/json/json_writer.h"
#include "base/strings/string_util.h"
#include "base/strings/utf_string_conversions.h"

namespace base {

// Value ----------------------------------------------------------------------

Value::Value(Type type) : type_(type) {}

Value::~Value() = default;

// static
std::unique_ptr<Value> Value::CreateNullValue() {
  return std::unique_ptr<Value>(new Value(TYPE_NULL));
}

// static
const char* Value::GetTypeName(Type type) {
  // Indexed by the enum value, so the order must match Type. A new type needs a name here and, if
  // it comes after TYPE_LIST, a wider range check below.
  static const char* const kNames[] = {"null",       "boolean", "integer",
                                       "double",     "string",  "binary",
                                       "dictionary", "list"};
  if (type < TYPE_NULL || type > TYPE_LIST)
    return "unknown";
  return kNames[type];
}

// The base versions of the GetAs methods refuse and leave the output untouched. A subclass
// overrides those its type can serve, so callers may try a conversion on any Value without
// checking the type first.
bool Value::GetAsBoolean(bool* out_value) const {
  return false;
}
bool Value::GetAsInteger(int* out_value) const {
  return false;
}
bool Value::GetAsDouble(double* out_value) const {
  return false;
}
bool Value::GetAsString(std::string* out_value) const {
  return false;
}
bool Value::GetAsString(string16* out_value) const {
  return false;
}
bool Value::GetAsString(const StringValue** out_value) const {
  return false;
}
bool Value::GetAsBinary(const BinaryValue** out_value) const {
  return false;
}
bool Value::GetAsList(ListValue** out_value) {
  return false;
}
bool Value::GetAsList(const ListValue** out_value) const {
  return false;
}
bool Value::GetAsDictionary(DictionaryValue** out_value) {
  return false;
}
bool Value::GetAsDictionary(const DictionaryValue** out_value) const {
  return false;
}

// DeepCopyImpl() hands over a raw owning pointer, which is wrapped at once. The raw return type
// lets DictionaryValue and ListValue offer a DeepCopy() with their own pointer type on top of the
// same hook.
std::unique_ptr<Value> Value::DeepCopy() const {
  return std::unique_ptr<Value>(DeepCopyImpl());
}

Value* Value::DeepCopyImpl() const {
  // Only null values are plain Values.
  return new Value(type_);
}

// Comparing the type is enough for null values, which have no payload. Types with a payload
// override this.
bool Value::Equals(const Value* other) const {
  return other && other->IsType(type_);
}

// static
bool Value::Equals(const Value* a, const Value* b) {
  // Two null pointers count as equal, and a null pointer does not equal an existing value, not
  // even one of TYPE_NULL.
  if (!a || !b)
    return a == b;
  return a->Equals(b);
}

// FundamentalValue -----------------------------------------------------------

FundamentalValue::FundamentalValue(bool in_value)
    : Value(TYPE_BOOLEAN), boolean_value_(in_value) {}

// Each constructor fills in just the member that belongs to its type, so code must check the type
// before it reads a member.
FundamentalValue::FundamentalValue(int in_value)
    : Value(TYPE_INTEGER), integer_value_(in_value) {}

FundamentalValue::FundamentalValue(double in_value)
    : Value(TYPE_DOUBLE), double_value_(in_value) {}

FundamentalValue::~FundamentalValue() = default;

bool FundamentalValue::GetAsBoolean(bool* out_value) const {
  if (!IsType(TYPE_BOOLEAN))
    return false;
  if (out_value)
    *out_value = boolean_value_;
  return true;
}

bool FundamentalValue::GetAsInteger(int* out_value) const {
  if (!IsType(TYPE_INTEGER))
    return false;
  if (out_value)
    *out_value = integer_value_;
  return true;
}

// Integers widen to double, so a stored 3 reads as 3.0. The reverse does not hold: GetAsInteger()
// refuses a stored 3.0.
bool FundamentalValue::GetAsDouble(double* out_value) const {
  if (IsType(TYPE_DOUBLE)) {
    if (out_value)
      *out_value = double_value_;
    return true;
  }
  if (IsType(TYPE_INTEGER)) {
    if (out_value)
      *out_value = integer_value_;
    return true;
  }
  return false;
}

Value* FundamentalValue::DeepCopyImpl() const {
  switch (GetType()) {
    case TYPE_BOOLEAN:
      return new FundamentalValue(boolean_value_);
    case TYPE_INTEGER:
      return new FundamentalValue(integer_value_);
    // This is the double case, since the constructors set no type besides boolean, integer and
    // double.
    default:
      return new FundamentalValue(double_value_);
  }
}

bool FundamentalValue::Equals(const Value* other) const {
  // Types must match before values are compared. Without this check GetAsDouble() would widen the
  // other side, and double 1.0 would equal integer 1 but not the other way round.
  if (!other || other->GetType() != GetType())
    return false;
  switch (GetType()) {
    case TYPE_BOOLEAN: {
      bool lhs, rhs;
      return GetAsBoolean(&lhs) && other->GetAsBoolean(&rhs) && lhs == rhs;
    }
    case TYPE_INTEGER: {
      int lhs, rhs;
      return GetAsInteger(&lhs) && other->GetAsInteger(&rhs) && lhs == rhs;
    }
    default: {
      double lhs, rhs;
      // Exact comparison: 0.0 equals -0.0, but a NaN does not equal its own deep copy, nor does a
      // list or dictionary that contains one.
      return GetAsDouble(&lhs) && other->GetAsDouble(&rhs) && lhs == rhs;
    }
  }
}

// StringValue ----------------------------------------------------------------

StringValue::StringValue(const std::string& in_value)
    : Value(TYPE_STRING), value_(in_value) {}

// A null pointer becomes an empty string, because building a std::string from null is undefined.
StringValue::StringValue(const char* in_value)
    : Value(TYPE_STRING), value_(in_value ? in_value : "") {}

// Text is kept as UTF-8 whatever the input was; the string16 getter converts back on each call.
StringValue::StringValue(const string16& in_value)
    : Value(TYPE_STRING), value_(UTF16ToUTF8(in_value)) {}

StringValue::~StringValue() = default;

bool StringValue::GetAsString(std::string* out_value) const {
  if (out_value)
    *out_value = value_;
  return true;
}

bool StringValue::GetAsString(string16* out_value) const {
  if (out_value)
    *out_value = UTF8ToUTF16(value_);
  return true;
}

// Lends a pointer to this object without copying the text. It is valid only as long as this value
// lives.
bool StringValue::GetAsString(const StringValue** out_value) const {
  if (out_value)
    *out_value = this;
  return true;
}

Value* StringValue::DeepCopyImpl() const {
  return new StringValue(value_);
}

bool StringValue::Equals(const Value* other) const {
  const StringValue* other_string;
  // GetAsString() doubles as the type test, since it fails for other types and other_string is
  // then not read. The stored UTF-8 is compared exactly, with no case folding or normalization.
  return other && other->GetAsString(&other_string) &&
         other_string->value_ == value_;
}

// BinaryValue ----------------------------------------------------------------

BinaryValue::BinaryValue() : Value(TYPE_BINARY), size_(0) {}

BinaryValue::BinaryValue(std::unique_ptr<char[]> buffer, size_t size)
    : Value(TYPE_BINARY), buffer_(std::move(buffer)), size_(size) {
  // Tests the member because the parameter has been moved from. A nonzero size_ thus implies a
  // buffer, which Equals() and DeepCopyImpl() rely on.
  if (!buffer_)
    size_ = 0;
}

BinaryValue::~BinaryValue() = default;

// static
std::unique_ptr<BinaryValue> BinaryValue::CreateWithCopiedBuffer(
    const char* buffer,
    size_t size) {
  // Allocates at least one byte, so even an empty value gets a non-null buffer. A null source with
  // size 5 still allocates 5 bytes but is recorded with size 0.
  std::unique_ptr<char[]> copy(new char[size ? size : 1]);
  if (size && buffer)
    memcpy(copy.get(), buffer, size);
  return std::make_unique<BinaryValue>(std::move(copy), buffer ? size : 0);
}

bool BinaryValue::GetAsBinary(const BinaryValue** out_value) const {
  if (out_value)
    *out_value = this;
  return true;
}

Value* BinaryValue::DeepCopyImpl() const {
  // Also handles a value without a buffer: its size is 0, so nothing is read and the copy is an
  // empty value that still compares equal.
  return CreateWithCopiedBuffer(buffer_.get(), size_).release();
}

bool BinaryValue::Equals(const Value* other) const {
  const BinaryValue* other_binary;
  if (!other || !other->GetAsBinary(&other_binary) ||
      other_binary->size_ != size_)
    return false;
  // Two empty values are equal without a memcmp() call, whose pointers must not be null even for
  // zero bytes.
  return size_ == 0 ||
         memcmp(buffer_.get(), other_binary->buffer_.get(), size_) == 0;
}

// DictionaryValue ------------------------------------------------------------

DictionaryValue::DictionaryValue() : Value(TYPE_DICTIONARY) {}

DictionaryValue::~DictionaryValue() = default;

bool DictionaryValue::GetAsDictionary(DictionaryValue** out_value) {
  if (out_value)
    *out_value = this;
  return true;
}

bool DictionaryValue::GetAsDictionary(const DictionaryValue** out_value) const {
  if (out_value)
    *out_value = this;
  return true;
}

// Looks for the literal key: "a.b" here means one entry with a dot in its name, not a nested path.
bool DictionaryValue::HasKey(const std::string& key) const {
  return dictionary_.find(key) != dictionary_.end();
}

// Destroys the stored values, so pointers handed out earlier by the getters are no longer valid.
void DictionaryValue::Clear() {
  dictionary_.clear();
}

// Walks the path one dot at a time and creates missing dictionaries on the way. For "a.b.c" it
// steps into "a", then into "b", and stores the value under "c". An empty segment is a valid key:
// "a." stores under the empty key inside "a". Keys that contain dots need
// SetWithoutPathExpansion().
void DictionaryValue::Set(const std::string& path,
                          std::unique_ptr<Value> in_value) {
  // Checked before the walk, so a null value does not leave empty dictionaries behind.
  if (!in_value)
    return;
  std::string_view current_path(path);
  DictionaryValue* current_dictionary = this;
  for (size_t delimiter_position = current_path.find('.');
       delimiter_position != std::string_view::npos;
       delimiter_position = current_path.find('.')) {
    std::string key(current_path.substr(0, delimiter_position));
    DictionaryValue* child_dictionary = nullptr;
    // Fails both when the key is missing and when it holds another type. In the second case the
    // old value is replaced: setting "a.b" where "a" is the integer 1 discards the 1.
    if (!current_dictionary->GetDictionaryWithoutPathExpansion(
            key, &child_dictionary)) {
      // The parent takes ownership in the next statement. The raw pointer stays valid for the next
      // step, because moving a unique_ptr does not move the object it owns.
      child_dictionary = new DictionaryValue;
      current_dictionary->SetWithoutPathExpansion(
          key, std::unique_ptr<Value>(child_dictionary));
    }
    current_dictionary = child_dictionary;
    current_path = current_path.substr(delimiter_position + 1);
  }
  current_dictionary->SetWithoutPathExpansion(std::string(current_path),
                                              std::move(in_value));
}

// Takes ownership of the raw pointer; the caller must not delete it, even if the call stores
// nothing.
void DictionaryValue::Set(const std::string& path, Value* in_value) {
  Set(path, std::unique_ptr<Value>(in_value));
}

// The parameter type selects the FundamentalValue constructor and with it the stored type.
// SetInteger() and SetDouble() have the same body but end up at the other two constructors.
void DictionaryValue::SetBoolean(const std::string& path, bool in_value) {
  Set(path, std::make_unique<FundamentalValue>(in_value));
}

void DictionaryValue::SetInteger(const std::string& path, int in_value) {
  Set(path, std::make_unique<FundamentalValue>(in_value));
}

void DictionaryValue::SetDouble(const std::string& path, double in_value) {
  Set(path, std::make_unique<FundamentalValue>(in_value));
}

void DictionaryValue::SetString(const std::string& path,
                                const std::string& in_value) {
  Set(path, std::make_unique<StringValue>(in_value));
}

// Null text is stored as an empty string, not skipped, because the StringValue constructor accepts
// null.
void DictionaryValue::SetString(const std::string& path, const char* in_value) {
  Set(path, std::make_unique<StringValue>(in_value));
}

void DictionaryValue::SetString(const std::string& path,
                                const string16& in_value) {
  Set(path, std::make_unique<StringValue>(in_value));
}

// Stores under the key as written, dots included, and is where the path-based setters end up. An
// existing entry is replaced and its value destroyed, so pointers to the old value become invalid.
// A null value changes nothing and keeps the old entry.
void DictionaryValue::SetWithoutPathExpansion(const std::string& key,
                                              std::unique_ptr<Value> in_value) {
  if (!in_value)
    return;
  dictionary_[key] = std::move(in_value);
}

void DictionaryValue::SetWithoutPathExpansion(const std::string& key,
                                              Value* in_value) {
  SetWithoutPathExpansion(key, std::unique_ptr<Value>(in_value));
}

void DictionaryValue::SetBooleanWithoutPathExpansion(const std::string& key,
                                                     bool in_value) {
  SetWithoutPathExpansion(key, std::make_unique<FundamentalValue>(in_value));
}

void DictionaryValue::SetIntegerWithoutPathExpansion(const std::string& key,
                                                     int in_value) {
  SetWithoutPathExpansion(key, std::make_unique<FundamentalValue>(in_value));
}

void DictionaryValue::SetDoubleWithoutPathExpansion(const std::string& key,
                                                    double in_value) {
  SetWithoutPathExpansion(key, std::make_unique<FundamentalValue>(in_value));
}

void DictionaryValue::SetStringWithoutPathExpansion(
    const std::string& key,
    const std::string& in_value) {
  SetWithoutPathExpansion(key, std::make_unique<StringValue>(in_value));
}

void DictionaryValue::SetStringWithoutPathExpansion(const std::string& key,
                                                    const string16& in_value) {
  SetWithoutPathExpansion(key, std::make_unique<StringValue>(in_value));
}

// Follows the path as Set() does but creates nothing: a missing or non-dictionary step ends the
// search with false and leaves the output untouched. A path without dots goes straight to the
// final lookup. The returned pointer is borrowed from this dictionary.
bool DictionaryValue::Get(const std::string& path,
                          const Value** out_value) const {
  std::string_view current_path(path);
  const DictionaryValue* current_dictionary = this;
  for (size_t delimiter_position = current_path.find('.');
       delimiter_position != std::string_view::npos;
       delimiter_position = current_path.find('.')) {
    const DictionaryValue* child_dictionary = nullptr;
    if (!current_dictionary->GetDictionaryWithoutPathExpansion(
            std::string(current_path.substr(0, delimiter_position)),
            &child_dictionary)) {
      return false;
    }
    current_dictionary = child_dictionary;
    current_path = current_path.substr(delimiter_position + 1);
  }
  return current_dictionary->GetWithoutPathExpansion(std::string(current_path),
                                                     out_value);
}

bool DictionaryValue::Get(const std::string& path, Value** out_value) {
  const Value* value = nullptr;
  if (!static_cast<const DictionaryValue*>(this)->Get(path, &value))
    return false;
  // Casting away const is allowed here because this overload runs on a mutable dictionary that
  // stores its values as non-const.
  if (out_value)
    *out_value = const_cast<Value*>(value);
  return true;
}

// The typed getters share this pattern: the local pointer is read only after Get() has set it, so
// a missing path and a value of the wrong type both give false without touching the output.
bool DictionaryValue::GetBoolean(const std::string& path,
                                 bool* out_value) const {
  const Value* value;
  return Get(path, &value) && value->GetAsBoolean(out_value);
}

bool DictionaryValue::GetInteger(const std::string& path,
                                 int* out_value) const {
  const Value* value;
  return Get(path, &value) && value->GetAsInteger(out_value);
}

// Succeeds for integers too, because GetAsDouble() widens them.
bool DictionaryValue::GetDouble(const std::string& path,
                                double* out_value) const {
  const Value* value;
  return Get(path, &value) && value->GetAsDouble(out_value);
}

bool DictionaryValue::GetString(const std::string& path,
                                std::string* out_value) const {
  const Value* value;
  return Get(path, &value) && value->GetAsString(out_value);
}

bool DictionaryValue::GetString(const std::string& path,
                                string16* out_value) const {
  const Value* value;
  return Get(path, &value) && value->GetAsString(out_value);
}

// Reads into a local string first, so the caller's string is unchanged when the text is missing or
// contains non-ASCII characters. The swap then hands over the result without a copy.
bool DictionaryValue::GetStringASCII(const std::string& path,
                                     std::string* out_value) const {
  std::string out;
  if (!GetString(path, &out) || !IsStringASCII(out))
    return false;
  if (out_value)
    out_value->swap(out);
  return true;
}

bool DictionaryValue::GetBinary(const std::string& path,
                                const BinaryValue** out_value) const {
  const Value* value;
  return Get(path, &value) && value->GetAsBinary(out_value);
}

// The result is borrowed and belongs to its parent. It must not be deleted or used after its entry
// is replaced or removed.
bool DictionaryValue::GetDictionary(const std::string& path,
                                    const DictionaryValue** out_value) const {
  const Value* value;
  return Get(path, &value) && value->GetAsDictionary(out_value);
}

bool DictionaryValue::GetDictionary(const std::string& path,
                                    DictionaryValue** out_value) {
  Value* value;
  return Get(path, &value) && value->GetAsDictionary(out_value);
}

bool DictionaryValue::GetList(const std::string& path,
                              const ListValue** out_value) const {
  const Value* value;
  return Get(path, &value) && value->GetAsList(out_value);
}

bool DictionaryValue::GetList(const std::string& path, ListValue** out_value) {
  Value* value;
  return Get(path, &value) && value->GetAsList(out_value);
}

// The output pointer may be null, in which case this only tests whether the key exists.
bool DictionaryValue::GetWithoutPathExpansion(const std::string& key,
                                              const Value** out_value) const {
  auto entry = dictionary_.find(key);
  if (entry == dictionary_.end())
    return false;
  if (out_value)
    *out_value = entry->second.get();
  return true;
}

bool DictionaryValue::GetWithoutPathExpansion(const std::string& key,
                                              Value** out_value) {
  auto entry = dictionary_.find(key);
  if (entry == dictionary_.end())
    return false;
  if (out_value)
    *out_value = entry->second.get();
  return true;
}

bool DictionaryValue::GetBooleanWithoutPathExpansion(const std::string& key,
                                                     bool* out_value) const {
  const Value* value;
  return GetWithoutPathExpansion(key, &value) && value->GetAsBoolean(out_value);
}

bool DictionaryValue::GetIntegerWithoutPathExpansion(const std::string& key,
                                                     int* out_value) const {
  const Value* value;
  return GetWithoutPathExpansion(key, &value) && value->GetAsInteger(out_value);
}

// As with GetDouble(), a stored integer is accepted and widened.
bool DictionaryValue::GetDoubleWithoutPathExpansion(const std::string& key,
                                                    double* out_value) const {
  const Value* value;
  return GetWithoutPathExpansion(key, &value) && value->GetAsDouble(out_value);
}

bool DictionaryValue::GetStringWithoutPathExpansion(
    const std::string& key,
    std::string* out_value) const {
  const Value* value;
  return GetWithoutPathExpansion(key, &value) && value->GetAsString(out_value);
}

bool DictionaryValue::GetStringWithoutPathExpansion(const std::string& key,
                                                    string16* out_value) const {
  const Value* value;
  return GetWithoutPathExpansion(key, &value) && value->GetAsString(out_value);
}

// Serves as the single step in the const Get() walk. It fails for a missing key and for a value
// that is not a dictionary, so the walk needs only one check.
bool DictionaryValue::GetDictionaryWithoutPathExpansion(
    const std::string& key,
    const DictionaryValue** out_value) const {
  const Value* value;
  return GetWithoutPathExpansion(key, &value) &&
         value->GetAsDictionary(out_value);
}

bool DictionaryValue::GetDictionaryWithoutPathExpansion(
    const std::string& key,
    DictionaryValue** out_value) {
  Value* value;
  return GetWithoutPathExpansion(key, &value) &&
         value->GetAsDictionary(out_value);
}

bool DictionaryValue::GetListWithoutPathExpansion(
    const std::string& key,
    const ListValue** out_value) const {
  const Value* value;
  return GetWithoutPathExpansion(key, &value) && value->GetAsList(out_value);
}

bool DictionaryValue::GetListWithoutPathExpansion(const std::string& key,
                                                  ListValue** out_value) {
  Value* value;
  return GetWithoutPathExpansion(key, &value) && value->GetAsList(out_value);
}

// Splits at the last dot: for "a.b.c" it finds the dictionary at "a.b" and removes "c" from it.
// Parents stay in place even if they end up empty; RemovePath() is the variant that prunes them.
bool DictionaryValue::Remove(const std::string& path,
                             std::unique_ptr<Value>* out_value) {
  std::string_view current_path(path);
  DictionaryValue* current_dictionary = this;
  size_t delimiter_position = current_path.rfind('.');
  if (delimiter_position != std::string_view::npos) {
    if (!GetDictionary(std::string(current_path.substr(0, delimiter_position)),
                       &current_dictionary))
      return false;
    current_path = current_path.substr(delimiter_position + 1);
  }
  return current_dictionary->RemoveWithoutPathExpansion(
      std::string(current_path), out_value);
}

bool DictionaryValue::RemoveWithoutPathExpansion(
    const std::string& key,
    std::unique_ptr<Value>* out_value) {
  auto entry = dictionary_.find(key);
  if (entry == dictionary_.end())
    return false;
  // Ownership moves to the caller if an output is given; otherwise the value is destroyed by the
  // erase below. The move has to come first, while the entry still exists.
  if (out_value)
    *out_value = std::move(entry->second);
  dictionary_.erase(entry);
  return true;
}

// Like Remove(), but also deletes dictionaries that the removal leaves empty. It recurses on the
// first dot so the pruning can run on the way back up: taking "a.b.c" out of {"a": {"b": {"c":
// 1}}} empties "b", then "a", and leaves {}.
bool DictionaryValue::RemovePath(const std::string& path,
                                 std::unique_ptr<Value>* out_value) {
  size_t delimiter_position = path.find('.');
  if (delimiter_position == std::string::npos)
    return RemoveWithoutPathExpansion(path, out_value);

  std::string subdict_path = path.substr(0, delimiter_position);
  DictionaryValue* subdict = nullptr;
  if (!GetDictionaryWithoutPathExpansion(subdict_path, &subdict))
    return false;
  bool result =
      subdict->RemovePath(path.substr(delimiter_position + 1), out_value);
  // Prunes only after a successful removal, so a dictionary that was already empty survives a
  // failed lookup. This destroys subdict, which must not be used afterwards.
  if (result && subdict->empty())
    RemoveWithoutPathExpansion(subdict_path, nullptr);
  return result;
}

// Copies the entries of the other dictionary into this one and leaves the source unchanged.
// Dictionaries present on both sides are merged recursively; in other conflicts the incoming value
// wins, and lists are replaced, not joined. Merging {"a": {"y": 2}, "b": 3} into {"a": {"x": 1}}
// gives {"a": {"x": 1, "y": 2}, "b": 3}.
void DictionaryValue::MergeDictionary(const DictionaryValue* dictionary) {
  // Merging a dictionary into itself would change nothing, and returning here avoids writing to
  // the container while looping over it.
  if (!dictionary || dictionary == this)
    return;
  for (const auto& entry : dictionary->dictionary_) {
    const Value* merge_value = entry.second.get();
    if (merge_value->IsType(TYPE_DICTIONARY)) {
      DictionaryValue* sub_dict = nullptr;
      if (GetDictionaryWithoutPathExpansion(entry.first, &sub_dict)) {
        sub_dict->MergeDictionary(
            static_cast<const DictionaryValue*>(merge_value));
        continue;
      }
    }
    // Keys are taken literally, so a dot in a source key does not create nesting. The deep copy
    // keeps the two trees independent.
    SetWithoutPathExpansion(entry.first, merge_value->DeepCopy());
  }
}

// Exchanges the contents without copying values. Pointers to children stay valid, but those
// children now belong to the other dictionary.
void DictionaryValue::Swap(DictionaryValue* other) {
  dictionary_.swap(other->dictionary_);
}

// Holds a position inside the target's own container, so the target must outlive the iterator, and
// the entry it stands on must not be removed.
DictionaryValue::Iterator::Iterator(const DictionaryValue& target)
    : target_(target), it_(target.dictionary_.begin()) {}

DictionaryValue::Iterator::~Iterator() = default;

std::unique_ptr<DictionaryValue> DictionaryValue::DeepCopy() const {
  // The downcast holds because DeepCopyImpl() below creates a DictionaryValue.
  return std::unique_ptr<DictionaryValue>(
      static_cast<DictionaryValue*>(DeepCopyImpl()));
}

// Copies the tree recursively, since DeepCopy() on a nested container comes back here or to the
// list version. Writing straight to dictionary_ keeps keys with dots intact.
Value* DictionaryValue::DeepCopyImpl() const {
  DictionaryValue* result = new DictionaryValue;
  for (const auto& entry : dictionary_)
    result->dictionary_[entry.first] = entry.second->DeepCopy();
  return result;
}

bool DictionaryValue::Equals(const Value* other) const {
  const DictionaryValue* other_dict;
  // The size check must come before the loop, which tests only the left iterator for its end.
  if (!other || !other->GetAsDictionary(&other_dict) ||
      other_dict->size() != size())
    return false;
  // Walks both containers in step, so it depends on equal sets of keys being iterated in the same
  // order. The first differing key or value ends the comparison.
  auto lhs = dictionary_.begin();
  auto rhs = other_dict->dictionary_.begin();
  for (; lhs != dictionary_.end(); ++lhs, ++rhs) {
    if (lhs->first != rhs->first || !lhs->second->Equals(rhs->second.get()))
      return false;
  }
  return true;
}

// ListValue ------------------------------------------------------------------

ListValue::ListValue() : Value(TYPE_LIST) {}

ListValue::~ListValue() = default;

bool ListValue::GetAsList(ListValue** out_value) {
  if (out_value)
    *out_value = this;
  return true;
}

bool ListValue::GetAsList(const ListValue** out_value) const {
  if (out_value)
    *out_value = this;
  return true;
}

void ListValue::Clear() {
  list_.clear();
}

// Replaces an existing element, or grows the list when the index is past the end. With two
// elements, Set(4, v) fills positions 2 and 3 with null values and puts v at 4, giving a size of
// 5. A null pointer is refused, since Equals() and DeepCopyImpl() dereference the entries without
// a check.
bool ListValue::Set(size_t index, std::unique_ptr<Value> in_value) {
  if (!in_value)
    return false;
  if (index >= list_.size()) {
    while (list_.size() < index)
      list_.push_back(CreateNullValue());
    list_.push_back(std::move(in_value));
  } else {
    list_[index] = std::move(in_value);
  }
  return true;
}

// Takes ownership even when it returns false.
bool ListValue::Set(size_t index, Value* in_value) {
  return Set(index, std::unique_ptr<Value>(in_value));
}

// Does not grow the list, unlike Set(): an index past the end gives false and leaves the output
// alone. The pointer is borrowed from the list.
bool ListValue::Get(size_t index, const Value** out_value) const {
  if (index >= list_.size())
    return false;
  if (out_value)
    *out_value = list_[index].get();
  return true;
}

bool ListValue::Get(size_t index, Value** out_value) {
  if (index >= list_.size())
    return false;
  if (out_value)
    *out_value = list_[index].get();
  return true;
}

// As in the dictionary getters, a bad index and a wrong type both give false, and the local
// pointer is read only after Get() succeeded.
bool ListValue::GetBoolean(size_t index, bool* out_value) const {
  const Value* value;
  return Get(index, &value) && value->GetAsBoolean(out_value);
}

bool ListValue::GetInteger(size_t index, int* out_value) const {
  const Value* value;
  return Get(index, &value) && value->GetAsInteger(out_value);
}

// Integer elements are accepted as well and widened to double.
bool ListValue::GetDouble(size_t index, double* out_value) const {
  const Value* value;
  return Get(index, &value) && value->GetAsDouble(out_value);
}

bool ListValue::GetString(size_t index, std::string* out_value) const {
  const Value* value;
  return Get(index, &value) && value->GetAsString(out_value);
}

bool ListValue::GetString(size_t index, string16* out_value) const {
  const Value* value;
  return Get(index, &value) && value->GetAsString(out_value);
}

// Lends the stored object without copying its bytes, so the result is valid only while the element
// exists.
bool ListValue::GetBinary(size_t index, const BinaryValue** out_value) const {
  const Value* value;
  return Get(index, &value) && value->GetAsBinary(out_value);
}

bool ListValue::GetDictionary(size_t index,
                              const DictionaryValue** out_value) const {
  const Value* value;
  return Get(index, &value) && value->GetAsDictionary(out_value);
}

bool ListValue::GetDictionary(size_t index, DictionaryValue** out_value) {
  Value* value;
  return Get(index, &value) && value->GetAsDictionary(out_value);
}

bool ListValue::GetList(size_t index, const ListValue** out_value) const {
  const Value* value;
  return Get(index, &value) && value->GetAsList(out_value);
}

bool ListValue::GetList(size_t index, ListValue** out_value) {
  Value* value;
  return Get(index, &value) && value->GetAsList(out_value);
}

// Elements after the index move down by one, so a loop that removes by index must not advance
// after a removal. Without an output the value is destroyed.
bool ListValue::Remove(size_t index, std::unique_ptr<Value>* out_value) {
  if (index >= list_.size())
    return false;
  if (out_value)
    *out_value = std::move(list_[index]);
  list_.erase(list_.begin() + index);
  return true;
}

// Compares by content, not by address, and removes the first match only: taking 2 out of [1, 2, 2]
// leaves [1, 2] and reports index 1. If nothing matches, the index output is untouched.
bool ListValue::Remove(const Value& value, size_t* index) {
  for (size_t i = 0; i < list_.size(); ++i) {
    if (list_[i]->Equals(&value)) {
      list_.erase(list_.begin() + i);
      if (index)
        *index = i;
      return true;
    }
  }
  return false;
}

// Returns the iterator after the removed element, which is the one to continue a loop with. The
// argument must refer to an element and not be the end iterator.
ListValue::iterator ListValue::Erase(iterator iter,
                                     std::unique_ptr<Value>* out_value) {
  if (out_value)
    *out_value = std::move(*iter);
  return list_.erase(iter);
}

// A null pointer is dropped silently, which keeps the entries non-null for the methods that
// dereference them.
void ListValue::Append(std::unique_ptr<Value> in_value) {
  if (in_value)
    list_.push_back(std::move(in_value));
}

void ListValue::Append(Value* in_value) {
  Append(std::unique_ptr<Value>(in_value));
}

void ListValue::AppendBoolean(bool in_value) {
  Append(std::make_unique<FundamentalValue>(in_value));
}

void ListValue::AppendInteger(int in_value) {
  Append(std::make_unique<FundamentalValue>(in_value));
}

void ListValue::AppendDouble(double in_value) {
  Append(std::make_unique<FundamentalValue>(in_value));
}

void ListValue::AppendString(const std::string& in_value) {
  Append(std::make_unique<StringValue>(in_value));
}

// A null pointer appends an empty string, so the list still grows by one.
void ListValue::AppendString(const char* in_value) {
  Append(std::make_unique<StringValue>(in_value));
}

void ListValue::AppendString(const string16& in_value) {
  Append(std::make_unique<StringValue>(in_value));
}

// Adds to the existing elements in the given order; duplicates are kept.
void ListValue::AppendStrings(const std::vector<std::string>& in_values) {
  for (const std::string& value : in_values)
    AppendString(value);
}

// Scans the whole list in the worst case, so building a large set this way takes quadratic time.
// When it returns false, the value passed in is destroyed.
bool ListValue::AppendIfNotPresent(std::unique_ptr<Value> in_value) {
  if (!in_value || Find(*in_value) != list_.end())
    return false;
  list_.push_back(std::move(in_value));
  return true;
}

// An index equal to the size appends. Anything larger is refused, whereas Set() would pad the gap
// with null values.
bool ListValue::Insert(size_t index, std::unique_ptr<Value> in_value) {
  if (!in_value || index > list_.size())
    return false;
  list_.insert(list_.begin() + index, std::move(in_value));
  return true;
}

// Matches by content through Equals(), so integer 1 does not find a stored 1.0. Returns the end
// iterator when nothing matches.
ListValue::const_iterator ListValue::Find(const Value& value) const {
  return std::find_if(list_.begin(), list_.end(),
                      [&value](const std::unique_ptr<Value>& entry) {
                        return entry->Equals(&value);
                      });
}

// Exchanges ownership of the elements without copying them.
void ListValue::Swap(ListValue* other) {
  list_.swap(other->list_);
}

std::unique_ptr<ListValue> ListValue::DeepCopy() const {
  return std::unique_ptr<ListValue>(static_cast<ListValue*>(DeepCopyImpl()));
}

// Copies the elements recursively and in order, so the result shares nothing with this list.
Value* ListValue::DeepCopyImpl() const {
  ListValue* result = new ListValue;
  for (const auto& entry : list_)
    result->list_.push_back(entry->DeepCopy());
  return result;
}

// Order matters: [1, 2] and [2, 1] differ. The equal sizes checked first make indexing the other
// list valid in the loop.
bool ListValue::Equals(const Value* other) const {
  const ListValue* other_list;
  if (!other || !other->GetAsList(&other_list) ||
      other_list->GetSize() != GetSize())
    return false;
  for (size_t i = 0; i < list_.size(); ++i) {
    if (!list_[i]->Equals(other_list->list_[i].get()))
      return false;
  }
  return true;
}

// Prints the value as indented JSON, meant for people reading logs or test output. The text is
// built in a string first, because the writer fills a string and not a stream.
std::ostream& operator<<(std::ostream& out, const Value& value) {
  std::string json;
  JSONWriter::WriteWithOptions(value, JSONWriter::OPTIONS_PRETTY_PRINT, &json);
  return out << json;
}

}  // namespace base
