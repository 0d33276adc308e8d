#include "desktop/mail_program.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <iterator>
#include <string>

#include "platform/message_texts.h"
#include "sheetcore/message_boxes.h"

namespace desk {

namespace {

// The meanings of xdg-email's documented exit statuses, by status.
constexpr const char* kMailStatusKeys[] = {nullptr, "MailStatus1", "MailStatus2", "MailStatus3", "MailStatus4",
                                           "MailStatus5"};

std::string mail_text_with(const char* key, const std::string& argument) {
  std::string text = Msg(key);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

std::string mail_failure_text(QProcess::ExitStatus how, int status) {
  std::string reason;
  if (how == QProcess::CrashExit)
    reason = Msg("MailProgramStopped");
  else if (status > 0 && status < static_cast<int>(std::size(kMailStatusKeys)))
    reason = Msg(kMailStatusKeys[status]);
  else
    reason = mail_text_with("MailProgramStatus", std::to_string(status));
  return mail_text_with("MailProgramFailed", reason);
}

// The private folder the document made for the copy; nothing else is ever removed.
void remove_mail_folder(const QString& attachment) {
  const QFileInfo file(attachment);
  if (file.dir().dirName().startsWith(QStringLiteral("tessary-mail-"))) QDir(file.absolutePath()).removeRecursively();
}

}  // namespace

std::string hand_to_mail_program(const std::string& attachment) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
  if (program.isEmpty()) return Msg("MailProgramMissing");
  const QString file = QString::fromStdString(attachment);
  auto* process = new QProcess(QCoreApplication::instance());
  process->setProgram(program);
  process->setArguments({QStringLiteral("--attach"), file});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  // The mail program it starts may outlive it: no pipe of ours is left to it.
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QObject::connect(process, &QProcess::finished, process, [process, file](int status, QProcess::ExitStatus how) {
    process->deleteLater();
    if (how == QProcess::NormalExit && status == 0) return;
    remove_mail_folder(file);
    show_warning(mail_failure_text(how, status).c_str());
  });
  process->start();
  if (!process->waitForStarted()) {
    const std::string reason = mail_text_with("MailProgramFailed", process->errorString().toStdString());
    delete process;
    return reason;
  }
  return {};
}

}  // namespace desk
