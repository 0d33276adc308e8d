// The automation objects on the session bus: one bus name for the program, an object path for
// the application, each worksheet, window and region and their collections, methods and
// properties named as the automation interfaces name them, values as bus types (numbers, texts,
// arrays of arrays for matrices, a structure of value and unit for values with units) and
// failures as bus errors carrying the automation error's text. A call that arrives while a
// calculation keeps the window answering waits until the calculation is over, in order.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <map>
#include <memory>
#include <utility>

#include "desktop/automation_events.h"

namespace tsauto {

inline constexpr const char* kBusName = "org.tessary.Tessary";
inline constexpr const char* kBusRoot = "/org/tessary/Tessary";
inline constexpr const char* kBusInterfacePrefix = "org.tessary.Tessary.";
inline constexpr const char* kBusErrorPrefix = "org.tessary.Tessary.Error.";

class BusObjects;

class AutomationBus final : public QDBusVirtualObject, public AutomationEventListener {
 public:
  AutomationBus();
  ~AutomationBus() override;

  // Registers the objects and takes the bus name on `connection`; false with the reason when
  // either fails (another program holds the name, no bus).
  bool start(const QDBusConnection& connection, QString* problem);
  void stop();

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

  // The events, as signals of the objects' paths.
  void application_event(ApplicationEvent event, IDispatch* subject) override;
  void worksheet_changed(ITessaryWorksheet* sheet) override;

 private:
  // Answers one call; the calls that waited, once no calculation runs.
  void handle_call(const QDBusMessage& message, const QDBusConnection& connection);
  void run_waiting();

  std::unique_ptr<BusObjects> objects_;
  std::unique_ptr<QDBusConnection> connection_;
  std::deque<std::pair<QDBusMessage, QDBusConnection>> waiting_;
  QTimer waiting_timer_;
};

}  // namespace tsauto
