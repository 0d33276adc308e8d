// The program driven over a private session bus, as a script drives it: `tessary --automation`
// is started once for the whole program (run under dbus-run-session), and every test works on
// worksheets of its own. Every method and property is called at least once, the failures among
// them; after each failure the program still answers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

namespace {

const QString kName = QStringLiteral("org.tessary.Tessary");
const QString kRoot = QStringLiteral("/org/tessary/Tessary");
const QString kPrefix = QStringLiteral("org.tessary.Tessary.");

QProcess* g_program = nullptr;
QTemporaryDir* g_dir = nullptr;

// One client connection and its calls.
class Client {
 public:
  explicit Client(const QString& connection_name)
      : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection_name)) {}
  ~Client() { QDBusConnection::disconnectFromBus(bus_.name()); }

  QDBusMessage call(const QString& path, const QString& iface, const QString& member, const QVariantList& args = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(kName, path, kPrefix + iface, member);
    m.setArguments(args);
    return bus_.call(m, QDBus::Block, 60000);
  }
  // The reply's first value; a failure of the test when the call failed.
  QVariant value(const QString& path, const QString& iface, const QString& member, const QVariantList& args = {}) {
    const QDBusMessage reply = call(path, iface, member, args);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << member.toStdString() << ": " << reply.errorMessage().toStdString();
    return reply.arguments().value(0);
  }
  QDBusMessage get_message(const QString& path, const QString& iface, const QString& property) {
    QDBusMessage m = QDBusMessage::createMethodCall(kName, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    m.setArguments({kPrefix + iface, property});
    return bus_.call(m, QDBus::Block, 60000);
  }
  QVariant get(const QString& path, const QString& iface, const QString& property) {
    const QDBusMessage reply = get_message(path, iface, property);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << property.toStdString() << ": " << reply.errorMessage().toStdString();
    return reply.arguments().value(0).value<QDBusVariant>().variant();
  }
  QDBusMessage set(const QString& path, const QString& iface, const QString& property, const QVariant& value) {
    QDBusMessage m = QDBusMessage::createMethodCall(kName, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
    m.setArguments({kPrefix + iface, property, QVariant::fromValue(QDBusVariant(value))});
    return bus_.call(m, QDBus::Block, 60000);
  }
  QDBusConnection& bus() { return bus_; }

 private:
  QDBusConnection bus_;
};

QString path_of(const QVariant& v) { return v.value<QDBusObjectPath>().path(); }

QVariant dbus_variant(const QVariant& v) { return QVariant::fromValue(QDBusVariant(v)); }

// A number from a GetValue answer: plain, or the value part of a (vs) structure; its unit.
struct Answer {
  double number = -1;
  QString unit;
};

Answer answer_of(const QVariant& reply) {
  Answer a;
  QVariant v = reply.value<QDBusVariant>().variant();
  if (v.metaType() == QMetaType::fromType<QDBusArgument>()) {
    const QDBusArgument arg = v.value<QDBusArgument>();
    if (arg.currentSignature() == QLatin1String("(vs)")) {
      QDBusVariant inner;
      arg.beginStructure();
      arg >> inner >> a.unit;
      arg.endStructure();
      a.number = inner.variant().toDouble();
      return a;
    }
  }
  a.number = v.toDouble();
  return a;
}

void expect_error(const QDBusMessage& reply, const char* name, const char* text) {
  EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(reply.errorName().toStdString(), std::string("org.tessary.Tessary.Error.") + name) << reply.errorMessage().toStdString();
  EXPECT_TRUE(reply.errorMessage().contains(QString::fromUtf8(text))) << reply.errorMessage().toStdString();
}

QString copy_of(const char* source, const QString& name) {
  const QString target = g_dir->filePath(name);
  QFile::remove(target);
  EXPECT_TRUE(QFile::copy(QString::fromUtf8(source), target)) << source;
  return target;
}

// The program started in a new folder with `arguments` (with a data folder of its own there
// when `own_data` is set), once it has taken its bus name.
void start_program(const QStringList& arguments, bool own_data) {
  g_dir = new QTemporaryDir;
  g_program = new QProcess;
  g_program->setProcessChannelMode(QProcess::ForwardedChannels);
  if (own_data) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), g_dir->filePath(QStringLiteral("data")));
    g_program->setProcessEnvironment(env);
  }
  g_program->start(QStringLiteral(TS_TESSARY_PROGRAM), arguments);
  ASSERT_TRUE(g_program->waitForStarted(30000));
  QElapsedTimer waited;
  waited.start();
  while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(kName) && waited.elapsed() < 120000)
    QThread::msleep(50);
  ASSERT_TRUE(QDBusConnection::sessionBus().interface()->isServiceRegistered(kName)) << "the program did not take its bus name";
}

// The program killed if it still runs, and its folder removed.
void end_program() {
  if (g_program != nullptr && g_program->state() == QProcess::Running) {
    g_program->kill();
    g_program->waitForFinished(10000);
  }
  delete g_program;
  g_program = nullptr;
  delete g_dir;
  g_dir = nullptr;
}

class AutomationBus : public ::testing::Test {
 public:
  static void SetUpTestSuite() { start_program({QStringLiteral("--automation")}, false); }
  static void TearDownTestSuite() {
    // Quit ends the program once it has answered.
    if (g_program != nullptr && g_program->state() == QProcess::Running) {
      Client client(QStringLiteral("last"));
      const QDBusMessage reply = client.call(kRoot, QStringLiteral("Application"), QStringLiteral("Quit"), {2});
      EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
      EXPECT_TRUE(g_program->waitForFinished(30000));
      EXPECT_EQ(g_program->exitStatus(), QProcess::NormalExit);
      EXPECT_EQ(g_program->exitCode(), 0);
    }
    end_program();
  }

 protected:
  void TearDown() override {
    // Still running after whatever the test did.
    ASSERT_EQ(g_program->state(), QProcess::Running);
    EXPECT_EQ(client_.get(kRoot, QStringLiteral("Application"), QStringLiteral("Name")).toString(), QStringLiteral("Tessary"));
    client_.call(kRoot, QStringLiteral("Application"), QStringLiteral("CloseAll"), {2});
  }
  QString open(const char* source, const QString& name) {
    return path_of(client_.value(kRoot + QStringLiteral("/Worksheets"), QStringLiteral("Worksheets"), QStringLiteral("Open"),
                                 {copy_of(source, name)}));
  }

  Client client_{QStringLiteral("main")};
};

