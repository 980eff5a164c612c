/*
 * Checks how ConvertReportEvent turns one report event into a display row: an icon, a threat flag
 * and texts whose slots 1 to 5 hold the event, extra information, date, outcome and a multi-line
 * detail. The helpers build an event from type, kind, result and source with a fixed date, and
 * each test adds the fields its type reads. The expected Spanish strings pin down the wording. An
 * empty optional means the event gets no row, which some tests check directly on
 * ConvertReportEvent rather than through convert.
 */
#include "report/ReportRows.h"

#include <gtest/gtest.h>

using namespace ReportField;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// The context carries labels and a product id; several expected detail lines begin with the same
// words as these labels. Only one case in EventsWithoutRow passes a non-zero id.
ReportRowContext context(int productId = 0) {
  return ReportRowContext({QString(), u("Evento"), u("Información adicional"), u("Fecha"), u("Resultado")}, productId);
}

// The fixed date makes the date slot and the Fecha detail line the same text in every row.
ReportEvent event(std::uint32_t type, std::uint32_t kind, std::uint32_t result, std::uint32_t source) {
  ReportEvent e;
  e.setU32(Type, type);
  e.setU32(Kind, kind);
  e.setU32(Result, result);
  e.setU32(Source, source);
  e.setText(Date, u("24/05/2006 10:11:12"));
  return e;
}

// A missing row records a failure and yields a default-constructed row, so one broken case does
// not stop the remaining checks of a table test.
ReportRow convert(const ReportEvent& e, int productId = 0) {
  auto row = ConvertReportEvent(e, context(productId));
  EXPECT_TRUE(row.has_value());
  return row.value_or(ReportRow{});
}

}  // namespace

TEST(ReportRows, FailedUpdateWithProxyAuthentication) {
  ReportEvent e = event(10, 0, 0, 0);
  // Error 407 with update mode 2 gives the proxy-authentication text, both in slot 2 and as the
  // last detail line after the Automática mode line.
  e.setU32(UpdateError, 407);
  e.setU32(UpdateMode, 2);
  const ReportRow row = convert(e);
  EXPECT_EQ(row.icon, 0);
  EXPECT_EQ(row.texts[1], u("Actualización"));
  EXPECT_EQ(row.texts[2], u("Error: El servidor proxy necesita autenticación"));
  EXPECT_EQ(row.texts[3], u("24/05/2006 10:11:12"));
  EXPECT_EQ(row.texts[4], u("Incorrecta"));
  EXPECT_EQ(row.texts[5], u("Evento: Actualización\n"
                            "Notificado por: Sistema de actualizaciones\n"
                            "Fecha: 24/05/2006 10:11:12\n"
                            "Resultado: Incorrecta\n"
                            "Tipo: Automática\n"
                            "Error: El servidor proxy necesita autenticación"));
}

TEST(ReportRows, SuccessfulIdentifierUpdateHasNoErrorLine) {
  ReportEvent e = event(10, 0, 1, 0);
  // Update kind 1 with a version text gives the identifier message; with result 1 the detail ends
  // at the mode line and no Error line is added.
  e.setU32(UpdateKind, 1);
  e.setU32(UpdateMode, 1);
  e.setText(UpdateVersion, u("1234"));
  const ReportRow row = convert(e);
  EXPECT_EQ(row.texts[2], u("Nuevos identificadores de virus: 1234"));
  EXPECT_EQ(row.texts[4], u("Correcta"));
  EXPECT_TRUE(row.texts[5].endsWith(u("Tipo: Inmediata")));
}

TEST(ReportRows, DetectionOutcomeByKindAndAction) {
  struct Case {
    std::uint32_t kind, action;
    const char* outcome;
    std::uint8_t icon;
  };
  // Action 1 gives a kind-dependent word: Desinfectado for kinds 1 and 2, Eliminada for 10 and
  // Eliminado for 7 and 21. The icon depends on both fields: kind 3 moves between 9, 7, 8 and 1,
  // while kinds 2 and 15 show 2 in their cases.
  const Case cases[] = {
      {1, 1, "Desinfectado", 5}, {10, 1, "Eliminada", 5}, {7, 1, "Eliminado", 5},    {21, 1, "Eliminado", 5},
      {3, 2, "Movido", 9},       {3, 3, "Borrado", 7},    {3, 5, "Neutralizado", 1}, {3, 13, "Bloqueado", 1},
      {3, 8, "Renombrado", 8},   {3, 14, "Cerrado", 1},   {3, 99, "Informado", 1},   {2, 1, "Desinfectado", 2},
      {15, 3, "Borrado", 2},
  };
  for (const Case& c : cases) {
    const ReportRow row = convert(event(12, c.kind, c.action, 3));
    EXPECT_EQ(row.texts[4], u(c.outcome)) << c.kind << "/" << c.action;
    EXPECT_EQ(row.icon, c.icon) << c.kind << "/" << c.action;
  }
}

