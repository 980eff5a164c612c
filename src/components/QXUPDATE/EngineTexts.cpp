/*
 * Turns an engine result code into the failure page's message in Spanish or English, and decides
 * whether the page shows the server address. Codes are looked up in a fixed table of inclusive
 * ranges. A code outside every range gets a generic message quoting its number. spanish() reads
 * the language setting from the local-machine registry key so that callers can pass it to
 * failureText.
 */
#include "EngineTexts.h"

#include "interfaces/QXUPDATE.h"
#include "platform/registry.h"

namespace qxupdate {

namespace {

// One table row: every code from first to last inclusive shares the two texts, and showAddress is
// passed unchanged into FailureText.
struct Entry {
  std::int32_t first, last;
  const char* es;
  const char* en;
  bool showAddress;
};

// Rows are searched in order, and the first row whose range holds the code wins. A span such as
// QXUPDATE_ERR_BAD_MANIFEST to QXUPDATE_ERR_BAD_FILE covers every code between its ends, so any
// code placed in that span gets the same text.
constexpr Entry kTexts[] = {
    {11, 11, "No era necesario actualizar: ya tenías la última actualización.",
     "No update was needed: you already had the latest one.", false},
    {407, 407, "El servidor proxy necesita autenticación. Revisa el usuario y la contraseña del proxy.",
     "The proxy server needs authentication. Check the proxy user name and password.", false},
    {401, 401, "El servidor de actualizaciones no ha aceptado la identificación.",
     "The update server did not accept the credentials.", false},
    {QXUPDATE_ERR_DISK_FULL, QXUPDATE_ERR_DISK_FULL,
     "No hay espacio suficiente en el disco para instalar la actualización.",
     "There is not enough disk space to install the update.", false},
    {404, 404,
     "No se ha podido acceder al servidor de actualizaciones:", "The update server could not be reached:", true},
    {500, 500, "Se ha cortado la conexión con el servidor de actualizaciones.",
     "The connection to the update server was broken.", true},
    {502, 502, "No se ha podido establecer la conexión a Internet.", "No Internet connection could be made.", false},
    {504, 504, "El servidor de actualizaciones no ha respondido a tiempo.", "The update server did not answer in time.",
     true},
    {QXUPDATE_ERR_CANCELLED, QXUPDATE_ERR_CANCELLED, "Se ha cancelado la actualización.", "The update was cancelled.",
     false},
    {QXUPDATE_ERR_BAD_MANIFEST, QXUPDATE_ERR_BAD_FILE,
     "La actualización recibida está dañada o no es auténtica y no se ha instalado.<BR>Tu antivirus sigue como estaba.",
     "The update received is damaged or not authentic and was not installed.<BR>Your antivirus is as it was.", false},
    {QXUPDATE_ERR_UNKNOWN_FILE, QXUPDATE_ERR_UNKNOWN_FILE,
     "La actualización recibida está dañada o no es auténtica y no se ha instalado.<BR>Tu antivirus sigue como estaba.",
     "The update received is damaged or not authentic and was not installed.<BR>Your antivirus is as it was.", false},
    {QXUPDATE_ERR_OLDER_VERSION, QXUPDATE_ERR_OLDER_VERSION,
     "El servidor ofrece una actualización anterior a la que ya tienes; no se ha instalado.",
     "The server offers an older update than the one you have; it was not installed.", false},
    {QXUPDATE_ERR_NO_SERVER, QXUPDATE_ERR_NO_SERVER, "No hay ningún servidor de actualizaciones configurado.",
     "No update server is configured.", false},
    {QXUPDATE_ERR_STAGING, QXUPDATE_ERR_NOT_REGULAR,
     "No se han podido reemplazar los archivos del programa.<BR>Tu antivirus sigue como estaba.",
     "The program files could not be replaced.<BR>Your antivirus is as it was.", false},
    {QXUPDATE_ERR_NO_PERMISSION, QXUPDATE_ERR_NO_PERMISSION,
     "No tienes permisos suficientes para actualizar los archivos del programa.",
     "You do not have enough permissions to update the program files.", false},
    {QXUPDATE_ERR_ROLLBACK, QXUPDATE_ERR_ROLLBACK,
     "No se han podido reemplazar los archivos del programa ni restaurar todos los anteriores. Vuelve a actualizar o "
     "reinstala el producto.",
     "The program files could not be replaced, nor all the old ones restored. Update again or reinstall the product.",
     false},
    {QXUPDATE_ERR_NO_KEY, QXUPDATE_ERR_NO_KEY,
     "Falta la clave con la que se comprueban las actualizaciones. Reinstala el producto.",
     "The key that checks updates is missing. Reinstall the product.", false},
    {QXUPDATE_ERR_NO_TRANSFER, QXUPDATE_ERR_NO_TRANSFER,
     "Falta una parte del motor de actualizaciones o está dañada. Reinstala el producto.",
     "A part of the update engine is missing or damaged. Reinstall the product.", false},
    {QXUPDATE_NET_SECURE_FAILURE, QXUPDATE_NET_SECURE_FAILURE,
     "No se ha podido establecer una conexión segura con el servidor de actualizaciones.",
     "No secure connection to the update server could be made.", true},
};

}  // namespace

// Opens the key for reading only; nothing is written.
bool spanish() {
  platform::RegKey key;
  // The value starts as 1, so when the key cannot be opened the texts are English.
  std::uint32_t language = 1;
  if (platform::RegKey::open(platform::RegRoot::LocalMachine, kProductKey, platform::RegAccess::Read, key) ==
      platform::kSuccess)
    key.readDword("Language", language);
  // Only a stored value of 0 selects Spanish.
  return language == 0;
}

FailureText failureText(std::int32_t code, bool spanish) {
  for (const Entry& e : kTexts) {
    if (code < e.first || code > e.last) continue;
    return {spanish ? e.es : e.en, e.showAddress};
  }
  // For an unlisted code such as -7, the English result is "An error occurred during the update
  // (code -7)." with showAddress false.
  const std::string number = std::to_string(code);
  if (spanish) return {"Se ha producido un error durante la actualización (código " + number + ").", false};
  return {"An error occurred during the update (code " + number + ").", false};
}

}  // namespace qxupdate
