#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include "desktop/choice_widgets.h"
#include "desktop/plot3d_colour_button.h"
#include "desktop/plot3d_float_spin.h"
#include "plot3d/pages/appearance_page.h"
#include "plot3d_page_builders.h"
#include "plot3d_page_widgets.h"

namespace desk {

namespace {

QButtonGroup* appearance_radios(QWidget* owner, QBoxLayout* layout, std::initializer_list<const char*> keys) {
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  return plot3d_radios(owner, row, keys);
}

}  // namespace

Plot3DPageView* make_appearance_page_view(plot3d::pages::AppearancePage& page, QWidget* parent) {
  auto* view = new Plot3DPageViewOf<plot3d::pages::AppearancePage>(page, parent);
  auto* layout = new QVBoxLayout(view);
  auto* tabs = new QTabBar(view);
  for (size_t k = 0; k < static_cast<size_t>(page.tab_count()); ++k) {
    tabs->addTab(plot3d_text("Plot3DModelTab").arg(k + 1));
  }
  layout->addWidget(tabs);
  auto* fill = new QGroupBox(plot3d_text("Plot3DFillSurface"), view);
  auto* fillLayout = new QVBoxLayout(fill);
  auto* fillStyle = appearance_radios(fill, fillLayout, {"Plot3DFillOn", "Plot3DFillContours", "Plot3DFillOff"});
  auto* halfFill = new QCheckBox(plot3d_text("Plot3DHalfFill"), fill);
  auto* smooth = new QCheckBox(plot3d_text("Plot3DSmoothShading"), fill);
  fillLayout->addWidget(halfFill);
  fillLayout->addWidget(smooth);
  auto* fillSource = appearance_radios(fill, fillLayout, {"Plot3DColormap", "Plot3DSolidColour"});
  auto* fillColour = new Plot3DColourButton(QString(), fill);
  fillLayout->addWidget(fillColour);
  layout->addWidget(fill);

  auto* lines = new QGroupBox(plot3d_text("Plot3DLinesSurface"), view);
  auto* lineLayout = new QVBoxLayout(lines);
  auto* lineStyle = appearance_radios(lines, lineLayout, {"Plot3DLinesOn", "Plot3DContourDraw", "Plot3DLinesOff"});
  auto* lineSource = appearance_radios(lines, lineLayout, {"Plot3DColormap", "Plot3DSolidColour"});
  auto* lineColour = new Plot3DColourButton(QString(), lines);
  auto* lineWidth = new Plot3DFloatSpin(lines);
  auto* hidden = new QCheckBox(plot3d_text("Plot3DHiddenLines"), lines);
  for (QWidget* w : std::initializer_list<QWidget*>{lineColour, lineWidth, hidden}) lineLayout->addWidget(w);
  layout->addWidget(lines);

  auto* pts = new QGroupBox(plot3d_text("Plot3DPoints"), view);
  auto* pointLayout = new QVBoxLayout(pts);
  auto* points = new QCheckBox(plot3d_text("Plot3DPoints"), pts);
  pointLayout->addWidget(points);
  auto* symbol = new QComboBox(pts);
  symbol->addItems({".", "x", "+", QString::fromUtf8("\u25A1"), QString::fromUtf8("\u25C7")});
  auto* pointSize = new Plot3DFloatSpin(pts);
  auto* pointSource = appearance_radios(pts, pointLayout, {"Plot3DColormap", "Plot3DSolidColour"});
  auto* pointColour = new Plot3DColourButton(QString(), pts);
  for (QWidget* w : std::initializer_list<QWidget*>{symbol, pointSize, pointColour}) pointLayout->addWidget(w);
  layout->addWidget(pts);
  tabs->setObjectName("modelTabs");
  fillStyle->setObjectName("fillStyle");
  lineStyle->setObjectName("lineStyle");
  hidden->setObjectName("hiddenLines");
  points->setObjectName("points");
  fillColour->setObjectName("fillColour");

  for (QButtonGroup* g : {fillStyle, lineStyle, fillSource, lineSource, pointSource}) {
    QObject::connect(g, &QButtonGroup::idClicked, view, [view] { view->changed(); });
  }
  QObject::connect(symbol, &QComboBox::activated, view, [view] { view->changed(); });
  view->bind_model_tabs(tabs, page);
  view->bind_value(
      [=, &page] {
        tabs->setCurrentIndex(page.shown_tab());
        check_group_button(fillStyle, page.fillStyle);
        check_group_button(lineStyle, page.lineStyle);
        check_group_button(fillSource, page.fillSourceChoice);
        check_group_button(lineSource, page.lineSourceChoice);
        check_group_button(pointSource, page.pointSourceChoice);
      },
      [=, &page] {
        page.fillStyle = fillStyle->checkedId();
        page.lineStyle = lineStyle->checkedId();
        page.fillSourceChoice = std::max(0, fillSource->checkedId());
        page.lineSourceChoice = std::max(0, lineSource->checkedId());
        page.pointSourceChoice = std::max(0, pointSource->checkedId());
      });
  view->bind(halfFill, page.halfFill);
  view->bind(smooth, page.smoothShading);
  view->bind(hidden, page.hiddenLine);
  view->bind(points, page.points);
  view->bind(fillColour, page.fillColour);
  view->bind(lineColour, page.lineColour);
  view->bind(pointColour, page.pointColour);
  view->bind(lineWidth, page.lineWidth);
  view->bind(pointSize, page.pointSize);
  view->bind_value(
      [=, &page] {
        symbol->setCurrentIndex(page.symbol);
        // The groups are named for the plot kind: a surface's wireframe, a bar plot's edges, ...
        const auto captions = page.style_captions();
        lines->setTitle(plot3d_text(captions.first));
        fill->setTitle(plot3d_text(captions.second));
      },
      [symbol, &page] { page.symbol = symbol->currentIndex(); });
  view->on_enabling([=, &page] {
    const auto& e = page.enabled();
    set_group_enabled(fillStyle, e.fillStyle);
    set_group_enabled(lineStyle, e.lineStyle);
    halfFill->setEnabled(e.halfFill);
    smooth->setEnabled(e.smoothShading);
    set_group_enabled(fillSource, e.fillColour);
    fillColour->setEnabled(e.fillColour);
    set_group_enabled(lineSource, e.lineColour);
    lineColour->setEnabled(e.lineColour);
    lineWidth->setEnabled(e.lineWidth);
    hidden->setEnabled(e.hiddenLine);
    points->setEnabled(e.points);
    for (QWidget* w : std::initializer_list<QWidget*>{symbol, pointSize, pointColour}) w->setEnabled(e.pointControls);
    set_group_enabled(pointSource, e.pointControls);
  });
  return view;
}

}  // namespace desk
