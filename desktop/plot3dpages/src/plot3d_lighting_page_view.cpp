#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <array>

#include "desktop/plot3d_colour_button.h"
#include "plot3d/pages/lighting_page.h"
#include "plot3d/pages/number_text.h"
#include "plot3d_page_builders.h"
#include "plot3d_page_widgets.h"

namespace desk {

Plot3DPageView* make_lighting_page_view(plot3d::pages::LightingPage& page, QWidget* parent) {
  auto* view = new Plot3DPageViewOf<plot3d::pages::LightingPage>(page, parent);
  auto* layout = new QVBoxLayout(view);
  auto* lighting = new QCheckBox(plot3d_text("Plot3DLighting"), view);
  auto* ambient = new Plot3DColourButton(plot3d_text("Plot3DAmbientLight"), view);
  auto* presets = new QComboBox(view);
  for (int k = 0; k < 6; ++k) presets->addItem(plot3d_text("Plot3DLightingPreset").arg(k + 1));
  auto* tabs = new QTabBar(view);
  for (int k = 0; k < 8; ++k) tabs->addTab(plot3d_text("Plot3DLightTab").arg(k + 1));
  auto* diffuse = new Plot3DColourButton(plot3d_text("Plot3DDiffuse"), view);
  auto* specular = new Plot3DColourButton(plot3d_text("Plot3DSpecular"), view);
  auto* on = new QRadioButton(plot3d_text("Plot3DLightOn"), view);
  auto* off = new QRadioButton(plot3d_text("Plot3DLightOff"), view);
  auto* directional = new QCheckBox(plot3d_text("Plot3DLightDirectional"), view);
  for (QWidget* w : std::initializer_list<QWidget*>{lighting, ambient, presets, tabs, diffuse, specular, on, off}) {
    layout->addWidget(w);
  }
  auto* form = new QFormLayout;
  std::array<QLineEdit*, 3> position{};
  for (size_t a = 0; a < 3; ++a) {
    position[a] = new QLineEdit(view);
    position[a]->setObjectName(QStringLiteral("position%1").arg(a));
    form->addRow(QString("xyz"[a]), position[a]);
  }
  layout->addLayout(form);
  layout->addWidget(directional);
  lighting->setObjectName("lighting");
  ambient->setObjectName("ambient");
  presets->setObjectName("presets");
  tabs->setObjectName("lightTabs");
  diffuse->setObjectName("diffuse");
  on->setObjectName("on");

  QObject::connect(presets, &QComboBox::activated, view, [view, &page](int index) {
    view->store_model();
    page.choose_preset(index);
    view->show_model();
  });
  view->bind_model_tabs(tabs, page);
  view->bind(lighting, page.lighting);
  view->bind(ambient, page.ambient);
  view->bind(diffuse, page.shown.diffuse);
  view->bind(specular, page.shown.specular);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{on, off, directional}) {
    QObject::connect(b, &QAbstractButton::clicked, view, [view] { view->changed(); });
  }
  for (QLineEdit* e : position) QObject::connect(e, &QLineEdit::editingFinished, view, [view] { view->changed(); });
  view->bind_value(
      [=, &page] {
        const auto& s = page.shown;
        tabs->setCurrentIndex(page.shown_tab());
        (s.enabled ? on : off)->setChecked(true);
        const float xyz[3] = {s.x, s.y, s.z};
        for (size_t a = 0; a < 3; ++a) position[a]->setText(QString::number(xyz[a], 'g', 7));
        directional->setChecked(!s.positional);
      },
      [=, &page] {
        auto& s = page.shown;
        s.enabled = on->isChecked();
        s.positional = !directional->isChecked();
        float* xyz[3] = {&s.x, &s.y, &s.z};
        for (size_t a = 0; a < 3; ++a) {
          // A text that is no number keeps the shown value.
          double v = 0;
          if (plot3d::pages::parse_number_text(position[a]->text().toStdString(), v)) *xyz[a] = static_cast<float>(v);
        }
      });
  view->on_enabling([=, &page] {
    const auto& e = page.enabled();
    for (QWidget* w : std::initializer_list<QWidget*>{ambient, presets, on, off, tabs}) w->setEnabled(e.lightingControls);
    for (QWidget* w : std::initializer_list<QWidget*>{diffuse, specular, directional}) w->setEnabled(e.lightControls);
    for (QLineEdit* p : position) p->setEnabled(e.lightControls);
    // A change may make or unmake one of the presets.
    const QSignalBlocker block(presets);
    presets->setCurrentIndex(page.preset_selection());
  });
  return view;
}

}  // namespace desk
