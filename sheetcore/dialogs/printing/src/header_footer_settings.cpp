#include "sheetdialogs/header_footer_settings.h"

#include <utility>

#include "sheetcore/document.h"
#include "sheetcore/document_host.h"
#include "sheetcore/framework_document.h"
#include "sheetcore/page_model.h"

HeaderFooterSettings HeaderFooterSettings::of(const tsPageModel& model) {
  HeaderFooterSettings s;
  for (int k = 0; k < 4; ++k) s.records[static_cast<size_t>(k)] = model.record(k);
  s.first_page_number = model.first_page_number();
  s.different_first_page = model.different_first_page();
  s.frame_body = model.frame_body();
  s.frame_header = model.frame_header();
  s.frame_footer = model.frame_footer();
  s.top_margin = model.top_margin();
  s.bottom_margin = model.bottom_margin();
  return s;
}

void HeaderFooterSettings::apply_to(tsPageModel& model) const {
  for (int k = 0; k < 4; ++k) model.record(k) = records[static_cast<size_t>(k)];
  model.set_first_page_number(first_page_number);
  model.set_different_first_page(different_first_page);
  model.set_frames(frame_body, frame_header, frame_footer);
  model.set_top_margin(top_margin);
  model.set_bottom_margin(bottom_margin);
}

namespace header_footer_undo {

class HeaderFooterUndoUnit final : public UndoUnit {
 public:
  HeaderFooterUndoUnit(docDocument& doc, HeaderFooterSettings kept) : doc_(doc), kept_(std::move(kept)) {}
  const char* name() const override { return "CHeaderFooterUndoUnit"; }
  std::string GetDescription() const override { return "Headers and Footers"; }

 protected:
  unsigned description_id() const override { return 0; }
  HRESULT Perform(UndoUnits&) override {
    tsPageModel* model = doc_.page_model();
    if (model == nullptr) return S_OK;
    HeaderFooterSettings now = HeaderFooterSettings::of(*model);
    kept_.apply_to(*model);
    kept_ = std::move(now);
    doc_.document_changed(1);
    return S_OK;
  }
  HRESULT CreateReverseUnit(UndoUnitPtr& out) override {
    out = std::make_shared<HeaderFooterUndoUnit>(doc_, kept_);
    return S_OK;
  }

 private:
  docDocument& doc_;
  HeaderFooterSettings kept_;
};

}  // namespace header_footer_undo

UndoUnitPtr create_header_footer_undo_unit(docDocument& doc, HeaderFooterSettings before) {
  return std::make_shared<header_footer_undo::HeaderFooterUndoUnit>(doc, std::move(before));
}

void record_header_footer_change(docDocument& doc, HeaderFooterSettings before) {
  if (doc.framework() != nullptr) doc.framework()->undo_manager().Add(create_header_footer_undo_unit(doc, std::move(before)));
}
