#pragma once
// Marks web addresses in a text document as links (underlined, in the link colour).
#include <QRegularExpression>
#include <QSyntaxHighlighter>

namespace desk {

class UrlMarker final : public QSyntaxHighlighter {
 public:
  explicit UrlMarker(QTextDocument* document);
  // The address covering position `at` of a paragraph's text; empty when none.
  static QString url_in(const QString& text, int at);

 protected:
  void highlightBlock(const QString& text) override;
};

}  // namespace desk
