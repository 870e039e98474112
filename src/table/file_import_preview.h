#pragma once
// The preview of importing a table file into the base document: for each set
// of choices the file's table read again (header, encoding, separator) and
// planned on the base as it now stands, as the dialog shows it. No widget:
// tested without a person.

#include <QCoreApplication>
#include <QString>

#include "exchange/exchange_service.h"
#include "exchange/import_plan.h"
#include "ui/import_preview.h"

class BaseDocument;

class FileImportPreview : public ImportPreview {
  Q_DECLARE_TR_FUNCTIONS(FileImportPreview)

 public:
  // `file` was read without failure; `file_name` is its name for the title.
  FileImportPreview(const BaseDocument& document, exchange::ImportFile file, QString file_name);

  QString FileName() const override { return file_name_; }
  ImportPreviewState Show(const ImportOptions& options) override;

  // The file's table as `options` read it.
  exchange::CsvTable Table(const ImportOptions& options) const;
  // A base without questions takes those of the header unless told otherwise.
  bool QuestionsByDefault() const { return questions_by_default_; }

 private:
  exchange::TableReading Reading(const ImportOptions& options) const;

  const BaseDocument& document_;
  exchange::ImportFile file_;
  QString file_name_;
  bool questions_by_default_ = false;
  // What the user wants of the questions box, kept while it is greyed.
  bool questions_wanted_ = false;
  bool questions_enabled_ = true;
  bool shown_ = false;
};
