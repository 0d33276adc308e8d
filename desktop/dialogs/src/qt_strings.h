// Library texts as Qt texts.
#pragma once

#include <QString>
#include <string>

namespace desk {

inline QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace desk
