// What a table asks of the program around it: the clipboard, a drag of its cells, a yes/no
// question, a message and the row-or-column choice of inserting and deleting. A window layer
// offers them to the tables through the container site (`ITableWindowServices`); otherwise the
// process's set serves (`set_grid_host`), and without one an in-memory clipboard, questions
// answered "no" and choices cancelled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/table_window_services.h"

class CCellRowColumnDlg;
struct ILWContainer;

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
  // Runs the insert or delete dialog; false when cancelled.
  virtual bool ChooseRowOrColumn(CCellRowColumnDlg& /*dialog*/) { return false; }
};

// The services over a site's window services.
class SiteGridHost final : public GridHostServices {
 public:
  explicit SiteGridHost(ITableWindowServices* services) : services_(services) {}
  void SetClipboard(const GridDataSource& source) override { services_->SetClipboard(&source); }
  bool ClipboardText(std::string& text) const override { return services_->GetClipboardText(&text) == S_OK; }
  void StartDrag(const GridDataSource& source) override { services_->StartDrag(&source); }
  bool AskYesNo(const std::string& text, const std::string& caption) override {
    return services_->AskYesNo(text.c_str(), caption.c_str()) == S_OK;
  }
  void ShowMessage(const std::string& text) override { services_->ShowMessage(text.c_str()); }
  bool ChooseRowOrColumn(CCellRowColumnDlg& dialog) override;
  ITableWindowServices* services() const { return services_.Get(); }

 private:
  ts::ComPtr<ITableWindowServices> services_;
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
  bool ChooseRowOrColumn(CCellRowColumnDlg& dialog) override;

  GridDataSource clipboard;
  bool has_clipboard = false;
  GridDataSource dragged;
  int drags = 0;
  bool answer = false;
  std::vector<std::string> asked;
  std::vector<std::string> messages;
  // The choice given to the insert and delete dialogs: 1 a row, 0 a column, -1 cancel.
  int32_t row_or_column = -1;
};

GridHostServices& grid_host();
// The services of a table sited in `site`: the window services the site offers, else the
// process's (`grid_host`). `holder` keeps the site's for as long as they are used.
GridHostServices& grid_host_for(ILWContainer* site, std::unique_ptr<SiteGridHost>& holder);
// The program's services (null: the in-memory ones again). Not owned.
void set_grid_host(GridHostServices* services);
// The in-memory services, emptied (tests).
MemoryGridHost& reset_memory_grid_host();
