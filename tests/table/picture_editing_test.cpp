// The objects' pictures in the base window and its document: given from a
// file, a drop or the clipboard, taken away, undone, and written with the
// table's save into the pictures' folder, which holds the old set or the new
// one; a source file is only read, a bad one refused with its name, and a
// base that may only be read refuses them all.

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QImageWriter>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <QUrl>
#include <map>
#include <memory>

#include "pictures/picture_image.h"
#include "storage/operations.h"
#include "support/base_fixtures.h"
#include "support/faults.h"
#include "support/form_test_helpers.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "table/base_document.h"
#include "table/objects_model.h"
#include "table/table_commands.h"
#include "table/table_window.h"

using namespace testing_support;

namespace {

const QString kFolder = QString::fromUtf8(storage::kPicturesFolder);
const std::string kObjectsFile = storage::kObjectsFileName;

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) qFatal("cannot write %s", format);
  return bytes;
}

// A picture `width`×`height` in one colour with a red top left corner.
QImage Drawn(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  QPainter painter(&image);
  painter.fillRect(0, 0, width / 4, height / 4, Qt::red);
  return image;
}

// The pictures' folder's files, by name.
QStringList PictureFiles() {
  return QDir(kFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void PutPicture(const QString& name, const QByteArray& bytes) {
  QDir().mkpath(kFolder);
  WriteAll((kFolder + u'/' + name).toStdString(), bytes.toStdString());
}

QByteArray ReadBytes(const QString& path) {
  return QByteArray::fromStdString(ReadAll(path.toStdString()));
}

// A source file outside the pictures' folder.
QString Source(const QString& name, const QByteArray& bytes) {
  const QString path = QDir::currentPath() + QStringLiteral("/sources/") + name;
  QDir().mkpath(QDir::currentPath() + QStringLiteral("/sources"));
  WriteAll(path.toStdString(), bytes.toStdString());
  return path;
}

}  // namespace

class PictureEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    WriteBase(ThreeAnimals(), AnimalQuestions());
  }
  void cleanup() {
    if (table_) table_->UndoStack().clear();
    table_.reset();
    document_.reset();
    ::chmod(".", 0755);
    dir_.reset();
  }

  // What a save leaves in the pictures' folder for each kind of change of
  // the first object's (Кот) picture.
  void aSaveWritesThePicturesWithTheTable_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("a first picture") << QStringList{} << "give" << QStringList{"Кот.jpg"};
    QTest::newRow("a PNG replaced") << QStringList{"Кот.png"} << "give" << QStringList{"Кот.jpg"};
    QTest::newRow("a name differing in case is written over")
        << QStringList{"кот.JPG"} << "give" << QStringList{"кот.JPG"};
    QTest::newRow("other objects' pictures stay") << QStringList{"Пес.png", "Конь.webp"} << "give"
                                                  << QStringList{"Конь.webp", "Кот.jpg", "Пес.png"};
    QTest::newRow("every picture of the object taken away")
        << QStringList{"Кот.jpg", "Кот.webp", "Пес.png"} << "take" << QStringList{"Пес.png"};
    QTest::newRow("given, then undone: nothing to write")
        << QStringList{"Кот.png"} << "give, undo" << QStringList{"Кот.png"};
    QTest::newRow("renamed, then given: under the new name")
        << QStringList{"Кот.png"} << "rename, give" << QStringList{"Рысь.jpg"};
    QTest::newRow("renamed: its picture goes with it")
        << QStringList{"Кот.png", "Пес.jpg"} << "rename" << QStringList{"Пес.jpg", "Рысь.png"};
    QTest::newRow("two names swapped: so are their pictures")
        << QStringList{"Кот.png", "Пес.jpg"} << "swap" << QStringList{"Кот.jpg", "Пес.png"};
    QTest::newRow("renamed onto another object's picture: refused")
        << QStringList{"Кот.png", "Конь.webp"} << "rename to Конь"
        << QStringList{"Конь.webp", "Кот.png"};
  }
  void aSaveWritesThePicturesWithTheTable() {
    QFETCH(QStringList, before);
    QFETCH(QString, change);
    QFETCH(QStringList, after);
    for (const QString& name : before) {
      const char* format = name.endsWith(QStringLiteral("webp"))                       ? "webp"
                           : name.endsWith(QStringLiteral("png"), Qt::CaseInsensitive) ? "png"
                                                                                       : "jpeg";
      PutPicture(name, Encoded(Drawn(40, 30, Qt::green), format));
    }
    const QByteArray source_bytes = Encoded(Drawn(3000, 1500, Qt::blue), "png");
    const QString source = Source(QStringLiteral("большая.png"), source_bytes);
    document_ = std::make_unique<BaseDocument>();
    QVERIFY(document_->Reload().ok());
    QCOMPARE(document_->Model().Picture(0).isNull(), before.filter(QStringLiteral("от.")).isEmpty());

    // Each file's bytes, to follow them through renames.
    std::map<QString, QByteArray> bytes_of;
    for (const QString& name : before) bytes_of[name] = ReadBytes(kFolder + u'/' + name);
    if (change == QStringLiteral("rename to Конь"))
      document_->UndoStack().push(new SetFieldCommand(document_->Model(), 0, 0, W("Конь")));
    else if (change.contains(QStringLiteral("rename")))
      document_->UndoStack().push(new SetFieldCommand(document_->Model(), 0, 0, W("Рысь")));
    if (change == QStringLiteral("swap")) {
      document_->UndoStack().push(new SetFieldCommand(document_->Model(), 0, 0, W("Пес")));
      document_->UndoStack().push(new SetFieldCommand(document_->Model(), 1, 0, W("Кот")));
    }
    // A renamed object shows the picture it had.
    QCOMPARE(document_->Model().Picture(0).isNull(), before.filter(QStringLiteral("от.")).isEmpty());
    if (change.contains(QStringLiteral("give")))
      QCOMPARE(document_->GivePictureFile(0, source), QString());
    if (change.contains(QStringLiteral("take"))) QCOMPARE(document_->TakePicture(0), QString());
    if (change.contains(QStringLiteral("undo"))) document_->UndoStack().undo();
    QCOMPARE(document_->Model().Picture(0).isNull(),
             change == QStringLiteral("take") ||
                 (change.contains(QStringLiteral("undo")) && before.isEmpty()));

    const BaseDocument::SaveResult saved = document_->Save();
    if (change == QStringLiteral("rename to Конь")) {
      QVERIFY2(saved.status.IsAlreadyThere(), saved.status.ToString().c_str());
      QVERIFY2(saved.status.ToString().find("Конь.webp") != std::string::npos,
               saved.status.ToString().c_str());
      QCOMPARE(PictureFiles(), after);
      QCOMPARE(ReadAll(kObjectsFile), ThreeAnimals());  // nothing of the change written
      QVERIFY(document_->IsModified());
      return;
    }
    QVERIFY2(saved.status.ok(), saved.status.ToString().c_str());
    QCOMPARE(PictureFiles(), after);
    if (change == QStringLiteral("rename"))
      QCOMPARE(ReadBytes(kFolder + QStringLiteral("/Рысь.png")), bytes_of["Кот.png"]);
    if (change == QStringLiteral("swap")) {
      QCOMPARE(ReadBytes(kFolder + QStringLiteral("/Пес.png")), bytes_of["Кот.png"]);
      QCOMPARE(ReadBytes(kFolder + QStringLiteral("/Кот.jpg")), bytes_of["Пес.jpg"]);
    }
    QVERIFY(!document_->IsModified());
    QCOMPARE(ReadBytes(source), source_bytes);  // the source is only read
    // What a save writes: at most 1024 pixels on the longer side, as JPEG.
    if (change.endsWith(QStringLiteral("give"))) {
      const QString written = kFolder + u'/' +
                              (after.contains(QStringLiteral("кот.JPG")) ? QStringLiteral("кот.JPG")
                               : after.contains(QStringLiteral("Рысь.jpg")) ? QStringLiteral("Рысь.jpg")
                                                                            : QStringLiteral("Кот.jpg"));
      const QByteArray bytes = ReadBytes(written);
      QVERIFY(bytes.startsWith("\xFF\xD8\xFF"));
      QCOMPARE(pictures::Decode(bytes, written).image.size(), QSize(1024, 512));
      // Read back from the folder after the save.
      QCOMPARE(document_->Model().Picture(0).size(),
               QSize(ObjectsModel::kPreviewSide, ObjectsModel::kPreviewSide / 2));
    }
    // The objects file was not written for a picture alone.
    QCOMPARE(saved.objects,
             change.contains(QStringLiteral("rename")) || change == QStringLiteral("swap"));
  }

  // The check counts a picture given or taken as the save will leave it,
  // and follows undo and redo.
  void theCheckFollowsThePictures() {
    PutPicture(QStringLiteral("Пес.png"), Encoded(Drawn(40, 30, Qt::green), "png"));
    PutPicture(QStringLiteral("Конь.png"), Encoded(Drawn(40, 30, Qt::green), "png"));
    document_ = std::make_unique<BaseDocument>();
    QVERIFY(document_->Reload().ok());
    const auto missing = [&] {
      QStringList rows;
      for (const auto& finding : document_->Report().findings)
        if (finding.kind == inference::Finding::Kind::kPictureMissing)
          rows << QString::number(finding.row);
      return rows;
    };
    QCOMPARE(missing(), QStringList{"1"});
    QCOMPARE(document_->GivePicture(0, Drawn(200, 100, Qt::blue)), QString());
    QCOMPARE(missing(), QStringList{});
    QCOMPARE(document_->TakePicture(2), QString());
    QCOMPARE(missing(), QStringList{"3"});
    document_->UndoStack().undo();
    document_->UndoStack().undo();
    QCOMPARE(missing(), QStringList{"1"});
    document_->UndoStack().redo();
    QCOMPARE(missing(), QStringList{});
  }

  // Nothing but a picture becomes one: each refusal names its file, and the
  // table is as it was.
  void badFilesAreRefusedWithTheirNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray png = Encoded(Drawn(300, 300, Qt::blue), "png");
    QTest::newRow("a text named .jpg") << "заметка.jpg" << QByteArray("не картинка\n") << "не картинка";
    QTest::newRow("an empty file") << "пусто.png" << QByteArray() << "не картинка";
    QTest::newRow("a PNG cut short") << "обрезок.png" << png.left(png.size() / 2) << "повреждена";
    QTest::newRow("a FIFO") << "канал.jpg" << QByteArray() << "не прочитан";
    QTest::newRow("no such file") << "нет.jpg" << QByteArray() << "не прочитан";
  }
  void badFilesAreRefusedWithTheirNames() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString path = Source(name, bytes);
    if (name.startsWith(QStringLiteral("канал"))) {
      QFile::remove(path);
      QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    }
    if (name.startsWith(QStringLiteral("нет"))) QFile::remove(path);
    document_ = std::make_unique<BaseDocument>();
    QVERIFY(document_->Reload().ok());
    const QString error = document_->GivePictureFile(0, path);
    QVERIFY2(error.contains(name) && error.contains(reason), qPrintable(error));
    QCOMPARE(document_->UndoStack().count(), 0);
    QVERIFY(document_->Model().Picture(0).isNull());
  }

  // A picture in the folder that cannot be read is shown as its problem,
  // named; the other objects' pictures are shown.
  void aDamagedPictureInTheFolderIsNamed() {
    PutPicture(QStringLiteral("Кот.jpg"), QByteArray("это текст"));
    PutPicture(QStringLiteral("Пес.jpg"), Encoded(Drawn(40, 30, Qt::green), "jpeg"));
    document_ = std::make_unique<BaseDocument>();
    QVERIFY(document_->Reload().ok());
    QVERIFY(document_->Model().Picture(0).isNull());
    QVERIFY2(document_->Model().PictureProblem(0).contains(kFolder + QStringLiteral("/Кот.jpg")),
             qPrintable(document_->Model().PictureProblem(0)));
    QCOMPARE(document_->Model().Picture(1).size(), QSize(40, 30));
    // The check names it too, at its object's row.
    QStringList unreadable;
    for (const auto& finding : document_->Report().findings)
      if (finding.kind == inference::Finding::Kind::kPictureUnreadable)
        unreadable << QString::number(finding.row) + u' ' +
                          QString::fromStdString(inference::Describe(finding));
    QCOMPARE(unreadable.size(), 1);
    QVERIFY2(unreadable[0].startsWith(QStringLiteral("1 ")) &&
                 unreadable[0].contains(QStringLiteral("Кот.jpg")),
             qPrintable(unreadable[0]));
  }

  // A save that fails on the way leaves the pictures' folder as it was,
  // and the changes there to save later.
  void aFailedSaveLeavesThePicturesAsTheyWere() {
    const QByteArray old = Encoded(Drawn(40, 30, Qt::green), "png");
    PutPicture(QStringLiteral("Кот.png"), old);
    document_ = std::make_unique<BaseDocument>();
    QVERIFY(document_->Reload().ok());
    QCOMPARE(document_->GivePicture(0, Drawn(2000, 1000, Qt::blue)), QString());
    QCOMPARE(document_->GivePicture(1, Drawn(500, 1000, Qt::blue)), QString());
    {
      FailingWrites failing(1000, ENOSPC);
      QVERIFY(!document_->Save().status.Made());
    }
    QCOMPARE(PictureFiles(), QStringList{"Кот.png"});
    QCOMPARE(ReadBytes(kFolder + QStringLiteral("/Кот.png")), old);
    QVERIFY(document_->IsModified());
    QVERIFY(document_->Save().status.ok());
    QCOMPARE(PictureFiles(), (QStringList{"Кот.jpg", "Пес.jpg"}));
  }

  // Every way in, through the window: the file chooser, a drop on a row,
  // the clipboard (an image, or a file copied), and taking one away; the
  // preview shows the current object's picture; Save writes them.
  void theWindowGivesTakesAndShowsPictures() {
    OpenWindow();
    const QString blue = Source(QStringLiteral("синий.png"), Encoded(Drawn(800, 400, Qt::blue), "png"));
    const QString green =
        Source(QStringLiteral("зелёный.webp"), Encoded(Drawn(300, 600, Qt::green), "webp"));
    QTableView* view = Child<QTableView>(table_.get(), "ObjectsView");
    auto* preview = Child<QLabel>(table_.get(), "PicturePreview");

    // The file chooser, for the current object.
    view->setCurrentIndex(table_->Model().index(1, 0));
    QVERIFY(preview->pixmap().isNull());
    dialogs_.open_answers << blue;
    Press("PictureFileAction");
    QCOMPARE(table_->Model().Picture(1).size(),
             QSize(ObjectsModel::kPreviewSide, ObjectsModel::kPreviewSide / 2));
    QCOMPARE(preview->pixmap().size(),
             QSize(ObjectsModel::kPreviewSide, ObjectsModel::kPreviewSide / 2));
    QVERIFY(!table_->Model().index(1, ObjectsModel::kPicture).data(Qt::DecorationRole).isNull());

    // A file dropped on the third row.
    const QRect cell = view->visualRect(table_->Model().index(2, 1));
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(green)});
    QDropEvent drop(cell.center(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QVERIFY(Drag(view, cell.center(), mime));
    QApplication::sendEvent(view->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QCoreApplication::processEvents();
    QCOMPARE(table_->Model().Picture(2).size(),
             QSize(ObjectsModel::kPreviewSide / 2, ObjectsModel::kPreviewSide));

    // An image pasted, then a file copied in a file manager.
    view->setCurrentIndex(table_->Model().index(0, 0));
    QApplication::clipboard()->setImage(Drawn(100, 50, Qt::yellow));
    Press("PastePictureAction");
    QCOMPARE(table_->Model().Picture(0).size(), QSize(100, 50));
    auto* copied = new QMimeData;
    copied->setUrls({QUrl::fromLocalFile(green)});
    QApplication::clipboard()->setMimeData(copied);
    Press("PastePictureAction");
    QCOMPARE(table_->Model().Picture(0).size(),
             QSize(ObjectsModel::kPreviewSide / 2, ObjectsModel::kPreviewSide));

    // Taken away, and the taking undone and redone.
    view->setCurrentIndex(table_->Model().index(1, 0));
    Press("RemovePictureAction");
    QVERIFY(table_->Model().Picture(1).isNull());
    QVERIFY(preview->pixmap().isNull());
    QVERIFY(!Child<QAction>(table_.get(), "RemovePictureAction")->isEnabled());
    table_->UndoStack().undo();
    QVERIFY(!table_->Model().Picture(1).isNull());
    table_->UndoStack().redo();
    QCOMPARE(dialogs_.Kinds(), QList<Box>{Box::kOpen});

    QVERIFY(table_->Save());
    QCOMPARE(PictureFiles(), (QStringList{"Конь.jpg", "Кот.jpg"}));
    QVERIFY(!table_->HasUnsavedChanges());

    // The web page carries them, and its size is said.
    const QString page = QDir::currentPath() + QStringLiteral("/страница.html");
    dialogs_.save_answers << page;
    Press("HtmlAction");
    QCOMPARE(QString::fromStdString(ReadAll(page.toStdString()))
                 .count(QStringLiteral("data:image/jpeg;base64,")),
             2);
    const QString said = Child<QLabel>(table_.get(), "StatusLine")->text();
    QVERIFY2(said.startsWith(QStringLiteral("Записано в \"") + page) &&
                 said.endsWith(QStringLiteral(" КБ).")),
             qPrintable(said));

    // A file that is no picture: the error box names it; nothing changes.
    const QString fake = Source(QStringLiteral("фото.jpg"), QByteArray("<html>не картинка</html>"));
    dialogs_.open_answers << fake;
    view->setCurrentIndex(table_->Model().index(1, 0));
    Press("PictureFileAction");
    QCOMPARE(dialogs_.Kinds().last(), Box::kError);
    QVERIFY2(dialogs_.Texts(Box::kError).last().contains(fake),
             qPrintable(dialogs_.Texts(Box::kError).last()));
    QVERIFY(!table_->HasUnsavedChanges());
  }

  // The key's preview offers the pictures when there are any, and lays the
  // pages out again without them; the worksheet has them too.
  void thePrintedPagesShowThePictures() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) QSKIP("no pdfimages");
    PutPicture(QStringLiteral("Кот.png"), Encoded(Drawn(400, 300, Qt::green), "png"));
    OpenWindow();
    QCOMPARE(table_->Document().GivePicture(2, Drawn(300, 400, Qt::blue)), QString());
    Press("KeyAction");
    QCOMPARE(dialogs_.jobs.size(), 1);
    const PrintJob& key = dialogs_.jobs.front();
    QCOMPARE(key.pictures, std::optional<bool>(true));
    QCOMPARE(Images(key), 2);
    QCOMPARE(Images(key.relay(false)), 0);
    QCOMPARE(Images(key.relay(true)), 2);
    QCOMPARE(Images(*JobOf(table_->Document().Worksheet(true))), 2);

    // Without pictures, nothing is offered.
    QCOMPARE(table_->Document().TakePicture(0), QString());
    QCOMPARE(table_->Document().TakePicture(2), QString());
    Press("KeyAction");
    QVERIFY(!dialogs_.jobs.last().pictures);
    QCOMPARE(Images(dialogs_.jobs.last()), 0);
  }

  // A base that may only be read gives no picture and takes none, by any
  // way in.
  void aReadOnlyBaseRefusesPictureChanges() {
    PutPicture(QStringLiteral("Кот.png"), Encoded(Drawn(40, 30, Qt::green), "png"));
    const QString blue = Source(QStringLiteral("синий.png"), Encoded(Drawn(80, 40, Qt::blue), "png"));
    ::chmod(".", 0555);
    HonourPermissions honour;
    OpenWindow();
    QVERIFY(!table_->Document().ReadOnly().ok());
    QVERIFY(!table_->Document().GivePictureFile(0, blue).isEmpty());
    QVERIFY(!table_->Document().TakePicture(0).isEmpty());
    QTableView* view = Child<QTableView>(table_.get(), "ObjectsView");
    view->setCurrentIndex(table_->Model().index(0, 0));
    for (const char* action : {"PictureFileAction", "PastePictureAction", "RemovePictureAction"})
      QVERIFY2(!Child<QAction>(table_.get(), action)->isEnabled(), action);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(blue)});
    QVERIFY(!Drag(view, view->visualRect(table_->Model().index(1, 1)).center(), mime));
    QCOMPARE(table_->UndoStack().count(), 0);
    QVERIFY(!table_->Model().Picture(0).isNull());  // still shown
    QCOMPARE(PictureFiles(), QStringList{"Кот.png"});
  }

 private:
  void OpenWindow() {
    dialogs_ = ScriptedDialogs();
    table_ = std::make_unique<TableWindow>(dialogs_);
    table_->ShowTable();
  }
  // A drag that enters the table at `at`: whether it would be taken.
  static bool Drag(QTableView* view, QPoint at, const QMimeData& mime) {
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    return enter.isAccepted();
  }
  // The images of the PDF the job's pages make.
  static int Images(const PrintJob& job) {
    const QString path = QDir::currentPath() + QStringLiteral("/painted.pdf");
    {
      QPdfWriter writer(path);
      if (!job.paint(writer, {})) return -1;
    }
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!list.waitForFinished(60000) || list.exitCode() != 0) return -2;
    QFile::remove(path);
    return int(QString::fromUtf8(list.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size()) -
           2;
  }
  static std::unique_ptr<PrintJob> JobOf(std::unique_ptr<report::PagedDocument> pages) {
    auto job = std::make_unique<PrintJob>();
    std::shared_ptr<report::PagedDocument> shared(std::move(pages));
    job->paint = [shared](QPagedPaintDevice& device, const std::vector<int>& chosen) {
      return shared->Paint(device, chosen);
    };
    return job;
  }
  void Press(const char* action) { Trigger(table_.get(), action); }

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<BaseDocument> document_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<TableWindow> table_;
};

QTEST_MAIN(PictureEditingTest)
#include "picture_editing_test.moc"
