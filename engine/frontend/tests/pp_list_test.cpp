// The preprocessor list: client handles, order, removal, forwarding of the core's
// notifications and the inside-a-block test.
#include "front_end_fixture.h"

namespace frontend_test {
namespace {

using PPListTest = FrontEndTest;

TEST_F(PPListTest, HandlesStartAt1000AndAreNeverReused) {
  const int32_t a = add("(-EVAL 1)");
  const int32_t b = add("(-EVAL 2)");
  EXPECT_EQ(a, 1000);
  EXPECT_EQ(b, 1001);
  remove(b);
  EXPECT_EQ(add("(-EVAL 3)"), 1002);  // the number of a removed request stays passed
}

TEST_F(PPListTest, PositionsPlaceRequestsInOrder) {
  const int32_t a = add("(-EVAL a)");
  add("(-EVAL c)");
  add("(-EVAL b)", a);
  add_before("(-EVAL first)", -2);
  add("(-EVAL last)", 99999);  // a position that names no node appends
  EXPECT_EQ(core->texts(), (std::vector<std::string>{"first", "a", "b", "c", "last"}));
}

TEST_F(PPListTest, RemoveAnswersThePreviousHandle) {
  const int32_t a = add("(-EVAL a)");
  const int32_t b = add("(-EVAL b)");
  int32_t previous = 7;
  front->remove(b, &previous);
  EXPECT_EQ(previous, a);
  front->remove(a, &previous);
  EXPECT_EQ(previous, -2);
  previous = 7;
  front->remove(12345, &previous);
  EXPECT_EQ(previous, 7);
  EXPECT_TRUE(core->texts().empty());
}

TEST_F(PPListTest, UnknownHandlesWriteNothing) {
  add("(-EVAL a)");
  sAnyval* v = reinterpret_cast<sAnyval*>(0x1);
  EXPECT_EQ(front->getValue(4242, &v), S_OK);
  EXPECT_EQ(v, reinterpret_cast<sAnyval*>(0x1));
  EXPECT_EQ(front->update(4242, request("(-EVAL b)")), S_OK);
  EXPECT_EQ(front->GetVariableAt(4242, "x", &v), S_FALSE);
  EXPECT_EQ(v, reinterpret_cast<sAnyval*>(0x1));
  EXPECT_EQ(core->texts(), (std::vector<std::string>{"a"}));
}

TEST_F(PPListTest, ValuesAndVariablesAreReadFromTheCoreRequest) {
  const int32_t a = add("(-EVAL a)");
  EXPECT_EQ(value(a), "\"value 1\"");
  sAnyval* v = nullptr;
  EXPECT_EQ(front->GetVariableAt(a, "TOL", &v), S_OK);
  EXPECT_EQ(core->log.back(), "variable TOL at 1");
}

TEST_F(PPListTest, CoreNotificationsReachTheClientUnderClientHandles) {
  const int32_t a = add("(-EVAL a)");
  client->events.clear();
  core->notify(1, 3);
  core->notify(77, 3);  // no node owns it
  core->notify_error(1);
  EXPECT_EQ(client->events, (std::vector<std::string>{"changed " + std::to_string(a) + " 3",
                                                      "error " + std::to_string(a)}));
}

TEST_F(PPListTest, ASecondAdviseReplacesTheClient) {
  add("(-EVAL a)");
  auto second = ts::make_com<RecordingClient>();
  ts::ComPtr<IConnectionPoint> point;
  ASSERT_EQ(front->FindConnectionPoint(ICEngClient::iid, &point), S_OK);
  uint32_t other = 0;
  ASSERT_EQ(point->Advise(static_cast<ICEngClient*>(second.Get()), &other), S_OK);
  client->events.clear();
  core->notify(1, 1);
  EXPECT_TRUE(client->events.empty());
  EXPECT_EQ(second->events, (std::vector<std::string>{"changed 1000 1"}));
  point->Unadvise(other);
}

TEST_F(PPListTest, InsideASolveBlockBetweenGivenAndClose) {
  add("(-EVAL before)");
  add("Given");
  const int32_t inside = add("(-EQUALS x 1)");
  add("(-DEFINE x (Find 0 TOL CTOL x))");
  const int32_t after = add("(-EQUALS y 2)");
  add("Given");
  const int32_t again = add("(-EQUALS z 3)");
  EXPECT_EQ(kind(inside), KIND_CONSTRAINT);
  EXPECT_EQ(kind(after), KIND_STANDARD);  // a comparison outside a block: a placeholder
  EXPECT_EQ(core_request(after), "-PLACEHOLDER");
  EXPECT_EQ(kind(again), KIND_CONSTRAINT);
}

TEST_F(PPListTest, ManyInsertionsBetweenTwoNeighboursKeepTheOrder) {
  const int32_t first = add("(-EVAL 0)");
  add("(-EVAL end)");
  for (int i = 1; i <= 80; ++i) add(("(-EVAL " + std::to_string(i) + ")").c_str(), first);
  std::vector<std::string> expected{"0"};
  for (int i = 80; i >= 1; --i) expected.push_back(std::to_string(i));
  expected.push_back("end");
  EXPECT_EQ(core->texts(), expected);
  // The front end's own order agrees with the core's.
  std::vector<std::string> own;
  for (PPNode* n = front->list().firstNode(); n != nullptr; n = n->nextNode())
    own.push_back(request_text(n->request(), gc));
  for (std::string& text : expected) text = "(-EVAL " + text + ")";
  EXPECT_EQ(own, expected);
}

// What the core is told when requests are added: an ordinary request is added as it is; a
// request of another kind stands there as a placeholder until its state takes its place.
TEST_F(PPListTest, AnOrdinaryRequestReachesTheCoreInOneAdd) {
  struct Case {
    const char* request;
    std::vector<std::string> core_calls;  // "N" stands for the core handle of the add
  };
  const Case cases[] = {
      {"(-DEFINE x 1)", {"add N (-DEFINE x 1)"}},
      {"(-EVAL (-plus x 1))", {"add N (-plus x 1)"}},
      {"Given", {"add N -PLACEHOLDER", "remove N"}},
      {"(-EQUALS x 2)", {"add N -PLACEHOLDER", "remove N"}},  // a constraint of the block
      {"(-DEFINE y 2)", {"add N -PLACEHOLDER", "remove N"}},  // an error inside the block
  };
  for (const Case& c : cases) {
    core->log.clear();
    const int32_t next = core->next_handle();
    add(c.request);
    std::vector<std::string> expected;
    for (std::string call : c.core_calls)
      expected.push_back(call.replace(call.find('N'), 1, std::to_string(next)));
    EXPECT_EQ(core->log, expected) << c.request;
  }
  EXPECT_EQ(core->texts(), (std::vector<std::string>{"(-DEFINE x 1)", "(-plus x 1)"}));
}

}  // namespace
}  // namespace frontend_test
