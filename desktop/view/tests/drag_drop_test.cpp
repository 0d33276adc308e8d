// The system clipboard and drag and drop of the worksheet view: our formats and the forms for
// other programs through a real QClipboard, drops of other programs' data and of our own regions
// within and between worksheets, and hostile clipboard data refused without harm.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <random>

#include "clipboard/clipboard_formats.h"
#include "clipboard/drop_actions.h"
#include "clipboard/paste_primitives.h"
#include "clipboard/text_copy.h"
#include "clipboard/worksheet_clipboard.h"
#include "desktop/drag_drop_mime.h"
#include "desktop/drop_target.h"
#include "desktop/hyperlink_actions.h"
#include "desktop/region_drag.h"
#include "desktop/tessary_view.h"
#include "sheetcore/region.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

std::vector<uint8_t> drag_test_text(const std::string& s) {
  std::vector<uint8_t> b(s.begin(), s.end());
  b.push_back(0);
  return b;
}

// A 2 x 2 picture as a packed device-independent bitmap.
std::vector<uint8_t> drag_test_dib() {
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(QColor(10, 200, 30));
  image.setPixelColor(1, 0, QColor(250, 0, 0));
  QByteArray file;
  QBuffer buffer(&file);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return std::vector<uint8_t>(file.begin() + 14, file.end());
}

// The source through the system's clipboard and back.
std::shared_ptr<const ClipDataSource> through_system_clipboard(const ClipDataSource& source) {
  QApplication::clipboard()->setMimeData(desk::mime_from_clip_source(source));
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  EXPECT_NE(mime, nullptr);
  return mime != nullptr ? desk::clip_source_from_mime(*mime) : nullptr;
}

class DragDrop : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    reset_clipboard_formats();
    reset_drag_source();
  }
  void TearDown() override {
    views.clear();
    docs.clear();
    reset_drag_source();
    reset_clipboard_contents();
    ViewFixture::TearDown();
  }
  CTessaryView& open_view() {
    docs.push_back(std::make_unique<CTessaryDoc>(true, false));
    EXPECT_TRUE(docs.back()->OnNewDocument());
    views.push_back(std::make_unique<CTessaryView>(docs.back().get()));
    views.back()->resize(640, 480);
    views.back()->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(views.back().get()));
    return *views.back();
  }
  static TextRegion* add_text(CTessaryDoc& doc, const char* chars, int top) {
    auto* text = RegionObj<TextRegion>::create();
    text->Attach(doc.core());
    text->insert_text(chars);
    text->setBox(shpBox(40, top, 140, top + 16, 40, top));
    doc.core()->insert_region(text, 1, false, false);
    return text;
  }
  static void mark(CTessaryDoc& doc, docRegion* r) {
    r->setSelectState(2);
    doc.core()->set_marked_run(r, r);
  }
  static int count(CTessaryDoc& doc) {
    int n = 0;
    for (docRegion* r = doc.core()->first_region(); r != nullptr; r = docDocument::next_region(r)) ++n;
    return n;
  }
  // The window point of a document point in a view.
  static QPoint at(CTessaryView& view, shpPoint p) {
    const shpPoint w = view.core_view().doc_to_window(p);
    return {w.x, w.y};
  }

  std::vector<std::unique_ptr<CTessaryDoc>> docs;
  std::vector<std::unique_ptr<CTessaryView>> views;
};

