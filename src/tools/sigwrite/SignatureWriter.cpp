/*
 * Builds the text of a tab-separated file of invented threat entries from a count and a seed, and
 * writes it to disk. SignatureText seeds one std::mt19937 with Options::seed and takes every
 * random choice from it in a fixed order, so equal Options give byte-identical text, and
 * reordering any draw changes every later entry. Each entry picks a kind, advances the detection
 * id, and then either repeats an earlier name with its letter case swapped or takes the next
 * variant of the current invented family. WriteSignatureFile wraps SignatureText with the file
 * output and reports whether the flush succeeded.
 */
#include "SignatureWriter.h"

#include <fstream>
#include <random>
#include <vector>

namespace sigwrite {

namespace {

// Syllables of invented family names; no family is a real threat's name.
constexpr const char* kSyllables[] = {
    "ka",  "zi",  "mir", "bre", "do",  "lan", "sar", "vex", "tol", "miq", "on",  "drak", "pel", "vo", "ro",
    "qua", "nes", "tri", "bal", "gor", "fen", "lu",  "dri", "zo",  "mak", "ter", "vin",  "sul", "ha", "rik",
    "pes", "no",  "gal", "tha", "bex", "ur",  "kel", "myr", "da",  "fos", "lim", "ob",   "tre", "xa", "wen"};
constexpr std::size_t kSyllableCount = sizeof kSyllables / sizeof kSyllables[0];

// One kind of entry: its type code, the prefix put before the family name, and three texts for the
// last field, one of which is drawn per entry.
struct Kind {
  int type;
  const char* prefix;
  const char* texts[3];
};

// Type codes: 1 virus, 2 worm, 3 trojan, 4 joke, 5 dialer, 6 hacking tool, 7 spyware.
constexpr Kind kKinds[] = {
    {1, "W32/", {"Infecta ejecutables", "Virus de macro de documentos", "Infecta el sector de arranque"}},
    {2,
     "W32/",
     {"Se propaga por correo y redes", "Gusano de mensajería instantánea", "Se copia en unidades extraíbles"}},
    {3, "Trj/", {"Abre una puerta trasera", "Descarga otros programas maliciosos", "Roba contraseñas bancarias"}},
    {4,
     "Joke/",
     {"Broma inofensiva que simula daños", "Mueve el puntero del ratón", "Abre y cierra la bandeja del CD"}},
    {5,
     "Dialer/",
     {"Marca números de tarificación especial", "Cambia la conexión telefónica", "Marcador internacional"}},
    {6, "HackTool/", {"Herramienta de ataque remoto", "Generador de claves", "Explorador de puertos"}},
    {7,
     "Spyware/",
     {"Recoge datos de navegación", "Registra las pulsaciones de teclado", "Muestra publicidad no deseada"}},
};

// Joins two to four syllables (2 plus 0..2) and uppercases the first letter with ASCII arithmetic,
// which works because every syllable begins with a lowercase letter; for example "vex" and "lu"
// give "Vexlu".
std::string family(std::mt19937& random) {
  const int syllables = 2 + static_cast<int>(random() % 3);
  std::string name;
  for (int i = 0; i < syllables; ++i) name += kSyllables[random() % kSyllableCount];
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

// Spreadsheet-style letters, where 0 gives "A", 25 gives "Z" and 26 gives "AA". Trace for 29: it
// inserts 'D' and n becomes 1; the post-decrement takes n to 0 and passes the test, so 'A' is
// inserted, giving "AD"; then 0 > 0 fails. The result is capped at four letters.
std::string variant(std::uint32_t n) {
  std::string v;
  do {
    v.insert(v.begin(), static_cast<char>('A' + n % 26));
    n /= 26;
  } while (n-- > 0 && v.size() < 4);
  return v;
}

// Swaps the case of ASCII letters only, so "W32/Vexlu.AD" becomes "w32/vEXLU.ad"; slashes, dots
// and digits stay as they are.
std::string otherCase(std::string name) {
  for (char& c : name) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

}  // namespace

std::string SignatureText(const Options& options) {
  std::mt19937 random(options.seed);
  std::string out =
      "; Orvan signature file, text form: one entry per line, fields separated by tabs:\n"
      ";   detection id, type code (1 virus, 2 worm, 3 trojan, 4 joke, 5 dialer, 6 hacking tool,\n"
      ";   7 spyware), threat name, a second text searched together with the name.\n"
      "; Lines starting with ';' are comments. Shipped with the product; updates replace it.\n"
      "ORVSIG\t1\n";
  out.reserve(out.size() + std::size_t(options.count) * 64);
  std::vector<std::string> names;
  names.reserve(options.count);
  // Each entry adds 1 to 40, so ids strictly increase and the first one falls between 1001 and
  // 1040.
  std::uint32_t id = 1000;
  std::string current;
  // How many more non-repeat entries reuse current before a new family is drawn; it is set to 1 to
  // 6.
  std::uint32_t variants = 0;
  for (std::uint32_t i = 0; i < options.count; ++i) {
    const Kind& kind = kKinds[random() % (sizeof kKinds / sizeof kKinds[0])];
    id += 1 + random() % 40;
    std::string name;
    // With repeatEvery 400, entries 400, 800 and so on copy a name from any earlier entry,
    // including earlier repeats. i > 0 keeps names non-empty, and the zero test avoids a modulo by
    // zero. Repeats do not spend a variant, so the family run resumes after them.
    if (options.repeatEvery && i > 0 && i % options.repeatEvery == 0) {
      name = otherCase(names[random() % names.size()]);
    } else {
      if (variants == 0) {
        current = family(random);
        variants = 1 + random() % 6;
      }
      // The suffix comes from 0..29, so it is "A" to "Z" or "AA" to "AD". The kind is drawn per
      // entry, so one family can appear under different prefixes.
      name = std::string(kind.prefix) + current + "." + variant(random() % 30);
      --variants;
    }
    names.push_back(name);
    out += std::to_string(id);
    out += '\t';
    out += std::to_string(kind.type);
    out += '\t';
    out += name;
    out += '\t';
    out += kind.texts[random() % 3];
    out += '\n';
  }
  return out;
}

bool WriteSignatureFile(const std::filesystem::path& file, const Options& options) {
  // Binary mode writes '\n' unchanged, and trunc replaces an existing file. If the open fails, the
  // later write and flush leave the stream failed, so the function returns false.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  const std::string text = SignatureText(options);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace sigwrite
