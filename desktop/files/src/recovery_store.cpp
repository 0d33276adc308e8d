#include "desktop/recovery_store.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

#include "desktop/document_manager.h"
#include "desktop/program_folders.h"
#include "desktop/recovery_info.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"

namespace {

constexpr const char* kCopySuffix = ".tsd";
constexpr const char* kInfoSuffix = ".info";
constexpr const char* kLockSuffix = ".lock";

// The library's boxes of one save, kept instead of shown: a copy written in the background
// never interrupts the user.
class KeptBoxes final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    last = box.text;
    return headless_answer(box.kind);
  }
  std::string last;
};

// "recovery" in the per-user data folder of the program.
QString default_folder() {
  QString base = desk::user_data_folder();
  if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tessary");
  return base + QStringLiteral("/recovery");
}

constexpr QFileDevice::Permissions kPrivateFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser |
    QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr QFileDevice::Permissions kPrivateFile =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Removes the lock files of runs that ended (their process is gone) but `keep`'s.
void remove_stale_locks(const QDir& dir, const QString& keep) {
  for (const QString& name : dir.entryList({QStringLiteral("*") + QLatin1String(kLockSuffix)}, QDir::Files)) {
    if (!keep.isEmpty() && name.startsWith(keep)) continue;
    QLockFile other(dir.filePath(name));
    other.setStaleLockTime(0);
    if (other.tryLock(0)) other.unlock();  // unlocking removes the file
  }
}

// The run a copy's file name belongs to: the text before its first "-".
QString session_of(const QString& file_name) { return file_name.section(u'-', 0, 0); }

bool write_info(const QString& path, const CTessaryDoc& doc) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray text = QByteArray::fromStdString(desk::format_recovery_info({doc.GetPathName(), doc.GetTitle()}));
  return file.write(text) == text.size() && file.commit();
}

