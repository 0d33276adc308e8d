#include "desktop/plot3d_lighting_page_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "desktop/plot3d_colour_button.h"
#include "plot3d/pages/number_text.h"
#include "plot3d_page_widgets.h"

namespace desk {

Plot3DLightingPageView::Plot3DLightingPageView(plot3d::pages::LightingPage& page, QWidget* parent)
    : Plot3DPageViewOf(page, parent) {
  auto* layout = new QVBoxLayout(this);
  lighting_ = new QCheckBox(plot3d_text("Plot3DLighting"), this);
  ambient_ = new Plot3DColourButton(plot3d_text("Plot3DAmbientLight"), this);
  presets_ = new QComboBox(this);
  for (int k = 0; k < 6; ++k) presets_->addItem(plot3d_text("Plot3DLightingPreset").arg(k + 1));
  tabs_ = new QTabBar(this);
  for (int k = 0; k < 8; ++k) tabs_->addTab(plot3d_text("Plot3DLightTab").arg(k + 1));
  diffuse_ = new Plot3DColourButton(plot3d_text("Plot3DDiffuse"), this);
  specular_ = new Plot3DColourButton(plot3d_text("Plot3DSpecular"), this);
  on_ = new QRadioButton(plot3d_text("Plot3DLightOn"), this);
  off_ = new QRadioButton(plot3d_text("Plot3DLightOff"), this);
  directional_ = new QCheckBox(plot3d_text("Plot3DLightDirectional"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{lighting_, ambient_, presets_, tabs_, diffuse_, specular_, on_, off_}) {
    layout->addWidget(w);
  }
  auto* form = new QFormLayout;
  for (int a = 0; a < 3; ++a) {
    position_[static_cast<size_t>(a)] = new QLineEdit(this);
    form->addRow(QString("xyz"[a]), position_[static_cast<size_t>(a)]);
  }
  layout->addLayout(form);
  layout->addWidget(directional_);

  connect(presets_, &QComboBox::activated, this, [this](int index) {
    store_model();
    page_.choose_preset(index);
    show_model();
  });
  bind_model_tabs(tabs_, page_);
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{lighting_, on_, off_, directional_}) {
    connect(b, &QAbstractButton::clicked, this, [this] { changed(); });
  }
  bind(ambient_, page_.ambient);
  bind(diffuse_, page_.shown.diffuse);
  bind(specular_, page_.shown.specular);
  for (QLineEdit* e : position_) connect(e, &QLineEdit::editingFinished, this, [this] { changed(); });
}

void Plot3DLightingPageView::changed() {
  if (loading_) return;
  Plot3DPageView::changed();
  const QSignalBlocker block(presets_);
  presets_->setCurrentIndex(page_.preset_selection());
}

void Plot3DLightingPageView::show_values() {
  const auto& s = page_.shown;
  lighting_->setChecked(page_.lighting);
  show_bound();
  tabs_->setCurrentIndex(page_.shown_tab());
  (s.enabled ? on_ : off_)->setChecked(true);
  const float xyz[3] = {s.x, s.y, s.z};
  for (int a = 0; a < 3; ++a) position_[static_cast<size_t>(a)]->setText(QString::number(xyz[a], 'g', 7));
  directional_->setChecked(!s.positional);
  presets_->setCurrentIndex(page_.preset_selection());
}

void Plot3DLightingPageView::store_model() {
  page_.lighting = lighting_->isChecked();
  store_bound();
  auto& s = page_.shown;
  s.enabled = on_->isChecked();
  s.positional = !directional_->isChecked();
  for (int a = 0; a < 3; ++a) {
    // A text that is no number keeps the shown value.
    double v = 0;
    if (plot3d::pages::parse_number_text(position_[static_cast<size_t>(a)]->text().toStdString(), v)) {
      (a == 0 ? s.x : a == 1 ? s.y : s.z) = static_cast<float>(v);
    }
  }
}

void Plot3DLightingPageView::show_enabled() {
  const auto& e = page_.enabled();
  for (QWidget* w : std::initializer_list<QWidget*>{ambient_, presets_, on_, off_, tabs_}) w->setEnabled(e.lightingControls);
  for (QWidget* w : std::initializer_list<QWidget*>{diffuse_, specular_, directional_}) w->setEnabled(e.lightControls);
  for (QLineEdit* p : position_) p->setEnabled(e.lightControls);
}

}  // namespace desk
