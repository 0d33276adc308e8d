#include "desktop/embedded_object_opening.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>
#include <utility>

#include "sheetcore/program_services.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/embedded_object_contents.h"

namespace desk {

namespace {

struct ObjectKindRow {
  const char* key;  // program identifier prefix, or a packaged file's extension
  const char* extension;
  const char* mime_type;
  const char* description;
};

// Objects whose stored compound file is the document itself.
constexpr ObjectKindRow kStorageKinds[] = {
    {"Word.Document", "doc", "application/msword", "word-processor document"},
    {"Excel.Sheet", "xls", "application/vnd.ms-excel", "spreadsheet"},
    {"Excel.Chart", "xls", "application/vnd.ms-excel", "spreadsheet chart"},
    {"PowerPoint.Show", "ppt", "application/vnd.ms-powerpoint", "presentation"},
    {"PowerPoint.Slide", "ppt", "application/vnd.ms-powerpoint", "presentation slide"},
};
// Objects whose native data is a file.
constexpr ObjectKindRow kNativeKinds[] = {
    {"Paint.Picture", "bmp", "image/bmp", "picture"},
    {"PBrush", "bmp", "image/bmp", "picture"},
};
// Packaged files, by extension: documents only (nothing that runs).
constexpr ObjectKindRow kPackagedKinds[] = {
    {"avi", "avi", "video/x-msvideo", "movie"},
    {"bmp", "bmp", "image/bmp", "picture"},
    {"csv", "csv", "text/csv", "table"},
    {"doc", "doc", "application/msword", "word-processor document"},
    {"docx", "docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
     "word-processor document"},
    {"gif", "gif", "image/gif", "picture"},
    {"jpeg", "jpg", "image/jpeg", "picture"},
    {"jpg", "jpg", "image/jpeg", "picture"},
    {"odp", "odp", "application/vnd.oasis.opendocument.presentation", "presentation"},
    {"ods", "ods", "application/vnd.oasis.opendocument.spreadsheet", "spreadsheet"},
    {"odt", "odt", "application/vnd.oasis.opendocument.text", "word-processor document"},
    {"pdf", "pdf", "application/pdf", "PDF document"},
    {"png", "png", "image/png", "picture"},
    {"ppt", "ppt", "application/vnd.ms-powerpoint", "presentation"},
    {"pptx", "pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation", "presentation"},
    {"rtf", "rtf", "application/rtf", "rich-text document"},
    {"txt", "txt", "text/plain", "text"},
    {"wav", "wav", "audio/x-wav", "sound"},
    {"xls", "xls", "application/vnd.ms-excel", "spreadsheet"},
    {"xlsx", "xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "spreadsheet"},
};

EmbeddedObjectFile file_of(const ObjectKindRow& row, std::vector<uint8_t> bytes) {
  return {row.extension, row.mime_type, row.description, std::move(bytes)};
}

std::string lower_text(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

EmbeddedObjectOpeningHooks& opening_hooks() {
  static EmbeddedObjectOpeningHooks hooks;
  return hooks;
}

// The desktop's programs by MIME type, as last looked up, with the time of the look-up.
struct KnownProgram {
  std::string program;
  std::chrono::steady_clock::time_point when;
};
std::map<std::string, KnownProgram>& known_programs() {
  static std::map<std::string, KnownProgram> known;
  return known;
}
constexpr std::chrono::seconds kKnownProgramLife{10};

std::string program_of_type(const std::string& mime_type) {
  const EmbeddedObjectOpeningHooks& hooks = opening_hooks();
  if (hooks.program) return hooks.program(mime_type);
  return program_for_desktop_entry(default_desktop_entry(mime_type));
}

QPointer<QWidget>& opening_owner() {
  static QPointer<QWidget> owner;
  return owner;
}

// A private temporary file (mode 0600) with the extension; empty when it cannot be written.
std::string write_private_file(const std::vector<uint8_t>& bytes, const std::string& extension) {
  std::string pattern = QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString() +
                        "/embedded-object-XXXXXX." + extension;
  const int fd = mkstemps(pattern.data(), static_cast<int>(extension.size() + 1));
  if (fd < 0) return {};
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ::close(fd);
      std::remove(pattern.c_str());
      return {};
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return pattern;
}

}  // namespace

std::optional<EmbeddedObjectFile> embedded_object_file(const EmbeddedObjectContents& c) {
  for (const ObjectKindRow& row : kStorageKinds)
    if (!c.storage.empty() && c.prog_id.rfind(row.key, 0) == 0) return file_of(row, c.storage);
  for (const ObjectKindRow& row : kNativeKinds)
    if (!c.native_data.empty() && c.prog_id.rfind(row.key, 0) == 0) return file_of(row, c.native_data);
  if (!c.package_label.empty() && !c.native_data.empty()) {
    const size_t dot = c.package_label.rfind('.');
    if (dot == std::string::npos) return std::nullopt;
    const std::string extension = lower_text(c.package_label.substr(dot + 1));
    for (const ObjectKindRow& row : kPackagedKinds)
      if (extension == row.key) return file_of(row, c.native_data);
  }
  return std::nullopt;
}

std::string desktop_entry_program(const std::string& entry_text) {
  std::istringstream in(entry_text);
  std::string line;
  bool in_entry = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      in_entry = line == "[Desktop Entry]";
      continue;
    }
    if (!in_entry || line.rfind("Exec=", 0) != 0) continue;
    const std::string exec = line.substr(5);
    size_t at = exec.find_first_not_of(' ');
    if (at == std::string::npos) return {};
    if (exec[at] == '"') {
      const size_t end = exec.find('"', at + 1);
      return end == std::string::npos ? std::string() : exec.substr(at + 1, end - at - 1);
    }
    return exec.substr(at, exec.find(' ', at) - at);
  }
  return {};
}

std::string program_for_desktop_entry(const std::string& entry_name) {
  if (entry_name.empty() || entry_name.find('/') != std::string::npos) return {};
  const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, QString::fromStdString(entry_name));
  if (path.isEmpty()) return {};
  std::ifstream in(path.toStdString());
  std::stringstream text;
  text << in.rdbuf();
  const std::string program = desktop_entry_program(text.str());
  if (program.empty()) return {};
  QString absolute = QString::fromStdString(program);
  if (!QFileInfo(absolute).isAbsolute()) absolute = QStandardPaths::findExecutable(absolute);
  if (absolute.isEmpty() || !QFileInfo(absolute).isExecutable()) return {};
  return absolute.toStdString();
}

