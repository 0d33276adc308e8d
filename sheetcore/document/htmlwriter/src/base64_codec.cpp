#include "htmlwriter/base64_codec.h"

#include <array>
#include <cstdint>

#include "sheetcore/archive_file.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kGroupsPerLine = 20;
constexpr int8_t kInvalid = -1;
constexpr int8_t kPad = -2;

// Built on first use; the reset puts it back to unbuilt.
struct DecodeTable {
  bool built = false;
  std::array<int8_t, 256> value{};
};
DecodeTable g_table;

const std::array<int8_t, 256>& decode_table() {
  if (!g_table.built) {
    g_table.value.fill(kInvalid);
    for (int i = 0; i < 64; ++i) g_table.value[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    g_table.value[static_cast<uint8_t>('=')] = kPad;
    g_table.built = true;
  }
  return g_table.value;
}

// Reads the next significant byte (controls below 32 are skipped); false at the end.
bool next_significant(ItsArchiveFile* in, uint8_t& c) {
  while (in->Read(&c, 1, "base64") == 1) {
    if (c >= 32) return true;
  }
  return false;
}

}  // namespace

void reset_base64_tables() { g_table.built = false; }

int base64_encode_file(ItsArchiveFile* in, ItsArchiveFile* out) {
  if (in == nullptr || out == nullptr) return 0;
  int groups = 0;
  for (;;) {
    uint8_t b[3] = {0, 0, 0};
    uint32_t n = 0;
    while (n < 3) {
      const uint32_t got = in->Read(b + n, 3 - n, "base64");
      if (got == 0) break;
      n += got;
    }
    if (n == 0) break;
    const uint32_t bits = (uint32_t{b[0]} << 16) | (uint32_t{b[1]} << 8) | b[2];
    char text[4] = {kAlphabet[(bits >> 18) & 63], kAlphabet[(bits >> 12) & 63], kAlphabet[(bits >> 6) & 63],
                    kAlphabet[bits & 63]};
    if (n < 3) text[3] = '=';
    if (n < 2) text[2] = '=';
    out->Write(text, 4, "base64");
    if (++groups == kGroupsPerLine) {
      out->Write("\n", 1, "base64");
      groups = 0;
    }
    if (n < 3) break;
  }
  return 0;
}

int base64_decode_file(ItsArchiveFile* in, ItsArchiveFile* out) {
  if (in == nullptr || out == nullptr) return -1;
  const auto& table = decode_table();
  bool padded = false;
  for (;;) {
    int8_t v[4];
    int count = 0;
    for (; count < 4; ++count) {
      uint8_t c = 0;
      if (!next_significant(in, c)) break;
      v[count] = table[c];
      if (v[count] == kInvalid) return -1;
    }
    if (count == 0) return 0;
    if (padded) return -1;  // text after the padding
    for (int i = count; i < 4; ++i) v[i] = kPad;
    // Padding only at the end of a group, and at most two of it.
    int data = 0;
    while (data < 4 && v[data] != kPad) ++data;
    for (int i = data; i < 4; ++i) {
      if (v[i] != kPad) return -1;
    }
    if (data < 2) return -1;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits = (bits << 6) | static_cast<uint32_t>(v[i] == kPad ? 0 : v[i]);
    const uint8_t bytes[3] = {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits)};
    out->Write(bytes, static_cast<uint32_t>(data - 1), "base64");
    if (data < 4) padded = true;
  }
}
