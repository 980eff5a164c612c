// One page of the settings area with sample values, inside the main window's content panel.
//   settings-pages-demo [--page 5|35|50|57|72|73|78|79] [--language 0|1] [--count N] [--shot FILE]
#include "DemoSupport.h"
#include "pages/MemoryPageServices.h"
#include "pages/PageTable.h"
#include "services/Translation.h"
#include "settings/FAutoCheck.h"
#include "settings/FConfigIntrusiones.h"
#include "settings/FConfigProteccIExplorer.h"
#include "settings/FConfigVulnerabilidades.h"
#include "settings/FrameConfigBrennor.h"
#include "settings/FrameConfigVigilor.h"
#include "settings/FrameConfiguracionVigilor.h"
#include "status/FrameConfigADiagnostic.h"

#include <QApplication>

#include <cstdio>

namespace {

// Each listed page number maps to its frame class, and any number not listed falls to the default
// frame; every frame is created on panel.
TPageFrame* makePage(int page, PageServices& services, QWidget* panel) {
  switch (page) {
    case Page::ResidentSettings: return new TFrameConfigVigilor(services, panel);
    case Page::Exclusions: return new TFrameConfigBrennor(services, panel);
    case Page::UnsafeInternet: return new TFAutoCheck(services, panel);
    case Page::Vulnerabilities: return new TFConfigVulnerabilidades(services, panel);
    case Page::SelfDiagnosisSettings: return new TFrameConfigADiagnostic(services, panel);
    case Page::Intrusions: return new TFConfigIntrusiones(services, panel);
    case Page::BrowserProtection: return new TFConfigProteccIExplorer(services, panel);
    default: return new TFrameConfiguracionVigilor(services, panel);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  int page = Page::Settings;
  int language = 1;
  std::uint32_t count = 0;
  QString shot;
  // The loop stops one argument short of the end, so a trailing option with no value is ignored;
  // non-numeric values become 0.
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("--page"))
      page = args[++i].toInt();
    else if (args[i] == QLatin1String("--language"))
      language = args[++i].toInt();
    else if (args[i] == QLatin1String("--count"))
      count = args[++i].toUInt();
    else if (args[i] == QLatin1String("--shot"))
      shot = args[++i];
  }

  MemoryPageServices services;
  services.context.language = static_cast<std::uint32_t>(language);
  services.context.branding = DemoBranding();
  SetTranslationHook(DemoCatalogTranslation(language));
  // The chained assignment gives all three key pairs the value 1.
  services.config[{0x2003, 0x70001}] = services.config[{0x2005, 0x90001}] = services.config[{0x2007, 0xB0001}] = 1;
  services.config[{0x2004, 0x30001}] = 1;
  services.config[{1, 0x4000A}] = 1;
  services.config[{1, 0x4000E}] = 1;

  // blockedPrograms reports the --count value, which is 0 by default.
  services.product.blockedPrograms = [count] { return count; };
  // The product callbacks return fixed answers or print instead of acting, so the pages can render
  // without a real product.
  services.product.showBlockedPrograms = [] { std::printf("blocked programs\n"); };
  services.product.productItem = [](std::uint32_t) { return 1u; };
  // FirewallFacts is filled by position from six flags, so its field order decides which flags are
  // true.
  services.product.firewall = [] { return FirewallFacts{true, true, false, false, true, true}; };

  QWidget panel;
  PrepareDemoPanel(panel);
  // The frame is created after PrepareDemoPanel, so it stacks over the gradient; it sits at the
  // origin, and PreparePage runs before RunDemo shows the panel.
  TPageFrame* frame = makePage(page, services, &panel);
  frame->move(0, 0);
  frame->PreparePage();
  return RunDemo(app, panel, shot);
}
