// The region attributes dialog: what the current region is (its kind, label, place and size),
// closed with OK or Cancel; it changes nothing.
#pragma once

#include <QDialog>

class docRegion;
class QLabel;

namespace desk {

// Runs the dialog over the region; true when it was closed with OK.
bool run_region_attributes_dialog(QWidget* parent, docRegion& region);

class CEditAttrDlg : public QDialog {
  Q_OBJECT

 public:
  CEditAttrDlg(docRegion& region, QWidget* parent = nullptr);

  QLabel* kind;
  QLabel* label;
  QLabel* place;
  QLabel* size;
};

}  // namespace desk
