#pragma once
// The user's language for what Qt itself writes (file and print dialogs,
// standard buttons, the command line's headings) and for the program's
// texts that exist in more than one language (the command line's help).
// The texts of the two main windows and of the boxes are Russian always.

class QLocale;

// Installs the translations for `locale` into the application object, which
// must exist. Nothing is installed for a language without translations.
void InstallTranslations(const QLocale& locale);
