// Colormap files against hand-built bytes, loading and saving through the control's folder
// (a module path registered in a temporary home), the viewing volume, time and getenv.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "graphics/colormap_entries.h"
#include "graphics/colormap_file.h"
#include "graphics_fixture.h"
#include "platform/registry.h"
#include "recording_backend.h"
#include "graphics/replay.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"

namespace graphics_test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> header() {
  std::vector<uint8_t> b{17};
  for (char c : std::string("Orvantis Colormap")) b.push_back(static_cast<uint8_t>(c));
  return b;
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

TEST(ColormapFile, BytesAreExactlyTheHandBuiltOnes) {
  std::vector<uint8_t> want = header();
  put32(want, 2);
  put32(want, 0x00FF8000);
  put32(want, 0x00010203);
  EXPECT_EQ(encode_colormap({0x00FF8000, 0xAA010203}), want);
  const ColormapContents c = parse_colormap(want.data(), want.size());
  EXPECT_EQ(c.status, ColormapStatus::ok);
  EXPECT_EQ(c.colors, (std::vector<uint32_t>{0x00FF8000, 0x00010203}));
}

TEST(ColormapFile, MalformedFiles) {
  std::vector<uint8_t> lower{17};
  for (char c : std::string("orvantis colormap")) lower.push_back(static_cast<uint8_t>(c));
  put32(lower, 0);
  EXPECT_EQ(parse_colormap(lower.data(), lower.size()).status, ColormapStatus::bad_header);
  std::vector<uint8_t> negative = header();
  put32(negative, 0xFFFFFFFF);
  EXPECT_EQ(parse_colormap(negative.data(), negative.size()).status, ColormapStatus::bad_count);
  std::vector<uint8_t> huge = header();
  put32(huge, 0x7FFFFFFF);  // refused before anything is reserved
  put32(huge, 1);
  EXPECT_EQ(parse_colormap(huge.data(), huge.size()).status, ColormapStatus::short_file);
  std::vector<uint8_t> no_count = header();
  EXPECT_EQ(parse_colormap(no_count.data(), no_count.size()).status, ColormapStatus::short_file);
  EXPECT_EQ(parse_colormap(nullptr, 0).status, ColormapStatus::bad_header);
}

TEST(ColormapFile, ComponentsAreClampedAndTruncated) {
  EXPECT_EQ(colormap_component(300.7), 255u);
  EXPECT_EQ(colormap_component(127.9), 127u);
  EXPECT_EQ(colormap_component(-4), 0u);
  EXPECT_EQ(colormap_component(NAN), 0u);
}

TEST(ColormapFile, NamesOfColormaps) {
  EXPECT_EQ(colormap_path("/p/", "hot"), "/p/cmaps/hot.cmp");
  EXPECT_EQ(colormap_path("/p/", "hot.cmp"), "/p/cmaps/hot.cmp.cmp");
  EXPECT_EQ(colormap_path("/p/", "/maps/warm"), "/maps/warm.cmp");
  EXPECT_EQ(colormap_path("/p/", "/maps/warm.pal"), "/maps/warm.pal");
}

// The installed registry names the control's module by its bare name: its folder is the module
// folder, never the working folder.
TEST(ColormapFile, ControlFolderOfABareModuleName) {
  ts::testing::ScopedHome home;
  const fs::path modules = fs::path(home.path()) / "lib" / "tessary";
  fs::create_directories(modules);
  std::ofstream(modules / "libplot3d.so") << "module";
  ts::testing::ScopedEnv folder("TESSARY_MODULE_DIR", modules.c_str());
  ASSERT_TRUE(ts::reg_set_string(HKEY_CLASSES_ROOT, "CLSID\\{273E49A5-02DE-11D1-9AE9-0000C008720B}\\InprocServer32",
                                 "", "libplot3d.so"));
  EXPECT_EQ(plot_control_folder(), modules.string() + "/");
}

class Colormaps : public GraphicsTest {
 protected:
  void SetUp() override {
    folder_ = fs::path(home_.path()) / "plot3d";
    fs::create_directories(folder_ / "cmaps");
    ASSERT_TRUE(ts::reg_set_string(HKEY_CLASSES_ROOT, "CLSID\\{273E49A5-02DE-11D1-9AE9-0000C008720B}\\InprocServer32",
                                   "", (folder_ / "libplot3d.so").string()));
  }
  Anyval* text(const char* s) { return ts::testing::str(gc_, s); }
  std::vector<uint8_t> file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  ts::testing::ScopedHome home_;
  fs::path folder_;
};

TEST_F(Colormaps, SaveWritesTheFileAndLoadReadsItBack) {
  std::vector<double> rows;
  for (int i = 0; i < 64; ++i) {
    rows.push_back(i * 4);
    rows.push_back(255 - i);
    rows.push_back(i == 0 ? 300.7 : (i == 1 ? -4 : 127.9));
  }
  Anyval* map = reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, 64, 3, rows, {}));
  EXPECT_EQ(ts::testing::number_of(SaveColormap_entry(&ctx_, text("hot"), map)).rp, 64);
  const auto bytes = file(folder_ / "cmaps" / "hot.cmp");
  ASSERT_EQ(bytes.size(), 278u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 18), header());
  EXPECT_EQ(bytes[18], 64);
  EXPECT_EQ(bytes[22 + 2], 255);  // 300.7
  EXPECT_EQ(bytes[26 + 2], 0);    // -4
  EXPECT_EQ(bytes[30 + 2], 127);  // 127.9
  EXPECT_EQ(bytes[30 + 3], 0);
  Anyval* loaded = LoadColormap_entry(&ctx_, text("hot"));
  ASSERT_TRUE(is_kind(loaded, Mat)) << error_of(loaded);
  const auto* m = reinterpret_cast<const sMatrix*>(loaded);
  EXPECT_EQ(m->data.dims[0], 64);
  EXPECT_EQ(m->data.dims[1], 3);
  EXPECT_EQ(ts::testing::real_at(m, 5, 0), 20);
  EXPECT_EQ(ts::testing::real_at(m, 5, 1), 250);
  // A bare name with an extension loads by the name it was saved under.
  EXPECT_EQ(ts::testing::number_of(SaveColormap_entry(&ctx_, text("cool.cmp"), map)).rp, 64);
  EXPECT_TRUE(is_kind(LoadColormap_entry(&ctx_, text("cool.cmp")), Mat));
  // A name with a folder and no extension.
  const std::string warm = (folder_ / "warm").string();
  SaveColormap_entry(&ctx_, text(warm.c_str()), map);
  EXPECT_TRUE(fs::exists(warm + ".cmp"));
  // Nothing but the targets is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "cmaps"), fs::directory_iterator()), 2);
}

