// How a navigation started: a core type in the low byte plus qualifier bits.

#ifndef CONTENT_PUBLIC_COMMON_PAGE_TRANSITION_TYPES_H_
#define CONTENT_PUBLIC_COMMON_PAGE_TRANSITION_TYPES_H_

#include <stdint.h>

namespace content {

// Packs how a navigation began into one 32-bit value: the low byte holds one core type, a number
// and not a set of flags, and the upper 24 bits hold qualifiers that can be combined. The helpers
// split, compare and join such values. The unsigned base type is needed because the highest
// qualifier, 0x80000000, does not fit a signed 32-bit int.
enum PageTransition : uint32_t {
  PAGE_TRANSITION_LINK = 0,
  PAGE_TRANSITION_TYPED = 1,
  PAGE_TRANSITION_AUTO_BOOKMARK = 2,
  PAGE_TRANSITION_AUTO_SUBFRAME = 3,
  PAGE_TRANSITION_MANUAL_SUBFRAME = 4,
  PAGE_TRANSITION_GENERATED = 5,
  PAGE_TRANSITION_AUTO_TOPLEVEL = 6,
  PAGE_TRANSITION_FORM_SUBMIT = 7,
  PAGE_TRANSITION_RELOAD = 8,
  PAGE_TRANSITION_KEYWORD = 9,
  PAGE_TRANSITION_KEYWORD_GENERATED = 10,
  PAGE_TRANSITION_LAST_CORE = PAGE_TRANSITION_KEYWORD_GENERATED,
  PAGE_TRANSITION_CORE_MASK = 0xFF,

  PAGE_TRANSITION_BLOCKED = 0x00800000,
  PAGE_TRANSITION_FORWARD_BACK = 0x01000000,
  PAGE_TRANSITION_FROM_ADDRESS_BAR = 0x02000000,
  PAGE_TRANSITION_HOME_PAGE = 0x04000000,
  PAGE_TRANSITION_FROM_API = 0x08000000,
  PAGE_TRANSITION_CHAIN_START = 0x10000000,
  PAGE_TRANSITION_CHAIN_END = 0x20000000,
  PAGE_TRANSITION_CLIENT_REDIRECT = 0x40000000,
  PAGE_TRANSITION_SERVER_REDIRECT = 0x80000000,
  PAGE_TRANSITION_QUALIFIER_MASK = 0xFFFFFF00,
};

inline PageTransition PageTransitionFromInt(uint32_t value) {
  return static_cast<PageTransition>(value);
}

inline PageTransition PageTransitionStripQualifier(PageTransition type) {
  return static_cast<PageTransition>(type & PAGE_TRANSITION_CORE_MASK);
}

// Both sides are stripped first, so qualifiers never affect the match: 0x02000001 (typed, from the
// address bar) matches PAGE_TRANSITION_TYPED.
inline bool PageTransitionCoreTypeIs(PageTransition lhs, PageTransition rhs) {
  return PageTransitionStripQualifier(lhs) == PageTransitionStripQualifier(rhs);
}

// The built-in | on these values yields an integer, which does not convert back to the enum
// implicitly.
inline PageTransition operator|(PageTransition lhs, PageTransition rhs) {
  return static_cast<PageTransition>(static_cast<uint32_t>(lhs) |
                                     static_cast<uint32_t>(rhs));
}

}  // namespace content

#endif  // CONTENT_PUBLIC_COMMON_PAGE_TRANSITION_TYPES_H_
