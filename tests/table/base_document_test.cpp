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
#include "table/file_import_preview.h"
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
    const exchange::CsvTable table =
        exchange::ReadObjectsCsv("имя;Размер?;q2;q3;q4;q5\r\nЁж;мал;;c;d;e\r\nЛось;велик;b;c;d;e\r\n");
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
        {"both add at the end: theirs first",
         {"a", "b", "c", "x"},
         {"a", "b", "c", "y"},
         "o0 o1 o2 T3 M3"},
        {"one removes what the other changes", {"a", "c"}, {"a", "B", "c"}, nullptr},
        {"one removes, the other adds", {"b", "c"}, {"a", "b", "c", "y"}, "o1 o2 T3"},
        {"one puts a record before one the other changes",
         {"a", "B", "c"},
         {"a", "n", "b", "c"},
         "o0 T1 M1 o2"},
        {"one puts a record inside what the other replaced",
         {"a", "n", "b", "c"},
         {"A", "B", "c"},
         nullptr},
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

  // The import's preview, no person needed: the teacher's header guessed and
  // said in words, the questions box on for a base without questions and
  // greyed only with its reason, what she wanted of it back once it can be
  // taken again, the rows numbered as the table will number them.
  void thePreviewFollowsTheChoices() {
    WriteBase(ThreeAnimals(), Records({MakeRecord({"", "", "", "", "", ""})}));
    QVERIFY(document_->Reload().ok());
    const std::string csv =
        "Птица;Размер;Окраска;Клюв;Где живёт;Зимует ли\n"
        "Воробей;мелкая;серая;короткий;город;да\n"
        "Грач;крупная;чёрная;длинный;поле;нет\n"
        "Сорока;крупная;;длинный;город;да\n";
    WriteAll("птицы.csv", csv);
    exchange::ImportFile file = document_->ReadImport(QStringLiteral("птицы.csv"));
    QVERIFY(file.read.ok());
    FileImportPreview preview(*document_, std::move(file), QStringLiteral("птицы.csv"));

    ImportPreviewState first = preview.Show(ImportOptions{});
    QVERIFY(first.csv);
    QCOMPARE(first.found, QStringLiteral("в файле найдено: UTF-8, разделитель — точка с запятой"));
    QVERIFY(first.header);
    QCOMPARE(first.guess,
             QStringLiteral("Похоже, первая строка — заголовок: ни одна её ячейка не повторяется "
                            "ни в ней самой, ни ниже в своём столбце."));
    QCOMPARE(first.header_cells.value(5), QStringLiteral("Зимует ли"));
    QVERIFY(first.questions_enabled);
    QVERIFY(first.questions);
    QVERIFY(first.questions_reason.isEmpty());
    QCOMPARE(first.rows.size(), 3);
    QCOMPARE(first.rows[0].object, 4);  // after the three objects of the table
    QCOMPARE(first.rows[0].cells[0], QStringLiteral("Воробей"));
    QCOMPARE(first.rows[2].refused[2], QStringLiteral("пустая ячейка"));
    QCOMPARE(first.refusals,
             QStringList{QStringLiteral("объект №6, атрибут №2: пустая ячейка (строка 4 файла)")});
    QCOMPARE(first.summary,
             QStringLiteral("Из файла войдёт объектов: 3, всего в таблице их станет 6. Вопросы "
                            "будут взяты из заголовка. Отмеченные ячейки (1) войдут в таблицу "
                            "отмеченными: исправьте их там."));

    // No header: the first row is object №4, the questions greyed with why.
    ImportOptions options;
    options.header = false;
    options.questions = true;
    const ImportPreviewState no_header = preview.Show(options);
    QVERIFY(!no_header.header);
    QCOMPARE(no_header.rows.size(), 4);
    QCOMPARE(no_header.rows[0].cells[0], QStringLiteral("Птица"));
    QVERIFY(!no_header.questions_enabled);
    QVERIFY(!no_header.questions);
    QCOMPARE(no_header.questions_reason, QStringLiteral("(нет заголовка: первая строка — объект)"));
    QVERIFY(no_header.header_cells.isEmpty());

    // The header again: the box as she left it, then as she sets it.
    options.header = true;
    options.questions = false;  // what a greyed, unticked box hands back
    QVERIFY(preview.Show(options).questions);
    QVERIFY(!preview.Show(options).questions);

    // Replacing: numbered from 1; another separator: one cell a row, the
    // header no longer usable for questions, and why.
    options.replace = true;
    QCOMPARE(preview.Show(options).rows[0].object, 1);
    options.separator = QChar(u',');
    const ImportPreviewState commas = preview.Show(options);
    QVERIFY(!commas.questions_enabled);
    QVERIFY(commas.questions_reason.startsWith(
        QStringLiteral("(заголовок нельзя взять в вопросы: строка 1 файла "
                       "(заголовок): в строке 1 ячейка вместо 6")));
    QCOMPARE(commas.rows[0].refused[1], QStringLiteral("в строке 1 ячейка вместо 6"));
  }

  // A base that has questions keeps them unless she asks; a spreadsheet has
  // no encoding or separator to choose.
  void aBaseWithQuestionsKeepsThemByDefault() {
    exchange::ImportFile file =
        document_->ReadImport(QString::fromStdString(SourcePath("tests/exchange/data/birds.ods")));
    QVERIFY(file.read.ok());
    FileImportPreview preview(*document_, std::move(file), QStringLiteral("birds.ods"));
    const ImportPreviewState state = preview.Show(ImportOptions{});
    QVERIFY(!state.csv);
    QVERIFY(state.header);
    QCOMPARE(state.guess, QStringLiteral("Похоже, первая строка — заголовок: в первой ячейке «имя»."));
    QVERIFY(state.questions_enabled);
    QVERIFY(!state.questions);
    QCOMPARE(state.rows.size(), 19);
    QVERIFY(state.refusals.isEmpty());
    QCOMPARE(preview.Table(ImportOptions{}).kind, exchange::TableKind::kOds);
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
