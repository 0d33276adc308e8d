#include "desktop/recent_file_list.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <string>
#include <vector>

#include "desktop/document_names.h"
#include "valuehelpers/registry_dword.h"

namespace {

// The name buffer of one entry, terminator included.
constexpr int kNameBuffer = 260;

QString entry_name(int index) { return QStringLiteral("File%1").arg(index + 1); }

QString read_entry(HKEY key, int index) {
  const std::string name = entry_name(index).toStdString();
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ ||
      size == 0 || size > 4096)
    return {};
  std::vector<char> data(size);
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
      ERROR_SUCCESS)
    return {};
  return QString::fromUtf8(data.data(), static_cast<int>(::strnlen(data.data(), data.size())));
}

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

CTSRecentFileList::CTSRecentFileList()
    : CTSRecentFileList(read_registry_dword_in_range("Preferences", "MRU File Count", kDefaultSize, 0, kLargestSize)) {}

CTSRecentFileList::CTSRecentFileList(int size, QString section)
    : size_(std::clamp(size, 0, kLargestSize)), section_(std::move(section)) {}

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
  HKEY key = open_registry_subkey(section_.toStdString().c_str(), KEY_READ);
  if (key == nullptr) return;
  for (int i = 0; i < size_; ++i) {
    const QString entry = read_entry(key, i);
    // An empty entry ends the list.
    if (entry.isEmpty()) break;
    if (!entries_.contains(entry)) entries_.append(entry);
  }
  RegCloseKey(key);
}

void CTSRecentFileList::WriteList() const {
  HKEY key = open_registry_subkey(section_.toStdString().c_str(), KEY_WRITE);
  if (key == nullptr) return;
  for (int i = 0; i < std::max(size_, static_cast<int>(entries_.size())); ++i) {
    const std::string name = entry_name(i).toStdString();
    if (i < entries_.size()) {
      const QByteArray value = entries_[i].toUtf8();
      RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.constData()),
                     static_cast<DWORD>(value.size() + 1));
    } else {
      RegDeleteValueA(key, name.c_str());
    }
  }
  RegCloseKey(key);
}
