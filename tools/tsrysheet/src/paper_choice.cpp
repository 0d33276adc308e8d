#include "tsrysheet/paper_choice.h"

#include "sheetcore/document.h"
#include "sheetcore/page_model.h"

namespace tsrysheet {

void use_paper(docDocument& doc, std::optional<short> paper, std::optional<bool> landscape) {
  if (!paper && !landscape) return;
  doc.create_page_model();
  tsPageModel& model = *doc.page_model();
  if (paper) model.set_paper_size(*paper);
  if (landscape) model.set_landscape(*landscape ? 1 : 0);
  // The printer's device follows the model's paper.
  model.page_setup(0, nullptr);
}

}  // namespace tsrysheet
