// Copyright (c) The qv authors.
// The value tree: null, booleans, 32-bit integers, doubles, strings, binary
// blobs, dictionaries (string keys, sorted) and lists. Containers own their
// children. Integers and doubles are distinct types (1 and 1.0 are not
// Equals()), but GetDouble() accepts an integer.
//
// DictionaryValue paths: "a.b.c" walks nested dictionaries; Set* creates the
// missing ones (replacing values that are not dictionaries). The
// *WithoutPathExpansion forms take the key literally, dots included.

#ifndef BASE_VALUES_H_
#define BASE_VALUES_H_

#include <stddef.h>

#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/strings/string16.h"

namespace base {

class BinaryValue;
class DictionaryValue;
class FundamentalValue;
class ListValue;
class StringValue;
class Value;

typedef std::vector<std::unique_ptr<Value>> ValueVector;
typedef std::map<std::string, std::unique_ptr<Value>> ValueMap;

class Value {
 public:
  enum Type {
    TYPE_NULL = 0,
    TYPE_BOOLEAN,
    TYPE_INTEGER,
    TYPE_DOUBLE,
    TYPE_STRING,
    TYPE_BINARY,
    TYPE_DICTIONARY,
    TYPE_LIST,
  };

  virtual ~Value();
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;

  static std::unique_ptr<Value> CreateNullValue();
  // "null", "boolean", ... for messages.
  static const char* GetTypeName(Type type);

  Type GetType() const { return type_; }
  bool IsType(Type type) const { return type == type_; }

  // Each returns false (leaving |*out| alone) for another type.
  virtual bool GetAsBoolean(bool* out_value) const;
  virtual bool GetAsInteger(int* out_value) const;
  virtual bool GetAsDouble(double* out_value) const;
  virtual bool GetAsString(std::string* out_value) const;
  virtual bool GetAsString(string16* out_value) const;
  virtual bool GetAsString(const StringValue** out_value) const;
  virtual bool GetAsBinary(const BinaryValue** out_value) const;
  virtual bool GetAsList(ListValue** out_value);
  virtual bool GetAsList(const ListValue** out_value) const;
  virtual bool GetAsDictionary(DictionaryValue** out_value);
  virtual bool GetAsDictionary(const DictionaryValue** out_value) const;

  std::unique_ptr<Value> DeepCopy() const;
  std::unique_ptr<Value> CreateDeepCopy() const { return DeepCopy(); }

  virtual bool Equals(const Value* other) const;
  // Either may be null; two nulls are equal.
  static bool Equals(const Value* a, const Value* b);

 protected:
  explicit Value(Type type);
  virtual Value* DeepCopyImpl() const;

 private:
  Type type_;
};

class FundamentalValue : public Value {
 public:
  explicit FundamentalValue(bool in_value);
  explicit FundamentalValue(int in_value);
  explicit FundamentalValue(double in_value);
  ~FundamentalValue() override;

  bool GetAsBoolean(bool* out_value) const override;
  bool GetAsInteger(int* out_value) const override;
  bool GetAsDouble(double* out_value) const override;
  bool Equals(const Value* other) const override;

 protected:
  Value* DeepCopyImpl() const override;

 private:
  union {
    bool boolean_value_;
    int integer_value_;
    double double_value_;
  };
};

class StringValue : public Value {
 public:
  explicit StringValue(const std::string& in_value);
  explicit StringValue(const char* in_value);
  explicit StringValue(const string16& in_value);
  ~StringValue() override;

  std::string* GetString() { return &value_; }
  const std::string& GetString() const { return value_; }

  bool GetAsString(std::string* out_value) const override;
  bool GetAsString(string16* out_value) const override;
  bool GetAsString(const StringValue** out_value) const override;
  bool Equals(const Value* other) const override;

 protected:
  Value* DeepCopyImpl() const override;

 private:
  std::string value_;
};

class BinaryValue : public Value {
 public:
  BinaryValue();
  BinaryValue(std::unique_ptr<char[]> buffer, size_t size);
  ~BinaryValue() override;

  static std::unique_ptr<BinaryValue> CreateWithCopiedBuffer(const char* buffer,
                                                             size_t size);

  size_t GetSize() const { return size_; }
  char* GetBuffer() { return buffer_.get(); }
  const char* GetBuffer() const { return buffer_.get(); }

