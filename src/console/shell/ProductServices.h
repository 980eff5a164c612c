// The product's own services behind the main window's help menu, F1, news channels and about
// box: help topics and pages, the maker's web-service pages, web links, and the product
// information they need. Start-up hands them to the window through the context.
#pragma once

#include "pages/ConsoleContext.h"

// Fills the context's help, web and product-information services with the product's
// implementations. Each reads the installed product information ("orvan.chp") when called,
// so an update of that file is seen at once.
void ConnectProductServices(ConsoleContext& context);
