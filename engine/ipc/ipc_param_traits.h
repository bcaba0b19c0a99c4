// Copyright (c) The qv authors.
// ParamTraits<T> tells the IPC layer how to write a T into a message and read
// it back:
//   static void Write(Message* m, const param_type& p);
//   static bool Read(const Message* m, base::PickleIterator* iter,
//                    param_type* r);
//   static void Log(const param_type& p, std::string* l);
// Read returns false on malformed or truncated input; it never trusts a size
// it has read.

#ifndef IPC_IPC_PARAM_TRAITS_H_
#define IPC_IPC_PARAM_TRAITS_H_

#include <string>

namespace base {
class PickleIterator;
}

namespace IPC {

class Message;

template <class P, class Enable = void>
struct ParamTraits;

template <class P>
inline void WriteParam(Message* m, const P& p) {
  ParamTraits<P>::Write(m, p);
}

template <class P>
inline bool ReadParam(const Message* m, base::PickleIterator* iter, P* p) {
  return ParamTraits<P>::Read(m, iter, p);
}

template <class P>
inline void LogParam(const P& p, std::string* l) {
  ParamTraits<P>::Log(p, l);
}

}  // namespace IPC

#endif  // IPC_IPC_PARAM_TRAITS_H_
