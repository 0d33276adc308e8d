// The system clipboard and drag and drop of the worksheet view: our formats and the forms for
// other programs through a real QClipboard, drops of other programs' data and of our own regions
// within and between worksheets, and hostile clipboard data refused without harm.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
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
#include "desktop/window_document_host.h"
#include "platform/message_texts.h"
#include "sheetcore/region_selection.h"
#include "sheetcore/region.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/text_region.h"
#include "sheetmath/doc_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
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

TEST_F(DragDrop, AnEmbeddedObjectTravelsThroughTheSystemClipboardUnchanged) {
  CTessaryView& view = open_view();
  CTessaryDoc& doc = *view.document();
  docDocument& core = *doc.core();
  std::vector<uint8_t> bytes(5000);  // every byte value, longer than one archive piece
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13 + 1);
  COleDocItem* item = new_ole_doc_item();
  ASSERT_TRUE(item->LoadFromLockBytes(static_cast<uint32_t>(bytes.size()), bytes.data()));
  item->setBox(shpBox(40, 40, 160, 120, 40, 40));
  core.insert_region(item, 1, false, false);
  // Marked, it travels among the worksheet's regions; being edited, as its own region format.
  struct Case {
    bool marked;
    int action;
  } cases[] = {{true, kPasteRegionsFormat}, {false, kPasteDocItemRegion}};
  int32_t y = 200;
  for (const Case& c : cases) {
    if (c.marked) {
      mark(doc, item);
    } else {
      core.unmark_regions();
      core.set_current_region(item);
    }
    ASSERT_TRUE(copy_to_clipboard(core)) << c.marked;
    const std::shared_ptr<const ClipDataSource> back = through_system_clipboard(*clipboard_contents());
    ASSERT_NE(back, nullptr);
    core.set_current_region(nullptr);
    core.unmark_regions();
    core.selection().reset();
    core.move_limbo_cursor({40, y}, 0);
    EXPECT_EQ(paste_data_at_cursor(core, ClipDataObject(back)), c.action) << c.marked;
    auto* pasted = dynamic_cast<COleDocItem*>(core.last_region());
    ASSERT_NE(pasted, nullptr) << c.marked;
    EXPECT_NE(pasted, item);
    EXPECT_EQ(pasted->object_bytes(), bytes) << c.marked;
    EXPECT_EQ(pasted->getBox().getExtent(), shpPoint(120, 80)) << c.marked;
    y += 200;
  }
  EXPECT_EQ(count(doc), 3);
}

// ---- the pointer before a press and the outline during a drag

void drag_test_move_pointer(CTessaryView& view, QPoint p) {
  QMouseEvent move(QEvent::MouseMove, QPointF(p), view.viewport()->mapToGlobal(QPointF(p)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &move);
}

// The pointer's shape, and whether it is the view's own (none set).
std::pair<Qt::CursorShape, bool> drag_test_pointer(CTessaryView& view) {
  return {view.viewport()->cursor().shape(), !view.viewport()->testAttribute(Qt::WA_SetCursor)};
}

TEST_F(DragDrop, ThePointerShowsWhatAPressWouldDo) {
  CTessaryView& view = open_view();
  CTessaryDoc& doc = *view.document();
  TextRegion* text = add_text(doc, "marked words", 100);
  mark(doc, text);
  doc.core()->selection().append(text, text->getBox());
  const shpBox b = text->getBox();
  // Over the marked regions: they would be dragged. Over nothing: the view's own pointer and
  // the help prompt.
  drag_test_move_pointer(view, at(view, {b.left() + 5, b.top() + 5}));
  EXPECT_EQ(drag_test_pointer(view), std::make_pair(Qt::SizeAllCursor, false));
  drag_test_move_pointer(view, at(view, {400, 400}));
  EXPECT_EQ(drag_test_pointer(view), std::make_pair(Qt::ArrowCursor, true));
  EXPECT_EQ(std::string(busy_status_text()), std::string(Msg("PressF1ForHelp")));
  // The region being edited: its 4-pixel border drags it, one pixel further in is its inside.
  text->setSelectState(0);
  doc.core()->unmark_regions();
  doc.core()->selection().reset();
  QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(view, {40, 300}));
  QTest::keyClicks(&view, QStringLiteral("a+b"));
  docRegion* edited = doc.core()->current_region();
  ASSERT_NE(edited, nullptr);
  ASSERT_NE(edited->castToEq(), nullptr);
  const shpRect w = region_window_rect(edited);
  const int x = w.left() + (w.right() - w.left()) / 3;
  struct Case {
    shpPoint p;
    Qt::CursorShape shape;
    bool own;
  } cases[] = {
      {{x, w.top() + 3}, Qt::SizeAllCursor, false},
      {{x, w.top() + 4}, Qt::ArrowCursor, true},
      {{w.left(), w.top() + (w.bottom() - w.top()) / 2 + 1}, Qt::SizeAllCursor, false},
      {{x, w.bottom() + 30}, Qt::ArrowCursor, true},
  };
  for (const Case& c : cases) {
    drag_test_move_pointer(view, at(view, c.p));
    EXPECT_EQ(drag_test_pointer(view), std::make_pair(c.shape, c.own)) << c.p.x << "," << c.p.y;
  }
}

