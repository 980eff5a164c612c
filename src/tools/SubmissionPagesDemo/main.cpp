// A submission wizard page (14, 15, 16, 18, 21) or dialog with sample values, inside the main
// window's content panel; buttons print where they would go.
//   submission-pages-demo [--page 14|15|16|18|21|selren|compress] [--mode 0|1|2] [--language 0|1]
//                         [--shot FILE]
// Page 16 lists two files; selren is the renamed-file dialog with one row of each source;
// compress is the compression dialog (it closes itself once its store is tried).
#include "DemoSupport.h"
#include "pages/MemoryPageServices.h"
#include "pages/PageTable.h"
#include "services/Translation.h"
#include "submission/EnvioSOS.h"
#include "submission/FormDialogoSOS.h"
#include "submission/FormSelRen.h"
#include "submission/FrameEnvioSOS.h"
#include "submission/FrameEnvioSOSError.h"
#include "submission/FrameEnvioSOSOk.h"
#include "submission/FrameProgreSOS.h"
#include "submission/FrameSelArchivosSOS.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  // The page is kept as text because selren and compress are names; any other text goes through
  // toInt, so a non-number becomes 0 and falls to the default frame.
  QString page = QStringLiteral("14");
  int language = 1, mode = 2;
  QString shot;
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--page"))
      page = args[++i];
    else if (args[i] == QLatin1String("--mode"))
      mode = args[++i].toInt();
    else if (args[i] == QLatin1String("--language"))
      language = args[++i].toInt();
    else if (args[i] == QLatin1String("--shot"))
      shot = args[++i];
  }
  MemoryPageServices services;
  services.context.language = static_cast<std::uint32_t>(language);
  services.context.branding = DemoBranding();
  SetTranslationHook(DemoCatalogTranslation(language));
  // All session values are set before any page or dialog is created.
  SubmissionSession& session = services.Submission();
  session.mode = mode;
  session.packageSize = 48213;
  session.lastSendState = 2;
  SRenombrado first, second;
  first.path = "/home/ana/Descargas/factura_diciembre.pdf.exe";
  second.path = "/home/ana/Documentos/Orvan demo samples/sample-3.exe";
  // The chained assignments give both chosen items kind 4 and selected 1.
  first.kind = second.kind = 4;
  first.selected = second.selected = 1;
  session.chosenItems = {first, second};

  // Each source yields one item: the scan-report source gets kind 1, and other sources use their
  // own number as the kind.
  services.product.readSubmissionSource = [](int source, bool) {
    SRenombrado item;
    item.kind = source == kSourceScanReport ? 1 : source;
    item.path = source == kSourceScanReport           ? "/home/ana/Descargas/setup.ex_"
                : source == kSourceSuspiciousPrograms ? "/home/ana/Documentos/Orvan demo samples/sample-1.exe"
                                                      : "/usr/lib/firefox/firefox";
    // The source number is appended after "10:1", so source 2 gives the time 10:12:07.
    item.secondText = "12/14/26 10:1" + std::to_string(source) + ":07";
    return std::vector<SRenombrado>{item};
  };

  // The two dialogs run as top-level widgets without the content panel and return before the panel
  // is built.
  if (page == QLatin1String("selren")) {
    TFormSelRen dialog(nullptr, false, kAllSubmissionSources, services);
    dialog.Fill({});
    return RunDemo(app, dialog, shot);
  }
  if (page == QLatin1String("compress")) {
    // envio is declared before dialog, so the dialog is destroyed first.
    TEnvioSOS envio(SubmissionSetup{});
    TFormDialogoSOS dialog(nullptr, envio, session.chosenItems, services.product);
    return RunDemo(app, dialog, shot);
  }
  QWidget panel;
  PrepareDemoPanel(panel);
  TPageFrame* frame = nullptr;
  // Any page number that matches no case builds TFrameEnvioSOS.
  switch (page.toInt()) {
    case Page::SubmissionError: frame = new TFrameEnvioSOSError(services, &panel); break;
    case Page::SubmissionFiles: frame = new TFrameSelArchivosSOS(services, &panel); break;
    case Page::SubmissionOk: frame = new TFrameEnvioSOSOk(services, &panel); break;
    case Page::SubmissionProgress: frame = new TFrameProgreSOS(services, &panel); break;
    default: frame = new TFrameEnvioSOS(services, &panel); break;
  }
  frame->move(0, 0);
  frame->PreparePage();
  return RunDemo(app, panel, shot);
}
