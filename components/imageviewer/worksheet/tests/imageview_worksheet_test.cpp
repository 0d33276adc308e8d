// The image viewer hosted in a worksheet equation: the engine feeds it a worksheet matrix, its
// picture's values come back into the worksheet, it draws the picture, and it is saved and
// reopened with its settings.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controlbase/property_sheet_model.h"
#include "draw_testing/recording_context.h"
#include "imageviewer/bitmap_block.h"
#include "lwfc/control_interfaces.h"
#include "platform/com_object.h"
#include "platform/imageview_windows.h"
#include "platform/picture_clipboard.h"
#include "sheetcore/site_services.h"
#include "values/engine_server.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_services.h"

namespace {

constexpr const char* kImageviewProgId = "Orvantis.PictureCtrl.1";

class ImageviewWorksheet : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = attach_application_host(&host_);
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->engine(), nullptr);
  }
  void TearDown() override {
    doc.reset();
    attach_application_host(previous_);
  }
  eqRegion* math(int y, const char* text) { return sheet_testing::add_equation(*doc, y, text); }
  eqRegion* component(int y, const char* outputs, const char* inputs, CLWItem* control) {
    return sheet_testing::add_component(*doc, framework, y, outputs, inputs, control);
  }
  static std::string shown(eqRegion* eq) { return sheet_testing::shown_answer(eq); }
  static std::string error_text(eqRegion* eq) { return sheet_testing::error_text(eq); }
  static CLWEqItem* item_in(const eqRegion* eq) { return sheet_testing::component_item(eq); }
  std::vector<eqRegion*> equations() const { return sheet_testing::equations(*doc); }
  static std::string property(const CLWItem* item, const char* name) {
    void* found = nullptr;
    if (item == nullptr || item->control() == nullptr || FAILED(item->control()->QueryInterface(ILWProperties::iid, &found)))
      return "<no control>";
    auto* props = static_cast<ILWProperties*>(found);
    std::string value;
    if (FAILED(props->GetProperty(name, &value))) value = "<unknown>";
    props->Release();
    return value;
  }
  // A viewer (greyscale unless told: radio 0 greyscale, 1 RGB) whose pixel output hands back
  // the whole picture.
  static CLWItem* viewer(const char* input_model = "0", const char* output_model = "0") {
    CLWItem* control = CLWItem::host_control(kImageviewProgId);
    if (control == nullptr) return nullptr;
    PropertySheetModel sheet({ts::ComPtr<IUnknown>(control->control())});
    if (!sheet.load()) return nullptr;
    sheet.set_value(0, 0, "1");  // output picture
    sheet.set_value(0, 2, input_model);
    sheet.set_value(0, 3, output_model);
    if (!sheet.apply()) return nullptr;
    control->set_property("MouseAction", "4");
    return control;
  }

  HeadlessApplicationHost host_;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;

 private:
  ApplicationHost* previous_ = nullptr;
};

TEST_F(ImageviewWorksheet, AMatrixIsShownDrawnSavedAndReopened) {
  math(40, "(DEFINE M (MATRIX 2 3 0 50 100 150 200 300))");
  CLWItem* control = viewer();
  ASSERT_NE(control, nullptr);
  eqRegion* comp = component(80, "P", "M", control);
  eqRegion* show = math(160, "(COMPUTE P _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  const std::string values = shown(show);
  // The picture's bytes: 300 wraps to 44.
  EXPECT_NE(values.find("44"), std::string::npos) << values;
  EXPECT_NE(values.find("150"), std::string::npos) << values;
  EXPECT_EQ(values.find("300"), std::string::npos) << values;
  // The control took the picture's size and draws its grey levels.
  CLWEqItem* item = item_in(comp);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->component_item()->size(), shpPoint(3, 2));
  RecordingContext screen;
  item->show(&screen);
  EXPECT_FALSE(screen.ops.empty());

  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  doc->write(*file, nullptr, 31100);
  file->Rewind();
  doc = std::make_unique<docDocument>(true, &framework);
  doc->read(*file, nullptr);
  const std::vector<eqRegion*> read = equations();
  ASSERT_EQ(read.size(), 3u);
  CLWEqItem* again = item_in(read[1]);
  eqRegion* shown_again = read[2];
  ASSERT_NE(again, nullptr);
  ASSERT_TRUE(again->component_item()->hosts_control());
  EXPECT_EQ(property(again->component_item(), "PixelOutput"), "1");
  EXPECT_EQ(property(again->component_item(), "MouseAction"), "4");
  EXPECT_EQ(property(again->component_item(), "InputModel"), "0");
  doc->Recalculate();
  ASSERT_NE(shown_again, nullptr);
  EXPECT_EQ(shown(shown_again), values);
}

