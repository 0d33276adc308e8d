// The plain-text clipboard that the table components copy to and paste from. A window layer
// installs the system clipboard; without one a process-local clipboard serves.
#pragma once

#include <string>

namespace dataio {

class TextClipboard {
 public:
  virtual ~TextClipboard() = default;
  virtual bool HasText() = 0;
  virtual std::string Text() = 0;
  virtual void SetText(const std::string& text) = 0;
};

TextClipboard& table_clipboard();
// Installs a clipboard (not owned); null returns to the process-local one, which is emptied.
void set_table_clipboard(TextClipboard* clipboard);

}  // namespace dataio
