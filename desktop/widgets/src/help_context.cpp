#include "desktop/help_context.h"

#include <QVariant>
#include <QWidget>

namespace desk {

namespace {
constexpr const char* kProperty = "tsHelpContext";
}

void set_help_context(QWidget& widget, int context) { widget.setProperty(kProperty, context); }

int help_context_of(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    bool ok = false;
    const int context = widget->property(kProperty).toInt(&ok);
    if (ok && context != 0) return context;
  }
  return 0;
}

}  // namespace desk
