// The document's life: new, open with file holding, the read-only notices, emptying, closing,
// the document list and the scripted-control check.
#include <sys/stat.h>

#include "document_fixture.h"
#include "app/busy_section.h"
#include "docfile/archive_exception.h"
#include "platform/registry.h"
#include "sheetcore/application_host.h"
#include "sheetcore/framework_exceptions.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetcore/region_obj.h"
#include "testsupport/scoped_home.h"
#include "sheetcore/tessary_doc.h"
#include "sheetcore/worksheet_consent.h"

namespace {

using LifeTest = DocumentTest;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(LifeTest, NewAndClosedDocumentsEnterAndLeaveTheList) {
  CTessaryDoc a(true, false);
  CTessaryDoc b(true, false);
  CTessaryDoc unlisted(true, false);
  unlisted.set_unlisted(true);
  ASSERT_TRUE(a.OnNewDocument());
  ASSERT_TRUE(b.OnNewDocument());
  ASSERT_TRUE(unlisted.OnNewDocument());
  CTessaryApp::instance().AddWorksheet(&a);  // listed once
  EXPECT_EQ(CTessaryApp::instance().worksheets(), (std::vector<CTessaryDoc*>{&a, &b}));
  // A document is found by its index in the list.
  EXPECT_EQ(CTessaryApp::instance().raise_zudaro_doc(1), &b);
  EXPECT_EQ(CTessaryApp::instance().raise_zudaro_doc(2), nullptr);
  EXPECT_EQ(CTessaryApp::instance().raise_zudaro_doc(-1), nullptr);
  a.OnCloseDocument();
  EXPECT_TRUE(a.is_closing());
  EXPECT_EQ(CTessaryApp::instance().worksheets(), std::vector<CTessaryDoc*>{&b});
  {
    CTessaryDoc gone(true, false);
    gone.OnNewDocument();
    EXPECT_EQ(CTessaryApp::instance().worksheets().size(), 2u);
  }
  EXPECT_EQ(CTessaryApp::instance().worksheets(), std::vector<CTessaryDoc*>{&b});
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_FALSE(b.IsModified());
}

TEST_F(LifeTest, AHeldFileIsInUseForOtherDocuments) {
  auto first = saved_document("a.tsd", 5);
  EXPECT_EQ(first->file_status(), FILE_WRITABLE);
  EXPECT_TRUE(first->deferred_message_boxes().empty());
  CTessaryDoc second(true, false);
  ASSERT_TRUE(second.OnOpenDocument(path("a.tsd").c_str()));
  EXPECT_EQ(second.file_status(), FILE_IN_USE);
  EXPECT_EQ(second.core()->get_last_region_tag(), 5u);
  ASSERT_EQ(second.deferred_message_boxes().size(), 1u);
  EXPECT_EQ(second.deferred_message_boxes()[0].flags, 0x1Fu);
  EXPECT_TRUE(contains(second.deferred_message_boxes()[0].text, "in use elsewhere"));
  EXPECT_TRUE(contains(second.deferred_message_boxes()[0].text, path("a.tsd")));
  EXPECT_TRUE(sink.texts.empty());  // nothing interrupts the open
  // The second document cannot save over the file the first one holds.
  second.SetModifiedFlag(true);
  EXPECT_FALSE(second.DoFileSave());
  // Once the first is closed, the file is free again.
  first->OnCloseDocument();
  CTessaryDoc third(true, false);
  ASSERT_TRUE(third.OnOpenDocument(path("a.tsd").c_str()));
  EXPECT_EQ(third.file_status(), FILE_WRITABLE);
}

TEST_F(LifeTest, AReadOnlyFileOpensReadOnlyWithItsNotice) {
  saved_document("r.tsd", 1).reset();
  ASSERT_EQ(::chmod(path("r.tsd").c_str(), 0444), 0);
  CTessaryDoc doc(true, false);
  ASSERT_TRUE(doc.OnOpenDocument(path("r.tsd").c_str()));
  EXPECT_EQ(doc.file_status(), FILE_READ_ONLY);
  ASSERT_EQ(doc.deferred_message_boxes().size(), 1u);
  EXPECT_TRUE(contains(doc.deferred_message_boxes()[0].text, "is read-only"));
  doc.ProcessDeferredMessageBoxes();
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_TRUE(doc.deferred_message_boxes().empty());
}

TEST_F(LifeTest, DeferredBoxesAreDroppedWhereTheyMustNotAppear) {
  struct Row {
    unsigned flags;
    bool automated, embedded, call_running;
    bool shown;
  };
  const Row rows[] = {{0x1F, false, false, false, true}, {0x1F, true, false, false, false},
                      {0x1F, false, true, false, false}, {0x00, true, true, false, true},
                      {0x00, false, false, true, false}, {0x10, false, false, false, true}};
  auto doc = saved_document("d.tsd", 1);
  for (const Row& r : rows) {
    sink.texts.clear();
    CTessaryApp::instance().set_run_automated(r.automated);
    CTessaryApp::instance().set_run_embedded(r.embedded);
    AutomationFlag::m_lCallCount = r.call_running ? 1 : 0;
    doc->DeferMessageBox(r.flags, "later", 0);
    doc->ProcessDeferredMessageBoxes();
    EXPECT_EQ(sink.texts.size(), r.shown ? 1u : 0u) << r.flags << r.automated << r.embedded << r.call_running;
    EXPECT_TRUE(doc->deferred_message_boxes().empty());
  }
  AutomationFlag::m_lCallCount = 0;
  CTessaryDoc untitled(true, false);
  sink.texts.clear();
  CTessaryApp::reset();
  untitled.DeferMessageBox(0x10, "untitled", 0);
  untitled.DeferMessageBox(0x00, "always", 0);
  untitled.ProcessDeferredMessageBoxes();
  EXPECT_EQ(sink.texts, std::vector<std::string>{"always"});
}

TEST_F(LifeTest, OpenFailuresAreReportedWithTheFileName) {
  write_bytes(path("junk.tsd"), "not a worksheet at all");
  struct Row {
    const char* name;
    const char* part;
  };
  for (const Row r : {Row{"junk.tsd", "is not a worksheet"}, Row{"missing.tsd", "was not found"},
                      Row{"page.HTML", "cannot be read"}}) {
    SCOPED_TRACE(r.name);
    CTessaryDoc doc(true, false);
    sink.texts.clear();
    EXPECT_FALSE(doc.OnOpenDocument(path(r.name).c_str()));
    EXPECT_EQ(doc.held_file(), nullptr);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_TRUE(contains(sink.texts[0], r.part)) << sink.texts[0];
    EXPECT_TRUE(contains(sink.texts[0], r.name)) << sink.texts[0];
    EXPECT_TRUE(CTessaryApp::instance().worksheets().empty());
  }
  // Under an automation call the failure is an automation error, not a box.
  CTessaryDoc doc(true, false);
  sink.texts.clear();
  AutomationFlag::m_lCallCount = 1;
  EXPECT_THROW(doc.OnOpenDocument(path("junk.tsd").c_str()), COleDispatchException);
  AutomationFlag::m_lCallCount = 0;
  EXPECT_TRUE(sink.texts.empty());
}

TEST_F(LifeTest, DeleteContentsStartsNoCalculationAndKeepsTheManualBit) {
  for (const bool manual : {false, true}) {
    CTessaryDoc doc(true, false);
    doc.core()->flag_to(DF_INHIBIT, manual);
    SetCompStatus(manual ? 2 : 0);
    doc.core()->insert_region(RegionObj<docRegion>::create(), 1, false, false);
    ASSERT_FALSE(doc.IsEmpty());
    doc.DeleteContents();
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_EQ(doc.core()->test_flag(DF_INHIBIT), manual);
    EXPECT_EQ(GetCompStatus(), manual ? 2 : 0);
  }
}

TEST_F(LifeTest, FramesDoNotCloseWhileACalculationRuns) {
  CTessaryDoc doc(true, false);
  CTessaryDoc popup(false, false);
  begin_busy();
  EXPECT_FALSE(doc.CanCloseFrame());
  EXPECT_FALSE(popup.CanCloseFrame());
  end_busy();
  EXPECT_TRUE(doc.CanCloseFrame());
  EXPECT_TRUE(popup.CanCloseFrame());
  EXPECT_FALSE(popup.ask_to_save());
}

namespace {

GUID g_control = CLSID_ScriptedControl;

// An equation region whose top node is a component node holding a control of class g_control.
eqRegion* control_region(docDocument& doc, int y) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(buynode(nw::LOOMWORK));
  eq->setBox(shpBox(0, y, 50, y + 10, 0, y));
  doc.insert_region(eq, 1, false, false);
  return eq;
}

void set_level(int level) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary\\Preferences", 0, nullptr, 0,
                            KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const uint32_t value = static_cast<uint32_t>(level);
  ASSERT_EQ(RegSetValueExA(key, "ScriptSecurityLevel", 0, REG_DWORD, reinterpret_cast<const uint8_t*>(&value), 4),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace

// Scripted controls at open: turned off in Preferences they are disabled; a worksheet read from
// a file keeps them until a script asks to run (the question comes then), unless no one can
// answer; the user's own worksheet runs them.
TEST_F(LifeTest, ScriptedControlsAreCheckedByLevel) {
  ts::testing::ScopedHome home;
  set_control_class_query([](const eqRegion&, GUID& id) {
    id = g_control;
    return true;
  });
  struct Row {
    int level;  // -1: the default
    bool stranger;
    bool with_user;
    bool disabled;
  };
  const Row rows[] = {{-1, true, true, false}, {1, true, false, true}, {1, false, false, false},
                      {0, true, true, true},   {0, false, true, true}, {2, true, false, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.level) + (r.stranger ? " stranger" : " own"));
    if (r.level >= 0) set_level(r.level);
    CTessaryDoc doc(true, false);
    if (r.stranger) doc.core()->consent()->open_file("/tmp/sheets", "scripted-" + std::to_string(r.level));
    eqRegion* a = control_region(*doc.core(), 0);
    eqRegion* b = control_region(*doc.core(), 40);
    doc.SetModifiedFlag(false);
    sink.texts.clear();
    ApplicationHost* mine = r.with_user ? nullptr : attach_application_host(nullptr);
    doc.ScriptSecurityCheck();
    if (!r.with_user) attach_application_host(mine);
    EXPECT_TRUE(sink.texts.empty()) << "no question at open";
    EXPECT_EQ(a->get_inhibit() != 0, r.disabled);
    EXPECT_EQ(b->get_inhibit() != 0, r.disabled);
    EXPECT_EQ(doc.IsModified(), r.disabled);
  }
}

TEST_F(LifeTest, ScriptedControlsUnderAutomationCloseTheDocument) {
  ts::testing::ScopedHome home;
  set_control_class_query([](const eqRegion&, GUID& id) {
    id = g_control;
    return true;
  });
  for (const GUID& other : {CLSID_OtherScriptedControl, ts::make_guid("{00000000-0000-0000-0000-000000000001}")}) {
    g_control = other;
    CTessaryDoc doc(true, false);
    // A worksheet read from a file, opened without the grant of programs.
    doc.core()->consent()->open_file("/tmp/sheets", "automation-scripted");
    control_region(*doc.core(), 0);
    AutomationFlag::m_lCallCount = 1;
    const bool scripted = other == CLSID_OtherScriptedControl;
    try {
      doc.ScriptSecurityCheck();
      EXPECT_FALSE(scripted);
    } catch (const COleDispatchException& e) {
      EXPECT_TRUE(scripted);
      EXPECT_EQ(e.m_scError, kScriptedControlRefused);
    }
    AutomationFlag::m_lCallCount = 0;
    EXPECT_EQ(doc.is_closing(), scripted);
  }
  g_control = CLSID_ScriptedControl;
}

TEST_F(LifeTest, ClosingWaitsWhileTheEngineCalculates) {
  CTessaryDoc doc(true);
  CTessaryDoc popup(false);
  ASSERT_NE(doc.core()->engine(), nullptr) << (sink.texts.empty() ? "" : sink.texts.back());
  ASSERT_NE(popup.core()->engine(), nullptr);
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_TRUE(popup.OnNewDocument());
  begin_busy();
  doc.OnCloseDocument();
  EXPECT_FALSE(doc.is_closing());
  EXPECT_EQ(CTessaryApp::instance().worksheets().size(), 2u);
  popup.OnCloseDocument();  // a pop-up closes all the same
  EXPECT_TRUE(popup.is_closing());
  end_busy();
  doc.OnCloseDocument();
  EXPECT_TRUE(doc.is_closing());
  EXPECT_TRUE(CTessaryApp::instance().worksheets().empty());
}

TEST_F(LifeTest, FailuresAreReportedByTheirCause) {
  CTessaryDoc doc(true, false);
  const std::string p = "/w/sheet.tsd";
  struct Row {
    std::exception_ptr failure;
    bool saving;
    const char* expected;  // empty: nothing shown
  };
  const Row rows[] = {
      {std::make_exception_ptr(CUserException()), true, ""},
      {std::make_exception_ptr(CArchiveException(CArchiveException::badClass)), false,
       "/w/sheet.tsd is not a worksheet this version can read, or it is damaged."},
      {std::make_exception_ptr(CArchiveException(CArchiveException::genericException)), true,
       "/w/sheet.tsd could not be saved."},
      {std::make_exception_ptr(CFileException(CFileException::fileNotFound, "")), false, "/w/sheet.tsd was not found."},
      {std::make_exception_ptr(CFileException(CFileException::accessDenied, "")), false,
       "/w/sheet.tsd cannot be read: access was denied."},
      {std::make_exception_ptr(CFileException(CFileException::accessDenied, "")), true,
       "/w/sheet.tsd cannot be written: access was denied."},
      {std::make_exception_ptr(CFileException(CFileException::diskFull, "")), true,
       "There is not enough room on the disk to save /w/sheet.tsd."},
      {std::make_exception_ptr(CFileException(CFileException::hardIO, "", "Input/output error")), true,
       "/w/sheet.tsd: Input/output error"},
      {std::make_exception_ptr(tsSerialException(tsSerialException::SHORT_READ)), false,
       "/w/sheet.tsd is not a worksheet this version can read, or it is damaged."},
      {std::make_exception_ptr(std::runtime_error("anything")), true, "/w/sheet.tsd could not be saved."},
      // A writer that can tell what it could not write says so after the path.
      {std::make_exception_ptr(WorksheetArchiveException("sheet.tsd", tsSerialException::WRITE_FAILED,
                                                         "math region at 0, 48 (EQN 2): its picture has no text form")),
       true, "/w/sheet.tsd could not be saved: math region at 0, 48 (EQN 2): its picture has no text form"},
  };
  for (const Row& r : rows) {
    sink.texts.clear();
    doc.ReportSaveLoadException(p, r.failure, r.saving, r.saving ? IDP_FAILED_TO_SAVE_DOC : IDP_FAILED_TO_OPEN_DOC);
    if (*r.expected == '\0') {
      EXPECT_TRUE(sink.texts.empty());
    } else {
      ASSERT_EQ(sink.texts.size(), 1u) << r.expected;
      EXPECT_EQ(sink.texts[0], r.expected);
    }
  }
}

TEST_F(LifeTest, PathNamesFollowThePlace) {
  CTessaryDoc doc(true, false);
  doc.SetPathName(path("x.tsd"), true);
  EXPECT_EQ(doc.GetPathName(), path("x.tsd"));
  EXPECT_EQ(doc.GetTitle(), "x.tsd");
  std::string text;
  ASSERT_TRUE(doc.core()->get_file_name().WriteNoProtocol(text, 0));
  EXPECT_NE(text.find("x.tsd"), std::string::npos);
  doc.SetPathName("https://dav.example/s/y.tsd", false);
  EXPECT_EQ(doc.GetPathName(), "https://dav.example/s/y.tsd");
  EXPECT_EQ(doc.GetTitle(), "https://dav.example/s/y.tsd");
  doc.SetPathName("ftp://elsewhere/z.tsd", true);
  EXPECT_EQ(doc.GetPathName(), "");
  EXPECT_EQ(CTessaryApp::instance().recent_files(), std::vector<std::string>{path("x.tsd")});
}

TEST_F(LifeTest, AnEmptyPathLeavesTheDocumentUntitled) {
  CTessaryDoc doc(true, false);
  doc.SetPathName(path("x.tsd"), true);
  doc.SetPathName(std::string(), true);
  EXPECT_EQ(doc.GetPathName(), "");
  EXPECT_EQ(doc.GetTitle(), "");
  EXPECT_TRUE(doc.core()->get_file_name().empty());
  EXPECT_EQ(CTessaryApp::instance().recent_files(), std::vector<std::string>{path("x.tsd")});
}
