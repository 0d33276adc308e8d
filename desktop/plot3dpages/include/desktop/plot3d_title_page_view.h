// The title page's view: the title text and where it is shown.
#pragma once

#include "desktop/plot3d_property_sheet.h"
#include "plot3d/pages/title_page.h"

class QButtonGroup;
class QLineEdit;

namespace desk {

class Plot3DTitlePageView : public Plot3DPageViewOf<plot3d::pages::TitlePage> {
  Q_OBJECT
 public:
  Plot3DTitlePageView(plot3d::pages::TitlePage& page, QWidget* parent = nullptr);
  void store_model() override;
  QLineEdit* title_edit() const { return title_; }
  QButtonGroup* position_group() const { return position_; }

 private:
  void show_values() override;
  QLineEdit* title_;
  QButtonGroup* position_;
};

}  // namespace desk