TEST_F(AutomationBus, ApplicationPropertiesAndMethods) {
  const QString app = QStringLiteral("Application");
  EXPECT_EQ(client_.get(kRoot, app, QStringLiteral("Name")).toString(), QStringLiteral("Tessary"));
  EXPECT_EQ(client_.get(kRoot, app, QStringLiteral("Version")).toString(), QStringLiteral("11.0"));
  EXPECT_TRUE(client_.get(kRoot, app, QStringLiteral("FullName")).toString().endsWith(QStringLiteral("/tessary")));
  EXPECT_TRUE(client_.get(kRoot, app, QStringLiteral("Path")).toString().endsWith(QLatin1Char('/')));
  EXPECT_EQ(path_of(client_.get(kRoot, app, QStringLiteral("Application"))), kRoot);
  EXPECT_EQ(path_of(client_.get(kRoot, app, QStringLiteral("Parent"))), kRoot);
  EXPECT_EQ(path_of(client_.get(kRoot, app, QStringLiteral("Worksheets"))), kRoot + QStringLiteral("/Worksheets"));
  EXPECT_EQ(path_of(client_.get(kRoot, app, QStringLiteral("Windows"))), kRoot + QStringLiteral("/Windows"));
  EXPECT_FALSE(client_.get(kRoot, app, QStringLiteral("Visible")).toBool());
  EXPECT_EQ(path_of(client_.get(kRoot, app, QStringLiteral("ActiveWorksheet"))), QStringLiteral("/"));
  client_.get(kRoot, app, QStringLiteral("ActiveWindow"));
  const QString folder = g_dir->path() + QStringLiteral("/defaults/");
  QDir().mkpath(folder);
  EXPECT_EQ(client_.set(kRoot, app, QStringLiteral("DefaultFilePath"), folder).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(client_.get(kRoot, app, QStringLiteral("DefaultFilePath")).toString(), folder);
  for (const char* property : {"Left", "Top", "Width", "Height"}) {
    const int value = std::string(property) == "Width" || std::string(property) == "Height" ? 500 : 40;
    EXPECT_EQ(client_.set(kRoot, app, QString::fromLatin1(property), value).type(), QDBusMessage::ReplyMessage) << property;
    EXPECT_EQ(client_.get(kRoot, app, QString::fromLatin1(property)).toInt(), value) << property;
  }
  // Positions and sizes at the limits of a number are refused, the window left as it was.
  for (const char* property : {"Left", "Top", "Width", "Height"})
    for (int value : {INT_MIN, INT_MAX, -1 - 16777215})
      EXPECT_EQ(client_.set(kRoot, app, QString::fromLatin1(property), value).type(), QDBusMessage::ErrorMessage)
          << property << " " << value;
  EXPECT_EQ(client_.get(kRoot, app, QStringLiteral("Width")).toInt(), 500);
  // Read-only properties refuse a value; unknown members are named.
  EXPECT_EQ(client_.set(kRoot, app, QStringLiteral("Version"), QStringLiteral("12")).errorName(),
            QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"));
  EXPECT_EQ(client_.call(kRoot, app, QStringLiteral("Frobnicate")).errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
  EXPECT_EQ(client_.call(kRoot, app, QStringLiteral("CloseAll"), {QStringLiteral("all")}).errorName(),
            QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
  // The objects describe themselves.
  QDBusMessage introspect = QDBusMessage::createMethodCall(kName, kRoot + QStringLiteral("/Worksheets"),
                                                           QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
  const QString xml = client_.bus().call(introspect).arguments().value(0).toString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<interface name=\"org.tessary.Tessary.Worksheets\">"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<method name=\"Open\">"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<property name=\"Count\" type=\"i\" access=\"read\">\n"
                                          "      <annotation name=\"org.gtk.GDBus.DocString\" value=\"The number of elements, counted now.\"/>")))
      << xml.toStdString();
  // Every property at once.
  QDBusMessage all = QDBusMessage::createMethodCall(kName, kRoot, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
  all.setArguments({kPrefix + app});
  const QDBusMessage reply = client_.bus().call(all);
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage);
  const QDBusArgument map = reply.arguments().value(0).value<QDBusArgument>();
  QVariantMap properties;
  map >> properties;
  EXPECT_TRUE(properties.contains(QStringLiteral("Version")));
  EXPECT_EQ(properties.size(), 16);
}

TEST_F(AutomationBus, AWorksheetIsOpenedCalculatedReadSavedAndClosed) {
  const QString sheet = open(TS_AUTOMATION_SHEET, QStringLiteral("inputs.tsd"));
  ASSERT_TRUE(sheet.startsWith(kRoot + QStringLiteral("/worksheet/")));
  const QString ws = QStringLiteral("Worksheet");
  EXPECT_EQ(client_.get(sheet, ws, QStringLiteral("Name")).toString(), QStringLiteral("inputs.tsd"));
  EXPECT_EQ(client_.get(sheet, ws, QStringLiteral("FullName")).toString(), g_dir->filePath(QStringLiteral("inputs.tsd")));
  EXPECT_EQ(client_.get(sheet, ws, QStringLiteral("Path")).toString(), g_dir->path() + QLatin1Char('/'));
  EXPECT_FALSE(client_.get(sheet, ws, QStringLiteral("NeedsSave")).toBool());
  EXPECT_EQ(path_of(client_.get(sheet, ws, QStringLiteral("Application"))), kRoot);
  EXPECT_EQ(path_of(client_.get(sheet, ws, QStringLiteral("Parent"))), kRoot);
  EXPECT_EQ(path_of(client_.get(kRoot, QStringLiteral("Application"), QStringLiteral("ActiveWorksheet"))), sheet);

  client_.value(sheet, ws, QStringLiteral("SetValue"), {QStringLiteral("in0"), dbus_variant(3.5)});
  client_.value(sheet, ws, QStringLiteral("Recalculate"));
  const Answer y = answer_of(client_.value(sheet, ws, QStringLiteral("GetValue"), {QStringLiteral("y")}));
  EXPECT_DOUBLE_EQ(y.number, 7.0);
  EXPECT_EQ(y.unit, QStringLiteral("m"));
  // What GetValue answers, (vs), is handed back as it came: the number in its unit.
  const QVariant y_as_read = client_.value(sheet, ws, QStringLiteral("GetValue"), {QStringLiteral("y")});
  client_.value(sheet, ws, QStringLiteral("SetValue"), {QStringLiteral("y_again"), y_as_read});
  const Answer y_again = answer_of(client_.value(sheet, ws, QStringLiteral("GetValue"), {QStringLiteral("y_again")}));
  EXPECT_DOUBLE_EQ(y_again.number, 7.0);
  EXPECT_EQ(y_again.unit, QStringLiteral("m"));
  EXPECT_EQ(client_.value(sheet, ws, QStringLiteral("GetValue"), {QStringLiteral("label")}).value<QDBusVariant>().variant().toString(),
            QStringLiteral("beam"));
  // A matrix goes in as rows and comes back as rows.
  QList<QList<double>> rows{{1, 2, 3}, {4, 5, 6}};
  qDBusRegisterMetaType<QList<QList<double>>>();
  client_.value(sheet, ws, QStringLiteral("SetValue"), {QStringLiteral("q"), dbus_variant(QVariant::fromValue(rows))});
  const QVariant q = client_.value(sheet, ws, QStringLiteral("GetValue"), {QStringLiteral("q")}).value<QDBusVariant>().variant();
  QList<QList<double>> back;
  q.value<QDBusArgument>() >> back;
  EXPECT_EQ(back, rows);

  EXPECT_EQ(client_.value(sheet, ws, QStringLiteral("GetOption"), {0}).value<QDBusVariant>().variant().toInt(), -1);
  client_.value(sheet, ws, QStringLiteral("SetOption"), {0, dbus_variant(false)});
  EXPECT_EQ(client_.value(sheet, ws, QStringLiteral("GetOption"), {0}).value<QDBusVariant>().variant().toInt(), 0);
  EXPECT_TRUE(client_.get(sheet, ws, QStringLiteral("NeedsSave")).toBool());

  const QString copy = g_dir->filePath(QStringLiteral("inputs copy.tsd"));
  client_.value(sheet, ws, QStringLiteral("SaveAs"), {copy, 1});
  EXPECT_TRUE(QFileInfo::exists(copy));
  EXPECT_EQ(client_.get(sheet, ws, QStringLiteral("FullName")).toString(), copy);
  client_.value(sheet, ws, QStringLiteral("SetOption"), {0, dbus_variant(true)});
  client_.value(sheet, ws, QStringLiteral("Save"));
  EXPECT_FALSE(client_.get(sheet, ws, QStringLiteral("NeedsSave")).toBool());
  const QString pdf = g_dir->filePath(QStringLiteral("inputs.pdf"));
  client_.value(sheet, ws, QStringLiteral("ExportPdf"), {pdf});
  QFile written(pdf);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.read(5).startsWith("%PDF-"));
  // Without a printer the print fails with its reason; the program goes on.
  const QDBusMessage printed = client_.call(sheet, ws, QStringLiteral("PrintAll"));
  if (printed.type() == QDBusMessage::ErrorMessage) expect_error(printed, "Failed", "printer");

  client_.value(sheet, ws, QStringLiteral("Close"), {0});
  expect_error(client_.get_message(sheet, ws, QStringLiteral("Name")), "WorksheetClosed", "has been closed");
  expect_error(client_.call(sheet, ws, QStringLiteral("Recalculate")), "WorksheetClosed", "has been closed");
}

TEST_F(AutomationBus, FailuresAreBusErrorsWithTheirTexts) {
  const QString sheets = kRoot + QStringLiteral("/Worksheets");
  expect_error(client_.call(sheets, QStringLiteral("Worksheets"), QStringLiteral("Open"), {g_dir->filePath(QStringLiteral("missing.tsd"))}),
               "CannotOpen", "no such file");
  const QString sheet = open(TS_AUTOMATION_SHEET, QStringLiteral("errors.tsd"));
  const QString ws = QStringLiteral("Worksheet");
  expect_error(client_.call(sheet, ws, QStringLiteral("GetValue"), {QStringLiteral("nothing_here")}), "NoValue", "no value for this name");
  expect_error(client_.call(sheet, ws, QStringLiteral("GetValue"), {QStringLiteral("f")}), "ValueKind", "not a number, a text or a matrix");
  QVariantMap wrong{{QStringLiteral("a"), 1}};
  expect_error(client_.call(sheet, ws, QStringLiteral("SetValue"), {QStringLiteral("in0"), dbus_variant(QVariant::fromValue(wrong))}),
               "InvalidArgument", "cannot be given to a worksheet");
  expect_error(client_.call(sheet, ws, QStringLiteral("SetValue"), {QStringLiteral("in0"), dbus_variant(QStringList{QStringLiteral("a")})}),
               "InvalidArgument", "cannot be given to a worksheet");
  expect_error(client_.call(sheet, ws, QStringLiteral("SetValue"), {QStringLiteral("in0"), dbus_variant(QVariant::fromValue(QList<double>{}))}),
               "InvalidArgument", "a column needs at least one number");
  expect_error(client_.call(sheet, ws, QStringLiteral("SetOption"), {0, dbus_variant(QStringLiteral("maybe"))}), "NotBoolean",
               "true or false");
  expect_error(client_.call(sheet, ws, QStringLiteral("SetOption"), {3, dbus_variant(true)}), "InvalidArgument", "not valid");
  const QString regions = path_of(client_.get(sheet, ws, QStringLiteral("Regions")));
  expect_error(client_.call(regions, QStringLiteral("Regions"), QStringLiteral("Item"), {dbus_variant(999)}), "NoSuchElement",
               "no element");
  expect_error(client_.call(regions, QStringLiteral("Regions"), QStringLiteral("Item"), {dbus_variant(QStringLiteral("no such tag"))}),
               "TypeMismatch", "wrong type");
  expect_error(client_.call(sheets, QStringLiteral("Worksheets"), QStringLiteral("Item"), {dbus_variant(QStringLiteral("nobody.tsd"))}),
               "NoSuchElement", "no element");
  // Numbers no index can be are refused before they reach the collections.
  for (double index : {std::nan(""), 1e300, -1e300, 4294967296.0})
    expect_error(client_.call(sheets, QStringLiteral("Worksheets"), QStringLiteral("Item"), {dbus_variant(index)}),
                 "InvalidArgument", "within the 32-bit range");
  expect_error(client_.call(sheets, QStringLiteral("Worksheets"), QStringLiteral("Remove"), {dbus_variant(0)}), "NotImplemented",
               "not implemented");
  // A new worksheet with changes has no name to save under.
  const QString added = path_of(client_.value(sheets, QStringLiteral("Worksheets"), QStringLiteral("Add")));
  client_.value(added, ws, QStringLiteral("SetOption"), {0, dbus_variant(false)});
  expect_error(client_.call(added, ws, QStringLiteral("Save")), "NoFileName", "no file name");
  EXPECT_EQ(client_.call(kRoot + QStringLiteral("/worksheet/99999"), ws, QStringLiteral("Save")).errorName(),
            QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"));
}

// Every failing save answers an error that names the file and why it was not written.
TEST_F(AutomationBus, FailedSavesNameTheFileAndTheCause) {
  const QString sheet = open(TS_AUTOMATION_SHEET, QStringLiteral("saves.tsd"));
  const QString ws = QStringLiteral("Worksheet");
  const QString read_only = g_dir->filePath(QStringLiteral("read-only.tsd"));
  {
    QFile f(read_only);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
  }
  ASSERT_TRUE(QFile::setPermissions(read_only, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  struct Case {
    QString target;
    int format;
    const char* error;
    const char* cause;
  };
  const Case cases[] = {
      {g_dir->filePath(QStringLiteral("no/such/folder.tsd")), 1, "Failed", "no such folder"},
      {g_dir->filePath(QStringLiteral("no/such/folder.tsd")), 0, "Failed", "no such folder"},
      {read_only, 1, "Failed", "read-only"},
      {QStringLiteral("/dev/full"), 1, "Failed", "not a regular file"},
      {QStringLiteral("/proc/self/mem"), 0, "Failed", "a place of the system's own"},
      {QStringLiteral("/proc/self/mem"), 1, "Failed", "a place of the system's own"},
      {g_dir->filePath(QStringLiteral("format.tsd")), 42, "InvalidArgument", "42 is no file format"},
      {g_dir->filePath(QStringLiteral("format.tsd")), -1, "InvalidArgument", "-1 is no file format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString() + " format " + std::to_string(c.format));
    const QDBusMessage reply = client_.call(sheet, ws, QStringLiteral("SaveAs"), {c.target, c.format});
    expect_error(reply, c.error, c.cause);
    EXPECT_TRUE(reply.errorMessage().contains(c.target)) << reply.errorMessage().toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(g_dir->filePath(QStringLiteral("format.tsd"))));
  QFile kept(read_only);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("kept"));
  expect_error(client_.call(sheet, ws, QStringLiteral("SaveAs"), {QString(), 1}), "InvalidArgument", "No file name");
  // A worksheet whose file became read-only refuses a plain Save, naming its file.
  const QString own = client_.get(sheet, ws, QStringLiteral("FullName")).toString();
  ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::ReadOwner));
  const QDBusMessage refused = client_.call(sheet, ws, QStringLiteral("Save"));
  EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
  EXPECT_TRUE(refused.errorMessage().contains(own)) << refused.errorMessage().toStdString();
  EXPECT_TRUE(refused.errorMessage().contains(QStringLiteral("read-only"))) << refused.errorMessage().toStdString();
  // A closed worksheet says so.
  client_.value(sheet, ws, QStringLiteral("Close"), {2});
  expect_error(client_.call(sheet, ws, QStringLiteral("SaveAs"), {g_dir->filePath(QStringLiteral("closed.tsd")), 1}),
               "WorksheetClosed", "closed");
}

// Every number the bus hands over is checked whatever bus type carries it: one that no window
// edge, close option or worksheet value can be is an error, and nothing changes.
TEST_F(AutomationBus, NumbersOfEveryBusTypeAreChecked) {
  const QString app = QStringLiteral("Application");
  const int width = client_.get(kRoot, app, QStringLiteral("Width")).toInt();
  const int left = client_.get(kRoot, app, QStringLiteral("Left")).toInt();
  struct Case {
    const char* member;
    QVariant value;
  };
  const Case cases[] = {
      {"Height", std::nan("")},
      {"Width", std::numeric_limits<double>::infinity()},
      {"Height", 1e300},
      {"Top", QVariant::fromValue(std::numeric_limits<qlonglong>::max())},
      {"Left", QVariant::fromValue(std::numeric_limits<quint32>::max())},
      {"Left", QVariant::fromValue(std::numeric_limits<qulonglong>::max())},
      {"Width", QVariant::fromValue(-1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " = " + c.value.toString().toStdString() + " as " + c.value.typeName());
    const QDBusMessage reply = client_.set(kRoot, app, QString::fromLatin1(c.member), c.value);
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName().toStdString(), "org.tessary.Tessary.Error.InvalidArgument") << reply.errorMessage().toStdString();
  }
  EXPECT_EQ(client_.get(kRoot, app, QStringLiteral("Width")).toInt(), width);
  EXPECT_EQ(client_.get(kRoot, app, QStringLiteral("Left")).toInt(), left);
  // A whole number in a wider type is taken.
  EXPECT_EQ(client_.set(kRoot, app, QStringLiteral("Width"), QVariant::fromValue(qlonglong{width})).type(),
            QDBusMessage::ReplyMessage);

  const QString sheet = open(TS_AUTOMATION_SHEET, QStringLiteral("numbers.tsd"));
  const QString ws = QStringLiteral("Worksheet");
  expect_error(client_.call(sheet, ws, QStringLiteral("SetValue"), {QStringLiteral("in0"), dbus_variant(std::nan(""))}),
               "InvalidArgument", "floating point error");
  expect_error(client_.call(sheet, ws, QStringLiteral("SetValue"),
                            {QStringLiteral("in0"), dbus_variant(-std::numeric_limits<double>::infinity())}),
               "InvalidArgument", "overflow");
  expect_error(client_.call(sheet, ws, QStringLiteral("SetValue"),
                            {QStringLiteral("in0"), dbus_variant(QVariant::fromValue(QList<double>{1, std::nan(""), 3}))}),
               "InvalidArgument", "floating point error");
  for (const int option : {7, -1, 3})
    expect_error(client_.call(sheet, ws, QStringLiteral("Close"), {option}), "InvalidArgument",
                 "the close option is 0 (save the changes), 1 (ask) or 2 (discard them)");
  expect_error(client_.call(kRoot, app, QStringLiteral("CloseAll"), {5}), "InvalidArgument", "the close option");
  EXPECT_EQ(client_.get(sheet, ws, QStringLiteral("Name")).toString(), QStringLiteral("numbers.tsd")) << "still open";
  EXPECT_EQ(client_.call(sheet, ws, QStringLiteral("Close"), {2}).type(), QDBusMessage::ReplyMessage);
}

TEST_F(AutomationBus, CollectionsRegionsAndWindows) {
  const QString sheet = open(TS_AUTOMATION_SHEET, QStringLiteral("walk.tsd"));
  const QString sheets = kRoot + QStringLiteral("/Worksheets");
  const QString wss = QStringLiteral("Worksheets");
  EXPECT_EQ(client_.get(sheets, wss, QStringLiteral("Count")).toInt(), 1);
  EXPECT_EQ(path_of(client_.value(sheets, wss, QStringLiteral("Item"), {dbus_variant(0)})), sheet);
  EXPECT_EQ(path_of(client_.value(sheets, wss, QStringLiteral("Item"), {dbus_variant(QStringLiteral("WALK.TSD"))})), sheet);
  EXPECT_EQ(path_of(client_.get(sheets, wss, QStringLiteral("Application"))), kRoot);
  EXPECT_EQ(path_of(client_.get(sheets, wss, QStringLiteral("Parent"))), kRoot);
  const QDBusArgument listed = client_.get_message(sheets, wss, QStringLiteral("_NewEnum")).arguments().value(0).value<QDBusVariant>().variant().value<QDBusArgument>();
  QList<QDBusObjectPath> paths;
  listed >> paths;
  ASSERT_EQ(paths.size(), 1);
  EXPECT_EQ(paths[0].path(), sheet);

  const QString ws = QStringLiteral("Worksheet");
  const QString regions = path_of(client_.get(sheet, ws, QStringLiteral("Regions")));
  EXPECT_EQ(client_.get(regions, QStringLiteral("Regions"), QStringLiteral("Count")).toInt(), 5);
  const QString region = path_of(client_.value(regions, QStringLiteral("Regions"), QStringLiteral("Item"), {dbus_variant(1)}));
  const QString rg = QStringLiteral("Region");
  EXPECT_EQ(client_.get(region, rg, QStringLiteral("Type")).toInt(), 1);
  EXPECT_EQ(client_.get(region, rg, QStringLiteral("Tag")).toString(), QString());
  EXPECT_GE(client_.get(region, rg, QStringLiteral("X")).toInt(), 0);
  EXPECT_GT(client_.get(region, rg, QStringLiteral("Y")).toInt(), 0);
  EXPECT_EQ(path_of(client_.get(region, rg, QStringLiteral("Parent"))), sheet);
  EXPECT_EQ(path_of(client_.get(region, rg, QStringLiteral("Application"))), kRoot);
  client_.get_message(regions, QStringLiteral("Regions"), QStringLiteral("_NewEnum"));

  const QString windows = path_of(client_.get(sheet, ws, QStringLiteral("Windows")));
  const QString wins = QStringLiteral("Windows");
  EXPECT_EQ(client_.get(windows, wins, QStringLiteral("Count")).toInt(), 1);
  EXPECT_EQ(path_of(client_.get(windows, wins, QStringLiteral("Parent"))), QStringLiteral("/"));
  EXPECT_EQ(path_of(client_.get(windows, wins, QStringLiteral("Application"))), kRoot);
  client_.get_message(windows, wins, QStringLiteral("_NewEnum"));
  const QString window = path_of(client_.value(windows, wins, QStringLiteral("Item"), {dbus_variant(0)}));
  const QString app_windows = kRoot + QStringLiteral("/Windows");
  EXPECT_EQ(client_.get(app_windows, wins, QStringLiteral("Count")).toInt(), 1);
  EXPECT_EQ(path_of(client_.value(app_windows, wins, QStringLiteral("Item"), {dbus_variant(0)})), window);
  expect_error(client_.call(app_windows, wins, QStringLiteral("Item"), {dbus_variant(1)}), "NoSuchElement", "no element");

  const QString wn = QStringLiteral("Window");
  EXPECT_EQ(path_of(client_.get(window, wn, QStringLiteral("Worksheet"))), sheet);
  EXPECT_EQ(path_of(client_.get(window, wn, QStringLiteral("Application"))), kRoot);
  EXPECT_EQ(path_of(client_.get(window, wn, QStringLiteral("Parent"))), kRoot);
  EXPECT_EQ(client_.set(window, wn, QStringLiteral("WindowState"), 2).type(), QDBusMessage::ReplyMessage);
  for (const char* property : {"Left", "Top", "Width", "Height"}) {
    const int value = std::string(property) == "Width" || std::string(property) == "Height" ? 300 : 20;
    client_.set(window, wn, QString::fromLatin1(property), value);
    EXPECT_EQ(client_.get(window, wn, QString::fromLatin1(property)).toInt(), value) << property;
  }
  client_.set(window, wn, QStringLiteral("WindowState"), 0);
  EXPECT_EQ(client_.get(window, wn, QStringLiteral("WindowState")).toInt(), 0);
  client_.set(window, wn, QStringLiteral("Zoom"), QVariant::fromValue(short{150}));
  EXPECT_EQ(client_.get(window, wn, QStringLiteral("Zoom")).toInt(), 150);
  client_.set(window, wn, QStringLiteral("Zoom"), QVariant::fromValue(short{0}));
  EXPECT_EQ(client_.get(window, wn, QStringLiteral("Zoom")).toInt(), 150);
  client_.value(window, wn, QStringLiteral("Activate"));
  client_.value(window, wn, QStringLiteral("ScrollTo"), {-50, -50});
  client_.value(window, wn, QStringLiteral("ScrollToRegion"), {QVariant::fromValue(QDBusObjectPath(region))});
  EXPECT_EQ(client_.call(window, wn, QStringLiteral("ScrollToRegion"), {QVariant::fromValue(QDBusObjectPath(kRoot))}).errorName(),
            QStringLiteral("org.tessary.Tessary.Error.InvalidArgument"));

  // Once the worksheet has closed, its window and regions say so.
  client_.value(sheet, ws, QStringLiteral("Close"), {2});
  expect_error(client_.call(window, wn, QStringLiteral("Activate")), "NoWindow", "no longer exists");
  expect_error(client_.get_message(region, rg, QStringLiteral("X")), "RegionGone", "no longer belongs");
}

// Every member of every collection is described by the introspection and answers.
TEST_F(AutomationBus, EveryCollectionMemberIsDescribedAndAnswers) {
  const QString sheet = open(TS_AUTOMATION_SHEET, QStringLiteral("members.tsd"));
  const QString second = copy_of(TS_AUTOMATION_SHEET, QStringLiteral("second.tsd"));
  const QString ws = QStringLiteral("Worksheet");
  const QString regions = path_of(client_.get(sheet, ws, QStringLiteral("Regions")));
  const QString sheet_windows = path_of(client_.get(sheet, ws, QStringLiteral("Windows")));
  const QString sheets = kRoot + QStringLiteral("/Worksheets");
  const QString app_windows = kRoot + QStringLiteral("/Windows");
  ASSERT_EQ(regions, sheet + QStringLiteral("/Regions"));
  ASSERT_EQ(sheet_windows, sheet + QStringLiteral("/Windows"));
  struct Case {
    QString path;
    const char* iface;
    const char* member;
    const char* described;  // a property's type, or a method's first argument's ("" for none)
    bool property;
    QVariantList args;
  };
  const QVariant first = QVariant::fromValue(QDBusVariant(0));
  const Case cases[] = {
      {sheets, "Worksheets", "Count", "i", true, {}},
      {sheets, "Worksheets", "_NewEnum", "ao", true, {}},
      {sheets, "Worksheets", "Application", "o", true, {}},
      {sheets, "Worksheets", "Parent", "o", true, {}},
      {sheets, "Worksheets", "Item", "v", false, {first}},
      {sheets, "Worksheets", "Open", "s", false, {second}},
      {sheets, "Worksheets", "OpenAllowing", "s", false, {second, 1}},
      {sheets, "Worksheets", "Add", "", false, {}},
      {app_windows, "Windows", "Count", "i", true, {}},
      {app_windows, "Windows", "_NewEnum", "ao", true, {}},
      {app_windows, "Windows", "Application", "o", true, {}},
      {app_windows, "Windows", "Parent", "o", true, {}},
      {app_windows, "Windows", "Item", "v", false, {first}},
      {sheet_windows, "Windows", "Count", "i", true, {}},
      {sheet_windows, "Windows", "_NewEnum", "ao", true, {}},
      {sheet_windows, "Windows", "Item", "v", false, {first}},
      {regions, "Regions", "Count", "i", true, {}},
      {regions, "Regions", "_NewEnum", "ao", true, {}},
      {regions, "Regions", "Item", "v", false, {first}},
  };
  for (const Case& c : cases) {
    const std::string what = c.path.toStdString() + " " + c.member;
    QDBusMessage introspect = QDBusMessage::createMethodCall(kName, c.path, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                             QStringLiteral("Introspect"));
    const QString xml = client_.bus().call(introspect).arguments().value(0).toString();
    const QString member = QString::fromLatin1(c.member);
    const QString described = QString::fromLatin1(c.described);
    if (c.property) {
      EXPECT_TRUE(xml.contains(QStringLiteral("<property name=\"%1\" type=\"%2\" access=\"read\">").arg(member, described)))
          << what << "\n" << xml.toStdString();
      const QDBusMessage reply = client_.get_message(c.path, QString::fromLatin1(c.iface), member);
      EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << what << ": " << reply.errorMessage().toStdString();
    } else {
      const QString head = QStringLiteral("<method name=\"%1\">\n").arg(member);
      ASSERT_TRUE(xml.contains(head)) << what << "\n" << xml.toStdString();
      if (!described.isEmpty())
        EXPECT_TRUE(xml.contains(head + QStringLiteral("      <arg name=\"a0\" type=\"%1\" direction=\"in\"/>").arg(described)))
            << what << "\n" << xml.toStdString();
      const QVariant answer = client_.value(c.path, QString::fromLatin1(c.iface), member, c.args);
      EXPECT_TRUE(path_of(answer).startsWith(kRoot + QLatin1Char('/'))) << what << ": " << path_of(answer).toStdString();
    }
  }
  // The elements listed are those Item gives, in its order.
  const QDBusArgument listed =
      client_.get_message(regions, QStringLiteral("Regions"), QStringLiteral("_NewEnum")).arguments().value(0).value<QDBusVariant>().variant().value<QDBusArgument>();
  QList<QDBusObjectPath> paths;
  listed >> paths;
  const int count = client_.get(regions, QStringLiteral("Regions"), QStringLiteral("Count")).toInt();
  ASSERT_EQ(paths.size(), count);
  for (int i = 0; i < count; ++i)
    EXPECT_EQ(paths[i].path(), path_of(client_.value(regions, QStringLiteral("Regions"), QStringLiteral("Item"),
                                                     {QVariant::fromValue(QDBusVariant(i))})))
        << i;
  expect_error(client_.call(regions, QStringLiteral("Regions"), QStringLiteral("Item"), {QVariant::fromValue(QDBusVariant(count))}),
               "NoSuchElement", "no element");
}

// Two clients work on one worksheet at once, each on its own input: no update is lost and every
// answer a client reads agrees with what it set.
TEST_F(AutomationBus, TwoClientsAtOnceLoseNoUpdate) {
  const QString sheet = open(TS_AUTOMATION_SHEET, QStringLiteral("shared.tsd"));
  const QString ws = QStringLiteral("Worksheet");
  constexpr int kRounds = 40;
  std::atomic<int> disagreements{0};
  const auto work = [&](const QString& connection, const QString& input, double offset) {
    Client client(connection);
    for (int i = 1; i <= kRounds; ++i) {
      const double value = offset + i;
      if (client.call(sheet, ws, QStringLiteral("SetValue"), {input, dbus_variant(value)}).type() != QDBusMessage::ReplyMessage) {
        ++disagreements;
        continue;
      }
      const QDBusMessage reply = client.call(sheet, ws, QStringLiteral("GetValue"), {input});
      if (reply.type() != QDBusMessage::ReplyMessage || answer_of(reply.arguments().value(0)).number != value) ++disagreements;
    }
  };
  std::thread first(work, QStringLiteral("first"), QStringLiteral("in1"), 1000.0);
  std::thread second(work, QStringLiteral("second"), QStringLiteral("in2"), 2000.0);
  first.join();
  second.join();
  EXPECT_EQ(disagreements.load(), 0);
  client_.value(sheet, ws, QStringLiteral("Recalculate"));
  EXPECT_DOUBLE_EQ(answer_of(client_.value(sheet, ws, QStringLiteral("GetValue"), {QStringLiteral("z")})).number,
                   1000.0 + kRounds + 2000.0 + kRounds);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int status = RUN_ALL_TESTS();
  return status;
}

class DeveloperTools : public AutomationBus {
 protected:
  const QString dev = kRoot + QStringLiteral("/DebuggingAuto");
  const QString iface = QStringLiteral("DebuggingAuto");
};

TEST_F(DeveloperTools, QuickTestFileDumpsAWorksheetAndSaysWhatFailed) {
  const QString sheet = copy_of(TS_AUTOMATION_SHEET, QStringLiteral("quick.tsd"));
  // A worksheet without test cases dumps nothing; options after the path are taken.
  for (const QString& argument : {sheet, sheet + QStringLiteral(" "), sheet + QStringLiteral(" UseGlobalPrecision 3")})
    EXPECT_EQ(client_.value(dev, iface, QStringLiteral("QuickTestFile"), {argument}).toString(), QString()) << argument.toStdString();
  // A worksheet that cannot be opened is a line of the answer, not a failed call.
  const QString missing = g_dir->filePath(QStringLiteral("missing.tsd"));
  EXPECT_EQ(client_.value(dev, iface, QStringLiteral("QuickTestFile"), {missing + QStringLiteral(" ComputeDisabledRegions")}).toString(),
            QStringLiteral("Server threw exception : ") + missing + QLatin1Char('\n'));
  EXPECT_EQ(client_.call(dev, iface, QStringLiteral("QuickTestFile"), {1}).errorName(),
            QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
}

TEST_F(DeveloperTools, GlobalSearchandReplaceChangesEveryWorksheetOfTheFolder) {
  const QString folder = g_dir->filePath(QStringLiteral("replace"));
  ASSERT_TRUE(QDir().mkpath(folder));
  for (const char* name : {"a.tsd", "b.tsd"}) {
    QFile::remove(folder + QLatin1Char('/') + QString::fromLatin1(name));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TS_AUTOMATION_SHEET), folder + QLatin1Char('/') + QString::fromLatin1(name)));
  }
  // The command names a.tsd; b.tsd of the same folder is replaced in too.
  client_.value(dev, iface, QStringLiteral("GlobalSearchandReplace"),
                {folder + QStringLiteral("/a.tsd in0 in9 SearchMathRgns CaseSensitive")});
  const QString ws = QStringLiteral("Worksheet");
  const QString sheet = path_of(client_.value(kRoot + QStringLiteral("/Worksheets"), QStringLiteral("Worksheets"),
                                              QStringLiteral("Open"), {folder + QStringLiteral("/b.tsd")}));
  client_.value(sheet, ws, QStringLiteral("SetValue"), {QStringLiteral("in9"), dbus_variant(5.0)});
  client_.value(sheet, ws, QStringLiteral("Recalculate"));
  const Answer y = answer_of(client_.value(sheet, ws, QStringLiteral("GetValue"), {QStringLiteral("y")}));
  EXPECT_DOUBLE_EQ(y.number, 10.0);
  EXPECT_EQ(y.unit, QStringLiteral("m"));

  // A command that names no worksheet is refused with the message.
  expect_error(client_.call(dev, iface, QStringLiteral("GlobalSearchandReplace"), {QStringLiteral("notes.txt a b ")}),
               "InvalidArgument", "Invalid File Choosen. You must choose an hbk or tsd file.");
}

