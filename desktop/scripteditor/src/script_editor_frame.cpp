#include "desktop/script_editor_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "desktop/help_pages.h"
#include "desktop/script_editor_settings.h"
#include "desktop/script_editor_view.h"
#include "platform/message_texts.h"
#include "settings/app_profile.h"

namespace desk {

namespace {

// A stored font description as a font of `pixels` pixels.
QFont font_of(const ScriptEditorFont& f, int pixels) {
  QFont font(QString::fromStdString(f.face_name));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(std::max(1, pixels));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight == 0 ? 400 : f.weight, 100, 900)));
  font.setItalic(f.italic != 0);
  font.setUnderline(f.underline != 0);
  return font;
}

// The description of a chosen font, its height in pixels of the screen.
ScriptEditorFont record_of(const QFont& font) {
  ScriptEditorFont f;
  f.height = -(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
  f.weight = font.weight();
  f.italic = font.italic() ? 1 : 0;
  f.underline = font.underline() ? 1 : 0;
  f.face_name = font.family().toStdString().substr(0, 31);
  return f;
}

// A line as printed: tabs expanded to the view's stops of four columns.
QString expand_tabs(const QString& line) {
  QString out;
  for (const QChar c : line) {
    if (c == QLatin1Char('\t')) {
      out += QString(4 - out.size() % 4, QLatin1Char(' '));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

ScriptEditorFrame::ScriptEditorFrame(ScriptEditorFrameModel& model, QWidget* parent)
    : QDialog(parent, Qt::Window), model_(model) {
  import_ = new QAction(tr("&Import..."), this);
  export_ = new QAction(tr("&Export..."), this);
  apply_ = new QAction(tr("&Apply"), this);
  print_ = new QAction(tr("&Print..."), this);
  auto* exit = new QAction(tr("E&xit"), this);
  auto* go_to_line = new QAction(tr("&Go to Line..."), this);
  auto* screen_font = new QAction(tr("&Screen Font..."), this);
  printer_font_ = new QAction(tr("P&rinter Font..."), this);
  same_font_ = new QAction(tr("Printer Font Same as S&creen"), this);
  auto* help = new QAction(tr("&Help Contents"), this);
  auto* about = new QAction(tr("&About %1...").arg(QString::fromUtf8(Msg("ScriptEditorName"))), this);
  print_->setShortcut(QKeySequence::Print);
  go_to_line->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  help->setShortcut(QKeySequence::HelpContents);
  printer_font_->setCheckable(true);
  same_font_->setCheckable(true);
  connect(import_, &QAction::triggered, this, &ScriptEditorFrame::do_import);
  connect(export_, &QAction::triggered, this, &ScriptEditorFrame::do_export);
  connect(apply_, &QAction::triggered, this, &ScriptEditorFrame::do_apply);
  connect(print_, &QAction::triggered, this, &ScriptEditorFrame::do_print);
  connect(exit, &QAction::triggered, this, &ScriptEditorFrame::do_exit);
  connect(go_to_line, &QAction::triggered, this, &ScriptEditorFrame::do_go_to_line);
  connect(screen_font, &QAction::triggered, this, &ScriptEditorFrame::do_screen_font);
  connect(printer_font_, &QAction::triggered, this, &ScriptEditorFrame::do_printer_font);
  connect(same_font_, &QAction::triggered, this, &ScriptEditorFrame::do_printer_font_same_as_screen);
  connect(help, &QAction::triggered, this, &ScriptEditorFrame::do_help);
  connect(about, &QAction::triggered, this, &ScriptEditorFrame::do_about);
  auto* menus = new QMenuBar(this);
  QMenu* file = menus->addMenu(tr("&File"));
  file->addActions({import_, export_, apply_});
  file->addSeparator();
  file->addAction(print_);
  file->addSeparator();
  file->addAction(exit);
  menus->addMenu(tr("&Edit"))->addAction(go_to_line);
  menus->addMenu(tr("F&ormat"))->addActions({screen_font, printer_font_, same_font_});
  menus->addMenu(tr("&Help"))->addActions({help, about});
  auto* bar = new QToolBar(this);
  bar->addActions({import_, export_, apply_, print_, go_to_line, screen_font, exit});
  import_->setEnabled(static_cast<bool>(model_.import_name));
  export_->setEnabled(static_cast<bool>(model_.export_name));
  apply_->setEnabled(static_cast<bool>(model_.apply_proc));
  view_ = new ScriptEditorView(this);
  status_ = new QStatusBar(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(menus);
  layout->addWidget(bar);
  layout->addWidget(view_, 1);
  layout->addWidget(status_);
  settings_.load();
  apply_screen_font();
  show_print_font_state();
  if (model_.key_chars()) view_->set_key_chars(*model_.key_chars());
  view_->set_script_text(QString::fromStdString(model_.contents));
  connect(view_->document(), &QTextDocument::modificationChanged, this, [this](bool on) {
    model_.set_modified(on);
    show_caption();
  });
  ask_keep = [this](const std::string& question) {
    return QMessageBox::question(this, QString::fromStdString(model_.title), QString::fromStdString(question)) ==
           QMessageBox::Yes;
  };
  warn = [this](const std::string& text) { QMessageBox::warning(this, windowTitle(), QString::fromStdString(text)); };
  ask_line = [this](long current, long) {
    bool ok = false;
    const int line = QInputDialog::getInt(this, tr("Go to Line"), tr("Line number:"), static_cast<int>(current), 1,
                                          2147483647, 1, &ok);
    return ok ? static_cast<long>(line) : 0L;
  };
  show_caption();
}

void ScriptEditorFrame::apply_screen_font() {
  settings_.use_default_screen_font(view_->logicalDpiY());
  view_->setFont(font_of(settings_.screen, std::abs(settings_.screen.height)));
}

void ScriptEditorFrame::show_print_font_state() {
  printer_font_->setChecked(!settings_.print_follows_screen());
  same_font_->setChecked(settings_.print_follows_screen());
}

void ScriptEditorFrame::show_caption() { setWindowTitle(QString::fromStdString(model_.caption())); }

int ScriptEditorFrame::run() {
  const auto [w, h] = script_editor_size(GetProfileString("ScriptEditor", "Rectangle", "600,400"));
  resize(w, h);
  view_->document()->setModified(false);
  const int result = exec();
  model_.contents = view_->script_text().toStdString();
  WriteProfileString("ScriptEditor", "Rectangle", std::to_string(width()) + "," + std::to_string(height()));
  settings_.save();
  return result;
}

void ScriptEditorFrame::closeEvent(QCloseEvent* event) {
  // The caption's close button keeps the text.
  model_.close();
  view_->document()->setModified(false);
  event->accept();
  done(kScriptEditorKept);
}

void ScriptEditorFrame::reject() { do_exit(); }

void ScriptEditorFrame::do_exit() {
  const int result = model_.exit([this] { return ask_keep(Msg("ScriptEditorSaveQuestion")); });
  view_->document()->setModified(false);
  done(result);
}

void ScriptEditorFrame::do_apply() {
  if (model_.apply(view_->script_text().toStdString())) view_->document()->setModified(false);
}

void ScriptEditorFrame::do_import() {
  std::string path;
  if (!model_.import_name || !model_.import_name(path)) return;
  std::string text, warning;
  if (!ScriptEditorFrameModel::import_file(path, text, warning)) {
    warn(warning);
    return;
  }
  view_->textCursor().insertText(QString::fromStdString(text));
}

void ScriptEditorFrame::do_export() {
  std::string path, warning;
  if (!model_.export_name || !model_.export_name(path)) return;
  if (!ScriptEditorFrameModel::export_file(path, view_->script_text().toStdString(), warning)) warn(warning);
}

void ScriptEditorFrame::do_go_to_line() {
  const long line = ask_line(view_->caret_line(), view_->document()->blockCount());
  if (line >= 1) view_->go_to_line(line);
}

void ScriptEditorFrame::do_screen_font() {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, view_->font(), this, QString(), QFontDialog::MonospacedFonts);
  if (!ok) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  view_->setFont(font);
  QApplication::restoreOverrideCursor();
  settings_.screen = record_of(font);
}

void ScriptEditorFrame::do_printer_font() {
  bool ok = false;
  const ScriptEditorFont& current = settings_.printer_font();
  const QFont font = QFontDialog::getFont(&ok, font_of(current, std::abs(current.height)), this, tr("Printer Font"));
  if (ok) settings_.print = record_of(font);
  show_print_font_state();
}

void ScriptEditorFrame::do_printer_font_same_as_screen() {
  settings_.follow_screen_for_print();
  show_print_font_state();
}

void ScriptEditorFrame::do_print() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (print_to(printer) == 0)
    warn(tr("The script cannot be printed on %1.").arg(printer.printerName()).toStdString());
}

int ScriptEditorFrame::print_to(QPrinter& printer) {
  const ScriptEditorFont& f = settings_.printer_font();
  const int height = std::max(1, std::abs(f.height));
  printer.setFullPage(true);
  const double dpi = printer.resolution();
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const int lines_per_page = script_lines_per_page(static_cast<int>(paper.height() * 1440.0 / dpi), height);
  const QStringList lines = view_->script_text().split(QLatin1Char('\n'));
  const int pages = script_page_count(static_cast<int>(lines.size()), lines_per_page);
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  // The font's height was chosen on the screen (96 dots per inch); each line takes 20 twips
  // per unit of it, and the margins are half an inch.
  painter.setFont(font_of(f, static_cast<int>(std::lround(height * dpi / 96.0))));
  const double margin = dpi / 2;
  const double pitch = 20.0 * height * dpi / 1440.0;
  const double ascent = painter.fontMetrics().ascent();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (int page = 0; page < pages; ++page) {
    if (page > 0) printer.newPage();
    for (int n = 0; n < lines_per_page; ++n) {
      const qsizetype at = static_cast<qsizetype>(page) * lines_per_page + n;
      if (at >= lines.size()) break;
      QString line = lines[at];
      if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
      painter.drawText(QPointF(margin, margin + n * pitch + ascent), expand_tabs(line));
    }
  }
  QApplication::restoreOverrideCursor();
  return painter.end() ? pages : 0;
}

void ScriptEditorFrame::do_help() {
  // The scripted components' page describes the editor.
  if (show_help_page("components.html")) return;
  warn(tr("The help pages are not installed.").toStdString());
}

void ScriptEditorFrame::do_about() {
  QMessageBox::about(this, tr("About %1").arg(QString::fromUtf8(Msg("ScriptEditorName"))),
                     tr("%1\nEdits the scripts of components.").arg(QString::fromUtf8(Msg("ScriptEditorName"))));
}

int edit_script(ScriptEditorFrameModel& model, QWidget* parent) {
  ScriptEditorFrame frame(model, parent);
  return frame.run();
}

}  // namespace desk
