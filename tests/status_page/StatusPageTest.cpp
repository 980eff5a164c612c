// What the status page shows for the diagnosis results, the configuration and the language.
#include "StatusPageFixture.h"

#include "controls/OrnGauge.h"
#include "controls/ViewImageFromIL.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "product/ConfigKeys.h"
#include "services/Translation.h"

#include <gtest/gtest.h>
#include <QFrame>

#include <chrono>
#include <future>
#include <thread>

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Returns -1 when the picture is missing, so the comparison fails instead of dereferencing null.
int pictureIndex(TFrameEntrada& page, const char* name) {
  auto* picture = page.findChild<TViewImageFromIL*>(QLatin1String(name));
  return picture ? picture->imageIndex() : -1;
}

// The initial level is 22 of 0..100. That is below 50, so it falls in the low zone, which gives
// "baja", traffic light 0 and status picture 1.
TEST_F(StatusPageTest, InitialResultsShowLowProtectionAndTheSelfDiagnosisRecommendation) {
  open();  // the store holds a diagnosis that never ran
  EXPECT_EQ(page->OrnGaugeBarraNivel()->value(), 22);
  EXPECT_EQ(page->OrnGaugeBarraNivel()->minimum(), 0);
  EXPECT_EQ(page->OrnGaugeBarraNivel()->maximum(), 100);
  EXPECT_EQ(page->RecommendationCode(), 0x300000u);
  EXPECT_EQ(text("LNivel"), u("baja"));
  EXPECT_EQ(pictureIndex(*page, "VIFILSemaforo"), 0);
  EXPECT_EQ(text("LabelEstado"), u("Recomendación"));
  EXPECT_EQ(pictureIndex(*page, "ViewImageFromILEstadoProt"), 1);
  EXPECT_TRUE(shown("PanelRecomendacion"));
  EXPECT_FALSE(shown("PanelEstadisticas"));
  EXPECT_EQ(linkText("LinkAccionATomar"), u("Revisar el componente de autodiagnóstico"));
  for (const char* row : {"LabelEstadoMasInfoDes", "LabelEstadoMasInfoIntrusiones", "LabelEstadoMasInfoConexInternet"})
    EXPECT_EQ(text(row), u("Desconocido")) << row;
  EXPECT_EQ(text("LabelFecha"), u("engine-date")) << "no date in the results: the update engine's";
}

// A level with the word, the colour, the traffic light index and the status picture it must
// produce.
struct ZoneLook {
  std::uint32_t value;
  const char* word;
  QRgb colour;
  int light;
  int statusPicture;
};

// The switch points at 50 and 80 match the gauge's zones for 0..100. Code 0x400001 has a text, so
// the recommendation link stays visible in every zone. Even 99 shows status picture 2 rather than
// 0, because it is below the maximum.
TEST_F(StatusPageTest, ZoneGivesWordColourTrafficLightAndStatusPicture) {
  const ZoneLook cases[] = {
      {10, "baja", TFrameEntrada::kRed, 0, 1},    {49, "baja", TFrameEntrada::kRed, 0, 1},
      {50, "media", TFrameEntrada::kAmber, 1, 1}, {79, "media", TFrameEntrada::kAmber, 1, 1},
      {80, "alta", TFrameEntrada::kGreen, 2, 2},  {99, "alta", TFrameEntrada::kGreen, 2, 2},
  };
  for (const ZoneLook& c : cases) {
    open(results(c.value, 0x400001));
    EXPECT_EQ(text("LNivel"), u(c.word)) << c.value;
    EXPECT_EQ(colour("LNivel"), QColor(c.colour)) << c.value;
    EXPECT_EQ(colour("LProteccion"), QColor(c.colour)) << c.value;
    EXPECT_EQ(pictureIndex(*page, "VIFILSemaforo"), c.light) << c.value;
    EXPECT_EQ(pictureIndex(*page, "ViewImageFromILEstadoProt"), c.statusPicture) << c.value;
    EXPECT_EQ(text("LabelEstado"), u("Recomendación"));
    EXPECT_TRUE(shown("LinkAccionATomar"));
  }
  // Pins the page's amber and green to the values the gauge paint test uses.
  EXPECT_EQ(QColor(TFrameEntrada::kAmber), QColor(198, 158, 33));
  EXPECT_EQ(QColor(TFrameEntrada::kGreen), QColor(25, 119, 9));
}

