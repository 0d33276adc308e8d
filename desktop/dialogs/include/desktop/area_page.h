// The area page of the Properties sheet: the name of the area and whether its bar shows the
// name, the icon, a border and the lock time stamp. A check that differs between the selected
// areas is a three-state box; left mixed, each area keeps its own. OK records one undo unit per
// area it writes.
#pragma once

#include <memory>
#include <vector>

#include "desktop/properties_dialog.h"

class AreaPropsPage;
class QCheckBox;
class QLineEdit;
class docDocument;
class docRegion;

namespace desk {

class CAreaProps : public PropertyPage {
  Q_OBJECT

 public:
  CAreaProps(docDocument& doc, const std::vector<docRegion*>& targets, QWidget* parent = nullptr);
  ~CAreaProps() override;
  void load() override;
  std::string store() override;

  QLineEdit* name;
  QCheckBox* show_name;
  QCheckBox* show_icon;
  QCheckBox* show_border;
  QCheckBox* show_time_stamp;

 private:
  docDocument& doc_;
  std::vector<docRegion*> targets_;
  std::unique_ptr<AreaPropsPage> model_;
};

}  // namespace desk
