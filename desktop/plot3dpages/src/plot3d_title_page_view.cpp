#include "desktop/plot3d_title_page_view.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/message_texts.h"

namespace desk {

Plot3DTitlePageView::Plot3DTitlePageView(plot3d::pages::TitlePage& page, QWidget* parent)
    : Plot3DPageView(parent), page_(page) {
  auto* layout = new QVBoxLayout(this);
  title_ = new QLineEdit(this);
  layout->addWidget(title_);
  position_ = new QButtonGroup(this);
  int id = 0;
  for (const char* key : {"Plot3DTitleAbove", "Plot3DTitleBelow", "Plot3DTitleHidden"}) {
    auto* b = new QRadioButton(QString::fromUtf8(Msg(key)), this);
    layout->addWidget(b);
    position_->addButton(b, id++);
  }
  connect(title_, &QLineEdit::textEdited, this, [this] { page_.command(); });
  connect(position_, &QButtonGroup::idClicked, this, [this] { page_.command(); });
}

void Plot3DTitlePageView::show_model() {
  title_->setText(QString::fromStdString(page_.title));
  if (auto* b = position_->button(page_.position)) {
    b->setChecked(true);
  } else {
    position_->setExclusive(false);
    for (auto* button : position_->buttons()) button->setChecked(false);
    position_->setExclusive(true);
  }
}

void Plot3DTitlePageView::store_model() {
  page_.title = title_->text().toStdString();
  page_.position = position_->checkedId();
}

}  // namespace desk
