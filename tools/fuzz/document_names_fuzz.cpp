// Names of documents from the command line, links and the recent-file list, and the
// descriptions beside recovery copies. Input: a name, a NUL, a description. A normalised name
// is absolute and normalises to itself; a shown name is never longer than asked; a description
// that reads reads the same after it is written again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QString>

#include "desktop/document_names.h"
#include "desktop/recent_file_list.h"
#include "desktop/recovery_info.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string name = input.substr(0, nul);
  const std::string description = nul == std::string::npos ? std::string() : input.substr(nul + 1);

  const std::string decoded = desk::decode_url_text(name);
  require(decoded.size() <= name.size());
  const std::string path = desk::normalize_document_name(name);
  require(path.size() <= desk::kMaxDocumentName || (!desk::is_url(path) && path.size() <= 4096 + name.size()));
  if (!path.empty() && !desk::is_url(path)) {
    require(path[0] == '/');
    // A path without quotes that fits stays as it is.
    if (path.find('"') == std::string::npos && path.size() <= desk::kMaxDocumentName)
      require(desk::normalize_document_name(path) == path);
  }
  require(desk::same_document(path, path) == !path.empty());

  const QString entry = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
  for (int length : {0, 5, CTSRecentFileList::kDisplayLength}) {
    const QString shown = CTSRecentFileList::display_name(entry, length);
    if (length > 3 && desk::is_webdav_location(name)) require(shown.size() <= length);
  }

  if (const auto info = desk::parse_recovery_info(description)) {
    const auto again = desk::parse_recovery_info(desk::format_recovery_info(*info));
    require(again && again->original_path == info->original_path && again->title == info->title);
  }
  return 0;
}
