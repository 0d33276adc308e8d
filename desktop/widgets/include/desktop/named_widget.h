// A new widget with an object name: how windows and their tests find each other's fields.
#pragma once

#include <QLatin1String>

#include <utility>

namespace desk {

template <class Widget, class... Args>
Widget* named(const char* name, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)...);
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace desk
