#pragma once
// The preview of an import as the dialog shows it: the choices the user can
// make and what the table gets for them. Whoever knows the file and the base
// (the base window) works it out; the dialog only shows it, so the preview's
// logic is tested without a window.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the user asks of an import. In a scripted answer, an empty optional
// stands for what the preview found or guessed.
struct ImportOptions {
  bool replace = false;                           // replace the objects (else add them at the end)
  bool questions = false;                         // take the questions from the file's header
  std::optional<bool> header = std::nullopt;      // the first row is the header
  std::optional<bool> cp1251 = std::nullopt;      // a CSV file in Windows-1251 (else UTF-8)
  std::optional<QChar> separator = std::nullopt;  // a CSV file's separator
};

// The preview for one set of choices.
struct ImportPreviewState {
  // A CSV file: the encoding and separator can be chosen.
  bool csv = false;
  bool cp1251 = false;
  QChar separator = u';';
  QString found;  // what was found in the file, in words
  bool header = false;
  QString guess;  // what the first row looks like, in words
  // The header row as the file has it, and per cell why it cannot be a
  // question (empty: it can); nothing when there is no header.
  QStringList header_cells;
  QStringList header_refused;
  bool questions = false;
  bool questions_enabled = false;
  QString questions_reason;  // why the box is greyed (empty when it is not)
  bool replace = false;
  // The rows as the table will get them.
  struct Row {
    int object = 0;
    QStringList cells;    // the name and five attributes
    QStringList refused;  // per cell: why it cannot be stored (empty: it can)
  };
  QList<Row> rows;
  QStringList refusals;  // everything not taken, in words
  QString summary;       // what the import brings, in words
  bool can_import = false;
};

class ImportPreview {
 public:
  virtual ~ImportPreview() = default;
  // The file's name, for the dialog's title.
  virtual QString FileName() const = 0;
  // The preview for `options`: header, encoding and separator as found or
  // guessed where they are not given.
  virtual ImportPreviewState Show(const ImportOptions& options) = 0;
};
