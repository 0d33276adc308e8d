// The statistics script's name pages follow the port counts typed on its script page before the
// sheet is applied: the name edits of ports beyond the typed count are greyed; the graph's type
// page gets its Choose button.
#include <QLineEdit>
#include <QString>
#include <utility>

#include "desktop/graph_type_chooser.h"
#include "desktop/property_page_rules.h"
#include "desktop/statistics_windows.h"
#include "statslink/statistics_dialogs.h"

namespace desk {
namespace statistics_page_rule_detail {

// A count outside 0 to the port limit counts as 1, as the spin's position does.
int typed_port_count(const QString& text) {
  bool number = false;
  const int n = text.trimmed().toInt(&number);
  return number && n >= 0 && n <= statslink::kScriptPortLimit ? n : 1;
}

void follow_port_counts(QWidget* sheet) {
  for (const auto& [count_name, prefix] : {std::pair{"Inputs", "InputName"}, std::pair{"Outputs", "OutputName"}}) {
    auto* count = sheet->findChild<QLineEdit*>(count_name);
    if (count == nullptr || sheet->findChild<QWidget*>(QString(prefix) + "0") == nullptr) continue;
    const QString names = prefix;
    QObject::connect(count, &QLineEdit::textChanged, sheet, [sheet, names](const QString& text) {
      const int n = typed_port_count(text);
      for (int k = 0; k < statslink::kScriptPortLimit; ++k)
        if (auto* edit = sheet->findChild<QWidget*>(names + QString::number(k))) edit->setEnabled(n >= k + 1);
    });
  }
}

}  // namespace statistics_page_rule_detail

void install_statistics_page_rule() {
  set_property_page_rule("statistics port names",
                         [](QWidget* sheet) { statistics_page_rule_detail::follow_port_counts(sheet); });
  set_property_page_rule("statistics graph type", [](QWidget* sheet) { offer_graph_type_choice(sheet); });
}

}  // namespace desk
