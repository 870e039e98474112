#include "ui/translations.h"

#include <langinfo.h>
#include <libintl.h>
#include <locale.h>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>

#include "wording/wording.h"

namespace {

// Qt's catalogue from the system (Debian's qt6-translations-l10n), read when
// Qt first asks for one of its own texts (a box's buttons, a file dialog):
// the windows' start-up, which shows only the program's texts, never maps
// the file nor searches it for every caption the forms set.
class LazyQtTranslator : public QTranslator {
 public:
  LazyQtTranslator(const QLocale& locale, QObject* parent) : QTranslator(parent), locale_(locale) {}

  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    // Qt's classes, whose names are its texts' contexts, begin with a
    // capital Q; the few other contexts of its catalogue have blanks.
    if (!context || (context[0] != 'Q' && !std::strchr(context, ' '))) return QString();
    // Asked whenever a translator is installed: the locale knows the answer.
    if (std::strcmp(context, "QGuiApplication") == 0 && source &&
        std::strcmp(source, "QT_LAYOUT_DIRECTION") == 0)
      return locale_.textDirection() == Qt::RightToLeft ? QStringLiteral("RTL") : QStringLiteral("LTR");
    if (!loaded_) {
      loaded_ = true;
      // Without one for the locale, every text stays as Qt wrote it.
      (void)catalogue_.load(locale_, QStringLiteral("qtbase"), QStringLiteral("_"), Folder());
    }
    return catalogue_.translate(context, source, disambiguation, n);
  }
  bool isEmpty() const override { return false; }

 private:
  static QString Folder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

  QLocale locale_;
  mutable bool loaded_ = false;
  mutable QTranslator catalogue_;
};

// The catalogue the libraries below the windows translate through: the
// application's translators, the program's catalogue first.
class QtCatalogue : public wording::Catalogue {
 public:
  explicit QtCatalogue(std::string language) : language_(std::move(language)) {}
  std::string Translate(const char* context, const char* source) const override {
    return QCoreApplication::translate(context, source).toStdString();
  }
  std::string Language() const override { return language_; }

 private:
  std::string language_;
};

UiLanguage installed_language = UiLanguage::kSource;
QLocale installed_locale = QLocale::c();

// The first of the environment's `names` that is set and not empty.
const char* FirstSet(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (const char* value = std::getenv(name); value && *value) return value;
  return nullptr;
}

// C, POSIX and C.<codeset> have no language.
bool WithoutLanguage(const char* locale_name) {
  if (!locale_name) return true;
  return std::strcmp(locale_name, "C") == 0 || std::strcmp(locale_name, "POSIX") == 0 ||
         std::strncmp(locale_name, "C.", 2) == 0;
}

// The locale the user's texts are in. Qt's system locale follows LANGUAGE
// even under LC_ALL=C.UTF-8; gettext, and this program, do not.
QLocale UserLocale() {
  if (WithoutLanguage(FirstSet({"LC_ALL", "LC_MESSAGES", "LANG"}))) return QLocale::c();
  return QLocale::system();
}

}  // namespace

void InstallTranslations(const QLocale& asked) {
  auto* app = QCoreApplication::instance();
  if (!app) return;
  static QList<QPointer<QTranslator>> installed;
  static std::unique_ptr<QtCatalogue> catalogue;
  for (const QPointer<QTranslator>& translator : installed) {
    if (!translator) continue;
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
  installed.clear();
  wording::Install(nullptr);
  installed_language = UiLanguage::kSource;
  installed_locale = QLocale::c();

  // The system's texts (strerror) come in the locale's language, and in
  // UTF-8 as every text of the program, whatever the locale's encoding.
  ::bind_textdomain_codeset("libc", "UTF-8");
  const QLocale locale = asked == QLocale::system() ? UserLocale() : asked;
  if (locale.language() == QLocale::C) return;
  const bool russian = locale.language() == QLocale::Russian;
  installed_language = russian ? UiLanguage::kRussian : UiLanguage::kEnglish;
  installed_locale = locale;

  // Searched last installed first: the program's catalogue, then what it
  // adds to Qt's for Russian, then Qt's own (Debian's qt6-translations-l10n).
  const auto install = [&](auto load) {
    auto* translator = new QTranslator(app);
    if (load(*translator)) {
      QCoreApplication::installTranslator(translator);
      installed.append(translator);
    } else {
      delete translator;
    }
  };
  auto* qt_own = new LazyQtTranslator(locale, app);
  QCoreApplication::installTranslator(qt_own);
  installed.append(qt_own);
  if (russian) install([](QTranslator& t) { return t.load(QStringLiteral(":/i18n/kvirlon_qt_ru.qm")); });
  install([&](QTranslator& t) {
    return t.load(russian ? QStringLiteral(":/i18n/kvirlon_ru.qm")
                          : QStringLiteral(":/i18n/kvirlon_en.qm"));
  });
  catalogue = std::make_unique<QtCatalogue>(russian ? "ru" : "en");
  wording::Install(catalogue.get());
}

UiLanguage InstalledLanguage() { return installed_language; }

QLocale InstalledLocale() { return installed_locale; }

std::string UserCharset() {
  // The application object has set the locale from the environment
  // (setlocale(LC_ALL, "")); a locale the system lacks leaves "C" there.
  const char* name = FirstSet({"LC_ALL", "LC_CTYPE", "LANG"});
  const char* current = ::setlocale(LC_CTYPE, nullptr);
  if (current && !WithoutLanguage(current)) return ::nl_langinfo(CODESET);
  if (name && !WithoutLanguage(name)) {
    std::string codeset = name;
    const auto dot = codeset.find('.');
    if (dot != std::string::npos) {
      codeset = codeset.substr(dot + 1);
      codeset = codeset.substr(0, codeset.find('@'));
      if (!codeset.empty()) return codeset;
    }
  }
  return "UTF-8";
}