TEST(ReportRows, DetectionReportedOnlyFromSourceSevenIsNotShown) {
  // From source 7, a detection with result 0 is dropped, while the same event with result 1 still
  // gets a row.
  EXPECT_FALSE(ConvertReportEvent(event(12, 1, 0, 7), context()).has_value());
  EXPECT_TRUE(ConvertReportEvent(event(12, 1, 1, 7), context()).has_value());
}

TEST(ReportRows, VirusDetectionTextsAndThreatFlag) {
  ReportEvent e = event(12, 1, 1, 3);
  e.setText(ItemName, u("W32/Test"));
  e.setText(Object, u("C:\\a.exe"));
  const ReportRow row = convert(e);
  EXPECT_EQ(row.texts[1], u("Virus detectado: W32/Test"));
  EXPECT_EQ(row.texts[2], u("Ubicación: C:\\a.exe"));
  // Kind 1 sets threatSeen, while the kind 7 spyware event below leaves it false. The detail puts
  // the Ubicación line between the reporter and the date.
  EXPECT_TRUE(row.threatSeen);
  EXPECT_EQ(row.texts[5], u("Evento: Virus \"W32/Test\" detectado\n"
                            "Notificado por: Protección automática antivirus\n"
                            "Ubicación: C:\\a.exe\n"
                            "Fecha: 24/05/2006 10:11:12\n"
                            "Resultado: Desinfectado"));
  ReportEvent spy = event(12, 7, 1, 3);
  spy.setText(ItemName, u("Spy.X"));
  EXPECT_EQ(convert(spy).texts[1], u("Spyware detectado: Spy.X"));
  EXPECT_FALSE(convert(spy).threatSeen);
}

TEST(ReportRows, MailDetectionsAddSenderAndSubject) {
  ReportEvent e = event(12, 1, 1, 4);
  e.setText(MailSender, u("a@b.c"));
  e.setText(MailSubject, u("Hola"));
  // From source 4, the detail gains sender and subject lines after the result; for kind 5 with
  // action 99, only the sender line is added.
  EXPECT_TRUE(convert(e).texts[5].endsWith(u("Resultado: Desinfectado\nRemitente: a@b.c\nAsunto: Hola")));
  ReportEvent hoax = event(12, 5, 99, 4);
  hoax.setText(MailSender, u("a@b.c"));
  hoax.setText(MailSubject, u("Hola"));
  const ReportRow row = convert(hoax);
  EXPECT_TRUE(row.texts[5].endsWith(u("Resultado: Informado\nRemitente: a@b.c")));
  EXPECT_FALSE(row.texts[5].contains(u("Asunto: ")));
}

TEST(ReportRows, PortScanOverTcpShowsOnlyRemoteIp) {
  ReportEvent e = event(9, 2, 1, 6);
  // This is the TCP case of the test name: the detail keeps a trailing newline after the remote IP
  // and carries no port or direction lines.
  e.setU32(IpProtocol, 6);
  e.setText(RemoteIp, u("10.0.0.9"));
  const ReportRow row = convert(e);
  EXPECT_EQ(row.icon, 18);
  EXPECT_EQ(row.texts[2], u("IP de origen: 10.0.0.9"));
  EXPECT_EQ(row.texts[4], u("Bloqueado"));
  EXPECT_TRUE(row.texts[5].endsWith(u("Resultado: Bloqueado\nIP remota: 10.0.0.9\n"))) << row.texts[5].toStdString();
  EXPECT_FALSE(row.texts[5].contains(u("Puerto")));
  EXPECT_FALSE(row.texts[5].contains(u("Dirección")));
}

TEST(ReportRows, ConnectionAttemptLinesByProtocol) {
  ReportEvent e = event(9, 1, 1, 6);
  e.setU32(IpProtocol, 17);
  // Only the low 16 bits count as the port: 0xABCD0035 keeps 0x0035, which is shown as Puerto
  // local: 53.
  e.setU32(LocalPort, 0xABCD0035);
  e.setU32(RemotePort, 1025);
  e.setU32(Direction, 1);
  e.setText(RemoteIp, u("1.2.3.4"));
  e.setText(Object, u("app.exe"));
  ReportRow row = convert(e);
  EXPECT_EQ(row.texts[2], u("Aplicación: app.exe"));
  EXPECT_TRUE(
      row.texts[5].endsWith(u("Puerto local: 53\nIP remota: 1.2.3.4\nPuerto remoto: 1025\n"
                              "Protocolo: UDP\nDirección: Entrante")))
      << row.texts[5].toStdString();

  // Protocol 1 adds a Tipo ICMP line with the raw number. Protocol 4 instead names the type, so 47
  // becomes the GRE text, and adds the local IP line.
  e.setU32(IpProtocol, 1);
  e.setU32(IcmpOrIpType, 77);
  e.setU32(Direction, 0);
  row = convert(e);
  EXPECT_TRUE(row.texts[5].contains(u("Tipo ICMP: 77\n")));
  EXPECT_TRUE(row.texts[5].endsWith(u("Protocolo: ICMP\nDirección: Saliente")));

  e.setU32(IpProtocol, 4);
  e.setU32(IcmpOrIpType, 47);
  e.setText(LocalIp, u("192.168.1.1"), LocalIpWidth);
  row = convert(e);
  EXPECT_TRUE(row.texts[5].contains(u("Tipo IP: GRE (Generic Routing Encapsulation)\nIP local: 192.168.1.1\n")));
}

