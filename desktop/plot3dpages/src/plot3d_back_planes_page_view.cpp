#include <QCheckBox>
#include <QGridLayout>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

#include "desktop/plot3d_colour_button.h"
#include "desktop/plot3d_float_spin.h"
#include "plot3d/pages/back_planes_page.h"
#include "plot3d_page_builders.h"
#include "plot3d_page_widgets.h"

namespace desk {

namespace {

// The plane's check boxes, top down; each names its field.
struct PlaneCheck {
  const char* key;
  bool plot3d::pages::BackPlane::*field;
  bool plot3d::pages::BackPlaneGrid::*gridField;
};

}  // namespace

Plot3DPageView* make_back_planes_page_view(plot3d::pages::BackPlanesPage& page, QWidget* parent) {
  using plot3d::pages::BackPlane;
  using plot3d::pages::BackPlaneGrid;
  constexpr PlaneCheck kChecks[] = {
      {"Plot3DPlaneFill", &BackPlane::Fill, nullptr},
      {"Plot3DPlaneBorder", &BackPlane::Border, nullptr},
      {"Plot3DPlaneHGrid", nullptr, &BackPlaneGrid::ShowHorizontalGridLines},
      {"Plot3DPlaneVGrid", nullptr, &BackPlaneGrid::ShowVerticalGridLines},
      {"Plot3DPlaneHTicks", nullptr, &BackPlaneGrid::ShowHorizontalTickMarks},
      {"Plot3DPlaneVTicks", nullptr, &BackPlaneGrid::ShowVerticalTickMarks},
      {"Plot3DPlaneHSubdivisions", &BackPlane::ShowHorizontalSubdivisions, nullptr},
      {"Plot3DPlaneVSubdivisions", &BackPlane::ShowVerticalSubdivisions, nullptr},
      {"Plot3DPlaneHSubTicks", &BackPlane::ShowHorizontalSubTickMarks, nullptr},
      {"Plot3DPlaneVSubTicks", &BackPlane::ShowVerticalSubTickMarks, nullptr},
  };
  auto* view = new Plot3DPageViewOf<plot3d::pages::BackPlanesPage>(page, parent);
  auto* layout = new QVBoxLayout(view);
  auto* tabs = new QTabBar(view);
  tabs->setObjectName("planeTabs");
  for (const char* key : {"Plot3DPlaneXY", "Plot3DPlaneYZ", "Plot3DPlaneXZ"}) tabs->addTab(plot3d_text(key));
  layout->addWidget(tabs);
  view->bind_model_tabs(tabs, page);
  view->bind_value([tabs, &page] { tabs->setCurrentIndex(page.shown_tab()); }, [] {});
  auto* grid = new QGridLayout;
  BackPlane& p = page.shown;
  std::vector<QCheckBox*> checks;
  for (int c = 0; c < static_cast<int>(std::size(kChecks)); ++c) {
    const PlaneCheck& check = kChecks[c];
    auto* box = new QCheckBox(plot3d_text(check.key), view);
    box->setObjectName(QStringLiteral("check%1").arg(c));
    grid->addWidget(box, c, 0);
    view->bind(box, check.field != nullptr ? p.*check.field : p.grid.*check.gridField);
    checks.push_back(box);
  }
  // The colours and weights beside the rows of their check boxes.
  const struct {
    int row;
    uint32_t& colour;
  } colours[] = {{0, p.FillColor},
                 {2, p.grid.HorizontalGridColor},
                 {3, p.grid.VerticalGridColor},
                 {6, p.HorizontalSubdivisionColor},
                 {7, p.VerticalSubdivisionColor}};
  std::vector<Plot3DColourButton*> colourButtons;
  for (const auto& c : colours) {
    auto* button = new Plot3DColourButton(QString(), view);
    button->setObjectName(QStringLiteral("colour%1").arg(c.row));
    grid->addWidget(button, c.row, 1);
    view->bind(button, c.colour);
    colourButtons.push_back(button);
  }
  const struct {
    int row;
    float& weight;
  } weights[] = {{2, page.gridWeightH}, {3, page.gridWeightV}, {6, page.subdivisionWeightH}, {7, page.subdivisionWeightV}};
  std::vector<Plot3DFloatSpin*> spins;
  for (const auto& w : weights) {
    auto* spin = new Plot3DFloatSpin(view);
    spin->setObjectName(QStringLiteral("weight%1").arg(w.row));
    grid->addWidget(spin, w.row, 2);
    view->bind(spin, w.weight);
    float& weight = w.weight;
    view->bind_value(
        [spin, &weight] {
          spin->set_position(static_cast<int>(std::lround((weight - spin->model().lowerLimit) / spin->model().step())));
        },
        [] {});
    spins.push_back(spin);
  }
  layout->addLayout(grid);
  view->on_enabling([=, &page] {
    const auto& e = page.enabled();
    for (QCheckBox* c : checks) c->setEnabled(e.all);
    for (auto* w : spins) w->setEnabled(e.all);
    const bool colourEnabled[] = {e.fillColour, e.horizontalGrid, e.verticalGrid, e.horizontalSubdivision,
                                  e.verticalSubdivision};
    for (size_t c = 0; c < colourButtons.size(); ++c) colourButtons[c]->setEnabled(colourEnabled[c]);
  });
  return view;
}

}  // namespace desk
