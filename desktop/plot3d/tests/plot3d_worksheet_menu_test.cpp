// A 3-D plot hosted in a worksheet window: a right click offers the plot's own menu, and its
// items work through the window: Properties opens the plot's sheet and applies it, Export asks
// for the file and writes it, the option commands change the plot; the plot region repaints.
// Escape while the plot draws asks whether to stop.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/busy_section.h"
#include "desktop/accept_file_dialog.h"
#include "desktop/plot3d_bitmap_dialog.h"
#include "desktop/plot3d_general_page_view.h"
#include "desktop/plot3d_property_sheet.h"
#include "desktop/plot3d_window_services.h"
#include "desktop/tessary_view.h"
#include "desktop/test_app.h"
#include "desktop/when_modal.h"
#include "lwfc/control_interfaces.h"
#include "platform/bstr.h"
#include "platform/class_table.h"
#include "platform/dispatch.h"
#include "platform/message_texts.h"
#include "platform/registry.h"
#include "platform/safearray.h"
#include "sheetcore/application_host.h"
#include "sheetcore/site_services.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "testsupport/scoped_home.h"
#include "tree_text.h"

#include "plot_in_equation.h"

namespace {

using desk::testing::accept_file;
using desk::testing::when_modal;

constexpr DISPID kRotationId = 5, kShowBorderId = 33, kAddSurfaceId = 73;

bool set_show_export_menu(uint32_t on) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\3-D Plot", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  const LONG status = RegSetValueExA(key, "ShowExportMenu", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

class PlotInWorksheet : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    docDocumentView::reset_views();
    reset_busy_state();
    ASSERT_TRUE(set_show_export_menu(1));
    desk::install_plot3d_window_services(*application_host().site_services());
    folder = std::filesystem::temp_directory_path() / ("plot3d_worksheet_menu_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    doc = std::make_unique<CTessaryDoc>(true, false);
    eq = plot3d_testing::host_plot_in_equation(*doc, plot);
    ASSERT_NE(eq, nullptr) << "the 3-D plot module is not registered";
    ASSERT_TRUE(SUCCEEDED(plot->control()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.ReleaseAndGetAddressOf()))));
    add_bowl();

    view = std::make_unique<CTessaryView>(doc.get());
    view->resize(800, 600);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    view->setFocus();
    view->viewport()->installEventFilter(&paints);
  }
  void TearDown() override {
    view.reset();
    dispatch.Reset();
    doc.reset();
    desk::remove_plot3d_window_services(*application_host().site_services());
    docDocumentView::reset_views();
    reset_busy_state();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // A bowl of 16 x 16 heights handed to the plot as a script would.
  // A value typed into a spin box of a page view.
  static void type_value(QDoubleSpinBox* spin, double value) {
    spin->setValue(value);
    Q_EMIT spin->editingFinished();
  }
  // The rotation once the plot was clicked (and so activated) in the window.
  double rotation_after_activation() {
    if (QMenu* menu = right_click()) menu->close();
    return get(kRotationId);
  }
  void add_bowl() {
    SAFEARRAYBOUND bounds[2] = {{16, 0}, {16, 0}};
    ts::Variant grid;
    grid.vt = VT_ARRAY | VT_R8;
    grid.parray = SafeArrayCreate(VT_R8, 2, bounds);
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(grid.parray, &data), S_OK);
    for (int k = 0; k < 256; ++k) static_cast<double*>(data)[k] = (k % 16 - 8) * (k % 16 - 8) + (k / 16 - 8) * (k / 16 - 8);
    SafeArrayUnaccessData(grid.parray);
    DISPPARAMS params{&grid, nullptr, 1, 0};
    ts::Variant r;
    EXCEPINFO e{};
    uint32_t arg = 0;
    ASSERT_EQ(dispatch->Invoke(kAddSurfaceId, IID_NULL, 0, DISPATCH_METHOD, &params, &r, &e, &arg), S_OK);
  }
  double get(DISPID id) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ts::Variant r;
    EXCEPINFO e{};
    uint32_t arg = 0;
    EXPECT_EQ(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &r, &e, &arg), S_OK);
    EXPECT_EQ(r.change_type(VT_R8), S_OK);
    return r.dblVal;
  }
  // The viewport point at x, y of the plot as it is laid out now.
  QPoint on_plot(int x, int y) const {
    auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(eq->expression())));
    const shpBox placed = item->getBox();
    const shpPoint doc_point = eq->getBox().UL() + shpPoint(placed.left() + x, placed.top() + y);
    const shpPoint w = view->core_view().doc_to_window(doc_point);
    return {w.x, w.y};
  }
  void click(QPoint at) {
    QWidget* target = view->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
  }
  // Right click on the plot: the popup menu shown, null when none opened.
  QMenu* right_click() {
    const QPoint at = on_plot(120, 120);
    click(at);
    QWidget* target = view->viewport();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &e);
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
  // Right click, then the item of that text chosen; false when the menu lacks it.
  bool choose(const QString& text) {
    QMenu* menu = right_click();
    QAction* action = find_action(menu, text);
    if (action == nullptr) {
      if (menu != nullptr) menu->close();
      return false;
    }
    menu->close();
    action->trigger();
    return true;
  }
  bool repainted_since(int before) {
    return QTest::qWaitFor([&] { return paints.count > before; }, 2000);
  }

  struct PaintCounter : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++count;
      return false;
    }
    int count = 0;
  };

  ts::testing::ScopedHome home{TS_BUILD_HOME};
  std::filesystem::path folder;
  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
  CLWItem* plot = nullptr;
  eqRegion* eq = nullptr;
  ts::ComPtr<IDispatch> dispatch;
  PaintCounter paints;
};

