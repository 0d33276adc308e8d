#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "desktop/plot3d_colour_button.h"
#include "desktop/plot3d_float_spin.h"
#include "plot3d/pages/axes_page.h"
#include "plot3d/pages/number_text.h"
#include "plot3d_page_builders.h"
#include "plot3d_page_widgets.h"

namespace desk {

namespace {

using plot3d::pages::AxesPage;

Qt::CheckState axes_check_state(int s) {
  return s == AxesPage::checked ? Qt::Checked : s == AxesPage::indeterminate ? Qt::PartiallyChecked : Qt::Unchecked;
}

int axes_page_state(const QCheckBox* c) {
  return c->checkState() == Qt::Checked            ? AxesPage::checked
         : c->checkState() == Qt::PartiallyChecked ? AxesPage::indeterminate
                                                   : AxesPage::unchecked;
}

}  // namespace

Plot3DPageView* make_axes_page_view(AxesPage& page, QWidget* parent) {
  auto* view = new Plot3DPageViewOf<AxesPage>(page, parent);
  auto* layout = new QVBoxLayout(view);
  auto* tabs = new QTabBar(view);
  for (const char* name : {"X", "Y", "Z"}) tabs->addTab(name);
  layout->addWidget(tabs);
  auto* form = new QFormLayout;
  auto* axisColour = new Plot3DColourButton(plot3d_text("Plot3DAxisColour"), view);
  auto* numbered = new QCheckBox(plot3d_text("Plot3DAxisNumbered"), view);
  auto* autoGrid = new QCheckBox(plot3d_text("Plot3DAxisAutoGrid"), view);
  auto* autoScale = new QCheckBox(plot3d_text("Plot3DAxisAutoScale"), view);
  auto* min = new QLineEdit(view);
  auto* max = new QLineEdit(view);
  auto* grids = new QSpinBox(view);
  grids->setRange(-1000, 1000);  // the page refuses counts outside 1..99
  auto* axisWeight = new Plot3DFloatSpin(view);
  auto* showLabel = new QCheckBox(plot3d_text("Plot3DAxisShowLabel"), view);
  auto* label = new QLineEdit(view);
  auto* gridLines = new QCheckBox(plot3d_text("Plot3DAxisGridLines"), view);
  auto* ticks = new QCheckBox(plot3d_text("Plot3DAxisTicks"), view);
  gridLines->setTristate(true);
  ticks->setTristate(true);
  auto* gridColour = new Plot3DColourButton(plot3d_text("Plot3DAxisGridColour"), view);
  auto* gridWeight = new Plot3DFloatSpin(view);
  form->addRow(axisColour);
  form->addRow(numbered);
  form->addRow(autoGrid);
  form->addRow(plot3d_text("Plot3DAxisGrids"), grids);
  form->addRow(autoScale);
  form->addRow(plot3d_text("Plot3DAxisMinimum"), min);
  form->addRow(plot3d_text("Plot3DAxisMaximum"), max);
  form->addRow(plot3d_text("Plot3DAxisWeight"), axisWeight);
  form->addRow(showLabel, label);
  form->addRow(gridLines);
  form->addRow(ticks);
  form->addRow(gridColour);
  form->addRow(plot3d_text("Plot3DAxisGridWeight"), gridWeight);
  layout->addLayout(form);
  tabs->setObjectName("axisTabs");
  gridLines->setObjectName("gridLines");
  autoScale->setObjectName("autoScale");
  min->setObjectName("minimum");
  max->setObjectName("maximum");
  gridColour->setObjectName("gridColour");

  for (QCheckBox* c : {numbered, autoGrid, autoScale, showLabel}) {
    QObject::connect(c, &QCheckBox::clicked, view, [view] { view->changed(); });
  }
  // The three-state boxes: a click makes an indeterminate or clear box checked, a checked one clear.
  for (QCheckBox* c : {gridLines, ticks}) {
    QObject::connect(c, &QCheckBox::clicked, view, [view, c, gridLines, &page] {
      const int before = c == gridLines ? page.gridLines : page.tickMarks;
      const QSignalBlocker block(c);
      c->setCheckState(axes_check_state(AxesPage::clicked(before)));
      view->changed();
    });
  }
  for (QLineEdit* e : {min, max, label}) QObject::connect(e, &QLineEdit::editingFinished, view, [view] { view->changed(); });
  QObject::connect(grids, &QSpinBox::editingFinished, view, [view] { view->changed(); });
  QObject::connect(axisColour, &Plot3DColourButton::colourChanged, view, [view] { view->changed(); });
  QObject::connect(gridColour, &Plot3DColourButton::colourChanged, view, [view, &page](plot3d::pages::Colour c) {
    page.set_grid_colour(c);
    view->changed();
  });
  view->bind_model_tabs(tabs, page);
  view->bind_value(
      [=, &page] {
        const auto& a = page.shown;
        tabs->setCurrentIndex(page.shown_tab());
        axisColour->set_colour(a.AxisColor & 0xFFFFFF);
        numbered->setChecked(a.Numbered);
        autoGrid->setChecked(a.AutoGridAxis);
        autoScale->setChecked(a.AutoScaleAxis);
        min->setText(QString::number(a.MinVal, 'g', 15));
        max->setText(QString::number(a.MaxVal, 'g', 15));
        grids->setValue(page.gridIntervals);
        showLabel->setChecked(a.ShowLabel);
        label->setText(QString::fromStdString(a.Label));
        gridLines->setCheckState(axes_check_state(page.gridLines));
        ticks->setCheckState(axes_check_state(page.tickMarks));
        const QSignalBlocker block(gridColour);
        gridColour->set_colour(page.gridColour & 0xFFFFFF);
      },
      [=, &page] {
        auto& a = page.shown;
        a.AxisColor = axisColour->colour();
        a.Numbered = numbered->isChecked();
        a.AutoGridAxis = autoGrid->isChecked();
        a.AutoScaleAxis = autoScale->isChecked();
        double v = 0;
        if (plot3d::pages::parse_number_text(min->text().toStdString(), v)) a.MinVal = v;
        if (plot3d::pages::parse_number_text(max->text().toStdString(), v)) a.MaxVal = v;
        page.gridIntervals = grids->value();
        a.ShowLabel = showLabel->isChecked();
        a.Label = label->text().toStdString();
        page.gridLines = axes_page_state(gridLines);
        page.tickMarks = axes_page_state(ticks);
      });
  view->bind(axisWeight, page.axisWeight);
  view->bind(gridWeight, page.gridWeight);
  view->on_enabling([=, &page] {
    const auto& e = page.enabled();
    for (QWidget* w : std::initializer_list<QWidget*>{autoGrid, autoScale, showLabel, gridLines, ticks}) w->setEnabled(e.all);
    label->setEnabled(e.all && e.label);
    grids->setEnabled(e.all && e.gridCount);
    min->setEnabled(e.all && e.range);
    max->setEnabled(e.all && e.range);
    gridColour->setEnabled(e.all && e.grid);
    gridWeight->setEnabled(e.all && e.grid);
    for (QWidget* w : std::initializer_list<QWidget*>{numbered, axisColour, axisWeight}) w->setEnabled(e.all && e.axisLook);
  });
  return view;
}

}  // namespace desk
