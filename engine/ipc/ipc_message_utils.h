// Copyright (c) The qv authors.
// Parameter traits of the built-in and standard-library types, and of records
// declared with the IPC_STRUCT macros. Traits of engine types live in their
// own headers (ipc_base_param_traits.h, ipc_gfx_param_traits.h) and are
// included here so that message headers need only this one.

#ifndef IPC_IPC_MESSAGE_UTILS_H_
#define IPC_IPC_MESSAGE_UTILS_H_

#include <stdint.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/pickle.h"
#include "ipc/ipc_message.h"
#include "ipc/ipc_param_traits.h"

namespace IPC {

// Integral and floating types -------------------------------------------------

template <>
struct ParamTraits<bool> {
  using param_type = bool;
  static void Write(Message* m, const param_type& p) { m->WriteBool(p); }
  static bool Read(const Message*, base::PickleIterator* iter, param_type* r) {
    return iter->ReadBool(r);
  }
  static void Log(const param_type& p, std::string* l) {
    l->append(p ? "true" : "false");
  }
};

// Integers travel as the fixed-size field that holds them: 32 bits up to int,
// 64 bits for long and long long.
template <class P>
struct IntegerParamTraits {
  using param_type = P;
  // The width follows sizeof(P), so long travels as 8 bytes where it is 64 bits wide and as 4
  // where it is 32 bits, as on Windows. Both ends of a channel must agree on it.
  static constexpr bool kWide = sizeof(P) > 4;
  // Narrow signed values are sign-extended by the cast: a signed char of -1 goes out as
  // 0xFFFFFFFF, which Read turns back into -1 through int32_t before its range check.
  static void Write(Message* m, const param_type& p) {
    if (kWide)
      m->WriteUInt64(static_cast<uint64_t>(p));
    else
      m->WriteUInt32(static_cast<uint32_t>(p));
  }
  static bool Read(const Message*, base::PickleIterator* iter, param_type* r) {
    if (kWide) {
      uint64_t v;
      if (!iter->ReadUInt64(&v))
        return false;
      *r = static_cast<P>(v);
      return true;
    }
    uint32_t v;
    if (!iter->ReadUInt32(&v))
      return false;
    // Narrow types must come back in range.
    if (sizeof(P) < 4) {
      // Signed and unsigned types need separate tests because the field arrives unsigned. For
      // signed char, 200 is above 127 and is refused, while 0xFFFFFFFF becomes -1 and passes. For
      // unsigned char, 255 passes and 256 is refused. Without this the final cast would silently
      // drop the upper bits.
      if (std::is_signed<P>::value) {
        int32_t sv = static_cast<int32_t>(v);
        if (sv < std::numeric_limits<P>::min() ||
            sv > std::numeric_limits<P>::max())
          return false;
      } else if (v > std::numeric_limits<P>::max()) {
        return false;
      }
    }
    *r = static_cast<P>(v);
    return true;
  }
  static void Log(const param_type& p, std::string* l) {
    // Character types are promoted to int here, so an unsigned char of 65 is logged as "65" and
    // not as the letter.
    l->append(std::to_string(p));
  }
};

// One specialization per built-in type, not per fixed-width alias: int32_t and the like are
// aliases of these and pick up the matching entry. Plain char is a distinct type in C++ and gets
// no entry from this list.
template <>
struct ParamTraits<signed char> : IntegerParamTraits<signed char> {};
template <>
struct ParamTraits<unsigned char> : IntegerParamTraits<unsigned char> {};
template <>
struct ParamTraits<short> : IntegerParamTraits<short> {};
template <>
struct ParamTraits<unsigned short> : IntegerParamTraits<unsigned short> {};
template <>
struct ParamTraits<int> : IntegerParamTraits<int> {};
template <>
struct ParamTraits<unsigned int> : IntegerParamTraits<unsigned int> {};
template <>
struct ParamTraits<long> : IntegerParamTraits<long> {};
template <>
struct ParamTraits<unsigned long> : IntegerParamTraits<unsigned long> {};
template <>
struct ParamTraits<long long> : IntegerParamTraits<long long> {};
template <>
struct ParamTraits<unsigned long long>
    : IntegerParamTraits<unsigned long long> {};

template <>
struct ParamTraits<float> {
  using param_type = float;
  static void Write(Message* m, const param_type& p) { m->WriteFloat(p); }
  static bool Read(const Message*, base::PickleIterator* iter, param_type* r) {
    return iter->ReadFloat(r);
  }
  static void Log(const param_type& p, std::string* l);
};

template <>
struct ParamTraits<double> {
  using param_type = double;
  static void Write(Message* m, const param_type& p) { m->WriteDouble(p); }
  static bool Read(const Message*, base::PickleIterator* iter, param_type* r) {
    return iter->ReadDouble(r);
  }
  static void Log(const param_type& p, std::string* l);
};

// Strings ---------------------------------------------------------------------

template <>
struct ParamTraits<std::string> {
  using param_type = std::string;
  static void Write(Message* m, const param_type& p) {
    // Write returns nothing, so a failure is recorded on the message itself, and the parameters
    // after this one are still written.
    if (!m->WriteString(p))
      m->set_write_error();
  }
  static bool Read(const Message*, base::PickleIterator* iter, param_type* r) {
    return iter->ReadString(r);
  }
  static void Log(const param_type& p, std::string* l);
};

template <>
struct ParamTraits<std::u16string> {
  using param_type = std::u16string;
  static void Write(Message* m, const param_type& p) {
    if (!m->WriteString16(p))
      m->set_write_error();
  }
  static bool Read(const Message*, base::PickleIterator* iter, param_type* r) {
    return iter->ReadString16(r);
  }
  static void Log(const param_type& p, std::string* l);
};

// Containers ------------------------------------------------------------------

// Byte vectors travel as one blob.
template <class B>
struct ByteVectorParamTraits {
  using param_type = std::vector<B>;
  static void Write(Message* m, const param_type& p) {
    // The size test must come first: the length is passed as an int, and || keeps the cast from
    // running on a size that does not fit. An oversized vector marks the message as failed instead
    // of sending a wrong length.
    if (p.size() > static_cast<size_t>(std::numeric_limits<int>::max()) ||
        !m->WriteData(reinterpret_cast<const char*>(p.data()),
                      static_cast<int>(p.size())))
      m->set_write_error();
  }
  static bool Read(const Message*, base::PickleIterator* iter, param_type* r) {
    const char* data;
    int length;
    if (!iter->ReadData(&data, &length))
      return false;
    // Copies the bytes, so the result owns its storage and does not depend on how long |data|
    // stays valid. Earlier contents of |r| are replaced.
    r->assign(reinterpret_cast<const B*>(data),
              reinterpret_cast<const B*>(data) + length);
    return true;
  }
  static void Log(const param_type& p, std::string* l) {
    l->append("<" + std::to_string(p.size()) + " bytes>");
  }
};

// These full specializations win over the general std::vector<P> below. Through that one, each
// unsigned char would take a whole 32-bit field, so 3 bytes of data would cost 12.
template <>
struct ParamTraits<std::vector<char>> : ByteVectorParamTraits<char> {};
template <>
struct ParamTraits<std::vector<unsigned char>>
    : ByteVectorParamTraits<unsigned char> {};

// Reads an element count, refusing counts that the remaining bytes cannot
// hold (every element takes at least one 4-byte field), so that a forged
// count never makes the reader allocate.
inline bool ReadElementCount(base::PickleIterator* iter, int* count) {
  if (!iter->ReadLength(count))
    return false;
  // With 40 bytes left, a count of 10 passes and 11 is refused; a count of 0 passes even at the
  // end of the message. The division rounds down, so 7 bytes allow one element. This relies on
  // element traits that write at least one field: an element type that writes nothing, such as an
  // empty tuple, can have its count refused here.
  return static_cast<size_t>(*count) <= iter->RemainingBytes() / 4;
}

template <>
struct ParamTraits<std::vector<bool>> {
  using param_type = std::vector<bool>;
  static void Write(Message* m, const param_type& p) {
    m->WriteInt(static_cast<int>(p.size()));
    for (bool b : p)
      m->WriteBool(b);
  }
  static bool Read(const Message*, base::PickleIterator* iter, param_type* r) {
    int count;
    if (!ReadElementCount(iter, &count))
      return false;
    r->resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      // std::vector<bool> packs its elements and hands out proxies, so there is no bool* to give
      // to ReadBool. Each value goes through a local, which is why this type has its own
      // specialization.
      bool b;
      if (!iter->ReadBool(&b))
        return false;
      (*r)[static_cast<size_t>(i)] = b;
    }
    return true;
  }
  static void Log(const param_type& p, std::string* l) {
    for (size_t i = 0; i < p.size(); ++i) {
      if (i)
        l->append(" ");
      l->append(p[i] ? "true" : "false");
    }
  }
};

