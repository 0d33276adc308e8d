// A 3-D plot hosted in a worksheet window takes what is dropped onto its face and what is pasted
// onto it as annotations, and gives an annotation dragged out of it back to the worksheet as
// regions; drops beside the plot stay with the worksheet.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QDropEvent>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/busy_section.h"
#include "clipboard/clipboard_formats.h"
#include "clipboard/drop_actions.h"
#include "clipboard/region_picture.h"
#include "clipboard/text_copy.h"
#include "clipboard/worksheet_clipboard.h"
#include "desktop/drag_drop_mime.h"
#include "desktop/drop_target.h"
#include "desktop/hosted_control_drop.h"
#include "desktop/plot3d_drop_data.h"
#include "desktop/plot3d_paste_special_dialog.h"
#include "desktop/plot3d_window_services.h"
#include "desktop/region_drag.h"
#include "desktop/tessary_view.h"
#include "desktop/test_app.h"
#include "desktop/when_modal.h"
#include "platform/class_table.h"
#include "plot3d/plot_window_services.h"
#include "sheetcore/application_host.h"
#include "sheetcore/site_services.h"
#include "sheetcore/clipboard.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/text_region.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "testsupport/scoped_home.h"
#include "tree_text.h"

#include "plot_in_equation.h"

namespace {

using desk::testing::when_modal;


// A 6 x 4 picture as a packed 24-bit device-independent bitmap.
std::vector<uint8_t> small_dib() {
  std::vector<uint8_t> b(40 + 4 * 20, 0x40);
  std::fill(b.begin(), b.begin() + 40, 0);
  b[0] = 40;
  b[4] = 6;
  b[8] = 4;
  b[12] = 1;
  b[14] = 24;
  return b;
}

class PlotDropsInWorksheet : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    docDocumentView::reset_views();
    reset_busy_state();
    reset_drag_source();
    desk::install_plot3d_window_services(*application_host().site_services());
    application_host().clipboard().reset();

    doc = std::make_unique<CTessaryDoc>(true, false);
    CLWItem* plot = nullptr;
    eq = plot3d_testing::host_plot_in_equation(*doc, plot);
    ASSERT_NE(eq, nullptr) << "the 3-D plot module is not registered";
    ASSERT_TRUE(SUCCEEDED(plot->control()->QueryInterface(
        plot3d::IPlot3DAnnotations::iid, reinterpret_cast<void**>(annotations.ReleaseAndGetAddressOf()))));

