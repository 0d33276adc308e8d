// Writing objects into a memory archive and reading them back, for the text body tests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sheetcore/archive.h"

using Bytes = std::vector<uint8_t>;

inline Bytes bytes_of(ItsFile& file) {
  file.Seek(0, ItsFile::begin);
  Bytes bytes(static_cast<size_t>(file.Length()));
  const uint32_t n = bytes.empty() ? 0 : file.Read(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
  bytes.resize(n);
  return bytes;
}

// A header of the generation, then the object by pointer.
inline Bytes write_object(const tsObject& object, uint16_t generation, docDocument* doc = nullptr) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get(), doc);
  ar.Write_Header(generation);
  ar << &object;
  return bytes_of(*f);
}

// The object read back (null for none); tsSerialException passes on.
template <class T>
std::unique_ptr<T> read_object(const Bytes& bytes, docDocument* doc = nullptr) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  if (!bytes.empty()) f->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
  f->Rewind();
  tsArchive ar(f.get(), doc);
  if (!ar.Read_Header()) throw tsSerialException(tsSerialException::SHORT_READ);
  T* object = nullptr;
  ar >> object;
  return std::unique_ptr<T>(object);
}

// Reads the object's body in place (the bytes hold it embedded after the header).
template <class T>
void read_into(const Bytes& bytes, T& object, docDocument* doc = nullptr) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  f->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
  f->Rewind();
  tsArchive ar(f.get(), doc);
  if (!ar.Read_Header()) throw tsSerialException(tsSerialException::SHORT_READ);
  ar >> object;
}

inline Bytes write_embedded(const tsObject& object, uint16_t generation) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  ar.Write_Header(generation);
  ar << object;
  return bytes_of(*f);
}
