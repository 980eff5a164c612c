#include "NoticeTexts.h"

#include <algorithm>

namespace avnotice {

namespace {

constexpr const char* kAutomaticUpdate = "automatic-update";
constexpr std::size_t kMaxCountDigits = 10;

// Fills the first "%s" of a translated format.
std::string fill(std::string format, const std::string& value) {
  if (const std::size_t at = format.find("%s"); at != std::string::npos) format.replace(at, 2, value);
  return format;
}

// Only a plain decimal count may enter the text: nothing of it can be read as mark-up.
bool decimalCount(const std::string& text) {
  return !text.empty() && text.size() <= kMaxCountDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<Notice> noticeFor(const std::vector<std::string>& args, const Translator& Translate) {
  if (args.empty() || args[0] != kAutomaticUpdate || args.size() > 2) return std::nullopt;
  if (args.size() == 2 && !decimalCount(args[1])) return std::nullopt;
  Notice notice;
  notice.title = Translate("Actualización automática");
  notice.text = "<B>" + Translate("Tu antivirus se ha actualizado automáticamente.") + "</B>";
  if (args.size() == 2) notice.text += "<BR>" + fill(Translate("Nuevos identificadores de virus: %s"), args[1]);
  return notice;
}

std::vector<std::string> automaticUpdateArguments(std::int32_t newIdentifiers) {
  std::vector<std::string> args{kAutomaticUpdate};
  if (newIdentifiers >= 0) args.push_back(std::to_string(newIdentifiers));
  return args;
}

}  // namespace avnotice