  bool GetAsBinary(const BinaryValue** out_value) const override;
  bool Equals(const Value* other) const override;

 protected:
  Value* DeepCopyImpl() const override;

 private:
  std::unique_ptr<char[]> buffer_;
  size_t size_;
};

class DictionaryValue : public Value {
 public:
  DictionaryValue();
  ~DictionaryValue() override;

  bool GetAsDictionary(DictionaryValue** out_value) override;
  bool GetAsDictionary(const DictionaryValue** out_value) const override;

  // Literal key, no path expansion.
  bool HasKey(const std::string& key) const;

  size_t size() const { return dictionary_.size(); }
  bool empty() const { return dictionary_.empty(); }
  void Clear();

  void Set(const std::string& path, std::unique_ptr<Value> in_value);
  // Takes ownership of |in_value|.
  void Set(const std::string& path, Value* in_value);
  void SetBoolean(const std::string& path, bool in_value);
  void SetInteger(const std::string& path, int in_value);
  void SetDouble(const std::string& path, double in_value);
  void SetString(const std::string& path, const std::string& in_value);
  void SetString(const std::string& path, const char* in_value);
  void SetString(const std::string& path, const string16& in_value);

  void SetWithoutPathExpansion(const std::string& key,
                               std::unique_ptr<Value> in_value);
  void SetWithoutPathExpansion(const std::string& key, Value* in_value);
  void SetBooleanWithoutPathExpansion(const std::string& key, bool in_value);
  void SetIntegerWithoutPathExpansion(const std::string& key, int in_value);
  void SetDoubleWithoutPathExpansion(const std::string& key, double in_value);
  void SetStringWithoutPathExpansion(const std::string& key,
                                     const std::string& in_value);
  void SetStringWithoutPathExpansion(const std::string& key,
                                     const string16& in_value);

  // Each returns false when the path is missing or the type differs. The
  // out parameter may be null to test only.
  bool Get(const std::string& path, const Value** out_value) const;
  bool Get(const std::string& path, Value** out_value);
  bool GetBoolean(const std::string& path, bool* out_value) const;
  bool GetInteger(const std::string& path, int* out_value) const;
  bool GetDouble(const std::string& path, double* out_value) const;
  bool GetString(const std::string& path, std::string* out_value) const;
  bool GetString(const std::string& path, string16* out_value) const;
  // Only when the string is pure ASCII.
  bool GetStringASCII(const std::string& path, std::string* out_value) const;
  bool GetBinary(const std::string& path, const BinaryValue** out_value) const;
  bool GetDictionary(const std::string& path,
                     const DictionaryValue** out_value) const;
  bool GetDictionary(const std::string& path, DictionaryValue** out_value);
  bool GetList(const std::string& path, const ListValue** out_value) const;
  bool GetList(const std::string& path, ListValue** out_value);

  bool GetWithoutPathExpansion(const std::string& key,
                               const Value** out_value) const;
  bool GetWithoutPathExpansion(const std::string& key, Value** out_value);
  bool GetBooleanWithoutPathExpansion(const std::string& key,
                                      bool* out_value) const;
  bool GetIntegerWithoutPathExpansion(const std::string& key,
                                      int* out_value) const;
  bool GetDoubleWithoutPathExpansion(const std::string& key,
                                     double* out_value) const;
  bool GetStringWithoutPathExpansion(const std::string& key,
                                     std::string* out_value) const;
  bool GetStringWithoutPathExpansion(const std::string& key,
                                     string16* out_value) const;
  bool GetDictionaryWithoutPathExpansion(
      const std::string& key,
      const DictionaryValue** out_value) const;
  bool GetDictionaryWithoutPathExpansion(const std::string& key,
                                         DictionaryValue** out_value);
  bool GetListWithoutPathExpansion(const std::string& key,
                                   const ListValue** out_value) const;
  bool GetListWithoutPathExpansion(const std::string& key,
                                   ListValue** out_value);

  // Removes the value at |path|; hands it to |*out_value| when non-null.
  bool Remove(const std::string& path, std::unique_ptr<Value>* out_value);
  bool RemoveWithoutPathExpansion(const std::string& key,
                                  std::unique_ptr<Value>* out_value);
  // Like Remove(), then also removes dictionaries left empty on the path.
  bool RemovePath(const std::string& path, std::unique_ptr<Value>* out_value);

