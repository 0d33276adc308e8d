#include "desktop/header_footer_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <string>

#include "desktop/dialog_buttons.h"
#include "desktop/file_dialog.h"
#include "desktop/help_context.h"
#include "desktop/modal_runner.h"
#include "resources/language_resources.h"
#include "sheetcore/document.h"
#include "sheetcore/header_footer_dialog.h"
#include "sheetcore/page_model.h"
#include "sheetcore/rich_text_qt.h"
#include "sheetdialogs/header_footer_settings.h"

namespace desk {

namespace header_footer_view {

// The folder the picture button's file dialog remembers.
constexpr QUuid kPictureFolder{0x342CBA96, 0x9AC0, 0x4CC5, 0xAE, 0xCD, 0x8E, 0xF9, 0xD9, 0x28, 0xE9, 0xC5};
constexpr unsigned kTabCaptions = 8232;
constexpr unsigned kPictureSuffix = 8236, kPictureFilter = 8237;
constexpr unsigned kFieldTexts = 8240, kFieldTips = 8248;
constexpr unsigned kFontTip = 8256, kPictureTip = 8257, kFirstPageTip = 8258, kDifferentTip = 8259,
                   kFrameBodyTip = 8260, kFrameHeaderTip = 8261, kFrameFooterTip = 8262, kPartTips = 8263,
                   kTabsTip = 8266, kFullWidthTip = 8267;

QString resource(unsigned id) {
  const char* text = load_string_resource(id);
  return text != nullptr ? QString::fromUtf8(text) : QString();
}

// The model's field button that inserts the text of string resource `id`.
int field_index_of(unsigned id) {
  const char* text = load_string_resource(id);
  for (int i = 0; text != nullptr && i < 8; ++i)
    if (std::strcmp(FIELD_BUTTON_TEXTS[i], text) == 0) return i;
  return -1;
}

QString latin1(const std::string& text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

std::string latin1(const QString& text) { return text.toLatin1().toStdString(); }

Qt::Alignment alignment_of(ParaAlign align) {
  return align == ParaAlign::centre ? Qt::AlignHCenter : align == ParaAlign::right ? Qt::AlignRight : Qt::AlignLeft;
}

// The part's paragraphs as the edit shows them: each with its alignment, each run in its font.
void show_paragraphs(QTextDocument& document, const std::vector<RichParagraph>& paragraphs,
                     const RichCharFormat& empty_format) {
  document.clear();
  document.setDefaultFont(rich_text_font(empty_format));
  QTextCursor cursor(&document);
  for (size_t i = 0; i < paragraphs.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    QTextBlockFormat block = cursor.blockFormat();
    block.setAlignment(alignment_of(paragraphs[i].align));
    cursor.setBlockFormat(block);
    const RichCharFormat& first = paragraphs[i].runs.empty() ? empty_format : paragraphs[i].runs.front().format;
    cursor.setBlockCharFormat(rich_text_char_format(first));
    for (const RichRun& run : paragraphs[i].runs) cursor.insertText(latin1(run.text), rich_text_char_format(run.format));
  }
}

// "Name|pattern|Name|pattern||" as Qt's name filters.
QString name_filters(const QString& pairs) {
  const QStringList items = pairs.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < items.size(); i += 2)
    if (!items[i].isEmpty()) filters << QStringLiteral("%1 (%2)").arg(items[i], QString(items[i + 1]).replace(';', ' '));
  return filters.join(QStringLiteral(";;"));
}

}  // namespace header_footer_view

CHeaderFooterView::CHeaderFooterView(docDocument& document, QWidget* parent)
    : QDialog(parent), model_(std::make_unique<CHeaderFooterDlg>(&document)) {
  using namespace header_footer_view;
  setWindowTitle(tr("Headers and Footers"));
  set_help_context(*this, kHeaderFooterHelp);
  model_->OnInitDialog();

  tabs = new QTabBar(this);
  tabs->setToolTip(resource(kTabsTip));
  auto* edits = new QHBoxLayout;
  for (int p = 0; p < 3; ++p) {
    QTextEdit* edit = new QTextEdit(this);
    edit->setAcceptRichText(false);
    edit->setTabChangesFocus(true);
    edit->setToolTip(resource(kPartTips + static_cast<unsigned>(p)));
    edit->installEventFilter(this);
    edits->addWidget(edit);
    parts[static_cast<size_t>(p)] = edit;
    connect(edit, &QTextEdit::textChanged, this, [this, p] { part_edited(p); });
    connect(edit, &QTextEdit::cursorPositionChanged, this, [this, p] { part_selection_moved(p); });
  }

  auto* buttons_row = new QHBoxLayout;
  for (int i = 0; i < 8; ++i) {
    auto* button = new QToolButton(this);
    const unsigned text_id = kFieldTexts + static_cast<unsigned>(i);
    button->setText(resource(text_id));
    button->setToolTip(resource(kFieldTips + static_cast<unsigned>(i)));
    connect(button, &QToolButton::clicked, this, [this, text_id] {
      model_->insert_field(field_index_of(text_id));
      show_part(current_part_);
      focus_current();
    });
    buttons_row->addWidget(button);
    fields[static_cast<size_t>(i)] = button;
  }
  font = new QPushButton(tr("&Font..."), this);
  font->setToolTip(resource(kFontTip));
  picture = new QPushButton(tr("&Picture..."), this);
  picture->setToolTip(resource(kPictureTip));
  buttons_row->addStretch();
  buttons_row->addWidget(font);
  buttons_row->addWidget(picture);
  connect(font, &QPushButton::clicked, this, [this] {
    model_->choose_font();
    show_part(current_part_);
    focus_current();
  });
  connect(picture, &QPushButton::clicked, this, &CHeaderFooterView::choose_picture);

  different_first_page = new QCheckBox(tr("&Different first page"), this);
  different_first_page->setToolTip(resource(kDifferentTip));
  frame_body = new QCheckBox(tr("Frame the &body"), this);
  frame_body->setToolTip(resource(kFrameBodyTip));
  frame_header = new QCheckBox(tr("Frame the &header"), this);
  frame_header->setToolTip(resource(kFrameHeaderTip));
  frame_footer = new QCheckBox(tr("Frame the f&ooter"), this);
  frame_footer->setToolTip(resource(kFrameFooterTip));
  full_width = new QCheckBox(tr("Full &width"), this);
  full_width->setToolTip(resource(kFullWidthTip));
  first_page = new QSpinBox(this);
  first_page->setRange(1, 999);
  first_page->setToolTip(resource(kFirstPageTip));
  connect(different_first_page, &QCheckBox::toggled, this, [this](bool on) {
    if (showing_) return;
    take_controls();
    model_->set_different_first_page(on);
    show_model();
    focus_current();
  });
  connect(full_width, &QCheckBox::toggled, this, [this](bool on) {
    if (showing_) return;
    take_controls();
    model_->set_full_width(on);
    show_model();
    focus_current();
  });
  connect(tabs, &QTabBar::currentChanged, this, &CHeaderFooterView::select_tab);

  auto* options = new QGridLayout;
  options->addWidget(different_first_page, 0, 0);
  options->addWidget(full_width, 0, 1);
  options->addWidget(frame_body, 1, 0);
  options->addWidget(frame_header, 1, 1);
  options->addWidget(frame_footer, 1, 2);
  auto* number = new QFormLayout;
  number->addRow(tr("First page &number:"), first_page);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addLayout(edits);
  layout->addLayout(buttons_row);
  layout->addLayout(options);
  layout->addLayout(number);
  add_ok_cancel_buttons(this, layout);

  showing_ = true;
  different_first_page->setChecked(model_->different_first_page != 0);
  frame_body->setChecked(model_->frame_body != 0);
  frame_header->setChecked(model_->frame_header != 0);
  frame_footer->setChecked(model_->frame_footer != 0);
  first_page->setValue(model_->first_page_number);
  showing_ = false;
  show_model();
  parts[0]->setFocus();
  resize(640, 320);
}

CHeaderFooterView::~CHeaderFooterView() = default;

void CHeaderFooterView::take_controls() {
  model_->different_first_page = different_first_page->isChecked() ? 1 : 0;
  model_->frame_body = frame_body->isChecked() ? 1 : 0;
  model_->frame_header = frame_header->isChecked() ? 1 : 0;
  model_->frame_footer = frame_footer->isChecked() ? 1 : 0;
  model_->full_width = full_width->isChecked() ? 1 : 0;
  model_->first_page_number = first_page->value();
}

void CHeaderFooterView::show_model() {
  using namespace header_footer_view;
  showing_ = true;
  while (tabs->count() > model_->tab_count()) tabs->removeTab(tabs->count() - 1);
  while (tabs->count() < model_->tab_count()) tabs->addTab(resource(kTabCaptions + static_cast<unsigned>(tabs->count())));
  tabs->setCurrentIndex(model_->selected_tab());
  different_first_page->setChecked(model_->different_first_page != 0);
  full_width->setChecked(model_->full_width != 0);
  showing_ = false;
  for (int p = 0; p < 3; ++p) show_part(p);
}

void CHeaderFooterView::show_part(int part) {
  using namespace header_footer_view;
  if (part < 0 || part > 2) return;
  RichEditControl& control = model_->edit(part);
  QTextEdit* edit = parts[static_cast<size_t>(part)];
  const bool was = showing_;
  showing_ = true;
  show_paragraphs(*edit->document(), control.paragraphs(), control.default_char_format());
  const QString text = edit->toPlainText();
  shown_[static_cast<size_t>(part)] = text;
  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(std::min(control.selection_start(), static_cast<int>(text.size())));
  cursor.setPosition(std::min(control.selection_end(), static_cast<int>(text.size())), QTextCursor::KeepAnchor);
  edit->setTextCursor(cursor);
  showing_ = was;
}

// The edit's change goes into the model's control as one replacement of what differs, so the
// control keeps its caret and format.
void CHeaderFooterView::part_edited(int part) {
  using namespace header_footer_view;
  if (showing_) return;
  QString& before = shown_[static_cast<size_t>(part)];
  const QString after = parts[static_cast<size_t>(part)]->toPlainText();
  qsizetype head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  qsizetype tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  make_current(part);
  RichEditControl& control = model_->edit(part);
  control.set_selection(static_cast<int>(head), static_cast<int>(before.size() - tail));
  control.replace_selection(latin1(after.mid(head, after.size() - tail - head)));
  before = after;
  part_selection_moved(part);
}

void CHeaderFooterView::part_selection_moved(int part) {
  if (showing_) return;
  const QTextCursor cursor = parts[static_cast<size_t>(part)]->textCursor();
  model_->edit(part).set_selection(cursor.selectionStart(), cursor.selectionEnd());
  make_current(part);
}

// The part the user works in is the one the buttons act on.
void CHeaderFooterView::make_current(int part) {
  current_part_ = part;
  model_->on_focus(part);
}

bool CHeaderFooterView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (int p = 0; p < 3; ++p)
      if (watched == parts[static_cast<size_t>(p)]) make_current(p);
  return QDialog::eventFilter(watched, event);
}