// A level equal to the maximum hides the link even though code 0x400001 has a text. This holds for
// an empty 0..0 range and for the reversed 30..10 range too.
TEST_F(StatusPageTest, ValueAtMaximumIsWellProtectedWhateverTheZone) {
  struct Gauge {
    std::uint32_t minimum, maximum, value;
  };
  for (const Gauge g : {Gauge{0, 100, 100}, Gauge{0, 40, 40}, Gauge{0, 0, 0}, Gauge{30, 10, 10}}) {
    DiagnosisResults r = results(0, 0x400001);
    r.setU32(HCHK_RES_GAUGE_MIN, g.minimum);
    r.setU32(HCHK_RES_GAUGE_MAX, g.maximum);
    r.setU32(HCHK_RES_LEVEL, g.value);
    open(r);
    EXPECT_EQ(text("LabelEstado"), u("Equipo bien protegido")) << g.maximum;
    EXPECT_EQ(pictureIndex(*page, "ViewImageFromILEstadoProt"), 0);
    EXPECT_FALSE(shown("LinkAccionATomar"));
  }
}

// None of the checks below reads the phishing total.
TEST_F(StatusPageTest, CodeWithoutTextShowsStatisticsWithRecommendation) {
  fake.totals.virus = 7;
  fake.totals.spyware = 3;
  fake.totals.unknownThreats = 2;
  fake.totals.attacks = 41;
  fake.totals.phishing = 99;
  // Code 0 is included, so the absence of any recommendation also brings up the statistics panel.
  for (std::uint32_t code : {0x100002u, 0x300005u, 0x40000Cu, 0u}) {
    open(results(60, code));
    EXPECT_EQ(text("LabelEstado"), u("Recomendación")) << std::hex << code;
    EXPECT_FALSE(shown("PanelRecomendacion"));
    EXPECT_TRUE(shown("PanelEstadisticas"));
    EXPECT_EQ(text("LabelNumVirus"), u("7"));
    EXPECT_EQ(text("LabelNumSpyware"), u("3"));
    EXPECT_EQ(text("LabelNumDesconocidas"), u("2"));
    EXPECT_EQ(text("LabelNumAtaques"), u("41"));
  }
  fake.totalsRead = false;
  open(results(60, 0x300005));
  EXPECT_EQ(text("LabelNumVirus"), u("0")) << "unreadable counters show zeros";
  EXPECT_EQ(text("LabelNumAtaques"), u("0"));
  // Back to a code with a text: the recommendation panel returns.
  fake.store.publish(results(60, 0x400000));
  // Refreshing the same page with a code that has a text swaps the panels back without rebuilding
  // the page.
  page->Refresh();
  EXPECT_TRUE(shown("PanelRecomendacion"));
  EXPECT_FALSE(shown("PanelEstadisticas"));
}

// A row state with the word, colour and weight it must show, and the link text it must show.
struct RowCase {
  std::uint32_t state;
  const char* word;
  QRgb colour;
  bool bold;
  const char* link;  // nullptr: hidden
};

// State 0 shows plain "Activada" with no link. 1 shows bold amber with "Activarla", 2 bold red
// with "Más info", and 4 "No instalado" with "Instalar". 3 and 9 fall back to "Desconocido" with
// no link.
TEST_F(StatusPageTest, ProtectionRowsByState) {
  const RowCase cases[] = {
      {0, "Activada", 0x000000, false, nullptr},           {1, "Desactivada", TFrameEntrada::kAmber, true, "Activarla"},
      {2, "Error", TFrameEntrada::kRed, true, "Más info"}, {4, "No instalado", 0x000000, false, "Instalar"},
      {3, "Desconocido", 0x000000, false, nullptr},        {9, "Desconocido", 0x000000, false, nullptr},
  };
  struct RowAt {
    std::size_t offset;
    const char* name;
  };
  const RowAt rows[] = {{diag::kTechGroup, "MasInfoDes"},
                        {diag::kFirewall, "MasInfoIntrusiones"},
                        {diag::kUnsafeInternet, "MasInfoConexInternet"}};
  // Only one row's state changes per case; results() leaves the other rows active.
  for (const RowAt& row : rows) {
    const std::string state = std::string("LabelEstado") + row.name;
    const std::string link = std::string("Link") + row.name;
    for (const RowCase& c : cases) {
      DiagnosisResults r = results();
      r.setState(row.offset, c.state);
      open(r);
      EXPECT_EQ(text(state.c_str()), u(c.word)) << row.name << " " << c.state;
      EXPECT_EQ(colour(state.c_str()), QColor(c.colour)) << row.name << " " << c.state;
      EXPECT_EQ(bold(state.c_str()), c.bold) << row.name << " " << c.state;
      EXPECT_EQ(shown(link.c_str()), c.link != nullptr) << row.name << " " << c.state;
      if (c.link) {
        EXPECT_EQ(linkText(link.c_str()), u(c.link));
      }
      // The other rows keep their own state.
      for (const RowAt& other : rows) {
        if (other.offset != row.offset) {
          EXPECT_EQ(text((std::string("LabelEstado") + other.name).c_str()), u("Activada"));
        }
      }
    }
  }
}

