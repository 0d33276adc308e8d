#include "desktop/drag_drop_mime.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QUrl>

#include <algorithm>

#include "clipboard/worksheet_clipboard.h"
#include "platform/message_texts.h"
#include "sheetcore/clipboard.h"

namespace desk {
namespace {

const QString kDragMimePrefix = QStringLiteral("application/x-tessary-");
constexpr const char* kDragPlainText = "text/plain";
// The largest picture taken in from another program, in pixels.
constexpr qint64 kLargestTakenPicture = 64LL * 1024 * 1024;

// The host names our formats keep whole as MIME types: the standard ones and those whose
// registered names are MIME types already.
std::vector<std::string> drag_fixed_names() {
  std::vector<std::string> names = {kDragPlainText, kDibHostFormatName, kMetafileHostFormatName,
                                    kFileListHostFormatName};
  for (const char* key : {"ClbFormatRichText", "ClbFormatNative", "ClbFormatTessary", "ClbFormatTessaryRTF"})
    if (const char* text = Msg(key); text != nullptr && *text != '\0') names.emplace_back(text);
  return names;
}

std::string rich_text_name() {
  const char* text = Msg("ClbFormatRichText");
  return text != nullptr ? text : "text/rtf";
}

QString drag_mime_name(const std::string& format) {
  const QString name = QString::fromStdString(format);
  return name.contains(QLatin1Char('/')) ? name : kDragMimePrefix + name;
}

QByteArray bytes_of(const std::vector<uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

std::vector<uint8_t> vector_of(const QByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }

uint32_t drag_le32(const std::vector<uint8_t>& b, size_t at) {
  return at + 4 > b.size() ? 0
                           : static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                                 static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

void drag_put_le32(QByteArray& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A packed device-independent bitmap as a picture; null when it is damaged.
QImage image_from_dib(const std::vector<uint8_t>& dib) {
  const uint32_t header = drag_le32(dib, 0);
  if (header < 12 || header > dib.size()) return {};
  uint32_t colours = 0, entry = 4, masks = 0;
  if (header == 12) {
    const unsigned bits = dib.size() >= 12 ? dib[10] | dib[11] << 8 : 0;
    colours = bits <= 8 ? 1u << bits : 0;
    entry = 3;
  } else {
    if (header < 40) return {};
    const unsigned bits = dib[14] | dib[15] << 8;
    const uint32_t compression = drag_le32(dib, 16), used = drag_le32(dib, 32);
    if (used > 256) return {};
    colours = used != 0 ? used : bits <= 8 ? 1u << bits : 0;
    if (header == 40 && (compression == 3 || compression == 6)) masks = compression == 3 ? 12 : 16;
  }
  const uint64_t offset = 14ull + header + masks + static_cast<uint64_t>(colours) * entry;
  if (offset > 14ull + dib.size()) return {};
  QByteArray file("BM");
  drag_put_le32(file, static_cast<uint32_t>(14 + dib.size()));
  drag_put_le32(file, 0);
  drag_put_le32(file, static_cast<uint32_t>(offset));
  file.append(bytes_of(dib));
  return QImage::fromData(file, "BMP");
}

std::vector<uint8_t> dib_from_image(const QImage& image) {
  if (image.isNull() || static_cast<qint64>(image.width()) * image.height() > kLargestTakenPicture) return {};
  QByteArray file;
  QBuffer buffer(&file);
  buffer.open(QIODevice::WriteOnly);
  if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP") || file.size() <= 14) return {};
  return std::vector<uint8_t>(file.begin() + 14, file.end());
}

QByteArray png_of(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// A small web page of the text and the picture, for programs that take HTML.
QString html_of(const QString& text, const QByteArray& png) {
  QString body;
  if (!text.isEmpty()) body += QStringLiteral("<pre>") + text.toHtmlEscaped() + QStringLiteral("</pre>");
  if (!png.isEmpty())
    body += QStringLiteral("<img src=\"data:image/png;base64,") + QString::fromLatin1(png.toBase64()) +
            QStringLiteral("\">");
  return body.isEmpty() ? QString() : QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>");
}

// Rich text of the text and the picture, for programs that take RTF: lines as paragraphs,
// characters beyond ASCII as Unicode escapes, the picture as PNG.
QByteArray rtf_of(const QString& text, const QImage& picture, const QByteArray& png) {
  QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0 ");
  for (const QChar c : text) {
    const ushort u = c.unicode();
    if (u == '\\' || u == '{' || u == '}') {
      rtf += '\\';
      rtf += static_cast<char>(u);
    } else if (u == '\n') {
      rtf += "\\par ";
    } else if (u == '\t') {
      rtf += "\\tab ";
    } else if (u >= 32 && u < 128) {
      rtf += static_cast<char>(u);
    } else if (u >= 128) {
      rtf += "\\u" + QByteArray::number(static_cast<short>(u)) + '?';
    }
  }
  if (!png.isEmpty()) {
    if (!text.isEmpty()) rtf += "\\par ";
    // Goal sizes in twips at 96 pixels an inch.
    rtf += "{\\pict\\pngblip\\picw" + QByteArray::number(picture.width()) + "\\pich" +
           QByteArray::number(picture.height()) + "\\picwgoal" + QByteArray::number(picture.width() * 15) +
           "\\pichgoal" + QByteArray::number(picture.height() * 15) + ' ' + png.toHex() + '}';
  }
  rtf += '}';
  return rtf;
}

}  // namespace

QMimeData* mime_from_host_formats(const HostFormats& formats) {
  auto* mime = new QMimeData;
  QString text;
  QByteArray png;
  QImage picture;
  bool rich = false;
  for (const auto& [format, bytes] : formats) {
    const QByteArray data = bytes_of(bytes);
    if (format == kDragPlainText) {
      text = QString::fromUtf8(data);
      mime->setText(text);
      continue;
    }
    mime->setData(drag_mime_name(format), data);
    if (format == rich_text_name()) {
      mime->setData(QStringLiteral("application/rtf"), data);
      rich = true;
    }
    if (format == kDibHostFormatName) {
      picture = image_from_dib(bytes);
      if (!picture.isNull()) {
        png = png_of(picture);
        mime->setData(QStringLiteral("image/png"), png);
      }
    }
  }
  const QString html = html_of(text, png);
  if (!html.isEmpty()) mime->setHtml(html);
  // Other programs that take rich text get the text and the picture as RTF too.
  if (!rich && (!text.isEmpty() || !png.isEmpty())) {
    const QByteArray rtf = rtf_of(text, picture, png);
    mime->setData(QString::fromStdString(rich_text_name()), rtf);
    mime->setData(QStringLiteral("application/rtf"), rtf);
  }
  return mime;
}

HostFormats host_formats_from_mime(const QMimeData& mime) {
  HostFormats out;
  const std::vector<std::string> fixed = drag_fixed_names();
  for (const QString& name : mime.formats()) {
    std::string format = name.toStdString();
    if (std::find(fixed.begin(), fixed.end(), format) == fixed.end()) {
      if (!name.startsWith(kDragMimePrefix)) continue;
      format = name.mid(kDragMimePrefix.size()).toStdString();
    }
    if (format == kDragPlainText) continue;
    const QByteArray data = mime.data(name);
    if (!data.isEmpty()) out[format] = vector_of(data);
  }
  // Text of its own (a list of addresses is no text here).
  if (mime.hasFormat(QString::fromLatin1(kDragPlainText)) && !mime.text().isEmpty()) {
    out[kDragPlainText] = vector_of(mime.text().toUtf8());
  } else if (mime.hasHtml()) {
    const QString plain = QTextDocumentFragment::fromHtml(mime.html()).toPlainText();
    if (!plain.isEmpty()) out[kDragPlainText] = vector_of(plain.toUtf8());
  }
  if (out.count(rich_text_name()) == 0) {
    const QByteArray rtf = mime.data(QStringLiteral("application/rtf"));
    if (!rtf.isEmpty()) out[rich_text_name()] = vector_of(rtf);
  }
  if (out.count(kDibHostFormatName) == 0 && mime.hasImage()) {
    std::vector<uint8_t> dib = dib_from_image(qvariant_cast<QImage>(mime.imageData()));
    if (!dib.empty()) out[kDibHostFormatName] = std::move(dib);
  }
  if (out.count(kFileListHostFormatName) == 0 && mime.hasUrls()) {
    QByteArray list;
    for (const QUrl& url : mime.urls())
      if (url.isLocalFile()) list += url.toEncoded() + "\r\n";
    if (!list.isEmpty()) out[kFileListHostFormatName] = vector_of(list);
  }
  return out;
}

QMimeData* mime_from_clip_source(const ClipDataSource& source) {
  Clipboard clipboard;
  write_to_host_clipboard(source, clipboard);
  HostFormats formats;
  for (const std::string& name : clipboard.formats())
    if (const std::vector<uint8_t>* bytes = clipboard.get(name)) formats[name] = *bytes;
  return mime_from_host_formats(formats);
}

std::shared_ptr<const ClipDataSource> clip_source_from_mime(const QMimeData& mime) {
  Clipboard clipboard;
  clipboard.open();
  for (auto& [name, bytes] : host_formats_from_mime(mime)) clipboard.set(name, std::move(bytes));
  clipboard.close();
  return read_from_host_clipboard(clipboard);
}

}  // namespace desk
