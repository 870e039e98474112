#pragma once
// The base on paper: A4 pages with the base name as the title, the five
// questions, and the objects as a table with borders whose header row comes
// again on every page; black on white. The same pages go to a PDF file and
// to the printer.

#include <QDate>
#include <QString>
#include <memory>

#include "report/page_layout.h"
#include "storage/base_snapshot.h"
#include "storage/status.h"

namespace report {

// With `pictures`, a column of the objects' thumbnails after their numbers.
std::unique_ptr<PagedDocument> WorksheetDocument(const storage::BaseSnapshot& base,
                                                 QDate date = QDate::currentDate(),
                                                 const ObjectImages& pictures = {});

// Writes the worksheet as a PDF file at `path` (through a temporary file: an
// earlier file of that name survives a failure).
storage::Status WriteBasePdf(const storage::BaseSnapshot& base, const QString& path,
                             const ObjectImages& pictures = {});

}  // namespace report
