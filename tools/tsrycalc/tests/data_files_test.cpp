// Structured data files read by READ through the older engine: every calculation reads a file
// from its start, and a range definition ends where the file ends.
#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>

#include "calc_fixture.h"

namespace tsrycalc_test {
namespace {

class DataFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "tsrycalc_data_" + std::to_string(::getpid()) + ".txt";
    std::ofstream(path_) << "1 2 3\n";
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // x[n := READ(file) over n = 0 .. last.
  std::string reading(int last) const {
    return "(-DEFINE n (-range 0 " + std::to_string(last) + "))\n(-DEFINE (-SUBSCRIPT x (n)) (READ \"" +
           path_ + "\"))\n(-EVAL x)\n";
  }

  static std::string value(const Calculation& run, int k) {
    return run.values.count(k) ? run.values.at(k) : "(not printed)\n" + run.output;
  }

  // How many descriptors of this process have the data file open.
  int open_streams() const {
    int count = 0;
    DIR* fds = ::opendir("/proc/self/fd");
    if (fds == nullptr) return -1;
    while (const dirent* entry = ::readdir(fds)) {
      char target[PATH_MAX];
      const std::string link = std::string("/proc/self/fd/") + entry->d_name;
      const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
      if (n > 0 && std::string(target, static_cast<size_t>(n)) == path_) ++count;
    }
    ::closedir(fds);
    return count;
  }

  std::string path_;
};

// Two calculations of the same worksheet read the same numbers: the second one used to go on
// from where the first left the file (its end), and within one calculation a second
// definition reading the file began where the first one stopped.
TEST_F(DataFiles, EveryCalculationReadsFromTheStart) {
  const std::string twice = reading(2) + "(-DEFINE (-SUBSCRIPT y (n)) (READ \"" + path_ + "\"))\n(-EVAL y)\n";
  for (int round = 0; round < 2; ++round) {
    const Calculation run = calculate_on(9, twice);
    EXPECT_EQ(value(run, 3), "(-mkMatrix 3 1 1 2 3)") << "calculation " << round + 1;
    EXPECT_EQ(value(run, 5), "(-mkMatrix 3 1 1 2 3)") << "calculation " << round + 1;
  }
  const std::string single = "(-EVAL (READ \"" + path_ + "\"))\n";
  EXPECT_EQ(value(calculate_on(9, single), 1), "1");
  EXPECT_EQ(value(calculate_on(9, single), 1), "1");
}

// A range longer than the file stops after the file's last number: the elements read so far
// stay, and no element is made of a read past the end.
TEST_F(DataFiles, ARangeDefinitionEndsWithTheFile) {
  EXPECT_EQ(value(calculate_on(9, reading(5)), 3), "(-mkMatrix 3 1 1 2 3)");
  EXPECT_EQ(value(calculate_on(9, reading(1)), 3), "(-mkMatrix 2 1 1 2)");
  // The end of the file in one definition ends nothing in the next one.
  const Calculation run = calculate_on(9, reading(5) + "(-DEFINE k (-range 0 3))\n(-DEFINE (-SUBSCRIPT w (k)) (-mult k 2))\n(-EVAL w)\n");
  EXPECT_EQ(value(run, 3), "(-mkMatrix 3 1 1 2 3)");
  EXPECT_EQ(value(run, 6), "(-mkMatrix 4 1 0 2 4 6)");
}

// What WRITE wrote in one request is READ's in the next: the run in between closed the
// written file (READ used to find WRITE's stream under the same name and read nothing).
TEST_F(DataFiles, ANumberWrittenIsReadInTheNextRequest) {
  const std::string file = "\"" + path_ + "\"";
  const Calculation run = calculate_on(9, "(-EVAL (WRITE " + file + " 5))\n(-EVAL (WRITE " + file + " 7))\n(-EVAL (READ " + file + "))\n");
  EXPECT_EQ(value(run, 2), "7");
  EXPECT_EQ(value(run, 3), "7") << "each run's first WRITE replaces the file";
}

// A file READ leaves open stays open only until the next run of either engine begins.
TEST_F(DataFiles, TheNextRunOfEitherEngineClosesTheFile) {
  for (int engine : {9, 10}) {
    EXPECT_EQ(value(calculate_on(9, "(-EVAL (READ \"" + path_ + "\"))\n"), 1), "1");
    ASSERT_EQ(open_streams(), 1) << "READ keeps the file open after its run";
    calculate_on(engine, "(-EVAL (-plus 1 2))\n");
    EXPECT_EQ(open_streams(), 0) << "after a run of engine " << engine;
  }
}

}  // namespace
}  // namespace tsrycalc_test

namespace tsrycalc_test {
namespace {

// A data, binary, picture or WAVE file the built-ins cannot open, read or write is named in the
// error as the program tried it, a character typed into the name by mistake (a closing quote)
// in sight; the message's key stays what it was.
TEST(FileErrors, NameTheFileAsTried) {
  const std::string folder = ::testing::TempDir() + "tsrycalc_missing_" + std::to_string(::getpid());
  struct Case {
    const char* call;     // %s: the file's name
    const char* key;
  };
  const Case cases[] = {
      {"(READPRN \"%s\")", "unable to open file"},
      {"(READBIN \"%s\" \"byte\")", "file not found"},
      {"(READ_IMAGE \"%s\")", "file not found"},
      {"(READRGB \"%s\")", "file not found"},
      {"(READWAV \"%s\")", "FILE_OPEN_ERROR"},
      {"(GETWAVINFO \"%s\")", "FILE_OPEN_ERROR"},
      {"(WRITEWAV \"%s\" 8000 16 (-mkMatrix 2 1 1 2))", "FILE_OPEN_ERROR"},
      {"(WRITEBIN \"%s\" \"byte\" 0 (-mkMatrix 2 1 1 2))", "error writing file"},
      {"(WRITEPRN \"%s\" (-mkMatrix 2 1 1 2))", "No such file or directory"},
  };
  for (const Case& c : cases) {
    const std::string name = folder + "/data.csv\\\")";  // the file's name holds `")`
    std::string call = c.call;
    call.replace(call.find("%s"), 2, name);
    SCOPED_TRACE(call);
    const std::string shown = printed(calculate("(-EVAL " + call + ")\n"), 1);
    EXPECT_EQ(shown.rfind(std::string("error: ") + c.key + ": " + folder + "/data.csv\")", 0), 0u) << shown;
  }
}

}  // namespace
}  // namespace tsrycalc_test
