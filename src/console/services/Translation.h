// Translation of the console's Spanish texts through "LangQ9.dll", and the adaptation of
// forms to the language's fonts.
#pragma once

#include <QFontDatabase>
#include <QString>

#include <functional>

#include <string>

class QWidget;

inline constexpr const char* kDictionaryFile = "AvVGMain.mld";

// Loads the library from the product folder (or the folder of the loaded module named),
// falling back to the bare name, and starts translation. language -1: from the registry;
// productKind -1: derived from the registry.
bool TranslationInit(const char* dictionary, int language = -1, int productKind = -1, unsigned char option1 = 0,
                     unsigned char option2 = 0, const char* module = nullptr);
// The text in the product's language; the text itself while translation is not running. Every
// fixed text the console shows passes through here: a literal is handed to Translate where it
// is shown, or marked with TranslationMark in a table translated later, so that the catalog
// test finds each one.
QString Translate(const char* source);
QString Translate(const QString& source);
constexpr const char* TranslationMark(const char* source) { return source; }
// Replaces the translation library (tests and demos translate from a catalog of their own);
// an empty function restores it.
void SetTranslationHook(std::function<QString(const QString&)> hook);
// Qt Designer forms hand their texts to QCoreApplication::translate when they are set up; this
// installs, once per application object, the translator that passes them to Translate.
void InstallFormTranslator();
// Translates the captions of a form's widgets (title, labels, buttons, group boxes, tabs,
// combo-box items, actions).
void TranslateForm(QWidget* form);
void TranslationFree();
bool TranslationActive();

// Font character set of a language index (0 ANSI for any language without its own).
int CharsetForLanguage(int language);
// The fonts' writing system that stands for a character set.
QFontDatabase::WritingSystem WritingSystemForCharset(int charset);
// Gives every child widget the language's character set (stored in the widget property
// "charset" and applied as a font family able to write it), and for Chinese, Japanese and
// Korean outside Windows 2000 and XP enlarges fonts below 10 points by one point.
void AdaptFormToLanguage(QWidget* form);
// Forgets the language and OS class that AdaptFormToLanguage keeps for the process.
void ResetAdaptFormCache();