TEST_F(DeveloperTools, DumpTestOfAnOpenWorksheetAndTheWindowMembers) {
  const QString ws = QStringLiteral("Worksheet");
  const QString sheet = open(TS_AUTOMATION_SHEET, QStringLiteral("dumped.tsd"));
  // Changing the calculation mode marks the worksheet changed.
  client_.value(sheet, ws, QStringLiteral("SetOption"), {0, dbus_variant(false)});
  ASSERT_TRUE(client_.get(sheet, ws, QStringLiteral("NeedsSave")).toBool());
  EXPECT_EQ(client_.value(sheet, ws, QStringLiteral("DumpTest"), {QString()}).toString(),
            client_.value(dev, iface, QStringLiteral("QuickTestFile"), {g_dir->filePath(QStringLiteral("dumped.tsd"))}).toString());
  // The dump wrote a copy: the worksheet itself still has its unsaved change.
  EXPECT_TRUE(client_.get(sheet, ws, QStringLiteral("NeedsSave")).toBool());
  client_.value(sheet, ws, QStringLiteral("Close"), {2});
  expect_error(client_.call(sheet, ws, QStringLiteral("DumpTest"), {QString()}), "WorksheetClosed", "");

  // ShowWindow shows the hidden main window; HideWindow loads nothing and hides nothing.
  const QString app = QStringLiteral("Application");
  client_.value(dev, iface, QStringLiteral("HideWindow"));
  EXPECT_FALSE(client_.get(kRoot, app, QStringLiteral("Visible")).toBool());
  client_.value(dev, iface, QStringLiteral("ShowWindow"));
  EXPECT_TRUE(client_.get(kRoot, app, QStringLiteral("Visible")).toBool());
  client_.value(dev, iface, QStringLiteral("HideWindow"));
  EXPECT_TRUE(client_.get(kRoot, app, QStringLiteral("Visible")).toBool());
  EXPECT_EQ(client_.set(kRoot, app, QStringLiteral("Visible"), false).type(), QDBusMessage::ReplyMessage);
  QDBusMessage introspect = QDBusMessage::createMethodCall(kName, dev, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                           QStringLiteral("Introspect"));
  const QString xml = client_.bus().call(introspect).arguments().value(0).toString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<method name=\"GlobalSearchandReplace\">"))) << xml.toStdString();
}

