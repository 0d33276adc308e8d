// The numbered texts of the resource centre.
#pragma once

namespace rc {

enum : unsigned {
  IDS_CENTRE_BOOK_MISSING = 300,
  IDS_SEARCH_FAILED = 350,
  IDS_TRIM_PAGE_CACHE = 351,
  IDS_BAD_BOOKMARKS = 352,
  IDS_HISTORY_ENTRY_SKIPPED = 353,
  IDS_SAVE_WORKSHEET_PAGE = 446,
  IDS_BAD_BOOK_VERSION = 448,
  IDS_BOOK_TOO_LARGE = 449,
  IDS_SEARCH_STATUS = 450,
  IDS_DELETE_ANNOTATIONS = 453,
  IDS_OPEN_OUTSIDE = 454,
  IDS_ADDRESS_LABEL = 16372,
  IDS_PREVIEW_FAILED = 61705,
};

// The text of a string number; empty for an unknown number.
const char* rescenter_string(unsigned id);

}  // namespace rc
