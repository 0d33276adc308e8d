#include "tsrytest/folder_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/safe_write.h"
#include "tsrytest/stored_dump.h"

namespace tsrytest {

namespace {

namespace fs = std::filesystem;

bool read_whole_dump_file(const std::string& path, std::string& bytes, std::string& problem) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    problem = "no stored dump " + path + " (write it with --update)";
    return false;
  }
  const uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kLargestStoredDump) {
    problem = "the stored dump " + path + " cannot be read or is too large";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    problem = "the stored dump " + path + " cannot be read";
    return false;
  }
  return true;
}

}  // namespace

std::string stored_dump_path(const std::string& worksheet, const std::string& dump_folder) {
  fs::path p(worksheet);
  p.replace_extension(".testdump");
  if (!dump_folder.empty()) p = fs::path(dump_folder) / p.filename();
  return p.string();
}

std::vector<std::string> worksheets_to_check(const std::string& folder_or_file, std::string& problem) {
  std::vector<std::string> out;
  std::error_code ec;
  if (fs::is_regular_file(folder_or_file, ec)) return {folder_or_file};
  if (!fs::is_directory(folder_or_file, ec)) {
    problem = folder_or_file + ": no such worksheet or folder";
    return out;
  }
  fs::directory_iterator it(folder_or_file, ec);
  if (ec) {
    problem = folder_or_file + ": " + ec.message();
    return out;
  }
  for (const fs::directory_entry& e : it)
    if (e.path().extension() == ".tsd" && e.is_regular_file(ec)) out.push_back(e.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<SheetCheck> check_worksheets(const std::vector<std::string>& worksheets, const CheckOptions& options,
                                         const std::function<std::string(const std::string&)>& dump_of,
                                         const std::function<void(const std::string&)>& progress) {
  std::vector<SheetCheck> out;
  for (const std::string& sheet : worksheets) {
    if (progress) progress(sheet);
    SheetCheck check{sheet, false, {}};
    const std::string argument = options.dump_options.empty() ? sheet : sheet + " " + options.dump_options;
    const std::string dump = dump_of(argument);
    const std::string stored_path = stored_dump_path(sheet, options.dump_folder);
    if (options.update) {
      ts::SafeWrite file(stored_path);
      if (!file.ok() || !file.write(dump.data(), dump.size()) || !file.commit()) {
        check.report = "cannot write " + stored_path + ": " + file.cause();
      } else {
        check.passed = true;
      }
      out.push_back(std::move(check));
      continue;
    }
    std::string bytes, problem;
    StoredDump expected, found;
    if (!read_whole_dump_file(stored_path, bytes, problem) || !read_stored_dump(bytes, expected, problem)) {
      check.report = problem + "\n";
    } else if (!read_stored_dump(dump, found, problem)) {
      check.report = "the new dump: " + problem + "\n";
    } else {
      check.report = describe_differences(compare_dumps(expected, found));
      check.passed = check.report.empty();
    }
    out.push_back(std::move(check));
  }
  return out;
}

}  // namespace tsrytest
