#include "plot3d_page_widgets.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFormLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>

#include "platform/message_texts.h"

namespace desk {

QString plot3d_text(const char* key) { return QString::fromUtf8(Msg(key)); }

QSpinBox* plot3d_spin(QWidget* owner, QFormLayout* form, const char* key) {
  auto* spin = new QSpinBox(owner);
  spin->setRange(-1000, 1000);
  form->addRow(plot3d_text(key), spin);
  return spin;
}

QButtonGroup* plot3d_radios(QWidget* owner, QBoxLayout* layout, std::initializer_list<const char*> keys) {
  auto* group = new QButtonGroup(owner);
  int id = 0;
  for (const char* key : keys) {
    auto* b = new QRadioButton(plot3d_text(key), owner);
    layout->addWidget(b);
    group->addButton(b, id++);
  }
  return group;
}

QTabBar* plot3d_model_tabs(QWidget* owner, int count) {
  auto* tabs = new QTabBar(owner);
  for (int k = 0; k < count; ++k) tabs->addTab(plot3d_text("Plot3DModelTab").arg(k + 1));
  return tabs;
}

}  // namespace desk
