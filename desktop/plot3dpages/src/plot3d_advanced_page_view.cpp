#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>
#include <array>

#include "desktop/plot3d_float_spin.h"
#include "plot3d/pages/advanced_page.h"
#include "plot3d/pages/number_text.h"
#include "plot3d_page_builders.h"
#include "plot3d_page_widgets.h"

namespace desk {

Plot3DPageView* make_advanced_page_view(plot3d::pages::AdvancedPage& page, QWidget* parent) {
  auto* view = new Plot3DPageViewOf<plot3d::pages::AdvancedPage>(page, parent);
  auto* layout = new QVBoxLayout(view);
  auto* form = new QFormLayout;
  auto* perspective = new QCheckBox(plot3d_text("Plot3DPerspective"), view);
  form->addRow(perspective);
  auto* distance = plot3d_spin(view, form, "Plot3DViewingDistance");
  auto* fog = new QCheckBox(plot3d_text("Plot3DFog"), view);
  form->addRow(fog);
  auto* verticalScale = plot3d_spin(view, form, "Plot3DVerticalScale");
  auto* quality = new QCheckBox(plot3d_text("Plot3DHighQualityPrinting"), view);
  auto* makeDefault = new QCheckBox(plot3d_text("Plot3DMakeDefault"), view);
  form->addRow(quality);
  form->addRow(makeDefault);
  const char* axes[] = {"Plot3DSpectrumX", "Plot3DSpectrumY", "Plot3DSpectrumZ"};
  std::array<QCheckBox*, 3> spectrum{};
  for (size_t a = 0; a < 3; ++a) {
    spectrum[a] = new QCheckBox(plot3d_text(axes[a]), view);
    form->addRow(spectrum[a]);
  }
  auto* colormap = new QComboBox(view);
  for (const std::string& name : page.colormap_entries()) colormap->addItem(QString::fromStdString(name));
  form->addRow(plot3d_text("Plot3DColormap"), colormap);
  layout->addLayout(form);
  auto* tabs = plot3d_model_tabs(view, page.tab_count());
  layout->addWidget(tabs);
  auto* model_form = new QFormLayout;
  auto* shininess = plot3d_spin(view, model_form, "Plot3DShininess");
  auto* transparency = plot3d_spin(view, model_form, "Plot3DTransparency");
  auto* offset = new Plot3DFloatSpin(view);
  offset->model().lowerLimit = 0;
  offset->model().upperLimit = 10;
  offset->model().set_divisions(10);
  model_form->addRow(plot3d_text("Plot3DPolygonOffset"), offset);
  layout->addLayout(model_form);
  perspective->setObjectName("perspective");
  distance->setObjectName("viewingDistance");
  colormap->setObjectName("colormap");
  tabs->setObjectName("modelTabs");
  shininess->setObjectName("shininess");
  transparency->setObjectName("transparency");

  view->bind(perspective, page.perspective);
  view->bind(distance, page.viewingDistance);
  view->bind(fog, page.fog);
  view->bind(verticalScale, page.verticalScale);
  view->bind(quality, page.highQualityPrinting);
  view->bind(makeDefault, page.makeDefault);
  for (size_t a = 0; a < 3; ++a) view->bind(spectrum[a], page.spectrum[a]);
  view->bind(shininess, page.shininess);
  view->bind(transparency, page.transparency);
  QObject::connect(colormap, &QComboBox::activated, view, [view] { view->changed(); });
  QObject::connect(offset, &Plot3DFloatSpin::editingFinished, view, [view] { view->changed(); });
  view->bind_model_tabs(tabs, page);
  view->bind_value(
      [=, &page] {
        colormap->setCurrentIndex(page.colormapSelection);
        tabs->setCurrentIndex(page.shown_tab());
        offset->set_text(QString::fromStdString(offset->model().format(page.polygonOffset)));
      },
      [=, &page] {
        page.colormapSelection = colormap->currentIndex();
        double v = 0;
        if (plot3d::pages::parse_number_text(offset->text().toStdString(), v)) page.polygonOffset = static_cast<float>(v);
      });
  view->on_enabling([=, &page] {
    const auto& e = page.enabled();
    perspective->setEnabled(e.perspective);
    distance->setEnabled(e.viewingDistance);
    verticalScale->setEnabled(e.verticalScale);
    for (QCheckBox* c : spectrum) c->setEnabled(e.spectrum);
    shininess->setEnabled(e.shininess);
  });
  return view;
}

}  // namespace desk
