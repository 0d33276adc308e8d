#include "desktop/bus_registration.h"

#include <QDir>
#include <QSaveFile>
#include <QString>

#include "desktop/automation_bus.h"

namespace tsauto {

namespace {

// One word of an Exec line: single quotes keep everything but a single quote, which closes
// the quotes, is given escaped and opens them again.
std::string quoted_exec_word(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

}  // namespace

std::string bus_activation_text(const std::string& program) {
  return "[D-BUS Service]\nName=" + std::string(kBusName) + "\nExec=" + quoted_exec_word(program) + " --automation\n";
}

std::string user_bus_services_folder() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) return {};
    base = home + QStringLiteral("/.local/share");
  }
  return (base + QStringLiteral("/dbus-1/services")).toStdString();
}

std::string register_bus_activation(const std::string& program, const std::string& folder, std::string* problem) {
  const auto fail = [&](const QString& why) {
    if (problem != nullptr) *problem = why.toStdString();
    return std::string();
  };
  if (program.empty() || program.front() != '/' || program.find('\n') != std::string::npos)
    return fail(QStringLiteral("the program's path is not a full path: ") + QString::fromStdString(program));
  if (folder.empty()) return fail(QStringLiteral("no folder for the activation file (HOME is not set)"));
  const QString dir = QString::fromStdString(folder);
  if (!QDir().mkpath(dir)) return fail(QStringLiteral("the folder %1 cannot be made").arg(dir));
  const QString path = dir + QLatin1Char('/') + QString::fromLatin1(kBusName) + QStringLiteral(".service");
  QSaveFile file(path);
  const std::string text = bus_activation_text(program);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.commit())
    return fail(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
  return path.toStdString();
}

}  // namespace tsauto
