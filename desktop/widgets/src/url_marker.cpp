#include "url_marker.h"

#include <QGuiApplication>
#include <QPalette>

namespace desk {

namespace {

const QRegularExpression& url_pattern() {
  static const QRegularExpression pattern(
      QStringLiteral(R"((?:\b(?:https?|ftp|file|mailto|news):|\bwww\.)[^\s<>"]*[^\s<>".,;:!?)\]}'])"),
      QRegularExpression::CaseInsensitiveOption);
  return pattern;
}

}  // namespace

UrlMarker::UrlMarker(QTextDocument* document) : QSyntaxHighlighter(document) {}

QString UrlMarker::url_in(const QString& text, int at) {
  auto matches = url_pattern().globalMatch(text);
  while (matches.hasNext()) {
    const auto match = matches.next();
    if (at >= match.capturedStart() && at < match.capturedEnd()) return match.captured();
  }
  return {};
}

void UrlMarker::highlightBlock(const QString& text) {
  QTextCharFormat link;
  link.setFontUnderline(true);
  link.setForeground(QGuiApplication::palette().link());
  auto matches = url_pattern().globalMatch(text);
  while (matches.hasNext()) {
    const auto match = matches.next();
    setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), link);
  }
}

}  // namespace desk
