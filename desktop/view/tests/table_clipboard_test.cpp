// The data-flow tables' clipboard formats through the system clipboard: what a table window
// puts on QClipboard (its stream under its format's name, its text beside it) pastes in a
// worksheet as the table's value, one undo step; hostile table data is refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QMimeData>

#include <memory>
#include <vector>

#include "clipboard/clipboard_formats.h"
#include "clipboard/paste_actions.h"
#include "clipboard/text_copy.h"
#include "desktop/drag_drop_mime.h"
#include "lwfc/data_record.h"
#include "platform/stream.h"
#include "sheetcore/framework_document.h"
#include "sheetmath/eq_region.h"
#include "tree_print.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

const QString kTableMime = QStringLiteral("application/x-tessary-Tessary Table Component Format");
const QString kMatrixMime = QStringLiteral("application/x-tessary-Tessary Matrix Format");

// A table's stream: its kind byte (real) and the record of a rows x columns block.
QByteArray table_stream(int32_t rows, int32_t columns, std::vector<double> column_major) {
  lwfc::DataRecord record;
  record.rows = rows;
  record.columns = columns;
  record.cells = std::move(column_major);
  ts::ComPtr<IStream> stream;
  EXPECT_EQ(ts::create_memory_stream(&stream), S_OK);
  EXPECT_EQ(lwfc::write_data_record(stream.Get(), false, record), S_OK);
  const std::vector<uint8_t> bytes = ts::stream_bytes(stream.Get());
  QByteArray out(1, '\x01');
  out.append(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
  return out;
}

class TableClipboard : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    reset_clipboard_formats();
    doc = std::make_unique<CTessaryDoc>(true, true);
    ASSERT_TRUE(doc->OnNewDocument());
    host.texts.clear();
  }
  void TearDown() override {
    doc.reset();
    reset_clipboard_contents();
    ViewFixture::TearDown();
  }
  // Paste at a free point of what the system clipboard holds.
  int paste_system_clipboard(shpPoint at) {
    docDocument& core = *doc->core();
    core.set_current_region(nullptr);
    core.move_limbo_cursor(at, 1);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    EXPECT_NE(mime, nullptr);
    if (mime == nullptr) return kPasteNothing;
    return paste_data_at_cursor(core, ClipDataObject(desk::clip_source_from_mime(*mime)));
  }
  size_t undo_steps() { return doc->core()->framework()->undo_manager().units().size(); }

  std::unique_ptr<CTessaryDoc> doc;
};

TEST_F(TableClipboard, ATableWindowsCopyPastesAsTheTablesValue) {
  ASSERT_NE(doc->core()->allocator(), nullptr);
  const struct {
    QString format;
    int action;
  } cases[] = {{kTableMime, kPasteTable}, {kMatrixMime, kPasteMatrix}};
  int32_t top = 40;
  size_t steps = undo_steps();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format.toStdString());
    auto* mime = new QMimeData;
    // The text differs from the stream: the stream is what is pasted.
    mime->setText(QStringLiteral("9"));
    mime->setData(c.format, table_stream(2, 2, {1.5, 3, 2, 4}));
    QApplication::clipboard()->setMimeData(mime);
    EXPECT_EQ(paste_system_clipboard({40, top}), c.action);
    auto* eq = dynamic_cast<eqRegion*>(doc->core()->last_region());
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(print_tree(eq->expression()), "(PARENS - [1.5 3 2 4])");
    EXPECT_EQ(undo_steps(), ++steps);
    top += 80;
  }
  EXPECT_TRUE(host.texts.empty()) << host.texts.front();
}

TEST_F(TableClipboard, TheTablesStreamKeepsItsBytesThroughTheSystemClipboard) {
  const QByteArray stream = table_stream(1, 3, {1, 2, 3});
  const std::vector<uint8_t> bytes(stream.begin(), stream.end());
  ClipDataSource source;
  source.CacheData(clipboard_formats().table_component, {ClipMediumKind::stream, bytes});
  QApplication::clipboard()->setMimeData(desk::mime_from_clip_source(source));
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_EQ(mime->data(kTableMime), stream) << "the bytes a table reads";
  const ClipDataObject data(desk::clip_source_from_mime(*mime));
  const std::unique_ptr<ClipMedium> back = data.GetData(clipboard_formats().table_component, ClipMediumKind::stream);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->bytes, bytes);
}

TEST_F(TableClipboard, HostileTableDataIsRefusedWithoutARegion) {
  ASSERT_NE(doc->core()->allocator(), nullptr);
  QByteArray too_many = table_stream(1, 4000, std::vector<double>(4000, 1.0));
  const QByteArray hostile[] = {QByteArray("\x01\xff\xff\xff\xff", 5), QByteArray(64, '\xff'),
                                table_stream(2, 2, {1, 2, 3, 4}).left(20), too_many};
  size_t steps = undo_steps();
  for (const QByteArray& bytes : hostile) {
    auto* mime = new QMimeData;
    mime->setData(kTableMime, bytes);
    QApplication::clipboard()->setMimeData(mime);
    EXPECT_EQ(paste_system_clipboard({40, 40}), kPasteNothing);
    EXPECT_EQ(doc->core()->first_region(), nullptr);
    EXPECT_EQ(undo_steps(), steps);
  }
  ASSERT_EQ(host.texts.size(), 1u);
  EXPECT_EQ(host.texts.back(), "Matrix too large");
}

}  // namespace
