#include "desktop/form_page_rules.h"

#include <QCheckBox>
#include <QString>
#include <QWidget>

#include "formcontrols/text_box_page_rule.h"

namespace desk {

namespace form_page_rules_detail {

void enable_field(QWidget* page, std::string_view name, bool multiline) {
  if (auto* field = page->findChild<QWidget*>(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()))))
    field->setEnabled(forms::text_box_page_field_enabled(name, multiline));
}

void enable_for(QWidget* page, bool multiline) {
  for (std::string_view name : forms::kMultilineOnlyFields) enable_field(page, name, multiline);
  enable_field(page, forms::kPasswordField, multiline);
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