// The program's clipboard of pictures, held in memory.
class MemoryPictureClipboard final : public ts::ComObject<MemoryPictureClipboard, IPictureClipboard> {
 public:
  HRESULT SetBitmap(const uint8_t* block, uint32_t size) override {
    held.assign(block, block + size);
    return S_OK;
  }
  HRESULT GetBitmap(std::vector<uint8_t>* block) override {
    *block = held;
    return held.empty() ? S_FALSE : S_OK;
  }
  HRESULT HasBitmap() override { return held.empty() ? S_FALSE : S_OK; }
  std::vector<uint8_t> held;
};

// Runs the command of the control's context menu that shows `text`.
void run_menu_command(CLWItem* item, const std::string& text) {
  void* found = nullptr;
  ASSERT_EQ(item->control()->QueryInterface(ILWContextMenu::iid, &found), S_OK);
  ts::ComPtr<ILWContextMenu> menu;
  menu.Attach(static_cast<ILWContextMenu*>(found));
  LWMenu merged;
  ASSERT_EQ(menu->QueryContextMenu(&merged, 0, 0, 100, 0), S_OK);
  for (size_t k = 0; k < merged.size(); ++k)
    if (merged[k].kind == LWMenuItem::command && merged[k].text == text) {
      ASSERT_TRUE(merged[k].enabled);
      LWCommandInfo info{};
      info.command = static_cast<uint32_t>(k);
      ASSERT_EQ(menu->InvokeCommand(&info), S_OK);
      return;
    }
  FAIL() << "no command " << text;
}

// The worksheet engine's working folder, where relative file names are found.
void set_worksheet_folder(docDocument& doc, const std::string& folder) {
  void* found = nullptr;
  ASSERT_NE(doc.engine(), nullptr);
  ASSERT_EQ(doc.engine()->QueryInterface(IBuiltIn::iid, &found), S_OK);
  auto* builtins = static_cast<IBuiltIn*>(found);
  builtins->put_CWD((folder + "/").c_str());
  builtins->Release();
}

// A 24-bit BMP file of the picture.
void write_bmp(const std::string& path, const imageviewer::Picture& picture) {
  const std::vector<uint8_t> block = imageviewer::write_bitmap_block(picture, false);
  const uint32_t size = 14 + static_cast<uint32_t>(block.size()), offset = 14 + 40;
  const uint8_t head[14] = {'B', 'M', static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size >> 16),
                            static_cast<uint8_t>(size >> 24), 0, 0, 0, 0, static_cast<uint8_t>(offset), 0, 0, 0};
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(head, 1, sizeof head, f);
  std::fwrite(block.data(), 1, block.size(), f);
  std::fclose(f);
}

