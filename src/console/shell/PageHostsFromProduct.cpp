// The page hosts of the pages not yet given the product directly: each member forwards to the
// product model or the navigation of the page services.
#include "pages/PageServices.h"
#include "product/ProductModel.h"
#include "submission/FrameInicioConsultas.h"
#include "submission/SubmissionPagesHost.h"
#include "submission/SubmissionSession.h"
#include "submission/SupportPageHost.h"
#include "pages/PageTable.h"
#include "tools/FrameListaVirus.h"
#include "tools/StatisticsPageHost.h"
#include "tools/ToolsPageHost.h"
#include "updates/UpdatePagesHost.h"

KnownThreatPageHost KnownThreatPageHostFor(PageServices& services) {
  ProductModel* product = &services.Product();
  KnownThreatPageHost host;
  host.serviceAddress = [product](const char* serviceKey, const std::string& extraParameters) {
    return product->ServicePageAddress(serviceKey, extraParameters);
  };
  return host;
}

ToolsPageHost ToolsPageHostFor(PageServices& services) {
  ProductModel* product = &services.Product();
  PageServices* pages = &services;
  ToolsPageHost host;
  host.startSupportQuestion = [pages] { pages->Navigation().ShowPage(Page::SupportStart); };
  host.startSuggestion = [pages] { StartSupportMessage(*pages, SubmissionSession::kSuggestion); };
  host.startFileSubmission = [pages] {
    pages->Submission().Start(SubmissionSession::kFileSubmission);
    pages->Navigation().ShowPage(Page::Submission);
  };
  host.showBulletins = [product] { product->ShowBulletins(); };
  host.runVulnerabilityTool = [product] { product->RunVulnerabilityTool(); };
  return host;
}

StatisticsPageHost StatisticsPageHostFor(PageServices& services) {
  ProductModel* product = &services.Product();
  StatisticsPageHost host;
  host.readTotals = [product](BlockedThreatTotals& totals, CounterPeriod period, const QDate& from, const QDate& to) {
    return product->ReadTotals(totals, period, from, to);
  };
  host.recordedDays = [product] { return product->RecordedDays(); };
  host.today = [product] { return product->Today(); };
  return host;
}

UpdatePagesHost UpdatePagesHostFor(PageServices& services) {
  ProductModel* product = &services.Product();
  UpdatePagesHost host;
  host.runUpdate = [product](int previousPage) { product->RunUpdate(previousPage); };
  host.lastOutcome = [product] { return product->LastUpdateOutcome(); };
  host.signatureData = [product] { return product->SignatureData(); };
  host.programVersion = [product] { return product->ProgramVersion(); };
  host.helpVersion = [product] { return product->HelpVersion(); };
  host.failureText = [product](std::int32_t code, std::string& message, std::string& address) {
    return product->UpdateFailureText(code, message, address);
  };
  host.openAddress = [product](const QString& address) { product->OpenMailOrWebAddress(address); };
  host.proxyChanged = [product] { product->ProxyChanged(); };
  return host;
}

SubmissionPagesHost SubmissionPagesHostFor(PageServices& services) {
  ProductModel* product = &services.Product();
  PageServices* pages = &services;
  SubmissionPagesHost host;
  host.productFolder = services.Context().installDir;
  host.language = static_cast<int>(services.Context().language);
  host.checkFile = [product](const std::string& path, std::string& threat) { return product->CheckFile(path, threat); };
  host.chooseFiles = [product](std::vector<std::string>& paths) { return product->ChooseFiles(paths); };
  host.markSuspicious = [product](const std::array<std::uint8_t, 16>& identifier, std::uint32_t status) {
    product->MarkSuspicious(identifier, status);
  };
  host.readSource = [product](int source, bool showAll) { return product->ReadSubmissionSource(source, showAll); };
  host.enableAreaButtons = [pages](bool enabled) { pages->Navigation().EnableAreaButtons(enabled); };
  host.allowLibraryDialogs = [product](bool allowed) { product->AllowLibraryDialogs(allowed); };
  host.recordSent = [product](const std::vector<SRenombrado>& items) { product->RecordSent(items); };
  return host;
}

SupportPageHost SupportPageHostFor(PageServices& services) {
  ProductModel* product = &services.Product();
  SupportPageHost host;
  host.supportAddressFixed = product->SupportAddressFixed();
  host.productFolder = services.Context().installDir;
  host.chooseFile = [product] { return product->ChooseFile(); };
  host.defaultSenderAddress = [product] { return product->DefaultSenderAddress(); };
  host.defaultSupportAddress = [product] { return product->DefaultSupportAddress(); };
  host.legalAddress = [product] { return product->LegalAddress(); };
  host.openMailTo = [product](const std::string& mailto) { product->OpenMailTo(mailto); };
  return host;
}
