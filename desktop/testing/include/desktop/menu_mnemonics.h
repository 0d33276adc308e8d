#pragma once
// Entries of a menu that share a mnemonic: a key pressed in the open menu runs or opens its entry
// at once only when no other shown entry of that menu has the same one, else it only moves the
// highlight between them.
#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace desk::testing {

// "where: entry and earlier entry" for each shown entry whose mnemonic an earlier entry of the
// same list has, through every submenu (named "where > submenu"); `submenus` counts the menus seen.
inline void collect_mnemonic_clashes(const QString& where, const QList<QAction*>& items, std::vector<std::string>& out,
                                     int* submenus = nullptr) {
  std::map<QKeySequence, QString> seen;
  for (QAction* a : items) {
    if (a->isSeparator() || !a->isVisible()) continue;
    if (QMenu* sub = a->menu()) {
      if (submenus != nullptr) ++*submenus;
      collect_mnemonic_clashes(where + QStringLiteral(" > ") + a->text(), sub->actions(), out, submenus);
    }
    const QKeySequence key = QKeySequence::mnemonic(a->text());
    if (key.isEmpty()) continue;
    const auto [at, added] = seen.emplace(key, a->text());
    if (!added) out.push_back((where + QStringLiteral(": ") + a->text() + QStringLiteral(" and ") + at->second).toStdString());
  }
}

// "where: entry" for each shown entry, through every submenu, whose text gives no mnemonic: Alt
// and no key reaches it.
inline void collect_missing_mnemonics(const QString& where, const QList<QAction*>& items, std::vector<std::string>& out) {
  for (QAction* a : items) {
    if (a->isSeparator() || !a->isVisible() || a->text().isEmpty()) continue;
    if (QMenu* sub = a->menu()) collect_missing_mnemonics(where + QStringLiteral(" > ") + a->text(), sub->actions(), out);
    if (QKeySequence::mnemonic(a->text()).isEmpty()) out.push_back((where + QStringLiteral(": ") + a->text()).toStdString());
  }
}

inline std::vector<std::string> missing_mnemonics(const QString& where, const QList<QAction*>& items) {
  std::vector<std::string> out;
  collect_missing_mnemonics(where, items, out);
  return out;
}

// "where: entry shown twice" for each shown entry whose text (without its mark) an earlier entry
// of the same list shows, through every submenu.
inline void collect_repeated_entries(const QString& where, const QList<QAction*>& items, std::vector<std::string>& out) {
  QStringList seen;
  for (QAction* a : items) {
    if (a->isSeparator() || !a->isVisible() || a->text().isEmpty()) continue;
    if (QMenu* sub = a->menu()) collect_repeated_entries(where + QStringLiteral(" > ") + a->text(), sub->actions(), out);
    const QString plain = QString(a->text()).remove(QLatin1Char('&'));
    if (seen.contains(plain)) out.push_back((where + QStringLiteral(": ") + plain + QStringLiteral(" shown twice")).toStdString());
    seen.push_back(plain);
  }
}

// The faults of a menu: entries sharing a key, entries without one, entries shown twice.
inline std::vector<std::string> mnemonic_faults(const QString& where, const QList<QAction*>& items) {
  std::vector<std::string> out;
  collect_mnemonic_clashes(where, items, out);
  collect_missing_mnemonics(where, items, out);
  collect_repeated_entries(where, items, out);
  return out;
}

inline std::vector<std::string> mnemonic_clashes(const QString& where, const QList<QAction*>& items,
                                                 int* submenus = nullptr) {
  std::vector<std::string> out;
  collect_mnemonic_clashes(where, items, out, submenus);
  return out;
}

}  // namespace desk::testing