// The vulnerability row follows configuration key 0x4000F, not the diagnosis results. A click
// writes 1, saves and raises the session's changed flag. The label updates at once and the link is
// hidden.
TEST_F(StatusPageTest, VulnerabilityRowReadsTheOptionAndFlipsAtOnce) {
  fake.dword(config_keys::kVulnerabilities) = 0;
  open(results());
  EXPECT_EQ(text("LabelEstadoMasInfoVulnerabilidades"), u("Desactivada"));
  EXPECT_EQ(linkText("LinkMasInfoVulnerabilidades"), u("Activarla"));
  clickLink("LinkMasInfoVulnerabilidades");
  EXPECT_EQ(fake.take(), Calls({"admin", "write 0x1 0x4000F 1", "save"}));
  EXPECT_NE(fake.session.Changed(), 0) << "the settings-changed flag is raised";
  EXPECT_EQ(text("LabelEstadoMasInfoVulnerabilidades"), u("Activada")) << "shown before any new diagnosis";
  EXPECT_FALSE(shown("LinkMasInfoVulnerabilidades"));

  // Without rights nothing changes.
  fake.dword(config_keys::kVulnerabilities) = 0;
  // Refreshing the same page shows "Desactivada" again before the click without rights.
  page->Refresh();
  fake.administrator = false;
  page->LinkMasInfoVulnerabilidadesClick();
  EXPECT_EQ(fake.take(), Calls({"admin"}));
  // The option is still 0 because only the rights check was recorded.
  EXPECT_EQ(fake.dword(config_keys::kVulnerabilities), 0u);
}

// A second thread holds the store lock with new results. A refresh made meanwhile waits at least
// 450 ms and then keeps the previous copy, 30 with code 0x400000. Once the lock is released, the
// next refresh reads 100 and shows the well-protected state.
TEST_F(StatusPageTest, ResultsHeldLongerThanTheWaitKeepThePreviousCopy) {
  open(results(30, 0x400000));
  std::promise<void> held;
  std::promise<void> done;
  std::thread diagnosis([&] {
    ASSERT_TRUE(fake.store.lock());
    fake.store.setLocked(results(100, 0));
    held.set_value();
    // The lock is held until the main thread has checked the stale copy.
    done.get_future().wait();
    fake.store.unlock();
  });
  held.get_future().wait();
  const auto start = std::chrono::steady_clock::now();
  page->Refresh();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(450));
  EXPECT_EQ(page->OrnGaugeBarraNivel()->value(), 30);
  EXPECT_EQ(page->RecommendationCode(), 0x400000u);
  EXPECT_EQ(text("LabelEstado"), u("Recomendación"));
  done.set_value();
  diagnosis.join();
  page->Refresh();
  EXPECT_EQ(page->OrnGaugeBarraNivel()->value(), 100);
  EXPECT_EQ(text("LabelEstado"), u("Equipo bien protegido"));
}

struct DateCase {
  const char* stored;
  std::uint32_t language;
  const char* shown;
};

