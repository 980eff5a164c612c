// The report row conversion on arbitrary 1628-byte records: as given, and with every NUL
// replaced so that no text inside the record ends before the record does. The record lives
// alone on the heap so a read past its end is caught.
#include "report/ReportDates.h"
#include "report/ReportRows.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

const std::uint32_t kTypes[] = {9, 10, 11, 12, 13, 15, 16};

void convert(const ReportEvent& event) {
  static const ReportRowContext context({QString(), QStringLiteral("Evento"), QStringLiteral("Info"),
                                         QStringLiteral("Fecha"), QStringLiteral("Resultado")},
                                        0);
  const auto row = ConvertReportEvent(event, context);
  if (row && row->texts[3].size() > qsizetype(ReportEvent::kSize - ReportField::Date)) std::abort();
  // The date text is read for sorting in every date order.
  for (int language : {0, 1, 12})
    if (ReportDateValue(event.date(), language) < 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto event = std::make_unique<ReportEvent>();
  std::copy_n(data, std::min(size, ReportEvent::kSize), event->bytes().begin());
  convert(*event);

  for (std::uint8_t& byte : event->bytes())
    if (byte == 0) byte = 'A';
  const std::uint8_t selector = size > 0 ? data[0] : 0;
  event->setU32(ReportField::Type, kTypes[selector % std::size(kTypes)]);
  event->setU32(ReportField::Kind, size > 1 ? data[1] % 24u : 1u);
  event->setU32(ReportField::Result, size > 2 ? data[2] % 16u : 1u);
  event->setU32(ReportField::Source, size > 3 ? data[3] % 9u : 4u);
  event->setU32(ReportField::IpProtocol, (selector & 1) ? 6u : (selector & 2) ? 1u : 4u);
  convert(*event);
  return 0;
}
