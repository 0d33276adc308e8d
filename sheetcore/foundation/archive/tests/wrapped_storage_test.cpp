// The structured-storage wrapper: a compound file written here is read back by an independent
// reader (python3-olefile), and opened again here.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "archive_fixture.h"
#include "sheetcore/wrapped_storage.h"
#include "testsupport/skip.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes sample(size_t n) {
  Bytes b(n);
  for (size_t k = 0; k < n; ++k) b[k] = static_cast<uint8_t>((k * 131) ^ (k >> 8));
  return b;
}

// Debian's interpreter, which python3-olefile installs into.
constexpr const char* PYTHON = "/usr/bin/python3";

TEST(WrappedStorage, ContentsStreamReadByOlefile) {
  if (std::system((std::string(PYTHON) + " -c 'import olefile' 2>/dev/null").c_str()) != 0)
    TS_SKIP_WITHOUT("python3-olefile");
  for (size_t n : {size_t{0}, size_t{100}, size_t{5000}, size_t{70000}}) {
    SCOPED_TRACE(n);
    std::unique_ptr<ItsFile> storage(ItsFile::NewMemoryStorage());
    ASSERT_NE(storage, nullptr);
    const Bytes data = sample(n);
    if (n > 0) storage->Write(data.data(), static_cast<uint32_t>(n), "");
    EXPECT_EQ(storage->Length(), n);
    const Bytes image = static_cast<tsWrappedIStorage*>(storage.get())->DetachIStorage();

    const std::string base = std::filesystem::temp_directory_path() / ("ts_storage_" + std::to_string(getpid()));
    std::ofstream(base + ".cfb", std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                                         static_cast<std::streamsize>(image.size()));
    const std::string command = std::string(PYTHON) + " -c \"import olefile,sys; o=olefile.OleFileIO(sys.argv[1]); "
                                "sys.stdout.buffer.write(o.openstream('Contents').read())\" " +
                                base + ".cfb > " + base + ".out";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(base + ".out", std::ios::binary);
    const Bytes read_back((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(read_back, data);
    std::remove((base + ".cfb").c_str());
    std::remove((base + ".out").c_str());

    tsWrappedIStorage again(image.data(), image.size());
    ASSERT_EQ(again.result(), 0);
    EXPECT_EQ(bytes_of(again), data);
  }
}

TEST(WrappedStorage, NotACompoundFile) {
  const Bytes junk = sample(2000);
  tsWrappedIStorage bad(junk.data(), junk.size());
  EXPECT_EQ(bad.result(), tsWrappedIStorage::NOT_A_STORAGE);
  tsWrappedIStorage empty(nullptr, 0);
  EXPECT_NE(empty.result(), 0);
}

}  // namespace
