/*
 * Drives text translation and per-language font changes through LangQ9.dll, whose handle and entry
 * points live in one process-wide TranslationState. TranslationInit must succeed before the
 * library is used. Until then, or after TranslationFree, Translate returns its source and
 * TranslateForm does nothing, and a hook set with SetTranslationHook overrides the library for
 * Translate. TranslateForm gathers a form's non-empty texts as getter/setter pairs and hands the
 * library callbacks that read and write them by index.
 */
#include "services/Translation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

#include "interfaces/LangQ9.h"
#include "services/LibraryWrapper.h"
#include "services/MachineProbes.h"
#include "services/ProductEnvironment.h"
#include "services/RegistryIni.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMetaProperty>
#include <QTabWidget>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

struct TranslationState {
  LibraryWrapper library{"LangQ9.dll"};
  LQ9_Inicializar_Fn initialise = nullptr;
  LQ9_Traducir_Fn translate = nullptr;
  LQ9_TraducirForm_Fn translateForm = nullptr;
  LQ9_Liberar_Fn release = nullptr;
  LQ9_CambiarIdioma_Fn changeLanguage = nullptr;
  // Zero means no initialised dictionary; the translate paths and TranslationActive test it.
  int handle = 0;

  TranslationState() {
    library.bind("_LQ9_InicializarSistemaTraduccion", initialise);
    library.bind("_LQ9_Traducir", translate);
    library.bind("_LQ9_TraducirForm", translateForm);
    library.bind("_LQ9_LiberarSistemaTraduccion", release);
    library.bind("_LQ9_CambiarIdiomaTraduccion", changeLanguage);
  }
};

TranslationState& state() {
  static TranslationState s;
  return s;
}

// Sources in order: the given module's directory, else Path under kSterlingRegKey when that key
// exists, else Instalador under kProductRegKey. A backslash is appended only to a non-empty
// result, so failure gives an empty string.
std::string productFolder(const char* module) {
  char folder[kMaxPath] = "";
  if (module && *module) {
    GetModuleDir(folder, sizeof folder, module);
  } else if (platform::regKeyExists(RegRoot::LocalMachine, kSterlingRegKey)) {
    RegReadString(kSterlingRegKey, "Path", folder, sizeof folder);
  } else {
    RegReadString(kProductRegKey, "Instalador", folder, sizeof folder);
  }
  return folder[0] ? EnsureTrailingBackslash(std::string(folder)) : std::string();
}

// Defaults to 1 when the value cannot be read; the Sterling key is preferred whenever it exists.
int registryLanguage() {
  std::uint32_t language = 1;
  const char* key = platform::regKeyExists(RegRoot::LocalMachine, kSterlingRegKey) ? kSterlingRegKey : kProductRegKey;
  return RegReadDword(key, "Language", &language) ? static_cast<int>(language) : 1;
}

// With the Sterling key present, the kind is 1 if its Language value reads and 0 otherwise.
// Otherwise PRODUCT_ID 1 gives 2, 2 gives 3, and any other or unreadable value gives 0.
int registryProductKind() {
  std::uint32_t value = 0;
  if (platform::regKeyExists(RegRoot::LocalMachine, kSterlingRegKey))
    return RegReadDword(kSterlingRegKey, "Language", &value) ? 1 : 0;
  if (!RegReadDword(kProductRegKey, "PRODUCT_ID", &value)) return 0;
  return value == 1 ? 2 : value == 2 ? 3 : 0;
}

// A form's translatable texts as getter/setter pairs.
struct FormTexts {
  std::vector<std::function<QString()>> get;
  std::vector<std::function<void(const QString&)>> set;
  // Holds the UTF-8 copies handed out by formText; each pointer stays valid until the same index
  // is read again or the FormTexts is destroyed.
  std::vector<QByteArray> current;

  void add(std::function<QString()> g, std::function<void(const QString&)> s) {
    // Empty texts are dropped here, so the library's indices count only texts that were non-empty
    // when collected.
    if (g().isEmpty()) return;
    get.push_back(std::move(g));
    set.push_back(std::move(s));
  }
};

// The title comes first, and the form is prepended to its descendants so that its own text and
// actions are collected too. Each widget matches only its first kind in the chain, while actions
// are gathered from every widget.
void collectTexts(QWidget* form, FormTexts& texts) {
  texts.add([form] { return form->windowTitle(); }, [form](const QString& t) { form->setWindowTitle(t); });
  QList<QWidget*> widgets = form->findChildren<QWidget*>();
  widgets.prepend(form);
  for (QWidget* w : widgets) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
      texts.add([label] { return label->text(); }, [label](const QString& t) { label->setText(t); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      texts.add([button] { return button->text(); }, [button](const QString& t) { button->setText(t); });
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
      texts.add([group] { return group->title(); }, [group](const QString& t) { group->setTitle(t); });
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i)
        texts.add([tabs, i] { return tabs->tabText(i); }, [tabs, i](const QString& t) { tabs->setTabText(i, t); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < combo->count(); ++i)
        texts.add([combo, i] { return combo->itemText(i); },
                  [combo, i](const QString& t) { combo->setItemText(i, t); });
    }
    for (QAction* action : w->actions())
      texts.add([action] { return action->text(); }, [action](const QString& t) { action->setText(t); });
  }
}

