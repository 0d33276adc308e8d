// More Windows...: every open worksheet window by title in a list, the active one chosen at
// the start; OK or a double click picks one.
#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace desk {

class WindowListDialog : public QDialog {
  Q_OBJECT

 public:
  WindowListDialog(const std::vector<std::string>& titles, int active, QWidget* parent = nullptr);
  // The chosen window's place in the list, or none.
  std::optional<int> chosen() const;
  QListWidget* list() const { return list_; }

 private:
  QListWidget* list_;
};

// Runs the dialog; the window chosen, or none on Cancel.
std::optional<int> choose_window(QWidget* parent, const std::vector<std::string>& titles, int active);

}  // namespace desk
