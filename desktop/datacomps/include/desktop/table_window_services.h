// What the program's windows do for the table components: the system clipboard (plain text and
// the table's own format), drags of cells with the copy effect, the question and message boxes
// and the row-or-column dialog of inserting and deleting. Offered in the program's application
// host; a hosted table reaches them through its container site.
#pragma once

#include <functional>
#include <string>

#include "platform/table_window_services.h"

class QMimeData;
class SiteServices;
class QString;
class QWidget;

namespace desk {

// The clipboard and drag form of a table's cells: plain text and the table's own format.
QString table_mime_type(const std::string& format);
QMimeData* table_mime_data(const GridDataSource& source);

// Runs a drag of the data (which it takes) with the copy effect and returns when it ends. The
// default drags from the active window; null restores it.
using TableDragRunner = std::function<void(QMimeData* data)>;
void set_table_drag_runner(TableDragRunner run);

// The services with their boxes and dialogs over `parent`, or over the active window when it is
// null.
ts::ComPtr<ITableWindowServices> make_table_window_services(QWidget* parent = nullptr);
void install_table_window_services(SiteServices& site, QWidget* parent = nullptr);
void remove_table_window_services(SiteServices& site);

}  // namespace desk