TEST_F(DeveloperTools, EbookBatchRunsWithGivenStepsAndRefusesWithoutThem) {
  const QString books = g_dir->filePath(QStringLiteral("books"));
  ASSERT_TRUE(QDir().mkpath(books + QStringLiteral("/guide")));
  QFile book(books + QStringLiteral("/guide.hbk"));
  ASSERT_TRUE(book.open(QIODevice::WriteOnly | QIODevice::Truncate));
  book.write(".version 3\n.title Guide\nTOC toc.tsd : Contents\nintro intro.tsd : Introduction\nlost lost.tsd : Lost\n");
  book.close();
  for (const char* page : {"books/guide/toc.tsd", "books/guide/intro.tsd"}) copy_of(TS_AUTOMATION_SHEET, QString::fromLatin1(page));

  const QVariant shown = client_.value(dev, iface, QStringLiteral("DoQuibModeWith"), {book.fileName(), QStringLiteral("Index AllLinks")});
  EXPECT_EQ(shown.toStringList(), QStringList{QStringLiteral("HBK mode processing has finished.")});
  QFile progress(books + QStringLiteral("/ProgressLog.txt"));
  ASSERT_TRUE(progress.open(QIODevice::ReadOnly));
  const QString walked = QString::fromUtf8(progress.readAll());
  EXPECT_TRUE(walked.contains(books + QStringLiteral("/guide/toc.tsd\n"))) << walked.toStdString();
  EXPECT_TRUE(walked.contains(books + QStringLiteral("/guide/intro.tsd\n"))) << walked.toStdString();
  QFile errors(books + QStringLiteral("/ErrorLog.txt"));
  ASSERT_TRUE(errors.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(errors.readAll()).contains(QStringLiteral("\nlost.tsd\n")));
  EXPECT_TRUE(QFileInfo::exists(books + QStringLiteral("/index.txt")));
  EXPECT_TRUE(QFileInfo::exists(books + QStringLiteral("/AllLinks.txt")));

  expect_error(client_.call(dev, iface, QStringLiteral("DoQuibModeWith"), {book.fileName(), QStringLiteral("Index Everything")}),
               "InvalidArgument", "unknown step \"Everything\"");
  expect_error(client_.call(dev, iface, QStringLiteral("DoQuibModeWith"), {QString(), QString()}), "InvalidArgument", "no e-book");
  // Without a window nobody can answer the batch's dialogs.
  expect_error(client_.call(dev, iface, QStringLiteral("DoQuibMode")), "NoWindow", "DoQuibModeWith");
}

