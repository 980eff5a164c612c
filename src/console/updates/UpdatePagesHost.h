// What the update pages and the update settings pages ask of the main window and the update
// engine besides their page services: the on-demand run, the statuses of the last run and what
// the engine reports about it, and the engine's notice that the proxy settings changed. The
// page table's factories build the product's host (UpdatePagesHostFor); tests build one that
// records calls. A member left empty does nothing and reads as empty.
#pragma once

#include "updates/UpdateEngine.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class PageServices;

struct UpdatePagesHost {
  // Runs an update; the result page returns to previousPage (-1: the current page).
  std::function<void(int previousPage)> runUpdate;
  // The statuses and addresses of the last on-demand run.
  std::function<UpdateEngine::RunOutcome()> lastOutcome;
  std::function<UpdateEngine::SignatureFigures()> signatureData;
  std::function<std::string()> programVersion;
  std::function<std::string()> helpVersion;
  // The engine's HTML message and address for a classified code; 2: show the address.
  std::function<std::int32_t(std::int32_t code, std::string& message, std::string& address)> failureText;
  // An address reported by the engine: a mail address when it holds "@", else a web page.
  std::function<void(const QString& address)> openAddress;
  // The proxy settings were saved.
  std::function<void()> proxyChanged;
};

// The product's host for the update pages of `owner`.
UpdatePagesHost UpdatePagesHostFor(PageServices& services);