TEST(ReportRows, ConnectionAttemptTextTwoFallbacks) {
  ReportEvent e = event(9, 1, 1, 6);
  // Without an Object text, slot 2 falls back to the MAC, written with no space after the colon.
  // Kind 5 shows the Object as a phone number and result 3 as Iniciado.
  e.setText(Mac, u("00:11:22:33:44:55"));
  EXPECT_EQ(convert(e).texts[2], u("MAC:00:11:22:33:44:55"));
  ReportEvent phone = event(9, 5, 3, 6);
  phone.setText(Object, u("555-1234"));
  EXPECT_EQ(convert(phone).texts[2], u("Teléfono: 555-1234"));
  EXPECT_EQ(convert(phone).texts[4], u("Iniciado"));
}

TEST(ReportRows, EventsWithoutRow) {
  // Results 2 and 0xFFFFFFFF, kind 7 of type 9, and type 14 give no row. Type 13 kind 1 is dropped
  // with product id 5 but kept with 0.
  EXPECT_FALSE(ConvertReportEvent(event(9, 1, 2, 6), context()));
  EXPECT_FALSE(ConvertReportEvent(event(9, 1, 0xFFFFFFFFu, 6), context()));
  EXPECT_FALSE(ConvertReportEvent(event(9, 7, 1, 6), context()));
  EXPECT_FALSE(ConvertReportEvent(event(14, 0, 0, 0), context()));
  EXPECT_FALSE(ConvertReportEvent(event(13, 1, 0, 1), context(5)));
  EXPECT_TRUE(ConvertReportEvent(event(13, 1, 0, 1), context(0)));
}

TEST(ReportRows, ActivationScanIntrusionAndSuspiciousOperation) {
  // Type 11 kind 2 from source 6 is a firewall deactivation with icon 16 and a four-line detail
  // that has no extra-information line.
  ReportRow row = convert(event(11, 2, 1, 6));
  EXPECT_EQ(row.icon, 16);
  EXPECT_EQ(row.texts[1], u("Desactivación"));
  EXPECT_EQ(row.texts[2], u("Protección automática firewall"));
  EXPECT_EQ(row.texts[5], u("Evento: Desactivación\nNotificado por: Protección automática firewall\n"
                            "Fecha: 24/05/2006 10:11:12\nResultado: Correcta"));

  ReportEvent scan = event(13, 2, 0, 1);
  scan.setText(Object, u("C:\\"));
  row = convert(scan);
  EXPECT_EQ(row.icon, 13);
  EXPECT_EQ(row.texts[1], u("Fin de análisis"));
  // The end of a scan has no outcome: slot 4 stays empty and the detail ends with the scanned
  // object and the date, with no Resultado line.
  EXPECT_TRUE(row.texts[4].isEmpty());
  EXPECT_TRUE(row.texts[5].endsWith(u("Análisis: C:\\\nFecha: 24/05/2006 10:11:12")));

  ReportEvent worm = event(15, 16, 0, 6);
  worm.setText(ItemName, u("Sasser"));
  row = convert(worm);
  EXPECT_EQ(row.texts[1], u("Virus de red: Sasser"));
  // A network virus (type 15) sets threatSeen and ends its detail with a newline after Bloqueado.
  EXPECT_TRUE(row.threatSeen);
  EXPECT_TRUE(row.texts[5].endsWith(u("Resultado: Bloqueado\n")));

  ReportEvent op = event(16, 0, 0, 3);
  op.setText(Object, u("x.exe"));
  op.setText(Operation, u("Escritura"));
  row = convert(op);
  EXPECT_EQ(row.texts[2], u("Aplicación: x.exe - Operación: Escritura"));
  EXPECT_EQ(row.texts[4], u("Bloqueada"));
}

TEST(ReportRows, RecordTextsAreNeverFormatPatterns) {
  // Percent sequences in a record's name must come out literally, so record texts are never used
  // as format strings.
  ReportEvent e = event(12, 1, 1, 3);
  e.setText(ItemName, u("%s%s%n"));
  EXPECT_EQ(convert(e).texts[1], u("Virus detectado: %s%s%n"));
}