void CHeaderFooterView::select_tab(int index) {
  if (showing_ || index == model_->selected_tab()) return;
  take_controls();
  model_->select_tab(index);
  show_model();
  current_part_ = 0;
  focus_current();
}

void CHeaderFooterView::focus_current() { parts[static_cast<size_t>(current_part_)]->setFocus(); }

void CHeaderFooterView::choose_picture() {
  using namespace header_footer_view;
  take_controls();
  CTSFileDialogEx dialog(kPictureFolder, true, resource(kPictureSuffix), {}, name_filters(resource(kPictureFilter)), this);
  dialog.request().file_must_exist = true;
  if (!dialog.DoModal() || dialog.GetPathName().isEmpty()) return;
  model_->choose_picture(dialog.GetPathName().toStdString());
  show_part(current_part_);
  focus_current();
}

void CHeaderFooterView::accept() {
  take_controls();
  if (!model_->OnOK()) return;
  QDialog::accept();
}

bool run_header_footer_dialog(QWidget* parent, docDocument& document) {
  tsPageModel* page = document.page_model();
  if (page == nullptr) return false;
  HeaderFooterSettings before = HeaderFooterSettings::of(*page);
  CHeaderFooterView dialog(document, parent);
  if (run_modal(dialog) != QDialog::Accepted) return false;
  record_header_footer_change(document, std::move(before));
  return true;
}

}  // namespace desk
