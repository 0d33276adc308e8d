#pragma once
// Labels of a window that would show a mnemonic's '&' as it stands: a label shows "&x" as an
// underlined x only when it has a buddy to give the key to.
#include <QLabel>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace desk {

inline bool has_mnemonic(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return true;
    ++i;  // "&&" is a literal ampersand
  }
  return false;
}

// The texts of the window's labels with a mnemonic but no buddy.
inline std::vector<std::string> labels_without_buddy(const QWidget& window) {
  std::vector<std::string> out;
  for (const QLabel* label : window.findChildren<QLabel*>())
    if (label->textFormat() != Qt::RichText && has_mnemonic(label->text()) && label->buddy() == nullptr)
      out.push_back(label->text().toStdString());
  return out;
}

}  // namespace desk