template <class P>
struct ParamTraits<std::vector<P>> {
  using param_type = std::vector<P>;
  static void Write(Message* m, const param_type& p) {
    m->WriteInt(static_cast<int>(p.size()));
    for (const P& e : p)
      WriteParam(m, e);
  }
  static bool Read(const Message* m,
                   base::PickleIterator* iter,
                   param_type* r) {
    int count;
    if (!ReadElementCount(iter, &count))
      return false;
    // Clearing before the resize makes every element a fresh value-initialized P, so nothing from
    // an earlier use of |r| shows through. P must be default-constructible.
    r->clear();
    r->resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      // Stops at the first element that does not read and leaves |r| at its full size with the
      // rest still default values. Callers must not use the result after false.
      if (!ReadParam(m, iter, &(*r)[static_cast<size_t>(i)]))
        return false;
    }
    return true;
  }
  static void Log(const param_type& p, std::string* l) {
    for (size_t i = 0; i < p.size(); ++i) {
      if (i)
        l->append(" ");
      LogParam(p[i], l);
    }
  }
};

template <class P>
struct ParamTraits<std::set<P>> {
  using param_type = std::set<P>;
  static void Write(Message* m, const param_type& p) {
    m->WriteInt(static_cast<int>(p.size()));
    // A set iterates in sorted order, so equal sets produce their elements in the same order
    // whatever the order of insertion.
    for (const P& e : p)
      WriteParam(m, e);
  }
  static bool Read(const Message* m,
                   base::PickleIterator* iter,
                   param_type* r) {
    int count;
    if (!ReadElementCount(iter, &count))
      return false;
    r->clear();
    for (int i = 0; i < count; ++i) {
      P item;
      if (!ReadParam(m, iter, &item))
        return false;
      // Neither order nor uniqueness is checked on arrival. Elements 7, 5, 5 with a count of 3
      // read successfully and give the two-element set {5, 7}, so the size can be smaller than the
      // count sent.
      r->insert(std::move(item));
    }
    return true;
  }
  static void Log(const param_type& p, std::string* l) {
    l->append("<std::set>");
  }
};

