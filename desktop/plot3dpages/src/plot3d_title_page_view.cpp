#include "desktop/plot3d_title_page_view.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "plot3d_page_widgets.h"

namespace desk {

Plot3DTitlePageView::Plot3DTitlePageView(plot3d::pages::TitlePage& page, QWidget* parent)
    : Plot3DPageViewOf(page, parent) {
  auto* layout = new QVBoxLayout(this);
  title_ = new QLineEdit(this);
  layout->addWidget(title_);
  position_ = plot3d_radios(this, layout, {"Plot3DTitleAbove", "Plot3DTitleBelow", "Plot3DTitleHidden"});
  connect(title_, &QLineEdit::textEdited, this, [this] { page_.command(); });
  connect(position_, &QButtonGroup::idClicked, this, [this] { page_.command(); });
}

void Plot3DTitlePageView::show_values() {
  title_->setText(QString::fromStdString(page_.title));
  plot3d_check_button(position_, page_.position);
}

void Plot3DTitlePageView::store_model() {
  page_.title = title_->text().toStdString();
  page_.position = position_->checkedId();
}

}  // namespace desk
