// An update page (1, 9, 10, 11) or an update settings page (22, 28) with sample values, inside
// the main window's content panel; links and buttons print what they would do.
//   update-pages-demo [--page 1|9|10|11|22|28] [--language 0|1] [--restart] [--shot FILE]
// Page 10 shows every row and the news notice (--restart: the restart notice); page 11 shows a
// failure with an address; page 22 a proxy with authentication.
#include "DemoSupport.h"
#include "pages/MemoryPageServices.h"
#include "pages/PageTable.h"
#include "services/Translation.h"
#include "updates/FrameAlreadyUpdated.h"
#include "updates/FrameConfigActualizaciones.h"
#include "updates/FrameConfigProxy.h"
#include "updates/FrameUpdate.h"
#include "updates/FrameUpdateError.h"
#include "updates/FrameUpdateOk.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  int page = Page::Update;
  int language = 1;
  bool restart = args.contains(QStringLiteral("--restart"));
  QString shot;
  // The loop stops one short of the last argument, so each of these options always has a value to
  // read; the value is consumed by ++i. For example, "demo --page 11" sets page to 11 and ends the
  // loop. An option given last without a value is ignored.
  for (int i = 1; i + 1 < args.size(); ++i) {
    // toInt gives 0 for text that is not a number, and any page value that matches none of the
    // five cases in the switch below builds the plain update frame.
    if (args[i] == QLatin1String("--page"))
      page = args[++i].toInt();
    else if (args[i] == QLatin1String("--language"))
      language = args[++i].toInt();
    else if (args[i] == QLatin1String("--shot"))
      shot = args[++i];
  }

  // The services are filled with sample configuration numbers and texts before any frame is built,
  // so each frame sees them when it prepares itself.
  MemoryPageServices services;
  services.context.language = static_cast<std::uint32_t>(language);
  services.context.branding = DemoBranding();
  services.config[{1, 0x40004}] = 1;
  services.config[{1, 0x40001}] = 1;
  services.config[{1, 0x40002}] = 8080;
  services.config[{1, 0x40003}] = 1;
  services.texts[{1, 0x48003}] = "proxy.example.com";
  services.texts[{1, 0x48004}] = "ana";
  services.texts[{1, 0x48005}] = "sample password";
  // The hook is installed before the frames exist, so their texts come from the demo catalog in
  // the language chosen on the command line.
  SetTranslationHook(DemoCatalogTranslation(language));

  RecordingProduct& product = services.product;
  product.runUpdate = [](int previous) { std::printf("run update, back to %d\n", previous); };
  // The lambda captures page and restart by value. The success page gets a status list whose
  // second slot carries the restart flag only with --restart, and it gets a news address only
  // without it. The error page gets a first status of 404. Every other page gets a
  // default-constructed outcome.
  product.lastUpdateOutcome = [page, restart] {
    UpdateEngine::RunOutcome outcome;
    if (page == Page::UpdateOk) {
      outcome.statuses = {0, restart ? QXUPDATE_PROGRAM_RESTART : 0, 0, 14, 14, 14};
      if (!restart) outcome.newsAddress = "https://www.example.com/news";
    } else if (page == Page::UpdateError) {
      outcome.statuses = {404, 12, 13, 14, 14, 14};
    }
    return outcome;
  };
  product.signatureData = [] { return UpdateEngine::SignatureFigures{214, 98765, "2026-12-14"}; };
  product.programVersion = [] { return std::string("2.0.0.1"); };
  product.helpVersion = [] { return std::string("2.0.0.2"); };
  // The message holds a link with an empty target, and the address is returned separately; the
  // returned 2 is passed on unchanged to the frame.
  product.updateFailureText = [](std::int32_t, std::string& message, std::string& address) {
    message = "The update server could not be reached. Check your connection or <A HREF=\"\">read the help</A>.";
    address = "https://www.example.com/update-help";
    return 2;
  };
  // This callback and the ones below only print their arguments, so clicking links or buttons
  // changes nothing outside the demo.
  product.openMailOrWebAddress = [](const QString& address) { std::printf("open %s\n", qPrintable(address)); };
  product.proxyChanged = [] { std::printf("proxy changed\n"); };
  product.postMonitorCommand = [](std::uint32_t code, std::uint32_t argument) {
    std::printf("post %u %u\n", code, argument);
  };

  QWidget panel;
  PrepareDemoPanel(panel);
  TPageFrame* frame = nullptr;
  switch (page) {
    case Page::AlreadyUpdated: frame = new TFrameAlreadyUpdated(services, &panel); break;
    case Page::UpdateOk: frame = new TFrameUpdateOk(services, &panel); break;
    case Page::UpdateError: frame = new TFrameUpdateError(services, &panel); break;
    case Page::ProxySettings: frame = new TFrameConfigProxy(services, &panel); break;
    case Page::UpdateSettings: frame = new TFrameConfigActualizaciones(services, &panel); break;
    default: frame = new TFrameUpdate(services, &panel); break;
  }
  frame->move(0, 0);
  // PreparePage runs after the frame is placed at the panel's origin and before RunDemo takes over
  // the event loop.
  frame->PreparePage();
  return RunDemo(app, panel, shot);
}
