// Generated attribute-free files read by the reader and by Python's xml.etree give the same
// names, cleaned texts and child order.
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/skip.h"
#include "xml_file_fixture.h"

namespace {

class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  std::string element(int depth) {
    const std::string name = this->name();
    std::string s = blank() + "<" + name + ">";
    const int children = depth >= 5 ? 0 : pick(0, 4);
    if (children == 0) {
      if (pick(0, 5) > 0) s += text();
    } else {
      for (int i = 0; i < children; ++i) s += element(depth + 1);
      s += blank();
    }
    return s + "</" + name + ">";
  }

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  std::string name() {
    static const char first[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
    static const char rest[] = "abcdefghijklmnopqrstuvwxyz0123456789_.-";
    std::string n(1, first[pick(0, sizeof first - 2)]);
    for (int i = pick(0, 6); i > 0; --i) n += rest[pick(0, sizeof rest - 2)];
    return n;
  }
  std::string blank() {
    static const char* const blanks[] = {"", " ", "\n", "\n  ", "\t", "\n\t\t"};
    return blanks[pick(0, 5)];
  }
  std::string text() {
    static const char chars[] = "abcxyzXYZ0123456789 .,;:!?-_=+()[]{}'\"#$%*~ \t\n";
    std::string t;
    for (int i = pick(1, 30); i > 0; --i) t += chars[pick(0, sizeof chars - 2)];
    return t;
  }

  std::mt19937 rng_;
};

std::vector<std::string> python_dumps(const std::vector<std::string>& paths) {
  std::string command = "python3 " TS_TEST_DATA_DIR "/etree_dump.py";
  for (const std::string& p : paths) command += " " + p;
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  pclose(pipe);
  return lines;
}

using EtreeCompareTest = XmlFileTest;

TEST_F(EtreeCompareTest, GeneratedFilesReadAlike) {
  if (std::system("python3 -c 'import xml.etree.ElementTree' >/dev/null 2>&1") != 0)
    TS_SKIP_WITHOUT("python3 with xml.etree");
  Generator generate(20261214);
  std::vector<std::string> paths, ours;
  for (int i = 0; i < 200; ++i) {
    std::string file = (i % 3 == 0 ? "<?xml version=\"1.0\"?>\n" : "") + generate.element(0) + "\n";
    paths.push_back(write(file, "g" + std::to_string(i) + ".xml"));
    Tree tree(readFile(paths.back().c_str()));
    ours.push_back(dump(tree.get()));
  }
  const std::vector<std::string> theirs = python_dumps(paths);
  ASSERT_EQ(theirs.size(), ours.size());
  for (size_t i = 0; i < ours.size(); ++i) EXPECT_EQ(ours[i], theirs[i]) << paths[i];
}

}  // namespace
