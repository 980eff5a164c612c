/*
 * Checks the fixed-size ReportEvent record and the tables and list built on it. Integer fields are
 * read low byte first. Text fields stop at a NUL, at the record end or at a given width, are
 * stored as UTF-8 without splitting a character, and read bytes that are not UTF-8 as Latin-1. The
 * lookup tables turn IANA, update and protection codes into display texts. ReportEventList copies
 * records into blocks and keeps them intact and in order.
 */
#include "ReportRecords.h"
#include "report/ReportEvent.h"
#include "report/ReportEventList.h"
#include "report/ReportTables.h"

#include <gtest/gtest.h>

// Bytes 8, 9 and 11 are the result field read low byte first: 0x01 + 0x02·256 + 0x80·2^24 gives
// 0x80000201. The second check starts a four-byte read three bytes before the end of the record.
TEST(ReportEvent, IntegersAreLittleEndian) {
  ReportEvent e;
  e.bytes()[8] = 0x01;
  e.bytes()[9] = 0x02;
  e.bytes()[11] = 0x80;
  EXPECT_EQ(e.result(), 0x80000201u);
  EXPECT_EQ(e.u32(ReportEvent::kSize - 3), 0u) << "a read crossing the end gives 0";
}

TEST(ReportEvent, TextWithoutNulEndsAtRecordEnd) {
  ReportEvent e;
  e.bytes().fill('A');
  // With no NUL anywhere, a text runs from its offset to the last byte. A width, as with
  // LocalIpWidth, caps it at that many bytes instead. An offset equal to kSize gives an empty
  // text.
  EXPECT_EQ(e.text(ReportField::Object).size(), qsizetype(ReportEvent::kSize - ReportField::Object));
  EXPECT_EQ(e.text(ReportField::LocalIp, ReportField::LocalIpWidth).size(), 16);
  EXPECT_TRUE(e.text(ReportEvent::kSize).isEmpty());
}

TEST(ReportEvent, SetTextKeepsItsNulInsideTheRecord) {
  ReportEvent e;
  e.bytes().fill('x');
  // Only four bytes remain from kSize - 4, and one of them goes to the NUL, so just "abc" of the
  // eight characters is stored.
  e.setText(ReportEvent::kSize - 4, QStringLiteral("abcdefgh"));
  EXPECT_EQ(e.text(ReportEvent::kSize - 4), QStringLiteral("abc"));
  // Non-ASCII characters come back unchanged from the date field.
  e.setText(ReportField::Date, QString::fromUtf8("Informe año"));
  EXPECT_EQ(e.date(), QString::fromUtf8("Informe año"));
}

// The monitor writes host paths as UTF-8; the report row shows them as written, a cut text
// never ends in half a character, and bytes that are not UTF-8 read as Latin-1.
TEST(ReportEvent, TextsAreUtf8FromTheMonitorToTheRow) {
  const std::string path = "/home/usuario/Año nuevo/café.exe";
  // The zirscan helpers build the raw record as the monitor would, so ReportEvent is read against
  // bytes it did not write itself.
  zirscan::EventRecord record{};
  zirscan::PutU32(record, ZIRSCAN_EVENT_TYPE, 11);
  zirscan::PutText(record, ReportField::Object, path);
  const ReportEvent event(record.data());
  EXPECT_EQ(event.text(ReportField::Object), QString::fromStdString(path));

  zirscan::EventRecord cut{};
  // The cut drops the lone lead byte of "é" instead of showing a replacement character.
  zirscan::PutText(cut, 0, "caf\xC3\xA9", 5);  // room for 4 bytes: "caf" and half of "é"
  EXPECT_EQ(ReportEvent(cut.data()).text(0), QStringLiteral("caf"));
  ReportEvent written;
  // setText with the same width of 5 also stores only "caf" and not the first half of "é".
  written.setText(0, QString::fromUtf8("café"), 5);
  EXPECT_EQ(written.text(0), QStringLiteral("caf"));

  ReportEvent latin;
  latin.bytes()[0] = 'a';
  latin.bytes()[1] = char(0xF1);  // "ñ" in Latin-1, not UTF-8
  latin.bytes()[2] = 0;
  EXPECT_EQ(latin.text(0), QString::fromUtf8("añ"));
}

