// The answers to the questions a worksheet of a document library asks its user; the program
// lends the questions in its application host (LibraryPrompts, sheetcore/program_services.h).
#pragma once

#include "sheetcore/program_services.h"

// The answers, as the dialogs' buttons number them.
enum LibraryAnswer : int {
  LIBRARY_CANCEL = 2,
  LIBRARY_OPEN_READ_ONLY = 1000,
  LIBRARY_CHECK_OUT = 1001,
  LIBRARY_CHECK_IN = 1003,
  LIBRARY_UNDO_CHECKOUT = 1004,
  LIBRARY_KEEP_CHECKED_OUT = 1005,
};
