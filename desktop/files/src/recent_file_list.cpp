#include "desktop/recent_file_list.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <string>

#include "desktop/document_names.h"
#include "desktop/profile_store.h"

namespace {

// The name buffer of one entry, terminator included.
constexpr int kNameBuffer = 260;

std::string entry_name(int index) { return "File" + std::to_string(index + 1); }

// A WebDAV location shortened to `length` characters: without its protocol when that fits,
// else its leading path parts replaced by "...", else "..." and its last characters.
QString shorten_location(QString name, int length) {
  if (const int at = name.indexOf(QStringLiteral("://")); at >= 0)
    name = name.mid(at + 3);
  else
    name = name.mid(2);
  if (name.size() < length) return name;
  while (name.size() > length) {
    const int slash = name.indexOf(u'/', 1);
    if (slash < 0) break;
    name = QStringLiteral("...") + name.mid(slash + 1);
  }
  if (name.size() > length) name = QStringLiteral("...") + name.right(std::max(0, length - 3));
  return name;
}

// A path shortened to `length` characters: its first folder, "..." and as many of its last
// parts as fit; never less than the file name.
QString shorten_path(const QString& path, int length) {
  if (path.size() <= length) return path;
  const QStringList parts = path.split(u'/');
  QString tail = parts.back();
  const QString head = parts.size() > 2 ? QStringLiteral("/") + parts[1] + QStringLiteral("/...") : QStringLiteral("...");
  for (int i = static_cast<int>(parts.size()) - 2; i > 1; --i) {
    const QString longer = parts[i] + u'/' + tail;
    if (head.size() + 1 + longer.size() > length) break;
    tail = longer;
  }
  const QString shortened = head + u'/' + tail;
  return shortened.size() <= length ? shortened : parts.back();
}

}  // namespace

CTSRecentFileList::CTSRecentFileList(desk::ProfileStore& profile)
    : CTSRecentFileList(profile.read_int("Preferences", "MRU File Count", kDefaultSize), profile) {}

CTSRecentFileList::CTSRecentFileList(int size, desk::ProfileStore& profile)
    : profile_(profile), size_(std::clamp(size, 0, kLargestSize)) {}

void CTSRecentFileList::Add(const QString& name) {
  if (size_ == 0 || name.isEmpty()) return;
  const std::string text = name.toStdString();
  if (desk::is_webdav_location(text)) {
    // Matched without regard to case among all but the last entry; kept as spelled now.
    const int last = std::min<int>(static_cast<int>(entries_.size()), size_ - 1);
    for (int i = 0; i < last; ++i) {
      if (entries_[i].compare(name, Qt::CaseInsensitive) == 0) {
        entries_.removeAt(i);
        break;
      }
    }
    entries_.prepend(name);
  } else {
    const QString path = QString::fromStdString(desk::normalize_document_name(text));
    if (path.isEmpty()) return;
    entries_.removeAll(path);
    entries_.prepend(path);
  }
  while (entries_.size() > size_) entries_.removeLast();
  WriteList();
}

void CTSRecentFileList::Remove(int index) {
  if (index < 0 || index >= entries_.size()) return;
  entries_.removeAt(index);
  WriteList();
}

QString CTSRecentFileList::display_name(const QString& entry, int display_length, const QString& current_folder) {
  if (entry.isEmpty()) return {};
  if (desk::is_webdav_location(entry.toStdString())) {
    QString name = entry.left(kNameBuffer - 1);
    return display_length > 0 ? shorten_location(name, display_length) : name;
  }
  QString path = entry;
  if (!current_folder.isEmpty()) {
    const QString folder = QDir::cleanPath(current_folder) + u'/';
    if (path.startsWith(folder)) path = path.mid(folder.size());
  }
  return display_length > 0 ? shorten_path(path, display_length) : path;
}

QString CTSRecentFileList::menu_text(int index, const QString& current_folder) const {
  if (index < 0 || index >= entries_.size()) return {};
  QString name = display_name(entries_[index], kDisplayLength, current_folder);
  name.replace(u'&', QStringLiteral("&&"));
  return QStringLiteral("&%1 %2").arg((index + 1) % 10).arg(name);
}

void CTSRecentFileList::ReadList() {
  entries_.clear();
  for (int i = 0; i < size_; ++i) {
    const std::string entry = profile_.read(kSection, entry_name(i), {});
    // An empty entry ends the list.
    if (entry.empty()) break;
    const QString name = QString::fromStdString(entry.substr(0, kNameBuffer - 1));
    if (!entries_.contains(name)) entries_.append(name);
  }
}

void CTSRecentFileList::WriteList() const {
  for (int i = 0; i < size_; ++i)
    profile_.write(kSection, entry_name(i), i < entries_.size() ? entries_[i].toStdString() : std::string());
}
