/*
 * Fills the status page from the latest self-diagnosis results and from a few stored settings, and
 * routes its link clicks to the page's actions. Refresh is the single path that shows data. It
 * reads the automatic-updates setting, copies the results into results_, keeps their
 * recommendation code in code_, and then runs the Show methods in a fixed order: gauge,
 * recommendation, signature date, automatic updates, then the four protection rows. A link handler
 * asks actions_ to act on a row's current state. When the action reports success, the handler
 * refreshes at once, and most handlers also ask the product for a new diagnosis.
 */
#include "status/FrameEntrada.h"

#include "controls/Link.h"
#include "controls/OrnGauge.h"
#include "controls/ViewImageFromIL.h"
#include "product/ConfigKeys.h"
#include "product/ProductModel.h"
#include "services/Dates.h"
#include "services/Translation.h"
#include "status/DiagnosisResultsStore.h"
#include "status/StatusPageWidgets.h"

#include <QDate>
#include <QLabel>

#include <algorithm>
#include <climits>

using namespace status_widgets;

namespace {

// Results are unsigned but the gauge takes int: anything above INT_MAX becomes INT_MAX, so
// 0xFFFFFFFF shows as 2147483647 rather than a negative number.
int clampToInt(std::uint32_t value) { return static_cast<int>(std::min<std::uint32_t>(value, INT_MAX)); }

}  // namespace

void TFrameEntrada::PreparePage() {
  Refresh();
  // The refresh comes first so the page shows the stored copy at once, before the requested
  // diagnosis produces newer results.
  Services().Product().RequestDiagnosis(false);
}

void TFrameEntrada::SettingSwitchedOff(std::uint32_t group, std::uint32_t value) {
  // Only the automatic-updates key, matched on both group and value, triggers a refresh; other
  // switched-off settings are ignored.
  if (group == config_keys::kAutomaticUpdates.group && value == config_keys::kAutomaticUpdates.value) Refresh();
}

void TFrameEntrada::Refresh() {
  const bool automaticUpdates = Services().ReadDword(config_keys::kAutomaticUpdates) != 0;
  Services().Product().DiagnosisResults().read(results_);
  code_ = results_.u32(HCHK_RES_RECOMMENDATION);
  ShowGauge();
  // The monitor command is posted only when the recommendation is to update and automatic updates
  // are on; the recommendation is still shown afterwards.
  if (code_ == recommendation::kUpdate && automaticUpdates) Services().Product().PostMonitorCommand(1004, 1);
  ShowRecommendation();
  ShowSignatureDate();
  ShowAutomaticUpdates(automaticUpdates);
  ShowProtectionRows();
}

void TFrameEntrada::ShowGauge() {
  const std::uint32_t value = results_.u32(HCHK_RES_LEVEL);
  const std::uint32_t maximum = results_.u32(HCHK_RES_GAUGE_MAX);
  // The range is set before the value so the value is judged against the current results' bounds,
  // and zone() is read only after both are set.
  gauge_->setRange(clampToInt(results_.u32(HCHK_RES_GAUGE_MIN)), clampToInt(maximum));
  gauge_->setValue(clampToInt(value));
  const int zone = gauge_->zone();
  static constexpr QRgb kZoneColours[3] = {kRed, kAmber, kGreen};
  const QString words[3] = {Translate("baja"), Translate("media"), Translate("alta")};
  const QColor colour(kZoneColours[zone]);
  trafficLight_->setImageIndex(zone);
  // The zone indexes the colours, the words and the traffic-light images, so zones 0, 1 and 2 map
  // to red, amber and green and to baja, media and alta.
  level_->setText(words[zone]);
  setTextColour(level_, colour);
  setTextColour(protection_, colour);
  level_->adjustSize();
  // level_ is resized to its new word and placed 5 pixels right of the Protección label, on the
  // same top line.
  level_->move(protection_->geometry().right() + 5, protection_->y());

  // Only an exact match with the gauge maximum counts as well protected. For example, with a range
  // of 0..100, a value of 100 shows picture 0 and hides the link; a value of 60 shows
  // "Recomendación" and picture 2 in zone 2, picture 1 otherwise.
  if (value == maximum) {
    statusPicture_->setImageIndex(0);
    status_->setText(Translate("Equipo bien protegido"));
    recommendationLink_->hide();
  } else {
    status_->setText(Translate("Recomendación"));
    recommendationLink_->show();
    statusPicture_->setImageIndex(zone == 2 ? 2 : 1);
  }
}

void TFrameEntrada::ShowRecommendation() {
  recommendationPanel_->show();
  statisticsPanel_->hide();
  const QString text = RecommendationText(code_, texts_);
  // A non-empty text keeps the recommendation panel; the link's visibility was already set by
  // ShowGauge, which runs first.
  if (!text.isEmpty()) {
    recommendationLink_->setText(text);
    return;
  }
  // With no recommendation text, the statistics panel replaces the recommendation panel in the
  // same place inside the gauge box.
  recommendationLink_->setText(QString());
  recommendationPanel_->hide();
  ShowStatistics();
}

void TFrameEntrada::ShowStatistics() {
  statisticsPanel_->show();
  BlockedThreatTotals totals;
  // If the product cannot give the last month's totals, all four counts show 0 rather than stale
  // numbers.
  if (!Services().Product().LastMonthTotals(totals)) totals = {};
  // The order must match counts_: virus, spyware, unknown threats, attacks.
  const std::uint32_t values[4] = {totals.virus, totals.spyware, totals.unknownThreats, totals.attacks};
  for (std::size_t i = 0; i < 4; ++i) counts_[i]->setText(QString::number(values[i]));
}

