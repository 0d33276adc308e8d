#pragma once
// The find and replace box of a rich-text view: modeless, started with the last search's words;
// its buttons run the view's find and replace commands.
#include <QDialog>
#include <QPointer>

QT_BEGIN_NAMESPACE
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
QT_END_NAMESPACE

namespace desk {

class CRichEdit3View;

class FindReplaceDialog : public QDialog {
  Q_OBJECT

 public:
  // `replace`: with the replace field and buttons. A child window of the view.
  FindReplaceDialog(CRichEdit3View& view, bool replace);

  bool is_replace() const { return replace_ != nullptr; }
  void set_find_text(const QString& text);

 private:
  void find_next();
  void replace_one();
  void replace_all();
  void update_buttons();

  QPointer<CRichEdit3View> view_;
  QLineEdit* find_ = nullptr;
  QLineEdit* replace_ = nullptr;
  QCheckBox* match_case_ = nullptr;
  QCheckBox* whole_word_ = nullptr;
  QRadioButton* up_ = nullptr;
  QPushButton* find_next_ = nullptr;
  QPushButton* replace_one_ = nullptr;
  QPushButton* replace_all_ = nullptr;
};

}  // namespace desk
