// File objects: memory files, the framework archive wrapper, copying, opening, and the safe
// save that leaves the target alone unless everything was written.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "archive_fixture.h"
#include "sheetcore/wrapped_files.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/ts_files_XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempFolder() { fs::remove_all(path_); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(FileObjects, MemoryFileGrowsByKilobytes) {
  tsWrappedCMemFile f;
  const Bytes chunk(1000, 7);
  f.Write(chunk.data(), 1000, "");
  EXPECT_EQ(f.memory().capacity(), 1024u);
  f.Write(chunk.data(), 100, "");
  EXPECT_EQ(f.memory().capacity(), 2048u);
  EXPECT_EQ(f.Length(), 1100u);
  EXPECT_EQ(f.Seek(-100, ItsFile::end), 1000);
  EXPECT_EQ(f.Seek(-2000, ItsFile::current), -1);
  EXPECT_EQ(f.Seek(0, ItsFile::current), 1000);
  f.Seek(1200, ItsFile::begin);  // beyond the end: the gap reads as zeros
  f.Write("x", 1, "");
  Bytes all = bytes_of(f);
  ASSERT_EQ(all.size(), 1201u);
  EXPECT_EQ(all[1150], 0);
  EXPECT_EQ(all[1200], 'x');
}

TEST(FileObjects, CopyRewindsBoth) {
  std::unique_ptr<ItsFile> empty(ItsFile::NewMemoryFile());
  std::unique_ptr<ItsFile> target(ItsFile::NewMemoryFile());
  EXPECT_EQ(ItsFile::ts_file_copy(target.get(), empty.get()), 1);
  EXPECT_EQ(target->Length(), 0u);
  Bytes data(1000);
  for (size_t k = 0; k < data.size(); ++k) data[k] = static_cast<uint8_t>(k * 7);
  std::unique_ptr<ItsFile> source(memory_file_with(data));
  source->Seek(10, ItsFile::begin);
  EXPECT_EQ(ItsFile::ts_file_copy(target.get(), source.get()), 1);
  EXPECT_EQ(source->Seek(0, ItsFile::current), 0);
  EXPECT_EQ(target->Seek(0, ItsFile::current), 0);
  EXPECT_EQ(bytes_of(*target), Bytes(data.begin() + 10, data.end()));
  EXPECT_EQ(ItsFile::ts_file_copy(nullptr, source.get()), 0);
}

TEST(FileObjects, ArchiveWrapperFlushesBeforeSeeking) {
  MemoryFile memory;
  FrameworkArchive archive(&memory, FrameworkArchive::store);
  tsWrappedCArchive wrapped(archive);
  wrapped.Write("hello", 5, "");
  EXPECT_EQ(memory.GetLength(), 0u);  // still in the archive's buffer
  wrapped.Rewind();
  EXPECT_EQ(memory.GetLength(), 5u);
  EXPECT_EQ(wrapped.Length(), 5u);
}

TEST(FileObjects, OpeningRefusesMissingFilesAndFifos) {
  TempFolder dir;
  try {
    delete ItsFile::NewPathFile((dir / "missing.tsw").c_str());
    ADD_FAILURE();
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::CANNOT_OPEN);
  }
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_THROW(delete ItsFile::NewPathFile((dir / "fifo").c_str()), tsSerialException);
  EXPECT_THROW(delete ItsFile::NewPathFileForWrite((dir / "fifo").c_str()), tsSerialException);
  put(dir / "present", "abc");
  std::unique_ptr<ItsFile> f(ItsFile::NewPathFile((dir / "present").c_str()));
  EXPECT_EQ(f->Length(), 3u);
}

TEST(FileObjects, SafeSaveReplacesOnlyOnCommit) {
  TempFolder dir;
  const std::string target = dir / "sheet.tsw";
  put(target, "old contents");
  chmod(target.c_str(), 0640);
  {
    std::unique_ptr<tsSafeSaveFile> f(ItsFile::NewPathFileForWrite(target.c_str()));
    f->Write("new", 3, "");
    EXPECT_EQ(contents(target), "old contents");
    EXPECT_EQ(fs::path(f->temporary_path()).parent_path(), fs::path(dir.path()));
  }  // dropped without Commit
  EXPECT_EQ(contents(target), "old contents");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  std::unique_ptr<tsSafeSaveFile> f(ItsFile::NewPathFileForWrite(target.c_str()));
  f->Write("new", 3, "");
  f->Commit();
  EXPECT_EQ(contents(target), "new");
  struct stat st {};
  stat(target.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the target's mode is kept
  EXPECT_THROW(f->Write("more", 4, ""), tsSerialException);
}

TEST(FileObjects, FailedWritesNeverReplaceTheTarget) {
  TempFolder dir;
  const std::string target = dir / "sheet.tsw";
  put(target, "precious");
  // A full disk: the file size limit makes writes fail with EFBIG.
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::unique_ptr<tsSafeSaveFile> f(ItsFile::NewPathFileForWrite(target.c_str()));
  const Bytes big(5000, 1);
  int32_t code = 0;
  try {
    f->Write(big.data(), 5000, "");
  } catch (const tsSerialException& e) {
    code = e.code();
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(code, tsSerialException::WRITE_FAILED);
  EXPECT_TRUE(f->failed());
  EXPECT_THROW(f->Commit(), tsSerialException);
  EXPECT_EQ(contents(target), "precious");

  // The folder gone before the rename.
  const std::string sub = dir / "sub";
  fs::create_directory(sub);
  std::unique_ptr<tsSafeSaveFile> g(ItsFile::NewPathFileForWrite((sub + "/x.tsw").c_str()));
  g->Write("data", 4, "");
  fs::remove_all(sub);
  EXPECT_THROW(g->Commit(), tsSerialException);
  EXPECT_THROW(delete ItsFile::NewPathFileForWrite((dir / "no/such/folder.tsw").c_str()), tsSerialException);
}

}  // namespace
