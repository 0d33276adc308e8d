// Windows paths as worksheets carry them, to POSIX paths and back. Pure string functions:
// nothing here touches the file system. Both separators ('\' and '/') are accepted in
// Windows paths. The mapping:
//   relative "..\data\x.prn"         <-> "../data/x.prn"   (separators only)
//   drive-relative "C:data\x"        ->  "data/x"          (relative to the current folder)
//   rooted "\dir\f"                  <-> "/dir/f"
//   drive "C:\dir\f"                 ->  <root of C:>/dir/f (every drive's root is "/"
//                                        unless the drive table maps it elsewhere;
//                                        "C:\" alone gives the root with a final '/')
//   UNC "\\server\share\dir\f"       <-> "/net/server/share/dir/f"
// A POSIX path becomes "X:\..." only when it lies under a root that the drive table maps
// (the longest such root wins; the root itself must be written with its final '/'). Repeated separators collapse; a trailing separator is
// kept. In absolute paths "." and ".." are resolved by name and never climb above the
// root (nor above \\server\share), as Windows does; relative paths keep them as written.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ts {

// Maps drive letters to absolute POSIX folders.
class DriveTable {
 public:
  // Maps `letter` (A-Z, either case) to the absolute POSIX folder `root`. Returns false
  // and changes nothing for another letter or a root that does not start with '/'.
  bool set(char letter, std::string_view root);
  void clear(char letter);
  bool is_mapped(char letter) const;
  // The folder of a drive's root: its mapping, else "/".
  std::string root(char letter) const;
  // A table mapping each letter X for which $TESSARY_DRIVE_X holds an absolute path.
  static DriveTable from_environment();

 private:
  std::array<std::string, 26> roots_;  // normalised; empty when unmapped
};

// The process-wide drive table, read from the environment on first use.
DriveTable drive_table();
void set_drive_table(DriveTable table);
// Reads the process-wide table from the environment again (for tests).
void reset_drive_table();

std::string windows_to_posix_path(std::string_view windows_path);
std::string windows_to_posix_path(std::string_view windows_path, const DriveTable& drives);
std::string posix_to_windows_path(std::string_view posix_path);
std::string posix_to_windows_path(std::string_view posix_path, const DriveTable& drives);

// "C:\x", "C:/x" and UNC paths; "\x" (current drive) and "C:x" (current folder) are not.
bool windows_path_is_absolute(std::string_view path) noexcept;
// "\\server\share..." (also "\\?\UNC\server...").
bool windows_path_is_unc(std::string_view path) noexcept;
// Starts with a drive letter and a colon ("C:", "C:x", "C:\x"; also after "\\?\").
bool windows_path_has_drive(std::string_view path) noexcept;
// The drive letter in upper case, or 0.
char windows_path_drive(std::string_view path) noexcept;

}  // namespace ts
