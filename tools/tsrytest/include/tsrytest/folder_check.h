// The worksheets of a folder run through their test dumps and compared with the dumps stored
// beside them (NAME.tsd -> NAME.testdump), or the stored dumps written anew.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tsrytest {

// The stored dump's file for a worksheet: its name with ".testdump" for ".tsd", in
// `dump_folder` when one is given, else beside the worksheet.
std::string stored_dump_path(const std::string& worksheet, const std::string& dump_folder);

struct CheckOptions {
  std::string dump_options;  // as the dump takes them ("UseGlobalPrecision=12 ...")
  std::string dump_folder;   // "" : beside the worksheets
  bool update = false;       // write the stored dumps instead of comparing
};

struct SheetCheck {
  std::string worksheet;
  bool passed = false;
  std::string report;  // the differences, or the problem; "" when passed
};

// The worksheets of the folder (".tsd", sorted by name) or the one worksheet named.
std::vector<std::string> worksheets_to_check(const std::string& folder_or_file, std::string& problem);

// Checks each worksheet; `dump_of` gives a worksheet's new dump (quick_test_file in the
// program; tests may pass their own). `progress` is told each worksheet before it runs.
std::vector<SheetCheck> check_worksheets(const std::vector<std::string>& worksheets, const CheckOptions& options,
                                         const std::function<std::string(const std::string&)>& dump_of,
                                         const std::function<void(const std::string&)>& progress = {});

}  // namespace tsrytest
