// The file types of the Save As box, in the order of the document's file-type indexes (the
// first is index 1).
#pragma once

#include <QString>
#include <QStringList>

namespace desk {

// "Description (*.ext)" for each index of the document's table.
QStringList save_as_filters(bool protected_sheet);
// The index (1-based) of a filter text; 0 when it is not one of them.
int save_as_filter_index_of(const QString& filter, bool protected_sheet);

}  // namespace desk
