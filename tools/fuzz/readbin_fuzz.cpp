// Binary data files as READBIN reads them: the first byte chooses the element type and byte
// order, the second the column count, the third the skip and the fourth the rows; the rest is
// the file. A matrix read holds only numbers that cannot pass for value references, of the
// shape asked for; everything else is an error value.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fileexchange/fileexchange.h"
#include "fuzz_collector.h"
#include "values/embedded.h"

namespace {

Anyval* number(ItsAllocator* gc, double x) {
  sComplex* z = nullptr;
  if (FAILED(gc->mkComplex(&z)) || !z) fuzz::fail("no memory");
  z->type = Num;
  z->data = {x, 0};
  return reinterpret_cast<Anyval*>(z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  static const std::string folder = [] {
    char pattern[] = "/tmp/readbin_fuzzXXXXXX";
    return std::string(::mkdtemp(pattern));
  }();
  const std::string path = folder + "/f.bin";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) fuzz::fail("cannot write the file");
  std::fwrite(data + 4, 1, size - 4, f);
  std::fclose(f);
  static const char* const TYPES[] = {"byte", "sint8", "uint16", "int16", "uint32", "int32", "float", "double"};
  ItsAllocator* gc = fuzz::collector();
  XfnCallContext ctx{gc, nullptr};
  const int cols = 1 + (data[1] & 7);
  const int rows = data[3] & 15;
  Anyval* args[] = {reinterpret_cast<Anyval*>(aString::mk(gc, "f.bin")),
                    reinterpret_cast<Anyval*>(aString::mk(gc, TYPES[data[0] & 7])),
                    number(gc, (data[0] >> 3) & 1),
                    number(gc, cols),
                    number(gc, data[2] & 31),
                    number(gc, rows),
                    reinterpret_cast<Anyval*>(aString::mk(gc, folder.c_str()))};
  const int count = 3 + (data[0] >> 4) % 5;  // three to seven, CWD last
  args[count - 1] = args[6];
  Anyval* r = fileexchange::READBIN_entry(&ctx, count, args);
  if (r == nullptr) fuzz::fail("no result");
  if (r->type == Err) return 0;
  if (r->type != Mat) fuzz::fail("neither a matrix nor an error");
  const auto* m = reinterpret_cast<const aMatrix*>(r);
  if (count >= 7 && rows > 0 && m->rows() != rows) fuzz::fail("another row count than asked for");
  for (int64_t k = 0; k < int64_t{m->rows()} * m->cols(); ++k)
    if (is_embedded(m->data.rvp[k])) fuzz::fail("a number reads as a value reference");
  return 0;
}
