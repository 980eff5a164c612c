// Help topics. Compiled help opens through HTML Help where the emulated machine has it;
// otherwise the plain HTML pages in the install folder's "HTML/" serve, at the anchor
// "map<id>" of the topic.
#pragma once

#include <cstddef>

class ProductInfoRecord;

struct HelpPageRow {
  int page;
  int mapId;
};
inline constexpr std::size_t kHelpPageRows = 86;  // the last row is 0 -> 0
extern const HelpPageRow HelpPageTable[kHelpPageRows];

inline constexpr const char* kHelpHtmlPage = "Help_sp.htm";
inline constexpr const char* kFaqHtmlPage = "Faqs_sp.htm";

bool IsHtmlHelpAvailable();
// Counts the access, then opens the compiled help (by map id or whole) or, failing that, the
// HTML page given (which may end with "#anchor").
bool OpenHelp(bool byMapId, int mapId, const char* htmlPage, const char* helpFileName);
// The map id of a page for product ids 0 and 5; 0 when there is none.
int HelpMapIdForPage(int productId, int page);
bool OpenHelpForPage(int productId, int page, const ProductInfoRecord* record);
