// What a table asks of the program around it: the clipboard, a drag of its cells, and a yes/no
// question. The process has one set of these services (the program's clipboard); without one
// given, an in-memory clipboard serves and questions are answered "no".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Data offered to the clipboard or a drop target: the table's own format (the stored cells)
// and plain text.
struct GridDataSource {
  std::string format;
  std::vector<uint8_t> data;
  std::string text;
};

class GridHostServices {
 public:
  virtual ~GridHostServices() = default;
  virtual void SetClipboard(const GridDataSource& source) = 0;
  // The clipboard's plain text; false when it holds none.
  virtual bool ClipboardText(std::string& text) const = 0;
  // Runs a drag of the source with the copy effect only; returns when it ends.
  virtual void StartDrag(const GridDataSource& source) = 0;
  virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
  virtual void ShowMessage(const std::string& text) = 0;
};

// The in-memory services: the last source set, the last drag, the answer given to questions.
class MemoryGridHost final : public GridHostServices {
 public:
  void SetClipboard(const GridDataSource& source) override {
    clipboard = source;
    has_clipboard = true;
  }
  bool ClipboardText(std::string& text) const override {
    if (!has_clipboard || clipboard.text.empty()) return false;
    text = clipboard.text;
    return true;
  }
  void StartDrag(const GridDataSource& source) override {
    dragged = source;
    ++drags;
  }
  bool AskYesNo(const std::string& text, const std::string&) override {
    asked.push_back(text);
    return answer;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

  GridDataSource clipboard;
  bool has_clipboard = false;
  GridDataSource dragged;
  int drags = 0;
  bool answer = false;
  std::vector<std::string> asked;
  std::vector<std::string> messages;
};

GridHostServices& grid_host();
// The program's services (null: the in-memory ones again). Not owned.
void set_grid_host(GridHostServices* services);
// The in-memory services, emptied (tests).
MemoryGridHost& reset_memory_grid_host();
