// The questions a worksheet of a document library asks its user: whether to check it out when
// it opens, what becomes of its check-out when it closes, and the check-in comment. The window
// layer sets them; without them nobody is asked: the worksheet opens read-only, its check-out
// stays as it is, and a check-in is cancelled (unless the application host asks for the comment).
#pragma once

#include <functional>
#include <string>

class IDAVResource;

// The answers, as the dialogs' buttons number them.
enum LibraryAnswer : int {
  LIBRARY_CANCEL = 2,
  LIBRARY_OPEN_READ_ONLY = 1000,
  LIBRARY_CHECK_OUT = 1001,
  LIBRARY_CHECK_IN = 1003,
  LIBRARY_UNDO_CHECKOUT = 1004,
  LIBRARY_KEEP_CHECKED_OUT = 1005,
};

struct LibraryPrompts {
  // The check-out question for the document's URL: LIBRARY_OPEN_READ_ONLY, LIBRARY_CHECK_OUT or
  // LIBRARY_CANCEL.
  std::function<int(const std::string& url)> checkout;
  // The check-in question on closing: LIBRARY_CHECK_IN, LIBRARY_UNDO_CHECKOUT,
  // LIBRARY_KEEP_CHECKED_OUT or LIBRARY_CANCEL. May throw DavError (the resource's questions).
  std::function<int(const std::string& url, IDAVResource& resource)> checkin;
  // The check-in comment form at `form_url`: true on OK with the comment and the choice to share
  // the new version publicly.
  std::function<bool(const std::string& form_url, std::string& comment, bool& publish)> checkin_form;
};

const LibraryPrompts& library_prompts();
void set_library_prompts(LibraryPrompts prompts);
void reset_library_prompts();
