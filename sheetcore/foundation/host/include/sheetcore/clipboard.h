// A clipboard: data by window-system format name, opened by one owner at a time. The one the
// library uses is the application host's (application_host().clipboard()).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class Clipboard {
 public:
  bool open();
  bool close();
  bool is_open() const { return open_; }
  // Replaces the data of one format (only while open).
  bool set(const std::string& format, std::vector<uint8_t> data);
  // Null when the format is absent.
  const std::vector<uint8_t>* get(const std::string& format) const;
  bool has(const std::string& format) const { return data_.count(format) != 0; }
  bool empty_clipboard();
  // The names of the formats held, in name order.
  std::vector<std::string> formats() const;
  // Called when a writer closes the clipboard after changing it (the window layer hands the
  // data on to the system's clipboard); null: nobody.
  void set_on_written(std::function<void()> listener) { on_written_ = std::move(listener); }
  // Closed and empty (tests).
  void reset();

 private:
  std::map<std::string, std::vector<uint8_t>> data_;
  bool open_ = false;
  bool written_ = false;
  std::function<void()> on_written_;
};
