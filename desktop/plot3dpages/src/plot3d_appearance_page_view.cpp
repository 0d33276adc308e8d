#include "desktop/plot3d_appearance_page_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include "desktop/plot3d_colour_button.h"
#include "desktop/plot3d_float_spin.h"
#include "plot3d/pages/number_text.h"
#include "plot3d_page_widgets.h"

namespace desk {

namespace {

QButtonGroup* appearance_radios(QWidget* owner, QBoxLayout* layout, std::initializer_list<const char*> keys) {
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  return plot3d_radios(owner, row, keys);
}

}  // namespace

Plot3DAppearancePageView::Plot3DAppearancePageView(plot3d::pages::AppearancePage& page, QWidget* parent)
    : Plot3DPageViewOf(page, parent) {
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  for (size_t k = 0; k < static_cast<size_t>(page_.tab_count()); ++k) {
    tabs_->addTab(plot3d_text("Plot3DModelTab").arg(k + 1));
  }
  layout->addWidget(tabs_);
  auto* fill = new QGroupBox(plot3d_text("Plot3DFillSurface"), this);
  auto* fillLayout = new QVBoxLayout(fill);
  fillStyle_ = appearance_radios(fill, fillLayout, {"Plot3DFillOn", "Plot3DFillContours", "Plot3DFillOff"});
  halfFill_ = new QCheckBox(plot3d_text("Plot3DHalfFill"), fill);
  smooth_ = new QCheckBox(plot3d_text("Plot3DSmoothShading"), fill);
  fillLayout->addWidget(halfFill_);
  fillLayout->addWidget(smooth_);
  fillSource_ = appearance_radios(fill, fillLayout, {"Plot3DColormap", "Plot3DSolidColour"});
  fillColour_ = new Plot3DColourButton(QString(), fill);
  fillLayout->addWidget(fillColour_);
  layout->addWidget(fill);

  auto* lines = new QGroupBox(plot3d_text("Plot3DLinesSurface"), this);
  auto* lineLayout = new QVBoxLayout(lines);
  lineStyle_ = appearance_radios(lines, lineLayout, {"Plot3DLinesOn", "Plot3DContourDraw", "Plot3DLinesOff"});
  lineSource_ = appearance_radios(lines, lineLayout, {"Plot3DColormap", "Plot3DSolidColour"});
  lineColour_ = new Plot3DColourButton(QString(), lines);
  lineWidth_ = new Plot3DFloatSpin(lines);
  hidden_ = new QCheckBox(plot3d_text("Plot3DHiddenLines"), lines);
  for (QWidget* w : std::initializer_list<QWidget*>{lineColour_, lineWidth_, hidden_}) lineLayout->addWidget(w);
  layout->addWidget(lines);

  auto* pts = new QGroupBox(plot3d_text("Plot3DPoints"), this);
  auto* pointLayout = new QVBoxLayout(pts);
  points_ = new QCheckBox(plot3d_text("Plot3DPoints"), pts);
  pointLayout->addWidget(points_);
  symbol_ = new QComboBox(pts);
  symbol_->addItems({".", "x", "+", QString::fromUtf8("\u25A1"), QString::fromUtf8("\u25C7")});
  pointSize_ = new Plot3DFloatSpin(pts);
  pointSource_ = appearance_radios(pts, pointLayout, {"Plot3DColormap", "Plot3DSolidColour"});
  pointColour_ = new Plot3DColourButton(QString(), pts);
  for (QWidget* w : std::initializer_list<QWidget*>{symbol_, pointSize_, pointColour_}) pointLayout->addWidget(w);
  layout->addWidget(pts);

  for (QButtonGroup* g : {fillStyle_, lineStyle_, fillSource_, lineSource_, pointSource_}) {
    connect(g, &QButtonGroup::idClicked, this, [this] { changed(); });
  }
  bind(halfFill_, page_.halfFill);
  bind(smooth_, page_.smoothShading);
  bind(hidden_, page_.hiddenLine);
  bind(points_, page_.points);
  bind(fillColour_, page_.fillColour);
  bind(lineColour_, page_.lineColour);
  bind(pointColour_, page_.pointColour);
  for (Plot3DFloatSpin* s : {lineWidth_, pointSize_}) connect(s, &Plot3DFloatSpin::editingFinished, this, [this] { changed(); });
  connect(symbol_, &QComboBox::activated, this, [this] { changed(); });
  bind_model_tabs(tabs_, page_);
}

void Plot3DAppearancePageView::show_values() {
  tabs_->setCurrentIndex(page_.shown_tab());
  plot3d_check_button(fillStyle_, page_.fillStyle);
  plot3d_check_button(lineStyle_, page_.lineStyle);
  plot3d_check_button(fillSource_, page_.fillSourceChoice);
  plot3d_check_button(lineSource_, page_.lineSourceChoice);
  plot3d_check_button(pointSource_, page_.pointSourceChoice);
  show_bound();
  lineWidth_->set_text(QString::fromStdString(lineWidth_->model().format(page_.lineWidth)));
  pointSize_->set_text(QString::fromStdString(pointSize_->model().format(page_.pointSize)));
  symbol_->setCurrentIndex(page_.symbol);
  // The groups are named for the plot kind: a surface's wireframe, a bar plot's edges, ...
  const auto captions = page_.style_captions();
  if (auto* box = qobject_cast<QGroupBox*>(lineStyle_->button(0)->parentWidget())) box->setTitle(plot3d_text(captions.first));
  if (auto* box = qobject_cast<QGroupBox*>(fillStyle_->button(0)->parentWidget())) box->setTitle(plot3d_text(captions.second));
}

void Plot3DAppearancePageView::store_model() {
  page_.fillStyle = fillStyle_->checkedId();
  page_.lineStyle = lineStyle_->checkedId();
  page_.fillSourceChoice = std::max(0, fillSource_->checkedId());
  page_.lineSourceChoice = std::max(0, lineSource_->checkedId());
  page_.pointSourceChoice = std::max(0, pointSource_->checkedId());
  store_bound();
  double v = 0;
  page_.lineWidth = plot3d::pages::parse_number_text(lineWidth_->text().toStdString(), v) ? static_cast<float>(v) : -1.0f;
  page_.pointSize = plot3d::pages::parse_number_text(pointSize_->text().toStdString(), v) ? static_cast<float>(v) : -1.0f;
  page_.symbol = symbol_->currentIndex();
}

void Plot3DAppearancePageView::show_enabled() {
  const auto& e = page_.enabled();
  for (QAbstractButton* b : fillStyle_->buttons()) b->setEnabled(e.fillStyle);
  for (QAbstractButton* b : lineStyle_->buttons()) b->setEnabled(e.lineStyle);
  halfFill_->setEnabled(e.halfFill);
  smooth_->setEnabled(e.smoothShading);
  for (QAbstractButton* b : fillSource_->buttons()) b->setEnabled(e.fillColour);
  fillColour_->setEnabled(e.fillColour);
  for (QAbstractButton* b : lineSource_->buttons()) b->setEnabled(e.lineColour);
  lineColour_->setEnabled(e.lineColour);
  lineWidth_->setEnabled(e.lineWidth);
  hidden_->setEnabled(e.hiddenLine);
  points_->setEnabled(e.points);
  for (QWidget* w : std::initializer_list<QWidget*>{symbol_, pointSize_, pointColour_}) w->setEnabled(e.pointControls);
  for (QAbstractButton* b : pointSource_->buttons()) b->setEnabled(e.pointControls);
}

}  // namespace desk
