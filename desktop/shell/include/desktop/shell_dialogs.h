// The small dialogs the application commands open, over the dialogs folder's models.
#pragma once

class QWidget;

namespace desk {

void show_preferences(QWidget* parent);
void show_about_box(QWidget* parent);
// `asked`: from the Help menu (shown always) rather than at start (shown when the user wants).
void show_tip_of_the_day(QWidget* parent, bool asked);

}  // namespace desk
