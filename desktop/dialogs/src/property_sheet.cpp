#include "desktop/property_sheet.h"
#include "desktop/whole_tab_titles.h"

#include <QDialogButtonBox>
#include <QPainter>
#include <QStyleOption>
#include <QTabWidget>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/system_font.h"

QFont system_dialog_font() { return desk::GetSystemLogfont(nullptr, 90); }

CTSPropertySheet::CTSPropertySheet(const QString& caption, QWidget* parent, int first_page)
    : QDialog(parent), tabs_(new QTabWidget(this)), first_page_(first_page) {
  setWindowTitle(caption);
  setFont(system_dialog_font());
  desk::show_whole_tab_titles(*tabs_);
  buttons_ = desk::ok_cancel_buttons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons_);
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (isVisible()) note_shown(index);
  });
}

int CTSPropertySheet::add_page(QWidget* page, const QString& title) {
  // Pages take the sheet's font whatever they set themselves.
  page->setFont(font());
  opened_.push_back(false);
  const bool was_blocked = tabs_->blockSignals(true);
  const int index = tabs_->addTab(page, title);
  tabs_->blockSignals(was_blocked);
  return index;
}

int CTSPropertySheet::page_count() const { return tabs_->count(); }
int CTSPropertySheet::active_page() const { return tabs_->currentIndex(); }
void CTSPropertySheet::set_active_page(int index) { tabs_->setCurrentIndex(index); }
QWidget* CTSPropertySheet::page(int index) const { return tabs_->widget(index); }

bool CTSPropertySheet::page_opened(int index) const {
  return index >= 0 && index < static_cast<int>(opened_.size()) && opened_[index];
}

void CTSPropertySheet::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (first_page_ >= 0 && first_page_ < tabs_->count()) {
    const bool was_blocked = tabs_->blockSignals(true);
    tabs_->setCurrentIndex(first_page_);
    tabs_->blockSignals(was_blocked);
  }
  first_page_ = -1;  // the first show only
  note_shown(tabs_->currentIndex());
}

void CTSPropertySheet::note_shown(int index) {
  if (index < 0 || index >= static_cast<int>(opened_.size()) || opened_[index]) return;
  opened_[index] = true;
  Q_EMIT pageOpened(index);
}

CPathLabel::CPathLabel(QWidget* parent) : QLabel(parent) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void CPathLabel::set_path(const QString& path) {
  path_ = path;
  setToolTip(path);
  setText(path);
  update();
}

QString CPathLabel::shown_text() const {
  const QFont shown = parentWidget() ? parentWidget()->font() : font();
  return QFontMetrics(shown).elidedText(path_, Qt::ElideMiddle, contentsRect().width());
}

QSize CPathLabel::minimumSizeHint() const {
  const QSize hint = QLabel::minimumSizeHint();
  return {fontMetrics().horizontalAdvance(QStringLiteral("M...M")), hint.height()};
}

void CPathLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  painter.fillRect(rect(), palette().brush(backgroundRole()));
  if (parentWidget()) painter.setFont(parentWidget()->font());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown_text());
}
