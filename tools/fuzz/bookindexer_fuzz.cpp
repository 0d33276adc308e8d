// The index builder's inputs: the bytes before the first NUL are the e-book header, the rest
// the index text; the run writes its files into a private folder and answers one of its
// exit statuses.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bookindexer/book_indexer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path dir = [] {
    // On a RAM disk when there is one: the run flushes after every record.
    char shm[] = "/dev/shm/bookindexer-fuzz-XXXXXX";
    char tmp[] = "/tmp/bookindexer-fuzz-XXXXXX";
    const char* made = ::mkdtemp(::access("/dev/shm", W_OK) == 0 ? shm : tmp);
    if (!made) std::abort();
    std::filesystem::current_path(made);
    return std::filesystem::path(made);
  }();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto cut = bytes.find('\0');
  std::ofstream(dir / "book.hbk", std::ios::binary) << bytes.substr(0, cut);
  std::ofstream(dir / "index.txt", std::ios::binary)
      << (cut == std::string::npos ? std::string() : bytes.substr(cut + 1));
  std::string a0 = "bookindexer", a1 = "index.txt", a2 = "book.hbk";
  char* argv[] = {a0.data(), a1.data(), a2.data()};
  std::ostringstream out;
  const int status = bookindexer::run(3, argv, out);
  if (status != bookindexer::kSuccess && status != bookindexer::kFatal &&
      status != bookindexer::kRefused)
    std::abort();
  return 0;
}
