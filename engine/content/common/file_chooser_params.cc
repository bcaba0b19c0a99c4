/*
 * Defines FileChooserParams' constructors and destructor out of line, with plain memberwise
 * copying.
 */
#include "content/public/common/file_chooser_params.h"

namespace content {

FileChooserParams::FileChooserParams() = default;
FileChooserParams::FileChooserParams(const FileChooserParams& other) = default;
FileChooserParams::~FileChooserParams() = default;

}  // namespace content