TEST_F(DragDrop, TheOutlineShowsWhereTheDraggedRegionsWouldLand) {
  CTessaryView& view = open_view();
  CTessaryDoc& doc = *view.document();
  TextRegion* text = add_text(doc, "outlined", 100);
  mark(doc, text);
  std::unique_ptr<QMimeData> mime = desk::begin_region_drag(doc, {50, 104});
  ASSERT_NE(mime, nullptr);
  const shpBox b = text->getBox();
  const QPoint grab_offset(50 - b.left(), 104 - b.top());
  QDragEnterEvent enter(at(view, {50, 304}), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &enter);
  ASSERT_EQ(view.drop_target().feedback().size(), 1u);
  const QRect outline = view.drop_target().feedback().front();
  EXPECT_EQ(outline, QRect(at(view, {b.left(), b.top() + 200}), QSize(b.width(), b.height())));
  // Drawn inverted over the white worksheet: dark on its edge, white beside it.
  const QImage shown = view.viewport()->grab().toImage();
  const int middle = outline.center().y();
  EXPECT_LT(qGray(shown.pixel(outline.left(), middle)), 64);
  EXPECT_LT(qGray(shown.pixel(outline.right(), middle)), 64);
  EXPECT_GT(qGray(shown.pixel(outline.left() + 3, middle)), 192);
  EXPECT_GT(qGray(shown.pixel(outline.left() - 3, middle)), 192);
  // Near the worksheet's corner the outline stays on the worksheet.
  QDragMoveEvent move(at(view, {2, 2}), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.viewport(), &move);
  ASSERT_EQ(view.drop_target().feedback().size(), 1u);
  EXPECT_EQ(view.drop_target().feedback().front().topLeft(), at(view, {0, 0}));
  EXPECT_GT(grab_offset.x() + grab_offset.y(), 2);
  QDragLeaveEvent leave;
  QApplication::sendEvent(view.viewport(), &leave);
  EXPECT_TRUE(view.drop_target().feedback().empty());
  desk::end_region_drag(doc, Qt::IgnoreAction);
}

// ---- dragging part of an equation

// An expression's shape: names by their text, "_" for a placeholder, operators by kind.
std::string drag_test_shape(const tree* t) {
  if (t == nullptr) return "null";
  switch (t->kind()) {
    case nk::NULLO: return "_";
    case nk::NAME: return t->text_or_empty();
    case nk::PLUS: return "(+ " + drag_test_shape(t->left) + " " + drag_test_shape(t->right) + ")";
    case nk::TIMES: return "(* " + drag_test_shape(t->left) + " " + drag_test_shape(t->right) + ")";
    default: return "(kind " + std::to_string(t->kind()) + ")";
  }
}

