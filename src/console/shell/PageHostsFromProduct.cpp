// The page hosts of the pages not yet given the product directly: each member forwards to the
// product model or the navigation of the page services.
#include "pages/PageServices.h"
#include "product/ProductModel.h"
#include "settings/ExclusionPages.h"
#include "settings/SettingsPageHost.h"
#include "status/StatusPageHost.h"
#include "submission/SubmissionPagesHost.h"
#include "submission/SupportPageHost.h"

// Builds the status page's host from the page services. It takes the product model's address once,
// and every callback captures that raw pointer, so the model must outlive the host and every copy
// of its callbacks. Each callback forwards to the model only when it is called, so the host keeps
// no product state of its own apart from the results pointer.
StatusPageHost StatusPageHostFor(PageServices& services) {
  ProductModel* product = &services.Product();
  StatusPageHost host;
  // Points at the model's own diagnosis results rather than a copy, so the page sees whatever the
  // model holds at the moment it reads them.
  host.results = &product->DiagnosisResults();
  host.requestDiagnosis = [product](bool delayed) { product->RequestDiagnosis(delayed); };
  host.postMonitorCommand = [product](std::uint32_t code, std::uint32_t argument) {
    product->PostMonitorCommand(code, argument);
  };
  host.switchResidentProtection = [product](bool on) { product->SwitchResidentProtection(on); };
  host.switchTechnologies = [product](bool on) { product->SwitchTechnologies(on); };
  host.switchIntrusionAndNetworkOn = [product] { product->SwitchIntrusionAndNetworkOn(); };
  host.switchUnsafeInternetOn = [product] { product->SwitchUnsafeInternetOn(); };
  // Only the present field of the model's firewall record reaches the status page; the settings
  // host below returns the whole record.
  host.firewallPresent = [product] { return product->Firewall().present; };
  host.runUpdate = [product] { product->RunUpdateUnlessRunning(); };
  // The date is read from the model on each call and converted from std::string to QString.
  host.signatureDate = [product] { return QString::fromStdString(product->SignatureData().date); };
  host.runProductProgram = [product](const char* program, const std::vector<std::string>& arguments) {
    return product->RunProductProgram(program, arguments);
  };
  host.memoryForProtections = [product] { return product->MemoryForProtections(); };
  host.administratorToInstall = [product] { return product->AdministratorToInstall(); };
  host.productText = [product](std::uint32_t id) { return product->ProductText(id); };
  host.openServicePage = [product](const char* serviceKey) { product->OpenServicePage(serviceKey); };
  host.lastMonthTotals = [product](BlockedThreatTotals& totals) { return product->LastMonthTotals(totals); };
  host.brandingBitmap = [product](int id) { return product->BrandingBitmap(id); };
  return host;
}

// Builds the settings page's host the same way: every callback captures the raw model pointer, and
// nothing is read from the model until a callback runs.
SettingsPageHost SettingsPageHostFor(PageServices& services) {
  ProductModel* product = &services.Product();
  SettingsPageHost host;
  host.blockedPrograms = [product] { return product->BlockedPrograms(); };
  host.showBlockedPrograms = [product] { product->ShowBlockedPrograms(); };
  host.monitorRunning = [product] { return product->MonitorRunning(); };
  host.startMonitor = [product] { product->StartMonitor(); };
  // Same model call as the status host's postMonitorCommand, under the name the settings page
  // uses.
  host.postCommand = [product](std::uint32_t code, std::uint32_t argument) {
    product->PostMonitorCommand(code, argument);
  };
  // Uses the one-argument form of PostMonitorMessage; the exclusion host below uses the
  // three-argument form.
  host.postMessage = [product](std::uint32_t message) { product->PostMonitorMessage(message); };
  host.switchTechnologies = [product](bool on) { product->SwitchTechnologies(on); };
  host.switchUnsafeInternetOn = [product] { product->SwitchUnsafeInternetOn(); };
  host.switchIntrusionProtection = [product] { product->SwitchIntrusionProtection(); };
  host.switchNetworkVirusProtection = [product](bool on) { product->SwitchNetworkVirusProtection(on); };
  host.applySelfDiagnosisSettings = [product](bool showAlways, int level) {
    product->ApplySelfDiagnosisSettings(showAlways, level);
  };
  host.firewall = [product] { return product->Firewall(); };
  host.setPendingIntrusionSwitch = [product](bool on) { product->SetPendingIntrusionSwitch(on); };
  host.productItem = [product](std::uint32_t id) { return product->ProductItem(id); };
  host.memoryForProtections = [product] { return product->MemoryForProtections(); };
  host.administratorToInstall = [product] { return product->AdministratorToInstall(); };
  host.runProductProgram = [product](const char* program, const std::vector<std::string>& arguments) {
    return product->RunProductProgram(program, arguments);
  };
  return host;
}

// Builds the exclusion pages' host: two callbacks, both forwarding to the model through its
// captured raw pointer.
ExclusionPagesHost ExclusionPagesHostFor(PageServices& services) {
  ProductModel* product = &services.Product();
  ExclusionPagesHost host;
  host.postMonitorMessage = [product](std::uint32_t message, std::uint32_t wParam, std::uint32_t lParam) {
    product->PostMonitorMessage(message, wParam, lParam);
  };
  // The chosen paths come back through the caller's vector, and the model's own return value is
  // passed on unchanged.
  host.chooseElements = [product](std::vector<std::string>& paths) { return product->ChooseElements(paths); };
  return host;
}

// Builds the submission pages' host. Besides the model pointer it captures the page services
// themselves, so both must outlive the host.
SubmissionPagesHost SubmissionPagesHostFor(PageServices& services) {
  ProductModel* product = &services.Product();
  PageServices* pages = &services;
  SubmissionPagesHost host;
  // The folder and language are copied when the host is built, so a later change in the context is
  // not seen here; the callbacks, by contrast, ask the model on each call.
  host.productFolder = services.Context().installDir;
  host.language = static_cast<int>(services.Context().language);
  host.checkFile = [product](const std::string& path, std::string& threat) { return product->CheckFile(path, threat); };
  host.chooseFiles = [product](std::vector<std::string>& paths) { return product->ChooseFiles(paths); };
  host.markSuspicious = [product](const std::array<std::uint8_t, 16>& identifier, std::uint32_t status) {
    product->MarkSuspicious(identifier, status);
  };
  host.readSource = [product](int source, bool showAll) { return product->ReadSubmissionSource(source, showAll); };
  // The area buttons are reached through the services' navigation rather than the model, so the
  // submission pages can switch them without reaching the window.
  host.enableAreaButtons = [pages](bool enabled) { pages->Navigation().EnableAreaButtons(enabled); };
  host.allowLibraryDialogs = [product](bool allowed) { product->AllowLibraryDialogs(allowed); };
  host.recordSent = [product](const std::vector<SRenombrado>& items) { product->RecordSent(items); };
  return host;
}

// Builds the support page's host. supportAddressFixed is read from the model once, here, while the
// addresses and the file choice are asked for on each call.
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
