#pragma once
// The user's language. The program's texts are written in their source
// language (the Russian of the two windows, as they have always read, and
// the few English words they have always had: "Information", "Warning",
// "I/O error"; the command line's help is English) and translated by
// catalogues built into the program: under a locale without a language (C,
// C.UTF-8, POSIX) nothing is translated and every text is the source text;
// under a Russian locale kvirlon_ru gives Russian for the English words and
// mends the source's slips; under any other locale kvirlon_en gives English.
// Qt's own texts come from Qt's catalogue for the language (Debian's
// qt6-translations-l10n), completed for Russian by kvirlon_qt_ru. The
// libraries below the windows translate through wording::Tr, which the
// installed catalogue answers.

#include <string>

#include <QLocale>

enum class UiLanguage { kSource, kRussian, kEnglish };

// Installs the catalogues for `locale` into the application object, which
// must exist, in place of those an earlier call installed. The system locale
// stands for the user's: when the environment's LC_ALL, LC_MESSAGES or LANG
// (the first set) names a locale without a language, nothing is installed,
// whatever LANGUAGE says.
void InstallTranslations(const QLocale& locale);

// The language InstallTranslations chose; kSource before any call.
UiLanguage InstalledLanguage();
// The locale it chose: its dates and numbers go with the texts (C before any
// call and under a locale without a language).
QLocale InstalledLocale();

// The encoding of the user's locale (LC_ALL, LC_CTYPE or LANG, the first
// set) as iconv names it: the locale's own codeset when the system has the
// locale, else the one its name gives ("ru_RU.CP1251"), else "UTF-8".
std::string UserCharset();
