// Mnemonics of an assembled menu made distinct: the first entry with a letter keeps it, each
// later one, and each without one, moves to a letter of its own text that is still free; and
// entries an assembled menu shows twice.
#include <QAction>
#include <QKeySequence>
#include <QHash>
#include <QList>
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

// The letters and digits a text's mnemonic may go on, upper case, in text order.
QList<QChar> candidate_letters(const QString& text) {
  const QString plain = without_mnemonic(text);
  QList<QChar> out;
  for (qsizetype i = 0; i < plain.size(); ++i) {
    if (plain[i] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    if (plain[i] == QLatin1Char('\t')) break;
    const QChar c = plain[i].toUpper();
    if (plain[i].isLetterOrNumber() && !out.contains(c)) out.push_back(c);
  }
  return out;
}

// The text with its mnemonic on the first occurrence of `letter` (upper case).
QString with_mnemonic_on(const QString& text, QChar letter) {
  const QString plain = without_mnemonic(text);
  for (qsizetype i = 0; i < plain.size(); ++i) {
    if (plain[i] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    if (plain[i].toUpper() == letter) return plain.left(i) + QLatin1Char('&') + plain.mid(i);
  }
  return plain;
}

// An entry left without a letter gets one by moving others along to other letters of their own
// texts (an augmenting path); false when no such moves exist.
bool place_by_moving(int entry, const QList<QList<QChar>>& wants, QHash<QChar, int>& owner, QList<QChar>& got,
                     QSet<QChar>& visited) {
  for (const QChar c : wants[entry]) {
    if (visited.contains(c)) continue;
    visited.insert(c);
    const auto held = owner.constFind(c);
    if (held == owner.constEnd() || place_by_moving(held.value(), wants, owner, got, visited)) {
      owner[c] = entry;
      got[entry] = c;
      return true;
    }
  }
  return false;
}

}  // namespace

void settle_mnemonics(QMenu& menu) {
  QList<QAction*> entries;
  for (QAction* a : menu.actions())
    if (!a->isSeparator() && a->isVisible() && !a->text().isEmpty()) entries.push_back(a);
  // Letters the first entry of each keeps; the later ones and those without a letter (texts
  // regions and components give) take a free one.
  QSet<QChar> claimed;
  QList<QAction*> later;
  for (QAction* a : entries) {
    if (QMenu* sub = a->menu()) settle_mnemonics(*sub);
    const QChar letter = mnemonic_letter(a->text());
    if (letter.isNull() || claimed.contains(letter)) later.push_back(a);
    else claimed.insert(letter);
  }
  for (QAction* a : later) a->setText(with_free_mnemonic(a->text(), claimed));
  // Entries still without one: others move along to give them a letter where that is possible.
  QList<QList<QChar>> wants;
  QList<QChar> got;
  QHash<QChar, int> owner;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    wants.push_back(candidate_letters(entries[i]->text()));
    got.push_back(mnemonic_letter(entries[i]->text()));
    if (!got.back().isNull()) owner.insert(got.back(), static_cast<int>(i));
  }
  bool moved = false;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (!got[i].isNull()) continue;
    QSet<QChar> visited;
    moved = place_by_moving(static_cast<int>(i), wants, owner, got, visited) || moved;
  }
  if (!moved) return;
  for (qsizetype i = 0; i < entries.size(); ++i)
    if (!got[i].isNull() && mnemonic_letter(entries[i]->text()) != got[i])
      entries[i]->setText(with_mnemonic_on(entries[i]->text(), got[i]));
}

void drop_repeated_entries(QMenu& menu) {
  QStringList seen;
  for (QAction* a : menu.actions()) {
    if (a->isSeparator() || a->text().isEmpty()) continue;
    if (QMenu* sub = a->menu()) drop_repeated_entries(*sub);
    const QString plain = without_mnemonic(a->text()).remove(QLatin1Char('&'));
    if (seen.contains(plain)) {
      menu.removeAction(a);
      continue;
    }
    seen.push_back(plain);
  }
  // Separators the removals left side by side, first or last.
  QAction* previous = nullptr;
  for (QAction* a : menu.actions()) {
    const bool doubled = a->isSeparator() && (previous == nullptr || previous->isSeparator());
    if (doubled) menu.removeAction(a);
    else previous = a;
  }
  if (previous != nullptr && previous->isSeparator()) menu.removeAction(previous);
}

}  // namespace desk
