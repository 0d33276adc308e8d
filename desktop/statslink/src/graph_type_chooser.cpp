#include "desktop/graph_type_chooser.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>
#include <utility>

#include "desktop/dialog_buttons.h"
#include "desktop/graph_type_choice.h"
#include "desktop/labelled_field.h"
#include "platform/com_object.h"
#include "sheetcore/site_services.h"
#include "statslink/statistics_dialogs.h"

namespace desk {
namespace graph_type_chooser_detail {

// A list of the known types with `current` chosen; a text the graph does not know stays in the
// list (last) so that OK keeps it.
QListWidget* type_list(std::span<const char* const> known, const QString& current, QWidget* parent) {
  auto* list = new QListWidget(parent);
  for (const char* type : known) list->addItem(QString::fromUtf8(type));
  auto found = list->findItems(current, Qt::MatchExactly);
  if (found.isEmpty() && !current.isEmpty()) {
    list->addItem(current);
    found = list->findItems(current, Qt::MatchExactly);
  }
  list->setCurrentItem(found.isEmpty() ? list->item(0) : found.front());
  return list;
}

QString chosen_text(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item != nullptr ? item->text() : QString();
}

// The edit takes the text as if typed, so the sheet applies it with the page.
void put_typed(QLineEdit* edit, const QString& text) {
  if (edit->text() == text) return;
  edit->setText(text);
  Q_EMIT edit->textEdited(text);
}

class LentGraphTypeChoice final : public ts::ComObject<LentGraphTypeChoice, IGraphTypeChoice> {
 public:
  bool CanChooseGraphType() override { return statslink::statistics_program_found(); }
  HRESULT ChooseGraphType(std::string* axis, std::string* plot, QWidget* parent) override {
    if (axis == nullptr || plot == nullptr) return E_POINTER;
    if (!CanChooseGraphType()) return S_FALSE;
    GraphTypeChooser chooser(QString::fromStdString(*axis), QString::fromStdString(*plot), parent);
    if (chooser.exec() != QDialog::Accepted) return S_FALSE;
    *axis = chooser.axis().toStdString();
    *plot = chooser.plot().toStdString();
    return S_OK;
  }
};

}  // namespace graph_type_chooser_detail

GraphTypeChooser::GraphTypeChooser(const QString& axis, const QString& plot, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Graph Type"));
  auto* layout = new QVBoxLayout(this);
  axis_ = graph_type_chooser_detail::type_list(statslink::kGraphAxisTypes, axis, this);
  axis_->setObjectName(QStringLiteral("AxisTypes"));
  plot_ = graph_type_chooser_detail::type_list(statslink::kGraphPlotTypes, plot, this);
  plot_->setObjectName(QStringLiteral("PlotTypes"));
  layout->addLayout(labelled_list_pair(tr("&Axis type"), axis_, tr("&Plot type"), plot_));
  add_ok_cancel_buttons(this, layout);
  connect(plot_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString GraphTypeChooser::axis() const { return graph_type_chooser_detail::chosen_text(axis_); }
QString GraphTypeChooser::plot() const { return graph_type_chooser_detail::chosen_text(plot_); }

void offer_graph_type_choice(QWidget* sheet) {
  auto* axis = sheet->findChild<QLineEdit*>(QStringLiteral("AxisType"));
  auto* plot = sheet->findChild<QLineEdit*>(QStringLiteral("PlotType"));
  if (axis == nullptr || plot == nullptr || sheet->findChild<QPushButton*>(QStringLiteral("ChooseGraphType")) != nullptr)
    return;
  QWidget* page = plot->parentWidget();
  auto* form = page != nullptr ? qobject_cast<QFormLayout*>(page->layout()) : nullptr;
  if (form == nullptr) return;
  auto* choose = new QPushButton(QObject::tr("C&hoose..."), page);
  choose->setObjectName(QStringLiteral("ChooseGraphType"));
  // Without the statistics program there is nothing to choose with.
  choose->setEnabled(statslink::statistics_program_found());
  int row = -1;
  QFormLayout::ItemRole role{};
  form->getWidgetPosition(plot, &row, &role);
  form->insertRow(row + 1, choose);
  QObject::connect(choose, &QPushButton::clicked, sheet, [sheet, axis, plot] {
    GraphTypeChooser chooser(axis->text(), plot->text(), sheet);
    if (chooser.exec() != QDialog::Accepted) return;
    graph_type_chooser_detail::put_typed(axis, chooser.axis());
    graph_type_chooser_detail::put_typed(plot, chooser.plot());
  });
}

void install_graph_type_choice(SiteServices& site) {
  const ts::ComPtr<IGraphTypeChoice> choice(new graph_type_chooser_detail::LentGraphTypeChoice);
  site.offer(IGraphTypeChoice::iid, choice.Get());
}

}  // namespace desk
