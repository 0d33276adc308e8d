// One expression tree as the archive stores it: a header and a tree reference. Must end in a
// tree or a tsSerialException, never a crash, a hang or a huge allocation; a tree that was
// read writes in its generation and reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "treeserial/tree_serial.h"

namespace {

struct Sold {
  void operator()(tree* t) const {
    if (t != nullptr) selltree(t);
  }
};
using TreePtr = std::unique_ptr<tree, Sold>;

TreePtr read_one(ItsFile* file, uint16_t* generation) {
  tsArchive ar(file);
  if (!ar.Read_Header()) return nullptr;
  *generation = ar.GetVersion();
  return TreePtr(read_tree(ar));
}

bool is_writer_generation(uint16_t g) {
  for (uint16_t w : kWriterGenerations)
    if (w == g) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  if (size > 0) file->Write(data, static_cast<uint32_t>(size), "");
  file->Rewind();
  uint16_t generation = 0;
  TreePtr root;
  try {
    root = read_one(file.get(), &generation);
  } catch (const tsSerialException&) {
    return 0;
  }
  if (root == nullptr || !is_writer_generation(generation)) return 0;
  std::unique_ptr<ItsFile> again(ItsFile::NewMemoryFile());
  try {
    tsArchive ar(again.get());
    ar.Write_Header(generation);
    write_tree(ar, root.get());
  } catch (const tsSerialException&) {
    return 0;  // more than the generation can hold (a tree too deep, too many attributes)
  }
  again->Rewind();
  uint16_t second = 0;
  TreePtr back = read_one(again.get(), &second);
  if (back == nullptr) std::abort();
  return 0;
}