TEST_F(Colormaps, ReplacesTheTargetWholeOrNotAtAll) {
  Anyval* map = reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, 2, 3, {1, 2, 3, 4, 5, 6}, {}));
  SaveColormap_entry(&ctx_, text("keep"), map);
  const auto before = file(folder_ / "cmaps" / "keep.cmp");
  // A target that cannot be replaced (a folder of that name): an error, nothing left behind.
  fs::create_directory(folder_ / "cmaps" / "taken.cmp");
  const ErrorInfo e = error_of(SaveColormap_entry(&ctx_, text("taken"), map));
  EXPECT_EQ(e.argno, 1);
  EXPECT_NE(e.key, "(not an error)");
  EXPECT_TRUE(fs::is_directory(folder_ / "cmaps" / "taken.cmp"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "cmaps"), fs::directory_iterator()), 2);
  // No temporary file beside a target in a missing folder.
  const std::string missing = (folder_ / "missing" / "warm").string();
  EXPECT_EQ(error_of(SaveColormap_entry(&ctx_, text(missing.c_str()), map)),
            (ErrorInfo{"failed to create temporary file", 2, 0}));
  EXPECT_EQ(file(folder_ / "cmaps" / "keep.cmp"), before);
}

TEST_F(Colormaps, Errors) {
  Anyval* one_row = reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, 1, 3, {1, 2, 3}, {}));
  Anyval* two_cols = reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, 2, 2, {1, 2, 3, 4}, {}));
  Anyval* complex = reinterpret_cast<Anyval*>(ts::testing::matrix_from_rows(gc_, 2, 3, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(error_of(SaveColormap_entry(&ctx_, text("x"), one_row)), (ErrorInfo{"must have at least 2 colors.", 2, 0}));
  EXPECT_EQ(error_of(SaveColormap_entry(&ctx_, text("x"), two_cols)), (ErrorInfo{"must be an nx3 matrix.", 2, 0}));
  EXPECT_EQ(error_of(SaveColormap_entry(&ctx_, text("x"), complex)), (ErrorInfo{"must be a real matrix", 2, 0}));
  EXPECT_EQ(error_of(SaveColormap_entry(&ctx_, number(1), complex)), (ErrorInfo{"must be string", 1, 0}));
  EXPECT_EQ(error_of(LoadColormap_entry(&ctx_, number(1))), (ErrorInfo{"must be string", 1, 0}));
  EXPECT_EQ(error_of(LoadColormap_entry(&ctx_, text("missing"))).argno, 1);
  std::vector<uint8_t> bad{17};
  for (char c : std::string("ORVANTIS Colormap")) bad.push_back(static_cast<uint8_t>(c));
  std::ofstream(folder_ / "cmaps" / "bad.cmp", std::ios::binary).write(reinterpret_cast<const char*>(bad.data()), 18);
  EXPECT_EQ(error_of(LoadColormap_entry(&ctx_, text("bad"))), (ErrorInfo{"Invalid colormap", 1, 0}));
  std::vector<uint8_t> empty = header();
  put32(empty, 0);
  std::ofstream(folder_ / "cmaps" / "empty.cmp", std::ios::binary).write(reinterpret_cast<const char*>(empty.data()), 22);
  const auto* m = reinterpret_cast<const sMatrix*>(LoadColormap_entry(&ctx_, text("empty")));
  ASSERT_TRUE(is_kind(m, Mat));
  EXPECT_EQ(m->data.dims[0], 0);
  EXPECT_EQ(m->data.dims[1], 3);
  ts::registry_reset();
  ts::testing::ScopedHome bare;
  EXPECT_EQ(error_of(LoadColormap_entry(&ctx_, text("hot"))), (ErrorInfo{"Can't find 3-D plot", 1, 0}));
}

TEST_F(GraphicsTest, ViewingVolume) {
  ts::gc_vector<Anyval*> six{number(0), number(1), number(0), number(1), number(0), number(1)};
  Anyval* l = ViewingVolume_entry(&ctx_, 6, six.data());
  ASSERT_TRUE(is_kind(l, GraphicsList)) << error_of(l);
  RecordingBackend backend;
  ASSERT_TRUE(replay_graphics_list(l, backend));
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"extent(0, 1, 0, 1, 0, 1)"}));
  ts::gc_vector<Anyval*> seven{number(0), number(-1), number(1), number(-1), number(1), number(-1), number(1)};
  EXPECT_EQ(list_length(reinterpret_cast<const sList*>(ViewingVolume_entry(&ctx_, 7, seven.data()))->_list), 1);
  seven[0] = l;
  EXPECT_EQ(list_length(reinterpret_cast<const sList*>(ViewingVolume_entry(&ctx_, 7, seven.data()))->_list), 2);
  seven[0] = ts::testing::str(gc_, "g");
  EXPECT_EQ(error_of(ViewingVolume_entry(&ctx_, 7, seven.data())), (ErrorInfo{"not a graphics list.", 1, 0}));
  six[3] = number(1e11);
  EXPECT_EQ(error_of(ViewingVolume_entry(&ctx_, 6, six.data())), (ErrorInfo{"overflow", 4, 0}));
  EXPECT_EQ(error_of(ViewingVolume_entry(&ctx_, 5, six.data())), (ErrorInfo{"too few arguments", 0, 0}));
}

TEST_F(GraphicsTest, TimeAndGetenv) {
  const double t0 = ts::testing::number_of(time_entry(&ctx_, number(0))).rp;
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(t0, now, 1.0);
  ts::testing::ScopedEnv env("TS_GRAPHICS_TEST_VARIABLE", "value 1");
  EXPECT_STREQ(reinterpret_cast<const sString*>(getenv_entry(&ctx_, ts::testing::str(gc_, "TS_GRAPHICS_TEST_VARIABLE")))->data.val,
               "value 1");
  EXPECT_STREQ(reinterpret_cast<const sString*>(getenv_entry(&ctx_, ts::testing::str(gc_, "TS_GRAPHICS_UNSET_12345")))->data.val,
               "");
  EXPECT_EQ(error_of(getenv_entry(&ctx_, number(3))), (ErrorInfo{"must be string", 1, 0}));
}

}  // namespace
}  // namespace graphics_test
