#include "desktop/recovery_autosave.h"

#include "desktop/document_manager.h"
#include "desktop/recovery_store.h"
#include "sheetcore/tessary_doc.h"

RecoveryAutosave::RecoveryAutosave(CTSDocManager& manager, RecoveryStore& store, int interval_ms, QObject* parent)
    : QObject(parent), manager_(manager), store_(store) {
  connect(&timer_, &QTimer::timeout, this, &RecoveryAutosave::write_now);
  connect(&manager_, &CTSDocManager::documentSaved, this, [this](CTessaryDoc* doc) { store_.remove_copy(*doc); });
  connect(&manager_, &CTSDocManager::documentClosing, this, [this](CTessaryDoc* doc) { store_.remove_copy(*doc); });
  timer_.start(interval_ms);
}

int RecoveryAutosave::write_now() { return store_.update(manager_); }
