/*
 * Connects the table readers and writers to storage. Both writers hand their whole text to
 * storage::ReplaceFile. ReadImportFile reads a file or standard input under a byte cap, refuses an
 * oversized text, then parses the table and keeps the bytes for a second reading. ImportIntoBase
 * makes the plan inside storage::ReplaceAsPlanned's callback, so it is made on the base that call
 * reads.
 */
#include "exchange/exchange_service.h"

#include <unistd.h>

#include "exchange/table_reader.h"
#include "exchange/csv_writer.h"
#include "storage/cp1251.h"
#include "storage/operations.h"
#include "storage/posix_file.h"
#include "wording/wording.h"

namespace exchange {
namespace {

// "/tmp/Птицы.v2.csv" gives "Птицы.v2": the name up to its last dot.
std::string NameWithoutExtension(const std::string& path) {
  // Only '/' separates folders, and a dot in a folder is not taken: "a/b.c/d" gives "d".
  const std::size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

storage::Status WriteCsvFile(const storage::BaseSnapshot& base, const std::string& path,
                             Encoding encoding) {
  return storage::ReplaceFile(path, WriteObjectsCsv(base.questions, base.objects, encoding));
}

storage::Status WritePageFile(const storage::BaseSnapshot& base, const std::string& path,
                              const Date& made, const PagePictures& pictures) {
  return storage::ReplaceFile(path, ConsultationPage(base, made, pictures));
}

ImportFile ReadImportFile(const std::string& path, const TableReading& reading) {
  ImportFile file;
  std::string& data = file.data;
  const std::string name =
      path == kStandardStream ? wording::Tr("Exchange", "стандартный ввод").Str() : path;
  // Nothing is read past what a workbook of 30 rows can hold (a link to
  // /dev/zero ends there too), and a text table is far smaller still.
  file.limit = kMaxSpreadsheetBytes;
  file.read = path == kStandardStream ? storage::ReadToEnd(STDIN_FILENO, data, name, file.limit)
                                      : storage::ReadFile(path, data, file.limit);
  if (!file.read.ok()) return file;
  // Data starting as a ZIP ("PK") or compound file may run to the spreadsheet cap. Any other data
  // over kMaxCsvBytes is refused as too large, with `limit` lowered to the CSV cap and the bytes
  // dropped.
  const bool workbook = data.rfind("PK", 0) == 0 || data.rfind("\xD0\xCF\x11\xE0", 0) == 0;
  if (!workbook && data.size() > kMaxCsvBytes) {
    file.limit = kMaxCsvBytes;
    file.read = storage::Status::Layer(name, storage::kTooLarge);
    data.clear();
    return file;
  }
  file.table = ReadTable(data, reading);
  // Standard input gives no default name, and a name Windows-1251 cannot hold gives an empty one.
  if (path != kStandardStream)
    file.default_name = storage::Utf8ToCp1251(NameWithoutExtension(path)).value_or(std::string());
  return file;
}

CsvTable ReadImportTable(const ImportFile& file, const TableReading& reading) {
  return ReadTable(file.data, reading);
}

storage::Status ImportIntoBase(const CsvTable& table, const ImportRequest& request, ImportPlan& plan,
                               storage::BaseSnapshot& read) {
  return storage::ReplaceAsPlanned(
      [&](const storage::BaseSnapshot& base) -> std::optional<storage::PlannedChange> {
        // Both outputs are filled in the callback, so the caller gets the base the plan was made
        // on even when nothing is written. Returning nullopt for a plan with refusals asks for no
        // change.
        read = base;
        plan = PlanImport(table, base.objects, base.questions, request);
        if (!plan.refusals.empty()) return std::nullopt;
        return storage::PlannedChange{plan.objects, plan.questions};
      });
}

}  // namespace exchange
