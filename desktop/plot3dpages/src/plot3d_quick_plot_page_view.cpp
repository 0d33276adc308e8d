#include "desktop/plot3d_quick_plot_page_view.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "plot3d_page_widgets.h"

namespace desk {

Plot3DQuickPlotPageView::Plot3DQuickPlotPageView(plot3d::pages::QuickPlotPage& page, QWidget* parent)
    : Plot3DPageViewOf(page, parent) {
  auto* layout = new QVBoxLayout(this);
  tabs_ = plot3d_model_tabs(this, page_.tab_count());
  layout->addWidget(tabs_);
  auto* grid = new QGridLayout;
  firstLabel_ = new QLabel(plot3d_text("Plot3DQuickPlotFirst"), this);
  secondLabel_ = new QLabel(plot3d_text("Plot3DQuickPlotSecond"), this);
  grid->addWidget(firstLabel_, 0, 0);
  grid->addWidget(secondLabel_, 1, 0);
  for (int k = 0; k < 4; ++k) {
    ranges_[static_cast<size_t>(k)] = new QLineEdit(this);
    grid->addWidget(ranges_[static_cast<size_t>(k)], k / 2, 1 + k % 2);
  }
  intervalsU_ = new QSpinBox(this);
  intervalsV_ = new QSpinBox(this);
  for (int k = 0; k < 2; ++k) {
    QSpinBox* s = k == 0 ? intervalsU_ : intervalsV_;
    // A wide range: the page model refuses counts outside 1..200 with its message.
    s->setRange(-1000, 1000);
    grid->addWidget(s, k, 3);
  }
  std::string* texts[] = {&page_.uFrom, &page_.uTo, &page_.vFrom, &page_.vTo};
  for (size_t k = 0; k < 4; ++k) bind(ranges_[k], *texts[k]);
  bind(intervalsU_, page_.intervalsU);
  bind(intervalsV_, page_.intervalsV);
  layout->addLayout(grid);
  flag_ = new QButtonGroup(this);
  for (int k = 0; k < 3; ++k) {
    auto* b = new QRadioButton(plot3d_text("Plot3DQuickPlotChoice").arg(k + 1), this);
    flag_->addButton(b, k);
    layout->addWidget(b);
  }
  connect(flag_, &QButtonGroup::idClicked, this, [this] { changed(); });
  bind_model_tabs(tabs_, page_);
}

void Plot3DQuickPlotPageView::show_values() {
  tabs_->setCurrentIndex(page_.shown_tab());
  show_bound();
  if (auto* b = flag_->button(page_.flagChoice)) b->setChecked(true);
}

void Plot3DQuickPlotPageView::store_model() {
  store_bound();
  page_.flagChoice = std::max(0, flag_->checkedId());
}

void Plot3DQuickPlotPageView::show_enabled() {
  const auto& e = page_.enabled();
  for (QWidget* w : std::initializer_list<QWidget*>{ranges_[0], ranges_[1], intervalsU_, firstLabel_}) {
    w->setEnabled(e.all);
  }
  for (QAbstractButton* b : flag_->buttons()) b->setEnabled(e.all);
  for (QWidget* w : std::initializer_list<QWidget*>{ranges_[2], ranges_[3], intervalsV_, secondLabel_}) {
    w->setEnabled(e.all && e.secondVariable);
  }
  firstLabel_->setText(plot3d_text(e.oneVariableLabel ? "Plot3DQuickPlotOnly" : "Plot3DQuickPlotFirst"));
}

}  // namespace desk
