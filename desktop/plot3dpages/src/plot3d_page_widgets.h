// Widgets the 3-D plot's page views and wizard build alike.
#pragma once

#include <QString>
#include <initializer_list>

class QBoxLayout;
class QButtonGroup;
class QFormLayout;
class QSpinBox;
class QTabBar;
class QWidget;

namespace desk {

// The message text of `key`.
QString plot3d_text(const char* key);
// A spin box on a new row of `form`. Its range is wide: the page model refuses values outside
// its own with its message.
QSpinBox* plot3d_spin(QWidget* owner, QFormLayout* form, const char* key);
// Radio buttons titled by `keys`, added to `layout`, with ids 0, 1, ... in that order.
QButtonGroup* plot3d_radios(QWidget* owner, QBoxLayout* layout, std::initializer_list<const char*> keys);
// A bar with one numbered tab a model.
QTabBar* plot3d_model_tabs(QWidget* owner, int count);

}  // namespace desk
