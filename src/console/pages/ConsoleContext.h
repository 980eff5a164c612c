// What the start-up hands to the main window: the facts read once at start, the branding
// texts, and the product services the window calls. Start-up fills the services with the
// product's own (ProductConsoleContext); tests fill them with their own.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QWidget;

struct ConsoleContext {
  std::uint32_t language = 1;
  std::uint32_t productId = 0;
  std::string installDir;   // with trailing separator
  std::string userDataDir;  // per-user data folder

  // Branding texts 1 to 7 (index 0 unused), fetched once by start-up.
  std::array<QString, 8> branding;

  // Translates the captions of a form (TranslateForm); unset in tests.
  std::function<void(QWidget*)> translateForm;
  // Administrative rights; showMessage shows the administrators-only box when refused.
  std::function<bool(bool showMessage)> requireAdministrator;
  // Help and web pages.
  std::function<void(const QString& htmlPage)> openHelp;                  // "Help_sp.htm"
  std::function<void(int mapId, const QString& htmlPage)> openHelpMapId;  // 500, "Faqs_sp.htm"
  std::function<bool(int helpPage)> openHelpForPage;
  std::function<void(const QString& serviceKey)> openServicePage;  // "PracticalTips"
  std::function<void(const QString& address)> openWebLink;
  // Product facts the window shows.
  std::function<QString()> productVersion;    // "Version" of the product key
  std::function<std::int32_t()> editionKind;  // integer item 0 of the product information
  std::function<bool()> technologiesInstalled;
  std::function<QString()> customTag;        // empty unless the custom-tag flag is set
  std::function<std::int32_t()> newsItem74;  // integer item 74 of the product information
  // Construction step 14: the update engine (its object, made at step 9) is ready and the
  // product information file exists. Unset: ready.
  std::function<bool(void* updateEngine)> productReady;
  // After the first show has shown the start page (first-install timer and the like).
  std::function<void(class TFormMain&)> firstShown;
  // Automatic update: running / stop.
  std::function<bool()> automaticUpdateRunning;
  std::function<void()> stopAutomaticUpdate;

  // What the main window's destruction releases of what start-up made, in its order.
  std::function<void()> releaseTranslation;
  std::function<void()> saveConfiguration;
  std::function<void()> releaseConfiguration;
  std::function<void()> releaseBranding;
};