  // Copies every entry of |dictionary| into this one; nested dictionaries
  // are merged recursively, anything else replaces what was there.
  void MergeDictionary(const DictionaryValue* dictionary);

  void Swap(DictionaryValue* other);

  // Walks the entries in key order:
  //   for (DictionaryValue::Iterator it(dict); !it.IsAtEnd(); it.Advance())
  class Iterator {
   public:
    explicit Iterator(const DictionaryValue& target);
    ~Iterator();

    bool IsAtEnd() const { return it_ == target_.dictionary_.end(); }
    void Advance() { ++it_; }

    const std::string& key() const { return it_->first; }
    const Value& value() const { return *it_->second; }

   private:
    const DictionaryValue& target_;
    ValueMap::const_iterator it_;
  };

  typedef ValueMap::const_iterator const_iterator;
  const_iterator begin() const { return dictionary_.begin(); }
  const_iterator end() const { return dictionary_.end(); }

  std::unique_ptr<DictionaryValue> DeepCopy() const;
  std::unique_ptr<DictionaryValue> CreateDeepCopy() const { return DeepCopy(); }
  bool Equals(const Value* other) const override;

 protected:
  Value* DeepCopyImpl() const override;

 private:
  ValueMap dictionary_;
};

class ListValue : public Value {
 public:
  typedef ValueVector::iterator iterator;
  typedef ValueVector::const_iterator const_iterator;

  ListValue();
  ~ListValue() override;

  bool GetAsList(ListValue** out_value) override;
  bool GetAsList(const ListValue** out_value) const override;

  void Clear();
  size_t GetSize() const { return list_.size(); }
  bool empty() const { return list_.empty(); }

  // Replaces the element at |index|; a list too short is padded with nulls.
  // Returns false for a null |in_value|.
  bool Set(size_t index, std::unique_ptr<Value> in_value);
  bool Set(size_t index, Value* in_value);

  // Each returns false when |index| is out of range or the type differs.
  bool Get(size_t index, const Value** out_value) const;
  bool Get(size_t index, Value** out_value);
  bool GetBoolean(size_t index, bool* out_value) const;
  bool GetInteger(size_t index, int* out_value) const;
  bool GetDouble(size_t index, double* out_value) const;
  bool GetString(size_t index, std::string* out_value) const;
  bool GetString(size_t index, string16* out_value) const;
  bool GetBinary(size_t index, const BinaryValue** out_value) const;
  bool GetDictionary(size_t index, const DictionaryValue** out_value) const;
  bool GetDictionary(size_t index, DictionaryValue** out_value);
  bool GetList(size_t index, const ListValue** out_value) const;
  bool GetList(size_t index, ListValue** out_value);

  // Removes the element at |index| (handed to |*out_value| when non-null).
  bool Remove(size_t index, std::unique_ptr<Value>* out_value);
  // Removes the first element Equals() to |value|; its former index goes to
  // |*index| when non-null.
  bool Remove(const Value& value, size_t* index);
  iterator Erase(iterator iter, std::unique_ptr<Value>* out_value);

  void Append(std::unique_ptr<Value> in_value);
  // Takes ownership of |in_value|.
  void Append(Value* in_value);
  void AppendBoolean(bool in_value);
  void AppendInteger(int in_value);
  void AppendDouble(double in_value);
  void AppendString(const std::string& in_value);
  void AppendString(const char* in_value);
  void AppendString(const string16& in_value);
  void AppendStrings(const std::vector<std::string>& in_values);
  // Appends unless an Equals() element is present; returns whether it did.
  bool AppendIfNotPresent(std::unique_ptr<Value> in_value);
  // Inserts before |index| (<= size).
  bool Insert(size_t index, std::unique_ptr<Value> in_value);

  const_iterator Find(const Value& value) const;

  void Swap(ListValue* other);

  iterator begin() { return list_.begin(); }
  iterator end() { return list_.end(); }
  const_iterator begin() const { return list_.begin(); }
  const_iterator end() const { return list_.end(); }

  std::unique_ptr<ListValue> DeepCopy() const;
  std::unique_ptr<ListValue> CreateDeepCopy() const { return DeepCopy(); }
  bool Equals(const Value* other) const override;

 protected:
  Value* DeepCopyImpl() const override;

 private:
  ValueVector list_;
};

// Writes the JSON form.
std::ostream& operator<<(std::ostream& out, const Value& value);

}  // namespace base

#endif  // BASE_VALUES_H_