class EquationDrag : public DragDrop {
 protected:
  // Types `keys` into a new equation at a document point of the view; answers it.
  eqRegion* type_equation(CTessaryView& view, shpPoint where, const char* keys) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at(view, where));
    QTest::keyClicks(&view, QString::fromLatin1(keys));
    docRegion* current = view.document()->core()->current_region();
    return current != nullptr ? current->castToEq() : nullptr;
  }
  // Marks one node of the equation as its selection, as a drag across it would.
  static void select(eqRegion& eq, tree* node) {
    eq.mark().first = eq.mark().last = node;
    eq.mark().state = eqMarkRecord::MARKED;
    eq.setCurrentNode(node);
  }
  // The window point of the middle of a node.
  static QPoint middle_of(CTessaryView& view, eqRegion& eq, const tree* node) {
    const shpBox b = eq.getBox();
    return at(view, {b.left() + (node->box.left() + node->box.right()) / 2,
                     b.top() + (node->box.top() + node->box.bottom()) / 2});
  }
  // Drags go to `target` as the system would hand them: entered and dropped at `where` with
  // `keys`; the drop's effect goes back to the source.
  void drop_drags_onto(CTessaryView& source, CTessaryView& target, QPoint where, Qt::KeyboardModifiers keys) {
    desk::WindowDocumentHost::of(*source.document())
        ->set_drag_runner([&target, where, keys, this](std::unique_ptr<QMimeData> data, Qt::DropActions allowed) {
          ++drags;
          QDragEnterEvent enter(where, allowed, data.get(), Qt::LeftButton, keys);
          QApplication::sendEvent(target.viewport(), &enter);
          if (!enter.isAccepted()) return Qt::IgnoreAction;
          QDropEvent drop(QPointF(where), allowed, data.get(), Qt::LeftButton, keys);
          QApplication::sendEvent(target.viewport(), &drop);
          return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
        });
  }
  static void press(CTessaryView& view, QPoint p) {
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, p);
  }
  static std::vector<std::string> shapes(CTessaryDoc& doc) {
    std::vector<std::string> out;
    for (docRegion* r = doc.core()->first_region(); r != nullptr; r = docDocument::next_region(r))
      out.push_back(r->castToEq() != nullptr ? drag_test_shape(r->castToEq()->topNode()) : "region");
    return out;
  }
  int drags = 0;
};

TEST_F(EquationDrag, APartDroppedInFreeSpaceBecomesAnEquationAndLeavesAPlaceholderInOneUndoStep) {
  CTessaryView& view = open_view();
  CTessaryDoc& doc = *view.document();
  eqRegion* eq = type_equation(view, {40, 40}, "a+b");
  ASSERT_NE(eq, nullptr);
  ASSERT_EQ(drag_test_shape(eq->topNode()), "(+ a b)");
  tree* b = eq->topNode()->right;
  select(*eq, b);
  drop_drags_onto(view, view, at(view, {200, 300}), Qt::NoModifier);
  press(view, middle_of(view, *eq, b));
  EXPECT_EQ(drags, 1);
  EXPECT_EQ(view.drop_target().last_action(), kPasteTreeAsEquation);
  EXPECT_EQ(shapes(doc), (std::vector<std::string>{"(+ a _)", "b"}));
  docRegion* dropped = docDocument::next_region(doc.core()->first_region());
  EXPECT_NEAR(dropped->getBox().top(), 300, 24);
  // The drop and the removal are one step back and one step forward.
  UndoUnits& undo = doc.undo_manager();
  undo.UndoTo();
  EXPECT_EQ(shapes(doc), (std::vector<std::string>{"(+ a b)"}));
  undo.RedoTo();
  EXPECT_EQ(shapes(doc), (std::vector<std::string>{"(+ a _)", "b"}));
}

TEST_F(EquationDrag, WithCtrlAtTheDropThePartIsCopiedAndTheSourceKeepsIt) {
  CTessaryView& view = open_view();
  CTessaryDoc& doc = *view.document();
  eqRegion* eq = type_equation(view, {40, 40}, "a+b");
  ASSERT_NE(eq, nullptr);
  tree* a = eq->topNode()->left;
  select(*eq, a);
  drop_drags_onto(view, view, at(view, {200, 300}), Qt::ControlModifier);
  press(view, middle_of(view, *eq, a));
  EXPECT_EQ(shapes(doc), (std::vector<std::string>{"(+ a b)", "a"}));
  doc.undo_manager().UndoTo();
  EXPECT_EQ(shapes(doc), (std::vector<std::string>{"(+ a b)"}));
}