    view = std::make_unique<CTessaryView>(doc.get());
    view->resize(800, 700);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->setFocus();
  }
  void TearDown() override {
    desk::set_plot3d_drag_runner(nullptr);
    view.reset();
    annotations.Reset();
    doc.reset();
    desk::remove_plot3d_window_services(*application_host().site_services());
    application_host().clipboard().reset();
    reset_clipboard_contents();
    reset_drag_source();
    docDocumentView::reset_views();
    reset_busy_state();
  }

  TextRegion* add_text(const char* chars, int top) {
    auto* text = RegionObj<TextRegion>::create();
    text->Attach(doc->core());
    text->insert_text(chars);
    text->setBox(shpBox(40, top, 140, top + 16, 40, top));
    doc->core()->insert_region(text, 1, false, false);
    return text;
  }
  void mark(docRegion* r) {
    r->setSelectState(2);
    doc->core()->set_marked_run(r, r);
  }
  int region_count() const {
    int n = 0;
    for (docRegion* r = doc->core()->first_region(); r != nullptr; r = docDocument::next_region(r)) ++n;
    return n;
  }
  int annotation_count() const {
    int32_t n = -1;
    EXPECT_EQ(annotations->GetAnnotationCount(&n), S_OK);
    return n;
  }
  // The window point of a document point, and of a point of the plot's face.
  QPoint at(shpPoint p) const {
    const shpPoint w = view->core_view().doc_to_window(p);
    return {w.x, w.y};
  }
  QPoint on_plot(int x, int y) const {
    auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(eq->expression())));
    const shpBox placed = item->getBox();
    return at(eq->getBox().UL() + shpPoint(placed.left() + x, placed.top() + y));
  }
  // A drag entered and dropped at `where` as the system hands it; the effect of the drop.
  Qt::DropAction drop_at(const QMimeData& mime, QPoint where, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(where, allowed, &mime, Qt::LeftButton, keys);
    QApplication::sendEvent(view->viewport(), &enter);
    if (!enter.isAccepted()) return Qt::IgnoreAction;
    QDropEvent drop(QPointF(where), allowed, &mime, Qt::LeftButton, keys);
    QApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
  }
  void click(QPoint p) {
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  }
  // The plot's menu asked for at a point of its face (once it was activated by a click).
  QMenu* plot_menu_at(int x, int y) {
    click(on_plot(200, 200));
    const QPoint p = on_plot(x, y);
    QContextMenuEvent e(QContextMenuEvent::Mouse, p, view->viewport()->mapToGlobal(p));
    QApplication::sendEvent(view->viewport(), &e);
    QMenu* menu = nullptr;
    (void)QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 2000);
    return menu;
  }
  static QAction* find_action(QMenu* menu, const QString& text) {
    if (menu == nullptr) return nullptr;
    for (QAction* a : menu->actions()) {
      // The menu gives each entry a key: texts are compared without the mark.
      if (QString(a->text()).remove(QLatin1Char('&')) == QString(text).remove(QLatin1Char('&'))) return a;
      if (QAction* inner = find_action(a->menu(), text)) return inner;
    }
    return nullptr;
  }
  // The plot's menu item of that text chosen at a point of its face; false when it is missing.
  bool choose_at(int x, int y, const QString& text) {
    QMenu* menu = plot_menu_at(x, y);
    QAction* action = find_action(menu, text);
    if (menu != nullptr) menu->close();
    if (action == nullptr) return false;
    action->trigger();
    return true;
  }
  void put_on_clipboard(const ClipDataSource& source) { write_to_host_clipboard(source, application_host().clipboard()); }
  // A text region dragged from the worksheet onto the plot's face at (x, y), grabbed 10 units
  // right of its left edge; the region's data as it travelled.
  std::vector<uint8_t> drag_text_onto_plot(int x, int y, Qt::DropAction* effect = nullptr) {
    TextRegion* text = add_text("annotation", 400);
    mark(text);
    std::unique_ptr<QMimeData> mime = desk::begin_region_drag(*doc, {50, 404});
    EXPECT_NE(mime, nullptr);
    if (mime == nullptr) return {};
    const plot3d::AnnotationData data = desk::control_drop_data(*mime);
    const Qt::DropAction done = drop_at(*mime, on_plot(x, y));
    desk::end_region_drag(*doc, done);
    if (effect != nullptr) *effect = done;
    return data.contains("Regions") ? data.at("Regions") : std::vector<uint8_t>{};
  }
  // Drags out of the plot are recorded (and answered with nothing) from now on.
  void record_drags_out() {
    desk::set_plot3d_drag_runner([this](std::unique_ptr<QMimeData> data, Qt::DropActions) {
      dragged_out.push_back(desk::plot3d_annotation_data(*data));
      return Qt::IgnoreAction;
    });
  }
  // Whether a left press at (x, y) of the plot's face starts an annotation's drag.
  bool annotation_at(int x, int y) {
    const size_t before = dragged_out.size();
    click(on_plot(x, y));
    return dragged_out.size() > before;
  }

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
  eqRegion* eq = nullptr;
  ts::ComPtr<plot3d::IPlot3DAnnotations> annotations;
  std::vector<plot3d::AnnotationData> dragged_out;
};

// An annotation's data dragged out travels as the worksheet and other programs read it and comes
// back as it left: regions as storages, the bitmap as a DIB (offered as a bitmap too).
TEST(Plot3DDragData, AnnotationDataTravelsThroughMimeData) {
  desk::test_app();
  const std::vector<uint8_t> descriptor(52, 7);
  const plot3d::AnnotationData out = {{"Regions", {0xD0, 0xCF, 1, 2}},
                                      {"Text Region", {0xD0, 0xCF, 3}},
                                      {"CF_BITMAP", small_dib()},
                                      {"CF_METAFILEPICT", {8, 0, 0, 0, 100, 0, 0, 0, 50, 0, 0, 0, 1, 2}},
                                      {"Object Descriptor", descriptor}};
  const std::unique_ptr<QMimeData> mime(desk::plot3d_mime_data(out));
  ASSERT_NE(mime, nullptr);
  EXPECT_TRUE(mime->hasImage() || mime->hasFormat(QStringLiteral("image/png"))) << "other programs get the picture";
  plot3d::AnnotationData back = desk::plot3d_annotation_data(*mime);
  plot3d::AnnotationData expected = out;
  expected["CF_DIB"] = small_dib();
  // The rich text the window adds for other programs comes back beside them.
  EXPECT_EQ(back.count("text/rtf"), 1u);
  back.erase("text/rtf");
  EXPECT_EQ(back, expected);

  // The worksheet reads the regions as storages, as its own drags carry them.
  const std::shared_ptr<const ClipDataSource> source = desk::clip_source_from_mime(*mime);
  ASSERT_NE(source, nullptr);
  const ClipDataObject data(source);
  EXPECT_NE(data.GetData(clipboard_formats().regions, ClipMediumKind::storage), nullptr);
  EXPECT_NE(data.GetData(clipboard_formats().text_region, ClipMediumKind::storage), nullptr);
  EXPECT_NE(data.GetData(CF_METAFILEPICT, ClipMediumKind::metafile), nullptr);
}

