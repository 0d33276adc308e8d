#include "tsmfile/tsm_file.h"

#include <fstream>
#include <vector>

#include "tsmfile/archive.h"

namespace {

// Files larger than this are not read for their head (a few hundred bytes at most).
constexpr std::streamoff kMaxHeadFile = 1 << 20;

}  // namespace

bool CTSMFile::read(tsmfile::ArchiveReader& r) {
  return r.string(tag) && r.string(name) && r.guid(clsid) && r.guid(second) && r.guid(third) &&
         r.i32(first_integer) && r.i32(second_integer) && r.u64(eight_bytes);
}

bool CTSMFile::read(const uint8_t* data, size_t size, std::string& error) {
  tsmfile::ArchiveReader r(data, size);
  if (!read(r)) {
    error = "the file ends before its head";
    return false;
  }
  return true;
}

void CTSMFile::write(tsmfile::ArchiveWriter& w) const {
  w.string("TSUC");
  w.string(name);
  w.guid(clsid);
  w.guid(second);
  w.guid(third);
  w.i32(first_integer);
  w.i32(second_integer);
  w.u64(eight_bytes);
}

bool CTSMFile::read_file(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in.is_open()) {
    error = "cannot open the file";
    return false;
  }
  std::vector<uint8_t> data;
  char buf[4096];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    data.insert(data.end(), buf, buf + in.gcount());
    if (static_cast<std::streamoff>(data.size()) > kMaxHeadFile) break;
  }
  return read(data.data(), data.size(), error);
}
