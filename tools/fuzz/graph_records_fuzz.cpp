// Reads any bytes as an archive holding the document's two default graph formats and a 3-D
// plot data list. Must end in the records or a tsSerialException, never a crash, a hang, a
// leak or a huge allocation; what was read writes and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "graphs/default_graph_formats_io.h"
#include "graphs/graph_defaults.h"
#include "graphs/plot_data_records.h"
#include "sheetcore/class_catalogue.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

struct Records {
  DocGraphDefaults defaults;
  std::unique_ptr<graphData> list;
};

void read_records(tsArchive& ar, Records& r) {
  read_default_graph_formats(ar, r.defaults);
  r.list = read_owned_graph_record(ar, &threeDgraphData::tsclassthreeDgraphData);
}

std::vector<uint8_t> write_records(const Records& r, uint16_t generation) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  tsArchive ar(file.get());
  ar.Write_Header(generation);
  write_default_graph_formats(ar, r.defaults);
  ar << static_cast<const tsObject*>(r.list.get());
  file->Seek(0, ItsFile::begin);
  std::vector<uint8_t> bytes(static_cast<size_t>(file->Length()));
  bytes.resize(file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), ""));
  return bytes;
}

void read_bytes(const std::vector<uint8_t>& bytes, Records& r) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
  file->Rewind();
  tsArchive ar(file.get());
  require(ar.Read_Header());
  read_records(ar, r);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (size > 0) file->Write(data, static_cast<uint32_t>(size), "");
  file->Rewind();
  tsArchive ar(file.get());
  Records first;
  uint16_t generation = 31100;
  try {
    if (!ar.Read_Header()) return 0;
    for (uint16_t g : kWriterGenerations)
      if (g == ar.GetVersion()) generation = g;
    read_records(ar, first);
  } catch (const tsSerialException&) {
    return 0;
  }
  const std::vector<uint8_t> written = write_records(first, generation);
  Records second;
  read_bytes(written, second);
  require(write_records(second, generation) == written);
  return 0;
}