int formCount(void* context) { return static_cast<int>(static_cast<FormTexts*>(context)->get.size()); }

// An out-of-range index gives nullptr; otherwise the getter runs again, so the library sees the
// current text.
const char* formText(void* context, int index) {
  auto* texts = static_cast<FormTexts*>(context);
  if (index < 0 || static_cast<std::size_t>(index) >= texts->get.size()) return nullptr;
  texts->current[static_cast<std::size_t>(index)] = texts->get[static_cast<std::size_t>(index)]().toUtf8();
  return texts->current[static_cast<std::size_t>(index)].constData();
}

void formSetText(void* context, int index, const char* text) {
  auto* texts = static_cast<FormTexts*>(context);
  if (index < 0 || static_cast<std::size_t>(index) >= texts->set.size() || !text) return;
  texts->set[static_cast<std::size_t>(index)](QString::fromUtf8(text));
}

constexpr int kLanguageSentinel = 9999;
int gCachedLanguage = kLanguageSentinel;
int gCachedOsClass = 0;

constexpr const char* kPublishedFontProperties[] = {"BottomTextFont", "DateTimeFont", "HeaderFont", "ItemsFont",
                                                    "TitleFont"};

// Children of a container before the container itself.
void walkChildren(QWidget* parent, const std::function<void(QWidget*)>& visit) {
  for (QObject* child : parent->children()) {
    if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) {
      walkChildren(w, visit);
      visit(w);
    }
  }
}

// Sets the text empty and back so that the control measures itself again.
void reassignText(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
    const QString text = label->text();
    label->setText(QString());
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
    const QString text = button->text();
    button->setText(QString());
    button->setText(text);
  }
}

QString familyFor(QFontDatabase::WritingSystem system, const QFont& font) {
  // No fallback is needed for Any or when the font's family already supports the system; otherwise
  // the first family listing the system is returned, or none if no family lists it.
  if (system == QFontDatabase::Any || QFontDatabase::writingSystems(font.family()).contains(system)) return {};
  const QStringList families = QFontDatabase::families(system);
  return families.isEmpty() ? QString() : families.first();
}

}  // namespace

bool TranslationInit(const char* dictionary, int language, int productKind, unsigned char option1,
                     unsigned char option2, const char* module) {
  TranslationState& s = state();
  // A null dictionary fails before anything is loaded.
  if (!dictionary) return false;
  const std::string folder = productFolder(module);
  const std::string path = folder + s.library.fileName();
  LibraryWrapper::Options options;
  options.retryBareName = true;
  if (s.library.load(path.c_str(), options) != 0) return false;
  // -1 for language or product kind means read it from the registry.
  if (language == -1) language = registryLanguage();
  if (productKind == -1) productKind = registryProductKind();
  const std::string dictionaryPath = folder + dictionary;
  // A zero handle counts as failure and leaves Translate and TranslateForm inert, although the
  // library stays loaded.
  s.handle = s.initialise(dictionaryPath.c_str(), language, productKind, option1, option2);
  return s.handle != 0;
}

namespace {
std::function<QString(const QString&)>& translationHook() {
  static std::function<QString(const QString&)> hook;
  return hook;
}
}  // namespace

void SetTranslationHook(std::function<QString(const QString&)> hook) { translationHook() = std::move(hook); }

namespace {
class FormTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  // Reporting non-empty keeps this translator from being treated as holding nothing; every source
  // text goes through Translate, ignoring context, disambiguation and count.
  bool isEmpty() const override { return false; }
  QString translate(const char*, const char* sourceText, const char*, int) const override {
    return sourceText ? Translate(sourceText) : QString();
  }
};
}  // namespace

void InstallFormTranslator() {
  // The QPointer turns null if the translator is destroyed, letting a later call install a new
  // one; while the translator lives, repeat calls do nothing. The application object owns it as
  // its parent.
  static QPointer<QTranslator> installed;
  QCoreApplication* application = QCoreApplication::instance();
  if (installed || !application) return;
  installed = new FormTranslator(application);
  QCoreApplication::installTranslator(installed);
}

QString Translate(const char* source) {
  if (!source) return {};
  // A set hook wins even over a loaded library.
  if (const auto& hook = translationHook()) return hook(QString::fromUtf8(source));
  TranslationState& s = state();
  if (!s.library.loaded() || !s.translate || s.handle == 0) return QString::fromUtf8(source);
  // The library fills result. Its text is copied into a QString, or the source is used when it is
  // null, and it is then released with std::free.
  LQ9_STRING result{nullptr};
  s.translate(&result, s.handle, source);
  QString text = result.text ? QString::fromUtf8(result.text) : QString::fromUtf8(source);
  std::free(result.text);
  return text;
}