TEST_F(DragDrop, EachFormatTravelsThroughTheSystemClipboard) {
  const ClipboardFormats& f = clipboard_formats();
  ClipDataSource source;
  source.CacheData(f.equation_region, {ClipMediumKind::storage, {1, 2, 0, 3}});
  source.CacheData(f.regions, {ClipMediumKind::storage, {9, 8, 7}});
  source.CacheGlobalData(f.object_descriptor, std::vector<uint8_t>(52, 5));
  source.CacheGlobalData(f.rich_text, {'{', '\\', 'r', 't', 'f', '1', ' ', 'x', '}'});
  source.CacheGlobalData(CF_TEXT, drag_test_text("caf\xc3\xa9 < 3"));
  source.CacheGlobalData(CF_DIB, drag_test_dib());
  source.CacheData(CF_METAFILEPICT, {ClipMediumKind::metafile, make_metafile_picture(8, 100, 50, {1, 2, 3, 4})});
  source.CacheGlobalData(CF_HDROP, make_drop_list({"/tmp/one sheet.tsd"}));
  const std::shared_ptr<const ClipDataSource> back = through_system_clipboard(source);
  ASSERT_NE(back, nullptr);
  const ClipDataObject data(back);
  for (const ClipDataSource::Entry& e : source.entries()) {
    const std::unique_ptr<ClipMedium> m = data.GetData(e.format, e.medium.kind);
    ASSERT_NE(m, nullptr) << GetClipboardFormatName(e.format) << " " << e.format;
    EXPECT_EQ(m->bytes, e.medium.bytes) << GetClipboardFormatName(e.format) << " " << e.format;
  }
  // Other programs see text, RTF, HTML and a PNG picture.
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  EXPECT_EQ(mime->text(), QString::fromUtf8("caf\xc3\xa9 < 3"));
  EXPECT_EQ(mime->data(QStringLiteral("text/rtf")), QByteArray("{\\rtf1 x}"));
  EXPECT_TRUE(mime->html().contains(QStringLiteral("caf\u00e9 &lt; 3")));
  EXPECT_TRUE(mime->html().contains(QStringLiteral("data:image/png;base64,")));
  QImage png;
  ASSERT_TRUE(png.loadFromData(mime->data(QStringLiteral("image/png")), "PNG"));
  EXPECT_EQ(png.size(), QSize(2, 2));
  EXPECT_EQ(png.pixelColor(1, 0), QColor(250, 0, 0));
}

TEST_F(DragDrop, OtherProgramsDataComesInAsTheWorksheetReadsIt) {
  auto* mime = new QMimeData;
  mime->setHtml(QStringLiteral("<p>Hello <b>there</b></p>"));
  mime->setData(QStringLiteral("application/rtf"), QByteArray("{\\rtf1 y}"));
  QImage image(3, 1, QImage::Format_RGB32);
  image.fill(Qt::blue);
  mime->setImageData(image);
  mime->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.tsd")), QUrl(QStringLiteral("https://example.org/x"))});
  QApplication::clipboard()->setMimeData(mime);
  const std::shared_ptr<const ClipDataSource> source = desk::clip_source_from_mime(*QApplication::clipboard()->mimeData());
  const ClipDataObject data(source);
  EXPECT_EQ(clip_text(*data.GetGlobalData(CF_TEXT)), "Hello there");
  EXPECT_EQ(data.GetGlobalData(clipboard_formats().rich_text)->bytes,
            (std::vector<uint8_t>{'{', '\\', 'r', 't', 'f', '1', ' ', 'y', '}'}));
  EXPECT_EQ(data.GetGlobalData(CF_HDROP)->bytes, make_drop_list({"/tmp/a b.tsd"}));
  const std::unique_ptr<ClipMedium> dib = data.GetGlobalData(CF_DIB);
  ASSERT_NE(dib, nullptr);
  // The picture pastes as a picture region.
  CTessaryView& view = open_view();
  EXPECT_EQ(paste_dib_as_bitmap_region(data, *view.document()->core(), 40, 40), 1);
  EXPECT_EQ(count(*view.document()), 1);
}

