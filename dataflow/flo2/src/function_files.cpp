// Function files: a called function that no script and no built-in defines is compiled from
// "<name>.lws" in the autoload folder, else the user folder (the current folder when a
// setting is empty). Folders come from the registry through the path layer; only the file
// name is lower-cased, so that POSIX folders keep their case.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "flo2/execute.h"
#include "flo2/parser.h"
#include "lwfc/registry_settings.h"
#include "platform/windows_path.h"
#include "string_table.h"

namespace {

// Function files larger than this are not read.
constexpr std::streamoff kMaxFunctionFile = 16 << 20;

std::string file_path(const std::string& folder, const std::string& name) {
  std::string file = name + ".LWS";
  for (char& ch : file)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  if (folder.empty()) return "./" + file;
  std::string dir = ts::windows_to_posix_path(folder);
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + file;
}

bool read_file(const std::string& path, std::string& text) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in.is_open()) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFunctionFile) return false;
  in.seekg(0);
  text.assign(static_cast<size_t>(size), '\0');
  in.read(text.data(), size);
  text.resize(static_cast<size_t>(in.gcount()));
  return true;
}

}  // namespace

void CExecute::readFolders() {
  using flo2_detail::string_resource;
  CRegistry reg(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvantis\\Linkweaver");
  char buf[256];
  reg.GetString(string_resource(196), string_resource(197), "", buf, sizeof buf);
  autoload_folder_ = buf;
  reg.GetString(string_resource(196), string_resource(198), "", buf, sizeof buf);
  user_folder_ = buf;
}

int CExecute::opLoadFLOFunc(int s) {
  const std::string fname = name(s);
  const std::string bare = fname.empty() ? fname : fname.substr(1);
  std::string path = file_path(autoload_folder_, bare);
  std::string text;
  if (!read_file(path, text)) {
    path = file_path(user_folder_, bare);
    if (!read_file(path, text)) return 0;
  }
  std::istringstream stream(text + "\n");
  CParser parser(&stream, path.c_str());
  updateLineInfo();
  error_ = 0;
  subject_.clear();
  int debug = 0;
  int r;
  while ((r = parser.lineParse(root(), &debug)) == 1) {
  }
  if (r < 0 || r == 2) {
    char line[32];
    std::snprintf(line, sizeof line, "%d", parser.getLineNo());
    fail(kAutoloadError, bare + "\r\n>> " + parser.getLoadFileName() + " (" + line +
                             "): " + parser.getErrorString());
  }
  parser.popInputStream();
  return error_ ? -1 : 1;
}
