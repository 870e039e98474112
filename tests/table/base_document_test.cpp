// The base as a document, with no window: what a read, an edit, a save, a
// restore and an import do to the model, the undo stack and the two files.

#include <QTest>
#include <QUndoStack>
#include <memory>

#include "exchange/csv_reader.h"
#include "storage/knowledge_base.h"
#include "support/base_fixtures.h"
#include "support/temp_dir.h"
#include "table/base_document.h"
#include "table/objects_model.h"
#include "table/record_merge.h"
#include "table/table_commands.h"

using namespace testing_support;

namespace {

const std::string kObjects = storage::kObjectsFileName;
const std::string kQuestions = storage::kQuestionsFileName;
const std::string kBackup = storage::kObjectsBackupName;

}  // namespace

class BaseDocumentTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<TempDir>();
    WriteBase(ThreeAnimals(), AnimalQuestions());
    document_ = std::make_unique<BaseDocument>();
    QVERIFY(document_->Reload().ok());
  }
  void cleanup() {
    document_.reset();
    dir_.reset();
  }

  // A save writes what changed and only that; a table edited back to what
  // the files hold writes nothing.
  void aSaveWritesOnlyWhatChanged() {
    storage::KbRecord questions = document_->Model().Questions();
    questions.BaseName().Store(W("Другие звери"));
    document_->UndoStack().push(new SetQuestionsCommand(document_->Model(), questions));
    QVERIFY(document_->IsModified());
    const BaseDocument::SaveResult named = document_->Save();
    QVERIFY(named.status.ok());
    QVERIFY(!named.objects);
    QVERIFY(!Exists(kBackup));  // the objects file was not written
    QCOMPARE(ReadAll(kObjects), ThreeAnimals());
    QCOMPARE(RecordAt(ReadAll(kQuestions), 0).substr(1, 6), W("Другие"));
    QVERIFY(!document_->IsModified());

    // A text of the same length leaves no byte of the other one behind.
    document_->UndoStack().push(new SetFieldCommand(document_->Model(), 0, 0, W("Кит")));
    document_->UndoStack().push(new SetFieldCommand(document_->Model(), 0, 0, W("Кот")));
    const BaseDocument::SaveResult same = document_->Save();
    QCOMPARE(same.kind, BaseDocument::SaveKind::kSameAsFiles);
    QVERIFY(!document_->IsModified());
    QVERIFY(!Exists(kBackup));
  }

  // Another program's change since the read is never overwritten, and the
  // document knows it is out of date.
  void aChangeOnDiskIsNeitherOverwrittenNorMissed() {
    QVERIFY(!document_->IsStale());
    document_->UndoStack().push(new SetFieldCommand(document_->Model(), 1, 0, W("Волк")));
    const std::string theirs = ThreeAnimals() + Records({MakeRecord({"x", "a", "b", "c", "d", "e"})});
    WriteAll(kObjects, theirs);
    QVERIFY(document_->IsStale());
    const BaseDocument::SaveResult result = document_->Save();
    QVERIFY(result.status.IsChangedOnDisk());
    QCOMPARE(result.status.File(), storage::BaseFile::kObjects);
    QCOMPARE(ReadAll(kObjects), theirs);
    QVERIFY(document_->IsModified());  // hers is still there to save elsewhere
  }

  // Restore swaps the backup in, reads it, and can itself be undone.
  void restoreSwapsTheBackupAndReads() {
    storage::Status reread;
    QVERIFY(document_->Restore(reread).IsNotFound());
    WriteAll(kBackup, Records({MakeRecord({"old", "a", "b", "c", "d", "e"})}));
    QVERIFY(document_->Restore(reread).ok());
    QVERIFY(reread.ok());
    QCOMPARE(document_->Model().rowCount(), 1);
    QCOMPARE(ReadAll(kBackup), ThreeAnimals());
    QVERIFY(document_->Restore(reread).ok());
    QCOMPARE(document_->Model().rowCount(), 3);
  }

  // An import is one step of the undo stack, cells it refused marked; the
  // check follows it and its undo.
  void anImportIsOneUndoableStep() {
    const exchange::CsvTable table = exchange::ReadObjectsCsv(
        "имя;Размер?;q2;q3;q4;q5\r\nЁж;мал;;c;d;e\r\nЛось;велик;b;c;d;e\r\n");
    exchange::ImportRequest request;
    request.questions = true;
    const exchange::ImportPlan plan = document_->PlanImport(table, request);
    const int findings_before = static_cast<int>(document_->Report().findings.size());
    document_->PushImport(plan, /*replace=*/false);
    QCOMPARE(document_->UndoStack().count(), 1);
    QCOMPARE(document_->Model().rowCount(), 5);
    const auto cell = document_->FirstUnstorableCell();
    QVERIFY(cell.has_value());
    QCOMPARE(cell->row, 3);
    QCOMPARE(cell->field, 2);
    document_->UndoStack().undo();
    QCOMPARE(document_->Model().rowCount(), 3);
    QVERIFY(!document_->FirstUnstorableCell());
    QCOMPARE(static_cast<int>(document_->Report().findings.size()), findings_before);
  }

  // Two sets of changes of one list put together when they touch different
  // records; the merged list written as letters: original, Mine, Theirs.
  void changesOfDifferentRecordsMerge() {
    const std::vector<std::string> original = {"a", "b", "c"};
    const struct {
      const char* name;
      std::vector<std::string> mine, theirs;
      const char* merged;  // nullptr: they touch one record
    } kCases[] = {
        {"each changes another record", {"A", "b", "c"}, {"a", "b", "C"}, "M0 o1 T2"},
        {"both change one record", {"a", "B", "c"}, {"a", "b2", "c"}, nullptr},
        {"both add at the end: theirs first", {"a", "b", "c", "x"}, {"a", "b", "c", "y"}, "o0 o1 o2 T3 M3"},
        {"one removes what the other changes", {"a", "c"}, {"a", "B", "c"}, nullptr},
        {"one removes, the other adds", {"b", "c"}, {"a", "b", "c", "y"}, "o1 o2 T3"},
        {"one puts a record before one the other changes", {"a", "B", "c"}, {"a", "n", "b", "c"},
         "o0 T1 M1 o2"},
        {"one puts a record inside what the other replaced", {"a", "n", "b", "c"}, {"A", "B", "c"}, nullptr},
        {"both make the same change", {"a", "B", "c"}, {"a", "B", "c"}, nullptr},
    };
    for (const auto& c : kCases) {
      const auto merged = MergeRecords(original, c.mine, c.theirs);
      QString got;
      if (merged) {
        QStringList parts;
        for (const MergedRecord& r : *merged)
          parts << QStringLiteral("%1%2")
                       .arg(QChar(r.from == MergedRecord::From::kMine     ? u'M'
                                  : r.from == MergedRecord::From::kTheirs ? u'T'
                                                                          : u'o'))
                       .arg(r.index);
        got = parts.join(u' ');
      }
      QVERIFY2(merged.has_value() == (c.merged != nullptr), c.name);
      if (c.merged) QCOMPARE(got, QString::fromLatin1(c.merged));
    }
  }

  // What the table cannot show (records after 30, a partial record) is kept
  // until a save, which removes it.
  void hiddenRecordsGoOnlyWithASave() {
    WriteAll(kObjects, NumberedObjects(31) + "partial");
    QVERIFY(document_->Reload().ok());
    QVERIFY(document_->HoldsHiddenRecords());
    QCOMPARE(document_->Model().rowCount(), 30);
    QVERIFY(!document_->IsModified());
    const BaseDocument::SaveResult result = document_->Save();
    QVERIFY(result.status.ok());
    QVERIFY(result.objects);
    QCOMPARE(ReadAll(kObjects), NumberedObjects(30));
    QVERIFY(!document_->HoldsHiddenRecords());
  }

 private:
  static std::string RecordAt(const std::string& file, int i) {
    return file.substr(static_cast<std::size_t>(i) * 606, 606);
  }

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<BaseDocument> document_;
};

QTEST_MAIN(BaseDocumentTest)
#include "base_document_test.moc"