// Language 0 orders dates day-month-year, 1 month-day-year, and 13 leaves the stored order. A date
// already in the language's order is kept, and a two-digit year 05 becomes 2005. Text that is not
// a date is shown as it is. An empty stored date falls back to the update engine's date.
TEST_F(StatusPageTest, SignatureDateInTheLanguagesOrder) {
  const DateCase cases[] = {
      {"2026-12-13", 0, "13-12-2026"}, {"2026-12-13", 1, "12-13-2026"}, {"2026-12-13", 13, "2026-12-13"},
      {"13-12-2026", 0, "13-12-2026"}, {"12-13-2026", 1, "12-13-2026"}, {"31-12-05", 0, "31-12-2005"},
      {"no date", 0, "no date"},       {"", 1, "engine-date"},
  };
  for (const DateCase& c : cases) {
    fake.context.language = c.language;
    DiagnosisResults r = results();
    r.setSignatureDate(c.stored);
    open(r);
    EXPECT_EQ(text("LabelFecha"), u(c.shown)) << c.stored << " language " << c.language;
  }
  fake.engineDate = QStringLiteral("2026-01-02");
  fake.context.language = 0;
  open(results());
  // The update engine's 2026-01-02 is reordered too, giving 02-01-2026 for language 0.
  EXPECT_EQ(text("LabelFecha"), u("02-01-2026")) << "the update engine's date in the language's order";
  fake.engineDate.clear();
  open(results());
  EXPECT_EQ(text("LabelFecha"), u("Desconocida")) << "neither the results nor the update engine know a date";
}

TEST_F(StatusPageTest, SignatureStateColoursTheDateAndOffersAnUpdate) {
  // States 0, 1 and 5 count as fine: black, not bold, no update link. 3, 4 and 7 show a bold red
  // date with an update link.
  for (std::uint32_t state : {0u, 1u, 5u, 3u, 4u, 7u}) {
    DiagnosisResults r = results();
    r.setU32(HCHK_RES_SIG_STATE, state);
    open(r);
    const bool fine = state == 0 || state == 1 || state == 5;
    EXPECT_EQ(colour("LabelFecha"), fine ? QColor(Qt::black) : QColor(TFrameEntrada::kRed)) << state;
    EXPECT_EQ(bold("LabelFecha"), !fine) << state;
    EXPECT_EQ(shown("LinkActualizar"), !fine) << state;
  }
  EXPECT_EQ(linkText("LinkActualizar"), u("Actualizar"));
  clickLink("LinkActualizar");
  EXPECT_EQ(fake.take(), Calls({"RunUpdateUnlessRunning"}));
}

// Turning automatic updates on writes key 0x40004, saves and requests a diagnosis. Unlike code
// 0x40000B, it posts no monitor command.
TEST_F(StatusPageTest, AutomaticUpdatesRow) {
  open(results());
  EXPECT_EQ(text("LabelActualizacionesAuto"), u("Activadas"));
  EXPECT_EQ(colour("LabelActualizacionesAuto"), QColor(Qt::black));
  EXPECT_FALSE(shown("LinkActivarActualizacion"));

  fake.dword(config_keys::kAutomaticUpdates) = 0;
  open(results());
  EXPECT_EQ(text("LabelActualizacionesAuto"), u("Desactivadas"));
  EXPECT_EQ(colour("LabelActualizacionesAuto"), QColor(TFrameEntrada::kAmber));
  EXPECT_TRUE(bold("LabelActualizacionesAuto"));
  EXPECT_EQ(linkText("LinkActivarActualizacion"), u("Activarla"));
  clickLink("LinkActivarActualizacion");
  EXPECT_EQ(fake.take(), Calls({"admin", "write 0x1 0x40004 1", "save", "RequestDiagnosis 0"}));
  fake.dword(config_keys::kAutomaticUpdates) = 0;
  fake.administrator = false;
  clickLink("LinkActivarActualizacion");
  EXPECT_EQ(fake.take(), Calls({"admin"}));
}

// The page is built without open(), so the calls made by the first refresh stay recorded. Code
// 0x500001 with automatic updates on posts "PostMonitorCommand 1004 1". With updates off, or with
// another code, nothing is posted.
TEST_F(StatusPageTest, UpdateCodeAsksTheMonitorOnlyWithAutomaticUpdates) {
  page = std::make_unique<TFrameEntrada>(fake, nullptr);
  fake.store.publish(results(60, 0x500001));
  page->Refresh();
  EXPECT_EQ(fake.take(), Calls({"PostMonitorCommand 1004 1"}));
  EXPECT_EQ(linkText("LinkAccionATomar"), u("Actualizar Orvan"));
  fake.dword(config_keys::kAutomaticUpdates) = 0;
  page->Refresh();
  EXPECT_TRUE(fake.take().empty());
  fake.store.publish(results(60, 0x400000));
  fake.dword(config_keys::kAutomaticUpdates) = 1;
  page->Refresh();
  EXPECT_TRUE(fake.take().empty());
}

