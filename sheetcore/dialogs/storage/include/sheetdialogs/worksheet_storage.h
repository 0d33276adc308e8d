// Temporary file names, and the legacy worksheet body (a memory record file) carried in the
// stream "Contents" of a compound file: the storage the clipboard and drag and drop exchange.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "locators/locator.h"
#include "records/record_file.h"

class ItsArchiveFile;

// A new temporary file's name: "PREFIXxxxxxx" in the temporary folder, else in the current
// folder, else "./PREFIX<counter>.tmp" from a process-wide counter starting at 517. The file is
// made empty (readable and writable by the user only) and left in place, so that no other
// process can take the name before the caller writes it.
std::string make_temp_file_name(const std::string& prefix);
// The same with the prefix "tmp", as a locator; empty when no name could be had.
Locator make_temp_locator();

// The record file's bytes in the stream "Contents" of a new compound file, copied in pieces of
// at most 10000 bytes; the record file is consumed. Throws the archive's exception when the
// compound file cannot be made.
std::vector<uint8_t> record_file_to_storage(RecordFilePtr file);
// The remaining bytes of a source open for loading as a new memory record file, positioned at
// its start; null without memory.
RecordFilePtr record_file_from_archive(ItsArchiveFile& source);
// The worksheet body of a compound file's stream "Contents"; null when the bytes are no compound
// file or it has no such stream.
RecordFilePtr tsry_file_from_storage(const uint8_t* image, size_t size);
