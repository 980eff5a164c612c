// Exports of the alert-window library. Every window is shown on the application's
// user-interface thread; a call from another thread waits there for the answer. Without a
// running QApplication nothing can be shown and the calls fail (0, or 87 for bad records).
#include "interfaces/BSForms.h"
#include "BSFormsWindows.h"
#include "platform/error.h"
#include "platform/library.h"

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include <cstring>
#include <functional>

namespace {

// qobject_cast fails for a plain QCoreApplication or QGuiApplication, so widgets are shown only
// when a full QApplication exists.
bool haveGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// Returns 0 without calling `call` when there is no QApplication. That 0 is indistinguishable from
// a call that itself returned 0.
int onGuiThread(const std::function<int()>& call) {
  if (!haveGui()) return 0;
  // On the GUI thread the call runs directly; a BlockingQueuedConnection to the caller's own
  // thread would deadlock.
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) return call();
  int result = 0;
  // The caller blocks until the lambda has run on the GUI thread, so capturing `result` and `call`
  // by reference stays valid.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { result = call(); }, Qt::BlockingQueuedConnection);
  return result;
}

// Reads a little-endian 32-bit field byte by byte, so neither host byte order nor the record's
// alignment matters. For example, bytes 10 00 00 00 give 16.
std::uint32_t word(const void* record, std::size_t offset) {
  const auto* bytes = static_cast<const unsigned char*>(record) + offset;
  return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
         std::uint32_t(bytes[3]) << 24;
}

// A null pointer becomes an empty string, so every export accepts null texts and captions.
std::string textOf(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

ORVAN_EXPORT int _bsMessageBox(const char* text, const char* caption, std::uint32_t style) {
  return onGuiThread([&] { return bsforms::runMessageBox(textOf(text), textOf(caption), style, 0); });
}

ORVAN_EXPORT int _bsMessageBoxEx(const char* text, const char* caption, std::uint32_t style, std::uint32_t timeoutMs) {
  return onGuiThread([&] { return bsforms::runMessageBox(textOf(text), textOf(caption), style, timeoutMs); });
}

ORVAN_EXPORT int _BSFORMS_About(const void* record) {
  // The size field is checked before any other field is read. A null record or a mismatched size
  // returns kInvalidParameter without touching the GUI.
  if (!record || word(record, BSFORMS_ABOUT_OFFSET_SIZE) != BSFORMS_ABOUT_RECORD_SIZE)
    return static_cast<int>(platform::kInvalidParameter);
  const auto productId = static_cast<std::int32_t>(word(record, BSFORMS_ABOUT_OFFSET_PRODUCT_ID));
  const auto edition = static_cast<std::int32_t>(word(record, BSFORMS_ABOUT_OFFSET_EDITION));
  const auto technologies = static_cast<std::int32_t>(word(record, BSFORMS_ABOUT_OFFSET_TECHNOLOGIES));
  return onGuiThread([&] { return bsforms::runAbout(productId, edition, technologies); });
}

ORVAN_EXPORT int _BSFORMS_ShowBulletins(std::int32_t productId, std::int32_t technologies, const char* customTag) {
  return onGuiThread([&] { return bsforms::runBulletins(productId, technologies, textOf(customTag)); });
}

ORVAN_EXPORT int _BSFORMS_Configure(const void* record) {
  if (!record || word(record, 0) != BSFORMS_CONFIGURE_RECORD_SIZE) return static_cast<int>(platform::kInvalidParameter);
  // Besides the size, the word at offset 8 must name the blocked-programs page; that is the only
  // page this export opens.
  if (word(record, 8) != BSFORMS_CONFIGURE_BLOCKED_PROGRAMS) return static_cast<int>(platform::kInvalidParameter);
  return onGuiThread([] { return bsforms::runBlockedPrograms(); });
}

ORVAN_EXPORT int _LanzarAlerta(const char* title, const char* text, std::int32_t kind) {
  return onGuiThread([&] { return bsforms::showAlert(textOf(title), textOf(text), kind, 0); });
}

// Alerts return 0 as soon as the window is shown, without waiting for it to close. A timeout of 0
// lets showAlert use its own default.
ORVAN_EXPORT int _LanzarAlertaEx(const char* title, const char* text, std::int32_t kind, std::uint32_t timeoutMs) {
  return onGuiThread([&] { return bsforms::showAlert(textOf(title), textOf(text), kind, timeoutMs); });
}

// These wrappers fix a bilingual title and an alert kind and show the caller's text as the body.
ORVAN_EXPORT int _VentanaAnalizandoDisquetes(const char* text) {
  return onGuiThread([&] {
    return bsforms::showAlert(bsforms::text("Analizando disquetes", "Scanning floppy disks").toStdString(),
                              textOf(text), 0, 0);
  });
}

ORVAN_EXPORT int _VentanaAvisoEspecial(const char* text) {
  return onGuiThread(
      [&] { return bsforms::showAlert(bsforms::text("Aviso", "Notice").toStdString(), textOf(text), 1, 0); });
}

ORVAN_EXPORT int _BSFORMS_ShowAVStatus(std::int32_t level) {
  return onGuiThread([&] {
    const std::string body =
        bsforms::text("Nivel de protección: %1%", "Protection level: %1%").arg(level).toStdString();
    // `%1` takes the level and the following `%` stays literal. For example, 40 gives "Protection
    // level: 40%" with kind 2, because any level below 50 shows as a threat.
    return bsforms::showAlert(bsforms::text("Estado", "Status").toStdString(), body, level < 50 ? 2 : 0, 0);
  });
}

ORVAN_EXPORT int _BSFORMS_VisualizarAlertasConexionInternet(const char* text) {
  return onGuiThread([&] {
    return bsforms::showAlert(bsforms::text("Conexión a Internet", "Internet connection").toStdString(), textOf(text),
                              1, 0);
  });
}

ORVAN_EXPORT int _BSFORMS_VisualizarAlertasConexionInseguraInternet(const char* text) {
  return onGuiThread([&] {
    return bsforms::showAlert(bsforms::text("Conexión insegura a Internet", "Unsafe Internet connection").toStdString(),
                              textOf(text), 2, 0);
  });
}

ORVAN_EXPORT int _BSFORMS_FWInfoProgramaIntrusion(const char* text) {
  return onGuiThread([&] {
    return bsforms::showAlert(bsforms::text("Intento de intrusión", "Intrusion attempt").toStdString(), textOf(text), 2,
                              0);
  });
}

ORVAN_EXPORT int BSFORMS_ShowHelp(const char* text) {
  return onGuiThread(
      [&] { return bsforms::showAlert(bsforms::text("Ayuda", "Help").toStdString(), textOf(text), 0, 0); });
}

// Closes the alert windows this process shows; the alerts are per process here.
ORVAN_EXPORT int _QSNUI_EmptyByPID(std::uint32_t pid) {
  (void)pid;
  // Closes every alert shown through showAlert in this process, whatever `pid` was passed.
  return onGuiThread([] { return bsforms::closeAlerts(); });
}

// The tray menu belongs to the resident monitor; a process without a tray has none to show.
ORVAN_EXPORT int _BSFORMS_MenuKiri(void) { return 0; }
