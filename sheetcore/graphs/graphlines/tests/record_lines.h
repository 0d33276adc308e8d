// Memory record files for the line tests: records written by a test, and the records a
// writer left, read back one by one.
#pragma once

#include <string>
#include <vector>

#include "records/record_file.h"
#include "records/record_io.h"

inline RecordFilePtr file_of_records(const std::vector<std::string>& records) {
  RecordFilePtr f = begun_memory_record_file();
  for (const auto& r : records) wrtrec(f.get(), r.c_str());
  f->position = 0;
  return f;
}

inline std::vector<std::string> records_of(TSRY_FILE* f) {
  f->position = 0;
  std::vector<std::string> out;
  std::string r;
  while (readrec_cstring(f, r) == 0) out.push_back(r);
  f->position = 0;
  return out;
}

// Sets the legacy body version for a test and restores the start value afterwards.
struct BodyVersion {
  explicit BodyVersion(unsigned v) { set_legacy_body_version(v); }
  ~BodyVersion() { reset_legacy_body_version(); }
};
