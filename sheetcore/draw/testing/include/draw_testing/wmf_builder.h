// Small Windows metafiles built in tests: a placeable header, the standard header and records.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

class WmfBuilder {
 public:
  explicit WmfBuilder(bool placeable = true, uint16_t objects = 4) {
    if (placeable) {
      put32(0x9AC6CDD7);
      put16(0);
      for (int16_t v : {0, 0, 100, 100}) put16(static_cast<uint16_t>(v));
      put16(1440);
      put32(0);
      put16(0);
    }
    m_header = m_bytes.size();
    for (uint16_t v : {1, 9, 0x0300}) put16(v);
    put32(0);
    put16(objects);
    put32(0);
    put16(0);
  }
  WmfBuilder& record(uint16_t function, std::initializer_list<uint16_t> params) {
    note(static_cast<uint32_t>(3 + params.size()));
    put32(static_cast<uint32_t>(3 + params.size()));
    put16(function);
    for (uint16_t p : params) put16(p);
    return *this;
  }
  // A palette of (r, g, b) entries.
  WmfBuilder& create_palette(std::initializer_list<std::initializer_list<uint8_t>> colors) {
    note(static_cast<uint32_t>(3 + 2 + 2 * colors.size()));
    put32(static_cast<uint32_t>(3 + 2 + 2 * colors.size()));
    put16(0x00F7);
    put16(0x0300);
    put16(static_cast<uint16_t>(colors.size()));
    for (auto c : colors) {
      for (uint8_t v : c) m_bytes.push_back(v);
      m_bytes.push_back(0);
    }
    return *this;
  }
  std::vector<uint8_t> finish() {
    record(0x0000, {});
    const uint32_t words = static_cast<uint32_t>((m_bytes.size() - m_header) / 2);
    for (int i = 0; i < 4; ++i) {
      m_bytes[m_header + 6 + i] = static_cast<uint8_t>(words >> (8 * i));
      m_bytes[m_header + 12 + i] = static_cast<uint8_t>(m_max_record >> (8 * i));
    }
    return m_bytes;
  }

 private:
  void note(uint32_t words) { m_max_record = words > m_max_record ? words : m_max_record; }
  void put16(uint16_t v) {
    m_bytes.push_back(static_cast<uint8_t>(v));
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
  }
  void put32(uint32_t v) {
    put16(static_cast<uint16_t>(v));
    put16(static_cast<uint16_t>(v >> 16));
  }
  std::vector<uint8_t> m_bytes;
  size_t m_header = 0;
  uint32_t m_max_record = 3;
};
