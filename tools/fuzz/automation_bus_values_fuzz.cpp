// Values other programs send to the automation bus: the input bytes describe a bus value (numbers
// of every width, texts, byte strings, structures, variants, arrays and ragged arrays of arrays),
// a client sends it over a private peer connection, and the receiving side turns every argument
// into a value VARIANT pair the way SetValue and SetOption do. Never crashes; a value that is
// refused says why, one that is taken is not empty.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusServer>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "bus_values.h"
#include "scratch_folder.h"

namespace automation_fuzz {

void expect(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The input read as a stream of choices; past its end every choice is 0.
class Choices {
 public:
  Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  double number() {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | byte();
    double x = 0;
    static_assert(sizeof x == sizeof bits);
    __builtin_memcpy(&x, &bits, sizeof x);
    return x;
  }
  QString text() {
    const size_t n = byte() % 24;
    QByteArray bytes;
    for (size_t i = 0; i < n && more(); ++i) bytes.append(static_cast<char>(byte()));
    // The bus carries no NUL inside a text.
    bytes.replace('\0', '0');
    return QString::fromUtf8(bytes);
  }
  int count() { return byte() % 9; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

QList<double> doubles(Choices& in) {
  QList<double> row;
  for (int n = in.count(); n > 0; --n) row.append((in.byte() & 1) ? in.number() : static_cast<double>(in.byte()));
  return row;
}

QList<int> ints(Choices& in) {
  QList<int> row;
  for (int n = in.count(); n > 0; --n) row.append(static_cast<int8_t>(in.byte()));
  return row;
}

// Writes one complete bus type into `arg`.
void write_value(QDBusArgument& arg, Choices& in, int depth) {
  const int kind = in.byte() % (depth >= 4 ? 8 : 16);
  switch (kind) {
    case 0: arg << in.number(); break;
    case 1: arg << static_cast<int>(static_cast<int8_t>(in.byte())); break;
    case 2: {
      qlonglong wide = 0;
      for (int i = 0; i < 8; ++i) wide = static_cast<qlonglong>(static_cast<quint64>(wide) << 8 | in.byte());
      arg << wide;
      break;
    }
    case 3: arg << static_cast<uchar>(in.byte()); break;
    case 4: arg << bool(in.byte() & 1); break;
    case 5: arg << in.text(); break;
    case 6: arg << doubles(in); break;
    case 7: arg << ints(in); break;
    case 8: {  // rows of numbers, possibly ragged or empty
      QList<QList<double>> rows;
      for (int n = in.count(); n > 0; --n) rows.append(doubles(in));
      arg << rows;
      break;
    }
    case 9: {
      QList<QList<int>> rows;
      for (int n = in.count(); n > 0; --n) rows.append(ints(in));
      arg << rows;
      break;
    }
    case 10: {  // a structure of any members: (dd), (vs) and the rest
      arg.beginStructure();
      for (int n = 1 + in.count() % 3; n > 0; --n) write_value(arg, in, depth + 1);
      arg.endStructure();
      break;
    }
    case 11: {  // a variant holding any value
      QDBusArgument inner;
      write_value(inner, in, depth + 1);
      arg << QDBusVariant(QVariant::fromValue(inner));
      break;
    }
    case 12: {
      QStringList texts;
      for (int n = in.count(); n > 0; --n) texts.append(in.text());
      arg << texts;
      break;
    }
    case 13: {
      QByteArray bytes;
      for (int n = in.count(); n > 0; --n) bytes.append(static_cast<char>(in.byte()));
      arg << bytes;
      break;
    }
    case 14: {  // an array of variants
      arg.beginArray(QMetaType::fromType<QDBusVariant>());
      for (int n = in.count() % 4; n > 0; --n) {
        QDBusArgument inner;
        write_value(inner, in, depth + 1);
        arg << QDBusVariant(QVariant::fromValue(inner));
      }
      arg.endArray();
      break;
    }
    default: {  // a value with its unit, or a complex matrix
      if (in.byte() & 1) {
        QDBusArgument inner;
        write_value(inner, in, depth + 1);
        arg << tsauto::BusUnitValue{QDBusVariant(QVariant::fromValue(inner)), in.text()};
      } else {
        tsauto::BusComplexMatrix m;
        for (int n = in.count() % 4; n > 0; --n) m.re.append(doubles(in));
        for (int n = in.count() % 4; n > 0; --n) m.im.append(doubles(in));
        arg << m;
      }
      break;
    }
  }
}

// The receiving side: every argument of every call through the reader.
class ValueReader final : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    for (const QVariant& given : message.arguments()) {
      ts::Variant real, imaginary;
      QString problem;
      if (tsauto::bus_to_variant_pair(given, real, imaginary, &problem))
        expect(real.vt != VT_EMPTY, "a value taken as nothing");
      else
        expect(!problem.isEmpty(), "a value refused without a reason");
    }
    connection.send(message.createReply());
    return true;
  }
};

// A server on a private socket and a client connected to it, made once.
struct PeerPair {
  QDBusServer* server = nullptr;
  std::optional<QDBusConnection> served;
  std::optional<QDBusConnection> client;
  ValueReader reader;
};

PeerPair& peers() {
  static PeerPair* pair = [] {
    static int argc = 1;
    static char name[] = "automation_bus_values_fuzz";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
    tsauto::register_bus_value_types();
    qDBusRegisterMetaType<QList<int>>();
    qDBusRegisterMetaType<QList<QList<int>>>();
    auto* p = new PeerPair;
    p->server = new QDBusServer(QStringLiteral("unix:tmpdir=") + QString::fromStdString(fuzz::scratch_folder()));
    expect(p->server->isConnected(), "no private bus server");
    QObject::connect(p->server, &QDBusServer::newConnection, [p](const QDBusConnection& c) {
      p->served.emplace(c);
      p->served->registerVirtualObject(QStringLiteral("/values"), &p->reader);
    });
    p->client.emplace(QDBusConnection::connectToPeer(p->server->address(), QStringLiteral("automation-fuzz")));
    expect(p->client->isConnected(), "the client cannot reach the private server");
    QElapsedTimer waited;
    waited.start();
    while (!p->served && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    expect(p->served.has_value(), "the private server saw no client");
    return p;
  }();
  return *pair;
}

}  // namespace automation_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace automation_fuzz;
  PeerPair& p = peers();
  Choices in(data, size);
  QVariantList args;
  for (int n = 1 + in.byte() % 3; n > 0; --n) {
    QDBusArgument arg;
    write_value(arg, in, 0);
    // Plain arguments and arguments inside a variant, as SetValue receives them.
    if (in.byte() & 1) args.append(QVariant::fromValue(QDBusVariant(QVariant::fromValue(arg))));
    else args.append(QVariant::fromValue(arg));
  }
  QDBusMessage call = QDBusMessage::createMethodCall(QString(), QStringLiteral("/values"),
                                                     QStringLiteral("org.tessary.Fuzz"), QStringLiteral("Take"));
  call.setArguments(args);
  QDBusPendingCall pending = p.client->asyncCall(call, 10000);
  QElapsedTimer waited;
  waited.start();
  while (!pending.isFinished() && waited.elapsed() < 15000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  expect(pending.isFinished(), "the call was not answered");
  // Every value reached the reader (a value that could not be sent would test nothing).
  expect(!pending.isError(), "the call failed on the way");
  return 0;
}