TEST_F(PlotDropsInWorksheet, RegionsDroppedOnThePlotBecomeItsAnnotationAndLeaveTheWorksheet) {
  doc->core()->document_changed(0);
  Qt::DropAction effect = Qt::IgnoreAction;
  const std::vector<uint8_t> regions = drag_text_onto_plot(100, 120, &effect);
  ASSERT_FALSE(regions.empty());
  EXPECT_EQ(effect, Qt::MoveAction);
  EXPECT_EQ(annotation_count(), 1);
  EXPECT_EQ(region_count(), 1) << "the text moved onto the plot";
  EXPECT_TRUE(doc->core()->is_changed());

  // The annotation lies under the point it was grabbed at; dragged, it carries the regions'
  // own data and the picture drawn of them in the worksheet.
  record_drags_out();
  click(on_plot(200, 200));  // activates the plot
  dragged_out.clear();
  EXPECT_FALSE(annotation_at(20, 120)) << "left of the grabbed region's edge";
  ASSERT_TRUE(annotation_at(100, 120));
  EXPECT_EQ(dragged_out.back().at("Regions"), regions);
  EXPECT_TRUE(dragged_out.back().contains("CF_DIB"));
  EXPECT_EQ(annotation_count(), 1) << "a drag that ended nowhere keeps the annotation";
}

TEST_F(PlotDropsInWorksheet, BesideThePlotTheWorksheetTakesTheDrag) {
  TextRegion* text = add_text("stays a region", 400);
  mark(text);
  std::unique_ptr<QMimeData> mime = desk::begin_region_drag(*doc, {50, 404});
  ASSERT_NE(mime, nullptr);
  const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent enter(on_plot(100, 120), allowed, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  EXPECT_EQ(enter.dropAction(), Qt::MoveAction);
  EXPECT_FALSE(view->drop_target().dragging()) << "over the plot the worksheet shows no outline";
  const QPoint free_space = at({50, 600});
  QDragMoveEvent away(free_space, allowed, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &away);
  EXPECT_TRUE(view->drop_target().dragging());
  QDropEvent drop(QPointF(free_space), allowed, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &drop);
  desk::end_region_drag(*doc, drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction);
  EXPECT_EQ(view->drop_target().last_action(), kPasteMoveRegions);
  EXPECT_EQ(annotation_count(), 0);
  EXPECT_EQ(region_count(), 2);
  EXPECT_GT(text->getBox().top(), 500) << "moved within the worksheet";

  // Data the plot cannot show is refused on its face, and the worksheet does not take it there.
  QMimeData words;
  words.setText(QStringLiteral("words"));
  EXPECT_EQ(drop_at(words, on_plot(100, 120)), Qt::IgnoreAction);
  EXPECT_EQ(region_count(), 2);
  EXPECT_EQ(annotation_count(), 0);
}

TEST_F(PlotDropsInWorksheet, AnAnnotationDraggedOutBecomesRegionsAgainOrMovesOnThePlot) {
  ASSERT_FALSE(drag_text_onto_plot(100, 120).empty());
  click(on_plot(200, 200));  // activates the plot

  // Within the plot: a copy lands at the new place and the dragged one goes.
  desk::set_plot3d_drag_runner([this](std::unique_ptr<QMimeData> data, Qt::DropActions) {
    return drop_at(*data, on_plot(150, 40));
  });
  click(on_plot(100, 120));
  EXPECT_EQ(annotation_count(), 1);
  record_drags_out();
  EXPECT_FALSE(annotation_at(100, 120));
  EXPECT_TRUE(annotation_at(150, 40));

  // Out onto the worksheet: the regions come back as they were, and the annotation goes.
  Qt::DropAction done = Qt::IgnoreAction;
  desk::set_plot3d_drag_runner([this, &done](std::unique_ptr<QMimeData> data, Qt::DropActions) {
    return done = drop_at(*data, at({50, 600}));
  });
  click(on_plot(150, 40));
  EXPECT_EQ(done, Qt::MoveAction);
  ASSERT_EQ(region_count(), 2);
  EXPECT_EQ(annotation_count(), 0);
  docRegion* back = doc->core()->first_region() == eq ? docDocument::next_region(eq) : doc->core()->first_region();
  auto* text = dynamic_cast<TextRegion*>(back);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "annotation");
}

