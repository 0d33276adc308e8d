// The format bar's lists: styles, fonts and sizes offered at the insertion point, refilled only
// when the document says its lists changed, the region kind changed or (sizes) the font did.
#include <QAbstractItemView>
#include <QComboBox>

#include "desktop/command_toolbar.h"
#include "desktop/command_ui.h"
#include "desktop/help_context.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

namespace desk {

namespace {

constexpr int kLists[] = {FMT_STYLE, FMT_FACE, FMT_SIZE};
// Enumerations end long before this; it bounds a document that never says "no more".
constexpr int kMostEntries = 4096;

int slot_of(int command) { return command == FMT_STYLE ? 0 : command == FMT_FACE ? 1 : 2; }

// What the document takes back for an entry: the font list counts from 1, the others from 0.
int value_of(int command, int index) { return command == FMT_FACE ? index + 1 : index; }

QComboBox* make_list(QWidget* parent, const char* name, const QString& tip, int chars) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setToolTip(tip);
  box->setEditable(false);
  box->setMinimumContentsLength(chars);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setEnabled(false);
  return box;
}

// Selects the first entry that begins with `name`; none when none does.
void select_name(QComboBox& box, const QString& name) {
  const int index = name.isEmpty() ? -1 : box.findText(name, Qt::MatchStartsWith);
  box.setCurrentIndex(index);
}

}  // namespace

FormatBar::FormatBar(const ToolbarInfo& info, CommandActions& actions, QWidget* parent)
    : CommandToolBar(info, actions, parent),
      style_box_(make_list(this, "StyleList", tr("Style"), 26)),
      font_box_(make_list(this, "FontList", tr("Font"), 32)),
      size_box_(make_list(this, "SizeList", tr("Size"), 9)) {
  // The help map's numbers of the three lists: the style, the font family, the type size.
  set_help_context(*style_box_, 406);
  set_help_context(*font_box_, 408);
  set_help_context(*size_box_, 407);
  for (int command : kLists) {
    connect(list(command), &QComboBox::activated, this, [this, command](int index) { choose(command, index); });
  }
  connect(&actions, &CommandActions::statesUpdated, this, &FormatBar::update_lists);
  rebuild();
}

QComboBox* FormatBar::list(int command) const {
  switch (command) {
    case FMT_STYLE: return style_box_;
    case FMT_FACE: return font_box_;
    case FMT_SIZE: return size_box_;
    default: return nullptr;
  }
}

QWidget* FormatBar::control_for(int command) { return list(command); }

void FormatBar::choose(int command, int index) {
  docDocument* d = actions_.context().document != nullptr ? actions_.context().document->core() : nullptr;
  QComboBox* box = list(command);
  if (d == nullptr || box == nullptr || index < 0) return;
  if (d->SetRegionFormat(static_cast<unsigned>(command), box->itemData(index).toInt()) != 0)
    d->UpdateAllViews(HINT_REDRAW);
  if (command == FMT_FACE) loaded_[slot_of(FMT_SIZE)] = false;
}

void FormatBar::update_lists() {
  CTessaryDoc* doc = actions_.context().document;
  docDocument* d = doc != nullptr ? doc->core() : nullptr;
  RegionFormat f;
  if (d == nullptr || d->GetCurRegionFormat(f) == 0) f.kind = FK_NONE;
  if (f.stale != 0) loaded_[0] = loaded_[1] = loaded_[2] = false;
  if (f.kind != kind_) {
    kind_ = f.kind;
    loaded_[slot_of(FMT_STYLE)] = false;
  }
  const QString names[] = {QString::fromStdString(f.style_name), QString::fromStdString(f.face_name),
                           f.size > 0 ? QString::number(f.size) : QString()};
  for (int command : kLists) {
    QComboBox* box = list(command);
    if (box->hasFocus() || box->view()->isVisible()) continue;
    box->setEnabled(kind_ != FK_NONE);
    if (kind_ == FK_NONE) continue;
    const int slot = slot_of(command);
    const QSignalBlocker quiet(box);
    if (!loaded_[slot]) {
      box->clear();
      int index = 0;
      std::string text;
      for (int ok = d->GetFirstRegionFormat(static_cast<unsigned>(command), index, text); ok != 0 && box->count() < kMostEntries;
           ok = d->GetNextRegionFormat(static_cast<unsigned>(command), index, text))
        box->addItem(QString::fromStdString(text), value_of(command, index));
      loaded_[slot] = true;
      select_name(*box, names[slot]);
    } else if (box->currentText() != names[slot]) {
      select_name(*box, names[slot]);
    }
    // The sizes on offer follow the font shown.
    if (command == FMT_FACE && f.face_name != font_) {
      font_ = f.face_name;
      loaded_[slot_of(FMT_SIZE)] = false;
    }
  }
}

}  // namespace desk
