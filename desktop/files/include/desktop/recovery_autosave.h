// Writes the recovery copies on a timer and removes a document's copy when it is saved or
// closed.
#pragma once

#include <QObject>
#include <QTimer>

class CTSDocManager;
class RecoveryStore;

class RecoveryAutosave : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDefaultIntervalMs = 60 * 1000;

  RecoveryAutosave(CTSDocManager& manager, RecoveryStore& store, int interval_ms = kDefaultIntervalMs,
                   QObject* parent = nullptr);

  // One round now (the timer's work): the count of copies written.
  int write_now();

 private:
  CTSDocManager& manager_;
  RecoveryStore& store_;
  QTimer timer_;
};
