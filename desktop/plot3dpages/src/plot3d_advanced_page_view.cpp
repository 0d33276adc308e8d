#include "desktop/plot3d_advanced_page_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "desktop/plot3d_float_spin.h"
#include "plot3d/pages/number_text.h"
#include "plot3d_page_widgets.h"

namespace desk {

Plot3DAdvancedPageView::Plot3DAdvancedPageView(plot3d::pages::AdvancedPage& page, QWidget* parent)
    : Plot3DPageViewOf(page, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  perspective_ = new QCheckBox(plot3d_text("Plot3DPerspective"), this);
  form->addRow(perspective_);
  distance_ = plot3d_spin(this, form, "Plot3DViewingDistance");
  fog_ = new QCheckBox(plot3d_text("Plot3DFog"), this);
  form->addRow(fog_);
  verticalScale_ = plot3d_spin(this, form, "Plot3DVerticalScale");
  quality_ = new QCheckBox(plot3d_text("Plot3DHighQualityPrinting"), this);
  makeDefault_ = new QCheckBox(plot3d_text("Plot3DMakeDefault"), this);
  form->addRow(quality_);
  form->addRow(makeDefault_);
  const char* axes[] = {"Plot3DSpectrumX", "Plot3DSpectrumY", "Plot3DSpectrumZ"};
  for (size_t a = 0; a < 3; ++a) {
    spectrum_[a] = new QCheckBox(plot3d_text(axes[a]), this);
    form->addRow(spectrum_[a]);
  }
  colormap_ = new QComboBox(this);
  for (const std::string& name : page_.colormap_entries()) colormap_->addItem(QString::fromStdString(name));
  form->addRow(plot3d_text("Plot3DColormap"), colormap_);
  layout->addLayout(form);
  tabs_ = plot3d_model_tabs(this, page_.tab_count());
  layout->addWidget(tabs_);
  auto* model_form = new QFormLayout;
  shininess_ = plot3d_spin(this, model_form, "Plot3DShininess");
  transparency_ = plot3d_spin(this, model_form, "Plot3DTransparency");
  offset_ = new Plot3DFloatSpin(this);
  offset_->model().lowerLimit = 0;
  offset_->model().upperLimit = 10;
  offset_->model().set_divisions(10);
  model_form->addRow(plot3d_text("Plot3DPolygonOffset"), offset_);
  layout->addLayout(model_form);

  bind(perspective_, page_.perspective);
  bind(distance_, page_.viewingDistance);
  bind(fog_, page_.fog);
  bind(verticalScale_, page_.verticalScale);
  bind(quality_, page_.highQualityPrinting);
  bind(makeDefault_, page_.makeDefault);
  for (size_t a = 0; a < 3; ++a) bind(spectrum_[a], page_.spectrum[a]);
  bind(shininess_, page_.shininess);
  bind(transparency_, page_.transparency);
  connect(colormap_, &QComboBox::activated, this, [this] { changed(); });
  connect(offset_, &Plot3DFloatSpin::editingFinished, this, [this] { changed(); });
  bind_model_tabs(tabs_, page_);
}

void Plot3DAdvancedPageView::show_values() {
  show_bound();
  colormap_->setCurrentIndex(page_.colormapSelection);
  tabs_->setCurrentIndex(page_.shown_tab());
  offset_->set_text(QString::fromStdString(offset_->model().format(page_.polygonOffset)));
}

void Plot3DAdvancedPageView::store_model() {
  store_bound();
  page_.colormapSelection = colormap_->currentIndex();
  double offset = 0;
  if (plot3d::pages::parse_number_text(offset_->text().toStdString(), offset)) {
    page_.polygonOffset = static_cast<float>(offset);
  }
}

void Plot3DAdvancedPageView::show_enabled() {
  const auto& e = page_.enabled();
  perspective_->setEnabled(e.perspective);
  distance_->setEnabled(e.viewingDistance);
  verticalScale_->setEnabled(e.verticalScale);
  for (QCheckBox* c : spectrum_) c->setEnabled(e.spectrum);
  shininess_->setEnabled(e.shininess);
}

}  // namespace desk