TEST_F(ImageviewWorksheet, AFileNameIsReadAsAColourPictureFromTheWorksheetsFolder) {
  char name[] = "/tmp/imageview-sheet-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  const std::string folder = name;
  struct Cleanup {
    std::string path;
    ~Cleanup() { std::filesystem::remove_all(path); }
  } cleanup{folder};
  set_worksheet_folder(*doc, folder);
  imageviewer::Picture picture;
  ASSERT_TRUE(picture.create(2, 2, 24));
  picture.set_colour(0, 0, imageviewer::rgb(250, 0, 0));
  picture.set_colour(1, 0, imageviewer::rgb(0, 120, 0));
  picture.set_colour(0, 1, imageviewer::rgb(0, 0, 60));
  picture.set_colour(1, 1, imageviewer::rgb(10, 20, 30));
  write_bmp(folder + "/picture.bmp", picture);
  CLWItem* control = viewer("1", "1");
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->set_property("MouseAction", "3"));  // the point, at (0, 0) until clicked
  eqRegion* comp = component(80, "P", "\"picture.bmp\"", control);
  eqRegion* show = math(160, "(COMPUTE P _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  // The picture read and shown in colour, 2 x 2: the point's red, green and blue come back.
  CLWEqItem* item = item_in(comp);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->component_item()->size(), shpPoint(2, 2));
  EXPECT_EQ(shown(show), "(PARENS - [250 0 0])");

  // A name without a file is the reader's error at the component.
  CLWItem* other = viewer("1", "1");
  ASSERT_NE(other, nullptr);
  eqRegion* missing = component(240, "Q", "\"missing.bmp\"", other);
  doc->Recalculate();
  EXPECT_NE(error_text(missing), "");
}

TEST_F(ImageviewWorksheet, APictureIsCopiedAndPastedThroughTheProgramsClipboard) {
  ts::ComPtr<MemoryPictureClipboard> clipboard = ts::make_com<MemoryPictureClipboard>();
  host_.site_services()->offer(IPictureClipboard::iid, clipboard.Get());
  // A viewer fed by a matrix copies nothing without a selection tool.
  math(40, "(DEFINE M (MATRIX 2 3 0 50 100 150 200 250))");
  CLWItem* fed = viewer();
  ASSERT_NE(fed, nullptr);
  component(80, "P", "M", fed);
  doc->Recalculate();
  ASSERT_TRUE(fed->set_property("MouseAction", "1"));
  run_menu_command(fed, "Copy");
  EXPECT_TRUE(clipboard->held.empty());
  // A viewer without an input takes the picture from the clipboard, and its outputs follow.
  imageviewer::Picture picture;
  ASSERT_TRUE(picture.create(3, 1, 24));
  picture.set_colour(0, 0, imageviewer::rgb(30, 30, 30));
  picture.set_colour(1, 0, imageviewer::rgb(60, 60, 60));
  picture.set_colour(2, 0, imageviewer::rgb(90, 90, 90));
  clipboard->held = imageviewer::write_bitmap_block(picture, false);
  CLWItem* standalone = CLWItem::host_control(kImageviewProgId);
  ASSERT_NE(standalone, nullptr);
  {
    PropertySheetModel sheet({ts::ComPtr<IUnknown>(standalone->control())});
    ASSERT_TRUE(sheet.load());
    sheet.set_value(0, 0, "1");  // output picture
    sheet.set_value(0, 3, "0");  // greyscale output
    sheet.set_value(0, 4, "1");  // no input
    ASSERT_TRUE(sheet.apply());
  }
  ASSERT_TRUE(standalone->set_property("MouseAction", "5"));  // a row
  eqRegion* comp = sheet_testing::add_component(*doc, framework, 160, "Q", "_", standalone, 140, component_flags::NO_INPUTS);
  eqRegion* show = math(240, "(COMPUTE Q _)");
  run_menu_command(standalone, "Paste");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  EXPECT_EQ(shown(show), "(PARENS - [30 60 90])");
  // Its whole row goes back onto the clipboard.
  clipboard->held.clear();
  run_menu_command(standalone, "Copy");
  auto copied = imageviewer::read_bitmap_block(clipboard->held, false);
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(copied->width(), 3);
  EXPECT_EQ(copied->colour(2, 0), imageviewer::rgb(90, 90, 90));
}

