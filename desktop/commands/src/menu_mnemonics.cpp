// Mnemonics of an assembled menu made distinct: the first entry with a letter keeps it, each
// later one moves to a letter of its own text that is still free.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QSet>

#include "desktop/command_ui.h"

namespace desk {

namespace {

// The mnemonic's letter in upper case, or a null character.
QChar mnemonic_letter(const QString& text) {
  const QKeySequence key = QKeySequence::mnemonic(text);
  if (key.isEmpty()) return {};
  return QChar(static_cast<char16_t>(key[0].key() & 0xffff)).toUpper();
}

// The text without its mnemonic mark ("&&" stays a literal ampersand).
QString without_mnemonic(const QString& text) {
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
      if (text[i + 1] == QLatin1Char('&')) {
        out += QLatin1String("&&");
        ++i;
      }
      continue;  // the mark goes; its letter follows
    }
    out += text[i];
  }
  return out;
}

// The text with its mnemonic on the first letter or digit not in `claimed` (added to it).
QString with_free_mnemonic(const QString& text, QSet<QChar>& claimed) {
  const QString plain = without_mnemonic(text);
  for (qsizetype i = 0; i < plain.size(); ++i) {
    if (plain[i] == QLatin1Char('&')) {
      ++i;  // a literal ampersand
      continue;
    }
    if (plain[i] == QLatin1Char('\t')) break;  // a shown key follows
    const QChar c = plain[i].toUpper();
    if (!plain[i].isLetterOrNumber() || claimed.contains(c)) continue;
    claimed.insert(c);
    return plain.left(i) + QLatin1Char('&') + plain.mid(i);
  }
  return plain;
}

}  // namespace

void settle_mnemonics(QMenu& menu) {
  QList<QAction*> entries;
  for (QAction* a : menu.actions())
    if (!a->isSeparator() && a->isVisible()) entries.push_back(a);
  // Letters the first entry of each keeps.
  QSet<QChar> claimed;
  QList<QAction*> later;
  for (QAction* a : entries) {
    if (QMenu* sub = a->menu()) settle_mnemonics(*sub);
    const QChar letter = mnemonic_letter(a->text());
    if (letter.isNull()) continue;
    if (claimed.contains(letter)) later.push_back(a);
    else claimed.insert(letter);
  }
  for (QAction* a : later) a->setText(with_free_mnemonic(a->text(), claimed));
}

}  // namespace desk
