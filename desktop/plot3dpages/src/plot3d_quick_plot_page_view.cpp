#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>
#include <array>

#include "desktop/choice_widgets.h"
#include "plot3d/pages/quick_plot_page.h"
#include "plot3d_page_builders.h"
#include "plot3d_page_widgets.h"

namespace desk {

Plot3DPageView* make_quick_plot_page_view(plot3d::pages::QuickPlotPage& page, QWidget* parent) {
  auto* view = new Plot3DPageViewOf<plot3d::pages::QuickPlotPage>(page, parent);
  auto* layout = new QVBoxLayout(view);
  auto* tabs = plot3d_model_tabs(view, page.tab_count());
  tabs->setObjectName("modelTabs");
  layout->addWidget(tabs);
  auto* grid = new QGridLayout;
  auto* firstLabel = new QLabel(plot3d_text("Plot3DQuickPlotFirst"), view);
  auto* secondLabel = new QLabel(plot3d_text("Plot3DQuickPlotSecond"), view);
  firstLabel->setObjectName("firstLabel");
  grid->addWidget(firstLabel, 0, 0);
  grid->addWidget(secondLabel, 1, 0);
  // u from, u to, v from, v to.
  std::array<QLineEdit*, 4> ranges{};
  for (int k = 0; k < 4; ++k) {
    ranges[static_cast<size_t>(k)] = new QLineEdit(view);
    ranges[static_cast<size_t>(k)]->setObjectName(QStringLiteral("range%1").arg(k));
    grid->addWidget(ranges[static_cast<size_t>(k)], k / 2, 1 + k % 2);
  }
  std::array<QSpinBox*, 2> intervals{};
  for (int k = 0; k < 2; ++k) {
    QSpinBox* s = intervals[static_cast<size_t>(k)] = new QSpinBox(view);
    s->setObjectName(QStringLiteral("intervals%1").arg(k));
    // A wide range: the page model refuses counts outside 1..200 with its message.
    s->setRange(-1000, 1000);
    grid->addWidget(s, k, 3);
  }
  layout->addLayout(grid);
  auto* flag = new QButtonGroup(view);
  for (int k = 0; k < 3; ++k) {
    auto* b = new QRadioButton(plot3d_text("Plot3DQuickPlotChoice").arg(k + 1), view);
    flag->addButton(b, k);
    layout->addWidget(b);
  }
  QObject::connect(flag, &QButtonGroup::idClicked, view, [view] { view->changed(); });
  view->bind_model_tabs(tabs, page);
  view->bind_value([tabs, &page] { tabs->setCurrentIndex(page.shown_tab()); }, [] {});
  std::string* texts[] = {&page.uFrom, &page.uTo, &page.vFrom, &page.vTo};
  for (size_t k = 0; k < 4; ++k) view->bind(ranges[k], *texts[k]);
  view->bind(intervals[0], page.intervalsU);
  view->bind(intervals[1], page.intervalsV);
  view->bind_value(
      [flag, &page] {
        if (auto* b = flag->button(page.flagChoice)) b->setChecked(true);
      },
      [flag, &page] { page.flagChoice = std::max(0, flag->checkedId()); });
  view->on_enabling([=, &page] {
    const auto& e = page.enabled();
    for (QWidget* w : std::initializer_list<QWidget*>{ranges[0], ranges[1], intervals[0], firstLabel}) w->setEnabled(e.all);
    set_group_enabled(flag, e.all);
    for (QWidget* w : std::initializer_list<QWidget*>{ranges[2], ranges[3], intervals[1], secondLabel}) {
      w->setEnabled(e.all && e.secondVariable);
    }
    firstLabel->setText(plot3d_text(e.oneVariableLabel ? "Plot3DQuickPlotOnly" : "Plot3DQuickPlotFirst"));
  });
  return view;
}

}  // namespace desk
