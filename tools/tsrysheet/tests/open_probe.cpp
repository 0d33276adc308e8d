#include "open_probe.h"

#include <sstream>

#include "sheetcore/application_host.h"
#include "sheetcore/coordinate_space.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/page_bound.h"
#include "sheetcore/region.h"
#include "sheetcore/tessary_app.h"
#include "sheetcore/tessary_doc.h"
#include "tsrysheet/sheet_lines.h"

namespace tsrysheet::testing {
namespace {

class KeptTexts final : public HeadlessApplicationHost {
 public:
  explicit KeptTexts(std::vector<std::string>& texts) : texts_(texts) {}
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    texts_.push_back(box.text);
    return headless_answer(box.kind);
  }

 private:
  std::vector<std::string>& texts_;
};

}  // namespace

SheetProbe::SheetProbe(bool calculate)
    : calculate_(calculate), sheet_(std::make_unique<CTessaryDoc>(true, calculate)) {
  sheet_->set_unlisted(true);
}

SheetProbe::~SheetProbe() {
  if (docDocument* doc = sheet_->core()) doc->unload_compute_engine(false);
  sheet_->OnCloseDocument();
  sheet_.reset();
  CTessaryApp::reset();
}

OpenOutcome SheetProbe::open(const std::string& path) {
  OpenOutcome outcome;
  KeptTexts sink(outcome.messages);
  ApplicationHost* previous = attach_application_host(&sink);
  docDocument* doc = sheet_->core();
  outcome.opened = doc != nullptr && sheet_->OnOpenDocument(path.c_str());
  if (outcome.opened) {
    std::vector<docRegion*> all;
    doc->get_all_regions(all);
    outcome.regions = all.size();
    for (docRegion* r : all)
      if (!in_coordinate_space(r->getBox())) outcome.boxes_in_space = false;
    if (calculate_ && doc->engine() != nullptr) {
      doc->Recalculate();
      std::ostringstream lines;
      print_lines(*doc, lines);
      outcome.lines = lines.str();
    }
    doc->initialize_vert_boundary_array(true);
    doc->divide_into_pages(0);
    outcome.pages = doc->page_list().size();
    outcome.pages_cut_short = ::pages_cut_short(*doc);
  }
  sheet_->DeleteContents();
  sheet_->CloseFile();
  attach_application_host(previous);
  return outcome;
}

OpenOutcome open_and_probe(const std::string& path, bool calculate) { return SheetProbe(calculate).open(path); }

std::string broken_bounds(const OpenOutcome& outcome) {
  if (!outcome.opened) return outcome.messages.empty() ? "refused without a message" : "";
  if (!outcome.boxes_in_space) return "a region's box lies outside the coordinate space";
  if (outcome.pages > kMaxPages) return "more pages than the page bound";
  return {};
}

}  // namespace tsrysheet::testing
