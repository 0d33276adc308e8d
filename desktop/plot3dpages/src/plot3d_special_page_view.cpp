#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "desktop/choice_widgets.h"
#include "plot3d/pages/special_page.h"
#include "plot3d_page_builders.h"
#include "plot3d_page_widgets.h"

namespace desk {

namespace {

QButtonGroup* special_radios(QWidget* owner, QFormLayout* form, const char* title, std::initializer_list<const char*> keys) {
  auto* row = new QHBoxLayout;
  form->addRow(plot3d_text(title), row);
  return plot3d_radios(owner, row, keys);
}

}  // namespace

Plot3DPageView* make_special_page_view(plot3d::pages::SpecialPage& page, QWidget* parent) {
  auto* view = new Plot3DPageViewOf<plot3d::pages::SpecialPage>(page, parent);
  auto* layout = new QVBoxLayout(view);
  auto* tabs = plot3d_model_tabs(view, page.tab_count());
  layout->addWidget(tabs);
  auto* form = new QFormLayout;
  auto* direction = new QComboBox(view);
  direction->addItems({"X", "Y", "Z"});
  form->addRow(plot3d_text("Plot3DContourDirection"), direction);
  auto* draw = new QCheckBox(plot3d_text("Plot3DContourDraw"), view);
  auto* fill = new QCheckBox(plot3d_text("Plot3DContourFill"), view);
  auto* automatic = new QCheckBox(plot3d_text("Plot3DContourAuto"), view);
  auto* numbered = new QCheckBox(plot3d_text("Plot3DWizardContourNumbers"), view);
  for (QCheckBox* c : {draw, fill, automatic, numbered}) form->addRow(c);
  auto* count = plot3d_spin(view, form, "Plot3DContourCount");
  auto* barLayout =
      special_radios(view, form, "Plot3DBarLayout", {"Plot3DWizardBar0", "Plot3DWizardBar1", "Plot3DWizardBar2"});
  auto* spacing = plot3d_spin(view, form, "Plot3DBarSpacing");
  auto* columns = plot3d_spin(view, form, "Plot3DInterpolatedColumns");
  auto* rows = plot3d_spin(view, form, "Plot3DInterpolatedRows");
  auto* lineStyle = new QComboBox(view);
  for (const char* key : {"Plot3DLineSolid", "Plot3DLineDashed", "Plot3DLineDotted", "Plot3DLineDashDot"}) {
    lineStyle->addItem(plot3d_text(key));
  }
  form->addRow(plot3d_text("Plot3DLineStyle"), lineStyle);
  auto* connectivity = special_radios(view, form, "Plot3DConnectivity",
                                      {"Plot3DConnectByRow", "Plot3DConnectByX", "Plot3DConnectByY", "Plot3DConnectByZ"});
  layout->addLayout(form);
  tabs->setObjectName("modelTabs");
  direction->setObjectName("direction");
  draw->setObjectName("draw");
  barLayout->setObjectName("barLayout");

  view->bind_model_tabs(tabs, page);
  // Another direction keeps the shown values in the one left.
  QObject::connect(direction, &QComboBox::currentIndexChanged, view, [view, direction, &page](int d) {
    if (view->loading()) return;
    view->store_model();
    if (!page.select_direction(d)) {
      const QSignalBlocker block(direction);
      direction->setCurrentIndex(page.direction);
    }
    view->show_model();
  });
  view->bind_value(
      [=, &page] {
        tabs->setCurrentIndex(page.shown_tab());
        direction->setCurrentIndex(page.direction);
      },
      [] {});
  view->bind(draw, page.draw);
  view->bind(fill, page.fill);
  view->bind(automatic, page.automatic);
  view->bind(numbered, page.numbered);
  view->bind(count, page.count);
  view->bind(spacing, page.barSpacing);
  view->bind(columns, page.interpolatedColumns);
  view->bind(rows, page.interpolatedRows);
  for (QButtonGroup* g : {barLayout, connectivity}) {
    QObject::connect(g, &QButtonGroup::idClicked, view, [view] { view->changed(); });
  }
  QObject::connect(lineStyle, &QComboBox::activated, view, [view] { view->changed(); });
  view->bind_value(
      [=, &page] {
        if (auto* b = barLayout->button(page.barLayout)) b->setChecked(true);
        lineStyle->setCurrentIndex(page.lineStyle);
        if (auto* b = connectivity->button(page.connectivity)) b->setChecked(true);
      },
      [=, &page] {
        page.barLayout = std::max(0, barLayout->checkedId());
        page.lineStyle = std::max(0, lineStyle->currentIndex());
        page.connectivity = std::max(0, connectivity->checkedId());
      });
  view->on_enabling([=, &page] {
    const auto& e = page.enabled();
    for (QWidget* w : std::initializer_list<QWidget*>{draw, fill, automatic}) w->setEnabled(e.contour);
    numbered->setEnabled(e.numbered);
    count->setEnabled(e.count);
    direction->setEnabled(e.direction);
    set_group_enabled(barLayout, e.bar);
    spacing->setEnabled(e.bar);
    set_group_enabled(connectivity, e.connectivity);
    columns->setEnabled(e.interpolation);
    rows->setEnabled(e.interpolation);
  });
  return view;
}

}  // namespace desk