// The original path and title of a copy; false for a file that is not a description.
bool read_info(const QString& path, QString& original, QString& title) {
  QFile file(path);
  constexpr qint64 largest = static_cast<qint64>(desk::kLargestRecoveryInfo);
  if (file.size() > largest || !file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.read(largest + 1);
  const std::optional<desk::RecoveryInfo> info =
      desk::parse_recovery_info(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  if (!info) return false;
  original = QString::fromStdString(info->original_path);
  title = QString::fromStdString(info->title);
  return true;
}

}  // namespace

RecoveryStore::RecoveryStore(QString folder) : folder_(folder.isEmpty() ? default_folder() : std::move(folder)) {
  QDir().mkpath(folder_);
  // The copies hold the user's work: the folder and every file in it are the user's alone,
  // also when an older run made them readable by others.
  QFile::setPermissions(folder_, kPrivateFolder);
  const QDir dir(folder_);
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
    QFile::setPermissions(dir.filePath(name), kPrivateFile);
  remove_stale_locks(dir, {});
  session_ = QStringLiteral("%1x%2").arg(::getpid()).arg(QDateTime::currentMSecsSinceEpoch(), 0, 36);
  lock_ = std::make_unique<QLockFile>(folder_ + u'/' + session_ + QLatin1String(kLockSuffix));
  lock_->setStaleLockTime(0);
  lock_->tryLock(0);
}

// The copies stay: a document closed or saved has removed its own already, and copies left
// now are what a run that ends without closing its documents leaves for the next.
RecoveryStore::~RecoveryStore() { lock_->unlock(); }

QString RecoveryStore::copy_path_for(const CTessaryDoc& doc) {
  const auto it = copies_.find(&doc);
  if (it != copies_.end()) return it->second;
  const QString path = folder_ + u'/' + session_ + u'-' + QString::number(++next_) + QLatin1String(kCopySuffix);
  copies_[&doc] = path;
  return path;
}

bool RecoveryStore::write_copy(CTessaryDoc& doc, std::string* problem) {
  if (!doc.IsModified()) return false;
  if (doc.core() == nullptr || (doc.core()->engine() != nullptr && doc.core()->ComputeBusy() != 0)) {
    if (problem != nullptr) *problem = "the worksheet is calculating";
    return false;
  }
  const QString path = copy_path_for(doc);
  const unsigned type = doc.save_type();
  const int plain = doc.plain_file();
  KeptBoxes boxes;
  bool written = false;
  {
    ScopedApplicationHost quiet(boxes);
    // A plain save of the current generation into the copy: the document keeps its file and
    // name; its unsaved state is put back below.
    doc.set_plain_file(1);
    doc.set_save_type(SAVE_CURRENT);
    try {
      written = doc.OnSaveDocument(path.toStdString().c_str());
    } catch (...) {
      written = false;
    }
    doc.set_plain_file(plain);
    doc.set_save_type(type);
    doc.SetModifiedFlag(true);
  }
  if (written) written = write_info(path + QLatin1String(kInfoSuffix), doc);
  if (written)
    written = QFile::setPermissions(path, kPrivateFile) &&
              QFile::setPermissions(path + QLatin1String(kInfoSuffix), kPrivateFile);
  if (!written && problem != nullptr) *problem = boxes.last.empty() ? "the copy was not written" : boxes.last;
  return written;
}

void RecoveryStore::remove_copy(const CTessaryDoc& doc) {
  const auto it = copies_.find(&doc);
  if (it == copies_.end()) return;
  QFile::remove(it->second);
  QFile::remove(it->second + QLatin1String(kInfoSuffix));
  copies_.erase(it);
}

int RecoveryStore::update(const CTSDocManager& manager) {
  int written = 0;
  const std::vector<CTessaryDoc*> open = manager.documents();
  for (CTessaryDoc* doc : open) {
    if (doc->IsModified()) {
      if (write_copy(*doc)) ++written;
    } else {
      remove_copy(*doc);
    }
  }
  // Documents closed since the last round.
  for (auto it = copies_.begin(); it != copies_.end();) {
    const CTessaryDoc* doc = it->first;
    ++it;
    if (std::find(open.begin(), open.end(), doc) == open.end()) remove_copy(*doc);
  }
  return written;
}

std::vector<RecoveryEntry> RecoveryStore::list() const {
  std::vector<RecoveryEntry> entries;
  const QDir dir(folder_);
  const QStringList copies =
      dir.entryList({QStringLiteral("*") + QLatin1String(kCopySuffix)}, QDir::Files | QDir::NoSymLinks);
  for (const QString& name : copies) {
    const QString session = session_of(name);
    if (session == session_) continue;
    // A run that still holds its lock is still running: its copies are its own.
    QLockFile other(dir.filePath(session + QLatin1String(kLockSuffix)));
    other.setStaleLockTime(0);
    if (!other.tryLock(0)) continue;
    other.unlock();
    RecoveryEntry entry;
    entry.copy_path = dir.filePath(name);
    if (!read_info(entry.copy_path + QLatin1String(kInfoSuffix), entry.original_path, entry.title)) continue;
    if (entry.title.isEmpty())
      entry.title = entry.original_path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(entry.original_path).fileName();
    entry.written = QFileInfo(entry.copy_path).lastModified();
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const RecoveryEntry& a, const RecoveryEntry& b) { return a.written > b.written; });
  return entries;
}

CTessaryDoc* RecoveryStore::restore(int index, CTSDocManager& manager) {
  const std::vector<RecoveryEntry> entries = list();
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return nullptr;
  const RecoveryEntry& entry = entries[static_cast<size_t>(index)];
  CTessaryDoc* doc = manager.OpenUntitledCopy(entry.copy_path);
  if (doc == nullptr) return nullptr;
  doc->SetModifiedFlag(true);
  // Its windows say that it is a recovered copy until it is saved under a name.
  doc->SetTitle((entry.title + QStringLiteral(" (Recovered)")).toStdString());
  manager.set_proposed_name(doc, entry.original_path.isEmpty() ? entry.title : entry.original_path);
  QFile::remove(entry.copy_path);
  QFile::remove(entry.copy_path + QLatin1String(kInfoSuffix));
  return doc;
}

bool RecoveryStore::discard(int index) {
  const std::vector<RecoveryEntry> entries = list();
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return false;
  const RecoveryEntry& entry = entries[static_cast<size_t>(index)];
  QFile::remove(entry.copy_path + QLatin1String(kInfoSuffix));
  return QFile::remove(entry.copy_path);
}

void RecoveryStore::discard_all() {
  while (discard(0)) {
  }
  // Locks of runs that ended.
  remove_stale_locks(QDir(folder_), session_);
}
