// Copyright (c) The qv authors.
// Printing between a page's renderer and the browser: message class
// PrintMsgStart (41) with fixed numbers, and the records they carry. Fields
// travel in declaration order (see docs/printing.md).

#ifndef PRINTING_COMMON_PRINT_MESSAGES_H_
#define PRINTING_COMMON_PRINT_MESSAGES_H_

#include <stdint.h>

#include <vector>

#include "base/memory/shared_memory.h"
#include "base/strings/string16.h"
#include "base/values.h"
#include "ipc/ipc_base_param_traits.h"
#include "ipc/ipc_gfx_param_traits.h"
#include "ipc/ipc_message_macros.h"
#include "ui/gfx/geometry/rect.h"
#include "ui/gfx/geometry/size.h"

namespace printing {

// How content is scaled onto the paper; a reader refuses other values.
enum PrintScalingOption {
  NO_PRINT_SCALING = 0,
  FIT_TO_PRINTABLE_AREA = 1,
  SOURCE_SIZE = 2,
  PRINT_SCALING_OPTION_LAST = SOURCE_SIZE,
};

enum MarginType {
  DEFAULT_MARGINS = 0,
  NO_MARGINS = 1,
  PRINTABLE_AREA_MARGINS = 2,
  CUSTOM_MARGINS = 3,
  MARGIN_TYPE_LAST = CUSTOM_MARGINS,
};

}  // namespace printing

// The record and message macros keep their own indentation.
// clang-format off
IPC_ENUM_TRAITS_MAX_VALUE(printing::PrintScalingOption,
                          printing::PRINT_SCALING_OPTION_LAST)
IPC_ENUM_TRAITS_MAX_VALUE(printing::MarginType, printing::MARGIN_TYPE_LAST)

// One print job's page geometry and options, in printer device units.
struct PrintMsg_Print_Params {
  PrintMsg_Print_Params();
  // Back to the defaults below.
  void Reset();
  // Whether a job can be printed with these settings.
  bool IsValid() const;

  gfx::Size page_size;
  gfx::Size content_size;
  gfx::Rect printable_area;
  int32_t margin_top = 0;
  int32_t margin_left = 0;
  double dpi = 0;
  double min_shrink = 0;
  double max_shrink = 0;
  int32_t desired_dpi = 0;
  int32_t document_cookie = 0;
  bool selection_only = false;
  bool supports_alpha_blend = false;
  int32_t preview_ui_id = -1;
  int32_t preview_request_id = 0;
  bool is_first_request = false;
  printing::PrintScalingOption print_scaling_option = printing::SOURCE_SIZE;
  bool print_to_pdf = false;
  bool display_header_footer = false;
  base::string16 title;
  base::string16 url;
  bool should_print_backgrounds = false;
};

IPC_STRUCT_TRAITS_BEGIN(PrintMsg_Print_Params)
  IPC_STRUCT_TRAITS_MEMBER(page_size)
  IPC_STRUCT_TRAITS_MEMBER(content_size)
  IPC_STRUCT_TRAITS_MEMBER(printable_area)
  IPC_STRUCT_TRAITS_MEMBER(margin_top)
  IPC_STRUCT_TRAITS_MEMBER(margin_left)
  IPC_STRUCT_TRAITS_MEMBER(dpi)
  IPC_STRUCT_TRAITS_MEMBER(min_shrink)
  IPC_STRUCT_TRAITS_MEMBER(max_shrink)
  IPC_STRUCT_TRAITS_MEMBER(desired_dpi)
  IPC_STRUCT_TRAITS_MEMBER(document_cookie)
  IPC_STRUCT_TRAITS_MEMBER(selection_only)
  IPC_STRUCT_TRAITS_MEMBER(supports_alpha_blend)
  IPC_STRUCT_TRAITS_MEMBER(preview_ui_id)
  IPC_STRUCT_TRAITS_MEMBER(preview_request_id)
  IPC_STRUCT_TRAITS_MEMBER(is_first_request)
  IPC_STRUCT_TRAITS_MEMBER(print_scaling_option)
  IPC_STRUCT_TRAITS_MEMBER(print_to_pdf)
  IPC_STRUCT_TRAITS_MEMBER(display_header_footer)
  IPC_STRUCT_TRAITS_MEMBER(title)
  IPC_STRUCT_TRAITS_MEMBER(url)
  IPC_STRUCT_TRAITS_MEMBER(should_print_backgrounds)
IPC_STRUCT_TRAITS_END()

// The settings and the 0-based pages to print (empty: all).
struct PrintMsg_PrintPages_Params {
  PrintMsg_PrintPages_Params();
  void Reset();

  PrintMsg_Print_Params params;
  std::vector<int32_t> pages;
};

IPC_STRUCT_TRAITS_BEGIN(PrintMsg_PrintPages_Params)
  IPC_STRUCT_TRAITS_MEMBER(params)
  IPC_STRUCT_TRAITS_MEMBER(pages)