// Known codes give their registry names; an unknown code reads back as its decimal number.
TEST(ReportTables, IanaNamesAndNumbersForTheUnknown) {
  EXPECT_EQ(IcmpTypeName(0), QStringLiteral("Echo Reply"));
  EXPECT_EQ(IcmpTypeName(8), QStringLiteral("Echo"));
  EXPECT_EQ(IcmpTypeName(77), QStringLiteral("77"));
  EXPECT_EQ(IpProtocolName(1), QStringLiteral("ICMP (Internet Control Message)"));
  EXPECT_EQ(IpProtocolName(17), QStringLiteral("UDP (User Datagram)"));
  EXPECT_EQ(IpProtocolName(200), QStringLiteral("200"));
}

TEST(ReportTables, UpdateErrorsFirstMatchingRule) {
  struct Case {
    std::uint32_t code;
    const char* text;
  };
  // Several codes share one text, such as 504 and 12002, or 404 and 12112. 0 is expected to give
  // the same download-failure text as 12027.
  const Case cases[] = {
      {504, "Tiempo de espera sobrepasado"},
      {12002, "Tiempo de espera sobrepasado"},
      {404, "Error accediendo al servidor de actualizaciones"},
      {12112, "Error accediendo al servidor de actualizaciones"},
      {44, "Espacio en disco insuficiente"},
      {12029, "Error en la conexión a Internet"},
      {12031, "Error en la conexión con el servidor de actualizaciones"},
      {11, "Archivo de identificadores de virus ya actualizado"},
      {12, "Aplicación ya actualizada"},
      {40, "Actualización cancelada por el usuario"},
      {60, "Error al sustituir el archivo de identificadores de virus"},
      {55, "Error al sustituir los archivos actualizados"},
      {59, "Error permisos insuficientes"},
      {407, "El servidor proxy necesita autenticación"},
      {12027, "Fallo en el proceso de descarga"},
      {0, "Fallo en el proceso de descarga"},
  };
  // The code is streamed into each failure so a mismatch names the code that failed.
  for (const Case& c : cases) EXPECT_STREQ(UpdateErrorSource(c.code), c.text) << c.code;
}

// With a second argument of 0 each id names its own protection, and id 2 names none. With 5, id 1
// gives the general automatic protection name instead of the immediate analysis.
TEST(ReportTables, ProtectionNames) {
  EXPECT_STREQ(ProtectionNameSource(1, 0), "Análisis antivirus inmediato");
  EXPECT_STREQ(ProtectionNameSource(8, 0), "Protección automática antivirus");
  EXPECT_STREQ(ProtectionNameSource(6, 0), "Protección automática firewall");
  EXPECT_STREQ(ProtectionNameSource(2, 0), "");
  EXPECT_STREQ(ProtectionNameSource(1, 5), "Protección automática");
}

// The list keeps its copies in fixed blocks; copies across block boundaries stay intact and
// in order, and a cleared list starts over.
TEST(ReportEventList, CopiesSurviveAcrossBlocksAndClear) {
  ReportEventList list;
  constexpr std::uint32_t kEvents = 3000;  // more than two blocks
  // The same list runs two rounds, and the second round offsets Kind by one. Any value left over
  // from the first round, or not dropped by Clear, then fails the Kind check.
  for (int round = 0; round < 2; ++round) {
    list.Clear();
    for (std::uint32_t i = 0; i < kEvents; ++i) {
      ReportEvent e;
      e.setU32(ReportField::Kind, i + std::uint32_t(round));
      e.setText(ReportField::Date, QString::number(i));
      // The last byte holds i modulo 256, which checks that each copy reaches the record's final
      // byte.
      e.bytes()[ReportEvent::kSize - 1] = static_cast<std::uint8_t>(i);
      list.Append(e.bytes().data());
    }
    ASSERT_EQ(list.Events().size(), kEvents);
    for (std::uint32_t i = 0; i < kEvents; ++i) {
      // Events() gives pointers to the list's own copies. The caller's records were locals that
      // went out of scope on each loop turn.
      const ReportEvent& copy = *list.Events()[i];
      ASSERT_EQ(copy.kind(), i + std::uint32_t(round)) << i;
      ASSERT_EQ(copy.date(), QString::number(i)) << i;
      ASSERT_EQ(copy.bytes()[ReportEvent::kSize - 1], static_cast<std::uint8_t>(i)) << i;
    }
  }
}
