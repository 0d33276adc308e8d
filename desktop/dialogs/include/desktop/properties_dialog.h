// The Properties sheet of the regions the user works on: display, calculation or text,
// protection and (in author mode) index pages over their models. A page reads the regions the
// first time it is shown; OK applies only the pages that were shown. A check that shows mixed
// is a three-state box; left mixed it changes nothing.
#pragma once

#include <memory>

#include "desktop/property_sheet.h"
#include "sheetdialogs/calculation_page.h"
#include "sheetdialogs/index_page.h"
#include "sheetdialogs/property_targets.h"
#include "sheetdialogs/protection_page.h"
#include "sheetdialogs/region_display_page.h"
#include "sheetdialogs/text_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class docDocument;

namespace desk {

// Runs the sheet over the worksheet inside one parent undo unit, kept only on OK (when the
// views are told to redraw); true on OK.
bool run_properties(QWidget* parent, docDocument& doc);

class PropertyPage : public QWidget {
  Q_OBJECT

 public:
  using QWidget::QWidget;
  // Reads the regions into the controls.
  virtual void load() = 0;
  // A message when the controls cannot be applied (the sheet stays open, no page applies).
  virtual std::string check() { return {}; }
  // Applies the controls; a message when the sheet must stay open (nothing changed then).
  virtual std::string store() = 0;
};

class CRegionProps : public PropertyPage {
  Q_OBJECT

 public:
  CRegionProps(docDocument& doc, const std::vector<docRegion*>& targets, QWidget* parent = nullptr);
  void load() override;
  std::string store() override;
  propsheet::RegionDisplayPage& model() { return model_; }

  QCheckBox* highlight;
  QPushButton* colour;
  QCheckBox* border;
  QCheckBox* size;
  QLabel* tag_label;
  QLineEdit* tag;

 private:
  void choose_colour();
  propsheet::RegionDisplayPage model_;
};

class CEquationProps : public PropertyPage {
  Q_OBJECT

 public:
  CEquationProps(docDocument& doc, const std::vector<docRegion*>& targets, QWidget* parent = nullptr);
  void load() override;
  std::string store() override;

  QCheckBox* disabled;
  QCheckBox* optimise;

 private:
  propsheet::CalculationPage model_;
};

class CTextProps : public PropertyPage {
  Q_OBJECT

 public:
  CTextProps(docDocument& doc, const std::vector<docRegion*>& targets, QWidget* parent = nullptr);
  void load() override;
  std::string check() override { return model_.check(); }
  std::string store() override;

  QCheckBox* page_width;
  QCheckBox* push_down;

 private:
  void show_values();
  propsheet::TextPage model_;
};

class CProtectRegion : public PropertyPage {
  Q_OBJECT

 public:
  CProtectRegion(docDocument& doc, const std::vector<docRegion*>& targets, QWidget* parent = nullptr);
  void load() override;
  std::string store() override;

  QCheckBox* protect;

 private:
  propsheet::ProtectionPage model_;
};

class CIndexProps : public PropertyPage {
  Q_OBJECT

 public:
  CIndexProps(docDocument& doc, const std::vector<docRegion*>& targets, QWidget* parent = nullptr);
  void load() override;
  std::string store() override;

  QLineEdit* entry;

 private:
  propsheet::IndexPage model_;
};

class CPropDialog : public CTSPropertySheet {
  Q_OBJECT

 public:
  // The pages for the worksheet's target regions; `author_mode` adds the index page.
  CPropDialog(docDocument& doc, bool author_mode, QWidget* parent = nullptr);
  void accept() override;
  // The page of a kind, or null when the sheet has none.
  PropertyPage* page_of(propsheet::PageKind kind) const;

 private:
  std::vector<std::pair<propsheet::PageKind, PropertyPage*>> pages_;
};

}  // namespace desk
