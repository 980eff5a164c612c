// The HTML subset of the alert boxes: "<BR>", "<B>".."</B>" and <A HREF="...">..</A>, tags in
// any letter case. Everything else is shown as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bsforms {

struct RichText {
  std::string html;                // Qt rich text, every other character escaped
  std::vector<std::string> links;  // link targets in order; anchors are "link:<index>"
};

// Bounded: input past kMaxTextLength is cut there.
inline constexpr std::size_t kMaxTextLength = 64 * 1024;

RichText toRichText(std::string_view text);

}  // namespace bsforms
