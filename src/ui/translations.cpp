#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace {

// Qt's catalogue from the system (Debian's qt6-translations-l10n), read when
// Qt first asks for one of its own texts (a box's buttons, a file dialog):
// the windows' start-up, which shows only the program's texts, never maps
// the file nor searches it for every caption the forms set.
class QtCatalogue : public QTranslator {
 public:
  QtCatalogue(const QLocale& locale, QObject* parent) : QTranslator(parent), locale_(locale) {}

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

}  // namespace

void InstallTranslations(const QLocale& locale) {
  auto* app = QCoreApplication::instance();
  if (!app) return;
  QCoreApplication::installTranslator(new QtCatalogue(locale, app));
  // The program's own catalogue, built into it.
  auto* own = new QTranslator(app);
  if (own->load(locale, QStringLiteral("kvirlon"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
    QCoreApplication::installTranslator(own);
  } else {
    delete own;
  }
}
