#include "dataio/text_clipboard.h"

namespace dataio {

namespace {

class LocalTextClipboard final : public TextClipboard {
 public:
  bool HasText() override { return has_; }
  std::string Text() override { return text_; }
  void SetText(const std::string& text) override {
    text_ = text;
    has_ = true;
  }
  void Clear() {
    text_.clear();
    has_ = false;
  }

 private:
  std::string text_;
  bool has_ = false;
};

LocalTextClipboard local_clipboard;
TextClipboard* installed_clipboard = nullptr;

}  // namespace

TextClipboard& table_clipboard() { return installed_clipboard != nullptr ? *installed_clipboard : local_clipboard; }

void set_table_clipboard(TextClipboard* clipboard) {
  installed_clipboard = clipboard;
  if (clipboard == nullptr) local_clipboard.Clear();
}

}  // namespace dataio