template <class K, class V>
struct ParamTraits<std::map<K, V>> {
  using param_type = std::map<K, V>;
  static void Write(Message* m, const param_type& p) {
    m->WriteInt(static_cast<int>(p.size()));
    for (const auto& kv : p) {
      WriteParam(m, kv.first);
      WriteParam(m, kv.second);
    }
  }
  static bool Read(const Message* m,
                   base::PickleIterator* iter,
                   param_type* r) {
    int count;
    if (!ReadElementCount(iter, &count))
      return false;
    r->clear();
    for (int i = 0; i < count; ++i) {
      K k;
      if (!ReadParam(m, iter, &k))
        return false;
      // Creates the entry first and reads the value in place, so V must be default-constructible
      // and a failed read leaves the new key behind. A repeated key does not fail: its later value
      // is read over the earlier one.
      V& value = (*r)[k];
      if (!ReadParam(m, iter, &value))
        return false;
    }
    return true;
  }
  static void Log(const param_type& p, std::string* l) {
    l->append("<std::map>");
  }
};

template <class A, class B>
struct ParamTraits<std::pair<A, B>> {
  using param_type = std::pair<A, B>;
  static void Write(Message* m, const param_type& p) {
    WriteParam(m, p.first);
    WriteParam(m, p.second);
  }
  static bool Read(const Message* m,
                   base::PickleIterator* iter,
                   param_type* r) {
    // && runs left to right, matching the order in Write, and skips the second read once the first
    // has failed.
    return ReadParam(m, iter, &r->first) && ReadParam(m, iter, &r->second);
  }
  static void Log(const param_type& p, std::string* l) {
    l->append("(");
    LogParam(p.first, l);
    l->append(", ");
    LogParam(p.second, l);
    l->append(")");
  }
};

template <class... Ts>
struct ParamTraits<std::tuple<Ts...>> {
  using param_type = std::tuple<Ts...>;
  static void Write(Message* m, const param_type& p) {
    // The comma fold writes the elements in declaration order, which is therefore the wire order.
    // An empty tuple writes nothing.
    std::apply([m](const Ts&... e) { (WriteParam(m, e), ...); }, p);
  }
  static bool Read(const Message* m,
                   base::PickleIterator* iter,
                   param_type* r) {
    // The && fold reads in the same order and stops at the first failure. For an empty tuple it
    // yields true, which lets a message without parameters be dispatched.
    return std::apply(
        [m, iter](Ts&... e) { return (ReadParam(m, iter, &e) && ...); }, *r);
  }
  static void Log(const param_type& p, std::string* l) {
    bool first = true;
    // |first| is shared by the whole fold, so the separator goes before each element except the
    // first: a tuple of 3 and true logs as "3, true", without the parentheses that a pair gets.
    std::apply(
        [l, &first](const Ts&... e) {
          ((l->append(first ? "" : ", "), first = false, LogParam(e, l)), ...);
        },
        p);
  }
};