TEST_F(PlotInWorksheet, RightClickOffersThePlotsOwnCommands) {
  QMenu* menu = right_click();
  ASSERT_NE(menu, nullptr);
  for (const char* text : {"Lighting", "Fog", "Corner Axes", "Perimeter Axes", "No Axes", "Perspective", "Show Box",
                           "Show Border", "3-D Plot Format...", "&Export ..."})
    EXPECT_NE(find_action(menu, text), nullptr) << text;
  menu->close();
}

// A script's AboutBox on a worksheet plot: the window shows the plot's About box, naming the
// control and its version, until the user closes it.
TEST_F(PlotInWorksheet, AboutBoxShowsThePlotsAboutBox) {
  QString title, text;
  when_modal<QMessageBox>([&](QMessageBox& box) {
    title = box.windowTitle();
    text = box.text();
    box.accept();
  });
  ts::Bstr name("AboutBox");
  OLECHAR* names[] = {name.get()};
  DISPID id = 0;
  ASSERT_EQ(dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  ts::Variant r;
  EXCEPINFO e{};
  uint32_t arg = 0;
  EXPECT_EQ(dispatch->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &r, &e, &arg), S_OK);
  EXPECT_EQ(title, QString::fromUtf8(Msg("Plot3DAboutCaption")));
  EXPECT_EQ(text, QStringLiteral("3-D Plot Control\nVersion " TS_PROGRAM_VERSION_TEXT));
}

TEST_F(PlotInWorksheet, PropertiesOpensTheSheetAndOkAppliesToThePlot) {
  rotation_after_activation();
  doc->core()->document_changed(0);
  bool shown = false;
  when_modal<desk::Plot3DPropertySheet>([&](desk::Plot3DPropertySheet& sheet) {
    shown = true;
    EXPECT_EQ(sheet.tabs()->count(), 9);
    auto* general = qobject_cast<desk::Plot3DGeneralPageView*>(sheet.tabs()->currentWidget());
    ASSERT_NE(general, nullptr);
    type_value(general->angle(0), 75);
    sheet.accept();
  });
  const int before = paints.count;
  ASSERT_TRUE(choose("3-D Plot Format..."));
  EXPECT_TRUE(shown);
  EXPECT_NEAR(get(kRotationId), 75.0, 1e-4);
  EXPECT_TRUE(repainted_since(before));
  EXPECT_TRUE(doc->core()->is_changed()) << "the worksheet is to be saved again";
}

