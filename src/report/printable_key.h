#pragma once
// The identification key on paper: its steps, each answer with where it
// leads beside it, the objects the key cannot lead to, and each object's
// way; the same texts as the key's text file, on A4 pages with the footer
// of every printed document.

#include <QDate>
#include <QString>
#include <memory>

#include "report/page_layout.h"
#include "storage/base_snapshot.h"
#include "storage/status.h"

namespace report {

// With `pictures`, each object's thumbnail beside its name where the key
// names it whole (the objects it cannot lead to, and the steps to each).
std::unique_ptr<PagedDocument> KeyDocument(const storage::BaseSnapshot& base,
                                           QDate date = QDate::currentDate(),
                                           const ObjectImages& pictures = {});

// Writes the key as a PDF file at `path` (through a temporary file).
storage::Status WriteKeyPdf(const storage::BaseSnapshot& base, const QString& path,
                            const ObjectImages& pictures = {});

}  // namespace report
