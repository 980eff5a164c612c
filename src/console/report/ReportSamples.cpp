/*
 * Builds one made-up report event from its index. The index picks the type from a ten-entry cycle,
 * and the date goes back one minute per index. Each type fills its own fields from small tables
 * and simple modular patterns of the index, so consecutive samples vary predictably.
 */
#include "report/ReportSamples.h"

#include <QDateTime>

using namespace ReportField;

ReportEvent SampleReportEvent(int index) {
  // Types repeat every ten indexes. Type 12 takes three of the ten places and type 9 takes two.
  static const std::uint32_t kTypes[] = {9, 10, 11, 12, 13, 15, 16, 12, 9, 12};
  static const std::uint32_t kDetectionKinds[] = {1, 2, 5, 7, 10, 17, 18, 21};
  static const std::uint32_t kNetworkKinds[] = {1, 2, 3, 4, 6, 14, 16, 20};
  static const char* kNames[] = {"W32/Netsky.P", "Spy.Gator", "Joke.Bloop", "Adware.Hotbar", "Trj/Downloader"};
  static const char* kFiles[] = {"C:\\Windows\\Temp\\setup.exe", "C:\\Users\\ana\\Downloads\\factura.pdf.exe",
                                 "C:\\Program Files\\Tool\\tool.dll", "D:\\copias\\fotos.zip"};
  // Picks the entry at n modulo the table's size.
  const auto at = [](int n, auto& table) { return table[static_cast<std::size_t>(n) % std::size(table)]; };

  ReportEvent e;
  const std::uint32_t type = at(index, kTypes);
  e.setU32(Type, type);
  const QDateTime when = QDateTime(QDate(2006, 12, 31), QTime(23, 59, 0)).addSecs(-60LL * index);
  e.setText(Date, when.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
  switch (type) {
    case 9:
      // The type cycle passes once every ten indexes, so dividing by ten changes the kind on each
      // round. Indexes 0 and 8 give kind 1, and indexes 10 and 18 give kind 2.
      e.setU32(Kind, at(index / 10, kNetworkKinds));
      e.setU32(Result, 1);
      e.setU32(Source, 6);
      // Index 0 gives protocol 6, index 4 protocol 1 and index 8 protocol 17.
      e.setU32(IpProtocol, index % 3 == 0 ? 6 : index % 3 == 1 ? 1 : 17);
      e.setU32(LocalPort, 1024 + static_cast<std::uint32_t>(index % 4000));
      e.setU32(RemotePort, 80);
      e.setU32(Direction, index & 1);
      e.setText(LocalIp, QStringLiteral("192.168.1.10"), LocalIpWidth);
      e.setText(RemoteIp, QStringLiteral("10.0.%1.%2").arg(index % 250).arg(index % 200 + 1));
      // Indexes that are multiples of 20 are all network samples, so these get an object and some
      // connection attempts name the application.
      if (index % 20 == 0) e.setText(Object, QStringLiteral("C:\\Program Files\\Mail\\mail.exe"));
      break;
    case 10:
      // Update samples sit at indexes 1, 11, 21 and so on. Indexes 1 and 21 fail and 11 succeeds.
      // Of the failures, 1 uses error 407 and 21 uses 12029.
      e.setU32(Result, index % 4 == 1 ? 0 : 1);
      e.setU32(UpdateKind, index % 2);
      e.setU32(UpdateMode, index % 3 == 0 ? 1 : 2);
      e.setU32(UpdateError, index % 8 == 1 ? 407 : 12029);
      e.setText(UpdateVersion, QString::number(120 + index % 900));
      break;
    case 11:
      e.setU32(Kind, 1 + static_cast<std::uint32_t>(index % 2));
      e.setU32(Result, 1);
      e.setU32(Source, index % 4 == 0 ? 6 : 3);
      break;
    case 12:
      e.setU32(Kind, at(index / 10, kDetectionKinds));
      e.setU32(Result, static_cast<std::uint32_t>(1 + index % 3));
      e.setU32(Source, index % 5 == 0 ? 4 : 3);
      e.setText(ItemName, QString::fromLatin1(at(index, kNames)));
      e.setText(Object, QString::fromLatin1(at(index / 3, kFiles)));
      e.setText(MailSender, QStringLiteral("promo@example.com"));
      e.setText(MailSubject, QStringLiteral("Factura"));
      break;
    case 13:
      // Kind alternates per round of ten, so index 4 is kind 1 and index 14 is kind 2.
      e.setU32(Kind, 1 + static_cast<std::uint32_t>((index / 10) % 2));
      e.setU32(Source, 1);
      e.setText(Object, QStringLiteral("C:\\"));
      break;
    case 15:
      // Samples of type 15 sit at indexes 5, 15, 25 and so on. Indexes 5 and 25 get kind 16, and
      // 15 gets kind 1.
      e.setU32(Kind, index % 20 == 5 ? 16 : 1);
      e.setU32(Source, 6);
      e.setText(ItemName, QStringLiteral("W32/Sasser.A"));
      e.setText(RemoteIp, QStringLiteral("172.16.0.%1").arg(index % 250));
      break;
    // Covers the one remaining type of the cycle, 16.
    default:
      e.setU32(Source, 3);
      e.setText(Object, QStringLiteral("C:\\Windows\\regedit.exe"));
      e.setText(Operation, QStringLiteral("Modificar el registro"));
      break;
  }
  return e;
}
