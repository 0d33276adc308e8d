// Opening the file of a worksheet document. A file opened to write, or with deny-write
// sharing, carries an open file description lock (F_OFD_SETLK): another document of this
// program that asks for the same file sees a sharing violation; other programs may ignore it.
#pragma once

#include <cstdint>
#include <climits>
#include <memory>
#include <string>

class CFileException;
class PosixFile;

// The largest worksheet file a document opens: positions in a worksheet file are 32-bit.
// A larger file is refused before a byte of it is read.
inline constexpr int64_t kLargestWorksheetFile = INT32_MAX;

// Open modes, at the framework's values.
enum WorksheetFileMode : unsigned {
  modeRead = 0x0000,
  modeWrite = 0x0001,
  modeReadWrite = 0x0002,
  shareDenyWrite = 0x0020,
  shareDenyNone = 0x0040,
  modeCreate = 0x1000,
};

// The open file, or null with the cause in `error`. Creating never truncates an existing
// file (a save replaces it whole). A file whose read-only attribute is set (no write
// permission bit at all) refuses to be opened to write, also for the superuser.
std::unique_ptr<PosixFile> open_worksheet_file(const std::string& path, unsigned mode, CFileException& error);

// Whether the file exists with its read-only attribute set.
bool has_read_only_attribute(const std::string& path);
bool file_exists(const std::string& path);

// Bytes free for this user on the file system of `path`'s folder, or -1 when unknown.
using FreeSpaceQuery = int64_t (*)(const std::string& folder);
int64_t free_space_of_folder(const std::string& folder);
// Replaces the query (tests); null restores statvfs.
void set_free_space_query(FreeSpaceQuery query);

// The folder of a path ("." for a bare name).
std::string folder_of_path(const std::string& path);
// The path made absolute against `base_folder` (the working folder when empty), with "." and
// ".." parts resolved as text; the process's working folder never changes.
std::string absolute_path(const std::string& path, const std::string& base_folder);
