/*
 * Fills the context's help, web and product-information callbacks. Each callback that needs
 * product information loads a fresh record through installedProductInfo at call time, so no record
 * is kept between calls.
 */
#include "shell/ProductServices.h"

#include "services/Help.h"
#include "services/ProductInfo.h"
#include "services/WebLinks.h"

namespace {

// The integer items of the product information that name the unknown-threat technologies.
constexpr std::uint32_t kTechnologyItems[] = {63, 64, 66, 68};
constexpr std::uint32_t kEditionItem = 0;
constexpr std::uint32_t kNewsItem = 74;

// Each call reads the product information anew into a default-constructed record and returns it by
// value.
ProductInfoRecord installedProductInfo() {
  ProductInfoRecord record;
  LoadProductInfo(record);
  return record;
}

}  // namespace

void ConnectProductServices(ConsoleContext& context) {
  const std::uint32_t productId = context.productId;
  context.openHelp = [](const QString& htmlPage) {
    // The help file name is a temporary, and its c_str stays valid until OpenHelp returns because
    // the temporary lives to the end of the full expression.
    OpenHelp(false, 0, htmlPage.toUtf8().constData(), installedProductInfo().helpFileName().c_str());
  };
  context.openHelpMapId = [](int mapId, const QString& htmlPage) {
    OpenHelp(true, mapId, htmlPage.toUtf8().constData(), installedProductInfo().helpFileName().c_str());
  };
  // productId is copied when the services are connected, so a later change to context.productId is
  // not seen here.
  context.openHelpForPage = [productId](int helpPage) {
    return OpenHelpForPage(static_cast<int>(productId), helpPage, nullptr);
  };
  context.openServicePage = [](const QString& serviceKey) { OpenServicePage(serviceKey.toUtf8().constData()); };
  context.openWebLink = [](const QString& address) { OpenWebLink(address.toStdString()); };

  context.editionKind = [] { return static_cast<std::int32_t>(installedProductInfo().item(kEditionItem)); };
  // True as soon as any one of the four items is nonzero; false only when all four are zero.
  context.technologiesInstalled = [] {
    const ProductInfoRecord record = installedProductInfo();
    for (const std::uint32_t item : kTechnologyItems)
      if (record.item(item) != 0) return true;
    return false;
  };
  context.customTag = [] {
    const ProductInfoRecord record = installedProductInfo();
    // Without the flag set, the result is an empty QString, whatever tag the record holds.
    return record.customTagFlag() ? QString::fromStdString(record.customTag()) : QString();
  };
  context.newsItem74 = [] { return static_cast<std::int32_t>(installedProductInfo().item(kNewsItem)); };
}