QString Translate(const QString& source) { return Translate(source.toUtf8().constData()); }

void TranslateForm(QWidget* form) {
  TranslationState& s = state();
  if (!form || !s.library.loaded() || !s.translateForm || s.handle == 0) return;
  FormTexts texts;
  collectTexts(form, texts);
  texts.current.resize(texts.get.size());
  // The view points at the local texts, whose callbacks hold widget pointers, so both are used
  // only during this call.
  LQ9_FORM view{&texts, formCount, formText, formSetText};
  s.translateForm(s.handle, &view);
}

void TranslationFree() {
  TranslationState& s = state();
  if (!s.library.loaded()) return;
  // The dictionary is released only when the entry point and a handle exist; in every loaded case
  // the library is unloaded and the handle zeroed.
  if (s.release && s.handle != 0) {
    s.release(s.handle);
    s.handle = 0;
  }
  s.library.unload();
  s.handle = 0;
}

bool TranslationActive() { return state().library.loaded() && state().handle != 0; }

// Several indices share a value: 7, 16, 17, 21 and 22 all give 238. Unlisted indices give 0.
int CharsetForLanguage(int language) {
  switch (language) {
    case 7:
    case 16:
    case 17:
    case 21:
    case 22: return 238;
    case 8:
    case 19: return 204;
    case 12: return 134;
    case 13: return 128;
    case 15: return 161;
    case 20: return 136;
    case 24: return 130;
    case 25: return 162;
    default: return 0;
  }
}

// Both 238 and 162 map to Latin; unlisted values give Any, which familyFor treats as needing no
// fallback.
QFontDatabase::WritingSystem WritingSystemForCharset(int charset) {
  switch (charset) {
    case 238: return QFontDatabase::Latin;
    case 204: return QFontDatabase::Cyrillic;
    case 134: return QFontDatabase::SimplifiedChinese;
    case 128: return QFontDatabase::Japanese;
    case 161: return QFontDatabase::Greek;
    case 136: return QFontDatabase::TraditionalChinese;
    case 130: return QFontDatabase::Korean;
    case 162: return QFontDatabase::Latin;
    default: return QFontDatabase::Any;
  }
}

void AdaptFormToLanguage(QWidget* form) {
  if (!form) return;
  // Both values are cached until ResetAdaptFormCache restores their markers.
  if (gCachedLanguage == kLanguageSentinel) gCachedLanguage = static_cast<int>(GetLanguageIndex());
  if (gCachedOsClass == 0) gCachedOsClass = GetOsClass();
  const int language = gCachedLanguage;
  const bool eastAsian = language == 12 || language == 13 || language == 20 || language == 24;
  if (eastAsian && gCachedOsClass != kOsWin2000 && gCachedOsClass != kOsWinXp) {
    walkChildren(form, [](QWidget* w) {
      QFont font = w->font();
      // Point sizes below 10 grow by one: 8 becomes 9, 9.5 becomes 10.5, and 10 is left alone. A
      // font set in pixels reports no positive point size and is skipped.
      if (font.pointSizeF() > 0 && font.pointSizeF() < 10) {
        font.setPointSizeF(font.pointSizeF() + 1);
        w->setFont(font);
      }
      reassignText(w);
      const QMetaObject* meta = w->metaObject();
      for (const char* name : kPublishedFontProperties) {
        const int index = meta->indexOfProperty(name);
        // A named font property is changed only when the widget declares it with the QFont type.
        if (index < 0 || meta->property(index).metaType().id() != QMetaType::QFont) continue;
        QFont published = w->property(name).value<QFont>();
        if (published.pointSizeF() > 0 && published.pointSizeF() < 10) {
          published.setPointSizeF(published.pointSizeF() + 1);
          w->setProperty(name, published);
        }
      }
    });
  }
  // This pass runs for every language. For example, 12 gives charset 134 and then
  // SimplifiedChinese, and a widget whose family lacks that system gets the first family that has
  // it as a second choice.
  const int charset = CharsetForLanguage(language);
  const QFontDatabase::WritingSystem system = WritingSystemForCharset(charset);
  walkChildren(form, [charset, system](QWidget* w) {
    w->setProperty("charset", charset);
    QFont font = w->font();
    const QString fallback = familyFor(system, font);
    if (!fallback.isEmpty()) {
      font.setFamilies({font.family(), fallback});
      w->setFont(font);
    }
    reassignText(w);
  });
}

void ResetAdaptFormCache() {
  gCachedLanguage = kLanguageSentinel;
  gCachedOsClass = 0;
}
