// The lines of a text, each without its '\n', for a range-for: a last line without '\n' counts
// too, an empty text has none. The text must outlive the walk.
#pragma once

#include <iterator>
#include <string_view>

class TextLines {
 public:
  explicit TextLines(std::string_view text) : m_text(text) {}

  class Iterator {
   public:
    Iterator(std::string_view text, size_t start) : m_text(text), m_start(start), m_end(line_end(start)) {}
    std::string_view operator*() const { return m_text.substr(m_start, m_end - m_start); }
    Iterator& operator++() {
      m_start = m_end + 1;
      m_end = line_end(m_start);
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return m_start >= m_text.size(); }

   private:
    size_t line_end(size_t start) const {
      const size_t end = m_text.find('\n', start);
      return end == std::string_view::npos ? m_text.size() : end;
    }
    std::string_view m_text;
    size_t m_start;
    size_t m_end;
  };

  Iterator begin() const { return {m_text, 0}; }
  std::default_sentinel_t end() const { return {}; }

 private:
  std::string_view m_text;
};
