// The Base64 codec against Python's encoder (reference file made by
// data/make_base64_reference.py), and the decoder's handling of line breaks, padding and
// characters outside the alphabet.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "htmlwriter/base64_codec.h"
#include "sheetcore/archive_file.h"

namespace {

std::string read_all(ItsFile* f) {
  f->Rewind();
  std::string out;
  char buffer[256];
  for (uint32_t n; (n = f->Read(buffer, sizeof buffer, "test")) > 0;) out.append(buffer, n);
  return out;
}

std::unique_ptr<ItsFile> file_of(const std::string& bytes) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  f->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "test");
  f->Rewind();
  return f;
}

std::string encode(const std::string& bytes) {
  auto in = file_of(bytes);
  std::unique_ptr<ItsFile> out(ItsFile::NewMemoryFile());
  EXPECT_EQ(base64_encode_file(in.get(), out.get()), 0);
  return read_all(out.get());
}

// The decoded bytes, or "<failed>" followed by what was written before the failure.
std::string decode(const std::string& text) {
  auto in = file_of(text);
  std::unique_ptr<ItsFile> out(ItsFile::NewMemoryFile());
  const int rc = base64_decode_file(in.get(), out.get());
  return (rc == 0 ? "" : "<failed>") + read_all(out.get());
}

std::string sample(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>((i * 37 + 11) & 255);
  return s;
}

TEST(Base64, EncodesAsPythonCutIntoLinesOf80AndDecodesBack) {
  std::ifstream in(TS_TEST_DATA_DIR "/base64_reference.txt");
  ASSERT_TRUE(in) << "reference file missing";
  int cases = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    size_t n = 0;
    fields >> n;
    std::string expected = line.size() > line.find(' ') + 1 ? line.substr(line.find(' ') + 1) : "";
    for (char& c : expected) {
      if (c == '|') c = '\n';
    }
    SCOPED_TRACE("length " + std::to_string(n));
    EXPECT_EQ(encode(sample(n)), expected);
    EXPECT_EQ(decode(expected), sample(n));
    ++cases;
  }
  EXPECT_GE(cases, 10);
}

TEST(Base64, DecodingSkipsControlBytesAndGivesExactlyThePaddedBytes) {
  struct Case {
    const char* text;
    std::string bytes;
  };
  const Case cases[] = {
      {"", ""},
      {"Cw==", "\x0b"},
      {"CzA=", std::string("\x0b\x30")},
      {"CzBV", "\x0b\x30\x55"},
      {"Cz\r\nBV\r\n", "\x0b\x30\x55"},
      {"\tC\nz\rB\x01V", "\x0b\x30\x55"},
      {"AAAA", std::string(3, '\0')},
      // A missing tail counts as padding.
      {"Cw", "\x0b"},
      {"CzA", "\x0b\x30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(decode(c.text), c.bytes);
  }
}

TEST(Base64, DecodingFailsOnTextOutsideTheAlphabet) {
  // Each fails; what the groups before the fault held is kept.
  const std::pair<const char*, std::string> cases[] = {
      {"Cz*V", "<failed>"},     {"CzBV Cw==", "<failed>\x0b\x30\x55"}, {"CzBV-A==", "<failed>\x0b\x30\x55"},
      {"Cw==CzBV", "<failed>\x0b"}, {"=AAA", "<failed>"},               {"C===", "<failed>"},
      {"Cz=V", "<failed>"},     {"C", "<failed>"},                      {"\xc3\xa9" "AAA", "<failed>"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(decode(text), expected);
  }
}

TEST(Base64, TheDecodingTableIsBuiltAgainAfterItsReset) {
  EXPECT_EQ(decode("CzBV"), "\x0b\x30\x55");
  reset_base64_tables();
  EXPECT_EQ(decode("CzBV"), "\x0b\x30\x55");
  EXPECT_EQ(decode("Cz!V"), "<failed>");
}

}  // namespace
