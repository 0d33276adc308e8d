// The colour value of the worksheet: red, green, blue bytes (red lowest in the packed form),
// the named colour codes, a hue scale and the text form "%u %u %u".
#pragma once

#include <cstdint>

enum tsry_color : int32_t {
  TSRY_BLACK = 0, TSRY_BLUE = 1, TSRY_GREEN = 2, TSRY_CYAN = 3, TSRY_RED = 4, TSRY_MAGENTA = 5,
  TSRY_BROWN = 6, TSRY_WHITE = 7, TSRY_NO_CHANGE = 8, TSRY_WINDOW_TEXT = 9,
  TSRY_WINDOW_TEXT_2 = 10, TSRY_DARK_GREEN = 11, TSRY_PALE_YELLOW = 12, TSRY_NO_CHANGE_2 = 13,
  TSRY_LIGHT_GREY = 14,
};

class tsryRGBcolor {
 public:
  tsryRGBcolor() = default;
  tsryRGBcolor(uint8_t r, uint8_t g, uint8_t b) : m_red(r), m_green(g), m_blue(b) {}
  explicit tsryRGBcolor(tsry_color code) { init(code); }
  // From the packed value red | green << 8 | blue << 16.
  explicit tsryRGBcolor(uint32_t packed)
      : m_red(static_cast<uint8_t>(packed)), m_green(static_cast<uint8_t>(packed >> 8)),
        m_blue(static_cast<uint8_t>(packed >> 16)) {}

  uint32_t packed() const { return m_red | (m_green << 8) | (static_cast<uint32_t>(m_blue) << 16); }
  void set_color(uint8_t r, uint8_t g, uint8_t b) { m_red = r, m_green = g, m_blue = b; }
  uint8_t red() const { return m_red; }
  uint8_t green() const { return m_green; }
  uint8_t blue() const { return m_blue; }

  // Codes 8 and 13 and codes outside the table leave the colour unchanged.
  void init(tsry_color code);
  bool operator==(const tsryRGBcolor& c) const {
    return m_red == c.m_red && m_green == c.m_green && m_blue == c.m_blue;
  }
  bool operator!=(const tsryRGBcolor& c) const { return !(*this == c); }
  tsryRGBcolor operator~() const {
    return {static_cast<uint8_t>(~m_red), static_cast<uint8_t>(~m_green), static_cast<uint8_t>(~m_blue)};
  }
  uint32_t DistanceToSq(const tsryRGBcolor& c) const;
  // x in 0 to 1.
  void GrayScale(double x);
  // Hue, saturation and value in 0 to 1; the hue runs from violet blue (0) to red (1).
  void SetFromHSV(double h, double s, double v);
  // Parses "%u %u %u" and keeps the low byte of each number; answers the fields read.
  int read(const char* text);
  // Formats "%u %u %u" into a buffer of `size` bytes (at least 12 always suffice).
  void write(char* buffer, unsigned size) const;

 private:
  uint8_t m_red = 255;
  uint8_t m_green = 255;
  uint8_t m_blue = 255;
};

// The window system's current window-text colour (codes 9 and 10): black headless.
tsryRGBcolor system_window_text_color();
