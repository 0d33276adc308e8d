// The run: header, index text, "out.rfs" records and "out.dct" groups.
#include "bookindexer/book_indexer.h"

#include <cstdint>
#include <fstream>
#include <ostream>

#include "line_reader.h"

namespace bookindexer {
namespace {

// The index line's three fields; separators in a row count as one.
bool split_fields(const std::string& line, std::string fields[3]) {
  size_t i = 0;
  for (int f = 0; f < 3; ++f) {
    i = line.find_first_not_of('|', i);
    if (i == std::string::npos) return false;
    const size_t end = std::min(line.find('|', i), line.size());
    fields[f] = line.substr(i, end - i);
    i = end;
  }
  return true;
}

// Leading white space, optional sign, digits; the low 16 bits of the value.
uint16_t low_bits(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    v = v * 10u + static_cast<uint32_t>(text[i] - '0');
  if (negative) v = 0u - v;
  return static_cast<uint16_t>(v & 0xFFFFu);
}

void put16(std::ostream& out, uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

}  // namespace

int run(int argc, char** argv, std::ostream& out) {
  long lines = 0;
  auto fatal = [&](const char* message) {
    out << message << ' ' << lines << '\n';
    return kFatal;
  };
  auto refuse = [&](const std::string& message) {
    out << message << '\n';
    return kRefused;
  };
  if (argc == 4 && std::string(argv[1]) == "--pages") return write_page_index(argv[2], argv[3], out);
  if (argc != 3) return fatal("Usage: bookindexer index_file_name hbk_file");
  const std::string index_name = argv[1], header_name = argv[2];
  if (header_name.empty()) return fatal("must specify hbk file as second arg");
  std::ifstream header(header_name, std::ios::in | std::ios::binary);
  if (!header.is_open()) return fatal("could not open hbk file");
  std::vector<std::string> sections;
  std::string error;
  if (!read_header(header, sections, error)) return refuse(error);
  header.close();
  if (index_name.empty()) {
    out << "must have a file\n";
    return kFatal;
  }
  std::ifstream index(index_name, std::ios::in | std::ios::binary);
  if (!index.is_open()) {
    out << "could not open " << index_name << '\n';
    return kIndexNotOpened;
  }
  std::ofstream rfs("out.rfs", std::ios::out | std::ios::binary | std::ios::trunc);
  if (!rfs.is_open()) return refuse("could not create out.rfs");
  std::ofstream dct("out.dct", std::ios::out | std::ios::binary | std::ios::trunc);
  if (!dct.is_open()) return refuse("could not create out.dct");

  std::string key;
  long count = 0, offset = 0, written = 0;
  auto group_line = [&]() { dct << key << ',' << count << ',' << offset << "\r\n"; };
  std::string line;
  while (read_line(index, line)) {
    ++lines;
    if (line.size() > kMaxLineLength) return refuse("index line longer than 499 characters");
    std::string fields[3];
    if (!split_fields(line, fields)) return fatal("syntax error");
    if (fields[1].size() > kMaxNumberField) return refuse("number field too long");
    if (key.empty()) key = fields[0];
    if (fields[0] != key) {
      group_line();
      count = 0;
      offset = 4 * written;
      key = fields[0];
    }
    ++count;
    const uint16_t number = low_bits(fields[1]);
    std::string& file = fields[2];
    while (file.size() > 1 && (file.back() == ' ' || (file.back() >= '\t' && file.back() <= '\r')))
      file.pop_back();
    if (file.size() > kMaxFileField) return refuse("file name field too long");
    size_t section = 0;
    while (section < sections.size() && sections[section] != file) ++section;
    if (section == sections.size()) return fatal("filename not found");
    put16(rfs, static_cast<uint16_t>(section));
    put16(rfs, number);
    rfs.flush();
    ++written;
    if (!rfs) return refuse("could not write out.rfs");
  }
  group_line();
  dct.flush();
  if (!dct || !rfs) return refuse("could not write the index files");
  return kSuccess;
}

}  // namespace bookindexer
