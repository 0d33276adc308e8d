#include "desktop/plot3d_back_planes_page_view.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

#include "desktop/plot3d_colour_button.h"
#include "desktop/plot3d_float_spin.h"
#include "plot3d/pages/number_text.h"
#include "plot3d_page_widgets.h"

namespace desk {

Plot3DBackPlanesPageView::Plot3DBackPlanesPageView(plot3d::pages::BackPlanesPage& page, QWidget* parent)
    : Plot3DPageViewOf(page, parent) {
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  for (const char* key : {"Plot3DPlaneXY", "Plot3DPlaneYZ", "Plot3DPlaneXZ"}) tabs_->addTab(plot3d_text(key));
  layout->addWidget(tabs_);
  auto* grid = new QGridLayout;
  const char* checkKeys[kChecks] = {"Plot3DPlaneFill",          "Plot3DPlaneBorder",        "Plot3DPlaneHGrid",
                                    "Plot3DPlaneVGrid",         "Plot3DPlaneHTicks",        "Plot3DPlaneVTicks",
                                    "Plot3DPlaneHSubdivisions", "Plot3DPlaneVSubdivisions", "Plot3DPlaneHSubTicks",
                                    "Plot3DPlaneVSubTicks"};
  for (int c = 0; c < kChecks; ++c) {
    checks_[static_cast<size_t>(c)] = new QCheckBox(plot3d_text(checkKeys[c]), this);
    grid->addWidget(checks_[static_cast<size_t>(c)], c, 0);
    connect(checks_[static_cast<size_t>(c)], &QCheckBox::clicked, this, [this] { changed(); });
  }
  const int colourRows[kColours] = {fill, hGrid, vGrid, hSubdivisions, vSubdivisions};
  for (int c = 0; c < kColours; ++c) {
    colours_[static_cast<size_t>(c)] = new Plot3DColourButton(QString(), this);
    grid->addWidget(colours_[static_cast<size_t>(c)], colourRows[c], 1);
    connect(colours_[static_cast<size_t>(c)], &Plot3DColourButton::colourChanged, this, [this] { changed(); });
  }
  const int weightRows[kWeights] = {hGrid, vGrid, hSubdivisions, vSubdivisions};
  for (int w = 0; w < kWeights; ++w) {
    auto* spin = new Plot3DFloatSpin(this);
    grid->addWidget(spin, weightRows[w], 2);
    weights_[static_cast<size_t>(w)] = spin;
    connect(spin, &Plot3DFloatSpin::editingFinished, this, [this] { changed(); });
  }
  layout->addLayout(grid);
  bind_model_tabs(tabs_, page_);
}

void Plot3DBackPlanesPageView::show_values() {
  const auto& p = page_.shown;
  tabs_->setCurrentIndex(page_.shown_tab());
  const bool checks[kChecks] = {p.Fill,
                                p.Border,
                                p.grid.ShowHorizontalGridLines,
                                p.grid.ShowVerticalGridLines,
                                p.grid.ShowHorizontalTickMarks,
                                p.grid.ShowVerticalTickMarks,
                                p.ShowHorizontalSubdivisions,
                                p.ShowVerticalSubdivisions,
                                p.ShowHorizontalSubTickMarks,
                                p.ShowVerticalSubTickMarks};
  for (int c = 0; c < kChecks; ++c) checks_[static_cast<size_t>(c)]->setChecked(checks[c]);
  const uint32_t colours[kColours] = {p.FillColor, p.grid.HorizontalGridColor, p.grid.VerticalGridColor,
                                      p.HorizontalSubdivisionColor, p.VerticalSubdivisionColor};
  for (int c = 0; c < kColours; ++c) colours_[static_cast<size_t>(c)]->set_colour(colours[c] & 0xFFFFFF);
  const float weights[kWeights] = {page_.gridWeightH, page_.gridWeightV, page_.subdivisionWeightH,
                                   page_.subdivisionWeightV};
  for (int w = 0; w < kWeights; ++w) {
    auto* spin = weights_[static_cast<size_t>(w)];
    spin->set_text(QString::fromStdString(spin->model().format(weights[w])));
    spin->set_position(static_cast<int>(std::lround((weights[w] - spin->model().lowerLimit) / spin->model().step())));
  }
}

void Plot3DBackPlanesPageView::store_model() {
  auto& p = page_.shown;
  bool* checks[kChecks] = {&p.Fill,
                           &p.Border,
                           &p.grid.ShowHorizontalGridLines,
                           &p.grid.ShowVerticalGridLines,
                           &p.grid.ShowHorizontalTickMarks,
                           &p.grid.ShowVerticalTickMarks,
                           &p.ShowHorizontalSubdivisions,
                           &p.ShowVerticalSubdivisions,
                           &p.ShowHorizontalSubTickMarks,
                           &p.ShowVerticalSubTickMarks};
  for (int c = 0; c < kChecks; ++c) *checks[c] = checks_[static_cast<size_t>(c)]->isChecked();
  uint32_t* colours[kColours] = {&p.FillColor, &p.grid.HorizontalGridColor, &p.grid.VerticalGridColor,
                                 &p.HorizontalSubdivisionColor, &p.VerticalSubdivisionColor};
  for (int c = 0; c < kColours; ++c) *colours[c] = colours_[static_cast<size_t>(c)]->colour();
  float* weights[kWeights] = {&page_.gridWeightH, &page_.gridWeightV, &page_.subdivisionWeightH,
                              &page_.subdivisionWeightV};
  for (int w = 0; w < kWeights; ++w) {
    double v = 0;
    // A weight that is no number is refused by the page's range check.
    *weights[w] = plot3d::pages::parse_number_text(weights_[static_cast<size_t>(w)]->text().toStdString(), v)
                      ? static_cast<float>(v)
                      : -1.0f;
  }
}

void Plot3DBackPlanesPageView::show_enabled() {
  const auto& e = page_.enabled();
  for (QCheckBox* c : checks_) c->setEnabled(e.all);
  for (auto* w : weights_) w->setEnabled(e.all);
  colours_[fillColour]->setEnabled(e.fillColour);
  colours_[hGridColour]->setEnabled(e.horizontalGrid);
  colours_[vGridColour]->setEnabled(e.verticalGrid);
  colours_[hSubdivisionColour]->setEnabled(e.horizontalSubdivision);
  colours_[vSubdivisionColour]->setEnabled(e.verticalSubdivision);
}

}  // namespace desk
