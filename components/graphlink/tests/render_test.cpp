// The graphing program draws graphs: every plot type's transfer against the real program, the
// traces in the picture where the data puts them, the program's messages, updates of the data,
// and the program's end with the link.
#include <signal.h>

#include <QColor>
#include <QImage>

#include "graph_fixture.h"
#include "graphlink/gnuplot_answers.h"
#include "transfers.h"

namespace {

using namespace graphlink;
using graphtest::GraphProgramTest;

DataBlock column_block(std::vector<std::vector<double>> columns) {
  DataBlock b;
  b.columns = static_cast<int32_t>(columns.size());
  b.rows = columns.empty() ? 0 : static_cast<int32_t>(columns[0].size());
  b.column_data = std::move(columns);
  return b;
}

// Inputs that suit a plot type's transfer: a 4 x 4 grid of points for the 3-D ones.
std::vector<DataBlock> inputs_for(int32_t plot_type) {
  std::vector<double> gx, gy, gz;
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 4; ++j) {
      gx.push_back(i);
      gy.push_back(j);
      gz.push_back(i * j + 0.5 * i);
    }
  const std::vector<double> x{1, 2, 3, 4, 5, 6};
  const std::vector<double> y1{2, 3, 5, 4, 6, 7}, y2{1, 2, 2, 3, 3, 5};
  switch (transfer_of(plot_type)) {
    case Transfer::A:
    case Transfer::B:
    case Transfer::H:
      return {column_block({x}), column_block({y1, y2})};
    case Transfer::C:
      return {column_block({x}), column_block({y1, y2}), column_block({{.1, .2, .1, .3, .2, .1}})};
    case Transfer::D:
      return {column_block({x}), column_block({y1}), column_block({y2}), column_block({x})};
    case Transfer::E:
    case Transfer::F:
    case Transfer::G:
      return {column_block({gx}), column_block({gy}), column_block({gz})};
    case Transfer::I:
      return {column_block({y1, y2})};
    case Transfer::J:
    case Transfer::K:
      return {column_block({{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}, {3, 4, 5, 6, 8}, {2, 2, 3, 4, 4}})};
    case Transfer::none:
      break;
  }
  return {};
}

std::vector<InputDescriptor> descriptors_of(const std::vector<DataBlock>& blocks) {
  std::vector<InputDescriptor> d;
  for (const auto& b : blocks) d.push_back({false, &b});
  return d;
}

// The program's first two line colours (violet, then green), smoothed edges included.
bool is_violet(QRgb p) { return qRed(p) > 90 && qGreen(p) < 90 && qBlue(p) > 150; }
bool is_green(QRgb p) { return qRed(p) < 90 && qGreen(p) > 110 && qBlue(p) < qGreen(p) - 20; }

int count_pixels(const QImage& image, bool (*colour)(QRgb), int top, int bottom) {
  int n = 0;
  for (int row = std::max(top, 0); row < std::min(bottom, image.height()); ++row)
    for (int column = 0; column < image.width(); ++column)
      if (colour(image.pixel(column, row))) ++n;
  return n;
}

int non_white_pixels(const QImage& image) {
  int n = 0;
  for (int row = 0; row < image.height(); ++row)
    for (int column = 0; column < image.width(); ++column)
      if ((image.pixel(column, row) & 0xFFFFFF) != 0xFFFFFF) ++n;
  return n;
}

class EveryPlotType : public GraphProgramTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(EveryPlotType, DrawsAPictureWithoutMessages) {
  const int32_t type = GetParam();
  ASSERT_TRUE(OpenVexoLink(owner));
  const auto blocks = inputs_for(type);
  const auto inputs = descriptors_of(blocks);
  std::string path;
  ASSERT_EQ(UpdateVexoGraph(type, 0, &inputs, path, 0, 11), 1) << all_messages();
  EXPECT_TRUE(messages.empty()) << all_messages();
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull()) << path;
  EXPECT_EQ(image.size(), QSize(640, 480));
  // Axes and traces: far more than a frame of pixels is drawn.
  EXPECT_GT(non_white_pixels(image), 2000) << path;
}

INSTANTIATE_TEST_SUITE_P(AllTypes, EveryPlotType, ::testing::Range(0, 73));

