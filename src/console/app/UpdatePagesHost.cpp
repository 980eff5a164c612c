// The product's host of the update pages: the main window's run and its last statuses, the
// update engine's reports on its object, and the product's way of opening addresses.
#include "updates/UpdatePagesHost.h"

#include "app/Main.h"
#include "services/WebLinks.h"

UpdatePagesHost UpdatePagesHostFor(TFormMain& owner) {
  UpdatePagesHost host;
  TFormMain* window = &owner;
  host.runUpdate = [window](int previousPage) { window->Updates().Run(previousPage); };
  host.lastOutcome = [window] { return window->Updates().LastOutcome(); };
  host.signatureData = [window] {
    UpdateEngine::SignatureFigures figures;
    UpdateEngine::SignatureData(window->UpdateEngineObject(), figures);
    return figures;
  };
  host.programVersion = [window] { return UpdateEngine::ProgramVersion(window->UpdateEngineObject()); };
  host.helpVersion = [window] { return UpdateEngine::HelpVersion(window->UpdateEngineObject()); };
  host.failureText = [window](std::int32_t code, std::string& message, std::string& address) {
    return UpdateEngine::FailureText(window->UpdateEngineObject(), code, message, address);
  };
  host.openAddress = [](const QString& address) { OpenMailOrWebLink(address.toStdString()); };
  host.proxyChanged = [window] { UpdateEngine::ProxyChanged(window->UpdateEngineObject()); };
  return host;
}
