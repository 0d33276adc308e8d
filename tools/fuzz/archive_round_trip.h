// The shape shared by fuzz targets of one archived object: bytes read as a header and one
// object must end in an object or a tsSerialException; an object read in a writer generation
// writes in that generation (or refuses with tsSerialException) and reads back again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"

template <class Ptr, class Read, class Write, class Same>
int archive_round_trip(const uint8_t* data, size_t size, Read read, Write write, Same same) {
  const auto read_one = [&](ItsFile* file, uint16_t* generation) -> Ptr {
    tsArchive ar(file);
    if (!ar.Read_Header()) return nullptr;
    *generation = ar.GetVersion();
    return read(ar);
  };
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (size > 0) file->Write(data, static_cast<uint32_t>(size), "");
  file->Rewind();
  uint16_t generation = 0;
  Ptr object;
  try {
    object = read_one(file.get(), &generation);
  } catch (const tsSerialException&) {
    return 0;
  }
  bool writer_generation = false;
  for (uint16_t w : kWriterGenerations) writer_generation = writer_generation || w == generation;
  if (object == nullptr || !writer_generation) return 0;
  std::unique_ptr<ItsFile> again(ItsFile::NewMemoryFile());
  try {
    tsArchive ar(again.get());
    ar.Write_Header(generation);
    write(ar, *object);
  } catch (const tsSerialException&) {
    return 0;  // more than the generation can hold (a tree too deep, too many attributes)
  }
  again->Rewind();
  uint16_t second = 0;
  Ptr back = read_one(again.get(), &second);
  if (back == nullptr || !same(*object, *back)) std::abort();
  return 0;
}