// The signals a client hears, one line each: member, path and the object the event names.
class SignalLog : public QObject {
  Q_OBJECT

 public:
  QStringList lines;
  bool wait_for(const QString& line) {
    QElapsedTimer waited;
    waited.start();
    while (!lines.contains(line) && waited.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return lines.contains(line);
  }

 public Q_SLOTS:
  void heard(const QDBusMessage& message) {
    QString line = message.member() + QLatin1Char(' ') + message.path();
    if (!message.arguments().isEmpty()) line += QLatin1Char(' ') + path_of(message.arguments().value(0));
    lines.append(line);
  }
};

TEST_F(AutomationBus, EventsArriveAsSignals) {
  SignalLog log;
  QDBusConnection& bus = client_.bus();
  for (const char* name : {"WorksheetOpened", "WorksheetClosing", "WindowActivated", "Closing"})
    ASSERT_TRUE(bus.connect(kName, kRoot, kPrefix + QStringLiteral("Application"), QString::fromLatin1(name), &log,
                            SLOT(heard(QDBusMessage))));
  ASSERT_TRUE(bus.connect(kName, QString(), kPrefix + QStringLiteral("Worksheet"), QStringLiteral("Changed"), &log,
                          SLOT(heard(QDBusMessage))));
  const QString sheet = open(TS_AUTOMATION_SHEET, QStringLiteral("signals.tsd"));
  EXPECT_TRUE(log.wait_for(QStringLiteral("WorksheetOpened ") + kRoot + QLatin1Char(' ') + sheet)) << log.lines.join(QLatin1Char('\n')).toStdString();
  const QString ws = QStringLiteral("Worksheet");
  client_.value(sheet, ws, QStringLiteral("SetOption"), {0, dbus_variant(false)});
  EXPECT_TRUE(log.wait_for(QStringLiteral("Changed ") + sheet)) << log.lines.join(QLatin1Char('\n')).toStdString();
  client_.value(sheet, ws, QStringLiteral("Close"), {2});
  EXPECT_TRUE(log.wait_for(QStringLiteral("WorksheetClosing ") + kRoot + QLatin1Char(' ') + sheet))
      << log.lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(log.lines.contains(QStringLiteral("Closing ") + kRoot));

  QDBusMessage introspect = QDBusMessage::createMethodCall(kName, kRoot, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                           QStringLiteral("Introspect"));
  const QString xml = bus.call(introspect).arguments().value(0).toString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<signal name=\"WorksheetOpened\">\n      <arg name=\"subject\" type=\"o\"/>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<signal name=\"Closing\">"))) << xml.toStdString();
  // Every member carries its sentence (the four methods of the standard interfaces do not).
  EXPECT_EQ(xml.count(QStringLiteral("<annotation name=\"org.gtk.GDBus.DocString\"")),
            xml.count(QStringLiteral("<property ")) + xml.count(QStringLiteral("<method ")) + xml.count(QStringLiteral("<signal ")) - 4)
      << xml.toStdString();
}

