// Copyright (c) The qv authors.

#include "printing/common/print_messages.h"

PrintMsg_Print_Params::PrintMsg_Print_Params() = default;

void PrintMsg_Print_Params::Reset() {
  *this = PrintMsg_Print_Params();
}

bool PrintMsg_Print_Params::IsValid() const {
  // Default settings fail here: their sizes are empty and their cookie and dpi are zero. The last
  // test also refuses a dpi of exactly 1.0, while zero margins pass.
  return !page_size.IsEmpty() && !content_size.IsEmpty() &&
         !printable_area.IsEmpty() && document_cookie != 0 &&
         desired_dpi != 0 && min_shrink != 0 && max_shrink != 0 && dpi != 0 &&
         margin_top >= 0 && margin_left >= 0 && dpi > 1.0;
}

PrintMsg_PrintPages_Params::PrintMsg_PrintPages_Params() = default;

void PrintMsg_PrintPages_Params::Reset() {
  params.Reset();
  pages.clear();
}
