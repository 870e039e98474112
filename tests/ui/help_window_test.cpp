// The guide's window and the file dialog that opens bases: the guide with
// every section in its contents list, its pictures fitted, its links to its
// own sections followed, and a search that goes round it; the dialog that
// names the bases it shows and takes a base by its folder or either file.

#include <QAbstractProxyModel>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <memory>

#include "storage/operations.h"
#include "support/base_fixtures.h"
#include "support/form_test_helpers.h"
#include "support/temp_dir.h"
#include "ui/base_chooser.h"
#include "ui/help_window.h"

using namespace testing_support;

namespace {

// The guide in the source tree: every HelpWindow here reads it, and GuideText reads the same file
// to build the expected values independently.
const QString kGuide = QString::fromStdString(SourcePath("docs/руководство.md"));

QString GuideText() {
  QFile file(kGuide);
  // An unreadable guide gives an empty text, so the tests fail on their counts of headings or
  // pictures.
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// The text of the block holding the browser's cursor tells which section a jump landed on.
QString CurrentBlock(const HelpWindow& window) { return window.Browser()->textCursor().block().text(); }

// The entries the dialog's view shows, by their file names.
QMap<QString, QString> Shown(BaseChooser& dialog) {
  QMap<QString, QString> shown;
  // Rows are read through the dialog's proxy model, which is what its view lists. The root is the
  // current folder, taken from the underlying QFileSystemModel and mapped into the proxy.
  QAbstractItemModel* view = dialog.proxyModel();
  const auto* files = qobject_cast<QFileSystemModel*>(dialog.proxyModel()->sourceModel());
  const QModelIndex root =
      dialog.proxyModel()->mapFromSource(files->index(dialog.directory().absolutePath()));
  for (int row = 0; row < view->rowCount(root); ++row) {
    const QModelIndex index = view->index(row, 0, root);
    // The key is the bare file name; the value is the displayed text, which for a base folder adds
    // the base's title.
    shown.insert(index.data(QFileSystemModel::FileNameRole).toString(), index.data().toString());
  }
  return shown;
}

}  // namespace

class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void everySectionIsInTheContents();
  void thePicturesAreShownFitted();
  void linksToSectionsAreFollowed();
  void searchGoesRoundTheGuide();
  void theGuideIsFoundBesideABuild();
  void theBaseDialogNamesTheBasesItShows();
  void aBaseIsChosenByItsFolderOrEitherFile_data();
  void aBaseIsChosenByItsFolderOrEitherFile();
};

void HelpWindowTest::everySectionIsInTheContents() {
  HelpWindow window(kGuide);
  QStringList headings;
  // Headings of levels one to three are collected, skipping fenced code, where a "#" line is no
  // heading. Bold markers are stripped so the texts match the contents list.
  static const QRegularExpression kHeading(QStringLiteral("^#{1,3} (.+)$"),
                                           QRegularExpression::MultilineOption);
  bool code = false;
  for (const QString& line : GuideText().split(u'\n')) {
    if (line.startsWith(QLatin1String("```"))) code = !code;
    const auto match = kHeading.match(line);
    if (!code && match.hasMatch()) headings << match.captured(1).remove(u'*');
  }
  // More than ten guards against a guide that failed to load and would leave both lists empty and
  // equal.
  QVERIFY(headings.size() > 10);
  QCOMPARE(window.Contents(), headings);
  // ShowSection returns whether the title exists and puts the cursor on that heading's block.
  QVERIFY(window.ShowSection(QStringLiteral("Ключ для печати")));
  QCOMPARE(CurrentBlock(window), QStringLiteral("Ключ для печати"));
  QVERIFY(!window.ShowSection(QStringLiteral("Нет такого раздела")));
}