TEST_F(PlotDropsInWorksheet, PasteAndPasteSpecialFromThePlotsMenu) {
  ClipDataSource words;
  words.CacheGlobalData(CF_TEXT, {'a', 'b', 0});
  put_on_clipboard(words);
  EXPECT_FALSE(choose_at(60, 70, "Paste onto Plot")) << "text alone is not offered";

  ClipDataSource picture;
  picture.CacheGlobalData(CF_DIB, small_dib());
  put_on_clipboard(picture);
  doc->core()->document_changed(0);
  ASSERT_TRUE(choose_at(60, 70, "Paste onto Plot"));
  EXPECT_EQ(annotation_count(), 1);
  record_drags_out();
  EXPECT_TRUE(annotation_at(62, 72)) << "pasted where the menu was asked for";

  // Paste Special: the forms offered, the bitmap chosen; a cancelled dialog pastes nothing.
  int offered = 0;
  when_modal<desk::Plot3DPasteSpecialDialog>([&](desk::Plot3DPasteSpecialDialog& dialog) {
    offered = dialog.list()->count();
    EXPECT_FALSE(dialog.link_button()->isEnabled());
    dialog.list()->setCurrentRow(1);
    EXPECT_FALSE(dialog.result()->text().isEmpty());
    dialog.accept();
  });
  ASSERT_TRUE(choose_at(150, 160, "Paste Special onto Plot..."));
  EXPECT_EQ(offered, 2) << "the DIB and the bitmap";
  EXPECT_EQ(annotation_count(), 2);
  EXPECT_TRUE(annotation_at(152, 162));

  when_modal<desk::Plot3DPasteSpecialDialog>([](desk::Plot3DPasteSpecialDialog& dialog) { dialog.reject(); });
  ASSERT_TRUE(choose_at(30, 170, "Paste Special onto Plot..."));
  EXPECT_EQ(annotation_count(), 2);
}

