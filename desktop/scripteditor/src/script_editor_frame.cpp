#include "desktop/script_editor_frame.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <algorithm>
#include <cstdlib>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "desktop/script_editor_settings.h"
#include "desktop/script_editor_view.h"
#include "platform/message_texts.h"
#include "settings/app_profile.h"

namespace desk {

ScriptEditorFrame::ScriptEditorFrame(ScriptEditorFrameModel& model, QWidget* parent)
    : QDialog(parent, Qt::Window), model_(model) {
  auto* bar = new QToolBar(this);
  import_ = bar->addAction(tr("Import..."), this, &ScriptEditorFrame::do_import);
  export_ = bar->addAction(tr("Export..."), this, &ScriptEditorFrame::do_export);
  apply_ = bar->addAction(tr("Apply"), this, &ScriptEditorFrame::do_apply);
  bar->addAction(tr("Go to Line..."), this, &ScriptEditorFrame::do_go_to_line);
  bar->addAction(tr("Screen Font..."), this, &ScriptEditorFrame::do_screen_font);
  bar->addAction(tr("Exit"), this, &ScriptEditorFrame::do_exit);
  import_->setEnabled(static_cast<bool>(model_.import_name));
  export_->setEnabled(static_cast<bool>(model_.export_name));
  apply_->setEnabled(static_cast<bool>(model_.apply_proc));
  view_ = new ScriptEditorView(this);
  status_ = new QStatusBar(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(bar);
  layout->addWidget(view_, 1);
  layout->addWidget(status_);
  settings_.load();
  apply_screen_font();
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
  const ScriptEditorFont& f = settings_.screen;
  if (f.height == 0) return;
  QFont font(QString::fromStdString(f.face_name));
  font.setPixelSize(std::abs(f.height));
  font.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight == 0 ? 400 : f.weight, 100, 900)));
  font.setItalic(f.italic != 0);
  font.setUnderline(f.underline != 0);
  view_->setFont(font);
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
  view_->setFont(font);
  ScriptEditorFont& f = settings_.screen;
  f.height = -(font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize());
  f.weight = font.weight();
  f.italic = font.italic() ? 1 : 0;
  f.underline = font.underline() ? 1 : 0;
  f.face_name = font.family().toStdString().substr(0, 31);
}

int edit_script(ScriptEditorFrameModel& model, QWidget* parent) {
  ScriptEditorFrame frame(model, parent);
  return frame.run();
}

}  // namespace desk