TEST_F(PlotInWorksheet, CancelledSheetLeavesThePlotAndApplyKeepsTheSheetOpen) {
  const double before = rotation_after_activation();
  when_modal<desk::Plot3DPropertySheet>([&](desk::Plot3DPropertySheet& sheet) {
    auto* general = qobject_cast<desk::Plot3DGeneralPageView*>(sheet.tabs()->currentWidget());
    ASSERT_NE(general, nullptr);
    type_value(general->angle(0), 20);
    sheet.reject();
  });
  ASSERT_TRUE(choose("3-D Plot Format..."));
  EXPECT_NEAR(get(kRotationId), before, 1e-9);

  when_modal<desk::Plot3DPropertySheet>([&](desk::Plot3DPropertySheet& sheet) {
    auto* general = qobject_cast<desk::Plot3DGeneralPageView*>(sheet.tabs()->currentWidget());
    ASSERT_NE(general, nullptr);
    type_value(general->angle(0), 30);
    sheet.apply_button()->click();
    EXPECT_NEAR(get(kRotationId), 30.0, 1e-4);  // applied while the sheet stays
    EXPECT_TRUE(sheet.isVisible());
    sheet.reject();
  });
  ASSERT_TRUE(choose("3-D Plot Format..."));
  EXPECT_NEAR(get(kRotationId), 30.0, 1e-4);
}

// The export's file from the save dialog: the chosen kind's extension is appended to a name
// without one, and the file is that kind's.
struct ExportCase {
  int filter;  // 0 VRML, 1 EPS, 2 POV-Ray, 3 bitmap
  const char* name;
  const char* written;
  const char* starts;
};

class PlotExportFromMenu : public PlotInWorksheet, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(PlotExportFromMenu, SaveDialogChoosesTheFileAndKind) {
  const ExportCase c = GetParam();
  const std::string chosen = (folder / c.name).string();
  when_modal<QFileDialog>([&](QFileDialog& dialog) {
    dialog.selectNameFilter(dialog.nameFilters().at(c.filter));
    if (c.filter == 3) when_modal<desk::Plot3DBitmapDialog>([](desk::Plot3DBitmapDialog& d) { d.accept(); });
    EXPECT_TRUE(accept_file(dialog, QString::fromStdString(chosen)));
  });
  ASSERT_TRUE(choose("&Export ..."));
  const auto written = folder / c.written;
  ASSERT_TRUE(std::filesystem::exists(written)) << written;
  std::ifstream in(written, std::ios::binary);
  std::string head(std::strlen(c.starts), '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  EXPECT_EQ(head, c.starts);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlotExportFromMenu,
                         ::testing::Values(ExportCase{0, "scene", "scene.wrl", "#VRML V1.0 ascii"},
                                           ExportCase{1, "scene", "scene.eps", "%!PS-Adobe"},
                                           ExportCase{2, "scene.txt", "scene.txt", "#version"},
                                           ExportCase{3, "scene", "scene.bmp", "BM"}));

TEST_F(PlotInWorksheet, CancelledExportWritesNothing) {
  when_modal<QFileDialog>([&](QFileDialog& dialog) {
    dialog.selectFile(QString::fromStdString((folder / "never").string()));
    static_cast<QDialog&>(dialog).reject();
  });
  ASSERT_TRUE(choose("&Export ..."));
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Exports in a row, every kind twice, each chosen with a click in the menu as the user chooses
// it: the menu whose command ran the export dialog (an event loop of its own) is still there
// when its click has been handled, and goes when the next menu opens; every file is written.
TEST_F(PlotInWorksheet, ExportsChosenByClicksInTheMenuOneAfterAnother) {
  QPointer<QMenu> earlier;
  int n = 0;
  const std::array filters = {0, 1, 2, 2, 3, 0, 1, 3};
  for (int filter : filters) {
    QMenu* menu = right_click();
    ASSERT_NE(menu, nullptr);
    if (earlier) EXPECT_TRUE(earlier.isNull()) << "the earlier menu went when this one opened";
    QAction* action = find_action(menu, "&Export ...");
    ASSERT_NE(action, nullptr);
    const std::string chosen = (folder / ("turn" + std::to_string(n++))).string();
    when_modal<QFileDialog>([&](QFileDialog& dialog) {
      dialog.selectNameFilter(dialog.nameFilters().at(filter));
      if (filter == 3) when_modal<desk::Plot3DBitmapDialog>([](desk::Plot3DBitmapDialog& d) { d.accept(); });
      EXPECT_TRUE(accept_file(dialog, QString::fromStdString(chosen)));
    });
    QPointer<QMenu> guard(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 2000));
    ASSERT_FALSE(guard.isNull()) << "the menu is not deleted under its own click";
    earlier = guard;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
            static_cast<std::ptrdiff_t>(filters.size()));
}

// Takes the picture a control draws on a screen zoomed by `zoom`.
class ZoomedPictureCanvas final : public ILWCanvas {
 public:
  explicit ZoomedPictureCanvas(double z) : zoom_(z) {}
  void FillRect(const LWRect&, uint32_t) override {}
  void FrameRect(const LWRect&, uint32_t) override {}
  void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void Text(int32_t, int32_t, const char*, uint32_t) override {}
  bool Picture(const LWRect&, const uint8_t* rgbx, int32_t w, int32_t h) override {
    image = QImage(rgbx, w, h, w * 4, QImage::Format_RGBX8888).copy();
    return true;
  }
  double Zoom() const override { return zoom_; }
  QImage image;

