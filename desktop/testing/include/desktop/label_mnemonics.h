#pragma once
// Labels of a window that would show a mnemonic's '&' as it stands: a label shows "&x" as an
// underlined x only when it has a buddy to give the key to.
#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <map>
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

// The key a text's mnemonic gives (lower case); null without one.
inline QChar mnemonic_key(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] != QLatin1Char('&')) return text[i + 1].toLower();
    ++i;
  }
  return {};
}

// The texts of the window's visible labels (with a buddy) and buttons that share their
// mnemonic with another: Alt and that key then only moves the focus between them. One entry
// per shared key, the texts joined by " / ".
inline std::vector<std::string> shared_mnemonics(const QWidget& window) {
  std::map<QChar, QStringList> by_key;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible()) continue;
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget); label != nullptr && label->buddy() != nullptr)
      text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
      text = button->text();
    const QChar key = mnemonic_key(text);
    if (!key.isNull()) by_key[key].append(text);
  }
  std::vector<std::string> out;
  for (const auto& [key, texts] : by_key)
    if (texts.size() > 1) out.push_back(texts.join(QStringLiteral(" / ")).toStdString());
  return out;
}

}  // namespace desk
