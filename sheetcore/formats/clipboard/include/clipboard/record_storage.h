// A legacy record file (a worksheet body or the own RTF) carried in the stream "Contents" of a
// compound file: the storage the clipboard and drag and drop exchange with other programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/record_file.h"

class ItsArchiveFile;

// The record file's bytes in the stream "Contents" of a new compound file, copied in pieces of
// at most 10000 bytes; the record file is consumed. Throws the archive's exception when the
// compound file cannot be made.
std::vector<uint8_t> record_file_to_storage(RecordFilePtr file);
// The remaining bytes of a source open for loading as a new memory record file, positioned at
// its start; null without memory.
RecordFilePtr record_file_from_archive(ItsArchiveFile& source);
// The record file of a compound file's stream "Contents"; null when the bytes are no compound
// file, it has no such stream, or the stream claims more bytes than the compound file holds.
RecordFilePtr tsry_file_from_storage(const uint8_t* image, size_t size);
