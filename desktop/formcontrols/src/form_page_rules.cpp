#include "desktop/form_page_rules.h"

#include <QCheckBox>
#include <QWidget>

namespace desk {

namespace form_page_rules_detail {

// Fields of the text box page that only a multiline box has.
constexpr const char* kMultilineOnly[] = {"TextAlignment", "HorizontalScroll", "VerticalScroll", "AutoVScroll"};

void enable_for(QWidget* page, bool multiline) {
  for (const char* name : kMultilineOnly)
    if (auto* field = page->findChild<QWidget*>(name)) field->setEnabled(multiline);
  if (auto* password = page->findChild<QWidget*>("Password")) password->setEnabled(!multiline);
}

}  // namespace form_page_rules_detail

void apply_form_page_rules(QWidget* sheet) {
  if (sheet == nullptr) return;
  for (QCheckBox* multiline : sheet->findChildren<QCheckBox*>("Multiline")) {
    QWidget* page = multiline->parentWidget();
    // The text box page holds the alignment list beside the check box.
    if (page == nullptr || page->findChild<QWidget*>("TextAlignment") == nullptr) continue;
    form_page_rules_detail::enable_for(page, multiline->isChecked());
    QObject::connect(multiline, &QCheckBox::toggled, page,
                     [page](bool on) { form_page_rules_detail::enable_for(page, on); });
  }
}

}  // namespace desk