void HelpWindowTest::thePicturesAreShownFitted() {
  HelpWindow window(kGuide);
  window.show();
  QTextDocument* document = window.Browser()->document();
  (void)document->documentLayout()->documentSize();  // lays out the whole guide, pictures too
  // Matches Markdown image syntax and captures the path between the parentheses.
  static const QRegularExpression kPicture(QStringLiteral("!\\[[^]]*\\]\\(([^)]+)\\)"));
  int pictures = 0;
  for (auto it = kPicture.globalMatch(GuideText()); it.hasNext(); ++pictures) {
    const QString path = it.next().captured(1);
    // Each path is loaded the way the browser loads it; the picture must exist and be at most 600
    // pixels wide.
    const QVariant loaded = window.Browser()->loadResource(QTextDocument::ImageResource, QUrl(path));
    const QImage picture = loaded.value<QImage>();
    QVERIFY2(!picture.isNull(), qPrintable(path));
    QVERIFY2(picture.width() <= 600, qPrintable(path));
  }
  // At least eight keeps the check from passing because the expression found no pictures.
  QVERIFY(pictures >= 8);
}

void HelpWindowTest::linksToSectionsAreFollowed() {
  HelpWindow window(kGuide);
  // Emitting anchorClicked stands for a click on a link inside the guide; the fragment is the
  // heading in lower case with hyphens for spaces.
  emit window.Browser()->anchorClicked(QUrl(QStringLiteral("#окно-базы")));
  QCOMPARE(CurrentBlock(window), QStringLiteral("Окно базы"));
  // Punctuation and quotes leave the anchor as the web has it.
  emit window.Browser()->anchorClicked(
      QUrl(QStringLiteral("#первый-запуск-создать-новую-базу-вопросов")));
  // The heading holds punctuation the anchor drops, so only its start is compared.
  QVERIFY(CurrentBlock(window).startsWith(QStringLiteral("Первый запуск")));
}

void HelpWindowTest::searchGoesRoundTheGuide() {
  HelpWindow window(kGuide);
  window.show();
  // Find selects the next match after the cursor and returns whether there was one.
  QVERIFY(window.Find(QStringLiteral("консультаци")));
  const int first = window.Browser()->textCursor().position();
  // Onwards to the end, then round to the first place again.
  int found = 1;
  // The search repeats until it comes back to the first hit; the cap of 50 stops a search that
  // never wraps.
  while (window.Find(QStringLiteral("консультаци")) &&
         window.Browser()->textCursor().position() != first && found < 50)
    ++found;
  QCOMPARE(window.Browser()->textCursor().position(), first);
  QVERIFY(found > 1);
  // With the second argument set, the search from the first hit lands somewhere else.
  QVERIFY(window.Find(QStringLiteral("консультаци"), true));
  QVERIFY(window.Browser()->textCursor().position() != first);

  auto* line = Child<QLabel>(&window, "FoundLine");
  // A failed search is reported in the FoundLine label, with the text in guillemets.
  QVERIFY(!window.Find(QStringLiteral("жираф-невидимка")));
  QCOMPARE(line->text(), QStringLiteral("Не найдено: «жираф-невидимка»"));
  // Typed in the field, Enter finds it.
  auto* field = Child<QLineEdit>(&window, "SearchField");
  field->setFocus();
  TypeInto(field, QStringLiteral("ключ"));
  // Typing clears the previous "not found" message.
  QCOMPARE(line->text(), QString());
  QTest::keyClick(field, Qt::Key_Return);
  QCOMPARE(window.Browser()->textCursor().selectedText().toLower(), QStringLiteral("ключ"));
}

void HelpWindowTest::theGuideIsFoundBesideABuild() {
  // GuideFile finds the copy under share/kvirlon/help; its screenshots folder must be beside it.
  const QString guide = GuideFile();
  QVERIFY2(guide.endsWith(QStringLiteral("/share/kvirlon/help/руководство.md")), qPrintable(guide));
  QVERIFY(QFileInfo::exists(QFileInfo(guide).absolutePath() + QStringLiteral("/screenshots/table.png")));
}

