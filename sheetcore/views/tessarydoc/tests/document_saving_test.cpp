// Saving through the document: the mirror file, failures at every point, the formats.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "document_fixture.h"
#include "records/record_file.h"
#include "sheetcore/application_host.h"
#include "testsupport/skip.h"
#include "sheetcore/framework_exceptions.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/archive.h"
#include "sheetcore/wrapped_storage.h"
#include "sheetcore/tessary_doc.h"

namespace {

using SaveDocumentTest = DocumentTest;

ino_t inode_of(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

TEST_F(SaveDocumentTest, SavedWorksheetOpensEqualInEveryBinaryGeneration) {
  struct Row {
    int format;
    uint16_t version;
  };
  const Row rows[] = {{9, 31100}, {11, 31005}, {8, 31000}, {7, 30900}, {6, 30800}, {5, 30600}, {4, 30402}, {10, 31100}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.format);
    CTessaryDoc doc(true, false);
    doc.core()->set_last_region_tag(4711 + r.format);
    doc.SetModifiedFlag(true);
    const std::string target = path("sheet" + std::to_string(r.format) + ".tsd");
    ASSERT_EQ(doc.AutomationSaveAs(target, r.format), S_OK) << (sink.texts.empty() ? "" : sink.texts.back());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(TestBody::saw_whole_document_flag);
    EXPECT_FALSE(whole_document_being_saved());
    EXPECT_EQ(TestBody::last_version, r.version);
    CTessaryDoc opened(true, false);
    ASSERT_TRUE(opened.OnOpenDocument(target.c_str()));
    EXPECT_EQ(opened.core()->get_last_region_tag(), 4711u + r.format);
    EXPECT_EQ(TestBody::last_version, r.version);
    EXPECT_FALSE(opened.IsModified());
    EXPECT_EQ(opened.GetPathName(), target);
  }
  EXPECT_TRUE(sink.texts.empty());
}

TEST_F(SaveDocumentTest, SaveReplacesTheFileInOneStepAndKeepsItsMode) {
  auto doc = saved_document("a.tsd", 1);
  ASSERT_EQ(::chmod(path("a.tsd").c_str(), 0640), 0);
  const ino_t before = inode_of(path("a.tsd"));
  doc->core()->set_last_region_tag(2);
  doc->SetModifiedFlag(true);
  ASSERT_TRUE(doc->DoFileSave());
  EXPECT_NE(inode_of(path("a.tsd")), before);  // a new file took the name
  struct stat st {};
  ASSERT_EQ(::stat(path("a.tsd").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(folder_names(), std::vector<std::string>{"a.tsd"});
  EXPECT_FALSE(doc->IsModified());
  ASSERT_NE(doc->held_file(), nullptr);
  EXPECT_EQ(doc->file_status(), FILE_WRITABLE);
  CTessaryDoc again(true, false);
  ASSERT_TRUE(again.OnOpenDocument(path("a.tsd").c_str()));
  EXPECT_EQ(again.core()->get_last_region_tag(), 2u);
}

// A relative name or one with "." in it names the file the document holds: it saves in place.
TEST_F(SaveDocumentTest, SaveToItsOwnFileSpelledAnotherWaySavesInPlace) {
  auto doc = saved_document("a.tsd", 1);
  doc->core()->set_last_region_tag(3);
  doc->SetModifiedFlag(true);
  ASSERT_TRUE(doc->DoSave(path("./a.tsd").c_str(), 1)) << (sink.texts.empty() ? "" : sink.texts.back());
  EXPECT_EQ(folder_names(), std::vector<std::string>{"a.tsd"});
  EXPECT_FALSE(doc->IsModified());
  CTessaryDoc again(true, false);
  ASSERT_TRUE(again.OnOpenDocument(path("a.tsd").c_str()));
  EXPECT_EQ(again.core()->get_last_region_tag(), 3u);
}

TEST_F(SaveDocumentTest, SaveKeepsTheFilesOwner) {
  if (::geteuid() != 0) TS_SKIP_WITHOUT("the superuser, to give a file to another owner");
  auto doc = saved_document("a.tsd", 1);
  ASSERT_EQ(::chown(path("a.tsd").c_str(), 4321, 4322), 0);
  ASSERT_TRUE(doc->DoFileSave());
  struct stat st {};
  ASSERT_EQ(::stat(path("a.tsd").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
}

struct FaultCase {
  const char* name;
  MirrorSavePoint point;
  BodyFault body;
};

class SaveFaultTest : public DocumentTest, public ::testing::WithParamInterface<FaultCase> {};

MirrorSavePoint g_failing_point;
void fail_at(MirrorSavePoint point) {
  if (point == g_failing_point) throw tsSerialException(tsSerialException::WRITE_FAILED);
}

TEST_P(SaveFaultTest, FailedSaveKeepsTheOldFileAndHoldsItAgain) {
  const FaultCase& c = GetParam();
  auto doc = saved_document("a.tsd", 1);
  const std::string old_bytes = file_bytes(path("a.tsd"));
  doc->core()->set_last_region_tag(2);
  doc->SetModifiedFlag(true);
  sink.texts.clear();
  TestBody::fault = c.body;
  g_failing_point = c.point;
  if (c.body == BodyFault::none) set_mirror_fault_hook(fail_at);

  EXPECT_FALSE(doc->DoFileSave());
  EXPECT_EQ(file_bytes(path("a.tsd")), old_bytes);
  EXPECT_EQ(folder_names(), std::vector<std::string>{"a.tsd"});  // no mirror left behind
  EXPECT_TRUE(doc->IsModified());
  ASSERT_NE(doc->held_file(), nullptr);
  EXPECT_EQ(doc->held_file()->path(), path("a.tsd"));
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find(path("a.tsd")), std::string::npos) << sink.texts[0];

  // The document saves normally once the cause is gone.
  set_mirror_fault_hook(nullptr);
  TestBody::fault = BodyFault::none;
  EXPECT_TRUE(doc->DoFileSave());
  CTessaryDoc again(true, false);
  ASSERT_TRUE(again.OnOpenDocument(path("a.tsd").c_str()));
  EXPECT_EQ(again.core()->get_last_region_tag(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPoint, SaveFaultTest,
    ::testing::Values(FaultCase{"open", MirrorSavePoint::open, BodyFault::none},
                      FaultCase{"write", MirrorSavePoint::write, BodyFault::none},
                      FaultCase{"replace", MirrorSavePoint::replace, BodyFault::none},
                      FaultCase{"body_serial", MirrorSavePoint::open, BodyFault::serial_after_bytes},
                      FaultCase{"body_other", MirrorSavePoint::open, BodyFault::other_after_bytes}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(SaveDocumentTest, TheStandardWriterSavesAWorksheetThatOpensAgain) {
  // The worksheet file of the current generation: plain header, enciphered body.
  reset_worksheet_body_io();
  CTessaryDoc doc(true, false);
  doc.SetModifiedFlag(true);
  std::string error;
  ASSERT_TRUE(SUCCEEDED(doc.AutomationSaveAs(path("b.tsd"), 9, &error))) << error;
  EXPECT_EQ(file_bytes(path("b.tsd")).rfind(".TSRY ", 0), 0u);
  EXPECT_FALSE(doc.IsModified());
  CTessaryDoc again(true, false);
  EXPECT_TRUE(again.OnOpenDocument(path("b.tsd").c_str()));
}

TEST_F(SaveDocumentTest, LowFreeSpaceFailsWithTheDiskFullCause) {
  auto doc = saved_document("a.tsd", 1);
  const std::string old_bytes = file_bytes(path("a.tsd"));
  set_free_space_query([](const std::string&) -> int64_t { return 20; });  // below twice the size
  sink.texts.clear();
  EXPECT_FALSE(doc->DoFileSave());
  EXPECT_EQ(file_bytes(path("a.tsd")), old_bytes);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("not enough room"), std::string::npos) << sink.texts[0];
  EXPECT_NE(sink.texts[0].find(path("a.tsd")), std::string::npos);
}

TEST_F(SaveDocumentTest, TargetsThatCannotBeWrittenAreRefusedUntouched) {
  auto holder = saved_document("held.tsd", 7);
  write_bytes(path("ro.tsd"), "read only");
  ASSERT_EQ(::chmod(path("ro.tsd").c_str(), 0444), 0);
  struct Row {
    const char* name;
    const char* box_part;
  };
  for (const Row r : {Row{"held.tsd", "in use by another worksheet"}, Row{"ro.tsd", "is read-only"}}) {
    SCOPED_TRACE(r.name);
    const std::string before = file_bytes(path(r.name));
    CTessaryDoc doc(true, false);
    sink.texts.clear();
    EXPECT_TRUE(FAILED(doc.AutomationSaveAs(path(r.name), 9)));
    EXPECT_EQ(file_bytes(path(r.name)), before);
    ASSERT_FALSE(sink.texts.empty());
    EXPECT_NE(sink.texts[0].find(r.box_part), std::string::npos) << sink.texts[0];
    EXPECT_NE(sink.texts[0].find(path(r.name)), std::string::npos);
  }
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"held.tsd", "ro.tsd"}));
}

TEST_F(SaveDocumentTest, FailedSaveUnderANewNameRemovesTheNewFileAndKeepsTheOldOne) {
  auto doc = saved_document("a.tsd", 1);
  TestBody::fault = BodyFault::other_after_bytes;
  EXPECT_TRUE(FAILED(doc->AutomationSaveAs(path("new.tsd"), 9)));
  EXPECT_EQ(folder_names(), std::vector<std::string>{"a.tsd"});
  ASSERT_NE(doc->held_file(), nullptr);
  EXPECT_EQ(doc->held_file()->path(), path("a.tsd"));
  EXPECT_EQ(doc->GetPathName(), path("a.tsd"));
  // Its own file is still locked against other documents.
  CTessaryDoc other(true, false);
  ASSERT_TRUE(other.OnOpenDocument(path("a.tsd").c_str()));
  EXPECT_EQ(other.file_status(), FILE_IN_USE);
}

TEST_F(SaveDocumentTest, AutomationSaveAsResolvesRelativeNamesWithoutChangingTheWorkingFolder) {
  char before[4096];
  ASSERT_NE(::getcwd(before, sizeof before), nullptr);
  auto doc = saved_document("a.tsd", 1);
  EXPECT_EQ(doc->AutomationSaveAs("copy.tsd", 9), S_OK);
  EXPECT_EQ(doc->AutomationSaveAs("./sub/../copy2.tsd", 11), S_OK);
  char after[4096];
  ASSERT_NE(::getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(before, after);
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"a.tsd", "copy.tsd", "copy2.tsd"}));
  EXPECT_EQ(doc->GetPathName(), path("a.tsd"));  // the document keeps its name
  EXPECT_EQ(doc->save_type(), SAVE_31005);
}

TEST_F(SaveDocumentTest, AutomationSaveAsAnswersAFailureWithItsText) {
  CTessaryDoc doc(true, false);
  std::string error;
  TestBody::fault = BodyFault::serial_after_bytes;
  const HRESULT hr = doc.AutomationSaveAs(path("x.tsd"), 9, &error);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_NE(error.find(path("x.tsd")), std::string::npos) << error;
  // Under an automation call the failure is no box but the result's text.
  sink.texts.clear();
  AutomationFlag::m_lCallCount = 1;
  error.clear();
  EXPECT_TRUE(FAILED(doc.AutomationSaveAs(path("x.tsd"), 9, &error)));
  AutomationFlag::m_lCallCount = 0;
  EXPECT_TRUE(sink.texts.empty());
  EXPECT_NE(error.find(path("x.tsd")), std::string::npos) << error;
  EXPECT_TRUE(folder_names().empty());
}

TEST_F(SaveDocumentTest, ATemplateSavedOnceBecomesAWorksheet) {
  CTessaryDoc doc(true, false);
  doc.core()->set_last_region_tag(3);
  ASSERT_EQ(doc.AutomationSaveAs(path("t.tst"), 10), S_OK);
  EXPECT_EQ(doc.save_type(), SAVE_CURRENT);
  CTessaryDoc from_template(true, false);
  ASSERT_TRUE(from_template.OnOpenDocument(path("t.tst").c_str()));
  EXPECT_EQ(from_template.save_type(), SAVE_TEMPLATE);
  EXPECT_EQ(from_template.held_file(), nullptr);  // templates are not held
  EXPECT_EQ(from_template.core()->get_last_region_tag(), 3u);
  EXPECT_TRUE(from_template.OnSaveDocument(path("w.tsd").c_str()));
  EXPECT_EQ(from_template.save_type(), SAVE_CURRENT);
}

struct ExportRecord {
  static inline unsigned last_type = 0;
  static bool exporter(docDocument&, TSRY_FILE* file, unsigned save_type) {
    last_type = save_type;
    return file != nullptr;
  }
};

TEST_F(SaveDocumentTest, ExportsKeepTheNameAndTheUnsavedChanges) {
  auto doc = saved_document("a.tsd", 1);
  set_worksheet_body_io({TestBody::read, TestBody::write, nullptr, ExportRecord::exporter});
  struct Row {
    int format;
    const char* name;
    unsigned type;
    bool still_modified;
  };
  for (const Row r : {Row{3, "a.htm", 11, true}, Row{2, "b.htm", 12, false}}) {
    SCOPED_TRACE(r.name);
    doc->SetModifiedFlag(true);
    EXPECT_EQ(doc->AutomationSaveAs(path(r.name), r.format), S_OK) << (sink.texts.empty() ? "" : sink.texts.back());
    EXPECT_EQ(ExportRecord::last_type, r.type);
    EXPECT_EQ(doc->IsModified(), r.still_modified);
    EXPECT_EQ(doc->GetPathName(), path("a.tsd"));
  }
}

TEST_F(SaveDocumentTest, SaveTypesBeyondTheTableWriteNothing) {
  CTessaryDoc doc(true, false);
  doc.SetModifiedFlag(true);
  doc.set_save_type(13);
  EXPECT_FALSE(doc.OnSaveDocument(path("a.tsd").c_str()));
}

TEST_F(SaveDocumentTest, AskingToSaveWithoutAUserCancels) {
  auto doc = saved_document("a.tsd", 1);
  doc->SetModifiedFlag(true);
  struct Row {
    MessageAnswer answer;
    bool result;
    bool saved;
  };
  for (const Row r : {Row{MessageAnswer::cancel, false, false}, Row{MessageAnswer::no, true, false},
                      Row{MessageAnswer::yes, true, true}}) {
    sink.answer = r.answer;
    sink.texts.clear();
    EXPECT_EQ(doc->SaveModified(), r.result);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_NE(sink.texts[0].find("a.tsd"), std::string::npos);
    EXPECT_EQ(doc->IsModified(), !r.saved);
  }
  doc->SetModifiedFlag(true);
  ApplicationHost* mine = attach_application_host(nullptr);
  EXPECT_FALSE(doc->SaveModified());
  EXPECT_FALSE(doc->CanCloseFrame());
  attach_application_host(mine);
  doc->set_ask_to_save(false);
  EXPECT_TRUE(doc->SaveModified());
}

TEST_F(SaveDocumentTest, SerializeUsesTheSaveTypesGeneration) {
  CTessaryDoc doc(true, false);
  for (unsigned type : {0u, 2u, 3u, 4u, 5u, 6u, 7u}) {
    doc.set_save_type(type);
    ASSERT_TRUE(doc.OnSaveDocument(path("g.tsd").c_str()));
    EXPECT_EQ(TestBody::last_version, format_version_of_save_type(type)) << type;
  }
}

TEST_F(SaveDocumentTest, FileSaveMovesTheEBookBoundUnlessProtected) {
  struct Row {
    int protection;
    bool handbook;
    unsigned long bound;
  };
  for (const Row r : {Row{0, false, 9}, Row{1, false, 9}, Row{2, false, 3}, Row{0, true, 3}}) {
    auto doc = saved_document("e.tsd", 9);
    doc->core()->set_handbook_region_tag_ub(3);
    doc->core()->put_protected(r.protection);
    if (r.handbook) doc->SetHandbook();
    EXPECT_TRUE(doc->OnFileSave());
    EXPECT_EQ(doc->core()->get_handbook_region_tag_ub(), r.bound) << r.protection << r.handbook;
  }
}

namespace {
void write_marker(docDocument& doc, tsArchive& ar, bool marked) {
  ar << static_cast<uint32_t>(marked ? 1 : 2) << static_cast<uint32_t>(doc.get_last_region_tag());
}
}  // namespace

TEST_F(SaveDocumentTest, RegionsMediumHoldsTheRegionsRecordInAStorage) {
  CTessaryDoc doc(true, false);
  doc.core()->set_last_region_tag(77);
  StorageMedium medium;
  EXPECT_FALSE(doc.GetRegionsClipboardFormat(medium, true));  // no regions record yet
  EXPECT_FALSE(medium.has_storage);
  set_worksheet_body_io({TestBody::read, TestBody::write, write_marker, nullptr});
  ASSERT_TRUE(doc.GetRegionsClipboardFormat(medium, true));
  ASSERT_TRUE(medium.has_storage);
  tsWrappedIStorage stored(medium.storage.data(), medium.storage.size());
  ASSERT_EQ(stored.result(), 0);
  uint32_t words[2] = {};
  ASSERT_EQ(stored.Read(words, sizeof words, ""), sizeof words);
  EXPECT_EQ(words[0], 1u);
  EXPECT_EQ(words[1], 77u);
  // A medium that holds no compound file is refused.
  StorageMedium broken;
  broken.has_storage = true;
  broken.storage = {1, 2, 3};
  EXPECT_FALSE(doc.GetRegionsClipboardFormat(broken, false));
}
