#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallTranslations(const QLocale& locale) {
  auto* app = QCoreApplication::instance();
  if (!app) return;
  // Qt's catalogue from the system (Debian's qt6-translations-l10n), then
  // the program's own, built into it.
  const struct {
    const char* name;
    QString folder;
  } kCatalogues[] = {
      {"qtbase", QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
      {"kvirlon", QStringLiteral(":/i18n")},
  };
  for (const auto& catalogue : kCatalogues) {
    auto* translator = new QTranslator(app);
    if (translator->load(locale, QString::fromLatin1(catalogue.name), QStringLiteral("_"),
                         catalogue.folder)) {
      QCoreApplication::installTranslator(translator);
    } else {
      delete translator;
    }
  }
}
