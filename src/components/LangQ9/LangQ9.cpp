// The translation library: loads a dictionary and answers texts by language.
#include "interfaces/LangQ9.h"
#include "MldFormat.h"
#include "platform/library.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

namespace {

// The catalog translate falls back to when the session's language has none.
constexpr int kEnglish = 1;

// Sessions are copied out of the map; the shared_ptr keeps the dictionary alive while a copy is in
// use.
struct Session {
  std::shared_ptr<const mld::Dictionary> dictionary;
  int language = kEnglish;
};

// Guards gSessions and gNextHandle; held only for lookups and edits, never while a translation
// runs.
std::mutex gLock;
std::map<int, Session> gSessions;
// Handles start at 1, so 0 can signal failure from _LQ9_InicializarSistemaTraduccion.
int gNextHandle = 1;

std::shared_ptr<const mld::Dictionary> loadDictionary(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  // Read straight into the buffer, a block at a time, never past the size limit.
  std::vector<std::uint8_t> bytes;
  constexpr std::size_t kBlock = 65536;
  for (;;) {
    const std::size_t used = bytes.size();
    // Grows by one block, then trims to what was read; at most one block past kMaxFileSize is held
    // before the file is refused.
    bytes.resize(used + kBlock);
    in.read(reinterpret_cast<char*>(bytes.data() + used), static_cast<std::streamsize>(kBlock));
    bytes.resize(used + static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > mld::kMaxFileSize) return nullptr;
    // Stops at end of file or on a read error, after keeping the last partial block.
    if (!in) break;
  }
  auto dictionary = std::make_shared<mld::Dictionary>();
  std::string error;
  if (!mld::parse(bytes.data(), bytes.size(), *dictionary, error)) return nullptr;
  return dictionary;
}

// The translation of source in the session's language; Spanish (0) is the source language,
// and a language without a catalog of its own is served by English.
std::string translate(const Session& session, const char* source) {
  const mld::Dictionary& dictionary = *session.dictionary;
  auto catalog = dictionary.find(static_cast<std::uint32_t>(session.language));
  // Language 0 never falls back; language 3 without a catalog uses catalog 1, and if that is
  // missing too the source comes back unchanged.
  if (catalog == dictionary.end() && session.language != 0) catalog = dictionary.find(kEnglish);
  if (catalog == dictionary.end()) return source;
  auto entry = catalog->second.find(source);
  // An empty translation counts as none.
  if (entry == catalog->second.end() || entry->second.empty()) return source;
  return entry->second;
}

// The copy comes from malloc so it can be freed with free, as _LQ9_Traducir does with the old
// text; null when allocation fails.
char* copyText(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// Copies the session out under the lock, so the translation runs without it even if the handle is
// released meanwhile.
bool findSession(int handle, Session& out) {
  std::lock_guard lock(gLock);
  auto it = gSessions.find(handle);
  if (it == gSessions.end()) return false;
  out = it->second;
  return true;
}

}  // namespace

ORVAN_EXPORT int _LQ9_InicializarSistemaTraduccion(const char* dictionaryPath, int language, int, unsigned char,
                                                   unsigned char) {
  if (!dictionaryPath || language < 0) return 0;
  auto dictionary = loadDictionary(dictionaryPath);
  if (!dictionary) return 0;
  // The dictionary was loaded before the lock is taken, so a slow load does not block other
  // sessions.
  std::lock_guard lock(gLock);
  const int handle = gNextHandle++;
  gSessions[handle] = Session{std::move(dictionary), language};
  return handle;
}

ORVAN_EXPORT void _LQ9_Traducir(LQ9_STRING* dest, int handle, const char* source) {
  if (!dest) return;
  Session session;
  // A null source gives an empty string, and an unknown handle returns the source unchanged.
  std::string result = source ? source : "";
  if (source && findSession(handle, session)) result = translate(session, source);
  char* copy = copyText(result);
  // When allocation fails dest keeps its old text.
  if (!copy) return;
  // dest->text must be null or come from malloc.
  std::free(dest->text);
  dest->text = copy;
}

ORVAN_EXPORT int _LQ9_TraducirForm(int handle, LQ9_FORM* form) {
  Session session;
  if (!form || !form->count || !form->text || !form->setText || !findSession(handle, session)) return -1;
  int replaced = 0;
  // No lock is held while the form's callbacks run.
  const int count = form->count(form->context);
  for (int i = 0; i < count; ++i) {
    const char* text = form->text(form->context, i);
    if (!text || !*text) continue;
    const std::string translated = translate(session, text);
    // Only texts that change are written back; the return value counts them.
    if (translated != text) {
      form->setText(form->context, i, translated.c_str());
      ++replaced;
    }
  }
  return replaced;
}

ORVAN_EXPORT void _LQ9_LiberarSistemaTraduccion(int handle) {
  std::lock_guard lock(gLock);
  gSessions.erase(handle);
}

// The new language applies to later calls through this handle; a negative language is refused with
// -1.
ORVAN_EXPORT int _LQ9_CambiarIdiomaTraduccion(int handle, int language) {
  std::lock_guard lock(gLock);
  auto it = gSessions.find(handle);
  if (it == gSessions.end() || language < 0) return -1;
  it->second.language = language;
  return 0;
}
