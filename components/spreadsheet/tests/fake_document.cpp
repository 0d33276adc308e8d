#include "excel_test_support.h"

namespace excel_test {
namespace {

// "B2" or "B2:D5" (letters and digits only) into zero-based column and row corners.
bool parse_fake_reference(const std::string& text, int& c0, int& r0, int& c1, int& r1) {
  auto cell = [](const std::string& t, int& c, int& r) {
    size_t i = 0;
    c = 0;
    while (i < t.size() && ((t[i] >= 'A' && t[i] <= 'Z') || (t[i] >= 'a' && t[i] <= 'z'))) {
      c = c * 26 + ((t[i] | 0x20) - 'a' + 1);
      ++i;
    }
    if (i == 0 || i == t.size()) return false;
    r = 0;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      r = r * 10 + (t[i] - '0');
    }
    --c;
    --r;
    return r >= 0;
  };
  const size_t colon = text.find(':');
  if (colon == std::string::npos) {
    if (!cell(text, c0, r0)) return false;
    c1 = c0;
    r1 = r0;
    return true;
  }
  return cell(text.substr(0, colon), c0, r0) && cell(text.substr(colon + 1), c1, r1) && c1 >= c0 && r1 >= r0;
}

}  // namespace

spreadsheet::BridgeReply FakeDocument::Call(const std::string& verb, const std::vector<std::string>& a) {
  spreadsheet::BridgeReply reply;
  if (verb == failing_verb) {
    reply.kind = "fail";
    reply.text = "The spreadsheet refused: " + verb;
    return reply;
  }
  reply.ok = true;
  if (verb == "sheets") {
    reply.fields = sheets;
    return reply;
  }
  if (verb == "range") {
    int c0, r0, c1, r1;
    if (!parse_fake_reference(a.at(1), c0, r0, c1, r1)) {
      reply.ok = false;
      reply.kind = "range";
      reply.text = "bad range";
      return reply;
    }
    reply.fields = {std::to_string(c0), std::to_string(r0), std::to_string(c1), std::to_string(r1)};
    return reply;
  }
  // A write is logged by its place and shape, not its cells.
  std::string entry = verb;
  for (size_t i = 0; i < a.size() && (verb != "set" || i < 5); ++i) entry += " " + a[i];
  log.push_back(entry);
  const int sheet = std::stoi(a.at(0));
  if (verb == "get") {
    const int c0 = std::stoi(a[1]), r0 = std::stoi(a[2]), c1 = std::stoi(a[3]), r1 = std::stoi(a[4]);
    reply.fields = {std::to_string(r1 - r0 + 1), std::to_string(c1 - c0 + 1)};
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) {
        auto it = cells.find({sheet, c, r});
        reply.fields.push_back(spreadsheet::encode_cell(it == cells.end() ? spreadsheet::SheetCell{} : it->second));
      }
  } else if (verb == "set") {
    const int c0 = std::stoi(a[1]), r0 = std::stoi(a[2]), rows = std::stoi(a[3]), columns = std::stoi(a[4]);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        spreadsheet::SheetCell cell;
        spreadsheet::decode_cell(a.at(static_cast<size_t>(5 + r * columns + c)), cell);
        cells[{sheet, c0 + c, r0 + r}] = cell;
      }
  } else if (verb == "clear") {
    const int c0 = std::stoi(a[1]), r0 = std::stoi(a[2]), c1 = std::stoi(a[3]), r1 = std::stoi(a[4]);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) cells.erase({sheet, c, r});
  }
  return reply;
}

}  // namespace excel_test