// Each format is translated first and filled afterwards, so a %s inside a branding value stays
// literal in the result. The bracketing hook shows that the plain texts and the gauge captions
// also pass through translation.
TEST_F(StatusPageTest, FormatsAreTranslatedBeforeTheyAreFilled) {
  fake.context.branding[2] = QStringLiteral("A%sB");
  fake.context.branding[5] = QStringLiteral("P%s");
  SetTranslationHook([](const QString& text) {
    if (text == u("Estado de %s")) return QStringLiteral("%s status");
    if (text == u("Si tienes un antivirus de %s, no necesitas %s.")) return QStringLiteral("With %s you skip %s.");
    if (text == u("Activar el resto de protecciones %s")) return QStringLiteral("Turn on the rest of %s");
    return QStringLiteral("[") + text + QStringLiteral("]");
  });
  open(results(60, 0x100000));
  EXPECT_EQ(text("LabelBienvenidoHome"), u("P%s status"));
  EXPECT_EQ(text("LabelNoNecesitas"), u("With A%sB you skip P%s."));
  EXPECT_EQ(linkText("LinkAccionATomar"), u("Turn on the rest of P%s"));
  EXPECT_EQ(text("LabelEstado"), u("[Recomendación]"));
  EXPECT_EQ(linkText("LinkConfigProtecciones"), u("[Configurar protecciones]"));
  EXPECT_EQ(text("LabelEstadoMasInfoDes"), u("[Activada]"));
  EXPECT_EQ(page->OrnGaugeBarraNivel()->caption(0), u("[Baja]"));
}

// Writing 256 display colours under the emulation key makes the reopened page draw its heading in
// pure blue.
TEST_F(StatusPageTest, HeadingIsBlueOnLowColourDisplays) {
  open();
  const QColor trueColour = colour("LabelBienvenidoHome");
  EXPECT_NE(trueColour, QColor(0, 0, 255));
  platform::RegKey key;
  ASSERT_EQ(platform::RegKey::create(platform::RegRoot::LocalMachine, platform::kEmulationKey, key),
            platform::kSuccess);
  ASSERT_EQ(key.writeDword("DisplayColours", 256), platform::kSuccess);
  open();
  EXPECT_EQ(colour("LabelBienvenidoHome"), QColor(0, 0, 255));
}

// At the designed size, the third label ends at least 5 pixels above the separator.
TEST_F(StatusPageTest, LeftColumnFitsItsTexts) {
  open();
  auto* separator = page->findChild<QFrame*>(QStringLiteral("SeparadorIzq"));
  ASSERT_NE(separator, nullptr);
  const int designedSeparator = separator->y();
  QLabel* third = child("LabelNoNecesitas");
  EXPECT_LE(third->geometry().bottom() + 5, designedSeparator);

  // A long translation pushes the separator and the links down below the third label.
  SetTranslationHook([](const QString& text) {
    return text == u("Si tienes un antivirus de %s, no necesitas %s.") ? text.repeated(8) : text;
  });
  open();
  separator = page->findChild<QFrame*>(QStringLiteral("SeparadorIzq"));
  third = child("LabelNoNecesitas");
  EXPECT_GT(third->height(), 100);
  // bottom() is y + height - 1, so the separator sits 5 pixels below the label's last row. In the
  // same way, each link starts below the one before it and is tall enough for its wrapped text.
  EXPECT_EQ(separator->y(), third->geometry().bottom() + 1 + 5);
  int below = separator->geometry().bottom();
  for (const char* name : {"LinkConfigProtecciones", "LinkConfigActualizaciones", "LinkEstadisticaIzq"}) {
    QLabel* link = child(name);
    EXPECT_GT(link->y(), below) << name;
    EXPECT_GE(link->height(), link->heightForWidth(link->width())) << name;
    below = link->geometry().bottom();
  }
  // At width 141, each of the three explanation labels is tall enough for its text.
  for (const char* name : {"LabelQueEs", "LabelExplicacion", "LabelNoNecesitas"})
    EXPECT_GE(child(name)->height(), child(name)->heightForWidth(141)) << name;
}

}  // namespace
