// Copyright (c) The qv authors.
// WebURL: URLs in the public API are the engine's GURL, so embedders pass
// them through without conversions.

#ifndef BLINK_PUBLIC_PLATFORM_WEB_URL_H_
#define BLINK_PUBLIC_PLATFORM_WEB_URL_H_

#include "url/gurl.h"

namespace blink {

using WebURL = GURL;

}  // namespace blink

#endif  // BLINK_PUBLIC_PLATFORM_WEB_URL_H_
