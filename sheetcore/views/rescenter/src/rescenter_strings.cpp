#include "rescenter/rescenter_strings.h"

namespace rc {

const char* rescenter_string(unsigned id) {
  static constexpr struct {
    unsigned id;
    const char* text;
  } kRescenterStrings[] = {
      {IDS_CENTRE_BOOK_MISSING,
       "The resource centre's e-book (zudaro.hbk beside the program, or the file the setting "
       "\"Resource Center\"/\"Zudaro\" names) could not be found."},
      {IDS_SEARCH_FAILED, "The search window could not be opened."},
      {IDS_TRIM_PAGE_CACHE,
       "Too many changed pages are kept. The oldest changes will be lost. Do you want to continue?"},
      {IDS_BAD_BOOKMARKS, "The bookmark file is damaged and could not be read completely."},
      {IDS_HISTORY_ENTRY_SKIPPED, "An address longer than 255 characters was not saved in the address history."},
      {IDS_SAVE_WORKSHEET_PAGE, "This worksheet has changed. Do you want to save a copy of it?"},
      {IDS_BAD_BOOK_VERSION, "This e-book file cannot be read: it has no version line of version 3 or later."},
      {IDS_BOOK_TOO_LARGE, "This e-book file cannot be read: it is too large or names too many pages."},
      {IDS_SEARCH_STATUS, "%d references to \"%s\""},
      {IDS_DELETE_ANNOTATIONS, "Your annotations will be deleted. Do you want to continue?"},
      {IDS_OPEN_OUTSIDE, "This link leads outside the e-book. Do you want to open it with another program?"},
      {IDS_ADDRESS_LABEL, "Address"},
      {IDS_PREVIEW_FAILED, "The print preview could not be started."},
  };
  for (const auto& row : kRescenterStrings)
    if (row.id == id) return row.text;
  return "";
}

}  // namespace rc
