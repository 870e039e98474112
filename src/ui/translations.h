#pragma once
// The user's language for what Qt itself writes (file and print dialogs,
// standard buttons, the command line's headings) and for the program's
// texts that exist in more than one language (the command line's help).
// The texts of the two main windows and of the boxes are Russian always.

class QLocale;

// Installs the translations for `locale` into the application object, which
// must exist. Qt's catalogue is read once Qt first asks for one of its texts;
// a language without translations leaves every text as it is.
void InstallTranslations(const QLocale& locale);
