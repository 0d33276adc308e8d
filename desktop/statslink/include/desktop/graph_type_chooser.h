// The statistics program's choice of graph type: the axis types and plot types the statistics
// graph draws, in two lists, starting from the texts a page shows. Its Choose button is added to
// the page of the component property sheet that edits the two texts.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class SiteServices;

namespace desk {

class GraphTypeChooser final : public QDialog {
  Q_OBJECT

 public:
  GraphTypeChooser(const QString& axis, const QString& plot, QWidget* parent = nullptr);
  QString axis() const;
  QString plot() const;
  QListWidget* axis_list() const { return axis_; }
  QListWidget* plot_list() const { return plot_; }

 private:
  QListWidget* axis_ = nullptr;
  QListWidget* plot_ = nullptr;
};

// Adds the Choose button beside the axis and plot type edits of a sheet's page; nothing on a
// sheet without them. The button is greyed without the statistics program.
void offer_graph_type_choice(QWidget* sheet);

// Offers the choice in `site` for the graph wizard's statistics page (IGraphTypeChoice).
void install_graph_type_choice(SiteServices& site);

}  // namespace desk
