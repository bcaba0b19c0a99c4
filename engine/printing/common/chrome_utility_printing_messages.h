// Copyright (c) The qv authors.
// Printing between the browser and a utility process: message class
// ChromeUtilityPrintingMsgStart (91), control messages with fixed numbers.

#ifndef PRINTING_COMMON_CHROME_UTILITY_PRINTING_MESSAGES_H_
#define PRINTING_COMMON_CHROME_UTILITY_PRINTING_MESSAGES_H_

#include <stdint.h>

#include "ipc/ipc_base_param_traits.h"
#include "ipc/ipc_gfx_param_traits.h"
#include "ipc/ipc_message_macros.h"
#include "printing/pdf_render_settings.h"

IPC_STRUCT_TRAITS_BEGIN(printing::PdfRenderSettings)
IPC_STRUCT_TRAITS_MEMBER(area)
IPC_STRUCT_TRAITS_MEMBER(dpi)
IPC_STRUCT_TRAITS_MEMBER(autorotate)
IPC_STRUCT_TRAITS_END()

#undef IPC_MESSAGE_START
#define IPC_MESSAGE_START ChromeUtilityPrintingMsgStart

// Browser to utility: the PDF to render and how.
IPC_MESSAGE_CONTROL2_ID(ChromeUtilityMsg_RenderPDFPagesToMetafiles,
                        0x5B0060,
                        IPC::PlatformFileForTransit /* input PDF */,
                        printing::PdfRenderSettings)
// Browser to utility: render one page into |output|.
IPC_MESSAGE_CONTROL2_ID(ChromeUtilityMsg_RenderPDFPagesToMetafiles_GetPage,
                        0x5B0065,
                        int32_t /* page number */,
                        IPC::PlatformFileForTransit /* output */)
IPC_MESSAGE_CONTROL0_ID(ChromeUtilityMsg_RenderPDFPagesToMetafiles_Stop,
                        0x5B0068)

// Utility to browser: pages in the document (0: it did not load).
IPC_MESSAGE_CONTROL1_ID(
    ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageCount,
    0x5B0093,
    int32_t /* page count */)
IPC_MESSAGE_CONTROL2_ID(ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageDone,
                        0x5B0098,
                        bool /* success */,
                        float /* scale factor */)

#endif  // PRINTING_COMMON_CHROME_UTILITY_PRINTING_MESSAGES_H_
