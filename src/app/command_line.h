#pragma once
// The command line: kvirlon [FOLDER] opens the windows on the base in FOLDER;
// --check, --export-csv, --import-csv, --export-pdf and --export-key work on that base
// without a window or a display. Exit statuses: 0 done (for --check: nothing
// found), 1 refused (or something found), 2 an error (nothing written).

#include <QString>
#include <QStringList>

struct CommandLine {
  enum class Mode { kWindows, kCheck, kExportCsv, kImportCsv, kExportPdf, kExportKey, kExit };
  Mode mode = Mode::kWindows;
  QString folder;  // empty: the current folder
  QString file;    // the CSV, PDF or text file, absolute, or "-"
  bool cp1251 = false;
  bool key_text = false;  // the key as UTF-8 text rather than PDF
  bool replace = false;
  bool questions = false;
  // For kExit: what to print and the status to end with.
  QString out, err;
  int status = 0;
};

// Reads the arguments (argv[0] first); needs no application object.
CommandLine ParseCommandLine(const QStringList& arguments);

// Makes FOLDER the working folder; false with the reason in `error`.
bool EnterFolder(const QString& folder, QString& error);

// Runs one of the modes that open no window; returns the exit status.
int RunTool(const CommandLine& command);