void HelpWindowTest::theBaseDialogNamesTheBasesItShows() {
  // The temp tree holds a base folder with both record files, an empty folder and a plain text
  // file.
  TempDir dir;
  const QString root = QString::fromStdString(dir.path());
  QDir().mkpath(root + QStringLiteral("/Птицы"));
  for (const char* name : {storage::kQuestionsFileName, storage::kObjectsFileName})
    WriteAll(dir.path() + "/Птицы/" + name,
             Records({MakeRecord({W("Птицы леса"), "1", "2", "3", "4", "5"})}));
  QDir().mkpath(root + QStringLiteral("/пустая"));
  WriteAll(dir.path() + "/заметки.txt", "текст");

  BaseChooser dialog(nullptr, QStringLiteral("Открыть"), root);
  dialog.show();
  // QTRY_ is needed because QFileSystemModel fills the listing asynchronously; the text file at
  // the top is filtered out.
  QTRY_COMPARE(Shown(dialog).size(), 2);  // the folders; other files not
  // A folder holding a base shows the base's title from its record; a folder without one shows its
  // name alone.
  QCOMPARE(Shown(dialog).value(QStringLiteral("Птицы")), QStringLiteral("Птицы — база «Птицы леса»"));
  QCOMPARE(Shown(dialog).value(QStringLiteral("пустая")), QStringLiteral("пустая"));
  // In a base's folder its two files are there to be chosen.
  dialog.setDirectory(root + QStringLiteral("/Птицы"));
  QTRY_COMPARE(Shown(dialog).keys(), (QStringList{QString::fromUtf8(storage::kQuestionsFileName),
                                                  QString::fromUtf8(storage::kObjectsFileName)}));
}

void HelpWindowTest::aBaseIsChosenByItsFolderOrEitherFile_data() {
  QTest::addColumn<QString>("folder");    // where the dialog is
  QTest::addColumn<QString>("selected");  // what she selects there
  QTest::addColumn<QString>("chosen");    // "" : nothing, the dialog stays
  // folder is relative to root, and empty means the root itself.
  QTest::newRow("the base's folder") << ""
                                     << "Птицы"
                                     << "Птицы";
  QTest::newRow("the questions file") << "Птицы"
                                      << "база вопросов.db"
                                      << "Птицы/база вопросов.db";
  QTest::newRow("the objects file") << "Птицы"
                                    << "база обьектов.db"
                                    << "Птицы/база обьектов.db";
  QTest::newRow("a folder without a base is entered") << ""
                                                      << "пустая"
                                                      << "";
}

void HelpWindowTest::aBaseIsChosenByItsFolderOrEitherFile() {
  QFETCH(QString, folder);
  QFETCH(QString, selected);
  QFETCH(QString, chosen);
  TempDir dir;
  const QString root = QString::fromStdString(dir.path());
  QDir().mkpath(root + QStringLiteral("/Птицы"));
  QDir().mkpath(root + QStringLiteral("/пустая"));
  for (const char* name : {storage::kQuestionsFileName, storage::kObjectsFileName})
    WriteAll(dir.path() + "/Птицы/" + name,
             Records({MakeRecord({W("Птицы"), "1", "2", "3", "4", "5"})}));

  // With an empty folder the start path is the root with a trailing slash.
  BaseChooser dialog(nullptr, QStringLiteral("Открыть"), root + u'/' + folder);
  dialog.show();
  QTRY_VERIFY(Shown(dialog).contains(selected));
  // Selected in the list as a click selects it, then "Открыть".
  auto* list = Child<QListView>(&dialog, "listView");
  // match searches the proxy from the first row under the list's root for this exact file name,
  // stopping at one hit.
  const QModelIndexList found =
      dialog.proxyModel()->match(list->rootIndex().model()->index(0, 0, list->rootIndex()),
                                 QFileSystemModel::FileNameRole, selected, 1, Qt::MatchExactly);
  QCOMPARE(found.size(), 1);
  list->setCurrentIndex(found[0]);
  // accept() does what the open button does: a base folder or either of its files closes the
  // dialog accepted, and any other folder is entered while the dialog stays open.
  dialog.accept();
  if (chosen.isEmpty()) {
    QVERIFY(dialog.isVisible());
    // The folder without a base is entered instead of chosen.
    QCOMPARE(dialog.directory().absolutePath(), root + u'/' + selected);
    return;
  }
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  // Chosen gives the absolute path of the folder or file picked.
  QCOMPARE(dialog.Chosen(), root + u'/' + chosen);
}

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