TEST_F(AutomationBus, TheOlderAutoObjectOpensAndNamesTheActiveWorksheet) {
  const QString automation = kRoot + QStringLiteral("/Auto");
  const QString iface = QStringLiteral("Auto");
  const QString sheet_file = copy_of(TS_AUTOMATION_SHEET, QStringLiteral("older.tsd"));
  // Open answers whether the worksheet opened, and shows the program window first.
  EXPECT_FALSE(client_.value(automation, iface, QStringLiteral("Open"), {g_dir->filePath(QStringLiteral("none.tsd"))}).toBool());
  EXPECT_TRUE(client_.get(kRoot, QStringLiteral("Application"), QStringLiteral("Visible")).toBool());
  EXPECT_TRUE(client_.value(automation, iface, QStringLiteral("Open"), {sheet_file}).toBool());
  const QString active = path_of(client_.get(automation, iface, QStringLiteral("ActiveDocument")));
  ASSERT_TRUE(active.startsWith(kRoot + QStringLiteral("/worksheet/"))) << active.toStdString();
  EXPECT_EQ(client_.get(active, QStringLiteral("Worksheet"), QStringLiteral("FullName")).toString(), sheet_file);
  EXPECT_EQ(client_.set(automation, iface, QStringLiteral("ActiveDocument"), QVariant::fromValue(QDBusObjectPath(active))).errorName(),
            QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"));
  // Without the resource centre's book the answer is false and nothing waits for a person.
  const QDBusMessage centre = client_.call(automation, iface, QStringLiteral("OpenResourceCenter"), {QString()});
  ASSERT_EQ(centre.type(), QDBusMessage::ReplyMessage) << centre.errorMessage().toStdString();
  EXPECT_EQ(centre.signature(), QStringLiteral("b"));
  EXPECT_EQ(client_.set(kRoot, QStringLiteral("Application"), QStringLiteral("Visible"), false).type(), QDBusMessage::ReplyMessage);
  // The shown window may have started a calculation of the worksheet: it closes once that is done.
  QElapsedTimer waited;
  waited.start();
  QDBusMessage closed;
  do {
    closed = client_.call(active, QStringLiteral("Worksheet"), QStringLiteral("Close"), {2});
    if (closed.type() != QDBusMessage::ReplyMessage) QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
  } while (closed.type() != QDBusMessage::ReplyMessage && closed.errorName().endsWith(QStringLiteral(".Calculating")) &&
           waited.elapsed() < 60000);
  EXPECT_EQ(closed.type(), QDBusMessage::ReplyMessage) << closed.errorMessage().toStdString();
}

// The resource centre's window on the bus: found below .../ebook, its members as the batch tools
// use them, and the commands that would wait for a person refused without the window.
TEST_F(AutomationBus, EbookWindowsRunCommandsAndNamePages) {
  const auto introspect = [&](const QString& path) {
    QDBusMessage m = QDBusMessage::createMethodCall(kName, path, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                    QStringLiteral("Introspect"));
    return client_.bus().call(m).arguments().value(0).toString();
  };
  ASSERT_TRUE(client_.value(kRoot + QStringLiteral("/Auto"), QStringLiteral("Auto"), QStringLiteral("OpenResourceCenter"),
                            {QStringLiteral("contents.htm")})
                  .toBool());
  EXPECT_TRUE(introspect(kRoot).contains(QStringLiteral("<node name=\"ebook\"/>")));
  const QString nodes = introspect(kRoot + QStringLiteral("/ebook"));
  const QRegularExpressionMatch node = QRegularExpression(QStringLiteral("<node name=\"(\\d+)\"/>")).match(nodes);
  ASSERT_TRUE(node.hasMatch()) << nodes.toStdString();
  const QString frame = kRoot + QStringLiteral("/ebook/") + node.captured(1);
  // The same window keeps its path.
  EXPECT_EQ(introspect(kRoot + QStringLiteral("/ebook")), nodes);
  const QString xml = introspect(frame);
  EXPECT_TRUE(xml.contains(QStringLiteral("<interface name=\"org.tessary.Tessary.ResourceCenterFrame\">"))) << xml.toStdString();
  EXPECT_EQ(xml.count(QStringLiteral("org.gtk.GDBus.DocString")), 4) << xml.toStdString();

  const QString iface = QStringLiteral("ResourceCenterFrame");
  const auto file = [&](int n) { return client_.value(frame, iface, QStringLiteral("GetFile"), {n}).toString(); };
  EXPECT_EQ(file(0), QStringLiteral("contents.htm"));
  EXPECT_EQ(file(1), QStringLiteral("welcome.htm"));
  EXPECT_EQ(file(100), QString());
  EXPECT_EQ(file(-1), QString());

  for (const bool active : {true, false}) {
    ASSERT_EQ(client_.set(frame, iface, QStringLiteral("Activate"), active).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(client_.get(frame, iface, QStringLiteral("Activate")).toBool(), active);
  }

  const auto cmd_msg = [&](int command) {
    return client_.value(frame, iface, QStringLiteral("DispCmdMsg"), {command, 0, dbus_variant(0)}).toBool();
  };
  EXPECT_FALSE(cmd_msg(2771));  // the first page: nothing before it
  EXPECT_TRUE(cmd_msg(2772));
  EXPECT_TRUE(client_.value(frame, iface, QStringLiteral("DispCommand"), {2771u, 0}).toBool());
  EXPECT_FALSE(cmd_msg(2771));
  EXPECT_FALSE(cmd_msg(12345));

  expect_error(client_.call(frame, iface, QStringLiteral("DispCmdMsg"), {2774, 0, dbus_variant(0)}), "NoWindow", "2774");
  expect_error(client_.call(frame, iface, QStringLiteral("DispCommand"), {57601u, 0}), "NoWindow", "57601");
  EXPECT_EQ(client_.call(frame, iface, QStringLiteral("DispCmdMsg"), {2772, 0}).errorName(),
            QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
  EXPECT_EQ(client_.call(kRoot + QStringLiteral("/ebook/999999"), iface, QStringLiteral("GetFile"), {0}).errorName(),
            QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"));
  EXPECT_EQ(client_.call(kRoot + QStringLiteral("/ebook"), iface, QStringLiteral("GetFile"), {0}).type(), QDBusMessage::ErrorMessage);
}

// The program with its window, driven over the bus: a call that would ask a question (a file
// that is no worksheet, a Save As without a usable name) answers a bus error at once, and one
// that names a format saves without a box; nothing waits for a person. The program serves the
// bus while its start-up boxes are up.
class WindowedProgram : public ::testing::Test {
 public:
  // A data folder of its own: no recovery copies of other runs to ask about.
  static void SetUpTestSuite() { start_program({}, true); }
  static void TearDownTestSuite() { end_program(); }

 protected:
  // A call answered without waiting on a box: a reply or an error of the program's own.
  QDBusMessage answered(const QString& path, const QString& iface, const QString& member, const QVariantList& args) {
    QElapsedTimer took;
    took.start();
    QDBusMessage reply = client_.call(path, iface, member, args);
    EXPECT_LT(took.elapsed(), 20000) << member.toStdString();
    EXPECT_NE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.NoReply")) << member.toStdString();
    return reply;
  }
  Client client_{QStringLiteral("windowed")};
};

TEST_F(WindowedProgram, CallsThatWouldAskAnswerBusErrorsAndSavesNeedNoBox) {
  const QString sheets = kRoot + QStringLiteral("/Worksheets");
  const QString ws = QStringLiteral("Worksheet");
  const QString text_file = g_dir->filePath(QStringLiteral("notes.tsd"));
  {
    QFile f(text_file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("these are notes, not a worksheet\n");
  }
  expect_error(answered(sheets, QStringLiteral("Worksheets"), QStringLiteral("Open"), {text_file}), "CannotOpen",
               "is not a worksheet");
  const QString sheet = path_of(client_.value(sheets, QStringLiteral("Worksheets"), QStringLiteral("Open"),
                                              {copy_of(TS_AUTOMATION_SHEET, QStringLiteral("window.tsd"))}));
  ASSERT_FALSE(sheet.isEmpty());
  expect_error(answered(sheet, ws, QStringLiteral("SaveAs"), {QString(), 1}), "InvalidArgument", "No file name");
  const QDBusMessage missing = answered(sheet, ws, QStringLiteral("SaveAs"), {g_dir->filePath(QStringLiteral("no/such/x.tsd")), 1});
  EXPECT_EQ(missing.type(), QDBusMessage::ErrorMessage);
  EXPECT_TRUE(missing.errorMessage().contains(QStringLiteral("could not be saved"))) << missing.errorMessage().toStdString();
  expect_error(answered(sheet, ws, QStringLiteral("SetValue"), {QStringLiteral("1x"), dbus_variant(2.0)}), "InvalidArgument",
               "is not a name");
  // A save in the worksheet format asks nothing.
  const QString copy = g_dir->filePath(QStringLiteral("window copy.tsd"));
  EXPECT_EQ(answered(sheet, ws, QStringLiteral("SaveAs"), {copy, 1}).type(), QDBusMessage::ReplyMessage);
  EXPECT_TRUE(QFileInfo::exists(copy));
  EXPECT_EQ(client_.get(sheet, ws, QStringLiteral("FullName")).toString(), copy);
  EXPECT_EQ(answered(sheet, ws, QStringLiteral("Close"), {2}).type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(g_program->state(), QProcess::Running);
}

#include "automation_bus_test.moc"
