// Printing as a user prints: the base table's "печать…" and "ключ для
// печати…" with the real dialogs and the real print module, the system's
// print dialog answered "Print to File (PDF)"; the printed file against the
// program's own --export-pdf and --export-key. Both must be the same pages.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <memory>

#include "support/base_fixtures.h"
#include "support/form_test_helpers.h"
#include "support/temp_dir.h"
#include "storage/picture_files.h"
#include "table/objects_model.h"
#include "table/table_window.h"
#include "ui/dialogs.h"

using namespace testing_support;

namespace {

// Thirty objects whose every field holds about 100 characters of long
// words, so that rows take several lines and the table several pages.
void WriteLongBase() {
  const std::vector<std::string> words = {"металлический",
                                          "преобладает",
                                          "Обыкновенная",
                                          "высокопревосходительство",
                                          "коричневато-рыжеватый",
                                          "водоплавающая",
                                          "человеконенавистничество",
                                          "гнездование",
                                          "пятнистость",
                                          "длинноклювый",
                                          "серо-зелёный",
                                          "перелётная"};
  std::vector<storage::KbRecord> objects;
  for (int i = 0; i < 30; ++i) {
    std::vector<std::string> fields;
    for (int f = 0; f < 6; ++f) {
      std::string text = f == 0 ? "Птица " + std::to_string(i + 1) : std::string();
      for (std::size_t w = static_cast<std::size_t>(i * 5 + f * 3);; ++w) {
        const std::string& word = words[w % words.size()];
        const std::string next = text.empty() ? word : text + " " + word;
        if (QString::fromStdString(next).size() > 100) break;
        text = next;
      }
      fields.push_back(W(text));
    }
    objects.push_back(MakeRecord(fields));
  }
  WriteBase(Records(objects),
            Records({MakeRecord({W("Птицы"), W("Каков цвет оперения у взрослой птицы?"),
                                 W("Где гнездится?"), W("Размер?"), W("Клюв?"), W("Голос?")})}));
}

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
    return QStringLiteral("(%1 did not finish)").arg(program);
  if (process.exitCode() != 0)
    return QStringLiteral("(%1 failed: %2)")
        .arg(program, QString::fromUtf8(process.readAllStandardError()));
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Each page's words with where they stand (in points, to a tenth), the date
// masked.
QStringList Pages(const QString& pdf) {
  const QString html =
      Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
  const QRegularExpression date(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
  QStringList pages;
  for (const QString& page : html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
    QStringList words;
    for (const auto& m : word.globalMatch(page)) {
      const QString text = date.match(m.captured(3)).hasMatch() ? QStringLiteral("DATE") : m.captured(3);
      words << QStringLiteral("%1@%2,%3")
                   .arg(text)
                   .arg(m.captured(1).toDouble(), 0, 'f', 1)
                   .arg(m.captured(2).toDouble(), 0, 'f', 1);
    }
    pages << words.join(u' ');
  }
  return pages;
}

// Answers the print dialogs as a user does who prints to a PDF file: in the
// preview, "печать…"; in the system's dialog, the file printer and `path`.
class PrintToFile : public QObject {
 public:
  // `untick_pictures`: "с картинками" is unticked in the preview first.
  explicit PrintToFile(QString path, bool untick_pictures = false)
      : path_(std::move(path)), untick_pictures_(untick_pictures) {
    connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
    timer_.start(50);
  }
  QStringList log;
  QString file_name;  // in the print dialog when it was accepted

 private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == answered_) return;
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && modal->inherits("QPrintDialog")) {
      answered_ = modal;
      auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
      auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
      if (!printers || !file) {
        log << QStringLiteral("no printer list or file name in the print dialog");
        dialog->reject();
        return;
      }
      const int to_file = printers->findText(QStringLiteral("PDF"), Qt::MatchContains);
      if (to_file < 0) {
        log << QStringLiteral("no file printer offered");
        dialog->reject();
        return;
      }
      printers->setCurrentIndex(to_file);
      // Whatever choosing the printer filled in is replaced, after it has run.
      QCoreApplication::processEvents();
      file->setText(path_);
      QCoreApplication::processEvents();
      file_name = file->text();
      log << QStringLiteral("print dialog");
      dialog->accept();
      return;
    }
    for (auto* button : modal->findChildren<QPushButton*>()) {
      if (button->text() == QStringLiteral("печать…")) {
        answered_ = modal;
        log << QStringLiteral("preview");
        if (auto* pictures = modal->findChild<QCheckBox*>(QStringLiteral("PicturesBox"))) {
          log << (pictures->isChecked() ? QStringLiteral("with pictures")
                                        : QStringLiteral("without pictures"));
          if (untick_pictures_) pictures->setChecked(false);
        }
        // The print dialog runs inside this click: answer it from the timer.
        QTimer::singleShot(0, button, &QPushButton::click);
        return;
      }
    }
  }

  QString path_;
  bool untick_pictures_;
  QTimer timer_;
  QWidget* answered_ = nullptr;
};

}  // namespace

class PrintPathTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    WriteLongBase();
    table_ = std::make_unique<TableWindow>(dialogs_);
    table_->ShowTable();
  }
  void cleanup() {
    table_.reset();
    dir_.reset();
  }

  void printedPagesAreThoseOfThePdf_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("the base") << QStringLiteral("PrintAction") << QStringLiteral("--export-pdf")
                              << QStringList{QStringLiteral("print dialog")};
    QTest::newRow("the key, from its preview")
        << QStringLiteral("KeyAction") << QStringLiteral("--export-key")
        << QStringList{QStringLiteral("preview"), QStringLiteral("print dialog")};
  }

  void printedPagesAreThoseOfThePdf() {
    QFETCH(QString, action);
    QFETCH(QString, option);
    QFETCH(QStringList, log);
    const QString folder = QString::fromStdString(dir_->path());
    const QString exported = folder + QStringLiteral("/exported.pdf");
    const QString printed = folder + QStringLiteral("/printed.pdf");
    QCOMPARE(Run(QStringLiteral(KVIRLON_PROGRAM), {option, exported, folder}), QString());

    PrintToFile user(printed);
    table_->findChild<QAction*>(action)->trigger();
    QCoreApplication::processEvents();  // the command runs once the trigger is over
    QCOMPARE(user.log, log);

    const QStringList want = Pages(exported);
    // Where the printed file went, should it not be where it was asked for.
    QVERIFY2(
        QFileInfo(printed).size() > 0,
        qPrintable(QStringLiteral("no printed file at %1; the print dialog's file name: %2; PDF files "
                                  "in the folder: %3")
                       .arg(printed, user.file_name,
                            QDir(folder).entryList({QStringLiteral("*.pdf")}).join(u' '))));
    const QStringList got = Pages(printed);
    QVERIFY2(want.size() > 1, qPrintable(want.join(u'\f').left(300)));
    QCOMPARE(got.size(), want.size());
    for (int page = 0; page < want.size(); ++page) {
      const QRegularExpression number(
          QStringLiteral("стр\\.@\\S+ %1@\\S+ из@\\S+ %2@").arg(page + 1).arg(want.size()));
      QVERIFY2(number.match(want[page]).hasMatch(), qPrintable(want[page].right(200)));
      QCOMPARE(got[page], want[page]);
    }
  }

  // The key's preview offers its pictures ticked; unticked, the pages are
  // laid out again without them, and so printed.
  void theKeysPicturesAreAsThePreviewSays_data() {
    QTest::addColumn<bool>("untick");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("images");
    QTest::newRow("kept") << false << QStringLiteral("with pictures") << 2;
    QTest::newRow("unticked") << true << QStringLiteral("with pictures") << 0;
  }
  void theKeysPicturesAreAsThePreviewSays() {
    QFETCH(bool, untick);
    QFETCH(QString, said);
    QFETCH(int, images);
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) QSKIP("no pdfimages");
    QDir().mkpath(QString::fromUtf8(storage::kPicturesFolder));
    for (int row : {0, 7}) {
      QImage picture(120, 80, QImage::Format_RGB32);
      picture.fill(row ? Qt::blue : Qt::green);
      const std::string stem = storage::PictureStem(table_->Model().Field(row, 0));
      QVERIFY(picture.save(QString::fromStdString(storage::PicturePath(stem + ".png"))));
    }
    table_->Reload();
    const QString printed = QString::fromStdString(dir_->path()) + QStringLiteral("/printed.pdf");
    PrintToFile user(printed, untick);
    table_->findChild<QAction*>(QStringLiteral("KeyAction"))->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(user.log, (QStringList{QStringLiteral("preview"), said, QStringLiteral("print dialog")}));
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), printed});
    QVERIFY(list.waitForFinished(60000) && list.exitCode() == 0);
    QCOMPARE(QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size() - 2,
             images);
  }

 private:
  std::unique_ptr<TempDir> dir_;
  MessageBoxDialogs dialogs_;
  std::unique_ptr<TableWindow> table_;
};

QTEST_MAIN(PrintPathTest)
#include "print_path_test.moc"
