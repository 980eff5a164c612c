/*
 * Converts one report event into a grid row. The public entry dispatches on the event type to one
 * converter per type. Each converter uses a RowBuilder to fill the icon number and texts 1, 2 and
 * 4. Only when the detail is requested does it compose the detail text in a per-thread scratch
 * buffer, which finish() copies into text 5. Fixed texts go through the context's translation
 * cache, and the tables here and in ReportTables map kinds, actions, outcomes and network subtypes
 * to titles, icons and line choices. A converter returns nothing for events the grid does not
 * show.
 */
#include "report/ReportRows.h"

#include "report/ReportTables.h"
#include "services/Translation.h"

using namespace ReportField;

// The cache is keyed by the pointer, not the text, so the same wording at two addresses is
// translated and stored twice. The returned references stay valid because an unordered_map never
// moves its elements when it inserts.
const QString& ReportRowContext::Translate(const char* source) const {
  auto found = translated_.find(source);
  if (found != translated_.end()) return found->second;
  return translated_.emplace(source, ::Translate(source)).first->second;
}

// Only the first "%s" is replaced, and the value is appended as is, so a "%s" inside the value is
// left alone. For "Archivo: %s" and "a.exe", at is 9, the reservation is 11 - 2 + 5 = 14, and the
// result is "Archivo: a.exe". A pattern without "%s" comes back unchanged.
QString FormatOne(const QString& pattern, const QString& value) {
  const qsizetype at = pattern.indexOf(QLatin1String("%s"));
  if (at < 0) return pattern;
  QString result;
  result.reserve(pattern.size() - 2 + value.size());
  result.append(QStringView(pattern).left(at)).append(value).append(QStringView(pattern).mid(at + 2));
  return result;
}

namespace {

// Holds the row under construction for one event. Converters set its texts through text(k) and
// append detail lines, then call finish() once.
class RowBuilder {
 public:
  // detail_ binds to the thread's single scratch text, so only one builder per thread may compose
  // at a time. A second builder on the same thread would empty and overwrite the first one's
  // detail.
  RowBuilder(const ReportEvent& event, const ReportRowContext& context, RowDetail detail)
      : e_(event), c_(context), detail_(scratch()), withDetail_(detail == RowDetail::With) {
    // Text 3 is the event date for every type, set here before any converter runs.
    row_.texts[3] = event.date();
    // Resizing to zero empties whatever the previous row left in the scratch text while it stays
    // the same reused string.
    detail_.resize(0);
  }

  // Converters compose the detail text last, and only when it is asked for.
  bool withDetail() const { return withDetail_; }

  // The row with its detail text, copied out of the scratch text at its exact size.
  ReportRow finish() {
    // Copying at the exact size keeps the scratch buffer's spare capacity out of the row. Without
    // the detail, text 5 stays empty.
    if (withDetail_) row_.texts[5] = QString(detail_.constData(), detail_.size());
    // The row is moved out, so the builder holds an empty row afterwards.
    return std::move(row_);
  }

  ReportRow& row() { return row_; }
  QString& text(int index) { return row_.texts[static_cast<std::size_t>(index)]; }
  QString& detail() { return detail_; }
  const QString& Translate(const char* source) const { return c_.Translate(source); }
  QString TranslateAndFill(const char* pattern, const QString& value) const {
    return FormatOne(Translate(pattern), value);
  }

  // Caption of column k, ": " and the row's text k.
  void header(int column, bool lineBreak = true) { captioned(column, text(column), lineBreak); }
  // The caption comes from the context's grid captions for the column. The separator is translated
  // like any other fixed text.
  void captioned(int column, const QString& value, bool lineBreak = true) {
    detail().append(c_.caption(column)).append(Translate(": ")).append(value);
    if (lineBreak) detail().append(QLatin1Char('\n'));
  }
  void line(const QString& value) { detail().append(value).append(QLatin1Char('\n')); }
  void notifiedBy(const QString& name) { line(TranslateAndFill("Notificado por: %s", name)); }
  // ProtectionNameSource yields an empty text for an unlisted source, and that empty text is
  // passed to Translate as well.
  QString protectionName() const { return Translate(ProtectionNameSource(e_.source(), c_.productId())); }