// While a drag is over the plot a dotted frame of the dragged object's size shows where it would
// land (the grab point under the pointer); it follows the pointer and goes when the drag leaves
// the plot, leaves the window or drops.
TEST_F(PlotDropsInWorksheet, ADottedFrameFollowsTheDragOverThePlot) {
  TextRegion* text = add_text("framed", 400);
  mark(text);
  shpRect around;
  ASSERT_NE(doc->core()->get_marked_regions_box(around), 0);
  const shpPoint grab(50 - around.left(), 404 - around.top());
  std::unique_ptr<QMimeData> mime = desk::begin_region_drag(*doc, {50, 404});
  ASSERT_NE(mime, nullptr);
  desk::HostedControlDrop& hosted = view->hosted_drop();
  const auto frame_at = [&](int x, int y) {
    const QPoint from = on_plot(x - grab.x, y - grab.y);
    const QPoint to = on_plot(x - grab.x + around.width(), y - grab.y + around.height());
    return QRect(from, QSize(to.x() - from.x(), to.y() - from.y()));
  };
  const auto move_to = [&](QPoint where, Qt::KeyboardModifiers keys) {
    QDragMoveEvent move(where, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, keys);
    QApplication::sendEvent(view->viewport(), &move);
    return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
  };
  const QImage before = view->viewport()->grab().toImage();

  QDragEnterEvent enter(on_plot(100, 120), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &enter);
  ASSERT_TRUE(enter.isAccepted());
  const QRect frame = frame_at(100, 120);
  EXPECT_EQ(hosted.feedback(), frame);
  EXPECT_EQ(frame.size(), QSize(around.width(), around.height()));

  // Painted inverted and dotted on the outline only.
  const QImage shown = view->viewport()->grab().toImage();
  int changed_on_top = 0;
  for (int x = frame.left(); x < frame.right(); ++x)
    if (shown.pixel(x, frame.top()) != before.pixel(x, frame.top())) ++changed_on_top;
  EXPECT_GT(changed_on_top, frame.width() / 5);
  EXPECT_LT(changed_on_top, frame.width()) << "dotted";
  EXPECT_EQ(shown.pixel(frame.center()), before.pixel(frame.center()));
  EXPECT_EQ(shown.pixel(frame.left() + 2, frame.top() - 2), before.pixel(frame.left() + 2, frame.top() - 2));

  // It follows the pointer and the keys; the same place and keys change nothing.
  EXPECT_EQ(move_to(on_plot(150, 60), Qt::ControlModifier), Qt::CopyAction);
  EXPECT_EQ(hosted.feedback(), frame_at(150, 60));
  EXPECT_EQ(move_to(on_plot(150, 60), Qt::ControlModifier), Qt::CopyAction);
  EXPECT_EQ(hosted.feedback(), frame_at(150, 60));

  // Beside the plot the worksheet's outline takes over; back over it, the frame returns.
  EXPECT_EQ(move_to(at({50, 600}), Qt::NoModifier), Qt::MoveAction);
  EXPECT_TRUE(hosted.feedback().isEmpty());
  EXPECT_TRUE(view->drop_target().dragging());
  EXPECT_EQ(move_to(on_plot(100, 120), Qt::NoModifier), Qt::MoveAction);
  EXPECT_EQ(hosted.feedback(), frame);
  QDragLeaveEvent left;
  QApplication::sendEvent(view->viewport(), &left);
  EXPECT_TRUE(hosted.feedback().isEmpty());
  EXPECT_EQ(view->viewport()->grab().toImage().pixel(frame.left(), frame.top()), before.pixel(frame.left(), frame.top()));

  // A drop takes the frame away; data the plot refuses shows none.
  EXPECT_EQ(drop_at(*mime, on_plot(100, 120)), Qt::MoveAction);
  desk::end_region_drag(*doc, Qt::MoveAction);
  EXPECT_TRUE(hosted.feedback().isEmpty());
  EXPECT_EQ(annotation_count(), 1);
  QMimeData words;
  words.setText(QStringLiteral("words"));
  QDragEnterEvent refused(on_plot(100, 120), Qt::CopyAction, &words, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &refused);
  EXPECT_TRUE(hosted.feedback().isEmpty());
  QApplication::sendEvent(view->viewport(), &left);
}

// Marked regions copied in the worksheet carry their picture: the plot's Paste takes them as
// regions, and the worksheet still pastes them as regions.
TEST_F(PlotDropsInWorksheet, CopiedRegionsPasteOntoThePlot) {
  TextRegion* text = add_text("copied", 400);
  mark(text);
  shpRect around;
  ASSERT_NE(doc->core()->get_marked_regions_box(around), 0);
  ASSERT_TRUE(copy_to_clipboard(*doc->core()));
  const std::shared_ptr<const ClipDataSource> copied = read_from_host_clipboard(application_host().clipboard());
  ASSERT_NE(copied, nullptr);
  const plot3d::AnnotationData offered = desk::control_drop_data(*copied);
  ASSERT_TRUE(offered.contains("Regions"));
  ASSERT_TRUE(offered.contains("CF_DIB"));
  const std::vector<uint8_t>& dib = offered.at("CF_DIB");
  ASSERT_GE(dib.size(), 40u);
  EXPECT_EQ(dib[4] | dib[5] << 8, around.width());
  EXPECT_EQ(dib[8] | dib[9] << 8, around.height());

  ASSERT_TRUE(choose_at(60, 70, "Paste onto Plot"));
  EXPECT_EQ(annotation_count(), 1);
  EXPECT_EQ(region_count(), 2) << "a copy leaves the regions";
  record_drags_out();
  ASSERT_TRUE(annotation_at(62, 72));
  EXPECT_EQ(dragged_out.back().at("Regions"), offered.at("Regions")) << "the annotation keeps the regions";
  EXPECT_FALSE(annotation_at(62 + around.width() + 2, 72)) << "the picture's own width";

  const ClipDataObject data(copied);
  doc->core()->set_current_region(nullptr);
  doc->core()->unmark_regions();
  doc->core()->selection().reset();
  doc->core()->move_limbo_cursor({40, 560}, 0);
  EXPECT_EQ(paste_data_at_cursor(*doc->core(), data), kPasteRegionsFormat);
}

