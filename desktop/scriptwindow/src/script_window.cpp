#include "desktop/script_window.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace desk {

ScriptWindow::ScriptWindow(QWidget* owner, std::function<IDispatch*()> application)
    : QWidget(owner, Qt::Window),
      console_(std::make_unique<ScriptConsole>(static_cast<ScriptConsoleHost&>(*this), std::move(application))) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("Script Window"));
  setObjectName(QStringLiteral("scriptWindow"));
  console_->load();

  code_ = new QPlainTextEdit;
  code_->setObjectName(QStringLiteral("code"));
  code_->setPlainText(QString::fromStdString(console_->code()));
  output_ = new QPlainTextEdit;
  output_->setObjectName(QStringLiteral("output"));
  output_->setReadOnly(true);
  jscript_ = new QRadioButton(tr("&JScript"));
  jscript_->setObjectName(QStringLiteral("jscript"));
  jscript_->setChecked(true);
  run_ = new QPushButton(tr("&Run"));
  run_->setObjectName(QStringLiteral("run"));
  connect(run_, &QPushButton::clicked, this, &ScriptWindow::run);

  auto* bar = new QHBoxLayout;
  bar->addWidget(jscript_);
  bar->addStretch(1);
  bar->addWidget(run_);
  auto* layout = new QVBoxLayout(this);
  auto* script_label = new QLabel(tr("&Script:"));
  script_label->setBuddy(code_);
  layout->addWidget(script_label);
  layout->addWidget(code_, 3);
  layout->addLayout(bar);
  layout->addWidget(new QLabel(tr("Output:")));
  layout->addWidget(output_, 2);
  resize(560, 480);
}

ScriptWindow::~ScriptWindow() = default;

void ScriptWindow::run() {
  console_->set_code(code_->toPlainText().toStdString());
  console_->set_language(kLanguageJScript);
  run_->setEnabled(false);
  console_->run();
  run_->setEnabled(true);
}

void ScriptWindow::echo(const std::string& text) {
  // At the output box's caret, which is its end unless the user put it elsewhere.
  QTextCursor at = output_->textCursor();
  at.clearSelection();
  at.insertText(QString::fromStdString(text) + QLatin1Char('\n'));
  output_->setTextCursor(at);
  output_->ensureCursorVisible();
}

void ScriptWindow::clear_output() { output_->clear(); }

void ScriptWindow::message_box(const std::string& text) {
  QMessageBox::information(this, windowTitle(), QString::fromStdString(text));
}

void ScriptWindow::place_code_caret(int index) {
  QTextCursor at = code_->textCursor();
  at.setPosition(std::min(index, code_->document()->characterCount() - 1));
  code_->setTextCursor(at);
  code_->ensureCursorVisible();
  code_->setFocus();
}

ScriptWindow* open_script_window(QWidget* owner, std::function<IDispatch*()> application) {
  auto* window = new ScriptWindow(owner, std::move(application));
  window->show();
  return window;
}

}  // namespace desk
