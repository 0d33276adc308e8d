// Texts of the worksheet library's models as Qt strings.
#pragma once

#include <QString>
#include <string>

namespace desk {

inline QString graph_view_text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace desk