// Records ---------------------------------------------------------------------

// StructFields<T> lists the members of a record declared with IPC_STRUCT_BEGIN
// (the record carries its own list) or IPC_STRUCT_TRAITS_BEGIN (the list is an
// explicit specialization). Field<N> for N = 1, 2, ... applies a visitor to
// member N until Field<N>::kExists is false.
template <class T, class Enable = void>
struct StructFields {};

// Chosen only when T has a nested IpcStructTag_; for other types the substitution fails quietly
// and the empty primary template applies, unless an explicit specialization exists.
template <class T>
struct StructFields<T, std::void_t<typename T::IpcStructTag_>> {
  static constexpr bool kIsStruct = true;
  template <int N>
  using Field = typename T::template IpcField_<N, void>;
};

// Write, Read and Log share the walk in Each, so they cannot disagree on the order of the members.
// Reordering or inserting a member changes the wire format for both ends.
template <class P>
struct StructParamTraits {
  using param_type = P;
  using Fields = StructFields<P>;

  static void Write(Message* m, const param_type& p) {
    // The visitor returns true because Each takes false as a request to stop; Read uses that to
    // give up at the first member that fails.
    Each<1>(p, [m](const auto& member, const char*) {
      WriteParam(m, member);
      return true;
    });
  }
  static bool Read(const Message* m,
                   base::PickleIterator* iter,
                   param_type* r) {
    return Each<1>(*r, [m, iter](auto& member, const char*) {
      return ReadParam(m, iter, &member);
    });
  }
  static void Log(const param_type& p, std::string* l) {
    bool first = true;
    // Builds "name=value" pairs, for example "x=1, y=2" for a record with int members x and y.
    Each<1>(p, [l, &first](const auto& member, const char* name) {
      l->append(first ? "" : ", ");
      first = false;
      l->append(name);
      l->append("=");
      LogParam(member, l);
      return true;
    });
  }

 private:
  // S is deduced as const for Write and Log and as non-const for Read, so one walk serves both
  // directions.
  template <int N, class S, class F>
  static bool Each(S& s, const F& f) {
    using FieldN = typename Fields::template Field<N>;
    // This has to be if constexpr: with a plain if, Each<N + 1> would be instantiated without end.
    // For a record of two members, Each<1> and Each<2> visit them and Each<3> finds kExists false
    // and returns true.
    if constexpr (FieldN::kExists) {
      if (!FieldN::Apply(s, f))
        return false;
      return Each<N + 1>(s, f);
    } else {
      return true;
    }
  }
};

// Matches a type only if its StructFields has kIsStruct, which the empty primary template lacks.
// An explicit StructFields specialization must therefore be declared before the first use of
// ParamTraits<P>.
template <class P>
struct ParamTraits<P, std::void_t<decltype(StructFields<P>::kIsStruct)>>
    : StructParamTraits<P> {};

// Enumerations, declared with IPC_ENUM_TRAITS_MIN_MAX_VALUE: a value outside
// the declared range does not read.
template <class E, long long kMin, long long kMax>
struct EnumParamTraits {
  using param_type = E;
  static void Write(Message* m, const param_type& p) {
    m->WriteInt(static_cast<int>(p));
  }
  static bool Read(const Message*, base::PickleIterator* iter, param_type* r) {
    int value;
    // Both bounds are inclusive and only the range is tested. With bounds 0 and 3, the values -1
    // and 4 are refused, but 2 passes even if the enumeration has no enumerator for it, so a
    // switch on the result still has to cope with gaps.
    if (!iter->ReadInt(&value) || value < kMin || value > kMax)
      return false;
    *r = static_cast<E>(value);
    return true;
  }
  static void Log(const param_type& p, std::string* l) {
    l->append(std::to_string(static_cast<int>(p)));
  }
};

}  // namespace IPC

#include "ipc/ipc_base_param_traits.h"

#endif  // IPC_IPC_MESSAGE_UTILS_H_
