#include "qtdraw/gdi_factories.h"

#include <algorithm>
#include <new>
#include <vector>

#include "qt_objects.h"

namespace {

class qtBrush : public tsBrush {
 public:
  qtBrush(const tsryRGBcolor& c, bool hollow) : m_color(c), m_hollow(hollow) {}
  void get_color(uint8_t rgb[3]) const override {
    rgb[0] = m_color.red(), rgb[1] = m_color.green(), rgb[2] = m_color.blue();
  }
  bool hollow() const { return m_hollow; }

 private:
  tsryRGBcolor m_color;
  bool m_hollow;
};

// Shared objects live in static storage that their destructors never free: one per type and
// key, built from the first call's arguments.
enum SharedKey { kNullObject, kBlackObject, kWhiteObject, kBlueObject, kRedObject };
template <class T, SharedKey Key, class... Args>
T* shared_object(Args... args) {
  alignas(T) static unsigned char storage[sizeof(T)];
  static T* object = new (storage) T(args...);
  return object;
}

class qtPalette : public tsPalette {
 public:
  explicit qtPalette(std::vector<tsryRGBcolor> entries) : m_entries(std::move(entries)) {}
  int get_entries(unsigned start, unsigned count, unsigned char* rgb) const override {
    if (!rgb || count == 0 || start >= m_entries.size()) return 0;
    const unsigned n = std::min<unsigned>(count, static_cast<unsigned>(m_entries.size()) - start);
    for (unsigned i = 0; i < n; ++i) {
      const tsryRGBcolor& c = m_entries[start + i];
      rgb[3 * i] = c.red(), rgb[3 * i + 1] = c.green(), rgb[3 * i + 2] = c.blue();
    }
    return static_cast<int>(n);
  }
  int set_entries(int start, int count, const unsigned char* rgb, int) override {
    if (!rgb || count <= 0 || start < 0 || static_cast<size_t>(start) >= m_entries.size()) return 0;
    const int n = std::min(count, static_cast<int>(m_entries.size()) - start);
    for (int i = 0; i < n; ++i) m_entries[start + i] = tsryRGBcolor(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
    return n;
  }
  int nearest_index(const tsryRGBcolor& c) const override {
    int best = 0;
    uint32_t best_distance = UINT32_MAX;
    for (size_t i = 0; i < m_entries.size(); ++i) {
      const uint32_t d = m_entries[i].DistanceToSq(c);
      if (d < best_distance) best = static_cast<int>(i), best_distance = d;
    }
    return best;
  }
  int resize(int count) override {
    m_entries.resize(static_cast<uint16_t>(count), tsryRGBcolor(0, 0, 0));
    return 1;
  }
  int entry_count() const override { return static_cast<int>(m_entries.size()); }

 private:
  std::vector<tsryRGBcolor> m_entries;
};

}  // namespace

tsBrush* new_solid_brush(const tsryRGBcolor& c) { return new qtBrush(c, false); }
tsBrush* new_dib_pattern_brush(const tsryRGBcolor& c) { return new_solid_brush(c); }
tsBrush* null_brush() { return shared_object<qtBrush, kNullObject>(tsryRGBcolor(0, 0, 0), true); }
tsBrush* black_stock_brush() { return shared_object<qtBrush, kBlackObject>(tsryRGBcolor(0, 0, 0), false); }
tsBrush* white_stock_brush() { return shared_object<qtBrush, kWhiteObject>(tsryRGBcolor(255, 255, 255), false); }
bool is_hollow_brush(const tsBrush* brush) {
  const auto* b = dynamic_cast<const qtBrush*>(brush);
  return b && b->hollow();
}

tsPen* black_stock_pen() { return shared_object<qtPen, kBlackObject>(PEN_SOLID, 0, tsryRGBcolor(0, 0, 0)); }
tsPen* white_stock_pen() { return shared_object<qtPen, kWhiteObject>(PEN_SOLID, 0, tsryRGBcolor(255, 255, 255)); }
tsPen* null_stock_pen() { return shared_object<qtPen, kNullObject>(PEN_NULL, 0, tsryRGBcolor(0, 0, 0)); }
tsPen* blue_static_pen() { return shared_object<qtPen, kBlueObject>(PEN_SOLID, 0, tsryRGBcolor(0, 0, 255)); }
tsPen* red_static_pen() { return shared_object<qtPen, kRedObject>(PEN_SOLID, 0, tsryRGBcolor(255, 0, 0)); }

tsPalette* create_ts_palette(int count, const unsigned char* rgb) {
  if (count < 0 || count > 0xFFFF) return nullptr;
  std::vector<tsryRGBcolor> entries(static_cast<size_t>(count), tsryRGBcolor(0, 0, 0));
  if (rgb)
    for (int i = 0; i < count; ++i) entries[i] = tsryRGBcolor(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  return new qtPalette(std::move(entries));
}
