// Parameter traits of the file chooser's records. FileChooserParams goes on
// the wire in member order: mode (int32), extract_directory, title,
// default_file_name, accept_types, type_filter_flag, initial_path.

#ifndef CONTENT_COMMON_FILE_CHOOSER_PARAM_TRAITS_H_
#define CONTENT_COMMON_FILE_CHOOSER_PARAM_TRAITS_H_

#include "content/public/common/file_chooser_params.h"
#include "ipc/ipc_base_param_traits.h"
#include "ipc/ipc_message_macros.h"
#include "ipc/ipc_message_utils.h"

IPC_ENUM_TRAITS_MAX_VALUE(content::FileChooserParams::Mode,
                          content::FileChooserParams::Save)

IPC_STRUCT_TRAITS_BEGIN(content::FileChooserParams)
IPC_STRUCT_TRAITS_MEMBER(mode)
IPC_STRUCT_TRAITS_MEMBER(extract_directory)
IPC_STRUCT_TRAITS_MEMBER(title)
IPC_STRUCT_TRAITS_MEMBER(default_file_name)
IPC_STRUCT_TRAITS_MEMBER(accept_types)
IPC_STRUCT_TRAITS_MEMBER(type_filter_flag)
IPC_STRUCT_TRAITS_MEMBER(initial_path)
IPC_STRUCT_TRAITS_END()

IPC_STRUCT_TRAITS_BEGIN(content::FileChooserFileInfo)
IPC_STRUCT_TRAITS_MEMBER(file_path)
IPC_STRUCT_TRAITS_MEMBER(display_name)
IPC_STRUCT_TRAITS_END()

#endif  // CONTENT_COMMON_FILE_CHOOSER_PARAM_TRAITS_H_