QString TFrameEntrada::SignatureDateText() const {
  // The results' own date is preferred; the product's signature data is used only when that date
  // is blank after trimming.
  QString text = QString::fromLatin1(results_.signatureDate()).trimmed();
  if (text.isEmpty()) text = QString::fromStdString(Services().Product().SignatureData().date).trimmed();
  // An empty return makes ShowSignatureDate show "Desconocida".
  if (text.isEmpty()) return text;
  const int language = static_cast<int>(Services().Context().language);
  DateTimeValue value = ParseDateForLanguage(text, language);
  if (value == 0) {
    // The self-diagnosis library and the update engine write the date as year-month-day.
    const QDate iso = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (iso.isValid()) value = ToDateTimeValue(QDateTime(iso, QTime(0, 0)));
  }
  // A date neither parser understands is shown as found; a parsed one is reformatted for the
  // interface language with '-' as separator.
  return value == 0 ? text : FormatDateForLanguage(value, '-', language);
}

void TFrameEntrada::ShowSignatureDate() {
  Row& row = rows_[4];
  const QString date = SignatureDateText();
  row.state->setText(date.isEmpty() ? Translate("Desconocida") : date);
  const std::uint32_t state = results_.u32(HCHK_RES_SIG_STATE);
  // Only states 0, 1 and 5 show the date in plain black; any other state shows it in bold red and
  // reveals the Actualizar link.
  const bool fine = state == 0 || state == 1 || state == 5;
  setTextColour(row.state, fine ? QColor(Qt::black) : QColor(kRed));
  setBold(row.state, !fine);
  row.link->setVisible(!fine);
}

void TFrameEntrada::ShowAutomaticUpdates(bool on) {
  Row& row = rows_[5];
  // Unlike the signature row, switched-off automatic updates show in amber, not red, with the
  // Activarla link.
  row.state->setText(on ? Translate("Activadas") : Translate("Desactivadas"));
  setTextColour(row.state, on ? QColor(Qt::black) : QColor(kAmber));
  setBold(row.state, !on);
  row.link->setVisible(!on);
}

std::uint32_t TFrameEntrada::RowState(int row) const {
  switch (row) {
    case 0: return results_.u32(diag::kTechGroup);
    case 1: return results_.u32(diag::kFirewall);
    case 2: return results_.u32(diag::kUnsafeInternet);
    // Row 3 and any larger index come from the vulnerabilities setting rather than from the
    // results: zero means deactivated, anything else active.
    default:
      return Services().ReadDword(config_keys::kVulnerabilities) == 0 ? protection_state::kDeactivated
                                                                      : protection_state::kActive;
  }
}

void TFrameEntrada::ShowProtectionRows() {
  for (int i = 0; i < 4; ++i) ShowRow(rows_[static_cast<std::size_t>(i)], RowState(i));
}

void TFrameEntrada::ShowRow(Row& row, std::uint32_t state) {
  const RowLook look = ProtectionRowLook(state, texts_);
  row.state->setText(look.word);
  setTextColour(row.state, look.style == StateStyle::Failure   ? QColor(kRed)
                           : look.style == StateStyle::Warning ? QColor(kAmber)
                                                               : QColor(Qt::black));
  setBold(row.state, look.style != StateStyle::Normal);
  row.link->setText(look.link);
  // The link shows only when the look supplies link text, so a row in a good state has no link.
  row.link->setVisible(!look.link.isEmpty());
}

// After a fix the page shows at once what the store now holds and asks for a diagnosis of
// the change, so that neither the recommendation nor the rows keep the old state.
void TFrameEntrada::ShowFixed() {
  Refresh();
  Services().Product().RequestDiagnosis(false);
}

void TFrameEntrada::LinkAccionATomarClick() {
  // Each handler passes the row's current state to the action, and refreshes only when the action
  // returns true.
  if (actions_.Recommendation(code_)) ShowFixed();
}
void TFrameEntrada::LinkMasInfoDesClick() {
  if (actions_.UnknownThreatsRow(RowState(0), results_)) ShowFixed();
}
void TFrameEntrada::LinkMasInfoIntrusionesClick() {
  if (actions_.IntrusionsRow(RowState(1), results_)) ShowFixed();
}
void TFrameEntrada::LinkMasInfoConexInternetClick() {
  if (actions_.UnsafeInternetRow(RowState(2), results_)) ShowFixed();
}
void TFrameEntrada::LinkMasInfoVulnerabilidadesClick() {
  // Vulnerabilities come from a setting, not from the diagnosis, so a refresh is enough and no new
  // diagnosis is requested.
  if (actions_.VulnerabilitiesRow()) Refresh();
}
// These handlers only start an action or open another page; the page is not refreshed from here.
void TFrameEntrada::LinkActualizarClick() { actions_.UpdateNow(); }
void TFrameEntrada::LinkActivarActualizacionClick() {
  if (actions_.EnableAutomaticUpdates()) ShowFixed();
}
void TFrameEntrada::LinkConfigProteccionesClick() { actions_.ConfigureProtections(); }
void TFrameEntrada::LinkConfigActualizacionesClick() { actions_.ConfigureUpdates(); }
void TFrameEntrada::LinkEstadisticasClick() { actions_.ShowStatistics(); }