TEST_F(EquationDrag, APartDroppedOnThePlaceholderOfAnotherWorksheetsEquationFillsIt) {
  CTessaryView& source = open_view();
  CTessaryView& target = open_view();
  eqRegion* into = type_equation(target, {40, 40}, "c*");
  ASSERT_NE(into, nullptr);
  ASSERT_EQ(drag_test_shape(into->topNode()), "(* c _)");
  // The target's cursor is not on the placeholder: a drop into the cursor's node needs Ctrl.
  into->setCurrentNode(into->topNode()->left);
  const QPoint placeholder = middle_of(target, *into, into->topNode()->right);
  eqRegion* eq = type_equation(source, {40, 40}, "a+b");
  ASSERT_NE(eq, nullptr);
  tree* b = eq->topNode()->right;
  select(*eq, b);
  drop_drags_onto(source, target, placeholder, Qt::NoModifier);
  press(source, middle_of(source, *eq, b));
  EXPECT_EQ(target.drop_target().last_action(), kPasteTreeIntoNode);
  EXPECT_EQ(shapes(*target.document()), (std::vector<std::string>{"(* c b)"}));
  EXPECT_EQ(shapes(*source.document()), (std::vector<std::string>{"(+ a _)"}));
  // Each worksheet undoes its own side.
  source.document()->undo_manager().UndoTo();
  EXPECT_EQ(shapes(*source.document()), (std::vector<std::string>{"(+ a b)"}));
  target.document()->undo_manager().UndoTo();
  EXPECT_EQ(shapes(*target.document()), (std::vector<std::string>{"(* c _)"}));
}

TEST_F(EquationDrag, TheWholeExpressionMovedAwayTakesItsEmptyEquationWithIt) {
  CTessaryView& view = open_view();
  CTessaryDoc& doc = *view.document();
  eqRegion* eq = type_equation(view, {40, 40}, "a+b");
  ASSERT_NE(eq, nullptr);
  tree* sum = eq->topNode();
  select(*eq, sum);
  drop_drags_onto(view, view, at(view, {200, 300}), Qt::NoModifier);
  press(view, middle_of(view, *eq, sum->left));
  EXPECT_EQ(view.drop_target().last_action(), kPasteTreeAsEquation);
  ASSERT_EQ(shapes(doc), (std::vector<std::string>{"(+ a b)"}));
  EXPECT_NEAR(doc.core()->first_region()->getBox().top(), 300, 24);
  doc.undo_manager().UndoTo();
  ASSERT_EQ(shapes(doc), (std::vector<std::string>{"(+ a b)"}));
  EXPECT_LT(doc.core()->first_region()->getBox().top(), 100);
  doc.undo_manager().RedoTo();
  ASSERT_EQ(shapes(doc), (std::vector<std::string>{"(+ a b)"}));
  EXPECT_NEAR(doc.core()->first_region()->getBox().top(), 300, 24);
}

TEST_F(EquationDrag, ARefusedDropChangesNothingAndThePressPlacesTheCursor) {
  CTessaryView& view = open_view();
  CTessaryDoc& doc = *view.document();
  eqRegion* eq = type_equation(view, {40, 40}, "a+b");
  ASSERT_NE(eq, nullptr);
  TextRegion* text = add_text(doc, "words", 300);
  // The first look at the region lays its text out.
  QMimeData look;
  look.setText(QStringLiteral("x"));
  view.drop_target().enter(look, at(view, {45, 304}), Qt::NoModifier);
  view.drop_target().leave();
  const shpBox box = text->getBox();
  tree* b = eq->topNode()->right;
  select(*eq, b);
  std::string before;
  const bool had_step = doc.undo_manager().last_undo_description(before);
  // An expression dropped on a text region is refused.
  drop_drags_onto(view, view, at(view, {box.left() + 4, box.top() + 4}), Qt::NoModifier);
  press(view, middle_of(view, *eq, b));
  EXPECT_EQ(drags, 1);
  EXPECT_EQ(view.drop_target().last_action(), kPasteNothing);
  EXPECT_EQ(shapes(doc), (std::vector<std::string>{"(+ a b)", "region"}));
  EXPECT_EQ(text->text(), "words");
  std::string after;
  EXPECT_EQ(doc.undo_manager().last_undo_description(after), had_step);
  EXPECT_EQ(after, before);
  // The press went to the equation: the selection is gone.
  EXPECT_NE(eq->mark().state, eqMarkRecord::MARKED);
}

}  // namespace
