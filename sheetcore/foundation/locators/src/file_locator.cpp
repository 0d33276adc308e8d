#include "locators/file_locator.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <memory>

#include "locators/locator.h"
#include "locators/locator_helpers.h"
#include "platform/windows_path.h"
#include "records/file_messages.h"
#include "records/path_utilities.h"
#include "values/file_paths.h"

namespace {

constexpr size_t kPrettyFolderLimit = 24;

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool iequals(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
  return true;
}

std::string lower(std::string s) {
  for (char& c : s) c = lower_ascii(c);
  return s;
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The extension rows of FILETYPE.
FILETYPE type_of_extension(const std::string& extension) {
  static constexpr struct {
    const char* extension;
    FILETYPE type;
  } kRows[] = {{"tsd", FT_WORKSHEET}, {"tst", FT_WORKSHEET}, {"pas", FT_WORKSHEET}, {"hbk", FT_WORKSHEET},
               {"txt", FT_TEXT},      {"htm", FT_HTML},      {"html", FT_HTML},     {"asp", FT_HTML}};
  const std::string e = lower(extension);
  for (const auto& row : kRows)
    if (e == row.extension) return row.type;
  return FT_OTHER;
}

bool matches_extension(const std::string& name, const std::string& extension) {
  if (extension == "*") return true;
  const size_t dot = name.find_last_of('.');
  return dot != std::string::npos && iequals(name.substr(dot + 1), extension);
}

}  // namespace

FILETYPE file_type_of_extension(const std::string& extension) { return type_of_extension(extension); }

bool FileDescriptor::same_as(const FileDescriptor& other) const {
  return lower_ascii(drive) == lower_ascii(other.drive) && iequals(folder, other.folder) &&
         iequals(name, other.name) && iequals(extension, other.extension);
}

bool FileLocator::IsSeparator(char c) const { return is_path_separator(c); }

void FileLocator::MakeDirectory(std::string& text) const {
  if (text.empty() || !is_path_separator(text.back())) text += '\\';
}

int FileLocator::Transmit(TSRY_FILE*) { return 1; }

int FileLocator::Receive(std::string&, std::string&) { return 1; }

int FileLocator::Read(const std::string& text) {
  size_t i = 0;
  if (text.size() >= 7 && iequals(text.substr(0, 7), "file://")) i = 7;
  const size_t slashes_from = i;
  while (i < text.size() && text[i] == '/') ++i;
  if (text.size() - i >= 2 && is_letter(text[i]) && (text[i + 1] == ':' || text[i + 1] == '|')) {
    drive = text[i];
    i += 2;
  } else if (i > slashes_from) {
    --i;  // an absolute path without a drive keeps its root
  }
  std::string rest = text.substr(i);
  const size_t sep = rest.find_last_of("/\\");
  if (sep != std::string::npos) {
    folder = rest.substr(0, sep + 1);
    rest.erase(0, sep + 1);
  }
  split_file_extension(rest.c_str(), name, extension);
  return text.empty() ? 0 : 1;
}

void FileLocator::write_path(std::string& text, bool dot_prefix, bool pretty) const {
  if (drive) {
    text += drive;
    text += ':';
  }
  text += pretty ? abbreviate_path(folder, kPrettyFolderLimit) : folder;
  text += join_file_extension(name, extension);
  if (!dot_prefix || drive || (!folder.empty() && is_path_separator(folder[0]))) return;
  if (text.size() >= 2 && text[0] == '.' && is_path_separator(text[1])) return;
  text.insert(0, 1, separator_style(text));
  text.insert(0, 1, '.');
}

int FileLocator::Write(std::string& text) const {
  write_path(text, true, false);
  return 1;
}

int FileLocator::WritePretty(std::string& text) const {
  write_path(text, false, true);
  return 1;
}

int FileLocator::IsSearchableDir() const { return 1; }

int FileLocator::SearchDir(std::vector<Locator>& list, const std::string& extension) const {
  list.clear();
  std::string folder_text;
  FileLocator folder_only(*this);
  folder_only.name.clear();
  folder_only.extension.clear();
  folder_only.Write(folder_text);
  std::string posix = ts::windows_to_posix_path(folder_text);
  if (posix.empty()) return 0;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(posix.c_str()), ::closedir);
  if (!dir) return 0;
  if (posix.back() != '/') posix += '/';
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string found = entry->d_name;
    if (found == "." || found == ".." || !matches_extension(found, extension)) continue;
    struct stat st {};
    if (::stat((posix + found).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    Locator place(folder_text + found);
    if (!place.empty()) list.push_back(place);
  }
  return list.empty() ? 0 : 1;
}

LocatorEnum::Type FileLocator::Kind() const { return LocalFile; }

BaseLocator* FileLocator::Resolve(const std::string& relative_name) const {
  if (folder.empty()) return nullptr;
  auto* copy = static_cast<FileLocator*>(Clone());
  copy->name.clear();
  copy->extension.clear();
  std::string text;
  copy->Write(text);
  text += relative_name;
  copy->Read(text);
  return copy;
}

int FileLocator::Delete() {
  std::string text;
  Write(text);
  return ::unlink(ts::windows_to_posix_path(text).c_str());
}

void FileLocator::Assign(const BaseLocator& other) {
  assign_path(other);
  if (const auto* f = dynamic_cast<const FileLocator*>(&other)) static_cast<FileDescriptor&>(*this) = *f;
}

int FileLocator::Equals(const BaseLocator& other) const {
  const auto* f = dynamic_cast<const FileLocator*>(&other);
  return f && equals(other) && same_as(*f) ? 1 : 0;
}

BaseLocator* FileLocator::Clone() const {
  auto* copy = new FileLocator();
  copy->Assign(*this);
  return copy;
}

std::string FileLocator::GetFile() const { return name; }
std::string FileLocator::GetExtension() const { return extension; }

FILETYPE FileLocator::GetFileType() const {
  std::string path;
  Write(path);
  for (char& c : path)
    if (c == '/') c = '\\';
  struct stat st {};
  if (::stat(ts::windows_to_posix_path(path).c_str(), &st) != 0) {
    const std::string message = format_resource_string(26, path.c_str());
    if (!message.empty()) file_messages().information(message.c_str());
    return FT_UNKNOWN;
  }
  return type_of_extension(extension);
}

void FileLocator::SetFile(const std::string& new_name) { name = new_name; }
void FileLocator::SetExtension(const std::string& new_extension) { extension = new_extension; }

int FileLocator::IsRelative() const { return is_relative_folder(folder) ? 1 : 0; }

void FileLocator::GetPath(std::string& text) const {
  text.clear();
  if (drive && !is_relative_folder(folder)) {
    text += drive;
    text += ':';
  }
  text += folder;
}

void FileLocator::GetTruePath(std::string& text) const { GetPath(text); }

void FileLocator::SetPath(const std::string& text) {
  if (text.size() >= 2 && text[1] == ':') {
    drive = text[0];
    folder = text.substr(2);
  } else {
    drive = 0;
    folder = text;
  }
}

int FileLocator::SupportsLongNames(int& long_names) const {
  std::string root;
  std::string server, share, rest;
  if (drive) {
    root = std::string(1, drive) + ":\\";
  } else if (split_unc_path(folder, server, share, rest)) {
    root = "\\\\" + server + "\\" + share + "\\";
  } else {
    return 0;
  }
  struct statvfs vfs {};
  if (::statvfs(ts::windows_to_posix_path(root).c_str(), &vfs) != 0) return 0;
  long_names = vfs.f_namemax == 12 ? 0 : 1;
  return 1;
}

int FileLocator::WriteShortForm(std::string& text) const {
  int long_names = 1;
  if (SupportsLongNames(long_names) && !long_names) {
    FileLocator shortened(*this);
    if (shortened.name.size() > 8) shortened.name = shortened.name.substr(0, 7) + "~";
    if (shortened.extension.size() > 3) shortened.extension = shortened.extension.substr(0, 4);
    return shortened.Write(text);
  }
  return Write(text);
}

std::string FileLocator::abbreviate_path(const std::string& text, size_t limit) {
  if (text.size() < limit) return text;
  size_t k = text.size() - 1;
  while (k > 0 && !is_path_separator(text[k])) --k;
  if (k == 0) return "...";
  // The tail is the last separator and what follows; the head ends at the separator before the
  // last one seen, walking until the tail and the head would reach the limit.
  const size_t tail = text.size() - k + 1;
  size_t cut = 0;
  size_t last = 0;
  for (size_t j = 0; j < k; ++j) {
    if (!is_path_separator(text[j])) continue;
    cut = last;
    last = j;
    if (tail + j >= limit) break;
  }
  return text.substr(0, cut + 1) + "..." + text.substr(k);
}

int URLBackedFileLocator::Read(const std::string& text) {
  const size_t lf = text.find('\n');
  if (lf == std::string::npos) return 0;
  if (!FileLocator::Read(text.substr(0, lf))) return 0;
  backing_url_ = text.substr(lf + 1);
  return 1;
}

void URLBackedFileLocator::GetTruePath(std::string& text) const {
  UrlComponents url;
  std::string folder_url;
  if (SUCCEEDED(url.crack(backing_url_.c_str())) && url.combine("./", false, folder_url)) {
    text = folder_url;
    return;
  }
  FileLocator::GetTruePath(text);
}

void URLBackedFileLocator::Assign(const BaseLocator& other) {
  FileLocator::Assign(other);
  if (const auto* u = dynamic_cast<const URLBackedFileLocator*>(&other)) backing_url_ = u->backing_url_;
}

BaseLocator* URLBackedFileLocator::Clone() const {
  auto* copy = new URLBackedFileLocator();
  copy->Assign(*this);
  return copy;
}