// An equation dragged whole (its cursor on a calculation) is drawn for the plot as it lies in the
// worksheet; the plot's own equation dragged whole stays with the worksheet.
TEST_F(PlotDropsInWorksheet, AnEquationDraggedWholeBecomesAnAnnotationWithItsPicture) {
  auto* twice = RegionObj<eqRegion>::create();
  twice->set_expression(tree_text::parse_tree("(COMPUTE (TIMES 2 3) _)"));
  twice->setBox(shpBox(40, 420, 120, 436, 40, 432));
  doc->core()->insert_region(twice, 1, true, false);
  doc->core()->set_current_region(twice);
  twice->setCurrentNode(twice->topNode());
  const shpBox box = twice->getBox();
  plot3d::AnnotationData carried;
  const auto runner = [&](std::unique_ptr<QMimeData> data, Qt::DropActions) {
    carried = desk::control_drop_data(*data);
    return drop_at(*data, on_plot(100, 120));
  };
  ASSERT_TRUE(desk::run_equation_drag(*doc, *twice, {5, 5}, runner));
  EXPECT_TRUE(carried.contains("Equation Region"));
  EXPECT_EQ(annotation_count(), 1);
  EXPECT_EQ(region_count(), 1) << "moved onto the plot";

  record_drags_out();
  click(on_plot(200, 200));
  ASSERT_TRUE(annotation_at(100, 120));
  const plot3d::AnnotationData& out = dragged_out.back();
  ASSERT_TRUE(out.contains("CF_DIB"));
  const std::vector<uint8_t>& dib = out.at("CF_DIB");
  EXPECT_EQ(dib[4] | dib[5] << 8, box.width());
  EXPECT_EQ(dib[8] | dib[9] << 8, box.height());

  // The plot's own region dragged whole is the worksheet's to place.
  DragSourceRecord& source = drag_source();
  source.document = doc->core();
  source.whole_region = eq;
  const std::unique_ptr<QMimeData> own(
      desk::plot3d_mime_data({{"Equation Region", {0xD0, 0xCF, 1}}, {"CF_DIB", small_dib()}}));
  Qt::DropAction action = Qt::IgnoreAction;
  EXPECT_FALSE(view->hosted_drop().enter(*own, on_plot(100, 120), Qt::NoModifier, action));
  source.whole_region = add_text("another", 600);
  EXPECT_TRUE(view->hosted_drop().enter(*own, on_plot(100, 120), Qt::NoModifier, action));
  EXPECT_EQ(action, Qt::MoveAction);
  view->hosted_drop().leave();
  reset_drag_source();
}

// The picture of a part of the worksheet: its size, rows bottom first, opaque; nothing for an
// empty part or one too large.
TEST_F(PlotDropsInWorksheet, RegionPicturesAreDrawnWithinLimits) {
  const shpBox box = add_text("drawn", 400)->getBox();
  const std::vector<uint8_t> dib = document_area_dib(*doc->core(), box);
  ASSERT_EQ(dib.size(), 40u + static_cast<size_t>(box.width()) * box.height() * 4);
  EXPECT_EQ(dib[4] | dib[5] << 8, box.width());
  EXPECT_EQ(dib[8] | dib[9] << 8, box.height());
  EXPECT_EQ(dib[14], 32);
  std::set<uint32_t> colours;
  for (size_t at = 40; at < dib.size(); at += 4) {
    EXPECT_EQ(dib[at + 3], 0xFF);
    colours.insert(static_cast<uint32_t>(dib[at] | dib[at + 1] << 8 | dib[at + 2] << 16));
  }
  EXPECT_GT(colours.size(), 1u) << "the text is drawn";
  for (const shpRect& r : {shpRect(0, 0, 0, 10), shpRect(0, 0, 16385, 1), shpRect(0, 0, 4097, 4097)})
    EXPECT_TRUE(document_area_dib(*doc->core(), r).empty()) << r.width() << "x" << r.height();
  EXPECT_TRUE(marked_regions_dib(*doc->core()).empty()) << "nothing marked";
}

}  // namespace
