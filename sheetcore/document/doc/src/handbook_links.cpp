// Handbook links: pop-ups and go-to links of a worksheet rewritten as file links when a
// handbook is built, and scrolling to the regions that came with a handbook page.
#include <string>
#include <vector>

#include "locators/locator.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/document.h"
#include "sheetcore/view_of_document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/region_attributes_of.h"

namespace {

// Whether the last part of a path (after its last separator) has an extension.
bool has_extension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t separator = path.find_last_of("\\/");
  return dot != std::string::npos && (separator == std::string::npos || dot > separator);
}

// The attribute becomes a link to `target`; an empty target gives an empty link.
void link_to(docRegionAttribute& a, const std::string& target) {
  a.set_locator(target.empty() ? Locator() : Locator(target));
}

// The acting attributes of `kind` of the worksheet's regions, those inside areas included.
std::vector<docRegionAttribute*> attributes_of_kind(docDocument& doc, int kind) {
  std::vector<docRegion*> regions;
  doc.deep_regions(regions);
  std::vector<docRegionAttribute*> found;
  for (docRegion* r : regions)
    if (docRegionAttribute* a = acting_attribute(*r, false); a != nullptr && a->kind() == kind) found.push_back(a);
  return found;
}

}  // namespace

int docDocument::FixupHandbookPopups(const std::string& prefix) {
  int rewritten = 0;
  for (docRegionAttribute* a : attributes_of_kind(*this, RC_POPUP)) {
    // A pop-up rewritten before keeps its link.
    if (!a->command_text().has_value() && a->get_locator() != nullptr) continue;
    const std::string command = a->command();
    std::string target;
    if (!command.empty()) target = prefix + (command.rfind("popups\\", 0) == 0 ? "" : "popups") + command;
    link_to(*a, target);
    a->set_command_text(nullptr);
    rewritten = 1;
  }
  return rewritten;
}

int docDocument::ConvertGotoToLink(const std::map<std::string, std::string>& targets) {
  int converted = 0;
  for (docRegionAttribute* a : attributes_of_kind(*this, RC_GOTO)) {
    const std::string command = a->command();
    std::string target;
    if (has_extension(command)) {
      const auto path = targets.find("__PATH__");
      target = (path != targets.end() ? path->second : std::string()) + command;
    } else if (!command.empty()) {
      const auto named = targets.find(command);
      if (named == targets.end()) continue;
      target = named->second;
    }
    a->set_command(RC_LINK);
    link_to(*a, target);
    converted = 1;
  }
  if (converted == 0) return 0;
  // The handbook page keeps its links: the worksheet is saved to its own file.
  std::unique_ptr<ItsCommitFile> file;
  try {
    file.reset(ItsFile::NewLocatorFileForWrite(file_name_));
  } catch (...) {
    show_error("File System Error");
    return converted;
  }
  try {
    write(*file, &file_name_, 31100);
    file->Commit();
  } catch (...) {
    show_error("Serialization Failed");
  }
  return converted;
}

void docDocument::move_to_nth_orig_reg(int n) {
  if (n <= 0) return;
  int counted = 0;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    if (r->GetFlag(RF_USER_ADDED) != 0) continue;
    if (++counted < n) continue;
    if (ViewOfDocument* view = first_view(); view != nullptr) view->show_from({view->shown_at().origin.x, r->getBox().top()});
    UpdateAllViews(HINT_RESULTS);
    return;
  }
}
