// Copyright (c) The qv authors.

#include "url/url_replacements.h"

namespace url {

Replacements::Replacements() = default;
Replacements::~Replacements() = default;

}  // namespace url
