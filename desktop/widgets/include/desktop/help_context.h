// The help context of a window or of a part of it (a dialog, a page of a tabbed dialog): the
// command or resource number that the help map turns into a page of the program's help. F1 and
// the What's This mode ask the innermost widget that has one.
#pragma once

class QWidget;

namespace desk {

// The resource numbers the help map knows the dialogs by.
enum DialogHelpContext : int {
  kPageSetupHelp = 36000,
  kPasteSpecialHelp = 36001,
  kHeaderFooterHelp = 36002,
  kInsertMatrixHelp = 36003,
  kInsertFunctionHelp = 36004,
  kInsertUnitHelp = 36005,
  kInsertHyperlinkHelp = 36006,
  kInsertReferenceHelp = 36007,
  // The result format sheet's pages, in their order from this number.
  kResultFormatHelp = 37000,
};

void set_help_context(QWidget& widget, int context);
// The context of the widget or of its nearest ancestor that has one; 0 when none has.
int help_context_of(const QWidget* widget);

}  // namespace desk