IPC_STRUCT_TRAITS_END()

// One page of a job; the renderer's own.
struct PrintMsg_PrintPage_Params {
  PrintMsg_Print_Params params;
  int32_t page_number = 0;
};

IPC_STRUCT_TRAITS_BEGIN(PrintMsg_PrintPage_Params)
  IPC_STRUCT_TRAITS_MEMBER(params)
  IPC_STRUCT_TRAITS_MEMBER(page_number)
IPC_STRUCT_TRAITS_END()

// What the renderer tells the browser before the print dialog.
IPC_STRUCT_BEGIN(PrintHostMsg_ScriptedPrint_Params)
  IPC_STRUCT_MEMBER(int32_t, cookie, 0)
  IPC_STRUCT_MEMBER(int32_t, expected_pages_count, 0)
  IPC_STRUCT_MEMBER(bool, has_selection, false)
  IPC_STRUCT_MEMBER(bool, is_scripted, false)
  IPC_STRUCT_MEMBER(printing::MarginType, margin_type, printing::DEFAULT_MARGINS)
IPC_STRUCT_END()

// One printed page. The metafile's data is the shared memory section that
// DuplicateSection made valid in the browser; only a job's first page
// carries it (-1 afterwards).
IPC_STRUCT_BEGIN(PrintHostMsg_DidPrintPage_Params)
  IPC_STRUCT_MEMBER(int32_t, metafile_data_handle, -1)
  IPC_STRUCT_MEMBER(uint32_t, data_size, 0)
  IPC_STRUCT_MEMBER(int32_t, document_cookie, 0)
  IPC_STRUCT_MEMBER(int32_t, page_number, 0)
  IPC_STRUCT_MEMBER(gfx::Size, page_size)
  IPC_STRUCT_MEMBER(gfx::Rect, content_area)
IPC_STRUCT_END()

// Records of the preview messages, whose ids are reserved.
IPC_STRUCT_BEGIN(PrintHostMsg_DidGetPreviewPageCount_Params)
  IPC_STRUCT_MEMBER(int32_t, document_cookie, 0)
  IPC_STRUCT_MEMBER(int32_t, page_count, 0)
  IPC_STRUCT_MEMBER(bool, is_modifiable, false)
  IPC_STRUCT_MEMBER(int32_t, preview_request_id, 0)
  IPC_STRUCT_MEMBER(bool, clear_preview_data, false)
IPC_STRUCT_END()

IPC_STRUCT_BEGIN(PrintHostMsg_DidPreviewPage_Params)
  IPC_STRUCT_MEMBER(int32_t, metafile_data_handle, -1)
  IPC_STRUCT_MEMBER(uint32_t, data_size, 0)
  IPC_STRUCT_MEMBER(int32_t, page_number, 0)
  IPC_STRUCT_MEMBER(int32_t, preview_request_id, 0)
IPC_STRUCT_END()

IPC_STRUCT_BEGIN(PrintHostMsg_DidPreviewDocument_Params)
  IPC_STRUCT_MEMBER(int32_t, metafile_data_handle, -1)
  IPC_STRUCT_MEMBER(uint32_t, data_size, 0)
  IPC_STRUCT_MEMBER(int32_t, document_cookie, 0)
  IPC_STRUCT_MEMBER(int32_t, expected_pages_count, 0)
  IPC_STRUCT_MEMBER(bool, modifiable, false)
  IPC_STRUCT_MEMBER(int32_t, preview_request_id, 0)
IPC_STRUCT_END()

IPC_STRUCT_BEGIN(PrintHostMsg_RequestPrintPreview_Params)
  IPC_STRUCT_MEMBER(bool, is_modifiable, false)
  IPC_STRUCT_MEMBER(bool, webnode_only, false)
  IPC_STRUCT_MEMBER(bool, has_selection, false)
  IPC_STRUCT_MEMBER(bool, selection_only, false)
IPC_STRUCT_END()

IPC_STRUCT_BEGIN(PageSizeMargins)
  IPC_STRUCT_MEMBER(double, content_width, 0)
  IPC_STRUCT_MEMBER(double, content_height, 0)
  IPC_STRUCT_MEMBER(double, margin_left, 0)
  IPC_STRUCT_MEMBER(double, margin_right, 0)
  IPC_STRUCT_MEMBER(double, margin_top, 0)
  IPC_STRUCT_MEMBER(double, margin_bottom, 0)
IPC_STRUCT_END()

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START PrintMsgStart

// Browser to renderer, routed to the page's view.
IPC_MESSAGE_ROUTED1_ID(PrintMsg_InitiatePrintPreview, 0x290136, bool)
IPC_MESSAGE_ROUTED1_ID(PrintMsg_PrintForPrintPreview,
                       0x290140,
                       base::DictionaryValue)