  // Header 1, notified by, text 2, header 3, header 4.
  void standardDetail(bool finalBreak) {
    header(1);
    notifiedBy(protectionName());
    line(text(2));
    header(3);
    header(4, finalBreak);
  }

 private:
  // The detail text is composed in one text per thread that keeps its capacity, so that
  // composing costs no reallocations; loading large reports spent most of its time there.
  static QString& scratch() {
    // Kept per thread so that conversions on different threads never share the buffer.
    thread_local QString text;
    return text;
  }

  const ReportEvent& e_;
  const ReportRowContext& c_;
  QString& detail_;
  const bool withDetail_;
  ReportRow row_;
};

std::optional<ReportRow> convertUpdate(const ReportEvent& e, RowBuilder& b) {
  // Result 1 counts as a successful update. Any other result shows, in text 2, the error wording
  // for the record's error code.
  const bool ok = e.result() == 1;
  b.row().icon = 0;
  b.text(1) = b.Translate("Actualización");
  if (ok) {
    // Update kind 1 reports new virus identifiers and any other kind a new version; both are
    // filled with the version text.
    const char* pattern = e.u32(UpdateKind) == 1 ? TranslationMark("Nuevos identificadores de virus: %s")
                                                 : TranslationMark("Nueva versión: %s");
    b.text(2) = b.TranslateAndFill(pattern, e.text(UpdateVersion));
  } else {
    b.text(2) = b.TranslateAndFill("Error: %s", b.Translate(UpdateErrorSource(e.u32(UpdateError))));
  }
  b.text(4) = b.Translate(ok ? TranslationMark("Correcta") : TranslationMark("Incorrecta"));
  if (!b.withDetail()) return b.finish();
  b.header(1);
  b.notifiedBy(b.Translate("Sistema de actualizaciones"));
  b.header(3);
  b.header(4);
  // The type line is appended without a newline. A failed update then adds a newline and repeats
  // the error from text 2, so this detail never ends with a line break.
  b.detail() += b.TranslateAndFill(
      "Tipo: %s", b.Translate(e.u32(UpdateMode) == 1 ? TranslationMark("Inmediata") : TranslationMark("Automática")));
  if (!ok) b.detail() += QLatin1Char('\n') + b.text(2);
  return b.finish();
}

std::optional<ReportRow> convertActivation(const ReportEvent& e, RowBuilder& b) {
  const std::uint32_t kind = e.kind();
  // Only kinds 1 and 2 get an icon; any other kind gets kNoReportIcon.
  b.row().icon = kind == 1 ? 15 : kind == 2 ? 16 : kNoReportIcon;
  b.text(1) = b.Translate(kind == 1 ? TranslationMark("Activación") : TranslationMark("Desactivación"));
  b.text(2) = b.protectionName();
  b.text(4) = b.Translate(e.result() == 1 ? TranslationMark("Correcta") : TranslationMark("Incorrecta"));
  if (!b.withDetail()) return b.finish();
  b.header(1);
  // Text 2 already holds the protection name, so it is reused as the notifier.
  b.notifiedBy(b.text(2));
  b.header(3);
  b.header(4, false);
  return b.finish();
}

// One entry of the detection table: how text 1 is built, and whether the first detail line quotes
// the item name.
struct DetectionKind {
  std::uint32_t kind;
  const char* title;       // text 1 (with the name appended or filled in, see mode)
  const char* quotedLine;  // detail line 1 with the name, or null for header line 1
  enum Mode { Plain, Pattern, AppendName } mode;
};

constexpr DetectionKind kDetectionKinds[] = {
    {1, "Virus detectado: %s", "Virus \"%s\" detectado", DetectionKind::Pattern},
    {2, "Archivo sospechoso", nullptr, DetectionKind::Plain},
    {3, "Archivo peligroso", nullptr, DetectionKind::Plain},
    {4, "Ejecución de script", nullptr, DetectionKind::Plain},
    {5, "Hoax detectado", nullptr, DetectionKind::Plain},
    {7, "Spyware detectado", "Spyware \"%s\" detectado", DetectionKind::AppendName},
    {20, "Spyware detectado", "Spyware \"%s\" detectado", DetectionKind::AppendName},
    {8, "Joke detectado", "Joke \"%s\" detectado", DetectionKind::AppendName},
    {9, "Dialer detectado", "Dialer \"%s\" detectado", DetectionKind::AppendName},
    {10, "Herramienta de Hacking detectada", "Herramienta de Hacking \"%s\" detectada", DetectionKind::AppendName},
    {11, "Riesgo de seguridad detectado", "Riesgo de seguridad \"%s\" detectado", DetectionKind::AppendName},
    {15, "Programa sospechoso detectado", nullptr, DetectionKind::Plain},
    {17, "Adware detectado", "Adware \"%s\" detectado", DetectionKind::AppendName},
    {18, "Posible intrusión bloqueada: desbordamiento de buffer", nullptr, DetectionKind::Plain},
    {21, "Programa de seguimiento detectado", "Programa de seguimiento \"%s\" detectado", DetectionKind::Plain},
};

const DetectionKind* findDetectionKind(std::uint32_t kind) {
  for (const DetectionKind& entry : kDetectionKinds)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

// Picks the label for the object shown in text 2: a location for the named threat kinds, a message
// subject for kinds 5 and 22, the attacked program for 18, and a file otherwise.
const char* detectionObjectPattern(std::uint32_t kind) {
  switch (kind) {
    case 1:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 17:
    case 20:
    case 21: return "Ubicación: %s";
    case 5:
    case 22: return "Asunto del mensaje: %s";
    case 18: return "Programa atacado: %s";
    default: return "Archivo: %s";
  }
}

// The outcome word of an action, or null when the event is only reported.
const char* detectionOutcome(std::uint32_t kind, std::uint32_t action) {
  // For action 1 the word agrees with the kind. Kind 10 takes "Eliminada", the other listed kinds
  // take "Eliminado", and every other kind takes "Desinfectado".
  switch (action) {
    case 1:
      switch (kind) {
        case 7:
        case 8:
        case 9:
        case 11:
        case 17:
        case 20:
        case 21: return "Eliminado";
        case 10: return "Eliminada";
        default: return "Desinfectado";
      }
    case 2: return "Movido";
    case 3: return "Borrado";
    case 5: return "Neutralizado";
    case 6:
    case 13: return "Bloqueado";
    case 8: return "Renombrado";
    case 14: return "Cerrado";
    default: return nullptr;
  }
}

// Kinds 2 and 15 keep icon 2 whatever the action. Otherwise action 1 gives 5, 2 gives 9, 3 gives 7
// and 8 gives 8, and any other action gives icon 1. These numbers match the styles of ReportIcon.
std::uint8_t detectionIcon(std::uint32_t kind, std::uint32_t action) {
  if (kind == 2 || kind == 15) return 2;
  switch (action) {
    case 1: return 5;
    case 2: return 9;
    case 3: return 7;
    case 8: return 8;
    default: return 1;
  }
}

constexpr std::uint32_t kMailSource = 4, kReportOnlySource = 7;

std::optional<ReportRow> convertDetection(const ReportEvent& e, RowBuilder& b) {
  const std::uint32_t kind = e.kind(), action = e.result(), source = e.source();
  const char* outcome = detectionOutcome(kind, action);
  // An event that is only reported is dropped when it comes from the report-only source; from any
  // other source it stays, with the outcome "Informado". For example, kind 2 with action 4 yields
  // no row from source 7 but does yield a row from source 3.
  if (!outcome && source == kReportOnlySource) return std::nullopt;
  const DetectionKind* info = findDetectionKind(kind);
  const QString name = e.text(ItemName);
  if (info) {
    switch (info->mode) {
      case DetectionKind::Plain: b.text(1) = b.Translate(info->title); break;
      case DetectionKind::Pattern: b.text(1) = b.TranslateAndFill(info->title, name); break;
      case DetectionKind::AppendName: b.text(1) = b.Translate(info->title) + b.Translate(": ") + name; break;
    }
  }
  b.text(2) = b.TranslateAndFill(detectionObjectPattern(kind), e.text(Object));
  b.text(4) = b.Translate(outcome ? outcome : "Informado");
  b.row().icon = detectionIcon(kind, action);
  // Only virus detections, kind 1, set threatSeen here.
  b.row().threatSeen = kind == 1;
  if (!b.withDetail()) return b.finish();

  // When the table gives a quoted line, the first detail line pairs column 1's caption with the
  // quoted name instead of repeating text 1.
  if (info && info->quotedLine)
    b.captioned(1, b.TranslateAndFill(info->quotedLine, name));
  else
    b.header(1);
  b.notifiedBy(b.protectionName());
  b.line(b.text(2));
  b.header(3);
  b.header(4, false);
  // Mail detections add the sender. They add the subject only for kinds other than 5, whose object
  // text already shows the message subject.
  if (source == kMailSource) {
    b.detail() += QLatin1Char('\n') + b.TranslateAndFill("Remitente: %s", e.text(MailSender));
    if (kind != 5) b.detail() += QLatin1Char('\n') + b.TranslateAndFill("Asunto: %s", e.text(MailSubject));
  }
  return b.finish();
}

std::optional<ReportRow> convertScan(const ReportEvent& e, RowBuilder& b, int productId) {
  // Product 5 shows no scan rows at all.
  if (productId == 5) return std::nullopt;
  const std::uint32_t kind = e.kind();
  b.row().icon = kind == 1 ? 12 : kind == 2 ? 13 : kNoReportIcon;
  // Kinds other than 1 and 2 leave text 1 empty but still give a row.
  if (kind == 1)
    b.text(1) = b.Translate("Comienzo de análisis");
  else if (kind == 2)
    b.text(1) = b.Translate("Fin de análisis");
  b.text(2) = b.TranslateAndFill("Análisis: %s", e.text(Object));
  if (!b.withDetail()) return b.finish();
  b.header(1);
  b.notifiedBy(b.protectionName());
  b.line(b.text(2));
  b.header(3, false);
  return b.finish();
}

std::optional<ReportRow> convertIntrusion(const ReportEvent& e, RowBuilder& b) {
  // Only the network virus kind gets a title, filled with the item name, and sets threatSeen.
  // Other intrusion kinds leave text 1 empty.
  constexpr std::uint32_t kNetworkVirus = 16;
  b.row().icon = 1;
  if (e.kind() == kNetworkVirus) b.text(1) = b.TranslateAndFill("Virus de red: %s", e.text(ItemName));
  b.text(2) = b.Translate("Intento de intrusión bloqueado");
  b.text(4) = b.Translate("Bloqueado");
  b.row().threatSeen = e.kind() == kNetworkVirus;
  if (!b.withDetail()) return b.finish();
  b.standardDetail(true);
  return b.finish();
}

std::optional<ReportRow> convertSuspicious(const ReportEvent& e, RowBuilder& b) {
  b.row().icon = 2;
  b.text(1) = b.Translate("Operación sospechosa");
  b.text(2) = b.TranslateAndFill("Aplicación: %s", e.text(Object)) + QStringLiteral(" - ") +
              b.TranslateAndFill("Operación: %s", Translate(e.text(Operation)));
  b.text(4) = b.Translate("Bloqueada");
  if (!b.withDetail()) return b.finish();
  b.standardDetail(true);
  return b.finish();
}

// kAll carries bit 4 as well as both address bits, so an entry counts as all only when it lists
// kAll itself. kLocalIp | kRemoteIp alone is not all.
enum NetworkOptions : unsigned { kLocalIp = 1, kRemoteIp = 2, kAll = 4 | kLocalIp | kRemoteIp };

struct NetworkSubtype {
  std::uint32_t subtype;
  const char* title;
  std::uint8_t icon;
  unsigned options;
};

// Maps a subtype to its title, its icon number (17 to 24 in ReportIcon) and the detail lines it
// shows. Only subtype 1 shows all lines, and subtype 5 shows none of them.
constexpr NetworkSubtype kNetworkSubtypes[] = {
    {1, "Intento de conexión", 17, kAll},
    {2, "Ataque de escaneo de puertos", 18, kLocalIp | kRemoteIp},
    {3, "Ataque DoS", 19, kLocalIp | kRemoteIp},
    {4, "Bloqueo de IP", 20, kRemoteIp},
    {5, "Conexión telefónica", 21, 0},
    {6, "Suplantación de identidad (MAC Spoofing)", 24, kLocalIp | kRemoteIp},
    {10, "Suplantación de identidad (IP Spoofing)", 24, kLocalIp | kRemoteIp},
    {11, "Paquetes con combinaciones SYN, ACK y FIN incorrectas", 18, kLocalIp | kRemoteIp},
    {12, "Respuesta DHCP, DNS o WINS no solicitada", 18, kLocalIp | kRemoteIp},
    {13, "Paquetes IP/TCP/UDP con cabeceras con datos inconsistentes", 18, kLocalIp | kRemoteIp},
    {14, "Petición de respuestas ICMP no solicitadas", 18, kLocalIp | kRemoteIp},
    {15, "Ataque Land", 18, kLocalIp | kRemoteIp},
    {16, "Petición de ICMP Echo", 18, kLocalIp | kRemoteIp},
    {17, "Uso de protocolos no IP o ARP", 18, kLocalIp | kRemoteIp},
    {18, "Ataque LSSR", 18, kLocalIp | kRemoteIp},
    {19, "Utilización de protocolo distinto de TCP, UDP e ICMP", 18, kLocalIp | kRemoteIp},
    {20, "Ataque por fragmentación", 18, kLocalIp | kRemoteIp},
    {21, "Detectado intruso en red WIFI", 18, kLocalIp | kRemoteIp},
};

std::optional<ReportRow> convertNetwork(const ReportEvent& e, RowBuilder& b) {
  const std::uint32_t subtype = e.kind(), result = e.result();
  const NetworkSubtype* info = nullptr;
  // Each subtype appears once in the table, so the scan finds at most one entry.
  for (const NetworkSubtype& entry : kNetworkSubtypes)
    if (entry.subtype == subtype) info = &entry;
  if (!info) return std::nullopt;
  // Connection attempts that were allowed (result 2), or that carry result 0xFFFFFFFF, are not
  // shown.
  if (subtype == 1 && (result == 2 || result == 0xFFFFFFFFu)) return std::nullopt;

  b.row().icon = info->icon;
  b.text(1) = b.Translate(info->title);
  const QString remoteIp = e.text(RemoteIp);
  // For a connection attempt, text 2 names the application when the record has one, or the MAC
  // when there is no remote address. For subtype 5 it names the phone number. If text 2 is still
  // empty, it falls back to the source address; a connection attempt with no object but with a
  // remote address shows "IP de origen".
  if (subtype == 1) {
    if (!e.textEmpty(Object))
      b.text(2) = b.TranslateAndFill("Aplicación: %s", e.text(Object));
    else if (remoteIp.isEmpty() && !e.textEmpty(Mac))
      b.text(2) = b.Translate("MAC:") + e.text(Mac);
  } else if (subtype == 5) {
    b.text(2) = b.TranslateAndFill("Teléfono: %s", e.text(Object));
  }
  if (b.text(2).isEmpty()) b.text(2) = b.TranslateAndFill("IP de origen: %s", remoteIp);
  // Results outside 1 to 4 give an empty text.
  b.text(4) = b.Translate(NetworkResultSource(result));
  if (!b.withDetail()) return b.finish();

  const bool all = (info->options & kAll) == kAll;
  const bool withLocal = info->options & kLocalIp, withRemote = info->options & kRemoteIp;
  b.header(1);
  b.notifiedBy(b.protectionName());
  // Only a connection attempt repeats text 2 in the detail.
  if (subtype == 1) b.line(b.text(2));
  b.header(3);
  b.header(4);
  // Protocol 6 is TCP, 17 UDP, 1 ICMP and 4 IP, and the option bits pick the lines. A port scan
  // (subtype 2) over TCP therefore shows only the remote address. A connection attempt shows the
  // local port, remote address, remote port and protocol. Other protocols add no lines.
  switch (e.u32(IpProtocol)) {
    case 6:
    case 17: {
      const bool tcp = e.u32(IpProtocol) == 6;
      // Ports are taken from the low 16 bits of their fields.
      if (all) b.line(b.TranslateAndFill("Puerto local: %s", QString::number(e.low16(LocalPort))));
      if (withRemote) b.line(b.TranslateAndFill("IP remota: %s", remoteIp));
      if (all) {
        b.line(b.TranslateAndFill("Puerto remoto: %s", QString::number(e.low16(RemotePort))));
        b.line(b.Translate(tcp ? TranslationMark("Protocolo: TCP") : TranslationMark("Protocolo: UDP")));
      }
      break;
    }
    case 1:
      if (all) b.line(b.TranslateAndFill("Tipo ICMP: %s", IcmpTypeName(e.u32(IcmpOrIpType))));
      if (withRemote) b.line(b.TranslateAndFill("IP remota: %s", remoteIp));
      if (all) b.line(b.Translate("Protocolo: ICMP"));
      break;
    case 4:
      if (all) b.line(b.TranslateAndFill("Tipo IP: %s", IpProtocolName(e.u32(IcmpOrIpType))));
      if (withLocal) b.line(b.TranslateAndFill("IP local: %s", e.text(LocalIp, LocalIpWidth)));
      if (withRemote) b.line(b.TranslateAndFill("IP remota: %s", remoteIp));
      break;
    default: break;
  }
  // The direction line appears only for entries with all lines and closes the detail without a
  // newline. Other subtypes end with the newline of their last line.
  if (all)
    b.detail() += b.TranslateAndFill("Dirección: %s", b.Translate(e.u32(Direction) != 0 ? TranslationMark("Entrante")
                                                                                        : TranslationMark("Saliente")));
  return b.finish();
}

}  // namespace

std::optional<ReportRow> ConvertReportEvent(const ReportEvent& event, const ReportRowContext& context,
                                            RowDetail detail) {
  // The builder is made before dispatch, so the date is set and the scratch text emptied even when
  // the converter returns nothing. Unknown types give no row.
  RowBuilder builder(event, context, detail);
  switch (event.type()) {
    case ReportType::Network: return convertNetwork(event, builder);
    case ReportType::Update: return convertUpdate(event, builder);
    case ReportType::Activation: return convertActivation(event, builder);
    case ReportType::Detection: return convertDetection(event, builder);
    case ReportType::Scan: return convertScan(event, builder, context.productId());
    case ReportType::Intrusion: return convertIntrusion(event, builder);
    case ReportType::SuspiciousOperation: return convertSuspicious(event, builder);
    default: return std::nullopt;
  }
}
