// Copyright (c) The qv authors.
// Container helpers of the older code base.

#ifndef BASE_STL_UTIL_H_
#define BASE_STL_UTIL_H_

#include <algorithm>
#include <string>

namespace base {

template <typename Collection, typename Key>
bool ContainsKey(const Collection& collection, const Key& key) {
  return collection.find(key) != collection.end();
}

template <typename Collection, typename Value>
bool ContainsValue(const Collection& collection, const Value& value) {
  return std::find(collection.begin(), collection.end(), value) !=
         collection.end();
}

// Deletes the pointers held by a container of owning raw pointers, then
// clears it.
template <class T>
void STLDeleteElements(T* container) {
  if (!container)
    return;
  for (auto* element : *container)
    delete element;
  container->clear();
}

// Same for the values of a map.
template <class T>
void STLDeleteValues(T* container) {
  if (!container)
    return;
  for (auto& entry : *container)
    delete entry.second;
  container->clear();
}

// Writable access to a string's buffer after resizing it to |length_with_null|
// - 1 characters.
template <class String>
typename String::value_type* WriteInto(String* str, size_t length_with_null) {
  str->reserve(length_with_null);
  str->resize(length_with_null - 1);
  return &((*str)[0]);
}

template <typename T>
const typename T::value_type* vector_as_array(const T* v) {
  return v->empty() ? nullptr : &*v->begin();
}

template <typename T>
typename T::value_type* vector_as_array(T* v) {
  return v->empty() ? nullptr : &*v->begin();
}

}  // namespace base

#endif  // BASE_STL_UTIL_H_
