#include "desktop/plot3d_special_page_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "plot3d_page_widgets.h"

namespace desk {

namespace {

QButtonGroup* special_radios(QWidget* owner, QFormLayout* form, const char* title, std::initializer_list<const char*> keys) {
  auto* row = new QHBoxLayout;
  form->addRow(plot3d_text(title), row);
  return plot3d_radios(owner, row, keys);
}

}  // namespace

Plot3DSpecialPageView::Plot3DSpecialPageView(plot3d::pages::SpecialPage& page, QWidget* parent)
    : Plot3DPageViewOf(page, parent) {
  auto* layout = new QVBoxLayout(this);
  tabs_ = plot3d_model_tabs(this, page_.tab_count());
  layout->addWidget(tabs_);
  auto* form = new QFormLayout;
  direction_ = new QComboBox(this);
  direction_->addItems({"X", "Y", "Z"});
  form->addRow(plot3d_text("Plot3DContourDirection"), direction_);
  draw_ = new QCheckBox(plot3d_text("Plot3DContourDraw"), this);
  fill_ = new QCheckBox(plot3d_text("Plot3DContourFill"), this);
  automatic_ = new QCheckBox(plot3d_text("Plot3DContourAuto"), this);
  numbered_ = new QCheckBox(plot3d_text("Plot3DWizardContourNumbers"), this);
  for (QCheckBox* c : {draw_, fill_, automatic_, numbered_}) form->addRow(c);
  count_ = plot3d_spin(this, form, "Plot3DContourCount");
  barLayout_ = special_radios(this, form, "Plot3DBarLayout", {"Plot3DWizardBar0", "Plot3DWizardBar1", "Plot3DWizardBar2"});
  spacing_ = plot3d_spin(this, form, "Plot3DBarSpacing");
  columns_ = plot3d_spin(this, form, "Plot3DInterpolatedColumns");
  rows_ = plot3d_spin(this, form, "Plot3DInterpolatedRows");
  lineStyle_ = new QComboBox(this);
  for (const char* key : {"Plot3DLineSolid", "Plot3DLineDashed", "Plot3DLineDotted", "Plot3DLineDashDot"}) {
    lineStyle_->addItem(plot3d_text(key));
  }
  form->addRow(plot3d_text("Plot3DLineStyle"), lineStyle_);
  connectivity_ = special_radios(this, form, "Plot3DConnectivity",
                                 {"Plot3DConnectByRow", "Plot3DConnectByX", "Plot3DConnectByY", "Plot3DConnectByZ"});
  layout->addLayout(form);
  bind(draw_, page_.draw);
  bind(fill_, page_.fill);
  bind(automatic_, page_.automatic);
  bind(numbered_, page_.numbered);
  bind(count_, page_.count);
  bind(spacing_, page_.barSpacing);
  bind(columns_, page_.interpolatedColumns);
  bind(rows_, page_.interpolatedRows);
  for (QButtonGroup* g : {barLayout_, connectivity_}) connect(g, &QButtonGroup::idClicked, this, [this] { changed(); });
  connect(lineStyle_, &QComboBox::activated, this, [this] { changed(); });
  connect(direction_, &QComboBox::currentIndexChanged, this, [this](int d) {
    if (loading_) return;
    store_model();
    if (!page_.select_direction(d)) {
      const QSignalBlocker block(direction_);
      direction_->setCurrentIndex(page_.direction);
    }
    show_model();
  });
  bind_model_tabs(tabs_, page_);
}

void Plot3DSpecialPageView::show_values() {
  tabs_->setCurrentIndex(page_.shown_tab());
  direction_->setCurrentIndex(page_.direction);
  show_bound();
  if (auto* b = barLayout_->button(page_.barLayout)) b->setChecked(true);
  lineStyle_->setCurrentIndex(page_.lineStyle);
  if (auto* b = connectivity_->button(page_.connectivity)) b->setChecked(true);
}

void Plot3DSpecialPageView::store_model() {
  store_bound();
  page_.barLayout = std::max(0, barLayout_->checkedId());
  page_.lineStyle = std::max(0, lineStyle_->currentIndex());
  page_.connectivity = std::max(0, connectivity_->checkedId());
}

void Plot3DSpecialPageView::show_enabled() {
  const auto& e = page_.enabled();
  for (QWidget* w : std::initializer_list<QWidget*>{draw_, fill_, automatic_}) w->setEnabled(e.contour);
  numbered_->setEnabled(e.numbered);
  count_->setEnabled(e.count);
  direction_->setEnabled(e.direction);
  for (QAbstractButton* b : barLayout_->buttons()) b->setEnabled(e.bar);
  spacing_->setEnabled(e.bar);
  for (QAbstractButton* b : connectivity_->buttons()) b->setEnabled(e.connectivity);
  columns_->setEnabled(e.interpolation);
  rows_->setEnabled(e.interpolation);
}

}  // namespace desk
