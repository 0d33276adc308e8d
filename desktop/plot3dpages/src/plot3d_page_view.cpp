#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>

#include "desktop/plot3d_colour_button.h"
#include "desktop/plot3d_float_spin.h"
#include "desktop/plot3d_property_sheet.h"
#include "plot3d/pages/number_text.h"

namespace desk {

void Plot3DPageView::show_model() {
  loading_ = true;
  show_values();
  show_enabled();
  loading_ = false;
}

void Plot3DPageView::changed() {
  if (loading_) return;
  store_model();
  page().command();
  show_enabled();
}

void Plot3DPageView::show_enabled() {
  for (const auto& enable : enablers_) enable();
}

void Plot3DPageView::bind_switch(QTabBar* tabs, std::function<bool(int)> select, std::function<int()> shown) {
  connect(tabs, &QTabBar::currentChanged, this,
          [this, tabs, select = std::move(select), shown = std::move(shown)](int index) {
            if (loading_) return;
            store_model();
            if (!select(index)) {
              const QSignalBlocker block(tabs);
              tabs->setCurrentIndex(shown());
            }
            show_model();
          });
}

void Plot3DPageView::bind(QCheckBox* box, bool& field) {
  bindings_.push_back({[box, &field] { box->setChecked(field); }, [box, &field] { field = box->isChecked(); }});
  connect(box, &QCheckBox::clicked, this, [this] { changed(); });
}

void Plot3DPageView::bind(QSpinBox* spin, int32_t& field) {
  bindings_.push_back({[spin, &field] { spin->setValue(field); }, [spin, &field] { field = spin->value(); }});
  connect(spin, &QSpinBox::editingFinished, this, [this] { changed(); });
}

void Plot3DPageView::bind(QLineEdit* edit, std::string& field) {
  bindings_.push_back({[edit, &field] { edit->setText(QString::fromStdString(field)); },
                       [edit, &field] { field = edit->text().toStdString(); }});
  connect(edit, &QLineEdit::editingFinished, this, [this] { changed(); });
}

void Plot3DPageView::bind(Plot3DColourButton* button, uint32_t& colour) {
  bindings_.push_back({[button, &colour] { button->set_colour(colour); }, [button, &colour] { colour = button->colour(); }});
  connect(button, &Plot3DColourButton::colourChanged, this, [this] { changed(); });
}

void Plot3DPageView::bind(Plot3DFloatSpin* spin, float& field) {
  bindings_.push_back({[spin, &field] { spin->set_text(QString::fromStdString(spin->model().format(field))); },
                       [spin, &field] {
                         double v = 0;
                         field = plot3d::pages::parse_number_text(spin->text().toStdString(), v) ? static_cast<float>(v)
                                                                                                 : -1.0f;
                       }});
  connect(spin, &Plot3DFloatSpin::editingFinished, this, [this] { changed(); });
}

void Plot3DPageView::bind_value(std::function<void()> show, std::function<void()> store) {
  bindings_.push_back({std::move(show), std::move(store)});
}

void Plot3DPageView::show_bound() {
  for (const Binding& b : bindings_) b.show();
}

void Plot3DPageView::store_bound() {
  for (const Binding& b : bindings_) b.store();
}

}  // namespace desk