IPC_MESSAGE_ROUTED0_ID(PrintMsg_PrintPages, 0x290145)
IPC_MESSAGE_ROUTED0_ID(PrintMsg_PrintForSystemDialog, 0x290148)
IPC_MESSAGE_ROUTED1_ID(PrintMsg_PrintingDone, 0x29014D, bool /* success */)
IPC_MESSAGE_ROUTED1_ID(PrintMsg_SetScriptedPrintingBlocked,
                       0x290151,
                       bool /* blocked */)
IPC_MESSAGE_ROUTED1_ID(PrintMsg_PrintPreview, 0x290157, base::DictionaryValue)

// Renderer to browser, routed to the page's view.
IPC_SYNC_MESSAGE_ROUTED1_1_ID(PrintHostMsg_DuplicateSection,
                              0x290160,
                              base::SharedMemoryHandle /* in the renderer */,
                              int32_t /* the section in the browser */)
IPC_SYNC_MESSAGE_ROUTED0_1_ID(PrintHostMsg_IsPrintingEnabled,
                              0x290165,
                              bool /* enabled */)
IPC_MESSAGE_ROUTED2_ID(PrintHostMsg_DidGetPrintedPagesCount,
                       0x29016B,
                       int32_t /* cookie */,
                       int32_t /* pages */)
IPC_MESSAGE_ROUTED1_ID(PrintHostMsg_DidGetDocumentCookie,
                       0x29016F,
                       int32_t /* cookie */)
IPC_MESSAGE_ROUTED0_ID(PrintHostMsg_DidShowPrintDialog, 0x290172)
IPC_MESSAGE_ROUTED1_ID(PrintHostMsg_DidPrintPage,
                       0x290178,
                       PrintHostMsg_DidPrintPage_Params)
IPC_SYNC_MESSAGE_ROUTED0_1_ID(PrintHostMsg_GetDefaultPrintSettings,
                              0x29017C,
                              PrintMsg_Print_Params)
IPC_SYNC_MESSAGE_ROUTED2_2_ID(PrintHostMsg_UpdatePrintSettings,
                              0x290184,
                              int32_t /* cookie */,
                              base::DictionaryValue /* job settings */,
                              PrintMsg_PrintPages_Params,
                              bool /* cancelled */)
IPC_SYNC_MESSAGE_ROUTED1_1_ID(PrintHostMsg_ScriptedPrint,
                              0x29018D,
                              PrintHostMsg_ScriptedPrint_Params,
                              PrintMsg_PrintPages_Params)
IPC_MESSAGE_ROUTED0_ID(PrintHostMsg_ShowInvalidPrinterSettingsError, 0x2901AC)
IPC_MESSAGE_ROUTED1_ID(PrintHostMsg_PrintingFailed, 0x2901B6, int32_t)

// Preview, renderer to browser: neither sent nor handled here.
IPC_MESSAGE_ROUTED1_ID(PrintHostMsg_RequestPrintPreview,
                       0x290191,
                       PrintHostMsg_RequestPrintPreview_Params)
IPC_MESSAGE_ROUTED1_ID(PrintHostMsg_DidGetPreviewPageCount,
                       0x290195,
                       PrintHostMsg_DidGetPreviewPageCount_Params)
IPC_MESSAGE_ROUTED3_ID(PrintHostMsg_DidGetDefaultPageLayout,
                       0x29019F,
                       PageSizeMargins,
                       gfx::Rect /* printable area */,
                       bool /* has custom page size style */)
IPC_MESSAGE_ROUTED1_ID(PrintHostMsg_DidPreviewPage,
                       0x2901A3,
                       PrintHostMsg_DidPreviewPage_Params)
IPC_SYNC_MESSAGE_ROUTED2_1_ID(PrintHostMsg_CheckForCancel,
                              0x2901A9,
                              int32_t /* preview ui id */,
                              int32_t /* preview request id */,
                              bool /* cancel */)
IPC_MESSAGE_ROUTED1_ID(PrintHostMsg_MetafileReadyForPrinting,
                       0x2901B2,
                       PrintHostMsg_DidPreviewDocument_Params)
IPC_MESSAGE_ROUTED1_ID(PrintHostMsg_PrintPreviewFailed, 0x2901BA, int32_t)
IPC_MESSAGE_ROUTED1_ID(PrintHostMsg_PrintPreviewCancelled, 0x2901BE, int32_t)
IPC_MESSAGE_ROUTED1_ID(PrintHostMsg_PrintPreviewInvalidPrinterSettings,
                       0x2901C4,
                       int32_t)
IPC_SYNC_MESSAGE_ROUTED0_0_ID(PrintHostMsg_SetupScriptedPrintPreview, 0x2901C8)
IPC_MESSAGE_ROUTED1_ID(PrintHostMsg_ShowScriptedPrintPreview, 0x2901CD, bool)
IPC_MESSAGE_ROUTED0_ID(PrintHostMsg_SetOptionsFromDocument, 0x2901D1)

// clang-format on

#endif  // PRINTING_COMMON_PRINT_MESSAGES_H_