TEST_F(DragDrop, OtherProgramsDropsFollowTheDropRules) {
  CTessaryView& view = open_view();
  CTessaryDoc& doc = *view.document();
  TextRegion* text = add_text(doc, "ab", 100);
  desk::ViewDropTarget& target = view.drop_target();
  // The first look at the region lays its text out: the box shrinks to the text.
  QMimeData plain;
  plain.setText(QStringLiteral("dropped"));
  target.enter(plain, at(view, {45, 104}), Qt::NoModifier);
  target.leave();
  const shpBox box = text->getBox();
  const shpPoint inside{(box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2};
  // Plain text is refused in free space and taken by a text region.
  EXPECT_EQ(target.enter(plain, at(view, {300, 300}), Qt::NoModifier), Qt::IgnoreAction);
  EXPECT_EQ(target.drop(plain, at(view, {300, 300}), Qt::NoModifier), Qt::IgnoreAction);
  EXPECT_EQ(count(doc), 1);
  EXPECT_FALSE(target.dragging());
  EXPECT_EQ(target.enter(plain, at(view, inside), Qt::NoModifier), Qt::MoveAction);
  EXPECT_EQ(target.last_action(), kPasteTextIntoText);
  EXPECT_EQ(target.drop(plain, at(view, inside), Qt::NoModifier), Qt::MoveAction);
  EXPECT_EQ(target.last_action(), kPasteTextIntoText);
  const std::string chars = text->text();
  EXPECT_NE(chars.find("dropped"), std::string::npos) << chars;
  // A picture from another program becomes a picture region where it is dropped.
  QMimeData picture;
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  picture.setImageData(image);
  EXPECT_EQ(target.enter(picture, at(view, {200, 300}), Qt::NoModifier), Qt::MoveAction);
  EXPECT_EQ(target.move(picture, at(view, {200, 320}), Qt::NoModifier), Qt::MoveAction);
  EXPECT_EQ(target.drop(picture, at(view, {200, 320}), Qt::NoModifier), Qt::MoveAction);
  EXPECT_EQ(target.last_action(), kPasteDibAsBitmap);
  EXPECT_EQ(count(doc), 2);
}

TEST_F(DragDrop, ADroppedWorksheetFileOpensWhateverElseTheDataCarries) {
  CTessaryView& view = open_view();
  QSignalSpy opened(&view.hyperlinks(), &desk::HyperlinkActions::openWorksheetRequested);
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x.tsd")), QUrl::fromLocalFile(QStringLiteral("/tmp/y.png"))});
  files.setText(QStringLiteral("42"));
  view.drop_target().enter(files, {10, 10}, Qt::NoModifier);
  view.drop_target().drop(files, {10, 10}, Qt::NoModifier);
  EXPECT_EQ(view.drop_target().last_action(), kPasteOpenFiles);
  ASSERT_EQ(opened.count(), 1);
  EXPECT_EQ(opened.at(0).at(0).toString(), QStringLiteral("/tmp/x.tsd"));
  EXPECT_EQ(count(*view.document()), 0);
}

TEST_F(DragDrop, RegionsDraggedWithinOneWorksheetMoveAndTheSourceKeepsThem) {
  CTessaryView& view = open_view();
  CTessaryDoc& doc = *view.document();
  TextRegion* text = add_text(doc, "moved", 100);
  mark(doc, text);
  const int top = text->getBox().top();
  std::unique_ptr<QMimeData> mime = desk::begin_region_drag(doc, {50, 104});
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(drag_source().document, doc.core());
  EXPECT_EQ(view.drop_target().enter(*mime, at(view, {50, 304}), Qt::NoModifier), Qt::MoveAction);
  const Qt::DropAction effect = view.drop_target().drop(*mime, at(view, {50, 304}), Qt::NoModifier);
  EXPECT_EQ(view.drop_target().last_action(), kPasteMoveRegions);
  // The target moved the region itself: the source is told copy and removes nothing.
  EXPECT_EQ(effect, Qt::CopyAction);
  desk::end_region_drag(doc, effect);
  EXPECT_EQ(count(doc), 1);
  // Laid out again where it landed: the text's top stays within a line of the drop.
  EXPECT_NEAR(text->getBox().top(), top + 200, 12);
  EXPECT_EQ(drag_source().document, nullptr);
}

TEST_F(DragDrop, RegionsDraggedWithCtrlAreCopiedAndTheOriginalsStay) {
  CTessaryView& view = open_view();
  CTessaryDoc& doc = *view.document();
  TextRegion* text = add_text(doc, "copied", 100);
  mark(doc, text);
  std::unique_ptr<QMimeData> mime = desk::begin_region_drag(doc, {50, 104});
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(view.drop_target().enter(*mime, at(view, {50, 404}), Qt::ControlModifier), Qt::CopyAction);
  const Qt::DropAction effect = view.drop_target().drop(*mime, at(view, {50, 404}), Qt::ControlModifier);
  EXPECT_EQ(view.drop_target().last_action(), kPasteRegionsFormat);
  desk::end_region_drag(doc, effect);
  ASSERT_EQ(count(doc), 2);
  // The original stays where it was; the copy lies where it was dropped.
  EXPECT_LT(text->getBox().top(), 200);
  docRegion* copy = doc.core()->first_region() == text ? docDocument::next_region(text) : doc.core()->first_region();
  EXPECT_GT(copy->getBox().top(), 300);
}

TEST_F(DragDrop, RegionsDraggedToAnotherWorksheetAreCopiedThereAndLeaveTheSource) {
  CTessaryView& source_view = open_view();
  CTessaryView& target_view = open_view();
  CTessaryDoc& source = *source_view.document();
  CTessaryDoc& target = *target_view.document();
  mark(source, add_text(source, "travels", 100));
  std::unique_ptr<QMimeData> mime = desk::begin_region_drag(source, {50, 104});
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(target_view.drop_target().enter(*mime, at(target_view, {60, 200}), Qt::NoModifier), Qt::MoveAction);
  const Qt::DropAction effect = target_view.drop_target().drop(*mime, at(target_view, {60, 200}), Qt::NoModifier);
  EXPECT_EQ(target_view.drop_target().last_action(), kPasteRegionsFormat);
  EXPECT_EQ(effect, Qt::MoveAction);
  desk::end_region_drag(source, effect);
  EXPECT_EQ(count(source), 0);
  ASSERT_EQ(count(target), 1);
  EXPECT_EQ(static_cast<TextRegion*>(target.core()->first_region())->text(), "travels");
}

TEST_F(DragDrop, ADropOnALockedAreaIsRefusedAndNothingMoves) {
  CTessaryView& view = open_view();
  CTessaryDoc& doc = *view.document();
  TextRegion* text = add_text(doc, "kept", 100);
  const int area = doc.core()->locked_areas().add_area({0, 300}, {600, 360});
  doc.core()->locked_areas().find_by_handle(area)->locked = 1;
  mark(doc, text);
  std::unique_ptr<QMimeData> mime = desk::begin_region_drag(doc, {50, 104});
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(view.drop_target().enter(*mime, at(view, {50, 310}), Qt::NoModifier), Qt::IgnoreAction);
  const Qt::DropAction effect = view.drop_target().drop(*mime, at(view, {50, 310}), Qt::NoModifier);
  EXPECT_EQ(effect, Qt::IgnoreAction);
  desk::end_region_drag(doc, effect);
  EXPECT_EQ(count(doc), 1);
  EXPECT_EQ(text->getBox().top(), 100);
}

TEST_F(DragDrop, HostileDataUnderEveryTypeIsPastedOrRefusedWithoutHarm) {
  CTessaryView& view = open_view();
  docDocument& doc = *view.document()->core();
  const char* types[] = {"text/plain", "text/html", "text/rtf", "application/rtf", "image/png", "image/bmp",
                         "text/uri-list", "image/x-dib", "image/x-wmf", "application/x-tessary-Regions",
                         "application/x-tessary-Equation Region", "application/x-tessary-Text Region",
                         "application/x-tessary-Object Descriptor"};
  std::mt19937 random(85);
  for (int round = 0; round < 40; ++round) {
    for (const char* type : types) {
      QByteArray bytes(static_cast<qsizetype>(random() % 300), '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      if (round % 4 == 0 && bytes.size() > 2) bytes[0] = 2;  // a storage medium kind
      QMimeData mime;
      mime.setData(QString::fromLatin1(type), bytes);
      doc.move_limbo_cursor({40, 40 + round * 8}, 0);
      const std::shared_ptr<const ClipDataSource> source = desk::clip_source_from_mime(mime);
      ASSERT_NE(source, nullptr);
      paste_data_at_cursor(doc, ClipDataObject(source));
      view.drop_target().enter(mime, {20, 20}, Qt::NoModifier);
      view.drop_target().drop(mime, {20, 20}, Qt::NoModifier);
    }
  }
  // A hostile picture header is no picture.
  QMimeData damaged;
  damaged.setData(QStringLiteral("image/x-dib"), QByteArray("\x28\0\0\0\xff\xff\xff\x7f", 8));
  const ClipDataObject data(desk::clip_source_from_mime(damaged));
  EXPECT_EQ(paste_dib_as_bitmap_region(data, doc, 0, 0), 0);
}

}  // namespace
