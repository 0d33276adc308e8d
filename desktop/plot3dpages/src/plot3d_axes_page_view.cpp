#include "desktop/plot3d_axes_page_view.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "desktop/plot3d_colour_button.h"
#include "desktop/plot3d_float_spin.h"
#include "plot3d/pages/number_text.h"
#include "plot3d_page_widgets.h"

namespace desk {

namespace {

Qt::CheckState axes_check_state(int s) {
  return s == plot3d::pages::AxesPage::checked ? Qt::Checked
         : s == plot3d::pages::AxesPage::indeterminate ? Qt::PartiallyChecked
                                                        : Qt::Unchecked;
}

}  // namespace

Plot3DAxesPageView::Plot3DAxesPageView(plot3d::pages::AxesPage& page, QWidget* parent)
    : Plot3DPageViewOf(page, parent) {
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  for (const char* name : {"X", "Y", "Z"}) tabs_->addTab(name);
  layout->addWidget(tabs_);
  auto* form = new QFormLayout;
  axisColour_ = new Plot3DColourButton(plot3d_text("Plot3DAxisColour"), this);
  numbered_ = new QCheckBox(plot3d_text("Plot3DAxisNumbered"), this);
  autoGrid_ = new QCheckBox(plot3d_text("Plot3DAxisAutoGrid"), this);
  autoScale_ = new QCheckBox(plot3d_text("Plot3DAxisAutoScale"), this);
  min_ = new QLineEdit(this);
  max_ = new QLineEdit(this);
  grids_ = new QSpinBox(this);
  grids_->setRange(-1000, 1000);  // the page refuses counts outside 1..99
  axisWeight_ = new Plot3DFloatSpin(this);
  showLabel_ = new QCheckBox(plot3d_text("Plot3DAxisShowLabel"), this);
  label_ = new QLineEdit(this);
  gridLines_ = new QCheckBox(plot3d_text("Plot3DAxisGridLines"), this);
  ticks_ = new QCheckBox(plot3d_text("Plot3DAxisTicks"), this);
  gridLines_->setTristate(true);
  ticks_->setTristate(true);
  gridColour_ = new Plot3DColourButton(plot3d_text("Plot3DAxisGridColour"), this);
  gridWeight_ = new Plot3DFloatSpin(this);
  form->addRow(axisColour_);
  form->addRow(numbered_);
  form->addRow(autoGrid_);
  form->addRow(plot3d_text("Plot3DAxisGrids"), grids_);
  form->addRow(autoScale_);
  form->addRow(plot3d_text("Plot3DAxisMinimum"), min_);
  form->addRow(plot3d_text("Plot3DAxisMaximum"), max_);
  form->addRow(plot3d_text("Plot3DAxisWeight"), axisWeight_);
  form->addRow(showLabel_, label_);
  form->addRow(gridLines_);
  form->addRow(ticks_);
  form->addRow(gridColour_);
  form->addRow(plot3d_text("Plot3DAxisGridWeight"), gridWeight_);
  layout->addLayout(form);

  for (QCheckBox* c : {numbered_, autoGrid_, autoScale_, showLabel_}) {
    connect(c, &QCheckBox::clicked, this, [this] { changed(); });
  }
  // The three-state boxes: a click makes an indeterminate or clear box checked, a checked one clear.
  for (QCheckBox* c : {gridLines_, ticks_}) {
    connect(c, &QCheckBox::clicked, this, [this, c] {
      const int before = c == gridLines_ ? page_.gridLines : page_.tickMarks;
      const QSignalBlocker block(c);
      c->setCheckState(axes_check_state(plot3d::pages::AxesPage::clicked(before)));
      changed();
    });
  }
  for (QLineEdit* e : {min_, max_, label_}) connect(e, &QLineEdit::editingFinished, this, [this] { changed(); });
  connect(grids_, &QSpinBox::editingFinished, this, [this] { changed(); });
  for (Plot3DFloatSpin* s : {axisWeight_, gridWeight_}) {
    connect(s, &Plot3DFloatSpin::editingFinished, this, [this] { changed(); });
  }
  connect(axisColour_, &Plot3DColourButton::colourChanged, this, [this] { changed(); });
  connect(gridColour_, &Plot3DColourButton::colourChanged, this, [this](plot3d::pages::Colour c) {
    page_.set_grid_colour(c);
    changed();
  });
  bind_model_tabs(tabs_, page_);
}

void Plot3DAxesPageView::show_values() {
  const auto& a = page_.shown;
  tabs_->setCurrentIndex(page_.shown_tab());
  axisColour_->set_colour(a.AxisColor & 0xFFFFFF);
  numbered_->setChecked(a.Numbered);
  autoGrid_->setChecked(a.AutoGridAxis);
  autoScale_->setChecked(a.AutoScaleAxis);
  min_->setText(QString::number(a.MinVal, 'g', 15));
  max_->setText(QString::number(a.MaxVal, 'g', 15));
  grids_->setValue(page_.gridIntervals);
  axisWeight_->set_text(QString::fromStdString(axisWeight_->model().format(page_.axisWeight)));
  showLabel_->setChecked(a.ShowLabel);
  label_->setText(QString::fromStdString(a.Label));
  gridLines_->setCheckState(axes_check_state(page_.gridLines));
  ticks_->setCheckState(axes_check_state(page_.tickMarks));
  {
    const QSignalBlocker block(gridColour_);
    gridColour_->set_colour(page_.gridColour & 0xFFFFFF);
  }
  gridWeight_->set_text(QString::fromStdString(gridWeight_->model().format(page_.gridWeight)));
}

void Plot3DAxesPageView::store_model() {
  auto& a = page_.shown;
  a.AxisColor = axisColour_->colour();
  a.Numbered = numbered_->isChecked();
  a.AutoGridAxis = autoGrid_->isChecked();
  a.AutoScaleAxis = autoScale_->isChecked();
  double v = 0;
  if (plot3d::pages::parse_number_text(min_->text().toStdString(), v)) a.MinVal = v;
  if (plot3d::pages::parse_number_text(max_->text().toStdString(), v)) a.MaxVal = v;
  page_.gridIntervals = grids_->value();
  page_.axisWeight = plot3d::pages::parse_number_text(axisWeight_->text().toStdString(), v) ? static_cast<float>(v) : -1.0f;
  a.ShowLabel = showLabel_->isChecked();
  a.Label = label_->text().toStdString();
  auto state = [](const QCheckBox* c) {
    return c->checkState() == Qt::Checked         ? plot3d::pages::AxesPage::checked
           : c->checkState() == Qt::PartiallyChecked ? plot3d::pages::AxesPage::indeterminate
                                                     : plot3d::pages::AxesPage::unchecked;
  };
  page_.gridLines = state(gridLines_);
  page_.tickMarks = state(ticks_);
  page_.gridWeight = plot3d::pages::parse_number_text(gridWeight_->text().toStdString(), v) ? static_cast<float>(v) : -1.0f;
}

void Plot3DAxesPageView::show_enabled() {
  const auto& e = page_.enabled();
  for (QWidget* w : std::initializer_list<QWidget*>{autoGrid_, autoScale_, showLabel_, gridLines_, ticks_}) {
    w->setEnabled(e.all);
  }
  label_->setEnabled(e.all && e.label);
  grids_->setEnabled(e.all && e.gridCount);
  min_->setEnabled(e.all && e.range);
  max_->setEnabled(e.all && e.range);
  gridColour_->setEnabled(e.all && e.grid);
  gridWeight_->setEnabled(e.all && e.grid);
  for (QWidget* w : std::initializer_list<QWidget*>{numbered_, axisColour_, axisWeight_}) {
    w->setEnabled(e.all && e.axisLook);
  }
}

}  // namespace desk