TEST_F(ImageviewWorksheet, AClickOnAnotherPixelCalculatesWhatUsesTheSelectionAgain) {
  math(40, "(DEFINE M (MATRIX 4 4 0 10 20 30 40 50 60 70 80 90 100 110 120 130 140 150))");
  CLWItem* control = viewer();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->set_property("MouseAction", "3"));  // point
  eqRegion* comp = component(80, "P", "M", control);
  eqRegion* show = math(160, "(COMPUTE P _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  const std::string before = shown(show);
  void* found = nullptr;
  ASSERT_EQ(control->control()->QueryInterface(ILWViewControl::iid, &found), S_OK);
  ts::ComPtr<ILWViewControl> view;
  view.Attach(static_cast<ILWViewControl*>(found));
  control->activate_control();
  // The picture is 4 x 4 pixels at zoom 1: the click at (2, 1) marks column 2 of row 1.
  view->OnWindowMessage(LWM_LBUTTONDOWN, 1, 2, 1);
  view->OnWindowMessage(LWM_LBUTTONUP, 0, 2, 1);
  doc->Recalculate();
  const std::string after = shown(show);
  EXPECT_NE(after, before);
  // Matrix element (1, 2) as a grey level: the worksheet's matrix is column-major.
  EXPECT_EQ(after, "90") << after;
}

// The program's viewer windows, answering as a user would: the colormap dialog confirmed with
// two colours over the window 0 to 100.
class AnsweringViewerWindows final : public ts::ComObject<AnsweringViewerWindows, IImageviewWindows> {
 public:
  HRESULT ToggleHistogram(IImageviewWindowOwner* o, const uint32_t*, double, double) override {
    owner = o;
    return S_OK;
  }
  HRESULT RunColormap(const uint32_t*, ImageviewColormap* values) override {
    *values = ImageviewColormap{0x000000, 0xFFFFFF, 2, 0.0, 100.0};
    return S_OK;
  }
  HRESULT ShowToolBar(IImageviewWindowOwner*, int32_t) override { return S_OK; }
  HRESULT ToolBarVisible(IImageviewWindowOwner*) override { return S_FALSE; }
  HRESULT ToolBarFeedback(IImageviewWindowOwner*, uint32_t, uint32_t) override { return S_OK; }
  HRESULT Forget(IImageviewWindowOwner* o) override {
    if (o == owner) owner = nullptr;
    return S_OK;
  }
  IImageviewWindowOwner* owner = nullptr;
};

TEST_F(ImageviewWorksheet, TheViewersWindowsSetItsColormapAndWindowAndItsOutputsFollow) {
  ts::ComPtr<AnsweringViewerWindows> windows = ts::make_com<AnsweringViewerWindows>();
  host_.site_services()->offer(IImageviewWindows::iid, windows.Get());
  math(40, "(DEFINE M (MATRIX 1 3 20 60 250))");
  CLWItem* control = CLWItem::host_control(kImageviewProgId);
  ASSERT_NE(control, nullptr);
  {
    PropertySheetModel sheet({ts::ComPtr<IUnknown>(control->control())});
    ASSERT_TRUE(sheet.load());
    sheet.set_value(0, 0, "1");  // output picture
    sheet.set_value(0, 3, "0");  // greyscale output
    ASSERT_TRUE(sheet.apply());
  }
  ASSERT_TRUE(control->set_property("MouseAction", "5"));  // a row
  eqRegion* comp = component(80, "P", "M", control);
  eqRegion* show = math(160, "(COMPUTE P _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  EXPECT_EQ(shown(show), "(PARENS - [20 60 250])");
  // Two colours over 0 to 100: levels below the middle are black, the others white.
  run_menu_command(control, "Colormap...");
  doc->Recalculate();
  EXPECT_EQ(shown(show), "(PARENS - [0 255 255])");
  // The histogram window's window reaches the viewer.
  run_menu_command(control, "Histogram...");
  ASSERT_NE(windows->owner, nullptr);
  ASSERT_EQ(windows->owner->SetWinLevel(0.0, 255.0), S_OK);
  EXPECT_EQ(property(control, "WindowMax"), "255");
}

}  // namespace
