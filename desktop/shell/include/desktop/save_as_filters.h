// The file types of the Save As box, in the order of the document's file-type indexes (the
// first is index 1), and the folder it starts in.
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;

namespace desk {

// "Description (*.ext)" for each index of the document's table.
QStringList save_as_filters(bool protected_sheet);
// The index (1-based) of a filter text; 0 when it is not one of them.
int save_as_filter_index_of(const QString& filter, bool protected_sheet);
// The folder the Save As box starts in for the name it proposes: a saved worksheet's own
// folder; for a new worksheet (a name without a folder) the user's worksheet folder (the
// preference, else the documents folder), else the home folder. Never the program's working
// folder.
QString save_as_start_folder(const QString& proposed);
// Keeps the name typed in a Save As box in step with the type chosen in it: choosing a type
// gives the name that type's extension (.htm, .rtf, .tst or .tsd).
void follow_save_as_type(QFileDialog& dialog, bool protected_sheet);

}  // namespace desk