 private:
  double zoom_;
};

// Pixels of the picture's inside (a margin of `inset` left out) dark enough to be axis lines,
// ticks and numbers.
int dark_pixels(const QImage& image, int inset) {
  int n = 0;
  for (int y = inset; y < image.height() - inset; ++y)
    for (int x = inset; x < image.width() - inset; ++x) n += qGray(image.pixel(x, y)) < 70;
  return n;
}

// The plot on the worksheet at 50%, 100% and 200%: the window shows the plot's own picture at
// its device pixels, so its axes and tick numbers keep their one-pixel strokes instead of
// spreading into bands and blobs. The window's pictures are kept in plot3d_zoom/ of the test's
// folder.
TEST_F(PlotInWorksheet, ZoomedWindowShowsThePlotsPictureAtItsPixels) {
  const std::filesystem::path kept = std::filesystem::current_path() / "plot3d_zoom";
  std::filesystem::create_directories(kept);
  ts::ComPtr<ILWViewControl> face;
  ASSERT_TRUE(SUCCEEDED(plot->control()->QueryInterface(ILWViewControl::iid, reinterpret_cast<void**>(face.ReleaseAndGetAddressOf()))));
  for (int zoom : {50, 100, 200}) {
    SCOPED_TRACE(zoom);
    view->set_zoom(zoom);
    const int before = paints.count;
    view->viewport()->update();
    ASSERT_TRUE(repainted_since(before));
    QApplication::processEvents();
    const QImage shown = view->viewport()->grab().toImage();
    const QPoint a = on_plot(0, 0), b = on_plot(240, 240);
    const QImage plot_shown = shown.copy(QRect(a, b - QPoint(1, 1)));
    ASSERT_FALSE(plot_shown.isNull());
    plot_shown.save(QString::fromStdString((kept / ("zoom-" + std::to_string(zoom) + ".png")).string()));
    ZoomedPictureCanvas canvas(zoom / 100.0);
    const LWRect bounds{0, 0, 240, 240};
    ASSERT_EQ(face->Draw(&canvas, &bounds), S_OK);
    ASSERT_FALSE(canvas.image.isNull());
    EXPECT_NEAR(canvas.image.width(), plot_shown.width(), 2);
    const int inset = plot_shown.width() / 10;  // the border and what lies under the plot left out
    const int own = dark_pixels(canvas.image, inset), on_screen = dark_pixels(plot_shown, inset);
    ASSERT_GT(own, 50);
    EXPECT_NEAR(on_screen, own, own / 5 + 20) << "dark pixels in the window against the plot's own picture";
  }
}

TEST_F(PlotInWorksheet, OptionCommandChangesThePlotAndRepaints) {
  ASSERT_NE(get(kShowBorderId), 0.0);
  const int before = paints.count;
  ASSERT_TRUE(choose("Show Border"));
  EXPECT_EQ(get(kShowBorderId), 0.0);
  EXPECT_TRUE(repainted_since(before));
  ASSERT_TRUE(choose("Show Border"));
  EXPECT_NE(get(kShowBorderId), 0.0);
}

// Escape waiting while the plot draws in the worksheet: the window asks whether to stop; OK
// stops the drawing and the plot's region shows the message, Cancel lets the drawing finish.
class PlotInterruptInWorksheet : public PlotInWorksheet {
 protected:
  // Answers every question of the window with `button`, keeping what it asked.
  void answer_prompts(QMessageBox::StandardButton button) {
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible()) return;
      ++prompts;
      caption = box->windowTitle();
      question = box->text();
      box->button(button)->click();
    });
    answerer.start();
  }
  // What the plot draws of its face (filled rectangles); with `escape`, Escape waits in the
  // queue when the plot starts drawing, and the window's services are fresh, so that their
  // first look at the queue is not skipped as too soon after an earlier paint's.
  struct FaceRecord final : ILWCanvas {
    void FillRect(const LWRect& r, uint32_t colour) override { fills.push_back({r.left, r.top, r.right, r.bottom, colour}); }
    void FrameRect(const LWRect&, uint32_t) override {}
    void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
    void Text(int32_t, int32_t, const char*, uint32_t) override {}
    std::vector<std::array<int64_t, 5>> fills;
  };
  std::vector<std::array<int64_t, 5>> draw(bool escape) {
    if (escape) {
      desk::remove_plot3d_window_services(*application_host().site_services());
      desk::install_plot3d_window_services(*application_host().site_services());
      QCoreApplication::postEvent(view->viewport(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
    ts::ComPtr<ILWViewControl> face;
    EXPECT_EQ(plot->control()->QueryInterface(ILWViewControl::iid, reinterpret_cast<void**>(face.ReleaseAndGetAddressOf())), S_OK);
    FaceRecord canvas;
    const LWRect bounds{0, 0, 240, 240};
    EXPECT_EQ(face->Draw(&canvas, &bounds), S_OK);
    return canvas.fills;
  }
  // The picture without the window's services (so nothing is asked), then with them again.
  std::vector<std::array<int64_t, 5>> undisturbed() {
    desk::remove_plot3d_window_services(*application_host().site_services());
    auto image = draw(false);
    desk::install_plot3d_window_services(*application_host().site_services());
    return image;
  }
  std::string region_message() const {
    const void* owner = nullptr;
    const char* text = nullptr;
    int x = 0, y = 0;
    return eq->getErrorInfo(owner, text, x, y) && text != nullptr ? Msg(text) : "";
  }

  QTimer answerer;
  int prompts = 0;
  QString caption, question;
};

TEST_F(PlotInterruptInWorksheet, OkStopsTheDrawingAndTheRegionShowsTheMessage) {
  answer_prompts(QMessageBox::Ok);
  draw(true);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(caption, "3-D Plot");
  EXPECT_EQ(question, "Interrupt Rendering");
  EXPECT_TRUE(eq->erron());
  EXPECT_EQ(region_message(), "The drawing of the 3-D plot was interrupted.");
}

TEST_F(PlotInterruptInWorksheet, CancelLetsTheDrawingFinish) {
  const auto whole = undisturbed();
  answer_prompts(QMessageBox::Cancel);
  const auto drawn = draw(true);
  EXPECT_EQ(prompts, 1);
  EXPECT_FALSE(eq->erron());
  EXPECT_TRUE(drawn == whole) << "the plot drawn in full";
}

TEST_F(PlotInterruptInWorksheet, WithoutEscapeNothingIsAsked) {
  const auto whole = undisturbed();
  answer_prompts(QMessageBox::Ok);
  EXPECT_TRUE(draw(false) == whole);
  EXPECT_EQ(prompts, 0);
  EXPECT_FALSE(eq->erron());
}

}  // namespace
