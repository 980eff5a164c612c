// The page hosts of the pages not yet given the product directly: each member forwards to the
// product model or the navigation of the page services.
#include "pages/PageServices.h"
#include "product/ProductModel.h"
#include "submission/FrameInicioConsultas.h"
#include "submission/SubmissionSession.h"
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