TEST_F(GraphProgramTest, TracesAreDrawnWhereTheirDataLies) {
  ASSERT_TRUE(OpenVexoLink(owner));
  // Two lines inside the axes: the first high, the second low, in the program's first two line
  // colours.
  const auto blocks = std::vector<DataBlock>{
      column_block({{0, 1, 2, 3, 4, 5}}),
      column_block({{8, 8, 8, 8, 8, 10}, {2, 2, 2, 2, 2, 0}})};
  const auto inputs = descriptors_of(blocks);
  std::string path;
  ASSERT_EQ(UpdateVexoGraph(1, 0, &inputs, path, 0, 11), 1) << all_messages();
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  const auto first = is_violet, second = is_green;
  const int half = image.height() / 2;
  EXPECT_GT(count_pixels(image, first, 0, half), 200);
  EXPECT_EQ(count_pixels(image, first, half, image.height()), 0);
  EXPECT_GT(count_pixels(image, second, half, image.height()), 200);
  EXPECT_EQ(count_pixels(image, second, 0, half), 0);
}

TEST_F(GraphProgramTest, UpdatesSendTheNewDataAndRedrawTheGraph) {
  CVexoGraph graph(2, 1, owner);
  EXPECT_EQ(graph.magic(), 11);
  EXPECT_EQ(CVexoGraph(1, 1).magic(), 12);
  DataBlock x = column_block({{0, 1, 2, 3}}), y = column_block({{9, 9, 9, 9}});
  // Render from the copies of two values.
  ASSERT_TRUE(OpenVexoLink(owner));
  std::string path;
  const std::vector<DataBlock> blocks{x, y};
  const auto inputs = descriptors_of(blocks);
  ASSERT_EQ(UpdateVexoGraph(1, 0, &inputs, path, 0, graph.magic()), 1);
  std::string registered;
  ASSERT_TRUE(FindGraphFile(graph.magic(), registered));
  EXPECT_EQ(registered, path);
  // A data-only update makes a new sheet for the graph and forgets the old one.
  std::string data_path;
  ASSERT_EQ(UpdateVexoGraph(1, 1, &inputs, data_path, 0, graph.magic()), 1);
  EXPECT_NE(data_path, path);
  ASSERT_TRUE(FindGraphFile(graph.magic(), registered));
  EXPECT_EQ(registered, data_path);
  std::string answer;
  ASSERT_TRUE(GraphLink::instance().execute(
      "printerr exists('$" + base_name_of(path) + "'), |$" + base_name_of(data_path) + "|",
      &answer));
  EXPECT_EQ(answer, "0 4\n");
  // Reopening for editing without data names the registered sheet again.
  std::string again;
  EXPECT_EQ(UpdateVexoGraph(1, 1, nullptr, again, 1, graph.magic()), 0);
  EXPECT_EQ(again, data_path);
  // Without inputs and without editing: the no-data message.
  messages.clear();
  EXPECT_EQ(UpdateVexoGraph(1, 1, nullptr, again, 0, graph.magic()), 0);
  EXPECT_EQ(all_messages(),
            "No data was passed to Vexo for graphing. Please specify valid Tessary matrices and try "
            "again.|");
  messages.clear();
  EXPECT_EQ(UpdateVexoGraph(73, 0, &inputs, again, 0, graph.magic()), 0);
  EXPECT_EQ(all_messages(), "Internal Error: Couldn't find the plot type specified in Tessary!|");
}

TEST_F(GraphProgramTest, InputsWithoutRealDataAreRefused) {
  ASSERT_TRUE(OpenVexoLink(owner));
  DataBlock x = column_block({{1, 2}}), empty;
  empty.rows = 2;
  empty.columns = 1;
  std::vector<InputDescriptor> inputs{{false, &x}, {false, &empty}};
  std::string path;
  EXPECT_EQ(UpdateVexoGraph(2, 0, &inputs, path, 0, 11), 0);
  EXPECT_EQ(all_messages(), "Y data specified doesn't have a real component.|");
  messages.clear();
  inputs[1].absent = true;
  EXPECT_EQ(UpdateVexoGraph(2, 0, &inputs, path, 0, 11), 0);
  EXPECT_EQ(all_messages(), "Data specified is invalid.|");
  // A wide X: the information box, and the graph is still drawn.
  messages.clear();
  DataBlock wide = column_block({{1, 2}, {5, 6}}), y = column_block({{3, 4}});
  inputs = {{false, &wide}, {false, &y}};
  EXPECT_EQ(UpdateVexoGraph(2, 0, &inputs, path, 0, 11), 1);
  EXPECT_EQ(all_messages(),
            "The matrix X has too many columns in it for graphing. Only the data in the first "
            "column will be used.|");
}

