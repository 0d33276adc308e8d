#include "desktop/properties_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/area_page.h"
#include "desktop/choice_widgets.h"
#include "desktop/modal_runner.h"
#include "platform/message_texts.h"
#include "qt_strings.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

namespace desk {

namespace properties_dialog {

// A check state (0, 1, 2) shown in a box that becomes three-state for 2.
void show_check(QCheckBox* box, int state) {
  if (state == 2) box->setTristate(true);
  box->setCheckState(check_state_of(state, 2));
}

int read_check(const QCheckBox* box) { return check_value_of(box, 2); }

QVBoxLayout* column(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setAlignment(Qt::AlignTop);
  return layout;
}

}  // namespace properties_dialog

namespace pd = properties_dialog;

// ---- display

CRegionProps::CRegionProps(docDocument& doc, const std::vector<docRegion*>& targets, QWidget* parent)
    : PropertyPage(parent), model_(doc, targets) {
  highlight = new QCheckBox(tr("&Highlight region"), this);
  colour = new QPushButton(tr("&Choose Color..."), this);
  border = new QCheckBox(tr("Show &border"), this);
  size = new QCheckBox(tr("&Return to natural size"), this);
  tag_label = new QLabel(tr("&Tag:"), this);
  tag = new QLineEdit(this);
  tag_label->setBuddy(tag);
  auto* layout = pd::column(this);
  auto* row = new QHBoxLayout;
  row->addWidget(highlight);
  row->addWidget(colour);
  layout->addLayout(row);
  layout->addWidget(border);
  layout->addWidget(size);
  auto* tag_row = new QHBoxLayout;
  tag_row->addWidget(tag_label);
  tag_row->addWidget(tag);
  layout->addLayout(tag_row);
  colour->setEnabled(false);
  size->setEnabled(false);
  connect(highlight, &QCheckBox::clicked, this, [this] {
    model_.set_highlight(pd::read_check(highlight));
    colour->setEnabled(model_.colour_enabled());
  });
  connect(colour, &QPushButton::clicked, this, &CRegionProps::choose_colour);
}

void CRegionProps::load() {
  if (model_.targets().empty()) return;
  model_.init();
  tag->setText(qs(model_.tag));
  tag_label->setVisible(model_.tag_shown());
  tag->setVisible(model_.tag_shown());
  colour->setEnabled(model_.colour_enabled());
  size->setEnabled(model_.size_enabled());
  pd::show_check(border, model_.border);
  pd::show_check(highlight, model_.highlight);
  pd::show_check(size, model_.size);
}

void CRegionProps::choose_colour() {
  const tsryRGBcolor start = model_.colour_dialog_start();
  QColorDialog dialog(QColor(start.red(), start.green(), start.blue()), this);
  if (run_modal(dialog) != QDialog::Accepted) return;
  const QColor c = dialog.currentColor();
  model_.choose_colour(tsryRGBcolor(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                                    static_cast<uint8_t>(c.blue())));
}

std::string CRegionProps::store() {
  model_.size = pd::read_check(size);
  model_.highlight = pd::read_check(highlight);
  model_.border = pd::read_check(border);
  model_.tag = tag->text().toStdString();
  model_.apply();
  return {};
}

// ---- calculation

CEquationProps::CEquationProps(docDocument& doc, const std::vector<docRegion*>& targets, QWidget* parent)
    : PropertyPage(parent), model_(doc, targets) {
  disabled = new QCheckBox(tr("&Disable evaluation"), this);
  // The message text carries no key: the O of "Optimize".
  optimise = new QCheckBox(QLatin1Char('&') + qs(Msg("EnableOpt")), this);
  auto* layout = pd::column(this);
  layout->addWidget(disabled);
  layout->addWidget(optimise);
}

void CEquationProps::load() {
  model_.init();
  optimise->setEnabled(model_.optimisation_available);
  pd::show_check(disabled, model_.disabled);
  pd::show_check(optimise, model_.optimise);
}

std::string CEquationProps::store() {
  model_.disabled = pd::read_check(disabled);
  model_.optimise = pd::read_check(optimise);
  model_.apply();
  return {};
}

// ---- text

CTextProps::CTextProps(docDocument& doc, const std::vector<docRegion*>& targets, QWidget* parent)
    : PropertyPage(parent), model_(doc, targets) {
  page_width = new QCheckBox(tr("Occupy &page width"), this);
  push_down = new QCheckBox(tr("P&ush following regions down as the text grows"), this);
  auto* layout = pd::column(this);
  layout->addWidget(page_width);
  layout->addWidget(push_down);
  connect(page_width, &QCheckBox::clicked, this, [this] {
    model_.click_page_width();
    show_values();
  });
  connect(push_down, &QCheckBox::clicked, this, [this] {
    model_.click_push_down();
    show_values();
  });
}

void CTextProps::show_values() {
  push_down->setEnabled(model_.push_down_enabled());
  pd::show_check(page_width, model_.page_width);
  pd::show_check(push_down, model_.push_down);
}

void CTextProps::load() {
  model_.init();
  show_values();
}

std::string CTextProps::store() { return model_.apply(); }

// ---- protection

CProtectRegion::CProtectRegion(docDocument& doc, const std::vector<docRegion*>& targets, QWidget* parent)
    : PropertyPage(parent), model_(doc, targets) {
  protect = new QCheckBox(tr("&Protect region"), this);
  pd::column(this)->addWidget(protect);
}

void CProtectRegion::load() {
  model_.init();
  protect->setEnabled(model_.enabled());
  pd::show_check(protect, model_.protect);
}

std::string CProtectRegion::store() {
  model_.protect = pd::read_check(protect);
  model_.apply();
  return {};
}

// ---- index

CIndexProps::CIndexProps(docDocument& doc, const std::vector<docRegion*>& targets, QWidget* parent)
    : PropertyPage(parent), model_(doc, targets) {
  entry = new QLineEdit(this);
  auto* form = new QFormLayout;
  form->addRow(tr("&Index entry:"), entry);
  pd::column(this)->addLayout(form);
}

void CIndexProps::load() {
  model_.init();
  entry->setText(qs(model_.text));
}

std::string CIndexProps::store() {
  model_.text = entry->text().toStdString();
  model_.apply();
  return {};
}

// ---- the sheet

CPropDialog::CPropDialog(docDocument& doc, bool author_mode, QWidget* parent)
    : CTSPropertySheet(qs(Msg("Properties")), parent,
                       propsheet::choose_pages(propsheet::target_regions(doc), author_mode).active) {
  const std::vector<docRegion*> targets = propsheet::target_regions(doc);
  const propsheet::PageChoice choice = propsheet::choose_pages(targets, author_mode);
  for (propsheet::PageKind kind : choice.pages) {
    PropertyPage* page = nullptr;
    QString title;
    switch (kind) {
      case propsheet::PageKind::display: page = new CRegionProps(doc, targets), title = tr("Display"); break;
      case propsheet::PageKind::calculation: page = new CEquationProps(doc, targets), title = tr("Calculation"); break;
      case propsheet::PageKind::text: page = new CTextProps(doc, targets), title = tr("Text"); break;
      case propsheet::PageKind::protection: page = new CProtectRegion(doc, targets), title = tr("Protection"); break;
      case propsheet::PageKind::index: page = new CIndexProps(doc, targets), title = tr("Index"); break;
      case propsheet::PageKind::area: page = new CAreaProps(doc, targets), title = tr("Area"); break;
    }
    if (page == nullptr) continue;
    add_page(page, title);
    pages_.emplace_back(kind, page);
  }
  connect(this, &CTSPropertySheet::pageOpened, this,
          [this](int index) { static_cast<PropertyPage*>(page(index))->load(); });
}

PropertyPage* CPropDialog::page_of(propsheet::PageKind kind) const {
  for (const auto& [k, p] : pages_)
    if (k == kind) return p;
  return nullptr;
}

void CPropDialog::accept() {
  // Every shown page is asked first, so that a refusal leaves every region as it was.
  for (const bool applying : {false, true}) {
    for (int i = 0; i < page_count(); ++i) {
      if (!page_opened(i)) continue;
      auto* p = static_cast<PropertyPage*>(page(i));
      const std::string refused = applying ? p->store() : p->check();
      if (!refused.empty()) {
        set_active_page(i);
        show_message_box(this, qs(refused), true);
        return;
      }
    }
  }
  CTSPropertySheet::accept();
}

bool run_properties(QWidget* parent, docDocument& doc) {
  UndoUnits* undo = doc.framework() != nullptr ? &doc.framework()->undo_manager() : nullptr;
  if (undo != nullptr) undo->Open("CRgnPropsUndoUnit");
  bool ok = false;
  try {
    CPropDialog sheet(doc, propsheet::author_mode(), parent);
    ok = run_modal(sheet) == QDialog::Accepted;
  } catch (...) {
    if (undo != nullptr) undo->Close(false);
    throw;
  }
  if (ok) {
    doc.UpdateAllViews(HINT_REDRAW);
    doc.UpdateAllViews(HINT_RESULTS);
  }
  if (undo != nullptr) undo->Close(ok);
  return ok;
}

}  // namespace desk
