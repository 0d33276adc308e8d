#include "desktop/plot3d_general_page_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QTabBar>
#include <QVBoxLayout>

#include "desktop/choice_widgets.h"
#include "desktop/plot3d_colour_button.h"
#include "plot3d_page_widgets.h"

namespace desk {

Plot3DGeneralPageView::Plot3DGeneralPageView(plot3d::pages::GeneralPage& page, QWidget* parent)
    : Plot3DPageViewOf(page, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  const char* names[] = {"Plot3DRotation", "Plot3DTilt", "Plot3DTwist", "Plot3DZoom"};
  for (size_t k = 0; k < 4; ++k) {
    auto* spin = new QDoubleSpinBox(this);
    // Wide ranges: the page model refuses values outside its own with its message.
    spin->setRange(-100000, 100000);
    spin->setDecimals(k == 3 ? 4 : 2);
    form->addRow(plot3d_text(names[k]), spin);
    angles_[k] = spin;
    connect(spin, &QDoubleSpinBox::editingFinished, this, [this] { changed(); });
  }
  layout->addLayout(form);
  axesStyle_ = plot3d_radios(this, layout, {"Plot3DAxesPerimeter", "Plot3DAxesCorner", "Plot3DAxesNone"});
  box_ = new QCheckBox(plot3d_text("Plot3DShowBox"), this);
  boxColour_ = new Plot3DColourButton(plot3d_text("Plot3DBoxColour"), this);
  border_ = new QCheckBox(plot3d_text("Plot3DShowBorder"), this);
  borderColour_ = new Plot3DColourButton(plot3d_text("Plot3DBorderColour"), this);
  constrained_ = new QCheckBox(plot3d_text("Plot3DConstrainedView"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{box_, boxColour_, border_, borderColour_, constrained_}) {
    layout->addWidget(w);
  }
  tabs_ = plot3d_model_tabs(this, page_.tab_count());
  layout->addWidget(tabs_);
  kinds_ = plot3d_radios(this, layout,
                          {"Plot3DWizardType0", "Plot3DWizardType1", "Plot3DWizardType4", "Plot3DWizardType2",
                           "Plot3DWizardType3", "Plot3DKindPatch"});
  for (QButtonGroup* g : {axesStyle_, kinds_}) connect(g, &QButtonGroup::idClicked, this, [this] { changed(); });
  bind(box_, page_.showBox);
  bind(border_, page_.showBorder);
  bind(constrained_, page_.constrainedView);
  for (Plot3DColourButton* b : {boxColour_, borderColour_}) {
    connect(b, &Plot3DColourButton::colourChanged, this, [this] { changed(); });
  }
  bind_model_tabs(tabs_, page_);
}

void Plot3DGeneralPageView::show_values() {
  const float values[4] = {page_.rotation, page_.tilt, page_.twist, page_.zoom};
  for (size_t k = 0; k < 4; ++k) angles_[k]->setValue(values[k]);
  if (auto* b = axesStyle_->button(page_.axesStyle)) b->setChecked(true);
  show_bound();
  boxColour_->set_colour(page_.boxColour & 0xFFFFFF);
  borderColour_->set_colour(page_.borderColour & 0xFFFFFF);
  tabs_->setCurrentIndex(page_.shown_tab());
  if (auto* b = kinds_->button(page_.displayAs)) b->setChecked(true);
}

void Plot3DGeneralPageView::store_model() {
  page_.rotation = static_cast<float>(angles_[0]->value());
  page_.tilt = static_cast<float>(angles_[1]->value());
  page_.twist = static_cast<float>(angles_[2]->value());
  page_.zoom = static_cast<float>(angles_[3]->value());
  page_.axesStyle = axesStyle_->checkedId();
  store_bound();
  page_.boxColour = (page_.boxColour & 0xFF000000u) | boxColour_->colour();
  page_.borderColour = (page_.borderColour & 0xFF000000u) | borderColour_->colour();
  page_.displayAs = kinds_->checkedId();
}

void Plot3DGeneralPageView::show_enabled() {
  const auto& e = page_.enabled();
  for (size_t k = 0; k < 4; ++k) angles_[k]->setEnabled(e.scene);
  box_->setEnabled(e.scene);
  boxColour_->setEnabled(e.boxColour);
  borderColour_->setEnabled(e.borderColour);
  set_group_enabled(axesStyle_, e.axesStyle);
  constrained_->setEnabled(e.axesStyle);
}

}  // namespace desk
