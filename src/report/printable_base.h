#pragma once
// The base on paper: an A4 document with the base name as its title, the five
// questions, and the objects as a table with borders whose header row comes
// again on every page; black on white.

#include <QString>
#include <memory>

#include "storage/operations.h"
#include "storage/status.h"

class QTextDocument;

std::unique_ptr<QTextDocument> BaseDocument(const storage::BaseSnapshot& base);

// Writes the document as a PDF file at `path` (through a temporary file: an
// earlier file of that name survives a failure).
storage::Status WriteBasePdf(const storage::BaseSnapshot& base, const QString& path);