std::string default_desktop_entry(const std::string& mime_type) {
  const QString xdg_mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"), {QStringLiteral("/usr/bin")});
  if (xdg_mime.isEmpty()) return {};
  QProcess query;
  query.start(xdg_mime, {QStringLiteral("query"), QStringLiteral("default"), QString::fromStdString(mime_type)});
  if (!query.waitForFinished(5000) || query.exitCode() != 0) return {};
  return QString::fromUtf8(query.readAllStandardOutput()).trimmed().toStdString();
}

void set_embedded_object_opening_hooks(EmbeddedObjectOpeningHooks hooks) {
  opening_hooks() = std::move(hooks);
  known_programs().clear();
}

bool can_open_embedded_object(const EmbeddedObjectContents& contents) {
  const std::optional<EmbeddedObjectFile> file = embedded_object_file(contents);
  if (!file) return false;
  const auto now = std::chrono::steady_clock::now();
  auto [at, added] = known_programs().try_emplace(file->mime_type);
  if (added || now - at->second.when > kKnownProgramLife) at->second = {program_of_type(file->mime_type), now};
  return !at->second.program.empty();
}

bool open_embedded_object(const EmbeddedObjectContents& contents) {
  const std::optional<EmbeddedObjectFile> file = embedded_object_file(contents);
  if (!file) return false;
  EmbeddedObjectOpeningHooks& hooks = opening_hooks();
  const std::string program = program_of_type(file->mime_type);
  if (program.empty()) return false;
  const std::string name = QFileInfo(QString::fromStdString(program)).fileName().toStdString();
  const std::string question = "Open this embedded " + file->description + " with " + name +
                               "?\nChanges made there are not saved in the worksheet.";
  const bool yes = hooks.ask ? hooks.ask(question)
                             : QMessageBox::question(opening_owner(), QString(), QString::fromStdString(question)) ==
                                   QMessageBox::Yes;
  if (!yes) return false;
  const std::string path = write_private_file(file->bytes, file->extension);
  if (path.empty()) return false;
  if (hooks.start) return hooks.start(program, path);
  return QProcess::startDetached(QString::fromStdString(program), {QString::fromStdString(path)});
}

void install_embedded_object_opener(ProgramServices& services, QWidget* owner) {
  opening_owner() = owner;
  services.embedded_objects.open = [](COleDocItem& item) { open_embedded_object(item.contents()); };
  services.embedded_objects.can_open = [](const COleDocItem& item) { return can_open_embedded_object(item.contents()); };
}

}  // namespace desk
