#include <QButtonGroup>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "desktop/choice_widgets.h"
#include "plot3d/pages/title_page.h"
#include "plot3d_page_builders.h"
#include "plot3d_page_widgets.h"

namespace desk {

Plot3DPageView* make_title_page_view(plot3d::pages::TitlePage& page, QWidget* parent) {
  auto* view = new Plot3DPageViewOf<plot3d::pages::TitlePage>(page, parent);
  auto* layout = new QVBoxLayout(view);
  auto* title = new QLineEdit(view);
  title->setObjectName("title");
  layout->addWidget(title);
  auto* position = plot3d_radios(view, layout, {"Plot3DTitleAbove", "Plot3DTitleBelow", "Plot3DTitleHidden"});
  position->setObjectName("position");
  QObject::connect(title, &QLineEdit::textEdited, view, [&page] { page.command(); });
  QObject::connect(position, &QButtonGroup::idClicked, view, [&page] { page.command(); });
  view->bind_value(
      [title, position, &page] {
        title->setText(QString::fromStdString(page.title));
        check_group_button(position, page.position);
      },
      [title, position, &page] {
        page.title = title->text().toStdString();
        page.position = position->checkedId();
      });
  return view;
}

}  // namespace desk
