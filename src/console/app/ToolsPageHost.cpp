// The product's host of the tools and services pages: the wizards start on their pages, the
// bulletins come from the alert library with the facts of the product information, the
// vulnerability tool is the update engine's.
#include "tools/ToolsPageHost.h"

#include "app/AlertWindows.h"
#include "app/Main.h"
#include "app/PageTable.h"
#include "submission/FrameInicioConsultas.h"
#include "submission/SubmissionSession.h"
#include "updates/UpdateEngine.h"

ToolsPageHost ToolsPageHostFor(TFormMain& owner) {
  ToolsPageHost host;
  PageNavigation& navigation = owner.Services().Navigation();
  host.startSupportQuestion = [&navigation] { navigation.ShowPage(Page::SupportStart); };
  PageServices& services = owner.Services();
  host.startSuggestion = [&services] { StartSupportMessage(services, SubmissionSession::kSuggestion); };
  host.startFileSubmission = [&services] {
    services.Submission().Start(SubmissionSession::kFileSubmission);
    services.Navigation().ShowPage(Page::Submission);
  };
  const ConsoleContext& context = owner.Context();
  host.showBulletins = [&context] {
    const bool technologies = context.technologiesInstalled && context.technologiesInstalled();
    const QString tag = context.customTag ? context.customTag() : QString();
    alerts::ShowBulletins(context.productId, technologies, tag.toStdString());
  };
  // The engine's own tool takes over (ordinal 165, interactive); its result is not used.
  host.runVulnerabilityTool = [&owner] { UpdateEngine::CheckVulnerabilities(owner.UpdateEngineObject()); };
  return host;
}
