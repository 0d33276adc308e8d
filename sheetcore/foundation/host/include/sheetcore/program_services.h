// What the program's windows lend the worksheet library beyond the application host's own
// calls, grouped by concern. Each application host keeps its own table among the services its
// windows offer (sheetcore/site_services.h); a member left empty means the program has no such
// window, and the library does without it as each member says.
#pragma once

#include <functional>
#include <memory>
#include <string>

class ApplicationHost;
class COleDocItem;
class IDAVResource;
class WorksheetConsent;
class docDocumentView;
class shpBox;

// The questions a worksheet of a document library asks its user: whether to check it out when
// it opens, what becomes of its check-out when it closes, and the check-in comment
// (webdav/library_prompts.h numbers the answers). Without them nobody is asked: the worksheet
// opens read-only, its check-out stays as it is, and a check-in is cancelled (unless the
// application host asks for the comment).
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

// Embedded objects opened by a program of their kind.
struct EmbeddedObjectWindows {
  // What a double click on an embedded object runs; empty: the region is entered as any other.
  std::function<void(COleDocItem& item)> open;
  // Whether a program here can open the object; empty: none can, and the object offers no verbs.
  std::function<bool(const COleDocItem& item)> can_open;
};

// Hands `attachment` (a saved copy alone in a private folder of its own) to the mail program as
// the attachment of a new message. Answers empty once it is handed over: the folder is the
// hand-off's from then on, and a later refusal is the hand-off's to tell and clean up. Otherwise
// it answers the reason to show, and the caller removes the folder.
using MailHandoff = std::function<std::string(const std::string& attachment)>;

// A window that takes the rectangle a drag draws over a worksheet (the animation window): while
// it watches, a drag over the worksheet draws a band that selects nothing, and the band goes to
// it when the drag ends. Empty: drags select regions as always.
struct BandWatcher {
  // Whether a window takes the band now.
  std::function<bool()> watching;
  // The band (document coordinates) and the view it was drawn in (null when not the focused
  // view of the document).
  std::function<void(const shpBox& band, docDocumentView* view)> take;
};

struct ProgramServices {
  // File > Send Mail; empty: no mail program can be reached.
  MailHandoff hand_to_mail;
  LibraryPrompts library;
  EmbeddedObjectWindows embedded_objects;
  // Unloads the animation library the program loaded, when the library closes; empty: none.
  std::function<void()> unload_animation;
  BandWatcher band_watcher;
  // Asks the user about a worksheet's requests beyond its folder: called during the calculation
  // when its first request starts waiting, it asks later and gives the answer
  // (WorksheetConsent::answer). Empty: nobody is asked, and such requests are refused.
  std::function<void(std::weak_ptr<WorksheetConsent>)> ask_consent;
};

// The table `host` keeps, made on first use; null for a host that keeps no site services.
ProgramServices* program_services_of(ApplicationHost& host);
// The attached application host's table; an empty one when it keeps none.
const ProgramServices& attached_program_services();