TEST_F(GraphProgramTest, TheProgramsErrorsBecomeMessages) {
  ASSERT_TRUE(OpenVexoLink(owner));
  ASSERT_TRUE(GraphLink::instance().shell_modal());
  ASSERT_TRUE(GraphLink::instance().execute("plot $nothing using 1:2"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("no datablock named $nothing"), std::string::npos) << messages[0];
  // Redirected, they gather in the messages file and are shown together by the report.
  messages.clear();
  const std::string graph = GraphLink::instance().graph_folder() + "_TSRY9.png";
  ASSERT_TRUE(SetGraphErrorOutputFile(graph));
  ASSERT_TRUE(GraphLink::instance().execute("undefined_command_here"));
  EXPECT_TRUE(messages.empty());
  ReportVexoErrors(graph);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind("The following graphing messages occurred in Vexo:\n\nline ", 0), 0u)
      << messages[0];
  EXPECT_FALSE(std::filesystem::exists(messages_file_of(graph)));
  // Without the flag file the link's error boxes are dropped.
  messages.clear();
  std::filesystem::remove(temp_ + "/" + kGraphFlagFile);
  ASSERT_TRUE(GraphLink::instance().execute("plot $nothing using 1:2"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(GraphProgramTest, MessagesFileShowsItsFirstPieces) {
  ASSERT_TRUE(OpenVexoLink(owner));
  ASSERT_TRUE(GraphLink::instance().shell_modal());
  const std::string graph = temp_ + "/_TSRY5.png";
  std::ofstream(messages_file_of(graph)) << std::string(1000, 'e');
  ReportVexoErrors(graph);
  ASSERT_EQ(messages.size(), 1u);
  const std::string head = "The following graphing messages occurred in Vexo:\n\n";
  EXPECT_EQ(messages[0], head + std::string(512, 'e'));
}

TEST_F(GraphProgramTest, TheProgramEndsWithTheLink) {
  ASSERT_TRUE(OpenVexoLink(owner));
  ASSERT_TRUE(GraphLink::instance().shell_modal());
  const pid_t pid = GraphLink::instance().pid();
  ASSERT_TRUE(process_exists(pid));
  CloseVexoLink();
  EXPECT_FALSE(GraphLink::instance().running());
  EXPECT_FALSE(process_exists(pid));
}

TEST_F(GraphProgramTest, NothingStartsWithoutConsent) {
  allow(false);
  ASSERT_TRUE(OpenVexoLink(owner));
  const std::vector<DataBlock> blocks{column_block({{1, 2}}), column_block({{3, 4}})};
  const auto inputs = descriptors_of(blocks);
  std::string path;
  EXPECT_EQ(UpdateVexoGraph(2, 0, &inputs, path, 0, 11), 0);
  EXPECT_FALSE(GraphLink::instance().running());
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages[0], TEXT_NO_CONSENT);
}

}  // namespace

namespace {

using graphtest::GraphProgramTest;

TEST_F(GraphProgramTest, RequestsReadTheProgramsAnswers) {
  using namespace graphlink;
  // Closed link: no requests are made.
  EXPECT_EQ(CountOpenedTessaryGraphs(), 0);
  EXPECT_FALSE(GetOpenedTessaryMagicNums(11));
  ASSERT_TRUE(OpenVexoLink(owner));
  ASSERT_TRUE(GraphLink::instance().shell_modal());
  EXPECT_EQ(read_sheet_name(GraphLink::instance().request(GraphRequest::NextSheetName)).value_or(""),
            "_TSRY1");
  EXPECT_EQ(read_sheet_name(GraphLink::instance().request(GraphRequest::NextSheetName)).value_or(""),
            "_TSRY2");
  EXPECT_EQ(CountOpenedTessaryGraphs(), 0);
  ASSERT_TRUE(GraphLink::instance().execute("__TESSARYOPENCOUNT = 2\n__TESSARYOPENED = '[11][12]'"));
  EXPECT_EQ(CountOpenedTessaryGraphs(), 2);
  EXPECT_TRUE(GetOpenedTessaryMagicNums(12));
  EXPECT_FALSE(GetOpenedTessaryMagicNums(1));
  // Opening a graph that is open already sends no data: no new sheet is made.
  DataBlock x;
  x.rows = x.columns = 1;
  x.column_data = {{1}};
  const std::vector<InputDescriptor> inputs{{false, &x}, {false, &x}};
  std::string path;
  EXPECT_EQ(UpdateVexoGraph(1, 1, &inputs, path, 1, 12), 0);
  EXPECT_EQ(path, "");
  EXPECT_EQ(read_sheet_name(GraphLink::instance().request(GraphRequest::NextSheetName)).value_or(""),
            "_TSRY3");
  std::string answer;
  ASSERT_TRUE(GraphLink::instance().execute("printerr __TESSARYDOUBLECLICKED, __TESSARYTEMPGSID", &answer));
  EXPECT_EQ(answer, "1 12\n");
  EXPECT_TRUE(messages.empty()) << all_messages();
}

}  // namespace
